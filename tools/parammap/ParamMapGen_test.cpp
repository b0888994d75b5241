#include "ParamMapGen.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace ParamMapGen_test {

namespace {

// Two owners in slots 1 and 2: A with ids of every version, B with one
// retired 5.2507 row of 7 ids; the 2018.1 sequence continues after B.
const char* const c_table = R"r(# a small table
sequence 5.2507 4000 A B
sequence 2018.1 4011 A
owner A 0x1000000000000001 2000-2005/4 4000-4003/2 4011-4012/1 0
row 2003 1 2 5.2036 0 "A(1000000000000001)->X(df95f7aa8d070204)"
row - 1 1 5.2507 0 "A(1000000000000001)->Y(17d0ca2cda205bee)"
owner B 0x1000000000000002 - 4004-4010/1 - 1
row 4004 7 2 5.2507 1 "B(1000000000000002)->Z(df95f7aa8d070204)"
)r";

std::vector<std::string> Rows(const std::string& cpp)
{
    std::vector<std::string> rows;
    size_t at = 0;
    while ((at = cpp.find("\n    {", at)) != std::string::npos) {
        const size_t end = cpp.find('\n', at + 1);
        rows.push_back(cpp.substr(at + 5, end - at - 5));
        at = end;
    }
    return rows;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ParamMapGen, PlacesOpenRowsAndFillsEveryOwnerLineWithReservedRows)
{
    std::string cpp, error;
    ASSERT_TRUE(GenerateParamMapTable(c_table, "t.txt", cpp, error)) << error;
    const std::vector<std::string> expected = {
        // 5.2036: the file's row, then one-id rows at both ends and the lowest free id.
        R"r({0x1000000000000001ull, 2003u, 1, 2, 0, 0, 5.2036, "A(1000000000000001)->X(df95f7aa8d070204)"},)r",
        R"r({0x1000000000000001ull, 2000u, 1, 2, 0, 0, 5.2036, "#"},)r",
        R"r({0x1000000000000001ull, 2001u, 1, 2, 0, 0, 5.2036, "#"},)r",
        R"r({0x1000000000000001ull, 2005u, 1, 2, 0, 0, 5.2036, "#"},)r",
        // The row without an id takes the first free one; a reserved row the rest.
        R"r({0x1000000000000001ull, 4000u, 1, 1, 0, 0, 5.2507, "A(1000000000000001)->Y(17d0ca2cda205bee)"},)r",
        R"r({0x1000000000000001ull, 4001u, 3, 2, 0, 0, 5.2507, "#"},)r",
        R"r({0x1000000000000001ull, 4011u, 2, 2, 0, 0, 2018.1, "#"},)r",
        R"r({0x1000000000000002ull, 4004u, 7, 2, 0, 1, 5.2507, "B(1000000000000002)->Z(df95f7aa8d070204)"},)r",
        R"r({0ull, 0xffffffffu, 0, 2, 0, 0, 0.0, ""},)r",
    };
    EXPECT_EQ(Rows(cpp), expected);
    EXPECT_NE(cpp.find("const int s_param_map_row_count = 8;"), std::string::npos);
}

TEST(ParamMapGen, ReservedRowsSplitEachFreeRunEvenly)
{
    // 20 free ids in runs of 9 and 10 around a 1-id row, 6 rows to spread: at
    // least 2 a run, the two left to the first run.
    std::string text = Replaced(c_table, "owner B 0x1000000000000002 - 4004-4010/1 - 1",
                                "owner B 0x1000000000000002 - 4004-4010/1 4013-4032/7 1");
    text = Replaced(text, "sequence 2018.1 4011 A", "sequence 2018.1 4011 A B");
    text += "row 4022 1 1 2018.1 0 \"B(1000000000000002)->W(17d0ca2cda205bee)\"\n";
    std::string cpp, error;
    ASSERT_TRUE(GenerateParamMapTable(text, "t.txt", cpp, error)) << error;
    std::vector<std::pair<unsigned, int>> b;
    for (const std::string& row : Rows(cpp)) {
        unsigned long long key = 0;
        unsigned id = 0;
        int count = 0;
        if (std::sscanf(row.c_str(), "{%llxull, %uu, %d", &key, &id, &count) == 3 && key == 0x1000000000000002ull &&
            id >= 4013)
            b.emplace_back(id, count);
    }
    EXPECT_EQ(b, (std::vector<std::pair<unsigned, int>>{
                     {4013, 3}, {4016, 2}, {4018, 2}, {4020, 2}, {4022, 1}, {4023, 5}, {4028, 5}}));
}

TEST(ParamMapGen, SwitchPagesShareTheirIds)
{
    const std::string text = Replaced(c_table, "row 2003 1 2 5.2036 0 \"A(1000000000000001)->X(df95f7aa8d070204)\"\n",
                                      "row 2003 1 1 5.2036 0 \"A(1000000000000001)->L(17d0ca2cda205bee)\" switch\n"
                                      "row 2003 1 1 5.2036 0 \"A(1000000000000001)->R(17d0ca2cda205bee)\" switch\n");
    std::string cpp, error;
    const std::string five_rows = Replaced(text, "2000-2005/4", "2000-2005/5");
    EXPECT_TRUE(GenerateParamMapTable(five_rows, "t.txt", cpp, error)) << error;
}

TEST(ParamMapGen, RefusesAFileThatDoesNotLoadAsItsOwnerLinesSay)
{
    const std::string row_x = "row 2003 1 2 5.2036 0 \"A(1000000000000001)->X(df95f7aa8d070204)\"";
    const std::string row_2018 = "row - 1 2 2018.1 0 \"A(1000000000000001)->V(df95f7aa8d070204)\"";
    struct Case {
        const char* fault;
        std::string from, to;
        int line;
        const char* why;
    };
    const Case cases[] = {
        {"an owner line without rows", "2000-2005/4", "2000-2005/0", 4, "bad id range"},
        {"more rows than the owner line", "4011-4012/1 0", "4011-4012/1 0\n" + row_2018 + "\n" + row_2018, 4,
         "2018.1: 2 rows, the owner line has 1"},
        {"too few rows to reach both ends", "2000-2005/4", "2000-2005/2", 4, "rows left for the free ids"},
        {"too few rows for a shared run", "4000-4003/2", "4000-4003/1", 4, "cannot fill the free ids exactly"},
        {"too many rows for a shared run", "4000-4003/2", "4000-4003/6", 4, "cannot fill the free ids exactly"},
        {"ids outside the owner's range", "row 2003 1", "row 2005 2", 5, "outside A 5.2036 2000-2005"},
        {"no room for a row without ids", "row - 1 1 5.2507", "row - 5 1 5.2507", 6, "no free run of 5 ids"},
        {"a row of a version the owner lacks", "Z(df95f7aa8d070204)\"",
         "Z(df95f7aa8d070204)\"\nrow 2003 1 2 5.2036 0 \"B(1000000000000002)->Q(df95f7aa8d070204)\"", 9,
         "the owner line of B has no ids of 5.2036"},
        {"2018.1 not continuing 5.2507", "sequence 2018.1 4011 A\nowner A 0x1000000000000001 2000-2005/4 4000-4003/2 4011-4012/1",
         "sequence 2018.1 4012 A\nowner A 0x1000000000000001 2000-2005/4 4000-4003/2 4012-4013/1", 3,
         "the 2018.1 sequence starts at 4012, not one above the 5.2507 sequence's last id 4010"},
        {"ids overlapping inside a version", row_x, row_x + "\n" + row_x, 6, "id 2003 is held already by line 5"},
        {"a page overlapping a plain row", row_x, row_x + "\n" + row_x + " switch", 6, "held already"},
        {"the sequence not contiguous", "sequence 5.2507 4000 A B", "sequence 5.2507 4000 B A", 7,
         "B 5.2507 starts at 4004, the sequence is at 4000"},
        {"an owner in no sequence", "sequence 5.2507 4000 A B", "sequence 5.2507 4000 A", 7,
         "B 5.2507 is in no sequence line"},
        {"owners out of slot order", "0x1000000000000002", "0x1000000000000000", 7,
         "B takes slot 0, not after the owner before it (slot 1)"},
        {"an owner's rows apart", "owner B 0x1000000000000002", "owner A 0x1000000000000001", 7,
         "stands already on line 4: an owner's rows must stand together"},
        {"retired rows not as the owner line counts", "- 4004-4010/1 - 1", "- 4004-4010/1 - 0", 7,
         "1 retired rows, the owner line has 0"},
        {"a key in capitals", "X(df95f7aa8d070204)", "X(DF95F7AA8D070204)", 5, "is not steps Name(key)"},
        {"a key with a leading zero", "X(df95f7aa8d070204)", "X(0df95f7aa8d07020)", 5, "is not steps Name(key)"},
        {"steps not joined by ->", ")->X(", ")X(", 5, "is not steps Name(key)"},
        {"an unquoted path", "\"A(1000000000000001)->X(df95f7aa8d070204)\"", "A(1000000000000001)", 5,
         "expected: row"},
        {"an id count above 7", "row 4004 7", "row 4004 8", 8, "id count 8 outside 1 to 7"},
        {"an unknown version", "1 1 5.2507 0", "1 1 5.3 0", 6, "unknown version 5.3"},
    };
    for (const Case& c : cases) {
        std::string cpp, error;
        const std::string text = Replaced(c_table, c.from, c.to);
        EXPECT_FALSE(GenerateParamMapTable(text, "t.txt", cpp, error)) << c.fault;
        const std::string where = "t.txt:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(error.rfind(where, 0), 0u) << c.fault << ": " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.fault << ": " << error;
    }
}

} // namespace

} // namespace ParamMapGen_test
