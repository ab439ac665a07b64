#pragma once

namespace ph {

class Collider;
class SceneObject;

// How the receivers of a level (characters, containers, bombs) find the piece
// behind a collider that touched them.
//
// A piece's holder is the object with its physics body and element tag.
// Usually the collider sits on a child of the holder (a node under its
// holder, a bomb's trigger under the bomb root), so the holder is the
// collider's parent. When the collider sits on the body's own object (a bomb
// root's solid circle), that object is the holder: its parent is the level or
// a group of pieces, which must never be taken for the piece.
class LevelPieces {
  public:
    LevelPieces() = delete;

    // The holder of the piece that `collider` belongs to; null for none.
    static SceneObject* HolderOf(const Collider* collider);
    // True for the level object itself (the one with the LevelController) and
    // for objects at the top of the scene: containers of pieces that a piece's
    // reaction must not hide or destroy.
    static bool IsLevelFrame(const SceneObject* object);
};

}  // namespace ph
