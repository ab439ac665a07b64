#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ph::test {

// A case's label as a name gtest takes for a parameterised test: each run of
// letters and digits becomes a capitalised word, everything else separates
// them, so "camera canvas, on it" is "CameraCanvasOnIt".
std::string CaseName(std::string_view label);

// A name generator (the fourth argument of INSTANTIATE_TEST_SUITE_P) naming
// each case after one of its fields, e.g. CaseNamedBy<&TapCase::what>{}.
// gtest refuses the suite if two labels give the same name.
template <auto Label>
struct CaseNamedBy {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.*Label);
    }
};

}  // namespace ph::test
