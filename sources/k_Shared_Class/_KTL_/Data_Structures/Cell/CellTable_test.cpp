#include "_KTL_/Data_Structures/Cell/CellTable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace CellTable_test {

namespace {

// Stand-ins named after classes of higher areas, which this binary never
// registers, so that the three class-head forms are used here without ever
// meeting their real classes in the table.
class Zone : public Cell {
    CELL_HEAD_CLASS(Zone, Cell)
};
class EdgZone : public Zone {
    CELL_HEAD_CLASS_NO_CREATE(EdgZone, Zone)
};
class VaultObj : public Cell {
    CELL_HEAD_CLASS_ABSTRACT(VaultObj, Cell)
};

// Test classes with keys of their own, registered for these tests only.
constexpr std::uint64_t kLeaf = Crc64WE("TestLeaf");
constexpr std::uint64_t kInheritsCreate = Crc64WE("TestInheritsCreate");
constexpr std::uint64_t kAbstract = Crc64WE("TestAbstract");
constexpr std::uint64_t kGate = Crc64WE("TestGate");
constexpr std::uint64_t kOwner = Crc64WE("TestOwner");
constexpr std::uint64_t kOrphan = Crc64WE("TestOrphan");
constexpr std::uint64_t kUnknown = Crc64WE("TestUnknown");

class Leaf : public Cell {
    CELL_HEAD_IDENTITY(kLeaf, Cell::CellSKeyStat(), "TestLeaf")
    static Cell* Create() { return new Leaf(); }
};
// Declares no Create, so its record builds a Leaf.
class InheritsCreate : public Leaf {
    CELL_HEAD_IDENTITY(kInheritsCreate, Leaf::CellSKeyStat(), "TestInheritsCreate")
};
class Abstract : public Cell {
    CELL_HEAD_IDENTITY(kAbstract, Cell::CellSKeyStat(), "TestAbstract")
    static Cell* Create() { return nullptr; }
};
// Below the gates and below the gate-owning cells, whose keys need not be
// registered for the refusal to show.
class Gate : public Cell {
    CELL_HEAD_IDENTITY(kGate, CellKey::VirtualGate, "TestGate")
    static Cell* Create() { return new Gate(); }
};
class Owner : public Cell {
    CELL_HEAD_IDENTITY(kOwner, CellKey::GCell, "TestOwner")
    static Cell* Create() { return new Owner(); }
};
// Registered, but its parent is not.
class Orphan : public Zone {
    CELL_HEAD_IDENTITY(kOrphan, Zone::CellSKeyStat(), "TestOrphan")
    static Cell* Create() { return new Orphan(); }
};
// Has no class head of its own: it repeats Leaf's key.
class NoHead : public Leaf {};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Leaf>(), CellClass<InheritsCreate>(), CellClass<Abstract>(), CellClass<Gate>(), CellClass<Owner>(), CellClass<Orphan>()});

} // namespace

TEST(CellTable, ClassHeadFormsDeclareIdentityAndCreate)
{
    static_assert(Zone::CellSKeyStat() == 0x963fd2023d7b3ce0);
    static_assert(Zone::ParentSKeyStat() == 0x002531b29ce02fc7);
    static_assert(EdgZone::ParentSKeyStat() == Zone::CellSKeyStat());
    EXPECT_STREQ(EdgZone::CellNameStat(), "EdgZone");
    EXPECT_EQ(VaultObj::Create(), nullptr);

    std::unique_ptr<Cell> cell(Zone::Create());
    EXPECT_EQ(cell->CellSKey(), CellKey::Zone);
    EXPECT_STREQ(cell->CellName(), "Zone");
    std::unique_ptr<Cell> inherited(EdgZone::Create());
    EXPECT_EQ(inherited->CellSKey(), CellKey::Zone);
}

TEST(CellTable, RegisterCellsEntersOnlyListedClasses)
{
    const std::uint64_t listed[] = {
#define CELL_CLASS_KEY_(name, key) key,
        CELL_CLASS_LIST(CELL_CLASS_KEY_)
#undef CELL_CLASS_KEY_
    };
    const std::uint64_t ancestry_only[] = {
#define CELL_CLASS_KEY_(name, key) key,
        CELL_UNREGISTERED_CLASS_LIST(CELL_CLASS_KEY_)
#undef CELL_CLASS_KEY_
    };
    // Besides the listed classes, the table holds exactly the test files' own.
    const std::vector<CellRegistration>& own = orbak_testing::Needs().own;
    for (std::uint64_t key : {kLeaf, kInheritsCreate, kAbstract, kGate, kOwner, kOrphan})
        EXPECT_TRUE(std::any_of(own.begin(), own.end(), [key](const CellRegistration& c) { return c.m_key == key; }));
    int listed_found = 0;
    for (std::uint64_t key : listed) {
        const CellClassRecord* rec = s_cell_table.FindP(CellTableKey{key});
        if (rec != nullptr) {
            listed_found++;
            EXPECT_NE(rec->m_second.m_create, nullptr) << std::hex << key;
        }
    }
    // The cells area's own ancestry-only classes: the three modify enumerations.
    int ancestry_found = 0;
    for (std::uint64_t key : ancestry_only) {
        const CellClassRecord* rec = s_cell_table.FindP(CellTableKey{key});
        if (rec != nullptr) {
            ancestry_found++;
            EXPECT_EQ(rec->m_second.m_create, nullptr) << std::hex << key;
        }
    }
    EXPECT_GE(listed_found, 1);
    EXPECT_EQ(ancestry_found, 3);
    EXPECT_EQ(s_cell_table.m_item_count, listed_found + ancestry_found + static_cast<int>(own.size()));
    EXPECT_NE(s_cell_table.FindP(CellTableKey{CellKey::Cell}), nullptr);
}

TEST(CellTable, CreateByKeyBuildsTheRegisteredClass)
{
    std::unique_ptr<Cell> cell(Cell::Create(CellKey::Cell));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CellSKey(), CellKey::Cell);

    std::unique_ptr<Cell> leaf(Cell::Create(kLeaf));
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->CellSKey(), kLeaf);
    EXPECT_NE(dynamic_cast<Leaf*>(leaf.get()), nullptr);
}

TEST(CellTable, CreateAnswersNothingForKeyZeroAndAbstractClasses)
{
    EXPECT_EQ(Cell::Create(0), nullptr);
    EXPECT_EQ(Cell::Create(kAbstract), nullptr);
}

TEST(CellTableDeathTest, CreateStopsOnKeysThatCannotGiveTheirClass)
{
    EXPECT_ASRT(Cell::Create(kUnknown), "Create", "\"Cannot create not registered cell!\" && false");
    EXPECT_ASRT(Cell::Create(CellKey::Zone), "Create", "\"Cannot create not registered cell!\" && false");
    // Known to the table for ancestry walks only.
    EXPECT_ASRT(Cell::Create(CellKey::ec_SelMode), "Create", "\"Cannot create not registered cell!\" && false");
    EXPECT_ASRT(Cell::Create(kInheritsCreate), "Create", "\"Wrong cell created! Missing Create function?\" && false");
}

TEST(CellTable, IsInheritedWalksParentKeys)
{
    struct Case {
        std::uint64_t key;
        std::uint64_t base;
        bool inherited;
    };
    const Case cases[] = {
        {kLeaf, kLeaf, true},
        {kLeaf, CellKey::Cell, true},
        {kInheritsCreate, kLeaf, true},
        {kInheritsCreate, CellKey::Cell, true},
        {kLeaf, kInheritsCreate, false},
        {kLeaf, kAbstract, false},
        {CellKey::Cell, CellKey::Cell, true},
        {CellKey::Cell, CellKey::HCell, false},
        {kLeaf, 0, false},
        {0, CellKey::Cell, false},
        {0, 0, false},
        // Equal to the base: answered before any lookup.
        {kUnknown, kUnknown, true},
        {CellKey::Zone, CellKey::Zone, true},
        // Ancestry-only records walk like registered ones.
        {CellKey::ec_SelMode, CellKey::EnumICell, true},
        {CellKey::ec_DragCtrl, CellKey::Cell, true},
        {CellKey::ec_DragRefine, CellKey::HCell, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cell::IsInherited(c.key, c.base), c.inherited) << std::hex << c.key << " " << c.base;
}

TEST(CellTableDeathTest, IsInheritedStopsOnAKeyMissingOnTheWay)
{
    EXPECT_ASRT(Cell::IsInherited(kUnknown, CellKey::Cell), "IsInherited", "\"Cell is not in cell table!\" && false");
    EXPECT_ASRT(Cell::IsInherited(CellKey::Zone, CellKey::Cell), "IsInherited",
                "\"Cell is not in cell table!\" && false");
    EXPECT_ASRT(Cell::IsInherited(kOrphan, CellKey::Cell), "IsInherited", "\"Cell is not in cell table!\" && false");
}

// Where IsInherited stops, IsInheritedKnown answers what the walk reached.
TEST(CellTable, IsInheritedKnownEndsTheWalkAtAnUnknownKey)
{
    EXPECT_TRUE(IsInheritedKnown(kInheritsCreate, CellKey::Cell));
    EXPECT_TRUE(IsInheritedKnown(kOwner, CellKey::GCell));
    EXPECT_FALSE(IsInheritedKnown(kLeaf, CellKey::GCell));
    EXPECT_FALSE(IsInheritedKnown(kUnknown, CellKey::Cell));
    EXPECT_FALSE(IsInheritedKnown(kOrphan, CellKey::Cell));
    EXPECT_TRUE(IsInheritedKnown(kOrphan, CellKey::Zone));
    EXPECT_FALSE(IsInheritedKnown(0, CellKey::Cell));
}

TEST(CellTableDeathTest, RegisteringAKeyTwiceStops)
{
    EXPECT_ASRT(Register<Leaf>(), "Register",
                "\"Cell already registered or cell has invalid CELL_HEAD_CLASS().\" && false");
    EXPECT_ASRT(Register<NoHead>(), "Register",
                "\"Cell already registered or cell has invalid CELL_HEAD_CLASS().\" && false");
}

// Keys read from stored data: whatever the key, the reader gets a cell of
// exactly that class or nothing, and the process goes on.
TEST(CellTable, CreateFromStreamRefusesWhatCreateWouldStopOn)
{
    struct Case {
        const char* what;
        std::uint64_t key;
    };
    const Case refused[] = {
        {"key 0", 0},
        {"unknown key", kUnknown},
        {"class never registered", CellKey::Zone},
        {"ancestry-only class", CellKey::ec_SelMode},
        {"inherited Create", kInheritsCreate},
        {"abstract class", kAbstract},
        {"gate", kGate},
        {"gate-owning cell", kOwner},
        {"unregistered ancestor", kOrphan},
    };
    for (const Case& c : refused)
        EXPECT_EQ(Cell::CreateFromStream(c.key), nullptr) << c.what;

    const std::uint64_t accepted[] = {CellKey::Cell, kLeaf};
    for (std::uint64_t key : accepted) {
        std::unique_ptr<Cell> cell(Cell::CreateFromStream(key));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->CellSKey(), key);
    }
}

// A class entered as the other kind is in neither list: the registration
// stops before the table changes.
TEST(CellTableDeathTest, RegistrationsOfTheWrongKindStop)
{
    const CellArea full_for_unregistered[] = {[](DynamicArray<CellRegistration>& classes) {
        classes.AddItemToArray(CellClass<ec_SelMode>(), 1);
    }};
    EXPECT_ASRT(RegisterCellAreas(full_for_unregistered, 1), "RegisterCellAreas",
                "\"Cell class is not in the registration list!\" && entered == classes.Count()");
    const CellArea ancestry_for_listed[] = {[](DynamicArray<CellRegistration>& classes) {
        classes.AddItemToArray(AncestryClass<ec_HV>(), 1);
    }};
    EXPECT_ASRT(RegisterCellAreas(ancestry_for_listed, 1), "RegisterCellAreas",
                "\"Cell class is not in the registration list!\" && entered == classes.Count()");
}

}  // namespace CellTable_test
