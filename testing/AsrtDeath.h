// Death tests for the module's assertions: the test names the function and the
// exact expression text that must be reported, nothing looser.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace orbak_testing {

// Escapes every extended-regex special character of text.
std::string RegexEscape(const std::string& text);

// The regex that matches the assertion report of func with the expression expr.
std::string AsrtReportRegex(const std::string& func, const std::string& expr);

} // namespace orbak_testing

#define EXPECT_ASRT(statement, func, expr) \
    EXPECT_DEATH(statement, ::orbak_testing::AsrtReportRegex(func, expr))
#define ASSERT_ASRT(statement, func, expr) \
    ASSERT_DEATH(statement, ::orbak_testing::AsrtReportRegex(func, expr))
