#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflection/TypeInfo.h"

namespace ph {

template <class T>
class TypeBuilder;

// The one registry of component, configuration and record types. Assets,
// callback lists, buttons, named delayed calls and the automation driver all
// find types, fields and operations here by name.
class TypeRegistry {
  public:
    static TypeRegistry& Instance();

    template <class T>
    bool RegisterComponent(const char* name, void (*reflect)(TypeBuilder<T>&));
    template <class T>
    bool RegisterConfig(const char* name, void (*reflect)(TypeBuilder<T>&));
    template <class T>
    bool RegisterRecord(const char* name, void (*reflect)(TypeBuilder<T>&));

    const TypeInfo* Find(const std::string& name);
    const TypeInfo* Find(const std::type_info& type);
    std::vector<const TypeInfo*> All();

  private:
    struct Entry {
        std::unique_ptr<TypeInfo> info;
        std::function<void(TypeInfo&)> reflect;
    };
    TypeInfo& Add(const char* name, TypeInfo::Category category, const std::type_info& type,
                  std::function<void(TypeInfo&)> reflect);
    void Finalize(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::string, Entry*> byName_;
    std::unordered_map<std::type_index, Entry*> byType_;
};

}  // namespace ph
