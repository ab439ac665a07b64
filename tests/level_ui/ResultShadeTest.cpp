// The result shade after a win and after a loss in shipped levels, played in
// the real play scene: the camera glides to just below the level's first
// character and zooms in, as the shade asks the level for its focus.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundation/camera/CameraMainRef.h"
#include "level/state/LevelPlayKit.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "ui_anim/CanvasFadeShadow.h"

namespace ph {
namespace {

using test::LevelPlay;

struct ShadeCase {
    const char* map;
    std::vector<std::string> pins;
    bool wins;
};

void PrintTo(const ShadeCase& c, std::ostream* out) {
    *out << c.map;
}

class ResultShade : public ::testing::TestWithParam<ShadeCase> {
  protected:
    LevelPlay play;
};

TEST_P(ResultShade, CentresTheCameraBelowTheFirstCharacterAtSizeEleven) {
    const ShadeCase& c = GetParam();
    ASSERT_TRUE(play.Load(c.map, 3)) << play.harness.log().Text();
    Camera* camera = CameraMainRef::mainCamera.get();
    ASSERT_NE(camera, nullptr);
    const float sizeBefore = camera->orthographicSize;
    ASSERT_NE(sizeBefore, 11.0f);
    const Vec3 mother = play.Find("Mother")->position();

    for (const std::string& pin : c.pins) play.Pull(pin);
    ASSERT_TRUE(play.RunUntilResult());
    ASSERT_TRUE(c.wins ? play.WinShown() : play.LoseShown());
    play.harness.Advance(0.6f);  // the popup starts, the shade glides for 0.5 s
    auto* fade = play.harness.engine().scenes().active().FindComponent<CanvasFadeShadow>();
    ASSERT_NE(fade, nullptr) << "the result popup adds the shade";
    SceneObject* shade = fade->object();
    const Vec3 eye = camera->object()->position();
    EXPECT_NEAR(eye.x, mother.x, 1e-3f);
    EXPECT_NEAR(eye.y, mother.y - 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(eye.z, -10.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 11.0f);
    EXPECT_FLOAT_EQ(shade->GetChild(0)->GetComponent<Image>()->alpha(), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ResultShade,
                         ::testing::Values(ShadeCase{"level_001", {"PinLeft", "PinRight"}, true},
                                           ShadeCase{"level_004", {"PinRight"}, false}),
                         [](const ::testing::TestParamInfo<ShadeCase>& c) {
                             return std::string(c.param.map);
                         });

}  // namespace
}  // namespace ph
