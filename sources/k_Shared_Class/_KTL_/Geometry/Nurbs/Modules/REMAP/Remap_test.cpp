#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "testing/AsrtDeath.h"

namespace Remap_test {

namespace {

// A closed chain of weighted references: its last m_overlap references repeat
// the first ones. New points get the UV (x + set, y) of their position.
struct FakeElem {
    FakeElem() = default;
    FakeElem(const FakeElem&) = delete;

    // Each pair is (old index or -1, remap state); positions run along x.
    void Set(std::initializer_list<std::pair<int, int>> refs)
    {
        ::ReAllocObjArray(m_refs.m_array, int(refs.size()), m_refs.m_count, m_refs.m_count_mem);
        int i = 0;
        for (const auto& r : refs) {
            PntPw<double>& p = m_refs.GetM(i);
            p.Alloc(Vec3<double>(i, 0, 0), r.first);
            p.m_remap = r.second;
            i++;
        }
    }

    int TpCount() const { return m_refs.Count() - m_overlap; }

    bool IterPnt(PntTopo& pt) const
    {
        if (++pt.EdgPntI < m_refs.Count())
            return true;
        pt.EdgPntI = 0;
        return false;
    }
    bool IsOverlapPT(const PntTopo& pt) const { return pt.EdgPntI >= TpCount(); }
    void CalcOverlapPT(PntTopo& out, const PntTopo& pt) const
    {
        out = pt;
        out.EdgPntI = pt.EdgPntI % TpCount();
    }
    const PRef<double>& PntRefC(const PntTopo& pt) const { return m_refs.Get(pt.EdgPntI); }
    PRef<double>& PntRefM(const PntTopo& pt) { return m_refs.GetM(pt.EdgPntI); }
    void CalcPntPos(Vec3<double>& out, const PntTopo& pt) const { out = m_refs.Get(pt.EdgPntI).Pos(); }
    Vec2<double> CalcNewPntUv(const Vec3<double>& pos, int set) const { return Vec2<double>(pos.x + set, pos.y); }
    void RefreshClosed() { m_refreshed++; }

    const PntPw<double>& Ref(int i) const { return m_refs.Get(i); }
    PntPw<double>& RefM(int i) { return m_refs.GetM(i); }

    ObjectArray<PntPw<double>> m_refs;
    int m_overlap = 0;
    int m_src_elemI = -1;
    int m_refreshed = 0;
};

// Old points at (10 i, 1, 0), each a host point 100 + i with one UV entry.
class RemapFixture : public ::testing::Test {
protected:
    RemapFixture()
    {
        for (int i = 0; i < 5; i++) {
            const int k = m_old.AddPnt(Vec3<double>(10 * i, 1, 0));
            Pnt<double>& rec = m_old.PntsArrayM().GetM(k);
            rec.m_state = 1;
            rec.m_platf_pnt = 100 + i;
            rec.m_cuv = Interval1D(i, 1);
            m_old.UvM().AddItemToArray(PntUv<double>{0, 0.1 * i, 0.5}, 8);
        }
        m_old_elems.AddNew(1).Set({{0, -1}});
    }

    FakeElem& NewElem() { return m_new_elems.AddNew(1); }

    const Pnt<double>& NewPnt(int i) const { return m_new.PntsArray().Get(i); }

    void RemapAll(int uvSetCount)
    {
        Remap<double> remap(m_new, m_old);
        remap.m_mpnt = m_mpnt_p;
        remap.AllocRemapFast(m_new_elems, m_old_elems, uvSetCount);
    }

    Points<double> m_old;
    Points<double> m_new;
    Container<FakeElem> m_old_elems;
    Container<FakeElem> m_new_elems;
    const MPNTS* m_mpnt_p = nullptr;
};

TEST_F(RemapFixture, NewNumbersShareOnePointAtTheFirstPosition)
{
    FakeElem& e = NewElem();
    e.Set({{-1, -1}, {-1, -1}, {-1, -1}});
    int counter = 0;
    ASSERT_TRUE(PRef<double>::ShareNewPnt(counter, e.RefM(2), e.RefM(0)));
    e.RefM(0).ChangePos(Vec3<double>(7, 7, 7));  // the first met decides the point
    RemapAll(0);
    EXPECT_EQ(e.Ref(0).Pnt(), 0);
    EXPECT_EQ(e.Ref(2).Pnt(), 0);
    EXPECT_EQ(e.Ref(1).Pnt(), 1);
    ASSERT_EQ(m_new.PntsArray().Count(), 2);
    EXPECT_EQ(NewPnt(0).m_pos, Vec3<double>(7, 7, 7));
    EXPECT_TRUE(NewPnt(0).IsNew());
    EXPECT_EQ(NewPnt(1).m_pos, Vec3<double>(1, 0, 0));
    EXPECT_EQ(e.m_refreshed, 1);
    EXPECT_EQ(e.m_src_elemI, 0);
}

TEST_F(RemapFixture, OverlapTakesTheIndexAndUvOfThePointItRepeats)
{
    FakeElem& e = NewElem();
    e.Set({{3, 0}, {1, 0}, {3, 0}});
    e.m_overlap = 1;
    e.RefM(0).m_duv = Interval1D(2, 1);  // a reference UV of its own
    RemapAll(0);
    EXPECT_EQ(e.Ref(0).Pnt(), 0);
    EXPECT_EQ(e.Ref(1).Pnt(), 1);
    EXPECT_EQ(e.Ref(2).Pnt(), e.Ref(0).Pnt());
    EXPECT_EQ(e.Ref(2).Uv().StartI(), e.Ref(0).Uv().StartI());
    EXPECT_EQ(e.Ref(2).Uv().Size(), 1);
    EXPECT_TRUE(e.Ref(2).IsNotRemap());
    // Point UV of old 3, then the reference's own entry, then old 1's.
    ASSERT_EQ(m_new.Uv().Count(), 3);
    EXPECT_EQ(NewPnt(0).m_cuv.StartI(), 0);
    EXPECT_DOUBLE_EQ(m_new.Uv().Get(0).m_u, 0.3);
    EXPECT_EQ(e.Ref(0).Uv().StartI(), 1);
    EXPECT_DOUBLE_EQ(m_new.Uv().Get(1).m_u, 0.2);
    EXPECT_TRUE(NewPnt(0).IsPlatf());
    EXPECT_EQ(NewPnt(0).m_platf_pnt, 103);
}

TEST_F(RemapFixture, AnOldPointOfThreeReferencesIsCopiedOnce)
{
    FakeElem& a = NewElem();
    a.Set({{2, 0}, {2, 0}});
    FakeElem& b = NewElem();
    b.Set({{2, 0}});
    RemapAll(0);
    ASSERT_EQ(m_new.PntsArray().Count(), 1);
    EXPECT_EQ(a.Ref(0).Pnt(), 0);
    EXPECT_EQ(a.Ref(1).Pnt(), 0);
    EXPECT_EQ(b.Ref(0).Pnt(), 0);
    EXPECT_EQ(b.m_src_elemI, 1);
    EXPECT_EQ(NewPnt(0).m_pos, Vec3<double>(20, 1, 0));
    ASSERT_EQ(m_new.Uv().Count(), 1);  // the point's own UV entry, once
}

TEST_F(RemapFixture, AMovedPointTakesItsUnchangedReferencesAlong)
{
    FakeElem& e = NewElem();
    e.Set({{4, 0}, {0, 0}, {4, 0}});
    e.RefM(2).DirtyOldModifPnt(Vec3<double>(5, 5, 5));
    RemapAll(0);
    // The moved point comes first, before the points met in the walk.
    EXPECT_EQ(e.Ref(2).Pnt(), 0);
    EXPECT_EQ(e.Ref(0).Pnt(), 0);
    EXPECT_EQ(e.Ref(1).Pnt(), 1);
    EXPECT_EQ(e.Ref(0).Pos(), Vec3<double>(5, 5, 5));
    EXPECT_TRUE(e.Ref(0).IsNotRemap());
    EXPECT_TRUE(NewPnt(0).IsOldModif());
    EXPECT_EQ(NewPnt(0).m_platf_pnt, 104);
    EXPECT_EQ(NewPnt(0).m_pos, Vec3<double>(5, 5, 5));
}

TEST_F(RemapFixture, AMovedPointWithoutHostIndexBecomesANewPoint)
{
    // Every point of a loaded object is new and has no host index.
    m_old.PntsArrayM().GetM(4).m_state = 2;
    m_old.PntsArrayM().GetM(4).m_platf_pnt = -1;
    FakeElem& e = NewElem();
    e.Set({{4, 0}, {4, 0}});
    e.RefM(1).DirtyOldModifPnt(Vec3<double>(6, 6, 6));
    RemapAll(0);
    EXPECT_EQ(e.Ref(0).Pnt(), 0);
    EXPECT_EQ(e.Ref(1).Pnt(), 0);
    EXPECT_EQ(e.Ref(0).Pos(), Vec3<double>(6, 6, 6));
    EXPECT_TRUE(NewPnt(0).IsNew());
    EXPECT_FALSE(NewPnt(0).IsPlatfPnt());
    EXPECT_EQ(NewPnt(0).m_pos, Vec3<double>(6, 6, 6));
}

TEST_F(RemapFixture, UvOfNewPointsComesFromTheSourceElement)
{
    for (int sets : {0, 2}) {
        Points<double> fresh;
        Container<FakeElem> elems;
        FakeElem& e = elems.AddNew(1);
        e.Set({{-1, -1}, {-1, -1}});
        e.m_src_elemI = 0;
        int counter = 0;
        PRef<double>::ShareNewPnt(counter, e.RefM(0), e.RefM(1));
        Remap<double> remap(fresh, m_old);
        remap.AllocRemapFast(elems, m_old_elems, sets);
        EXPECT_EQ(fresh.Uv().Count(), 2 * sets) << sets;
        EXPECT_EQ(e.Ref(0).Uv().Size(), sets);
        EXPECT_EQ(e.Ref(1).Uv().Size(), sets);
        if (sets == 2) {
            EXPECT_EQ(fresh.Uv().Get(1).m_uvset, 1);
            EXPECT_DOUBLE_EQ(fresh.Uv().Get(1).m_u, 2);  // x 1 of the shared point, set 1
        }
    }
}

TEST_F(RemapFixture, FreeReferencesWithoutSourceGetEmptyUv)
{
    FakeElem& e = NewElem();
    e.Set({{-1, -1}, {1, 0}});
    RemapAll(3);
    EXPECT_EQ(e.Ref(0).Pnt(), 0);
    EXPECT_TRUE(e.Ref(0).Uv().IsEmpty());
    EXPECT_TRUE(NewPnt(0).m_cuv.IsEmpty());
    EXPECT_EQ(e.Ref(1).Pnt(), 1);
}

TEST_F(RemapFixture, NoElementsAllocateNothing)
{
    RemapAll(2);
    EXPECT_EQ(m_new.PntsArray().m_count_mem, 0);
    EXPECT_EQ(m_new.Uv().m_count_mem, 0);
    EXPECT_EQ(m_new.PntsArray().m_array, nullptr);
}

TEST_F(RemapFixture, MergedReferencesMapToTheirGroupsFirstPoint)
{
    MPNTS merged;
    for (int i = 0; i < 5; i++)
        merged.m_oldpnt_mpntI.AddItemToArray(-1, 5);
    // One group of old points 3 and 1, led by 3.
    merged.m_mpnt.AddItemToArray(Interval1D(0, 2), 1);
    merged.m_mpnt_oldpntI.AddItemToArray(3, 2);
    merged.m_mpnt_oldpntI.AddItemToArray(1, 2);
    merged.m_oldpnt_mpntI.GetM(3) = 0;
    merged.m_oldpnt_mpntI.GetM(1) = 0;
    m_mpnt_p = &merged;

    FakeElem& e = NewElem();
    e.Set({{1, 1}, {3, 1}, {0, 0}});
    e.RefM(0).m_duv = Interval1D(4, 1);
    RemapAll(0);
    EXPECT_EQ(e.Ref(0).Pnt(), 0);
    EXPECT_EQ(e.Ref(1).Pnt(), 0);
    EXPECT_EQ(e.Ref(2).Pnt(), 1);
    ASSERT_EQ(m_new.PntsArray().Count(), 2);
    EXPECT_EQ(NewPnt(0).m_pos, Vec3<double>(30, 1, 0));
    // The group's point UV goes with its first reference, joined to that reference's own.
    EXPECT_TRUE(NewPnt(0).m_cuv.IsEmpty());
    EXPECT_EQ(e.Ref(0).Uv().StartI(), 0);
    EXPECT_EQ(e.Ref(0).Uv().Size(), 2);
    EXPECT_DOUBLE_EQ(m_new.Uv().Get(0).m_u, 0.3);
    EXPECT_DOUBLE_EQ(m_new.Uv().Get(1).m_u, 0.4);
    EXPECT_TRUE(e.Ref(1).Uv().IsEmpty());
}

TEST_F(RemapFixture, ReferencesInStatesTheWalkRefusesStop)
{
    FakeElem& e = NewElem();
    e.Set({{2, -1}});
    EXPECT_ASRT(RemapAll(0), "AllocRemapFast", "false");
    e.Set({{2, 1}});
    EXPECT_ASRT(RemapAll(0), "MergedFirst", "m_mpnt");
    e.Set({{-1, 0}});
    EXPECT_ASRT(RemapAll(0), "AllocRemapFast", "p.Type().IsErr()");
    // A store that already holds points cannot take the exact sizes.
    e.Set({{2, 0}});
    m_new.AddPnt(Vec3<double>());
    EXPECT_ASRT(RemapAll(0), "AllocArrayMem", "m_count==0 && m_count_mem==0");
}

TEST_F(RemapFixture, ConstructorModes)
{
    EXPECT_ASRT(Remap<double>(m_old, m_old, 0), "Remap", "new_points.IsOtherPoints(old_points)");
    EXPECT_ASRT(Remap<double>(m_new, m_old, 2), "Remap", "false");
    Remap<double> remap(m_new, m_old, 0);
    ASSERT_EQ(remap.m_oldnew_pntI.Count(), 5);
    EXPECT_EQ(remap.m_oldnew_pntI.Get(4), -1);
    EXPECT_EQ(m_new.PntsArray().m_count_mem, 5);

    // Point by point, each old point copied on first use; a host point moved keeps its host index.
    m_new.UvM().ReAllocArrayMem(5);
    const Vec3<double> moved(9, 9, 9);
    EXPECT_EQ(remap.RemapOldPntFast(3, &moved), 0);
    EXPECT_EQ(remap.RemapOldPntFast(1, nullptr), 1);
    EXPECT_EQ(remap.RemapOldPntFast(3, nullptr), 0);
    EXPECT_TRUE(NewPnt(0).IsOldModif());
    EXPECT_EQ(NewPnt(0).m_platf_pnt, 103);
    EXPECT_TRUE(NewPnt(1).IsPlatf());
    EXPECT_EQ(NewPnt(1).m_cuv.StartI(), 1);
    EXPECT_TRUE(NewPnt(0).m_cpt.IsEmpty());
    EXPECT_EQ(NewPnt(0).m_elempnt, -1);
    EXPECT_ASRT(remap.RemapOldPntFast(-1, nullptr), "RemapOldPntFast", "oldI!=-1");
    m_old.PntsArrayM().GetM(2).m_state = 0;
    EXPECT_ASRT(remap.RemapOldPntFast(2, nullptr), "RemapOldPntFast", "oldpnt.IsNew()");
}

// Only the listed elements count; an empty list marks and reserves nothing.
TEST_F(RemapFixture, AllocRemapMemReservesForTheChosenElements)
{
    struct Case {
        std::vector<int> chosen;
        std::vector<int> entries;  // per old point
        int pnt_mem, uv_mem;
    };
    constexpr int U = Remap<double>::kUnused;
    const Case cases[] = {
        // 3 new points for point 0, 1 for point 2; two point UV entries, two of the reference
        {{0}, {-1, U, -1, U, U}, 4, 4},
        {{}, {U, U, U, U, U}, 0, 0},
    };
    for (const Case& c : cases) {
        Points<double> fresh;
        Container<FakeElem> elems;
        elems.AddNew(1).Set({{0, -1}, {2, -1}, {0, -1}});
        elems.AddNew(1).Set({{4, -1}});
        elems.GetM(0).RefM(1).m_duv = Interval1D(0, 2);
        Remap<double> remap(fresh, m_old);
        DynamicArray<int> chosen;
        for (int e : c.chosen)
            chosen.AddItemToArray(e, 1);
        DynamicArray<int> counts;
        for (int n : {3, 0, 1, 1, 1})
            counts.AddItemToArray(n, 5);
        remap.AllocRemapMem(elems, chosen, &counts);
        std::vector<int> entries;
        for (int i = 0; i < remap.m_oldnew_pntI.Count(); i++)
            entries.push_back(remap.m_oldnew_pntI.Get(i));
        EXPECT_EQ(entries, c.entries) << c.chosen.size();
        EXPECT_EQ(fresh.PntsArray().m_count_mem, c.pnt_mem) << c.chosen.size();
        EXPECT_EQ(fresh.Uv().m_count_mem, c.uv_mem) << c.chosen.size();
    }
}

} // namespace

}  // namespace Remap_test
