#include "app/StartupWarmup.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/progress/UserData.h"
#include "foundation/scene_flow/SceneType.h"
#include "platform/app/HeadlessHarness.h"
#include "platform/render/Bitmap.h"
#include "platform/render/OffscreenSurface.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/SceneManager.h"

namespace ph {
namespace {

// The warm-up of the shipped home scene leaves its first frame nothing to
// rasterise: every sprite, and every picture its characters show, is ready.
TEST(StartupWarmupTest, HomeFirstFrameRasterisesNothingAfterTheWarmup) {
    HeadlessHarness harness;
    UserData::isCutSceneCompleted(true);
    ASSERT_TRUE(harness.LoadScene(SceneType::splash));
    std::unique_ptr<OffscreenSurface> surface = OffscreenSurface::Create(1080, 1920, nullptr);
    ASSERT_NE(surface, nullptr);
    StartupWarmup warmup(SceneManager::Get().ScenePath(SceneType::home), surface->textures());
    while (warmup.Work(1.0)) {
    }

    ASSERT_TRUE(harness.LoadScene(SceneType::home));
    harness.Step(1);
    const std::uint64_t before = Bitmap::picturesMade();
    RenderModule::Current()->DrawInto(*surface);
    EXPECT_EQ(Bitmap::picturesMade() - before, 0u);
}

}  // namespace
}  // namespace ph
