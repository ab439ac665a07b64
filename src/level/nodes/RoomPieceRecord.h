#pragma once

namespace ph {

struct RoomDecorData;
class TargetConfigSO;

// The player's room record as room pieces are handed out: how complete an
// element is, and one more piece of it, saved at once.
class RoomPieceRecord {
  public:
    RoomPieceRecord() = delete;

    // The element's completion in whole percent (its pieces over its unlock
    // condition; 100 with no condition); 0 without a record or catalogue
    // entry for it.
    static int Percent(const RoomDecorData* record, const TargetConfigSO* catalogue,
                       int elementIndex);
    // Makes sure the record has a count for the element.
    static void MakeRoomFor(RoomDecorData& record, int elementIndex);
    // One more piece of the element, saved in the player's store.
    static void AddPiece(RoomDecorData& record, int elementIndex);
};

}  // namespace ph
