#pragma once

#include <optional>
#include <string>
#include <variant>

namespace ph {

// The one optional argument an operation called by name can take.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;

enum class ArgKind { None, Bool, Int, Float, String };

const char* ArgKindName(ArgKind kind);

// Converts `arg` to the kind an operation expects: ints and floats convert to
// each other (a float is cut towards zero), nothing else converts. Empty when
// it does not fit, as a float beyond the range of an int.
std::optional<OperationArg> ConvertArg(const OperationArg& arg, ArgKind kind);

}  // namespace ph
