#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"

#include <string_view>

#include "foundation/progress/UserData.h"
#include "foundation/room_data/RoomDecorData.h"

namespace ph::fuzz {

// The input is a stored room record, as the preference store holds it: it
// is read, written back and read again.
int RoomRecord(const std::uint8_t* data, std::size_t size) {
    FuzzWorld::Get();  // the game's store is open
    UserData::SaveRoomData(0, std::string_view(reinterpret_cast<const char*>(data), size));
    auto record = RoomDecorData::GetRoomDataInstance(0);
    record->SaveData();
    RoomDecorData::GetRoomDataInstance(0);
    return 0;
}

}  // namespace ph::fuzz
