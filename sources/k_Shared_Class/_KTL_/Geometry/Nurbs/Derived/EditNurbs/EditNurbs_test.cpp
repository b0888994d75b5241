#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"

namespace EditNurbs_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

using orbak_testing::Exported;

template <class T>
class EditFrame : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(EditFrame, RealTypes);

// Two points and the line between them.
template <class T>
void FillLine(Nurbs<T>& obj)
{
    obj.PntsM().AddPnt(Vec3<T>(T(0), T(0), T(0)));
    obj.PntsM().AddPnt(Vec3<T>(T(1), T(2), T(3)));
    obj.MoveElem(orbak_testing::NewCurve(obj.PntsM(), {orbak_testing::NewLine(obj.Pnts(), 0, 1)}), 1);
}

// An editor that records itself through the frame's vault helpers.
template <class T>
class VaultingEdit : public EditNurbs<T> {
public:
    const IntCell* m_opt = nullptr;
    DynamicArray<EdgTopo> m_sel;
    const Cell* m_data = nullptr;

    Cell* Vault() const override
    {
        if (m_data != nullptr)
            return this->VaultEdit(0, *m_opt, *m_data, *this);
        return this->VaultEdit(this->Thresh(), *m_opt, m_sel, *this);
    }
};

} // namespace

TEST(EditNurbs, RegisteredUnderItsKeys)
{
    struct Case {
        std::uint64_t key;
        const char* name;
        std::uint64_t parent;
    } cases[] = {
        {0xf265fbe10cfc1ee2ull, "EDITNURBD", 0xd6da80de5521ebb2ull},
        {0x778438365f2873c4ull, "EDITNURBF", 0x533b430906f58694ull},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Cell> cell = orbak_testing::ExpectRegisteredClass(c.key, c.name, c.parent);
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_TRUE(cell->IsInherited(c.parent)) << c.name;
        EXPECT_TRUE(cell->IsInherited(CellKey::Cell)) << c.name;
        EXPECT_TRUE(cell->IsThisSM());
        EXPECT_TRUE(cell->ThisSM().IsObj());
    }
    // Made empty: no source, no elements, tolerance still to be set.
    std::unique_ptr<Cell> d(Cell::Create(CellKey::EDITNURBD));
    EditNurbs<double>& e = static_cast<EditNurbs<double>&>(*d);
    EXPECT_EQ(e.m_nurbs, nullptr);
    EXPECT_EQ(e.ElemCount(), 0);
    EXPECT_TRUE(e.m_edit_elemI.IsEmpty());
    e.IniThresh(0.5);
    EXPECT_EQ(e.Thresh(), 0.5);
}

// The editors' ancestry as the cell table walks it: the intersect editor
// answers the explode editor's key as its parent, the join editor Cell's.
// The editor classes register with their own code; until both of a type
// are there, this has nothing to walk.
TEST(EditNurbs, EditorAncestryFollowsTheParentKeys)
{
    struct Case {
        const char* name;
        std::uint64_t key;
        std::uint64_t inherits[5];
        std::uint64_t not_inherits[3];
    } cases[] = {
        {"INURBD", CellKey::INURBD,
         {CellKey::EXPLNURBD, CellKey::ETPNURBD, CellKey::EDITNURBD, CellKey::NURBSD, CellKey::Cell},
         {CellKey::INURBF, CellKey::EXPLNURBF, CellKey::JOINNURBD}},
        {"INURBF", CellKey::INURBF,
         {CellKey::EXPLNURBF, CellKey::ETPNURBF, CellKey::EDITNURBF, CellKey::NURBSF, CellKey::Cell},
         {CellKey::INURBD, CellKey::EXPLNURBD, CellKey::JOINNURBF}},
        {"JOINNURBD", CellKey::JOINNURBD,
         {CellKey::Cell, CellKey::Cell, CellKey::Cell, CellKey::Cell, CellKey::Cell},
         {CellKey::NURBSD, CellKey::EDITNURBD, CellKey::ETPNURBD}},
        {"JOINNURBF", CellKey::JOINNURBF,
         {CellKey::Cell, CellKey::Cell, CellKey::Cell, CellKey::Cell, CellKey::Cell},
         {CellKey::NURBSF, CellKey::EDITNURBF, CellKey::ETPNURBF}},
    };
    int walked = 0;
    for (const Case& c : cases) {
        const CellTableKey key{c.key};
        if (s_cell_table.FindP(key) == nullptr)
            continue;
        walked++;
        for (std::uint64_t base : c.inherits)
            EXPECT_TRUE(Cell::IsInherited(c.key, base)) << c.name << " " << std::hex << base;
        for (std::uint64_t base : c.not_inherits)
            EXPECT_FALSE(Cell::IsInherited(c.key, base)) << c.name << " " << std::hex << base;
    }
    if (walked == 0)
        GTEST_SKIP() << "no intersect or join editor registered";
}

// Only a plain object of the editor's own real type becomes the source.
TYPED_TEST(EditFrame, SourceIsAMessageOfExactlyTheObjectClass)
{
    using Other = std::conditional_t<std::is_same_v<TypeParam, double>, float, double>;
    Nurbs<TypeParam> plain;
    EditNurbs<TypeParam> derived;
    Nurbs<Other> other_type;
    EtpsCell etps;
    const Cell* ignored[] = {&derived, &other_type, &etps};
    EditNurbs<TypeParam> e;
    for (const Cell* msg : ignored) {
        EXPECT_FALSE(e.Processing(*msg).IsObj());
        EXPECT_EQ(e.m_nurbs, nullptr) << msg->CellName();
    }
    EXPECT_FALSE(e.Processing(plain).IsObj());
    EXPECT_EQ(e.m_nurbs, &plain);
    EXPECT_EQ(&e.SrcNurbs(), &plain);
    // Ignored messages after the source leave it in place.
    e.Processing(derived);
    EXPECT_EQ(e.m_nurbs, &plain);
}

TYPED_TEST(EditFrame, ResultIsTheEditorOnceASourceIsSet)
{
    Nurbs<TypeParam> src;
    FillLine(src);
    EditNurbs<TypeParam> e;
    EXPECT_ASRT(e.OutNurbs(), "OutNurbs", "m_nurbs");
    EXPECT_ASRT(e.SrcNurbs(), "SrcNurbs", "m_nurbs");
    e.Processing(src);
    EXPECT_EQ(&e.OutNurbs(), static_cast<Nurbs<TypeParam>*>(&e));
    EXPECT_EQ(e.OutNurbs().ElemCount(), 0);
    Nurbs<TypeParam> second;
    EXPECT_ASRT(e.Processing(second), "Processing", "!m_nurbs");
}

// The base of the frame knows no edit of its own.
TYPED_TEST(EditFrame, BaseEditAndVaultStop)
{
    EditNurbs<TypeParam> e;
    EXPECT_ASRT(e.Alloc(), "Alloc", "false");
    EXPECT_ASRT(e.Vault(), "Vault", "\"Missing derived function: Vault()\" && false");
}

// References follow an object through its own master; deleting the object,
// an editor as well, leaves them empty.
TYPED_TEST(EditFrame, DeletingAnObjectEmptiesItsReferences)
{
    auto* obj = new Nurbs<TypeParam>();
    auto* edit = new EditNurbs<TypeParam>();
    SSlave<Nurbs<TypeParam>> to_obj(obj);
    SSlave<Nurbs<TypeParam>> to_edit(edit);
    SSlave<Nurbs<TypeParam>> again(to_obj);
    EXPECT_TRUE(to_obj.IsObj());
    EXPECT_TRUE(to_edit.IsObj());
    delete obj;
    EXPECT_FALSE(to_obj.IsObj());
    EXPECT_FALSE(again.IsObj());
    EXPECT_TRUE(to_edit.IsObj());
    delete edit;
    EXPECT_FALSE(to_edit.IsObj());
}

TYPED_TEST(EditFrame, VaultCopiesTheOptionByKeyTheSelectionAndBothObjects)
{
    Nurbs<TypeParam> src;
    FillLine(src);
    IntCell opt;
    opt.Set(7);
    VaultingEdit<TypeParam> e;
    e.Processing(src);
    e.m_opt = &opt;
    e.m_sel.AddItemToArray(EdgTopo(0, 0, 0), 2);
    e.m_sel.AddItemToArray(EdgTopo(3, 1, 2), 2);
    // A result of its own, unlike the source.
    e.PntsM().AddPnt(Vec3<TypeParam>(TypeParam(5), TypeParam(5), TypeParam(5)));
    EXPECT_ASRT(e.Vault(), "Thresh", "m_thresh>0");
    e.IniThresh(TypeParam(0.25));

    std::unique_ptr<Cell> cell(e.Vault());
    VaultObj& v = static_cast<VaultObj&>(*cell);
    EXPECT_EQ(v.m_thresh, 0.25);
    EXPECT_EQ(v.m_edit_skey, EditNurbsIdentity<TypeParam>::key);
    EXPECT_EQ(v.m_opt_skey, CellKey::IntCell);
    EXPECT_EQ(v.m_sel_skey, CellKey::EtpsCell);
    ASSERT_TRUE(v.m_opt.IsObj());
    EXPECT_NE(&v.m_opt.Obj(), &opt);
    EXPECT_EQ(static_cast<const IntCell&>(v.m_opt.Obj()).m_value, 7);
    const EtpsCell& sel = static_cast<const EtpsCell&>(v.m_sel.Obj());
    ASSERT_EQ(sel.Etps().Count(), 2);
    EXPECT_EQ(sel.Etps().Get(1).ElemI, 3);
    EXPECT_EQ(sel.Etps().Get(1).EdgI, 2);
    // Copies of both objects, independent of the editor.
    const Cell& vsrc = v.m_src.Obj();
    const Cell& vres = v.m_res.Obj();
    EXPECT_EQ(vsrc.CellSKey(), NurbsIdentity<TypeParam>::key);
    EXPECT_EQ(vres.CellSKey(), NurbsIdentity<TypeParam>::key);
    EXPECT_NE(&vsrc, static_cast<const Cell*>(&src));
    EXPECT_EQ(Exported(vsrc), Exported(src));
    EXPECT_EQ(Exported(vres), Exported(static_cast<const Nurbs<TypeParam>&>(e)));
    EXPECT_NE(Exported(vres), Exported(vsrc));
}

// An editor without a selection hands over its data cell, copied by key;
// an editor without a tolerance records 0.
TYPED_TEST(EditFrame, VaultOfADataCellCopiesItByKey)
{
    Nurbs<TypeParam> src;
    IntCell opt;
    DblCell data;
    data.Set(1.5);
    VaultingEdit<TypeParam> e;
    e.Processing(src);
    e.m_opt = &opt;
    e.m_data = &data;
    std::unique_ptr<Cell> cell(e.Vault());
    VaultObj& v = static_cast<VaultObj&>(*cell);
    EXPECT_EQ(v.m_thresh, 0.0);
    EXPECT_EQ(v.m_sel_skey, CellKey::DblCell);
    EXPECT_NE(&v.m_sel.Obj(), static_cast<const Cell*>(&data));
    EXPECT_EQ(static_cast<const DblCell&>(v.m_sel.Obj()).m_value, 1.5);
}

}  // namespace EditNurbs_test
