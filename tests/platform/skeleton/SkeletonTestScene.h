#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/HeadlessHarness.h"
#include "platform/app/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "support/TestPaths.h"

namespace ph::test {

// A headless run with the skeleton fixtures (tests/fixtures/skeleton): the
// figure skeleton has bones root > body > head, arm; slots body, arm, head,
// eyes; skins default and "blue" (a blue body); animations "wave" (1 s, arm),
// "jump" (0.25 s, body moves up 1), "blink" (0.5 s, eyes), "shut" (1 s, eyes
// closed), "curves" (2 s, head), "fade" (1 s, body colour), and
// "mother_throw_ball" and "thief_kidnap" (0.5 s each).
class SkeletonTestScene : public ::testing::Test {
  protected:
    HeadlessHarness harness{HarnessOptions{.extraAssetRoots = {FixturesRoot() / "skeleton"}}};

    SkeletonPlayer* Figure(const std::string& templatePath = "templates/figure") {
        SceneObject* o = harness.Instantiate(templatePath);
        EXPECT_NE(o, nullptr) << harness.log().Text();
        return o ? o->GetComponent<SkeletonPlayer>() : nullptr;
    }

    // Every event the playback tells, with the game time it came at.
    struct Heard {
        AnimationEvent::Type type;
        std::string animation;
        float time;
    };
    std::vector<Heard> heard;
    void Listen(SkeletonPlayback& playback) {
        playback.AddListener([this](const AnimationEvent& e) {
            heard.push_back({e.type, e.animationName(), Time::time()});
        });
    }
    std::vector<Heard> HeardOf(AnimationEvent::Type type) const {
        std::vector<Heard> out;
        for (const Heard& h : heard) {
            if (h.type == type) out.push_back(h);
        }
        return out;
    }
};

}  // namespace ph::test
