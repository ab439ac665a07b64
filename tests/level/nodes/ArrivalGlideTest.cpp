#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "level/characters/TargetVisual.h"
#include "level/nodes/ArrivalGlide.h"
#include "level/nodes/NodeBallController.h"
#include "level/state/LevelController.h"
#include "level/state/LevelPlayKit.h"
#include "platform/automation/ObjectLocator.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace ph {
namespace {

using test::LevelPlay;

float Distance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The middle of a character's body, as its template places its bomb checker.
Vec3 BodyMiddle(const TargetVisual& character) {
    SceneObject* checker = character.object()->FindChild("BombChecker");
    return checker ? checker->position() : character.object()->position();
}

// What one arrival looked like, frame by frame, from its first hop.
struct Hop {
    const TargetVisual* character = nullptr;
    Vec3 start{}, last{};
    float lastScale = 1.0f;
    bool ended = false;              // the picture has gone in
    bool nodeDrawnInFlight = false;  // the node itself was drawn while its copy flew
    bool bodyKept = true;            // the node's body stayed dynamic and simulated
    Vec3 holderWhenEnded{};
    std::string tag;
};

// Plays a shipped level: pulls `pins` in order (each held until it slides,
// then 2.5 s of fall) and runs to its result, watching every arrival's hop.
class ShippedPlay {
  public:
    bool Play(const std::string& map, int number, const std::vector<std::string>& pins) {
        if (!play.Load(map, number)) return false;
        for (const std::string& pin : pins) {
            SceneObject* o = play.Find(pin);
            if (!o) return false;
            const Vec2 at = ObjectLocator::ScreenPoint(*o);
            Input::QueueMove(at);
            Input::QueuePress(at);
            Frames(18);
            Input::QueueRelease(at);
            Frames(150);
        }
        for (int i = 0; i < 600 && !Decided(); ++i) Frames(1);
        Frames(90);  // the last hops land
        return Decided();
    }
    bool Decided() const {
        const LevelController* level = play.level();
        return level && (level->isExecutedActionWin || level->isExecutedActionLose);
    }

    LevelPlay play;
    std::map<const ArrivalGlide*, Hop> hops;
    // Each character's drawing was seen away from its resting scale.
    std::map<const TargetVisual*, bool> gulped;

  private:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            play.harness.Step(1);
            Watch();
        }
    }
    void Watch() {
        for (ArrivalGlide* glide :
             play.harness.engine().scenes().active().FindComponents<ArrivalGlide>()) {
            if (!glide->presented()) continue;
            Hop& hop = hops[glide];
            SceneObject* node = glide->object();
            SceneObject* holder = node->parent();
            if (SceneObject* picture = glide->picture()) {
                if (!hop.character) {
                    hop.character = glide->character();
                    hop.start = picture->position();
                    hop.tag = holder ? holder->tag() : "";
                }
                hop.last = picture->position();
                hop.lastScale = picture->localScale().x;
                if (SpriteRenderer* own = node->GetComponent<SpriteRenderer>();
                    own && own->enabled())
                    hop.nodeDrawnInFlight = true;
                RigidBody* body = holder ? holder->GetComponent<RigidBody>() : nullptr;
                if (!body || !body->IsSimulated() || body->bodyType() != BodyType::Dynamic)
                    hop.bodyKept = false;
            } else if (hop.character && !hop.ended) {
                hop.ended = true;
                hop.holderWhenEnded = holder ? holder->position() : Vec3{};
            }
        }
        if (LevelController::instance.get() == nullptr) return;
        for (TargetVisual* character : play.ui()->targetVisuals) {
            SceneObject* body = character->object()->FindChild("Body");
            if (body && std::fabs(body->localScale().x - 1.0f) > 0.02f) gulped[character] = true;
        }
    }
};

// Level 1: ice balls and coins fall through the gate between the mother and
// the daughter. Those that land on the ground between them hop into the
// nearest one, who gulps; their bodies stay where they fell.
TEST(ArrivalGlide, CountedBallsThatLandBetweenTheCharactersHopIntoTheNearestOne) {
    ShippedPlay run;
    ASSERT_TRUE(run.Play("level_001", 1, {"PinLeft", "PinRight"})) << run.play.harness.log().Text();
    ASSERT_TRUE(run.play.WinShown());
    LevelController* level = run.play.level();
    EXPECT_EQ(level->nodeTotal, 0);
    EXPECT_EQ(level->nodeLostTotal, 0);

    ASSERT_GE(run.hops.size(), 2u) << "balls land between the characters";
    for (const auto& [glide, hop] : run.hops) {
        ASSERT_NE(hop.character, nullptr);
        EXPECT_TRUE(hop.ended);
        const Vec3 middle = BodyMiddle(*hop.character);
        EXPECT_LT(Distance(hop.last, middle), 0.1f) << "the picture ends in the character's body";
        EXPECT_LT(hop.lastScale, 0.35f) << "and has shrunk on its way";
        for (const TargetVisual* other : run.play.ui()->targetVisuals) {
            EXPECT_LE(Distance(hop.start, middle), Distance(hop.start, BodyMiddle(*other)) + 1e-3f)
                << "the nearest character takes it";
        }
        EXPECT_FALSE(hop.nodeDrawnInFlight) << "the ball is seen once";
        EXPECT_TRUE(hop.bodyKept) << "the body the rules count is left alone";
        EXPECT_LT(hop.holderWhenEnded.y, -6.5f) << "the body stays on the ground";
        EXPECT_GT(Distance(hop.holderWhenEnded, middle), 0.5f);
        EXPECT_TRUE(run.gulped[hop.character]) << "the character gulps";
    }
    for (TargetVisual* character : run.play.ui()->targetVisuals) {
        SceneObject* body = character->object()->FindChild("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->localScale().x, 1.0f) << "every gulp ends at the resting size";
        EXPECT_FLOAT_EQ(character->object()->localScale().x, 1.0f)
            << "the character's own object (its bomb checker) is never scaled";
    }
}

// Only counted arrivals hop: level 3 counts ice alone, so the water and the
// black coal that pass the gate stay where they fall; level 8's coins are
// the basket's and go into it instead.
TEST(ArrivalGlide, OnlyCountedBallsHopAndABasketKeepsWhatFallsInIt) {
    {
        ShippedPlay run;
        ASSERT_TRUE(run.Play("level_003", 3, {"PinWater", "PinFloor"}));
        EXPECT_TRUE(run.play.level()->isExecutedActionWin);
        ASSERT_FALSE(run.hops.empty());
        for (const auto& [glide, hop] : run.hops) EXPECT_EQ(hop.tag, "Ice");
    }
    {
        ShippedPlay run;
        ASSERT_TRUE(run.Play("level_008", 8, {"PinFloor"}));
        EXPECT_TRUE(run.play.level()->isExecutedActionWin);
        EXPECT_TRUE(run.hops.empty()) << "the coins fall into the basket, none hops";
    }
}

}  // namespace
}  // namespace ph
