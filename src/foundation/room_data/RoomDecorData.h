#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ph {

// The persisted progress of one room: per element its level and how many
// room pieces of it have been collected. Stored as compact JSON under
// "keyDataRoom" and the room id.
struct RoomDecorData {
    int roomId = 0;
    std::vector<int> elementLevels;
    std::vector<int> elementTargetUnlockCount;

    // A new record for `roomId` with empty lists, then LoadData.
    static std::shared_ptr<RoomDecorData> GetRoomDataInstance(int roomId);
    // Replaces both lists with the stored record's, when one is stored and
    // readable; roomId stays.
    void LoadData();
    void SaveData() const;
    // {"roomId":0,"elementLevels":[...],"elementTargetUnlockCount":[...]}
    std::string ToJson() const;
};

}  // namespace ph
