// Every level of the shipped list and pool, built headless in the real play
// scene, reads at a glance: it fits the 1080x1920 design area between the
// top bar and the banner, no piece overlaps another at the start, and the
// driver's tap on each pin lands on that pin. It also uses the width: the
// puzzle spans most of it, and no ball is smaller than the standard one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/catalogue/LevelConfigs.h"
#include "level/checker/LevelPlay.h"
#include "level/pins/PinController.h"
#include "level/state/LevelController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/automation/ObjectLocator.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

// The world the camera shows is 10.8 wide; the top bar covers y above 7.6 and
// the banner the ground below -7.9.
constexpr float kHalfWidth = 5.45f;
constexpr float kTop = 7.6f;
constexpr float kBottom = -7.95f;
constexpr float kTouch = 0.03f;  // pieces that only touch do not overlap
// The puzzle (pins, walls, shelves, free pieces) spans about 70 % of the width,
// and a ball a thumb must tell apart is at least the standard ball (56 design
// pixels across).
constexpr float kMinPuzzleSpan = 7.5f;
constexpr float kStandardBallRadius = 0.28f;

std::vector<std::string> ShippedLevels() {
    auto configs = AssetDatabase::Get().Load<LevelConfigs>("levels/LevelConfigs");
    std::vector<std::string> names;
    if (!configs) return names;
    names = configs->levelTemplateNames;
    names.insert(names.end(), configs->poolLevelTemplateNames.begin(),
                 configs->poolLevelTemplateNames.end());
    return names;
}

bool PartOfFrame(const SceneObject* o) {
    // The ground and the catch line run past the screen by design.
    for (; o; o = o->parent()) {
        if (o->name() == "Ground" || o->name() == "map_line") return true;
    }
    return false;
}

bool OnTargetLayer(const SceneObject* o) {
    // The characters and the container stand at the sides, not in the puzzle.
    const int target = Layers::NameToLayer("Target");
    for (; o; o = o->parent()) {
        if (o->layer() == target) return true;
    }
    return false;
}

// A liquid's drops sit in their pour (a group without a body); loose pieces
// sit on the level itself, the object that carries the LevelController.
bool LiquidDrop(const RigidBody& body) {
    const SceneObject* holder = body.object();
    return holder && holder->parent() && !holder->parent()->GetComponent<LevelController>();
}

PinController* PinOf(const Collider* collider) {
    if (!collider || !collider->object()) return nullptr;
    SceneObject* o = collider->object();
    if (auto* pin = o->GetComponent<PinController>()) return pin;
    return o->parent() ? o->parent()->GetComponent<PinController>() : nullptr;
}

void CheckLayout(const std::string& name) {
    LevelPlay play;
    std::string error;
    ASSERT_TRUE(play.Start(name, std::nullopt, error)) << error;
    const LayerMask pins = Layers::Mask({"Pin"});
    float left = kHalfWidth, right = -kHalfWidth;
    for (const DebugOutline& outline : Physics::DebugOutlines()) {
        const Collider* collider = outline.collider;
        if (!collider || collider->isTrigger() || PartOfFrame(collider->object())) continue;
        const std::string path = collider->object()->Path();
        if (!OnTargetLayer(collider->object())) {
            for (Vec2 p : outline.points) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
        }
        for (Vec2 p : outline.points) {
            EXPECT_TRUE(p.x >= -kHalfWidth && p.x <= kHalfWidth && p.y >= kBottom && p.y <= kTop)
                << path << " reaches (" << p.x << ", " << p.y << "), outside the screen";
        }
        const RigidBody* body = collider->attachedBody();
        if (outline.isCircle && body && body->bodyType() == BodyType::Dynamic) {
            EXPECT_TRUE(LiquidDrop(*body) || outline.radius >= kStandardBallRadius - 0.005f)
                << path << " is a ball of radius " << outline.radius
                << ", smaller than the standard " << kStandardBallRadius;
            for (Collider* other : Physics::OverlapCircleAll(
                     outline.center, outline.radius - kTouch, Layers::kEverything, false)) {
                if (other == collider || other->attachedBody() == body) continue;
                ADD_FAILURE() << path << " overlaps " << other->object()->Path() << " at the start";
            }
        }
        if (PinController* pin = PinOf(collider); pin && !outline.isCircle) {
            // Along the bar's middle line, however the pin is turned: no
            // other pin there.
            const std::vector<Vec2>& box = outline.points;
            if (box.size() != 4) continue;
            Vec2 centre = (box[0] + box[1] + box[2] + box[3]) * 0.25f;
            Vec2 along = box[1] - box[0];
            if ((box[2] - box[1]).Length() > along.Length()) along = box[2] - box[1];
            for (float t = 0.05f; t < 1.0f; t += 0.1f) {
                Vec2 p = centre + along * (t - 0.5f);
                for (Collider* other : Physics::OverlapPointAll(p, pins, false)) {
                    // A lock (a pin that is never blocked) lies across the pin
                    // it holds: that crossing is the puzzle.
                    PinController* crossing = PinOf(other);
                    if (crossing && crossing != pin && crossing->checkLockHead &&
                        pin->checkLockHead) {
                        ADD_FAILURE() << path << " overlaps the pin " << other->object()->Path();
                    }
                }
            }
        }
    }
    EXPECT_GE(right - left, kMinPuzzleSpan)
        << "the puzzle spans x " << left << " to " << right << " of the 10.8 wide screen";
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (const std::string& pinName : play.pinNames()) {
        SceneObject* named = ObjectLocator::Find(pinName);
        ASSERT_NE(named, nullptr) << pinName;
        const Vec2 tap = camera->ScreenToWorld(ObjectLocator::ScreenPoint(*named));
        Collider* hit = Physics::OverlapPoint(tap, pins, false);
        EXPECT_TRUE(hit && PinOf(hit) && PinOf(hit)->object()->IsChildOf(named))
            << "a tap on " << pinName << " does not land on its pin";
    }
}

TEST(ShippedLevelLayoutTest, EveryLevelFitsTheScreenWithoutOverlapsAndEveryPinTakesATap) {
    const std::vector<std::string> names = ShippedLevels();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CheckLayout(name);
    }
    LevelPlay::ReleaseEngine();
}

}  // namespace
}  // namespace ph
