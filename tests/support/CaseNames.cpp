/*
 * Turns a free-text label into an identifier by dropping every character that is not an ASCII
 * letter or digit and capitalising the letter after each gap.
 */
#include "support/CaseNames.h"

namespace ph::test {
namespace {

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string CaseName(std::string_view label) {
    std::string name;
    bool wordStart = true;
    for (char c : label) {
        if (!IsLetterOrDigit(c)) {
            wordStart = true;
            continue;
        }
        // Digits and capitals pass unchanged, so "2nd tap" becomes "2ndTap".
        if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        name += c;
        wordStart = false;
    }
    return name;
}

}  // namespace ph::test
