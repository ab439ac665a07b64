#pragma once

#include <memory>

#include "platform/app/EngineModule.h"

namespace ph {

class TweenRunner;

// Runs the tweens and delayed calls of one engine in its tween phase. Every
// Engine makes its own, so each engine (each test harness) starts with none.
class TweenModule : public EngineModule {
  public:
    TweenModule();
    ~TweenModule() override;

    void OnTweens(Engine& engine) override;

    TweenRunner& runner() { return *runner_; }
    // The module of the running engine, or null.
    static TweenModule* Current();

  private:
    Engine* engine_ = nullptr;
    std::unique_ptr<TweenRunner> runner_;
};

}  // namespace ph
