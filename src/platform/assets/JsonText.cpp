#include "platform/assets/JsonText.h"

#include "platform/assets/AssetLimits.h"

namespace ph {
namespace {

// The first place where arrays and objects nest deeper than `limit`, outside
// strings; false when there is none.
bool FindTooDeep(std::string_view text, int limit, size_t& line, size_t& column) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    line = 1;
    column = 0;
    for (char ch : text) {
        ++column;
        if (ch == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) return true;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

bool JsonDepthWithinLimit(std::string_view text, std::string& error) {
    size_t line = 0;
    size_t column = 0;
    if (!FindTooDeep(text, AssetLimits::kMaxJsonDepth, line, column)) return true;
    error = "line " + std::to_string(line) + ", column " + std::to_string(column) +
            ": nested deeper than " + std::to_string(AssetLimits::kMaxJsonDepth) + " levels";
    return false;
}

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error) {
    if (!JsonDepthWithinLimit(text, error)) return false;
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        // Parse again for the parser's own account of where it went wrong.
        try {
            out = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& e) {  // also a number beyond a double
            error = std::string("not valid JSON: ") + e.what();
            return false;
        }
        error = "not valid JSON";
        return false;
    }
    return true;
}

}  // namespace ph
