// A row of a text-function table: a named input and the text expected back.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace nolk::test {

struct TTextFuncCase {
    const char* Name;
    std::function<std::u16string(std::u16string_view)> Func;
    std::u16string Input;
    std::u16string Expected;
};

inline std::string TextFuncCaseName(const testing::TestParamInfo<TTextFuncCase>& info) {
    return info.param.Name;
}

class TextFuncTest : public testing::TestWithParam<TTextFuncCase> {};

} // namespace nolk::test
