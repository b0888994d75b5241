#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"
#include "testing/SurfaceTesting.h"

namespace EtpNurbs_test {

template <class T>
class EtpNurbsSel : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(EtpNurbsSel, RealTypes);

// Source element 1 has four edges over two loops; the table names selection
// records 2 and 0 for edges 0 and 3, record 1 for edge 2 with the merge's
// dropped mark, and nothing for edge 1.
template <class T>
void FillSel(EtpNurbs<T>& e)
{
    e.m_sel_etp.AddItemToArray(EdgTopo(1, 1, 1), 4);
    e.m_sel_etp.AddItemToArray(EdgTopo(1, 1, 0), 4);
    e.m_sel_etp.AddItemToArray(EdgTopo(1, 0, 0), 4);
    e.ElemEdgEtpIM().m_array = MoveItemToCont(e.ElemEdgEtpIM().m_array, e.ElemEdgEtpIM().m_count,
                                              e.ElemEdgEtpIM().m_count_mem, nullptr, 2);
    DynamicArray<EtpI>& table = e.ElemEdgEtpIM().AddNew(2);
    table.AddItemToArray(EtpI(2, 1), 4);
    table.AddItemToArray(EtpI(), 4);
    table.AddItemToArray(EtpI(1, 2), 4);
    table.AddItemToArray(EtpI(0, 1), 4);
}

TYPED_TEST(EtpNurbsSel, CarriesSelectedEdgesToTheCopyInEdgeOrder)
{
    EtpNurbs<TypeParam> e;
    FillSel(e);
    e.AddElemEdgTopos(1, 5, 3);
    e.AddElemEdgTopos(1, 6, 3);
    const DynamicArray<EdgTopo>& out = e.OutEtp();
    const int expected[][3] = {{5, 0, 0}, {5, 1, 1}, {6, 0, 0}, {6, 1, 1}};
    ASSERT_EQ(out.Count(), 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(out.Get(i).ElemI, expected[i][0]) << i;
        EXPECT_EQ(out.Get(i).Ih, expected[i][1]) << i;
        EXPECT_EQ(out.Get(i).EdgI, expected[i][2]) << i;
        EXPECT_TRUE(out.Get(i).Orient().IsErr()) << i;
    }
}

TYPED_TEST(EtpNurbsSel, SelectedEntryMustNameARecord)
{
    EtpNurbs<TypeParam> e;
    FillSel(e);
    e.ElemEdgEtpIM().GetM(1).GetM(1).m_mark = 1;
    EXPECT_ASRT(e.AddElemEdgTopos(1, 0, 4), "Index", "Is()");
    EXPECT_ASRT(e.AddElemEdgTopos(0, 0, 4), "Get", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

// A selection cell of a class derived from EtpsCell.
class DerivedEtps : public EtpsCell {
    CELL_HEAD_IDENTITY(0x27a0e7b5ce110001ull, EtpsCell::CellSKeyStat(), "DerivedEtps")
    static Cell* Create() { return new DerivedEtps(); }
};

[[maybe_unused]] const auto* const g_cells =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells}, {CellClass<DerivedEtps>()});

TEST(EtpNurbs, RegisteredUnderItsKeys)
{
    struct Case {
        std::uint64_t key;
        const char* name;
        std::uint64_t parent;
    } cases[] = {
        {0xe1809068f90edce3ull, "ETPNURBD", 0xf265fbe10cfc1ee2ull},
        {0x646153bfaadab1c5ull, "ETPNURBF", 0x778438365f2873c4ull},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Cell> cell = orbak_testing::ExpectRegisteredClass(c.key, c.name, c.parent);
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_TRUE(cell->IsInherited(c.parent)) << c.name;
    }
    EXPECT_TRUE(Cell::IsInherited(CellKey::ETPNURBD, CellKey::NURBSD));
    EXPECT_FALSE(Cell::IsInherited(CellKey::ETPNURBF, CellKey::NURBSD));
}

// Element 0: a curve of three lines on points 6..9. Element 1: quad A on
// points 0 1 2 3; element 2: quad B on 1 4 5 2, sharing A's edge 1 (points
// 1, 2). Element 3: a triangle on 4 5 10, touching B but not that edge.
// Element 4: an island with a square loop and a triangular hole on 11..17.
template <class T>
class EtpGather : public ::testing::Test {
protected:
    void Build(bool topo)
    {
        for (int i = 0; i < 18; i++)
            m_src.PntsM().AddPnt(Vec3<T>(T(i % 5), T(i / 5), T(0)));
        Points<T>& p = m_src.PntsM();
        using orbak_testing::NewLine;
        m_src.MoveElem(orbak_testing::NewCurve(p, {NewLine(p, 6, 7), NewLine(p, 7, 8), NewLine(p, 8, 9)}), 4);
        m_src.MoveElem(orbak_testing::NewQuad(p, 0, 1, 2, 3), 4);
        m_src.MoveElem(orbak_testing::NewQuad(p, 1, 4, 5, 2), 4);
        m_src.MoveElem(orbak_testing::NewTriangle(p, 4, 5, 10), 4);
        m_src.MoveElem(orbak_testing::NewIsland(p, {{11, 12, 13, 14}, {15, 16, 17}}), 4);
        if (topo)
            m_src.AllocPntTopo();
    }

    // Gathers for the selection records {ElemI, Ih, EdgI}.
    void Gather(const std::vector<EdgTopo>& sel, bool topo = true)
    {
        Build(topo);
        EtpsCell cell;
        for (const EdgTopo& e : sel)
            cell.m_etps.AddItemToArray(e, 4);
        m_edit.Processing(m_src);
        m_edit.Processing(cell);
        m_edit.Alloc();
    }

    std::vector<int> EditElems() const
    {
        const DynamicArray<int>& a = m_edit.m_edit_elemI;
        return std::vector<int>(a.m_array, a.m_array + a.Count());
    }

    // The table of element elemI as {selection index, mark} pairs.
    std::vector<std::pair<int, int>> Table(int elemI) const
    {
        std::vector<std::pair<int, int>> out;
        const DynamicArray<EtpI>& t = m_edit.ElemEdgEtpI().Get(elemI);
        for (int i = 0; i < t.Count(); i++)
            out.emplace_back(t.Get(i).m_etpI, t.Get(i).m_mark);
        return out;
    }

    bool HasTable(int elemI) const { return m_edit.ElemEdgEtpI().GetP(elemI) != nullptr; }

    Nurbs<T> m_src;
    EtpNurbs<T> m_edit;
};

TYPED_TEST_SUITE(EtpGather, RealTypes);

using Entries = std::vector<std::pair<int, int>>;
const std::pair<int, int> kFree{-1, 0};

TYPED_TEST(EtpGather, OneCurveSegmentGathersThatCurveAlone)
{
    this->Gather({EdgTopo(0, 0, 1)});
    EXPECT_EQ(this->EditElems(), std::vector<int>{0});
    EXPECT_EQ(this->Table(0), (Entries{kFree, {0, 1}, kFree}));
    for (int e = 1; e < 5; e++)
        EXPECT_FALSE(this->HasTable(e)) << e;
    const DynamicArray<bool>& flags = this->m_edit.m_sel_pnt_topo;
    EXPECT_EQ(flags.Count(), this->m_src.Pnts().Pt().Count());
    for (int k = 0; k < flags.Count(); k++)
        EXPECT_FALSE(flags.Get(k)) << k;
}

// The neighbour across the edge comes second, unselected; the triangle,
// which shares points with the neighbour only, stays out. Exactly the
// topology entries of the selected edge's own points are flagged.
TYPED_TEST(EtpGather, SharedSurfaceEdgeBringsTheNeighbourUnselected)
{
    this->Gather({EdgTopo(1, 0, 1)});
    EXPECT_EQ(this->EditElems(), (std::vector<int>{1, 2}));
    EXPECT_EQ(this->Table(1), (Entries{kFree, {0, 1}, kFree, kFree}));
    EXPECT_EQ(this->Table(2), (Entries(4, kFree)));
    EXPECT_FALSE(this->HasTable(0));
    EXPECT_FALSE(this->HasTable(3));
    const DynamicArray<PntTopo>& pt = this->m_src.Pnts().Pt();
    int flagged = 0;
    for (int k = 0; k < pt.Count(); k++) {
        const PntTopo& r = pt.Get(k);
        const bool on_edge = r.ElemI == 1 && r.Ih == 0 && r.EdgI == 1;
        EXPECT_EQ(this->m_edit.m_sel_pnt_topo.Get(k), on_edge) << k;
        flagged += on_edge;
    }
    EXPECT_EQ(flagged, 2);
}

TYPED_TEST(EtpGather, WithoutPointTopologyOnlyTheElementComesIn)
{
    this->Gather({EdgTopo(1, 0, 1)}, false);
    EXPECT_EQ(this->EditElems(), std::vector<int>{1});
    EXPECT_EQ(this->Table(1), (Entries{kFree, {0, 1}, kFree, kFree}));
    EXPECT_TRUE(this->m_edit.m_sel_pnt_topo.IsEmpty());
}

// Edges are numbered loop after loop; a later record of an edge wins;
// elements come in the order first met.
TYPED_TEST(EtpGather, TablesNameTheLatestRecordOfEachEdge)
{
    this->Gather({EdgTopo(4, 1, 2), EdgTopo(0, 0, 0), EdgTopo(4, 1, 2), EdgTopo(4, 0, 0)});
    EXPECT_EQ(this->EditElems(), (std::vector<int>{4, 0}));
    EXPECT_EQ(this->Table(4), (Entries{{3, 1}, kFree, kFree, kFree, kFree, kFree, {2, 1}}));
    EXPECT_EQ(this->Table(0), (Entries{{1, 1}, kFree, kFree}));
}

// Stored selections may name what the source lacks: such records are
// passed over, and an empty gathering means no element.
TYPED_TEST(EtpGather, RecordsOfMissingElementsLoopsOrEdgesArePassedOver)
{
    this->Gather({EdgTopo(5, 0, 0), EdgTopo(-1, 0, 0), EdgTopo(0, 1, 0), EdgTopo(0, -1, 0), EdgTopo(0, 0, 3),
                  EdgTopo(1, 0, -1), EdgTopo(1, 0, 4), EdgTopo(4, 2, 0), EdgTopo(4, 1, 3), EdgTopo(0, 0, 2)});
    EXPECT_EQ(this->EditElems(), std::vector<int>{0});
    EXPECT_EQ(this->Table(0), (Entries{kFree, kFree, {9, 1}}));

    EtpNurbs<TypeParam> none;
    EtpsCell cell;
    cell.m_etps.AddItemToArray(EdgTopo(9, 0, 0), 1);
    none.Processing(this->m_src);
    none.Processing(cell);
    none.Alloc();
    EXPECT_TRUE(none.m_edit_elemI.IsEmpty());
    for (int e = 0; e < 5; e++)
        EXPECT_EQ(none.ElemEdgEtpI().GetP(e), nullptr) << e;
}

TYPED_TEST(EtpGather, AllocElemEtpIAddsAnElementOnce)
{
    this->Gather({EdgTopo(0, 0, 1)});
    this->m_edit.AllocElemEtpI(3);
    this->m_edit.AllocElemEtpI(0);
    this->m_edit.AllocElemEtpI(3);
    EXPECT_EQ(this->EditElems(), (std::vector<int>{0, 3}));
    EXPECT_EQ(this->Table(3), (Entries(3, kFree)));
    EXPECT_EQ(this->Table(0), (Entries{kFree, {0, 1}, kFree}));
    EXPECT_ASRT(this->m_edit.AllocElemEtpI(5), "AllocElemEtpI", "elemI>=0 && elemI<m_elem_etpI.Count()");
}

// Only a cell of exactly the selection class is a selection; the object
// message goes to the frame.
TYPED_TEST(EtpGather, SelectionIsAMessageOfExactlyTheSelectionClass)
{
    this->Build(true);
    DerivedEtps derived;
    derived.m_etps.AddItemToArray(EdgTopo(0, 0, 0), 1);
    EtpsCell plain;
    plain.m_etps.AddItemToArray(EdgTopo(1, 0, 2), 1);
    EtpNurbs<TypeParam>& e = this->m_edit;
    EXPECT_FALSE(e.Processing(derived).IsObj());
    EXPECT_TRUE(e.m_sel_etp.IsEmpty());
    EXPECT_FALSE(e.Processing(plain).IsObj());
    ASSERT_EQ(e.m_sel_etp.Count(), 1);
    EXPECT_EQ(e.m_sel_etp.Get(0).EdgI, 2);
    EXPECT_ASRT(e.Processing(plain), "IniSelEtp", "m_sel_etp.IsEmpty()");
    e.Processing(this->m_src);
    EXPECT_EQ(e.m_nurbs, &this->m_src);
    EXPECT_ASRT(e.Processing(this->m_src), "Processing", "!m_nurbs");
}

TYPED_TEST(EtpGather, AllocChecksItsInputsAndRunsOnce)
{
    this->Build(true);
    EtpNurbs<TypeParam> no_sel;
    no_sel.Processing(this->m_src);
    EXPECT_ASRT(no_sel.Alloc(), "Alloc", "m_sel_etp.IsCount()");
    EtpsCell cell;
    cell.m_etps.AddItemToArray(EdgTopo(0, 0, 0), 1);
    EtpNurbs<TypeParam> no_src;
    no_src.Processing(cell);
    EXPECT_ASRT(no_src.Alloc(), "SrcNurbs", "m_nurbs");
    Nurbs<TypeParam> empty;
    EtpNurbs<TypeParam> no_elems;
    no_elems.Processing(empty);
    no_elems.Processing(cell);
    EXPECT_ASRT(no_elems.Alloc(), "Alloc", "elem_count>0");
    EtpNurbs<TypeParam>& twice = this->m_edit;
    twice.Processing(this->m_src);
    twice.Processing(cell);
    twice.Alloc();
    EXPECT_ASRT(twice.Alloc(), "AllocArray", "m_count==0 && m_count_mem==0");
}

} // namespace EtpNurbs_test
