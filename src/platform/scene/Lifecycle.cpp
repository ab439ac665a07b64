/*
 * Drives the component hooks from the moment an object joins a live scene until it is freed.
 * Awakened or activated subtrees are collected parent first, created, then enabled; Enable queues
 * a component in starts_ or updates_, and RunStartsAndUpdates works through both lists once a
 * frame. Destruction is first only marked and queued, and FlushDestroyed later runs the hooks and
 * releases the memory. Hooks can change the tree at any point, so most walks copy handles first
 * and test each one again before using it.
 */
#include "platform/scene/Lifecycle.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/CallScheduler.h"
#include "platform/time/RoutineRunner.h"

namespace ph {

namespace {
unsigned long long gDestroyRequests = 0;

// Snapshot of the components, since a hook may add or remove some while the caller loops. Those
// killed meanwhile read as null.
std::vector<Handle<Component>> HandlesOf(SceneObject* o) {
    std::vector<Handle<Component>> out;
    out.reserve(o->components().size());
    for (auto& c : o->components()) out.emplace_back(c.get());
    return out;
}
}  // namespace

Lifecycle::~Lifecycle() = default;

// Parents come before their children, and an inactive or destroyed object cuts off its whole
// subtree. Ancestors of root are not looked at, so the caller must know they are active.
void Lifecycle::CollectActive(SceneObject* root, std::vector<Handle<SceneObject>>& out) {
    if (!root->activeSelf() || root->isDestroyed()) return;
    out.emplace_back(root);
    for (auto& child : root->children()) CollectActive(child.get(), out);
}

// Two passes, so every OnCreate of the batch has run before the first OnEnable. Components created
// earlier skip the first pass but still reach Enable, which is how a reactivated object gets
// OnEnable without a second OnCreate.
void Lifecycle::CreateAndEnable(const std::vector<Handle<SceneObject>>& objects) {
    // Hooks may activate, deactivate, create or destroy anything, so each step
    // re-checks what it is about to call.
    for (const Handle<SceneObject>& h : objects) {
        SceneObject* o = h.get();
        if (!o || !o->scene() || !o->activeInHierarchy()) continue;
        std::vector<Handle<Component>> components = HandlesOf(o);
        for (const Handle<Component>& hc : components) {
            Component* c = hc.get();
            if (!c || c->created_ || c->isDestroyed()) continue;
            // An earlier OnCreate may have switched the object off. The remaining components stay
            // uncreated until a later activation collects them.
            if (!o->activeInHierarchy()) break;
            // Set before the hook, so that an activation from inside OnCreate does not create the
            // component again.
            c->created_ = true;
            c->OnCreate();
        }
    }
    for (const Handle<SceneObject>& h : objects) {
        SceneObject* o = h.get();
        if (!o || !o->scene()) continue;
        std::vector<Handle<Component>> components = HandlesOf(o);
        for (const Handle<Component>& hc : components) {
            Component* c = hc.get();
            if (c) Enable(c);
        }
    }
}

// Does nothing unless the component is created, enabled, not destroyed and on an active object in
// a scene, so callers may offer any component, even twice.
void Lifecycle::Enable(Component* c) {
    SceneObject* o = c->object();
    if (c->enabledCalled_ || !c->created_ || !c->enabled_ || c->isDestroyed()) return;
    if (!o || !o->scene() || !o->activeInHierarchy()) return;
    // Flag and queue are settled before the hook: if OnEnable disables its own component, Disable
    // finds a complete state to undo.
    c->enabledCalled_ = true;
    if (c->started_) {
        AddUpdate(c);
    } else {
        AddStart(c);
    }
    c->OnEnable();
}

// Undoes Enable, and only if OnEnable was due, which keeps the two hooks paired. With deactivated
// false (just the component's own flag changed) its routines keep running.
void Lifecycle::Disable(Component* c, bool deactivated) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    RemoveUpdate(c);
    RemoveStart(c);
    if (deactivated) {
        // Routines belong to an active object: deactivating it stops them
        // (except those started to outlive it).
        if (Engine* e = Engine::Current()) e->routines().StopOnDeactivation(c);
    }
    c->OnDisable();
}

void Lifecycle::Awaken(const std::vector<SceneObject*>& roots) {
    std::vector<Handle<SceneObject>> objects;
    for (SceneObject* root : roots) {
        if (root && root->activeInHierarchy()) {
            // The root's ancestors are active; collect the active part below it.
            CollectActive(root, objects);
        }
    }
    CreateAndEnable(objects);
}

// On an inactive object nothing happens yet; CreateAndEnable picks the component up on activation.
// OnCreate runs even for a disabled component, only OnEnable waits.
void Lifecycle::ComponentAdded(Component* c) {
    SceneObject* o = c->object();
    if (!o || !o->scene() || !o->activeInHierarchy()) return;
    Handle<Component> h(c);
    c->created_ = true;
    c->OnCreate();
    // OnCreate may have destroyed the component at once, which empties the handle.
    if (h) Enable(c);
}

void Lifecycle::ActivationChanged(SceneObject* object, bool wasActive) {
    bool nowActive = object->activeInHierarchy();
    // Under an inactive ancestor both states are false, so changing the object's own flag calls no
    // hooks.
    if (wasActive == nowActive || !object->scene()) return;
    if (nowActive) {
        std::vector<Handle<SceneObject>> objects;
        CollectActive(object, objects);
        CreateAndEnable(objects);
        return;
    }
    // Deactivated: every object below that was active in the hierarchy.
    std::vector<Handle<SceneObject>> objects;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // The object's own flag is already off here, so it is exempt from the test. Other inactive
        // objects were disabled earlier, along with everything below them.
        if (o != object && !o->activeSelf()) continue;
        objects.emplace_back(o);
        for (auto& child : o->children()) stack.push_back(child.get());
    }
    for (const Handle<SceneObject>& h : objects) {
        SceneObject* o = h.get();
        if (!o) continue;
        std::vector<Handle<Component>> components = HandlesOf(o);
        for (const Handle<Component>& hc : components) {
            if (Component* c = hc.get()) Disable(c, true);
        }
    }
}

void Lifecycle::EnabledChanged(Component* c) {
    if (c->enabled_) {
        Enable(c);
    } else {
        Disable(c, false);
    }
}

// updateIndex_ is the component's slot in updates_, or negative when it has none, so it can't be
// listed twice.
void Lifecycle::AddUpdate(Component* c) {
    if (c->updateIndex_ >= 0) return;
    c->updateIndex_ = static_cast<int>(updates_.size());
    updates_.push_back(c);
}

// The slot is blanked, not erased: the other components' indices stay right, and an update loop in
// progress can go on.
void Lifecycle::RemoveUpdate(Component* c) {
    if (c->updateIndex_ < 0) return;
    updates_[static_cast<size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
    ++holes_;
}

void Lifecycle::AddStart(Component* c) {
    if (c->startIndex_ >= 0) return;
    c->startIndex_ = static_cast<int>(starts_.size());
    starts_.push_back(c);
}

// No hole is counted, because the whole list is swapped out each frame.
void Lifecycle::RemoveStart(Component* c) {
    if (c->startIndex_ < 0) return;
    starts_[static_cast<size_t>(c->startIndex_)] = nullptr;
    c->startIndex_ = -1;
}

void Lifecycle::RunStartsAndUpdates() {
    // Starts first: those enabled since the last frame, in the order they were
    // enabled. A start may enable more components; they start next frame.
    std::vector<Component*> starting;
    starting.swap(starts_);
    for (Component* c : starting) {
        // These indices belong to the list just taken. Left in place, a RemoveStart from a hook
        // would blank a slot of the new starts_.
        if (c) c->startIndex_ = -1;
    }
    std::vector<Handle<Component>> startHandles(starting.begin(), starting.end());
    for (size_t i = 0; i < starting.size(); ++i) {
        Component* c = startHandles[i].get();
        // An earlier OnStart may have disabled or destroyed this one. If it was disabled and
        // enabled again it also sits in the new starts_, and started_ stops a second OnStart next
        // frame.
        if (!c || c->started_ || !c->enabledCalled_ || c->isDestroyed()) continue;
        c->started_ = true;
        c->OnStart();
        if (startHandles[i] && c->enabledCalled_ && !c->isDestroyed()) AddUpdate(c);
    }
    // The count is fixed here: components started above get their first update this frame, those
    // added by an OnUpdate wait for the next. Access is by index because the vector may grow
    // during the loop.
    size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updates_[i];
        if (c && !c->destroyRequested_) c->OnUpdate();
    }
    // Compacts above 32 holes that also make up over a quarter of the slots: with 200 slots, 40
    // holes stay (160) and 60 go (240).
    if (holes_ > 32 && holes_ * 4 > static_cast<int>(updates_.size())) Compact();
}

// Closes the gaps in place and keeps the update order. It moves slots, so it must not run inside
// the update loop.
void Lifecycle::Compact() {
    size_t w = 0;
    for (size_t r = 0; r < updates_.size(); ++r) {
        if (Component* c = updates_[r]) {
            c->updateIndex_ = static_cast<int>(w);
            updates_[w++] = c;
        }
    }
    updates_.resize(w);
    holes_ = 0;
}

// Marks the whole subtree at once, so OnStart and OnUpdate no longer reach it. OnDisable and
// OnDestroy wait for the flush.
void Lifecycle::MarkDestroyRequested(SceneObject* o) {
    o->destroyRequested_ = true;
    for (auto& c : o->components()) {
        c->destroyRequested_ = true;
        if (c->listensToTransform_) ++gDestroyRequests;
        RemoveStart(c.get());
    }
    for (auto& child : o->children()) MarkDestroyRequested(child.get());
}

unsigned long long Lifecycle::destroyRequests() {
    return gDestroyRequests;
}

void Lifecycle::RequestDestroy(SceneObject* object) {
    // Descendants of a requested object are already marked, so asking for one of them adds no
    // second entry.
    if (!object || object->destroyRequested_) return;
    MarkDestroyRequested(object);
    destroyObjects_.emplace_back(object);
}

void Lifecycle::RequestDestroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    if (component->listensToTransform_) ++gDestroyRequests;
    component->destroyRequested_ = true;
    RemoveStart(component);
    destroyComponents_.emplace_back(component);
}

// Order matters: disable, end routines and calls, OnDestroy, and only then clear the token, so
// handles to the component still work inside its own hook. A component that was never created gets
// no OnDestroy.
void Lifecycle::Kill(Component* c, bool sceneUnloading) {
    Disable(c, true);
    if (Engine* e = Engine::Current()) {
        e->routines().StopAll(c);
        e->calls().CancelAll(c);
    }
    c->destroyRequested_ = true;
    if (c->created_) c->OnDestroy(sceneUnloading);
    // The hook may have started routines or calls on itself; they end here too.
    if (Engine* e = Engine::Current()) {
        e->routines().StopAll(c);
        e->calls().CancelAll(c);
    }
    // Both lists hold raw pointers, so no entry may remain once the memory is freed.
    RemoveUpdate(c);
    RemoveStart(c);
    c->lifeToken_->alive = false;
}

// Runs the hooks but frees nothing; the caller owns the tree. Object tokens are cleared last, so
// handles to these objects work during every OnDestroy.
void Lifecycle::KillTree(SceneObject* o, bool sceneUnloading) {
    // Disable everything first (children after parents), then destroy.
    std::vector<SceneObject*> all;
    std::vector<SceneObject*> stack{o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        all.push_back(x);
        for (auto it = x->children().rbegin(); it != x->children().rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    for (SceneObject* x : all) {
        x->destroyRequested_ = true;
        for (auto& c : x->components()) Disable(c.get(), true);
    }
    for (SceneObject* x : all) {
        for (auto& c : x->components()) {
            if (c->lifeToken_->alive) Kill(c.get(), sceneUnloading);
        }
    }
    for (SceneObject* x : all) x->lifeToken_->alive = false;
}

// The hooks run immediately, but the memory moves to the graveyard until the next flush, so code
// still running inside the component does not lose it.
void Lifecycle::DestroyComponentNow(Component* c) {
    if (!c || !c->lifeToken_->alive) return;
    Kill(c, false);
    SceneObject* o = c->object();
    if (!o) return;
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Lifecycle::FlushDestroyed() {
    // Destroy hooks may ask for more destruction; keep going until none is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Handle<Component>> components;
        // Swapped out so that requests made by hooks land in a fresh list for the next round.
        components.swap(destroyComponents_);
        for (const Handle<Component>& h : components) {
            if (Component* c = h.get()) DestroyComponentNow(c);
        }
        std::vector<Handle<SceneObject>> objects;
        objects.swap(destroyObjects_);
        for (const Handle<SceneObject>& h : objects) {
            SceneObject* o = h.get();
            if (!o) continue;  // already gone with its parent
            KillTree(o, false);
            // Ownership is taken from the parent, or from the scene for a root, and held until all
            // rounds are over.
            std::unique_ptr<SceneObject> owned;
            if (SceneObject* p = o->parent()) {
                owned = p->DetachChild(o);
            } else if (Scene* s = o->scene()) {
                owned = s->DetachRoot(o);
            }
            if (owned) objectGraveyard_.push_back(std::move(owned));
        }
    }
    objectGraveyard_.clear();
    componentGraveyard_.clear();
}

void Lifecycle::UnloadObjects(std::vector<std::unique_ptr<SceneObject>> roots) {
    // Every root runs its hooks before the first is freed, so a hook can still reach objects under
    // other roots.
    for (auto& root : roots) KillTree(root.get(), true);
    roots.clear();
}

// Collects across all scenes before the first hook runs. Inactive and disabled components are told
// too, as long as they were created.
void Lifecycle::AppQuit(const std::vector<Scene*>& scenes) {
    std::vector<Handle<Component>> all;
    for (Scene* s : scenes) {
        s->ForEach([&](SceneObject* o) {
            for (auto& c : o->components()) {
                if (c->created_) all.emplace_back(c.get());
            }
        });
    }
    for (const Handle<Component>& h : all) {
        if (Component* c = h.get()) c->OnAppQuit();
    }
}

}  // namespace ph
