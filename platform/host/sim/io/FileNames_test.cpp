#include "platform/host/sim/io/FileNames.h"

#include <gtest/gtest.h>

namespace FileNames_test {

using orbak_host::ReduceName;
using orbak_host::UniqueNames;

TEST(FileNames, ReduceKeepsFileNameCharactersAndReplacesEveryOther)
{
    const struct {
        std::string_view name;
        std::string_view reduced;
    } cases[] = {
        {"Wall.1_a-b", "Wall.1_a-b"},
        {"Floor 2/3", "Floor_2_3"},
        {"", "_"},
        {".", "_"},
        {"..", "__"},
        {"...x", "...x"},
        {"../etc", ".._etc"},
        {"W\xC3\xA4nde", "W_nde"},             // one character of two bytes
        {"\xE2\x82\xAC" "5", "_5"},            // one of three
        {"a\x80\x80" "b", "a__b"},             // stray continuation bytes
        {std::string_view("a\0b", 3), "a_b"},
        {"tab\there\n", "tab_here_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReduceName(c.name), c.reduced) << c.name;
    EXPECT_EQ(ReduceName(std::string(1000, 'x')).size(), orbak_host::kMaxNameBytes);
}

TEST(FileNames, DuplicatesAreSuffixedInOrderSkippingTakenForms)
{
    UniqueNames names;
    const char* given[] = {"Cube", "Cube", "Cube-3", "Cube", "Cube", "a b", "a_b", "", ""};
    const char* expected[] = {"Cube", "Cube-2", "Cube-3", "Cube-4", "Cube-5", "a_b", "a_b-2", "_", "_-2"};
    for (std::size_t i = 0; i < std::size(given); i++)
        EXPECT_EQ(names.Take(given[i]), expected[i]) << i;
    // At the length limit the suffix replaces the name's end.
    const std::string long_name(300, 'x');
    const std::string first = names.Take(long_name), second = names.Take(long_name);
    EXPECT_EQ(first, std::string(orbak_host::kMaxNameBytes, 'x'));
    EXPECT_EQ(second, std::string(orbak_host::kMaxNameBytes - 2, 'x') + "-2");
    EXPECT_EQ(ReduceName(second), second);
    // The same names in the same order give the same results.
    UniqueNames again;
    for (std::size_t i = 0; i < std::size(given); i++)
        EXPECT_EQ(again.Take(given[i]), expected[i]) << i;
}

} // namespace FileNames_test
