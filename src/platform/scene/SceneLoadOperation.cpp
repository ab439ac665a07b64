/*
 * Loads a scene in slices, one Work call a frame. The first call reads the document and prepares
 * the builder, later calls step the builder until it finishes or fails, and then TakeBuilder hands
 * the result on. MarkDone finally moves progress to 1.
 */
#include "platform/scene/SceneLoadOperation.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetBuilder.h"
#include "platform/assets/AssetDatabase.h"

namespace ph {

SceneLoadOperation::SceneLoadOperation(std::string assetPath, int buildIndex)
    : assetPath_(std::move(assetPath)), buildIndex_(buildIndex) {}

SceneLoadOperation::~SceneLoadOperation() = default;

float SceneLoadOperation::progress() const {
    if (done_) return 1.0f;
    // Once the builder has been taken, built_ keeps the value at 0.9.
    if (!parsed_ || !builder_) return built_ ? 0.9f : 0.0f;
    // Reading the document is the first tenth of the loading work.
    int total = builder_->totalUnits();
    // With 5 of 10 units done, fraction is 0.5, p is 0.55 and the result 0.495. No units at all
    // count as complete.
    float fraction = total > 0 ? static_cast<float>(builder_->doneUnits()) / total : 1.0f;
    float p = 0.1f + 0.9f * fraction;
    return 0.9f * (p > 1.0f ? 1.0f : p);
}

bool SceneLoadOperation::built() const {
    return built_;
}

// True means no work is left, not success, so check failed() as well.
bool SceneLoadOperation::Work(double budgetSeconds) {
    if (built_ || failed()) return true;
    auto start = std::chrono::steady_clock::now();
    if (!parsed_) {
        nlohmann::json doc;
        std::string error;
        if (!AssetDatabase::Get().ReadJson(assetPath_, doc, &error)) {
            error_ = error;
            return true;
        }
        builder_ = std::make_unique<AssetBuilder>(assetPath_ + ".json");
        if (!builder_->Begin(doc, AssetBuilder::Kind::Scene)) {
            error_ = builder_->error();
            return true;
        }
        parsed_ = true;
        return false;  // the rest in the next frames
    }
    // At least one unit a frame, then as many as fit in the budget.
    do {
        if (builder_->Step(1)) {
            if (builder_->failed()) {
                error_ = builder_->error();
            } else {
                built_ = true;
            }
            return true;
        }
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
             budgetSeconds);
    return false;
}

// Leaves builder_ null; meant for after built() is true, as Work steps through it until then.
std::unique_ptr<AssetBuilder> SceneLoadOperation::TakeBuilder() {
    return std::move(builder_);
}

}  // namespace ph
