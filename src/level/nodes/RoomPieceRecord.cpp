/*
 * Reads and raises the per-element piece counts of a room record, saving after each added piece.
 * The sum of these counts also picks the next level's room piece in NodeBallController.
 */
#include "level/nodes/RoomPieceRecord.h"

#include <climits>

#include "foundation/progress/UserData.h"
#include "foundation/room_data/RoomDecorData.h"
#include "foundation/room_data/TargetConfigSO.h"

namespace ph {

int RoomPieceRecord::Percent(const RoomDecorData* record, const TargetConfigSO* catalogue,
                             int elementIndex) {
    if (!catalogue || !record || elementIndex < 0 ||
        elementIndex >= static_cast<int>(catalogue->roomElementConfigs.size()) ||
        elementIndex >= static_cast<int>(record->elementTargetUnlockCount.size())) {
        return 0;
    }
    const int c = record->elementTargetUnlockCount[static_cast<size_t>(elementIndex)];
    const int k =
        catalogue->roomElementConfigs[static_cast<size_t>(elementIndex)].targetUnlockConditions;
    // Also keeps the division below from meeting a zero.
    if (k <= 0) return 100;
    // The fraction is cut off, not rounded: 2 of 3 gives 66. The result is not capped, so 5 of 4
    // gives 125.
    return static_cast<int>(static_cast<double>(c) / static_cast<double>(k) * 100.0);
}

void RoomPieceRecord::MakeRoomFor(RoomDecorData& record, int elementIndex) {
    auto& counts = record.elementTargetUnlockCount;
    if (elementIndex >= 0 && static_cast<int>(counts.size()) <= elementIndex) {
        // The list only grows and new counts start at 0: with 2 counts, index 4 makes it 5 long.
        counts.resize(static_cast<size_t>(elementIndex) + 1, 0);
    }
}

void RoomPieceRecord::AddPiece(RoomDecorData& record, int elementIndex) {
    // MakeRoomFor ignores a negative index, and the cast below would turn it into a huge one.
    if (elementIndex < 0) return;
    MakeRoomFor(record, elementIndex);
    int& count = record.elementTargetUnlockCount[static_cast<size_t>(elementIndex)];
    if (count < INT_MAX) ++count;  // a stored record can hold any count
    UserData::SaveRoomData(record.roomId, record.ToJson());
}

}  // namespace ph
