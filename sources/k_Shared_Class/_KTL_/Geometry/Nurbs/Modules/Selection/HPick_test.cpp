#include "_KTL_/Geometry/Nurbs/Modules/Selection/HPick.h"

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace HPick_test {

namespace {

[[maybe_unused]] const auto* const g_cells =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

TEST(HPick, KeysAndNamesOfTheClassList)
{
    const PntCurPick<double> pnt(3);
    const CurPick<double> seg(0, 1, -1, 0.5);
    const HPick h(seg);
    const PosHPick pos(pnt, Vec3<double>(1, 2, 3));
    const ChainHPick chain(seg, nullptr, nullptr, nullptr);
    struct Row {
        const Cell* cell;
        std::uint64_t key, parent;
        const char* name;
    };
    const Row rows[] = {
        {&h, 0xf2412887bf203699, 0x3c9b5c209794d713, "HPick"},
        {&pos, 0x69210c605f03d422, 0xf2412887bf203699, "PosHPick"},
        {&chain, 0x4855955147ee7673, 0xf2412887bf203699, "ChainHPick"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.cell->CellSKey(), r.key) << r.name;
        EXPECT_EQ(r.cell->ParentSKey(), r.parent) << r.name;
        EXPECT_EQ(std::string(r.cell->CellName()), r.name);
        EXPECT_TRUE(r.cell->IsInherited(CellKey::HPick)) << r.name;
    }
    EXPECT_EQ(HCell::CellSKeyStat(), 0x3c9b5c209794d713u);
}

// Made only by their constructors: by key the table would build a plain HCell.
TEST(HPick, NotMadeByKeyNorReadFromAStream)
{
    for (std::uint64_t key : {CellKey::HPick, CellKey::PosHPick, CellKey::ChainHPick}) {
        EXPECT_EQ(Cell::CreateFromStream(key), nullptr) << key;
        EXPECT_ASRT(Cell::Create(key), "Create", "\"Wrong cell created! Missing Create function?\" && false");
    }
}

TEST(HPick, HoldsAnIndependentClone)
{
    CurPick<double> seg(2, 1, -1, 0.25);
    const HPick h(seg);
    seg.SetT(0.75);
    EXPECT_TRUE(h.Pick().IsCurPick());
    EXPECT_EQ(h.Pick().ElemI(), 2);
    EXPECT_EQ(h.Pick().EdgT(), 0.25);

    const PosHPick pos(PntSurPick<double>(8), Vec3<double>(1, 2, 3));
    EXPECT_TRUE(pos.Pick().IsPntSurPick());
    EXPECT_EQ(pos.Pick().ElemI(), 8);
    EXPECT_EQ(pos.Pos().z, 3);
}

TEST(HPick, PositionAndChainPicksCheckTheirPick)
{
    EXPECT_ASRT(PosHPick(CurPick<double>(0, 1, -1, 0.5), Vec3<double>()), "PosHPick", "pick.IsPntPick()");
    EXPECT_ASRT(ChainHPick(PntCurPick<double>(3), nullptr, nullptr, nullptr), "ChainHPick", "pick.IsEdgI()");
    // A control point pick of a curve still names its segment: an edge.
    const ChainHPick chain(CurPick<double>(0, 1, 2, CurPick<double>::NoT), nullptr, nullptr, nullptr);
    EXPECT_EQ(chain.Pick().EdgI(), 1);
}

// The ends are shared with the records beside it and followed, not owned.
TEST(HPick, ChainFollowsItsEndsWithoutOwningThem)
{
    auto start = std::make_unique<PosHPick>(PntCurPick<double>(0), Vec3<double>(0, 0, 0));
    auto end = std::make_unique<PosHPick>(PntCurPick<double>(1), Vec3<double>(1, 0, 0));
    {
        const ChainHPick a(CurPick<double>(0, 0, -1, 0.5), nullptr, start.get(), end.get());
        const ChainHPick b(CurPick<double>(0, 1, -1, 0.5), nullptr, end.get(), nullptr);
        EXPECT_EQ(a.Start().ObjP(), start.get());
        EXPECT_EQ(a.End().ObjP(), end.get());
        EXPECT_EQ(b.Start().ObjP(), end.get());
        EXPECT_EQ(b.End().ObjP(), nullptr);
        end.reset();
        EXPECT_EQ(a.End().ObjP(), nullptr);
        EXPECT_EQ(b.Start().ObjP(), nullptr);
        EXPECT_EQ(a.Start().ObjP(), start.get());
    }
    // Both records gone, the start lives on and can be followed anew.
    EXPECT_EQ(start->Pos().x, 0);
    const SSlave<PosHPick> again(start.get());
    EXPECT_EQ(again.ObjP(), start.get());
}

// Mesh points by index, anything else by position within 1e-10.
TEST(HPick, SamePointByMeshIndexElseByPosition)
{
    const Vec3<double> o(1, 2, 3);
    const struct {
        const char* what;
        PosHPick a, b;
        bool same;
    } cases[] = {
        {"one mesh point far apart", {PntSurPick<double>(4), o}, {PntSurPick<double>(4), o + Vec3<double>(5, 0, 0)}, true},
        {"two mesh points at one place", {PntSurPick<double>(4), o}, {PntSurPick<double>(5), o}, false},
        {"curve points near", {PntCurPick<double>(1), o}, {PntCurPick<double>(7), o + Vec3<double>(0, 0, 9e-11)}, true},
        {"curve points at the tolerance", {PntCurPick<double>(1), o}, {PntCurPick<double>(1), o + Vec3<double>(0, 1e-10, 0)},
         false},
        {"a curve and a mesh point", {PntCurPick<double>(4), o}, {PntSurPick<double>(4), o}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsSamePnt(c.b), c.same) << c.what;
        EXPECT_EQ(c.b.IsSamePnt(c.a), c.same) << c.what;
    }
    const PosHPick proto(PntCurPick<double>(0), o);
    std::unique_ptr<PosHPick> made(proto.NewPick(PntSurPick<double>(3), Vec3<double>()));
    EXPECT_EQ(made->CellSKey(), PosHPick::CellSKeyStat());
    EXPECT_TRUE(made->Pick().IsPntSurPick());
}

} // namespace

} // namespace HPick_test
