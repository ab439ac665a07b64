/*
 * Plays one level in a headless engine that the process keeps between plays. Start loads the play
 * scene and collects the pins; Pull and the waits then advance the world through Frame, so the
 * frame count serves as the clock and a story level's verdict is noted on the frame it appears.
 * PlayOrder strings these together for one order of pin indices and reports after how many pulls
 * the result stood. The level is reached through a static instance, so a new Start replaces the
 * level an earlier play was using.
 */
#include "level/checker/LevelPlay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "level/campfire/CampfireController.h"
#include "level/catalogue/LevelManager.h"
#include "level/nodes/NodeBallController.h"
#include "level/pins/PinController.h"
#include "level/screen/LevelScreen.h"
#include "level/state/LevelController.h"
#include "level/story/LevelStoryCheckResult.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/automation/ObjectLocator.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/Random.h"

namespace ph {
namespace {

constexpr int kPlaySceneIndex = 3;
constexpr double kRestCapSeconds = 3.0;    // after a pull, at most this long for the world to rest
constexpr double kPinSlideSeconds = 0.75;  // a pulled pin's slide
constexpr double kHoldCapSeconds = 1.0;    // a pin that does not move in this long is let go
constexpr float kRestSpeed = 0.05f;        // world units per second
// At 60 frames a second this is a tenth of a second, so a body that is slow for one frame, as at
// the top of a bounce, does not pass for a resting world.
constexpr int kRestFrames = 6;             // consecutive frames at rest

// The name by which the driver's "hold" presses this pin: the outermost
// placed object that the name finds and whose tap point lies on the pin, else
// the pin's path.
std::string DriverName(PinController& pin, SceneObject* levelRoot) {
    // The chain runs from the pin up to, but not including, the level root, and is then walked
    // backwards to try the outermost object first.
    std::vector<SceneObject*> chain;
    for (SceneObject* o = pin.object(); o && o != levelRoot; o = o->parent()) chain.push_back(o);
    std::optional<Rect> bounds = ObjectLocator::ColliderBounds(*pin.object());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        SceneObject* candidate = *it;
        // A name shared by several objects may find another one, and pressing by it would then
        // miss this pin, so the candidate is skipped.
        if (ObjectLocator::Find(candidate->name()) != candidate) continue;
        if (candidate == pin.object()) return candidate->name();
        if (!bounds) continue;
        Vec2 tap = ObjectLocator::ScreenPoint(*candidate);
        Vec2 lo = ObjectLocator::WorldToScreen(bounds->min);
        Vec2 hi = ObjectLocator::WorldToScreen(bounds->max);
        // The corners are ordered with min and max because the conversion to the screen may turn
        // an axis round. One unit of margin absorbs rounding at the edges.
        if (tap.x >= std::min(lo.x, hi.x) - 1 && tap.x <= std::max(lo.x, hi.x) + 1 &&
            tap.y >= std::min(lo.y, hi.y) - 1 && tap.y <= std::max(lo.y, hi.y) + 1) {
            return candidate->name();
        }
    }
    return pin.object()->Path();
}

// One engine per process, kept from play to play so the assets stay parsed.
std::unique_ptr<HeadlessHarness>& SharedHarness() {
    static std::unique_ptr<HeadlessHarness> harness;
    return harness;
}
std::optional<std::filesystem::path>& SharedHarnessRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

HeadlessHarness& AcquireHarness(const std::optional<std::filesystem::path>& assetsDir) {
    std::unique_ptr<HeadlessHarness>& harness = SharedHarness();
    // A kept engine is reused only for the same assets folder. The random seed and the in-memory
    // preferences are renewed so that a play does not depend on those before it.
    if (harness && SharedHarnessRoot() == assetsDir) {
        Random::Seed(1);
        PreferenceStore::OpenCurrentInMemory();
        return *harness;
    }
    // The old engine is destroyed first; assigning the new one directly would build it while the
    // old one still existed.
    harness.reset();
    HarnessOptions options;
    if (assetsDir) options.extraAssetRoots.push_back(*assetsDir);
    harness = std::make_unique<HeadlessHarness>(options);
    SharedHarnessRoot() = assetsDir;
    return *harness;
}

}  // namespace

// A LevelPlay started earlier still points at the engine destroyed here and must not be stepped
// afterwards.
void LevelPlay::ReleaseEngine() {
    SharedHarness().reset();
    SharedHarnessRoot().reset();
}

void LevelPlay::Frame() {
    harness_->Step(1);
    ++frames_;
    NoteStoryOutcome();
}

void LevelPlay::NoteStoryOutcome() {
    // The first verdict is kept: once it is set, later changes in the world cannot turn a loss
    // into a win.
    if (!storyLevel_ || storyOutcome_) return;
    if (const LevelStoryCheckResult* referee = story_.get()) {
        if (referee->isDecided)
            storyOutcome_ = referee->isResultWin ? PlayOutcome::Win : PlayOutcome::Loss;
    } else if (const LevelController* level = Level()) {
        // Without a referee the level's own flags decide. The loss is tested first, so if both are
        // set in one frame the play counts as lost.
        if (level->isExecutedActionLose)
            storyOutcome_ = PlayOutcome::Loss;
        else if (level->isExecutedActionWin)
            storyOutcome_ = PlayOutcome::Win;
    }
}

std::vector<std::string> LevelPlay::hintOrders() const {
    LevelController* level = Level();
    return level ? level->hintOrders : std::vector<std::string>{};
}

bool LevelPlay::CountsNothing() const {
    const LevelController* level = Level();
    if (!level || level->nodeTotalWin > 0 || level->targetTotalWin > 0 || judged()) return false;
    return !level->object()->GetComponentInChildren<CampfireController>();
}

LevelController* LevelPlay::Level() const {
    return LevelController::instance.get();
}

LevelScreen* LevelPlay::Screen() const {
    return LevelScreen::Current();
}

bool LevelPlay::PopupShowing() const {
    // For a story level the noted verdict takes the place of a popup, so the waits end as soon as
    // it is known.
    if (storyLevel_) return storyOutcome_.has_value();
    LevelScreen* ui = Screen();
    return ui && ui->IsPopupActive();
}

// Can be true before the popup shows, since the flags may be set earlier. PlayOrder uses that gap
// to wait for the popup before it pulls another pin.
bool LevelPlay::Decided() const {
    if (storyLevel_) return storyOutcome_.has_value();
    LevelController* level = Level();
    LevelScreen* ui = Screen();
    return (ui && ui->isLose) ||
           (level && (level->isExecutedActionWin || level->isExecutedActionLose)) ||
           RoomPieceCollected();
}

// A room-target level is won through its room-target popup: once a win point
// has caught the room piece (in a level not lost), the piece flies into the
// room and closing the popup can only show the win.
bool LevelPlay::RoomPieceCollected() const {
    LevelController* level = Level();
    if (!level || !level->hasRoomTargetCollect) return false;
    // This accepts any popup, a losing one included, which is why Result tests for a loss before
    // it asks here.
    if (PopupShowing()) return true;
    for (NodeBallController* node :
         harness_->engine().scenes().active().FindComponents<NodeBallController>()) {
        if (node->isTarget && node->isFlying) return true;
    }
    return false;
}

PlayOutcome LevelPlay::Result() const {
    if (storyLevel_) return storyOutcome_.value_or(PlayOutcome::Undecided);
    LevelController* level = Level();
    LevelScreen* ui = Screen();
    if (!level) return PlayOutcome::Undecided;
    if ((ui && ui->isLose) || level->isExecutedActionLose) return PlayOutcome::Loss;
    if (level->isExecutedActionWin || RoomPieceCollected()) return PlayOutcome::Win;
    return PlayOutcome::Undecided;
}

// At rest: no dynamic body awake and moving, and no win or lose test waiting
// to run.
bool LevelPlay::AtRest() const {
    if (LevelController* level = Level()) {
        // A pending test can still end the level while nothing moves, so the world does not count
        // as resting until it has run.
        if (level->IsCallPending("CheckWin") || level->IsCallPending("CheckLose")) return false;
    }
    for (RigidBody* body : harness_->engine().scenes().active().FindComponents<RigidBody>()) {
        if (body->bodyType() != BodyType::Dynamic || body->IsSleeping()) continue;
        Vec2 v = body->velocity();
        if (std::sqrt(v.x * v.x + v.y * v.y) > kRestSpeed) return false;
    }
    return true;
}

// Runs frames until the world rests (after at least `minimum` seconds) or
// `cap` seconds have passed.
void LevelPlay::WaitForRest(double minimum, double cap) {
    long start = frames_;
    int still = 0;
    while ((frames_ - start) / 60.0 < cap) {
        Frame();
        // One moving frame starts the count again. With a minimum of 0.75 s and the last motion on
        // frame 50, frames 51 to 56 are still and the wait ends at 56; had nothing moved, it would
        // end at frame 45.
        still = AtRest() ? still + 1 : 0;
        if ((frames_ - start) / 60.0 >= minimum && still >= kRestFrames) return;
    }
}

void LevelPlay::WaitForResult(double cap) {
    long start = frames_;
    while (!PopupShowing() && (frames_ - start) / 60.0 < cap) Frame();
}

// Holds the pointer on the pin until it moves (or a second passes).
void LevelPlay::Pull(PinController& pin) {
    Vec2 screen = ObjectLocator::ScreenPoint(*pin.object());
    Input::QueueMove(screen);
    Input::QueuePress(screen);
    long start = frames_;
    // This frame lets the queued press take effect before the pin is asked whether it moved. The
    // frame after the release does the same, so the next pull starts with the pointer up.
    Frame();
    while (!pin.isMoved && (frames_ - start) / 60.0 < kHoldCapSeconds) Frame();
    Input::QueueRelease(screen);
    Frame();
}

bool LevelPlay::Start(const std::string& name,
                      const std::optional<std::filesystem::path>& assetsDir, std::string& error) {
    // The engine comes first, because the level file is then looked up among the asset roots that
    // go with it.
    harness_ = &AcquireHarness(assetsDir);
    if (!AssetDatabase::Get().Locate("maps/" + name, ".json")) {
        error = "no level file maps/" + name + ".json";
        return false;
    }
    LevelManager::specialMapName = name;
    if (!harness_->LoadScene(kPlaySceneIndex)) {
        // The name is static and would otherwise carry over to a later load of the play scene.
        LevelManager::specialMapName.clear();
        error = "the play scene cannot be loaded";
        return false;
    }
    Frame();  // first enables: pieces register, the level starts
    LevelManager* manager = harness_->engine().scenes().active().FindComponent<LevelManager>();
    SceneObject* root = manager ? manager->level() : nullptr;
    if (!root || !Level()) {
        error = "the level object was not created (see the log)";
        return false;
    }
    story_ = root->GetComponentInChildren<LevelStoryCheckResult>();
    // A referee in the level makes it a story level even when its own flag is not set.
    storyLevel_ = Level()->isStoryLevel || story_;
    for (PinController* pin : root->GetComponentsInChildren<PinController>()) {
        // Pins and names are filled together, so one index serves both. Those indices are what
        // PlayOrder's order refers to.
        pins_.push_back(pin);
        names_.push_back(DriverName(*pin, root));
    }
    return true;
}

PlayOutcome LevelPlay::PlayOrder(const std::string& name,
                                 const std::optional<std::filesystem::path>& assetsDir,
                                 const std::vector<int>& order, size_t& decidedAt, double& sim,
                                 double paceSeconds) {
    LevelPlay play;
    std::string error;
    decidedAt = order.size();
    if (!play.Start(name, assetsDir, error)) {
        sim += play.SimSeconds();
        return PlayOutcome::Undecided;
    }
    for (size_t k = 0; k < order.size(); ++k) {
        // An index outside the pins ends the pulling, not the play: the final wait below still
        // gives the level time to reach a result.
        if (order[k] < 0 || order[k] >= static_cast<int>(play.pins_.size())) break;
        PinController* pin = play.pins_[static_cast<size_t>(order[k])];
        const long pullStart = play.frames_;
        play.Pull(*pin);
        if (paceSeconds > 0) {
            // The time is measured from before the pull, so holding the pin counts towards the
            // pace. At a pace of 1 s, a pull that took 12 frames is followed by up to 48 more.
            while ((play.frames_ - pullStart) / 60.0 < paceSeconds && !play.PopupShowing())
                play.Frame();
        } else {
            play.WaitForRest(kPinSlideSeconds, kRestCapSeconds);
        }
        if (play.Decided()) play.WaitForResult(kRestCapSeconds);
        if (play.PopupShowing()) {
            // Counts the pulls that were needed. If {2, 0, 1, 3} shows its result after pin 0, k
            // is 1 and this is 2, so the other order beginning 2, 0 has the same outcome.
            decidedAt = k + 1;
            sim += play.SimSeconds();
            return play.Result();
        }
    }
    play.WaitForResult(kResultCapSeconds);
    sim += play.SimSeconds();
    return play.Result();
}

PlayOutcome LevelPlay::PlayNamedOrder(const std::string& name,
                                      const std::optional<std::filesystem::path>& assetsDir,
                                      const std::vector<std::string>& pinNames,
                                      double* simSeconds) {
    LevelPlay survey;
    std::string error;
    if (!survey.Start(name, assetsDir, error)) {
        Log::Error("level " + name + ": " + error);
        ReleaseEngine();
        return PlayOutcome::Undecided;
    }
    // Copied because PlayOrder loads the level afresh, after which the surveyed pins are no longer
    // the ones in play.
    const std::vector<std::string> names = survey.names_;
    std::vector<int> order;
    for (const auto& pin : pinNames) {
        auto it = std::find(names.begin(), names.end(), pin);
        // An unknown name becomes -1, at which PlayOrder stops pulling; the names after it are not
        // pulled either.
        order.push_back(it == names.end() ? -1 : static_cast<int>(it - names.begin()));
    }
    size_t decidedAt = 0;
    double sim = 0;
    PlayOutcome o = PlayOrder(name, assetsDir, order, decidedAt, sim);
    ReleaseEngine();
    if (simSeconds) *simSeconds = sim;
    return o;
}

}  // namespace ph
