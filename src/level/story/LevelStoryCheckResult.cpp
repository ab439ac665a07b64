/*
 * Delays the verdict while coins still arrive, then compares the gates' counts, stores the outcome
 * and moves to the cut-scene scene. CheckResult only schedules OnResult, and does so by name, so
 * renaming the method means changing that string and the registration too.
 */
#include "level/story/LevelStoryCheckResult.h"

#include "foundation/scene_flow/FadeController.h"
#include "foundation/scene_flow/SceneHandoff.h"
#include "foundation/scene_flow/SceneType.h"
#include "level/story/GateStoryCheck.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace ph {

PH_REGISTER_COMPONENT(LevelStoryCheckResult) {
    type.Field("gateWin", &LevelStoryCheckResult::gateWin);
    type.Field("gateLose", &LevelStoryCheckResult::gateLose);
    type.Operation("CheckResult", &LevelStoryCheckResult::CheckResult);
    type.Operation("OnResult", &LevelStoryCheckResult::OnResult);
}

void LevelStoryCheckResult::CheckResult() {
    ScheduleCall("OnResult", kDecisionSeconds);
}

void LevelStoryCheckResult::OnResult() {
    const GateStoryCheck* win = gateWin.get();
    const GateStoryCheck* lose = gateLose.get();
    if (!win || !lose) {
        Log::Error("LevelStoryCheckResult: both story gates must be set");
        return;
    }
    // With 2 coins in gateWin and 3 in gateLose, gateLose decides. The outcome is then read from
    // that gate's own isWinGate flag, not from which handle it sits in.
    const GateStoryCheck* deciding = win->ballCount < lose->ballCount ? lose : win;
    isDecided = true;
    isResultWin = deciding->isWinGate;
    // Stored before the scene change is started, with or without a fade.
    SceneHandoff::isLevelResultWin = isResultWin;
    auto toCutScene = [] { SceneManager::Get().LoadScene(SceneType::cutscene); };
    if (FadeController* fade = FadeController::Instance) {
        fade->FadeIn(toCutScene, 1.0f);
    } else {
        toCutScene();
    }
}

}  // namespace ph
