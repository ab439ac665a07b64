#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ph {

// Parses JSON text from a file or a command, refusing nesting deeper than
// AssetLimits::kMaxJsonDepth before the parser sees it: nothing built from
// the result then recurses without a bound. On failure `error` says where
// ("line 3, column 7: ...") without the file name, which the caller adds.
bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

// Only the depth check: false (with where, in `error`) when arrays and
// objects nest deeper than AssetLimits::kMaxJsonDepth.
bool JsonDepthWithinLimit(std::string_view text, std::string& error);

}  // namespace ph
