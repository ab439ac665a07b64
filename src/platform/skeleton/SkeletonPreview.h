#pragma once

#include <string>

namespace ph {

class Engine;
struct LaunchOptions;

// The artists' and level makers' preview:
//   pinhaven --headless --preview-skeleton NAME --animation ANIM --skin SKIN
//            --screenshot FILE.png --after SECONDS
// NAME is a character ("mother": the template skeletons/mother/character,
// legs and body together), a template path, or a skeleton asset path
// ("skeletons/mother/body"). Every skeleton of it plays ANIM looping on
// track 0 (default "idle"). SKIN is a list of names joined by "," or "+":
// each goes to the skeletons that have a skin of that name ("shirt_2,shoe_4"),
// and a name no skeleton has but that names one of the character's hat
// sprites ("hat_3": sprites/characters/NAME/hat_3) is worn in its hat slot.
// A camera frames what is shown on the game's sky colour.
class SkeletonPreview {
  public:
    // Builds the preview in the engine's scene; false (with an error in the
    // log) when NAME, ANIM or a skin cannot be found.
    static bool Start(Engine& engine, const LaunchOptions& options);
};

}  // namespace ph
