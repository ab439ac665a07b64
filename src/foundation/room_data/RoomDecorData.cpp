/*
 * Loads and saves one room's element progress as JSON text that UserData keeps by room id.
 * GetRoomDataInstance makes a record, gives it its id and loads it; SaveData hands the text built
 * by ToJson back to UserData. Loading is all or nothing: both lists are read into locals and
 * replace the members only once both have proved good.
 */
#include "foundation/room_data/RoomDecorData.h"

#include <nlohmann/json.hpp>

#include "foundation/progress/UserData.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"

namespace ph {

PH_REGISTER_RECORD(RoomDecorData) {
    type.Field("roomId", &RoomDecorData::roomId);
    type.Field("elementLevels", &RoomDecorData::elementLevels);
    type.Field("elementTargetUnlockCount", &RoomDecorData::elementTargetUnlockCount);
}

std::shared_ptr<RoomDecorData> RoomDecorData::GetRoomDataInstance(int roomId) {
    auto record = std::make_shared<RoomDecorData>();
    // The id must be set before LoadData, which uses it to choose the stored text.
    record->roomId = roomId;
    record->LoadData();
    return record;
}

void RoomDecorData::LoadData() {
    const std::string text = UserData::GetRoomData(roomId);
    // Empty text is not treated as a fault: the lists stay as they are and nothing is logged.
    if (text.empty()) return;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next check catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("RoomDecorData: the stored record of room " + std::to_string(roomId) +
                     " is not readable; the record is left as it was");
        return;
    }
    auto readList = [&doc](const char* name, std::vector<int>& out) {
        const auto it = doc.find(name);
        if (it == doc.end() || !it->is_array()) return false;
        std::vector<int> values;
        for (const auto& v : *it) {
            // One entry that is not an integer, such as 1.5, rejects the whole list; skipping it
            // would shift the later entries to wrong indexes.
            if (!v.is_number_integer()) return false;
            values.push_back(v.get<int>());
        }
        out = std::move(values);
        return true;
    };
    std::vector<int> levels;
    std::vector<int> counts;
    if (!readList("elementLevels", levels) || !readList("elementTargetUnlockCount", counts)) {
        Log::Warning("RoomDecorData: the stored record of room " + std::to_string(roomId) +
                     " is incomplete; the record is left as it was");
        return;
    }
    elementLevels = std::move(levels);
    elementTargetUnlockCount = std::move(counts);
}

void RoomDecorData::SaveData() const {
    UserData::SaveRoomData(roomId, ToJson());
}

std::string RoomDecorData::ToJson() const {
    // Field order is part of the stored form: roomId, elementLevels, counts.
    std::string out = "{\"roomId\":" + std::to_string(roomId) + ",\"elementLevels\":[";
    for (size_t i = 0; i < elementLevels.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(elementLevels[i]);
    }
    out += "],\"elementTargetUnlockCount\":[";
    for (size_t i = 0; i < elementTargetUnlockCount.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(elementTargetUnlockCount[i]);
    }
    out += "]}";
    return out;
}

}  // namespace ph
