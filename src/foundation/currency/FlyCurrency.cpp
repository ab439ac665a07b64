#include "foundation/currency/FlyCurrency.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "foundation/camera/CameraMainRef.h"
#include "foundation/sound/SoundIndex.h"
#include "foundation/sound/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/time/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"

namespace ph {

PH_REGISTER_COMPONENT(FlyCurrency) {
    type.Field("template_IconCurrency", &FlyCurrency::template_IconCurrency);
    type.Field("startPoint", &FlyCurrency::startPoint);
    type.Field("endPoint", &FlyCurrency::endPoint);
    type.Field("quantity", &FlyCurrency::quantity);
    type.Field("appearMoveDuration", &FlyCurrency::appearMoveDuration);
    type.Field("bound", &FlyCurrency::bound);
    type.OperationFn("Show", ArgKind::None, [](FlyCurrency& fly) { fly.Show(); });
}

namespace {

// Whether positions under `object` are screen points: it sits on a canvas
// drawn as a screen overlay. Everything else (world objects, canvases drawn by
// a camera) has world positions.
bool InScreenSpace(const SceneObject* object) {
    const Canvas* root = nullptr;
    for (const SceneObject* o = object; o; o = o->parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return root && root->isOverlay();
}

}  // namespace

Vec3 FlyCurrency::PositionInIconSpace(const SceneObject* point) const {
    Vec3 p = point->position();
    bool fromScreen = InScreenSpace(point);
    bool toScreen = InScreenSpace(object());
    if (fromScreen == toScreen) return p;
    Camera* camera = CameraMainRef::mainCamera.get();
    if (!camera) camera = Camera::Main();
    if (!camera) return p;
    if (toScreen) {
        Vec3 screen = camera->WorldToScreen(p);
        return {screen.x, screen.y, object()->position().z};
    }
    Vec2 world = camera->ScreenToWorld(p.xy());
    return {world.x, world.y, object()->position().z};
}

void FlyCurrency::Show(std::function<void()> actionCompleted, SceneObject* target) {
    if (target) startPoint = target;
    SceneObject* icon = template_IconCurrency.get();
    SceneObject* start = startPoint.get();
    SceneObject* end = endPoint.get();
    if (!icon || !start || !end || quantity <= 0) {
        Log::Warning("FlyCurrency on \"" + object()->Path() +
                     "\" has no icon, start point, end point or quantity: nothing flies");
        if (actionCompleted) actionCompleted();
        return;
    }
    // The icons move in the effect's own frame: design pixels under a canvas
    // (whether the canvas is an overlay or drawn by a camera), world units in
    // the world. So `bound` is in the same units the scene lays the points out
    // in, and a camera that moves or zooms meanwhile does not carry the
    // icons off their path.
    const Vec3 from = object()->InverseTransformPoint(PositionInIconSpace(start));
    const Vec3 to = object()->InverseTransformPoint(PositionInIconSpace(end));
    auto landed = std::make_shared<int>(0);
    Handle<FlyCurrency> self = this;
    for (int i = 0; i < quantity; ++i) {
        SceneObject* coin = SceneObject::Instantiate(icon, object());
        if (!coin) continue;
        coin->SetActive(true);
        coin->SetLocalPosition(from);
        Vec3 burst = from + Vec3{Random::Range(-bound, bound), Random::Range(-bound, bound), 0.0f};
        Tweens::MoveLocal(coin, burst, appearMoveDuration).WithEase(Ease::OutBack);

        bool last = i == quantity - 1;
        std::function<void()> onLast = last ? std::move(actionCompleted) : nullptr;
        Tweens::MoveLocal(coin, to, kFlightSeconds)
            .WithEase(Ease::InBack)
            .WithDelay(Random::Range(kMinFlightDelay, kMaxFlightDelay))
            .WhenCompleted([coin, last, onLast = std::move(onLast), landed, self] {
                if (SoundManager::instance) SoundManager::instance->PlaySound(SoundEffect::coin);
                if (FlyCurrency* fly = self.get())
                    fly->IconLanded(last ? fly->quantity : ++*landed);
                if (onLast) onLast();
                SceneObject::Destroy(coin);
            });
    }
}

void FlyCurrency::CountUp(TextLabel* counter, int from, int to) {
    countLabel_ = counter;
    countFrom_ = from;
    countTo_ = to;
    if (counter) counter->SetText(std::to_string(from));
}

// The last icon made ends the count (its landing is when the reward screen
// goes on), also when others are still in the air.
void FlyCurrency::IconLanded(int landed) {
    TextLabel* counter = countLabel_.get();
    if (!counter || quantity <= 0) return;
    const int shown = std::min(landed, quantity);
    const long long step = static_cast<long long>(countTo_ - countFrom_) * shown / quantity;
    counter->SetText(std::to_string(countFrom_ + static_cast<int>(step)));
    if (shown == quantity) countLabel_ = nullptr;
}

}  // namespace ph
