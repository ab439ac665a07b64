/*
 * Turns the authored part of a callback list into JSON and back, and copies it between objects.
 * Read takes the entries in turn, resolves each reference and, where a component is named, looks
 * up its type and operation, so that a wrong name shows at load, with the entry's place in the
 * error, rather than when the list is invoked. The callables added from code are neither read,
 * written nor copied.
 */
#include "platform/reflection/CallbackListCodec.h"

namespace ph {

bool FieldCodec<CallbackList>::Read(CallbackList& out, const nlohmann::json& v, FieldReader& reader,
                                    std::string& error) {
    if (!v.is_array()) {
        error = "expected a list of callbacks";
        return false;
    }
    std::vector<CallbackList::Target> targets;
    for (size_t i = 0; i < v.size(); ++i) {
        const nlohmann::json& e = v[i];
        std::string at = "[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("target") || !e.contains("call") ||
            !e["call"].is_string()) {
            error = at + ": expected {\"target\": ref, \"call\": \"Operation\"}";
            return false;
        }
        // An unknown key is refused, so a slip such as "args" is reported instead of silently
        // dropping the argument.
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() != "target" && it.key() != "call" && it.key() != "component" &&
                it.key() != "arg") {
                error = at + "." + it.key() + ": unknown key in a callback";
                return false;
            }
        }
        CallbackList::Target t;
        SceneObject* object = nullptr;
        Component* component = nullptr;
        std::string inner;
        if (!reader.Resolve(e["target"], object, component, inner)) {
            error = at + ".target: " + inner;
            return false;
        }
        // A reference to a component gives both its object and its type name; an explicit
        // "component" below replaces that name.
        t.target = component ? component->object() : object;
        if (component) t.component = component->TypeName();
        if (e.contains("component")) {
            if (!e["component"].is_string()) {
                error = at + ".component: expected a type name";
                return false;
            }
            t.component = e["component"].get<std::string>();
            if (!TypeRegistry::Instance().Find(t.component)) {
                error = at + ".component: unknown component type \"" + t.component + "\"";
                return false;
            }
        }
        t.operation = e["call"].get<std::string>();
        // Without a component name the operation is left for CallOperation to find at call time.
        if (!t.component.empty()) {
            const TypeInfo* info = TypeRegistry::Instance().Find(t.component);
            if (info && !info->FindOperation(t.operation)) {
                error = at + ".call: " + t.component + " has no operation \"" + t.operation + "\"";
                return false;
            }
        }
        if (e.contains("arg")) {
            const nlohmann::json& a = e["arg"];
            int whole = 0;
            float number = 0.0f;
            // 3 becomes an int and 3.0 a float; an integer too large for an int is refused, not
            // rounded to a float.
            if (a.is_boolean())
                t.arg = a.get<bool>();
            else if (a.is_number_integer() && JsonToInt(a, whole))
                t.arg = whole;
            else if (!a.is_number_integer() && JsonToFloat(a, number))
                t.arg = number;
            else if (a.is_string())
                t.arg = a.get<std::string>();
            else {
                error =
                    at + ".arg: an argument is a bool, a number an int or float holds, or a string";
                return false;
            }
        }
        targets.push_back(std::move(t));
    }
    // Set only once the whole list is read: on an error out keeps its old targets.
    out.targets = std::move(targets);
    return true;
}

nlohmann::json FieldCodec<CallbackList>::Write(const CallbackList& list) {
    nlohmann::json arr = nlohmann::json::array();
    for (const CallbackList::Target& t : list.targets) {
        nlohmann::json e{{"target", codec_detail::WriteObjectRef(t.target.get())},
                         {"call", t.operation}};
        if (!t.component.empty()) e["component"] = t.component;
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                // monostate means no argument, and then the key is left out.
                if constexpr (!std::is_same_v<A, std::monostate>) e["arg"] = a;
            },
            t.arg);
        arr.push_back(std::move(e));
    }
    return arr;
}

void FieldCodec<CallbackList>::Copy(const CallbackList& from, CallbackList& to,
                                    const CloneMap& map) {
    // Only the authored targets are part of the asset; callables added from
    // code belong to the original.
    to.targets = from.targets;
    // A target inside the copied subtree moves to its copy, one outside stays, and an empty one is
    // left alone.
    for (CallbackList::Target& t : to.targets) {
        if (SceneObject* o = t.target.get()) t.target = map.Map(o);
    }
}

}  // namespace ph
