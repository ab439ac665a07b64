/*
 * Gives physics tests a contact recorder and short builders for common objects. Place creates and
 * positions an object, and Wall and Ball call it before adding their colliders. A ContactLog turns
 * each enter callback on its object into a note, then hands the contact to an optional handler, so
 * a test has to attach the log before the contact it wants to see.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace ph::test {

// Writes down every contact delivered to its object, and can act on one.
class ContactLog : public Component {
  public:
    // The pointers are plain copies that keep nothing alive, so they must not be followed once
    // their objects are destroyed.
    struct Note {
        bool trigger = false;
        Collider* own = nullptr;
        Collider* other = nullptr;
        RigidBody* otherBody = nullptr;
        SceneObject* otherObject = nullptr;
        Vec2 normal{};
    };
    std::vector<Note> notes;
    std::function<void(ContactLog&, const Contact&)> onContact;
    // Deliveries to logs that had already been destroyed: must stay 0.
    static int& LateDeliveries() {
        static int count = 0;
        return count;
    }

    void OnTriggerEnter(const Contact& c) override { Write(true, c); }
    void OnCollisionEnter(const Contact& c) override { Write(false, c); }
    int Count(bool trigger) const {
        int n = 0;
        for (const Note& note : notes) n += note.trigger == trigger ? 1 : 0;
        return n;
    }

  private:
    void Write(bool trigger, const Contact& c) {
        if (!lifeToken()->alive) ++LateDeliveries();
        notes.push_back(
            {trigger, c.ownCollider, c.otherCollider, c.otherBody, c.otherObject, c.normal});
        // Called last, so the handler already finds this contact in notes, and no member is read
        // afterwards if it replaces the scene holding this log.
        if (onContact) onContact(*this, c);
    }
};

inline SceneObject* Place(const std::string& name, Vec2 at, SceneObject* parent = nullptr,
                          const char* layer = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent);
    // With a parent, the position is relative to it; without one, it is in world space.
    if (parent) {
        o->SetLocalPosition(Vec3(at));
    } else {
        o->SetPosition(Vec3(at));
    }
    if (layer) o->SetLayer(Layers::NameToLayer(layer));
    return o;
}

// A static box (no body).
inline SceneObject* Wall(const std::string& name, Vec2 at, Vec2 size, const char* layer = nullptr) {
    SceneObject* o = Place(name, at, nullptr, layer);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

// A dynamic ball: body and circle on one object.
inline SceneObject* Ball(const std::string& name, Vec2 at, float radius,
                         const char* layer = nullptr) {
    SceneObject* o = Place(name, at, nullptr, layer);
    o->AddComponent<RigidBody>();
    o->AddComponent<CircleCollider>()->SetRadius(radius);
    return o;
}

}  // namespace ph::test
