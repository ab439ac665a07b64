/*
 * Implements the scene tree's nodes: creating and copying them, moving them between parents and
 * scenes, placing them, and attaching components. Parents own children through unique_ptr, and a
 * null scene_ marks a dormant object such as a template, for which lifecycle calls are skipped.
 * Local position, angles and scale are the stored truth; world placement is worked out on demand
 * and cached against transformVersion_. A change to a transform must therefore end in
 * TouchTransform, which raises that version through the whole subtree and informs listeners.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cstring>

#include "platform/app/Engine.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/ObjectCloner.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/CallScheduler.h"
#include "platform/time/RoutineRunner.h"

namespace ph {

// The object starts dormant, with no scene and no parent. The token is shared, so it can outlive
// the object and still report its death.
SceneObject::SceneObject(std::string name)
    : name_(std::move(name)), lifeToken_(std::make_shared<LifeToken>()) {}

SceneObject::~SceneObject() {
    // Marked dead before anything is freed, so isDestroyed() is already true while children and
    // components are being destroyed.
    lifeToken_->alive = false;
    // Children and components go with their object; no hooks run here (the
    // lifecycle has already run them for live objects).
    children_.clear();
    components_.clear();
}

namespace {
unsigned long long gSceneMoves = 0;
unsigned long long gLayerChanges = 0;

// Null for a dormant object or when no engine runs; callers take that as leave to skip the hooks.
Lifecycle* LiveLifecycle(const SceneObject* o) {
    if (!o->scene()) return nullptr;
    Engine* e = Engine::Current();
    return e ? &e->lifecycle() : nullptr;
}

}  // namespace

// No Awaken call is needed, since a fresh object has no components. Those added later reach the
// lifecycle through AttachComponent.
SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent) {
    if (!Engine::Current()) {
        Log::Error("SceneObject::Create needs a running engine");
        return nullptr;
    }
    auto object = std::make_unique<SceneObject>(name);
    SceneObject* raw = object.get();
    SceneManager::Get().AttachNew(std::move(object), parent);
    return raw;
}

SceneObject* SceneObject::Instantiate(const SceneObject* original, SceneObject* parent) {
    if (!original || !Engine::Current()) return nullptr;
    std::unique_ptr<SceneObject> copy = ObjectCloner::Clone(*original);
    // The suffix goes on the original's current name, so a copy of "Coin(Clone)" becomes
    // "Coin(Clone)(Clone)".
    copy->name_ = original->name_ + "(Clone)";
    SceneObject* raw = copy.get();
    SceneManager::Get().AttachNew(std::move(copy), parent);
    if (raw->lifeToken_->alive) Engine::Current()->lifecycle().Awaken({raw});
    return raw;
}

SceneObject* SceneObject::Instantiate(const SceneObject* original, Vec3 worldPosition,
                                      const Quat& worldRotation, SceneObject* parent) {
    if (!original || !Engine::Current()) return nullptr;
    std::unique_ptr<SceneObject> copy = ObjectCloner::Clone(*original);
    copy->name_ = original->name_ + "(Clone)";
    SceneObject* raw = copy.get();
    SceneManager::Get().AttachNew(std::move(copy), parent);
    // Placement comes after attaching, because the world values are converted through the parent,
    // and before Awaken, so creation hooks see the final position and rotation.
    raw->SetPosition(worldPosition);
    raw->SetRotation(worldRotation);
    Engine::Current()->lifecycle().Awaken({raw});
    return raw;
}

SceneObject* SceneObject::Instantiate(const std::string& templatePath, SceneObject* parent) {
    std::string error;
    const SceneObject* prototype = AssetDatabase::Get().LoadTemplate(templatePath, &error);
    if (!prototype) {
        Log::Error("Cannot instantiate \"" + templatePath + "\": " + error);
        return nullptr;
    }
    // The prototype is copied and never enters the scene itself, so one template can serve many
    // instances.
    return Instantiate(prototype, parent);
}

void SceneObject::Destroy(SceneObject* object) {
    if (!object) return;
    if (!object->scene_) {
        Log::Warning("Refusing to destroy " + object->name_ +
                     ": it is a template, not a live object");
        return;
    }
    // This is only a request, so the pointer remains usable for now; isDestroyed() tells whether
    // one has been made.
    if (Lifecycle* l = LiveLifecycle(object)) l->RequestDestroy(object);
}

void SceneObject::Destroy(Component* component) {
    if (!component || !component->object_) return;
    if (Lifecycle* l = LiveLifecycle(component->object_)) l->RequestDestroy(component);
}

void SceneObject::DestroyImmediate(Component* component) {
    if (!component || !component->object_) return;
    if (Lifecycle* l = LiveLifecycle(component->object_)) l->DestroyComponentNow(component);
}

void SceneObject::KeepAcrossLoads(SceneObject* object) {
    if (!object || !object->scene_ || !Engine::Current()) return;
    // MoveToKept accepts roots only, so a child is first moved to the root of its own scene with
    // its world placement kept.
    if (object->parent_) object->SetParent(nullptr, true);
    SceneManager::Get().MoveToKept(object);
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " is out of range 0..31 for " + name_);
        return;
    }
    // Objects with no transform listeners are left out of the count, so layerChanges() cannot be
    // used to spot every layer change.
    if (layer != layer_ && !transformListeners_.empty()) ++gLayerChanges;
    layer_ = layer;
}

// One inactive object anywhere up the chain is enough to make the result false.
bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, so that the lifecycle can compare old and new state. Under an
    // inactive parent both are false, although activeSelf_ has changed.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (Lifecycle* l = LiveLifecycle(this)) l->ActivationChanged(this, wasActive);
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// The walk starts at the object itself. SetParent relies on this to refuse an object as its own
// parent as well as a descendant.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Warning("Cannot make " + name_ + " a child of its own descendant " + parent->name_);
        return;
    }
    // An object without a scene may move from one parent to another, but cannot become or stop
    // being a root, as no scene holds a list of roots for it.
    if ((!parent && !scene_) || (!parent_ && !scene_)) {
        Log::Warning("Cannot re-parent " + name_ + ": a template's root has no place of its own");
        return;
    }
    Scene* targetScene = parent ? parent->scene_ : scene_;
    // World values and activation must be read before detaching, which clears the parent and would
    // turn local values into world ones.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();

    std::unique_ptr<SceneObject> self;
    if (parent_) {
        self = parent_->DetachChild(this);
    } else if (scene_) {
        self = scene_->DetachRoot(this);
    }
    if (!self) return;
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else {
        targetScene->AdoptRoot(std::move(self));
    }
    // Solves for local values that give the same world placement under the new parent. With an
    // unrotated parent at x = 10 and scale 2, an object at world x = 14 gets local x = (14 - 10) /
    // 2 = 2.
    if (keepWorld) {
        Quat parentRot = parent ? parent->rotation() : Quat{};
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        localEuler_ = (parentRot.Inverse() * worldRot).ToEuler();
        localScale_ = Vec3::InverseScale(worldScale, parentScale);
    }
    // Needed even when the local values are kept, since the same values under another parent give
    // a different world placement.
    TouchTransform();
    // The new ancestors may differ in activation, so the object can switch on or off without its
    // own flag changing.
    if (Lifecycle* l = LiveLifecycle(this)) l->ActivationChanged(this, wasActive);
}

int SceneObject::GetSiblingIndex() const {
    // An object with neither parent nor scene falls back to its own children, where it cannot be
    // found, so the result is 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    std::unique_ptr<SceneObject> self = std::move(*it);
    list->erase(it);
    // Clamped after the removal, so the index is the final position. In a list of four, asking for
    // 9 clamps to 3, which puts the object last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
}

// Takes one path segment per pass, and an empty path returns the object itself. The first live
// child with a matching name is followed without backtracking: if two children are named "A" and
// just the second has a "B", "A/B" gives null. Children already marked for destruction are
// skipped.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& child : current->children_) {
            if (!child->isDestroyed() && child->name_ == head) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

// Descendants must be raised too, because World() checks an object's own version and does not look
// at its ancestors'. The component given as by is skipped throughout the subtree, so it does not
// react to its own change.
void SceneObject::TouchTransform(const Component* by) {
    ++transformVersion_;
    for (Component* c : transformListeners_) {
        if (c != by) c->OnTransformChanged();
    }
    for (auto& child : children_) child->TouchTransform(by);
}

void SceneObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    TouchTransform();
}

void SceneObject::SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    TouchTransform();
}

void SceneObject::SetLocalPositionAndAngles(Vec3 p, Vec3 degrees, const Component* by) {
    localPosition_ = p;
    localEuler_ = degrees;
    TouchTransform(by);
}

const Quat& SceneObject::localRotation() const {
    // The angles serve as the cache key. Until they are first changed both sides hold zeros and
    // the default localRotation_ is returned, so that default has to be the identity. Comparing
    // bits makes 0.0 and -0.0 differ, which costs one extra conversion and nothing else.
    if (std::memcmp(&rotationOf_, &localEuler_, sizeof(Vec3)) != 0) {
        localRotation_ = Quat::FromEuler(localEuler_);
        rotationOf_ = localEuler_;
    }
    return localRotation_;
}

void SceneObject::SetLocalRotation(const Quat& q) {
    // Angles are what is stored; localRotation() rebuilds the quaternion from them, so it may
    // differ slightly from q.
    localEuler_ = q.ToEuler();
    TouchTransform();
}

void SceneObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    TouchTransform();
}

// Recurses upward until it meets an ancestor whose cached pose is current, then combines on the
// way back. With an unrotated parent at x = 10 and scale 2, local x = 3 gives world x = 10 + 2 * 3
// = 16.
const SceneObject::WorldPose& SceneObject::World() const {
    if (worldVersion_ == transformVersion_) return world_;
    if (parent_) {
        const WorldPose& p = parent_->World();
        world_.position = p.position + p.rotation.Rotate(Vec3::Scale(p.scale, localPosition_));
        world_.rotation = p.rotation * localRotation();
        world_.scale = Vec3::Scale(p.scale, localScale_);
    } else {
        world_ = {localPosition_, localRotation(), localScale_};
    }
    worldVersion_ = transformVersion_;
    return world_;
}

// Needed when the parent changes: the version alone may not have moved, so a pose computed under
// the old parent would still look current. The version is left alone here, so outside observers
// notice nothing until TouchTransform.
void SceneObject::DropWorldPoses() {
    worldVersion_ = kNoWorldPose;
    for (auto& child : children_) child->DropWorldPoses();
}

Vec3 SceneObject::position() const {
    return World().position;
}

void SceneObject::SetPosition(Vec3 world) {
    // Goes through the parent's full pose, so its rotation and scale are undone as well as its
    // position.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    TouchTransform();
}

Quat SceneObject::rotation() const {
    return World().rotation;
}

void SceneObject::SetRotation(const Quat& world) {
    // Removes the parent's rotation from the left. With turns about one axis, a parent at 30
    // degrees and a wanted 90 leave 60 as the local angle.
    Quat local = parent_ ? parent_->rotation().Inverse() * world : world;
    localEuler_ = local.ToEuler();
    TouchTransform();
}

Vec3 SceneObject::lossyScale() const {
    return World().scale;
}

// Order matters: scale, then rotate, then move. InverseTransformPoint undoes the same steps in
// reverse.
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    const WorldPose& w = World();
    return w.position + w.rotation.Rotate(Vec3::Scale(w.scale, local));
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const WorldPose& w = World();
    return Vec3::InverseScale(w.rotation.Inverse().Rotate(world - w.position), w.scale);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component,
                                  const std::type_info* type) {
    Component* raw = component.get();
    raw->object_ = this;
    // A type already set by AddComponent(typeName) is kept; otherwise it is looked up from the C++
    // type.
    if (!raw->type_ && type) raw->type_ = TypeRegistry::Instance().Find(*type);
    components_.push_back(std::move(component));
    // Comes last, so the component already has its object and type and is in the list when the
    // lifecycle hears of it.
    if (Lifecycle* l = LiveLifecycle(this)) l->ComponentAdded(raw);
}

void SceneObject::AttachComponentForCopy(std::unique_ptr<Component> component,
                                         const TypeInfo* type) {
    component->object_ = this;
    component->type_ = type;
    components_.push_back(std::move(component));
}

Component* SceneObject::AddComponent(const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    // A registered type that has no factory cannot be created by name and is reported like an
    // unknown one.
    if (!info || !info->createComponent) {
        Log::Error("Unknown component type \"" + typeName + "\"");
        return nullptr;
    }
    std::unique_ptr<Component> component = info->createComponent();
    component->type_ = info;
    Component* raw = component.get();
    AttachComponent(std::move(component), info->cppType);
    return raw;
}

Component* SceneObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_) {
        // Climbs the base types, so asking for a base type's name also finds a derived component.
        // The earliest match in attachment order is returned.
        for (const TypeInfo* t = c->typeInfo(); t;
             t = t->baseType ? TypeRegistry::Instance().Find(*t->baseType) : nullptr) {
            if (t->name == typeName) return c.get();
        }
    }
    return nullptr;
}

unsigned long long SceneObject::sceneMoves() {
    return gSceneMoves;
}

unsigned long long SceneObject::layerChanges() {
    return gLayerChanges;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    // Only a move from one live scene to another counts: new objects joining
    // a scene (or a template's tree being built) are not moves.
    if (scene_ && scene_ != scene) ++gSceneMoves;
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> out = std::move(*it);
    children_.erase(it);
    // scene_ is left as it was, so that SetSceneRecursive can later tell a move between scenes
    // from a new object joining one.
    out->parent_ = nullptr;
    out->DropWorldPoses();
    return out;
}

// The child takes this object's scene, which is null when a dormant tree is being built. An index
// below 0 or past the end appends, and the default of -1 relies on that.
void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, int index) {
    child->parent_ = this;
    child->DropWorldPoses();
    child->SetSceneRecursive(scene_);
    if (index < 0 || index > childCount()) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
}

}  // namespace ph
