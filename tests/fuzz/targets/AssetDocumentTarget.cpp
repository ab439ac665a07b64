#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/FuzzWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/scene/SceneObject.h"

namespace ph::fuzz {

// The input is a template file (a level a stranger shares): it is loaded,
// built, copied into the running scene (bodies and colliders join physics)
// and a few frames run before the copy goes.
int AssetDocument(const std::uint8_t* data, std::size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    world.Reset();
    world.Write("fuzz/level.json", {reinterpret_cast<const char*>(data), size});
    if (SceneObject* copy = world.harness().Instantiate("fuzz/level")) {
        world.harness().Step(3);
        SceneObject::Destroy(copy);
    }
    world.harness().Step(1);
    return 0;
}

}  // namespace ph::fuzz
