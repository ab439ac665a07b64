#pragma once

#include <memory>
#include <string>

namespace ph {

class AssetBuilder;

// A scene being loaded in the background. Its progress counts real work
// (reading and parsing the document, creating objects, reading fields) and
// stops at 0.9 until activation is allowed; it is 1 and done once the new
// scene is live.
class SceneLoadOperation {
  public:
    SceneLoadOperation(std::string assetPath, int buildIndex);
    ~SceneLoadOperation();

    float progress() const;
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& assetPath() const { return assetPath_; }
    int buildIndex() const { return buildIndex_; }

    bool allowSceneActivation = true;

    // The work of one frame; true once the scene is built (or failed).
    bool Work(double budgetSeconds);
    bool built() const;
    std::unique_ptr<AssetBuilder> TakeBuilder();
    void MarkDone() { done_ = true; }

  private:
    std::string assetPath_;
    int buildIndex_;
    std::unique_ptr<AssetBuilder> builder_;
    bool parsed_ = false;
    bool built_ = false;
    bool done_ = false;
    std::string error_;
};

}  // namespace ph
