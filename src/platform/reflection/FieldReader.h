#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ph {

class SceneObject;
class Component;

// Resolves the references met while reading fields:
//   {"ref": "id"}          an object or component of the same document, or
//                          "placed/inner" for an id inside a placed template;
//   {"template": "path"}   the root of a template asset (to copy at run time);
//   {"path": "A/B/C"}      a live object (only where scene paths are allowed).
// It yields an object, or a component when the id names one.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual bool Resolve(const nlohmann::json& value, SceneObject*& object, Component*& component,
                         std::string& error);

  protected:
    // Document ids; the plain reader knows none.
    virtual bool ResolveId(const std::string& id, SceneObject*& object, Component*& component,
                           std::string& error);
    bool allowScenePaths_ = false;
};

// The reader for values with no document around them: configuration assets
// (templates only) and the automation driver (templates and live paths).
class PlainFieldReader : public FieldReader {
  public:
    explicit PlainFieldReader(bool allowScenePaths = false) { allowScenePaths_ = allowScenePaths; }
};

}  // namespace ph
