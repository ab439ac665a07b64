/*
 * Sets up a scene that shows one character, template or skeleton as the launch options ask. Start
 * finds and creates the object, gives each requested skin to the skeletons that have it or else
 * tries it as a hat, starts the animation, and then poses everything. Only after that pose can the
 * bounds be measured and the camera placed to fit them. A name, skin or animation that cannot be
 * found ends the start with an error in the log.
 */
#include "platform/skeleton/SkeletonPreview.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/app/LaunchOptions.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"

namespace ph {
namespace {

// Channels are written as bytes and divided by 255 to give the range 0 to 1.
constexpr Color kSky{0x8F / 255.0f, 0xD6 / 255.0f, 0xF5 / 255.0f, 1.0f};

// Splits at "," and "+", skips empty names and drops spaces wherever they stand: "shirt_2,
// shoe_4+" gives "shirt_2" and "shoe_4".
std::vector<std::string> SplitNames(const std::string& list) {
    std::vector<std::string> out;
    std::string current;
    for (char ch : list) {
        if (ch == ',' || ch == '+') {
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else if (ch != ' ') {
            current += ch;
        }
    }
    if (!current.empty()) out.push_back(current);
    return out;
}

// The character, template or single skeleton named on the command line.
SceneObject* Build(const std::string& name, std::string& character) {
    AssetDatabase& db = AssetDatabase::Get();
    character = name;
    // For "mother" this tries "skeletons/mother/character" before a template called "mother". The
    // first one located decides: if it fails to load, the search ends there instead of moving on
    // to the next candidate.
    for (const std::string& path : {"skeletons/" + name + "/character", name}) {
        if (db.Locate(path, ".json")) {
            std::string error;
            if (!db.LoadTemplate(path, &error)) {
                Log::Error("--preview-skeleton " + name + ": " + error);
                return nullptr;
            }
            return SceneObject::Instantiate(path);
        }
    }
    // The second form lets "mother/body" stand for "skeletons/mother/body".
    for (const std::string& path : {name, "skeletons/" + name}) {
        if (!db.Locate(path, ".skeleton.json")) continue;
        std::string error;
        auto data = SkeletonData::Load(path, &error);
        if (!data) {
            Log::Error("--preview-skeleton " + name + ": " + error);
            return nullptr;
        }
        // "skeletons/mother/body" belongs to the character "mother".
        size_t slash = path.find('/');
        // In "skeletons/mother/body" the slashes are at 9 and 16, so the character is the 6
        // letters from 10, "mother". A path without a second slash keeps the name as given. The
        // npos test matters because npos + 1 wraps to 0 and would search from the start.
        size_t next = slash == std::string::npos ? slash : path.find('/', slash + 1);
        if (next != std::string::npos) character = path.substr(slash + 1, next - slash - 1);
        SceneObject* o = SceneObject::Create(data->name);
        o->AddComponent<SkeletonPlayer>()->SetSkeletonData(data);
        return o;
    }
    Log::Error("--preview-skeleton " + name + ": no character template skeletons/" + name +
               "/character, template " + name + " or skeleton " + name);
    return nullptr;
}

// Puts the character's hat sprite on the first child of its "HatSlot" object. Returns false
// without a message of its own when no such sprite exists, since the caller reports that case.
bool WearHat(SceneObject* root, const std::string& character, const std::string& hat) {
    const std::string path = "sprites/characters/" + character + "/" + hat;
    if (!AssetDatabase::Get().Locate(path, ".svg") && !AssetDatabase::Get().Locate(path, ".png")) {
        return false;
    }
    SceneObject* slot = nullptr;
    // Walks the object tree with an explicit stack and stops at the first object with the slot's
    // name.
    std::vector<SceneObject*> open{root};
    while (!open.empty() && !slot) {
        SceneObject* o = open.back();
        open.pop_back();
        if (o->name() == "HatSlot") slot = o;
        for (const auto& child : o->children()) open.push_back(child.get());
    }
    if (!slot || slot->childCount() == 0) {
        Log::Error("--skin " + hat + ": " + root->name() + " has no hat slot");
        return false;
    }
    auto* renderer = slot->GetChild(0)->GetComponent<SpriteRenderer>();
    std::string error;
    auto sprite = Sprite::Load(path, &error);
    if (!renderer || !sprite) {
        Log::Error("--skin " + hat + ": " + (sprite ? "the hat slot shows no sprite" : error));
        return false;
    }
    renderer->SetSprite(sprite);
    // The slot may be inactive while no hat is worn, so it is switched on once the sprite is in
    // place.
    slot->SetActive(true);
    return true;
}

// The world rectangle the skeletons' attachments cover now.
bool Bounds(const std::vector<SkeletonPlayer*>& players, Vec2& lo, Vec2& hi) {
    // Starts inside out, with lo at the largest value and hi at the smallest, so the first corner
    // replaces both. When nothing is shown they stay that way, and the caller must go by the
    // result.
    lo = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    hi = {-lo.x, -lo.y};
    bool any = false;
    for (SkeletonPlayer* p : players) {
        Skeleton* s = p->skeleton();
        if (!s) continue;
        for (const Slot& slot : s->slots()) {
            const Attachment* a = slot.attachment();
            if (!a || !a->sprite) continue;
            const Vec2 size = a->sprite->worldSize();
            const Vec2 pivot = a->sprite->pivot();
            // Takes attachment space through the slot's bone into skeleton space, so the bones'
            // world transforms must be up to date.
            const Affine2D m = s->bones()[slot.bone()].world() *
                               Affine2D::FromLocal(a->x, a->y, a->rotation, a->scaleX, a->scaleY);
            for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
                // Corners run from 0 to 1 across the sprite and are measured from its pivot: with
                // size 2 and pivot 0.5, x runs from -1 to 1. All four are needed because rotation
                // can make any of them the outermost.
                Vec2 local{(corner.x - pivot.x) * size.x, (corner.y - pivot.y) * size.y};
                Vec3 w = p->object()->TransformPoint(Vec3(m.Apply(local), 0.0f));
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
                any = true;
            }
        }
    }
    return any;
}

}  // namespace

bool SkeletonPreview::Start(Engine&, const LaunchOptions& options) {
    const std::string name = options.Value("preview-skeleton").value_or("");
    const std::string animation = options.Value("animation").value_or("idle");
    const std::string skins = options.Value("skin").value_or("");
    if (name.empty()) {
        Log::Error("--preview-skeleton needs a NAME");
        return false;
    }
    std::string character;
    SceneObject* root = Build(name, character);
    if (!root) return false;
    std::vector<SkeletonPlayer*> players = root->GetComponentsInChildren<SkeletonPlayer>(true);
    if (players.empty()) {
        Log::Error("--preview-skeleton " + name + ": it has no skeleton");
        return false;
    }

    for (const std::string& skin : SplitNames(skins)) {
        bool used = false;
        for (SkeletonPlayer* p : players) {
            Skeleton* s = p->skeleton();
            // Checking FindSkin first avoids a warning from skeletons without the skin. SetSkin
            // stands before "|| used" so that it still runs after an earlier skeleton took the
            // skin. Of two names that fit the same skeleton, the later one stays.
            if (s && s->data().FindSkin(skin)) used = p->SetSkin(skin) || used;
        }
        if (!used && !WearHat(root, character, skin)) {
            Log::Error("--skin " + skin + ": no skeleton of " + name + " has that skin, and " +
                       character + " has no hat sprite of that name");
            return false;
        }
    }
    // Comes after the skins so that the setup pose's attachment names are shown with the chosen
    // skins.
    for (SkeletonPlayer* p : players) p->SetSlotsToSetupPose();

    bool played = false;
    for (SkeletonPlayer* p : players) {
        // One skeleton with the animation is enough; those without it keep what they were playing.
        if (p->HasAnimation(animation))
            played = p->SetAnimation(0, animation, true) != nullptr || played;
    }
    if (!played) {
        Log::Error("--animation " + animation + ": " + name + " has no animation of that name");
        return false;
    }
    // Bounds reads the bones' world transforms, so the pose cannot wait until the frame is drawn.
    for (SkeletonPlayer* p : players) p->RefreshPose();

    // Frame the setup of the first frame with some room for jumps and raised arms.
    Vec2 lo, hi;
    // With no sprite shown, the view centres on the origin at the smallest half height, 0.5.
    if (!Bounds(players, lo, hi)) lo = hi = Vec2{};
    const Vec2 center = (lo + hi) * 0.5f;
    // Takes whichever needs more room, height or width. A figure 2 wide and 4 high gives 2 from
    // its height and about 1.78 from its width, so 2 is used; the camera then sits 0.2 above the
    // centre with a size of 2.9.
    const float halfHeight =
        std::max({(hi.y - lo.y) * 0.5f, (hi.x - lo.x) * 0.5f * 1920.0f / 1080.0f, 0.5f});
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({center.x, center.y + halfHeight * 0.1f, -10.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = halfHeight * 1.45f;
    camera->backgroundColor = kSky;
    Log::Info("Previewing " + name + " playing \"" + animation + "\"" +
              (skins.empty() ? std::string() : " in " + skins));
    return true;
}

}  // namespace ph
