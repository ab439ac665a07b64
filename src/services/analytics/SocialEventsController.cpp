/*
 * Elects one controller, keeps its whole object tree across scene loads and connects the social
 * SDK to the game. OnCreate either activates the app at once or starts the SDK, whose two
 * callbacks lead back to InitCallback and OnHideGame. Both places that call the SDK do so inside
 * Guarded.
 */
#include "services/analytics/SocialEventsController.h"

#include <exception>

#include "platform/app/Time.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/SocialAppEvents.h"

namespace ph {
namespace {

Handle<SocialEventsController>& Recorded() {
    static Handle<SocialEventsController> controller;
    return controller;
}

// Runs a call into the social SDK; whatever it throws is dropped.
template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (...) {
    }
}

}  // namespace

PH_REGISTER_COMPONENT(SocialEventsController) {
    type.Operation("InitCallback", &SocialEventsController::InitCallback);
    type.Operation("OnHideGame", &SocialEventsController::OnHideGame);
}

SocialEventsController* SocialEventsController::instance() {
    return Recorded().get();
}

void SocialEventsController::OnCreate() {
    // The return comes before any SDK call, so a duplicate never sends a second activation. Only
    // its own object goes, not the tree above it.
    if (Recorded() && Recorded().get() != this) {
        SceneObject::Destroy(object());
        return;
    }
    Recorded() = this;
    SceneObject* top = object();
    while (top->parent()) top = top->parent();
    SceneObject::KeepAcrossLoads(top);

    // The SDK may call back after this component is gone, so the callbacks hold a handle and look
    // it up on each call instead of keeping a raw pointer.
    Handle<SocialEventsController> self(this);
    Guarded([&] {
        SocialAppEvents& social = SocialAppEvents::Current();
        if (social.IsInitialized()) {
            social.ActivateApp();
        } else {
            social.Init(
                [self] {
                    if (SocialEventsController* c = self.get()) c->InitCallback();
                },
                [self](bool shown) {
                    if (SocialEventsController* c = self.get()) c->OnHideGame(shown);
                });
        }
        social.SetAdvertiserTrackingEnabled(true);
    });
}

void SocialEventsController::InitCallback() {
    Guarded([] {
        SocialAppEvents& social = SocialAppEvents::Current();
        // The callback by itself does not prove that the start succeeded, so the state is asked
        // again before activating.
        if (social.IsInitialized()) {
            social.ActivateApp();
        } else {
            Log::Info("Failed to Initialize the Social SDK");
        }
    });
}

void SocialEventsController::OnHideGame(bool isGameShown) {
    Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace ph
