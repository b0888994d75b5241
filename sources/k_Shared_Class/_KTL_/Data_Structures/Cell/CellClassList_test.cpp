#include "_KTL_/Data_Structures/Cell/CellClassList.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Crc64WE.h"

namespace CellClassList_test {

namespace {

struct NamedKey {
    const char* name;
    std::uint64_t key;
};

#define CELL_CLASS_ENTRY_(name, key) {#name, key},
const NamedKey kRegistered[] = {CELL_CLASS_LIST(CELL_CLASS_ENTRY_)};
const NamedKey kUnregistered[] = {CELL_UNREGISTERED_CLASS_LIST(CELL_CLASS_ENTRY_)};
#undef CELL_CLASS_ENTRY_

// The two keys that are not the CRC of their names; stored data carries them.
const NamedKey kKeptKeys[] = {
    {"OrbakObj", 0x41c9f63780a4fbacull},
    {"OrbakOptUtil", 0xe91429d091a56840ull},
};

const NamedKey* KeptKey(const char* name)
{
    for (const NamedKey& kept : kKeptKeys)
        if (std::strcmp(kept.name, name) == 0)
            return &kept;
    return nullptr;
}

std::vector<NamedKey> AllClasses()
{
    std::vector<NamedKey> all(std::begin(kRegistered), std::end(kRegistered));
    all.insert(all.end(), std::begin(kUnregistered), std::end(kUnregistered));
    return all;
}

} // namespace

TEST(CellClassList, EveryKeyIsTheCrcOfItsName)
{
    ASSERT_EQ(Crc64WE("123456789"), 0x62EC59E3F1A4F00Aull);
    for (const NamedKey& c : AllClasses()) {
        if (const NamedKey* kept = KeptKey(c.name))
            EXPECT_EQ(c.key, kept->key) << c.name;
        else
            EXPECT_EQ(c.key, Crc64WE(c.name)) << c.name;
    }
}

// Keys the system states literally, so that the list is checked against more
// than the CRC it was made with.
TEST(CellClassList, KeyConstantsMatchStatedKeys)
{
    struct Case {
        const char* name;
        std::uint64_t constant;
        std::uint64_t stated;
    };
    const Case cases[] = {
        {"Cell", CellKey::Cell, 0x002531b29ce02fc7ull},
        {"HCell", CellKey::HCell, 0x3c9b5c209794d713ull},
        {"WndGx", CellKey::WndGx, 0xe3e92fc1dca177d9ull},
        {"BShapeLibrary", CellKey::BShapeLibrary, 0x84f3ca666584cde4ull},
        {"UiBox", CellKey::UiBox, 0x32f319c7f7971a24ull},
        {"UiScrollView", CellKey::UiScrollView, 0x042d3a16e66607e1ull},
        {"ModifyOpt", CellKey::ModifyOpt, 0xe9fa197451acbec1ull},
        {"ec_SelMode", CellKey::ec_SelMode, 0x71e7fb38dd9da6aaull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.constant, c.stated) << c.name;
}

// 470 registered classes and five built only by their owners, every name and
// key once; key 0 names no class.
TEST(CellClassList, NamesAndKeysAreUnique)
{
    EXPECT_EQ(std::size(kRegistered), 470u);
    EXPECT_EQ(std::size(kUnregistered), 5u);
    std::set<std::string> names;
    std::set<std::uint64_t> keys;
    for (const NamedKey& c : AllClasses()) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_TRUE(keys.insert(c.key).second) << c.name;
        EXPECT_NE(c.key, 0u) << c.name;
    }
}

}  // namespace CellClassList_test
