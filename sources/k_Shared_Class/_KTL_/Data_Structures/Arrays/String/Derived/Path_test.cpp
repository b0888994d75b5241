#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Path_test {

namespace {

struct Probe : Path<char> {
    using Path<char>::Path;
    int ArrayCount() const { return m_array.m_count; }
    int Capacity() const { return m_array.m_count_mem; }
};

std::vector<std::string> Parts(const Container<DynamicString<char>>& parts)
{
    std::vector<std::string> out;
    for (int i = 0; i < parts.Count(); i++)
        out.push_back(parts.Get(i).String());
    return out;
}

TEST(Path, AddPathJoinsWithExactlyOneSeparator)
{
    struct Case {
        const char* path;  // nullptr: a count-0 path
        const char* part;
        const char* expected;
    };
    const Case cases[] = {
        {"a", "b", "a/b"},       {"a/", "/b", "a/b"}, {"a/", "b", "a/b"},   {"a", "/b", "a/b"},
        {"", "b", "b"},          {nullptr, "/b", "/b"}, {"a", "", "a"},     {"a/", nullptr, "a/"},
        {"/x/y", "z/", "/x/y/z/"}, {"/", "/", "/"},
    };
    for (const Case& c : cases) {
        Probe p(c.path);
        p.AddPath(DynamicString<char>(c.part));
        EXPECT_STREQ(p.String(), c.expected) << (c.path ? c.path : "(none)") << " + " << (c.part ? c.part : "(none)");
        EXPECT_EQ(p.ArrayCount(), static_cast<int>(std::string(c.expected).size()) + 1);
    }
    Probe self("dir/");
    self.AddPath(self);
    EXPECT_STREQ(self.String(), "dir/dir/");
}

TEST(Path, AddEndSeparatorOnlyWhereMissing)
{
    Probe none;
    none.AddEndSeparator(1);
    EXPECT_EQ(none.ArrayCount(), 0);
    Probe empty("");
    empty.AddEndSeparator(1);
    EXPECT_STREQ(empty.String(), "");
    Probe ends("a/");
    ends.AddEndSeparator(1);
    EXPECT_STREQ(ends.String(), "a/");
    EXPECT_EQ(ends.Capacity(), 3);

    // The step reserves room for the text the caller appends next.
    Probe a("a");
    a.AddEndSeparator(6);
    EXPECT_STREQ(a.String(), "a/");
    EXPECT_EQ(a.Capacity(), 8);
    EXPECT_ASRT(a.AddEndSeparator(0), "AddEndSeparator", "count_plus>=1");
}

TEST(Path, DecomposePathSplitsAtSeparators)
{
    struct Case {
        const char* path;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"/a//b/", {"", "a", "", "b"}}, {"a", {"a"}}, {"", {}}, {nullptr, {}},
        {"usr/local/lib", {"usr", "local", "lib"}}, {"/", {""}},
    };
    for (const Case& c : cases) {
        Container<DynamicString<char>> parts;
        Probe(c.path).DecomposePath(parts);
        EXPECT_EQ(Parts(parts), c.parts) << (c.path ? c.path : "(none)");
        // An empty part is the empty text, not the count-0 string.
        for (int i = 0; i < parts.Count(); i++)
            EXPECT_GE(parts.Get(i).Count(), 1);
    }
    Container<DynamicString<char>> parts;
    Probe("x").DecomposePath(parts);
    Probe("y/z").DecomposePath(parts);
    EXPECT_EQ(Parts(parts), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(parts.CountMem(), 16);
}

TEST(Path, CopyIsIndependent)
{
    Path<char> a("a/b");
    Path<char> b(a);
    a.AddPath(DynamicString<char>("c"));
    EXPECT_STREQ(a.String(), "a/b/c");
    EXPECT_STREQ(b.String(), "a/b");
}

}  // namespace

}  // namespace Path_test
