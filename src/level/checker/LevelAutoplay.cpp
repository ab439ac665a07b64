/*
 * Plays the first levels of the catalogue without a player: the checker finds a winning order for
 * each, and that order is then replayed and its outcome printed. A level without such an order is
 * reported and skipped, but still counts against the exit code.
 */
#include "level/checker/LevelAutoplay.h"

#include <cstdio>
#include <string>

#include "level/catalogue/LevelConfigs.h"
#include "level/checker/LevelChecker.h"
#include "level/checker/LevelPlay.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"

namespace ph {

int LevelAutoplay::Run(int levels, const std::optional<std::filesystem::path>& assetsDir) {
    // Must come before the catalogue is loaded, since the load resolves its path against these
    // roots.
    if (assetsDir) AssetDatabase::Get().SetRoots({*assetsDir, AssetDatabase::BuiltInRoot()});
    std::string error;
    auto configs = AssetDatabase::Get().Load<LevelConfigs>("levels/LevelConfigs", &error);
    if (!configs) {
        std::fprintf(stderr, "pinhaven: no level catalogue: %s\n", error.c_str());
        return 1;
    }
    Log::SetEchoToStderr(false);  // the log file keeps it; the demo prints its own lines
    int won = 0;
    for (int number = 1; number <= levels; ++number) {
        // Level numbers start at 1 and catalogue indices at 0, so level 1 asks for index 0.
        const std::string name = configs->GetCurrentLevelTemplateName(number - 1);
        LevelCheckResult check = LevelChecker::CheckLevel(name, assetsDir, 1);
        if (!check.loaded || check.winningOrder.empty()) {
            std::printf("level %d (%s): no winning order to play%s%s\n", number, name.c_str(),
                        check.error.empty() ? "" : ": ", check.error.c_str());
            std::fflush(stdout);
            continue;
        }
        std::string order;
        for (const auto& pin : check.winningOrder) order += (order.empty() ? "" : ", ") + pin;
        double sim = 0.0;
        const PlayOutcome outcome =
            LevelPlay::PlayNamedOrder(name, assetsDir, check.winningOrder, &sim);
        if (outcome == PlayOutcome::Win) ++won;
        std::printf("level %d (%s): pulled %s -> %s after %.1f s of play\n", number, name.c_str(),
                    order.c_str(), PlayOutcomeName(outcome), sim);
        // Flushing after each level shows progress even when stdout is a pipe and would otherwise
        // be held back.
        std::fflush(stdout);
    }
    std::printf("%d of %d level(s) won\n", won, levels);
    // Compared with the number asked for, not the number played: 3 levels with one skipped and two
    // won return 1.
    return won == levels ? 0 : 1;
}

}  // namespace ph
