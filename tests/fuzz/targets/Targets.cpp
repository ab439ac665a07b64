/*
 * Pairs each entry point with the name of its corpus folder; a target left out here is not
 * replayed.
 */
#include "fuzz/FuzzTargets.h"

namespace ph::fuzz {

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"asset_document", AssetDocument}, {"skeleton_document", SkeletonDocument},
        {"driver_lines", DriverLines},     {"journal_recovery", JournalRecovery},
        {"room_record", RoomRecord},       {"sprite_file", SpriteFile},
    };
    return targets;
}

}  // namespace ph::fuzz
