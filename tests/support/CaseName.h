#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

// A test row's name made of its description: each run of anything but ASCII letters and digits
// becomes one '_', so "a file in the way" reads "a_file_in_the_way" in ctest and --gtest_filter.
inline std::string CaseName(std::string_view what) {
    std::string name;
    for (unsigned char c : what) {
        if (std::isalnum(c))
            name += static_cast<char>(c);
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "_" : name;
}

// The name generator of a table whose rows describe themselves in a `what` member.
struct NameFromWhat {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return CaseName(info.param.what);
    }
};

}  // namespace testsupport
