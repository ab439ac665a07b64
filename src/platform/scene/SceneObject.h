#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Handle.h"

namespace ph {

class Scene;

// An object of the scene tree: name, tag, layer, activation, a transform and
// components. The scene (through the parent chain) owns it; code keeps
// `Handle<SceneObject>`s, which read as empty once it is destroyed.
class SceneObject {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- creation and destruction (all of these are for live scenes) ---
    // A new empty object under `parent` (or at the root of the active scene).
    static SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
    // A copy of `original` (a live object or a template's root) named "<name>(Clone)",
    // under `parent` (or at the scene root) with its local placement kept.
    static SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);
    // The same, placed at a world position (and rotation) under `parent`.
    static SceneObject* Instantiate(const SceneObject* original, Vec3 worldPosition,
                                    const Quat& worldRotation, SceneObject* parent = nullptr);
    // A copy of the template asset at `path` (e.g. "maps/level_001"); null, with
    // an error in the log, when the asset cannot be loaded.
    static SceneObject* Instantiate(const std::string& templatePath, SceneObject* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    // At once (the hooks run now). Use sparingly: prefer Destroy.
    static void DestroyImmediate(Component* component);
    // Keeps a root object (and its subtree) alive across scene loads.
    static void KeepAcrossLoads(SceneObject* object);

    // --- identity ---
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    Scene* scene() const { return scene_; }
    bool isDestroyed() const { return destroyRequested_ || !lifeToken_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return lifeToken_; }

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- hierarchy ---
    SceneObject* parent() const { return parent_; }
    // Re-parents; with `keepWorld` the world placement is kept (local values change).
    void SetParent(SceneObject* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by relative path "A/B/C" (any activation); null when absent.
    SceneObject* FindChild(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string Path() const;
    bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too

    // --- transform ---
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    // Worked out again only after the angles change.
    const Quat& localRotation() const;
    void SetLocalRotation(const Quat& q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    // Position and angles in one change of the transform. `by`, the
    // listening component that makes the change, is not told of it.
    void SetLocalPositionAndAngles(Vec3 p, Vec3 degrees, const Component* by = nullptr);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    Vec3 lossyScale() const;  // product of the scales up the chain
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation().Rotate(local); }

    // Grows whenever this object's world placement changes (its own or an
    // ancestor's transform). Physics compares it to notice moves made by code.
    // Components can also be told of each change as it happens
    // (Component::ListenToTransform).
    unsigned long long transformVersion() const { return transformVersion_; }
    // Grows whenever any object goes from one scene to another (kept across
    // loads, or put under an object of another scene).
    static unsigned long long sceneMoves();
    // Grows whenever the layer of an object whose transform is listened to
    // changes.
    static unsigned long long layerChanges();

    // --- components ---
    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        AttachComponent(std::move(component), &typeid(T));
        return raw;
    }
    // By registered type name; null (with an error) for an unknown name.
    Component* AddComponent(const std::string& typeName);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (c->isDestroyed()) continue;
            if (auto* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (c->isDestroyed()) continue;
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Searches this object then its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class ObjectCloner;
    friend class AssetBuilder;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_) {
            if (c->isDestroyed()) continue;
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    void AttachComponent(std::unique_ptr<Component> component, const std::type_info* type);

  public:
    // For builders of dormant trees (copies, assets): no hooks run.
    void AttachComponentForCopy(std::unique_ptr<Component> component, const TypeInfo* type);
    void AdoptChildForCopy(std::unique_ptr<SceneObject> child) { AdoptChild(std::move(child)); }

  private:
    void TouchTransform(const Component* by = nullptr);
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);
    void AdoptChild(std::unique_ptr<SceneObject> child, int index = -1);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    Scene* scene_ = nullptr;  // null for dormant objects (template prototypes, scenes being built)
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> lifeToken_;

    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    unsigned long long transformVersion_ = 0;
    std::vector<Component*> transformListeners_;  // see Component::ListenToTransform
    // localRotation() of rotationOf_ (compared bit for bit, so that writes
    // from anywhere need not remember to drop it).
    mutable Quat localRotation_{};
    mutable Vec3 rotationOf_{};

    // The world placement, worked out once per transformVersion_ (the
    // version grows with every change of this object's or an ancestor's
    // transform; an object adopted into a new parent drops it).
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    static constexpr unsigned long long kNoWorldPose = ~0ull;
    const WorldPose& World() const;
    void DropWorldPoses();
    mutable WorldPose world_{};
    mutable unsigned long long worldVersion_ = kNoWorldPose;
};

// Shows or hides an object that may already be gone; a destroyed object is
// skipped, as the game expects of every optional reference.
inline void SetActiveIfAlive(const Handle<SceneObject>& target, bool active) {
    if (SceneObject* object = target.get()) object->SetActive(active);
}

}  // namespace ph
