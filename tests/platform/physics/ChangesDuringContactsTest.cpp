/*
 * Checks that the physics world survives changes made from inside contact handlers and reacts at
 * once to changes made between steps. Both tests run a table of cases, with a fresh harness and
 * scene for each, so a case that destroys objects cannot affect the next. In the first, a ball's
 * landing triggers the case's action while contacts are being delivered, and a check looks at the
 * world after two seconds. In the second, the ball must first fall asleep on a pin, because the
 * point is that the change wakes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsTestKit.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/physics/Physics.h"

namespace ph {
namespace {

using test::ContactLog;

// Two balls land on the ground in the same step; the first one's handler
// changes the world. Nothing crashes, nothing destroyed hears of a contact,
// and the change shows from the next step on.
TEST(ChangesDuringContactsTest, HandlersMayAddRemoveAndDestroyBodiesAndColliders) {
    // Plain pointers into the harness's scene, which an action may leave dangling. Checks that
    // expect the ball or the ground to be destroyed therefore look it up by name instead of
    // following the pointer.
    struct World {
        SceneObject* ball;
        SceneObject* other;
        SceneObject* ground;
        ContactLog* groundLog;
        ContactLog* otherLog;
    };
    struct Case {
        const char* name;
        std::function<void(World&)> act;  // run by the ball's first collision
        std::function<void(World&, HeadlessHarness&)> check;
    };
    const Case cases[] = {
        {"remove its own body at once",
         [](World& w) { SceneObject::DestroyImmediate(w.ball->GetComponent<RigidBody>()); },
         [](World& w, HeadlessHarness&) {
             // Its collider stays, now static where the ball was.
             EXPECT_EQ(w.ball->GetComponent<RigidBody>(), nullptr);
             // The ground's top is at 0.5 and the radius is 0.25, so the ball's centre rests at
             // 0.75.
             EXPECT_NEAR(w.ball->position().y, 0.75f, 0.05f);
             EXPECT_EQ(w.ball->GetComponent<Collider>()->attachedBody(), nullptr);
         }},
        {"destroy its own object", [](World& w) { SceneObject::Destroy(w.ball); },
         [](World&, HeadlessHarness& h) { EXPECT_EQ(h.Find("Ball"), nullptr); }},
        {"deactivate its own object", [](World& w) { w.ball->SetActive(false); },
         [](World& w, HeadlessHarness&) {
             // Deactivating keeps the object and its components, so the body can still be fetched;
             // it just takes no part in the simulation.
             EXPECT_FALSE(w.ball->GetComponent<RigidBody>()->IsSimulated());
         }},
        {"destroy its own second log at once",
         [](World& w) { SceneObject::DestroyImmediate(w.ball->GetComponents<ContactLog>()[1]); },
         [](World& w, HeadlessHarness&) {
             EXPECT_EQ(w.ball->GetComponents<ContactLog>().size(), 1u);
         }},
        {"destroy the other ball's log at once",
         [](World& w) { SceneObject::DestroyImmediate(w.otherLog); },
         [](World& w, HeadlessHarness&) {
             EXPECT_EQ(w.other->GetComponent<ContactLog>(), nullptr);
         }},
        {"destroy the other ball's body at once",
         [](World& w) { SceneObject::DestroyImmediate(w.other->GetComponent<RigidBody>()); },
         [](World& w, HeadlessHarness&) {
             // Both balls land in the same step, so this contact was already due when the body was
             // removed. Losing the body must not cancel its delivery to the log.
             EXPECT_EQ(w.otherLog->notes.size(), 1u);  // its own contact still came
         }},
        {"destroy the ground", [](World& w) { SceneObject::Destroy(w.ground); },
         [](World& w, HeadlessHarness& h) {
             EXPECT_EQ(h.Find("Ground"), nullptr);
             // With the ground gone nothing holds the balls up. Resting height was 0.75, so a
             // place below -2 means a real fall and not just a small slip.
             EXPECT_LT(w.ball->position().y, -2.0f);
             EXPECT_LT(w.other->position().y, -2.0f);
         }},
        {"drop a new ball",
         [](World&) {
             // The new ball starts over the ground, which spans -5 to 5 in x, and has time to land
             // before the check. This shows that a body created during delivery becomes a full
             // part of the world, contacts included.
             SceneObject* b = test::Ball("NewBall", {-3.0f, 2.0f}, 0.25f);
             b->AddComponent<ContactLog>();
         },
         [](World&, HeadlessHarness& h) {
             SceneObject* b = h.Find("NewBall");
             ASSERT_NE(b, nullptr);
             EXPECT_NEAR(b->position().y, 0.75f, 0.05f);
             EXPECT_EQ(b->GetComponent<ContactLog>()->Count(false), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHarness harness;
        World w{};
        w.ground = test::Wall("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
        w.groundLog = w.ground->AddComponent<ContactLog>();
        w.ball = test::Ball("Ball", {0.0f, 1.0f}, 0.25f);
        w.other = test::Ball("Other", {2.0f, 1.0f}, 0.25f);
        w.otherLog = w.other->AddComponent<ContactLog>();
        auto* log = w.ball->AddComponent<ContactLog>();
        // The case that destroys the second log picks it by index 1, so this one must be added
        // after the log whose handler runs the action.
        w.ball->AddComponent<ContactLog>();  // a second listener, after the first
        int calls = 0;
        log->onContact = [&](ContactLog&, const Contact&) {
            // The count goes up before the action runs, so the action cannot run twice even if the
            // ball touches something again.
            if (++calls == 1) c.act(w);
        };
        // The ground hears both balls land, whatever the first one's handler did.
        int groundHeard = 0;
        w.groundLog->onContact = [&](ContactLog&, const Contact& contact) {
            // Compares addresses only, so it works for a ball that is being destroyed. The landing
            // of the extra ball in the last case is not counted, which keeps the expected total at
            // 2.
            groundHeard += contact.otherObject == w.ball || contact.otherObject == w.other;
        };
        // The counter is shared by all logs and outlives the harness, so it has to be cleared
        // before each case.
        ContactLog::LateDeliveries() = 0;
        harness.Advance(2.0f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(groundHeard, 2);
        EXPECT_EQ(ContactLog::LateDeliveries(), 0);
        c.check(w, harness);
    }
}

// A ball asleep on a pin wakes and falls whatever way the pin goes.
TEST(ChangesDuringContactsTest, BallAsleepOnAPinFallsWhenThePinGoes) {
    struct Case {
        const char* name;
        // True for a change too small to free the ball in one go: it is repeated before each step
        // and the check after the first step is left out.
        bool everyFrame;
        std::function<void(SceneObject*)> pull;
    };
    // Made between frames (as an update would), each change is in force for
    // the very next step: the ball is already falling after it.
    const Case cases[] = {
        {"slid away", false,
         [](SceneObject* pin) {
             pin->SetLocalPosition({-5.0f, 0.0f, 0.0f});
         }},
        {"its frame moved away", false,
         [](SceneObject* pin) {
             pin->parent()->SetPosition({5.0f, 0.0f, 0.0f});
         }},
        {"destroyed", false, [](SceneObject* pin) { SceneObject::Destroy(pin); }},
        {"deactivated", false, [](SceneObject* pin) { pin->SetActive(false); }},
        {"collider switched off", false,
         [](SceneObject* pin) { pin->GetComponent<Collider>()->SetEnabled(false); }},
        {"collider destroyed", false,
         [](SceneObject* pin) { SceneObject::Destroy(pin->GetComponent<Collider>()); }},
        {"turned into a trigger", false,
         [](SceneObject* pin) { pin->GetComponent<Collider>()->SetTrigger(true); }},
        {"slid a little at a time", true,
         [](SceneObject* pin) {
             // The pin reaches 0.3 to either side of the ball's centre, so at 0.02 a frame its
             // edge passes under the centre after about 15 frames.
             pin->SetLocalPosition(pin->localPosition() - Vec3{0.02f, 0.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessHarness harness;
        // The pin hangs under a frame so that one case can move it through its parent without
        // touching the pin itself.
        SceneObject* frame = test::Place("Frame", {0.0f, 0.0f});
        SceneObject* pin = test::Place("Pin", {0.0f, 0.0f}, frame, "Pin");
        pin->AddComponent<BoxCollider>()->SetSize({0.6f, 0.2f});
        SceneObject* ball = test::Ball("Ball", {0.0f, 0.5f}, 0.2f);
        auto* body = ball->GetComponent<RigidBody>();
        harness.Advance(2.0f);
        ASSERT_TRUE(body->IsSleeping());
        float rested = ball->position().y;
        // The pin's top is at 0.1 and the radius is 0.2, which puts the resting centre at 0.3.
        EXPECT_NEAR(rested, 0.3f, 0.02f);
        c.pull(pin);
        harness.Step(1);
        if (!c.everyFrame) {
            EXPECT_LT(body->velocity().y, -0.1f);
        }
        for (int i = 0; i < 60; ++i) {
            if (c.everyFrame) c.pull(pin);
            harness.Step(1);
        }
        EXPECT_LT(ball->position().y, rested - 1.0f);
    }
}

}  // namespace
}  // namespace ph
