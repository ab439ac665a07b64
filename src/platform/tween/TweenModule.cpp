#include "platform/tween/TweenModule.h"

#include <algorithm>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/tween/TweenRunner.h"

namespace ph {
namespace {
// Every live module with the engine that made it. Usually one; a test that
// makes a second engine while the first lives gets the one of Engine::Current().
std::vector<TweenModule*>& LiveModules() {
    static std::vector<TweenModule*> modules;
    return modules;
}

// Tweens run after delayed calls and routines; the order only matters among
// modules that share the tween phase.
const bool kRegistered =
    EngineModule::Register("tweens", 500, [] { return std::make_unique<TweenModule>(); });
}  // namespace

TweenModule::TweenModule() : engine_(Engine::Current()), runner_(std::make_unique<TweenRunner>()) {
    (void)kRegistered;
    LiveModules().push_back(this);
}

TweenModule::~TweenModule() {
    std::erase(LiveModules(), this);
}

void TweenModule::OnTweens(Engine& engine) {
    runner_->Update(engine.clock());
}

TweenModule* TweenModule::Current() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    auto& live = LiveModules();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if ((*it)->engine_ == engine) return *it;
    }
    return nullptr;
}

}  // namespace ph
