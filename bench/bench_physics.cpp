// N balls falling into a box and settling there, stepped for 5 s at 1/60 s:
// once through raw Box2D and once through the engine's physics layer (bodies
// and colliders as components, transform sync both ways, contact recording
// and delivery to a component on every ball). Both build the same bodies with
// the same settings, so the difference is what the layer costs.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr int kSteps = 300;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kRadius = 0.1f;
constexpr float kBoxHalfWidth = 5.0f;

struct Wall {
    float x, y, halfWidth, halfHeight;
};
constexpr Wall kWalls[] = {
    {0.0f, -0.5f, kBoxHalfWidth + 0.5f, 0.5f},  // floor
    {-kBoxHalfWidth - 0.25f, 10.0f, 0.25f, 10.0f},
    {kBoxHalfWidth + 0.25f, 10.0f, 0.25f, 10.0f},
};

// The balls start on a loose grid above the floor, rows offset so they tumble.
b2Vec2 StartOf(int i) {
    const int perRow = static_cast<int>(2.0f * (kBoxHalfWidth - kRadius) / (2.5f * kRadius));
    int row = i / perRow, col = i % perRow;
    float x = -kBoxHalfWidth + 2.0f * kRadius + static_cast<float>(col) * 2.5f * kRadius +
              (row % 2 ? kRadius : 0.0f);
    float y = 1.0f + static_cast<float>(row) * 2.5f * kRadius;
    return {x, y};
}

// --- raw Box2D, set up as the layer sets up its bodies ---------------------

void BM_StepRaw(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    long asleep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
        world->SetAllowSleeping(true);
        world->SetContinuousPhysics(true);
        for (const Wall& w : kWalls) {
            b2BodyDef def;
            def.position = {w.x, w.y};
            b2Body* body = world->CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(w.halfWidth, w.halfHeight);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
        }
        std::vector<b2Body*> balls;
        for (int i = 0; i < n; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = StartOf(i);
            def.angularDamping = 0.05f;
            b2Body* body = world->CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.friction = 0.4f;
            fd.density = 1.0f;
            body->CreateFixture(&fd);
            balls.push_back(body);
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            world->Step(kStep, 8, 3);
            // The layer's rule for small fast bodies, so both simulate alike.
            for (b2Body* b : balls) {
                b2Vec2 v = b->GetLinearVelocity();
                float reach = kRadius;
                b->SetBullet(b2Dot(v, v) * kStep * kStep > reach * reach);
            }
        }
        benchmark::DoNotOptimize(balls.front()->GetPosition());
        state.PauseTiming();
        for (b2Body* b : balls) asleep += b->IsAwake() ? 0 : 1;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["balls"] = n;
    state.counters["asleep"] =
        benchmark::Counter(static_cast<double>(asleep), benchmark::Counter::kAvgIterations);
}

// --- through the layer ---------------------------------------------------

class ContactCounter : public ph::Component {
  public:
    int hits = 0;
    void OnCollisionEnter(const ph::Contact&) override { ++hits; }
};

void BM_StepEngine(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ph::Log::SetEchoToStderr(false);
    long delivered = 0;
    long asleep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<ph::HeadlessHarness>();
        for (const Wall& w : kWalls) {
            ph::SceneObject* o = ph::SceneObject::Create("Wall");
            o->SetPosition({w.x, w.y, 0.0f});
            o->AddComponent<ph::BoxCollider>()->SetSize({2.0f * w.halfWidth, 2.0f * w.halfHeight});
        }
        std::vector<ContactCounter*> counters;
        std::vector<ph::RigidBody*> bodies;
        for (int i = 0; i < n; ++i) {
            ph::SceneObject* o = ph::SceneObject::Create("Ball");
            b2Vec2 p = StartOf(i);
            o->SetPosition({p.x, p.y, 0.0f});
            bodies.push_back(o->AddComponent<ph::RigidBody>());
            o->AddComponent<ph::CircleCollider>()->SetRadius(kRadius);
            counters.push_back(o->AddComponent<ContactCounter>());
        }
        ph::Engine& engine = harness->engine();
        ph::PhysicsModule* physics = engine.module<ph::PhysicsModule>();
        ph::Physics::OverlapPoint({0.0f, 100.0f});  // builds the colliders, as raw did above
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            engine.clock().Advance(kStep);
            physics->OnPhysics(engine);
        }
        state.PauseTiming();
        for (ContactCounter* c : counters) delivered += c->hits;
        for (ph::RigidBody* b : bodies) asleep += b->IsSleeping() ? 1 : 0;
        harness.reset();
        state.ResumeTiming();
    }
    state.counters["balls"] = n;
    state.counters["asleep"] =
        benchmark::Counter(static_cast<double>(asleep), benchmark::Counter::kAvgIterations);
    state.counters["deliveries"] =
        benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_StepRaw)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepEngine)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
