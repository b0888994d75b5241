#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "testing/AsrtDeath.h"

namespace Points_test {

namespace {

std::vector<unsigned char> Bytes(const MemBlock& block)
{
    std::vector<unsigned char> out(block.Size());
    MemBlockReader reader(block);
    if (!out.empty())
        reader.ReadNextRaw(out.data(), out.size());
    return out;
}

template <class T>
std::vector<unsigned char> ExportBytes(const Points<T>& pnts)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    EXPECT_TRUE(pnts.Export(writer));
    return Bytes(block);
}

void Put(std::vector<unsigned char>& out, const void* v, size_t n)
{
    const unsigned char* b = static_cast<const unsigned char*>(v);
    out.insert(out.end(), b, b + n);
}

template <class V>
void Put(std::vector<unsigned char>& out, V v)
{
    Put(out, &v, sizeof(v));
}

template <class T>
bool ImportBytes(Points<T>& pnts, const std::vector<unsigned char>& bytes)
{
    MemBlock block(7);  // small blocks: records straddle them
    MemBlockWriter writer(block);
    writer.WriteNextRaw(bytes.data(), bytes.size());
    MemBlockReader reader(block);
    return pnts.Import(reader);
}

// (1,2,3) without uv and (4,5,6) with entry 0; one entry (set 0, u 0.5, v 0.25).
template <class T>
void TwoPointStore(Points<T>& pnts)
{
    pnts.AddPnt(Vec3<T>(1, 2, 3));
    pnts.AddPnt(Vec3<T>(4, 5, 6));
    pnts.PntsArrayM().GetM(1).m_cuv = Interval1D(0, 1);
    pnts.PntsArrayM().GetM(1).m_platf_pnt = 12;
    pnts.PntsArrayM().GetM(1).m_cpt = Interval1D(3, 2);
    pnts.PntsArrayM().GetM(1).m_elempnt = 9;
    pnts.UvM().AddItemToArray(PntUv<T>{0, T(0.5), T(0.25)}, 1);
}

template <class T>
std::vector<unsigned char> TwoPointBytes()
{
    std::vector<unsigned char> b;
    Put(b, std::int32_t(2));
    for (T v : {T(1), T(2), T(3)})
        Put(b, v);
    Put(b, std::int32_t(-1));
    Put(b, std::int32_t(0));
    for (T v : {T(4), T(5), T(6)})
        Put(b, v);
    Put(b, std::int32_t(0));
    Put(b, std::int32_t(1));
    Put(b, std::int32_t(1));
    Put(b, T(0.5));
    Put(b, T(0.25));
    Put(b, std::int32_t(0));  // the set index after u and v
    return b;
}

TEST(PointStore, NewPointRecord)
{
    Points<double> pnts;
    EXPECT_EQ(pnts.AddPnt(Vec3<double>(1, 2, 3)), 0);
    EXPECT_EQ(pnts.AddPnt(Vec3<double>(4, 5, 6)), 1);
    EXPECT_EQ(pnts.PntsArray().m_count_mem, 2);  // grows by one
    const Pnt<double>& rec = pnts.PntsArray().Get(1);
    const std::int32_t ints[7] = {2, -1, -1, 0, -1, 0, -1};
    EXPECT_EQ(std::memcmp(&rec.m_state, ints, sizeof(ints)), 0);
    EXPECT_TRUE(rec.IsNew());
    EXPECT_FALSE(rec.IsPlatfPnt());
    EXPECT_FALSE(pnts.IsTopo());
    Points<double> other;
    EXPECT_TRUE(pnts.IsThisPoints(pnts));
    EXPECT_TRUE(pnts.IsOtherPoints(other));
}

TEST(PointStore, EmptyStoreExportsTwoZeroCounts)
{
    Points<double> pnts;
    EXPECT_EQ(ExportBytes(pnts), std::vector<unsigned char>(8, 0));
    Points<double> back;
    EXPECT_TRUE(ImportBytes(back, ExportBytes(pnts)));
    EXPECT_EQ(back.PntsArray().Count(), 0);
    EXPECT_EQ(back.Uv().m_count_mem, 0);
}

template <class T>
class PointStoreStream : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(PointStoreStream, RealTypes);

TYPED_TEST(PointStoreStream, ExportsTheWrittenLayoutAndImportsItBack)
{
    using T = TypeParam;
    Points<T> pnts;
    TwoPointStore(pnts);
    const std::vector<unsigned char> bytes = ExportBytes(pnts);
    EXPECT_EQ(bytes.size(), sizeof(T) == 8 ? 92u : 60u);
    EXPECT_EQ(bytes, TwoPointBytes<T>());

    Points<T> back;
    ASSERT_TRUE(ImportBytes(back, bytes));
    ASSERT_EQ(back.PntsArray().Count(), 2);
    const Pnt<T>& rec = back.PntsArray().Get(1);
    EXPECT_EQ(rec.m_pos, Vec3<T>(4, 5, 6));
    EXPECT_TRUE(rec.IsNew());
    EXPECT_EQ(rec.m_platf_pnt, -1);
    EXPECT_EQ(rec.m_cpt.StartI(), -1);
    EXPECT_EQ(rec.m_cpt.Size(), 0);
    EXPECT_EQ(rec.m_elempnt, -1);
    EXPECT_EQ(rec.m_cuv.StartI(), 0);
    EXPECT_EQ(rec.m_cuv.Size(), 1);
    ASSERT_EQ(back.Uv().Count(), 1);
    EXPECT_EQ(back.Uv().m_count_mem, 1);
    EXPECT_EQ(back.Uv().Get(0).m_u, T(0.5));
    EXPECT_EQ(back.Uv().Get(0).m_v, T(0.25));
    EXPECT_EQ(ExportBytes(back), bytes);
}

TYPED_TEST(PointStoreStream, BadStreamsLeaveTheStoreAsItWas)
{
    using T = TypeParam;
    const std::vector<unsigned char> good = TwoPointBytes<T>();
    const size_t pnt = 3 * sizeof(T) + 8;
    auto patch = [&](size_t at, std::int32_t v) {
        std::vector<unsigned char> b = good;
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    const size_t m_at = 4 + 2 * pnt;
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"nothing", {}},
        {"negative n", patch(0, -1)},
        {"n beyond the bytes", patch(0, 3)},
        {"n near the int limit", patch(0, 0x7fffffff)},
        {"cut inside a point", std::vector<unsigned char>(good.begin(), good.begin() + 4 + pnt + 5)},
        {"no m", std::vector<unsigned char>(good.begin(), good.begin() + m_at)},
        {"negative m", patch(m_at, -1)},
        {"m beyond the bytes", patch(m_at, 2)},
        {"cut inside an entry", std::vector<unsigned char>(good.begin(), good.end() - 1)},
        {"negative uv count", patch(4 + 3 * sizeof(T) + 4, -1)},
        {"negative uv start", patch(4 + pnt + 3 * sizeof(T), -1)},
        {"uv end past m", patch(4 + pnt + 3 * sizeof(T), 1)},
        {"uv count past m", patch(4 + pnt + 3 * sizeof(T) + 4, 2)},
    };
    for (const auto& c : cases) {
        Points<T> empty;
        EXPECT_FALSE(ImportBytes(empty, c.bytes)) << c.what;
        EXPECT_EQ(ExportBytes(empty), std::vector<unsigned char>(8, 0)) << c.what;
        EXPECT_EQ(empty.Uv().m_count_mem, 0) << c.what;

        Points<T> held;
        held.AddPnt(Vec3<T>(7, 8, 9));
        held.AddPnt(Vec3<T>(1, 1, 1));
        const std::vector<unsigned char> before = ExportBytes(held);
        EXPECT_FALSE(ImportBytes(held, c.bytes)) << c.what;
        EXPECT_EQ(ExportBytes(held), before) << c.what;
        EXPECT_EQ(held.Uv().m_count_mem, 0) << c.what;
    }
    // A count of 0 with any start is no entry at all.
    Points<T> zero;
    EXPECT_TRUE(ImportBytes(zero, patch(4 + 3 * sizeof(T), -7)));
}

TEST(PointStoreStream, ImportAppendsAfterHeldPoints)
{
    Points<double> pnts;
    pnts.AddPnt(Vec3<double>(9, 9, 9));
    ASSERT_TRUE(ImportBytes(pnts, TwoPointBytes<double>()));
    ASSERT_EQ(pnts.PntsArray().Count(), 3);
    EXPECT_EQ(pnts.PntsArray().Get(0).m_pos, Vec3<double>(9, 9, 9));
    EXPECT_EQ(pnts.PntsArray().Get(2).m_pos, Vec3<double>(4, 5, 6));
}

TEST(PointStoreDeath, ImportNeedsAnEmptyUvTable)
{
    Points<double> pnts;
    TwoPointStore(pnts);
    EXPECT_ASRT(ImportBytes(pnts, TwoPointBytes<double>()), "Import", "m_uv.m_count==0 && m_uv.m_count_mem==0");
}

TEST(PointStore, OldPointsAndTheirMirror)
{
    Points<double> pnts;
    DynamicArray<Vec3<double>> pos;
    DynamicArray<int> out;
    pos.AddItemToArray(Vec3<double>(1, 2, 3), 2);
    pos.AddItemToArray(Vec3<double>(-1, 5, 0), 2);
    out.AddItemToArray(4, 2);
    out.AddItemToArray(0, 2);
    pnts.AddOldPoints(pos, out);
    ASSERT_EQ(pnts.PntsArray().Count(), 2);
    EXPECT_TRUE(pnts.PntsArray().Get(0).IsOld());
    EXPECT_EQ(pnts.PntsArray().Get(0).m_elempnt, 4);
    EXPECT_EQ(pnts.PntsArray().m_count_mem, 2);

    CSys<double> cs;
    cs.SetIdentity();
    // The plane x = 0 (through the origin, holding y and the z axis).
    pnts.MirrorPnts(cs, Vec3<double>(0, 0, 0), Vec3<double>(0, 1, 0));
    EXPECT_EQ(pnts.PntsArray().Get(0).m_pos, Vec3<double>(-1, 2, 3));
    EXPECT_EQ(pnts.PntsArray().Get(1).m_pos, Vec3<double>(1, 5, 0));
    EXPECT_TRUE(pnts.PntsArray().Get(1).IsOldModif());

    // Degenerate planes move nothing but still mark every point moved.
    for (const Vec3<double>& p1 : {Vec3<double>(2, 2, 2), Vec3<double>(2, 2, 7)}) {
        Points<double> again;
        again.AddOldPoints(pos, out);
        again.MirrorPnts(cs, Vec3<double>(2, 2, 2), p1);
        EXPECT_EQ(again.PntsArray().Get(0).m_pos, Vec3<double>(1, 2, 3));
        EXPECT_TRUE(again.PntsArray().Get(0).IsOldModif());
        EXPECT_TRUE(again.PntsArray().Get(1).IsOldModif());
    }
    EXPECT_ASRT(pnts.MirrorPnts(cs, Vec3<double>(), Vec3<double>(1, 0, 0)), "MoveOld", "IsOld()");

    out.GetM(1) = -1;
    Points<double> bad;
    EXPECT_ASRT(bad.AddOldPoints(pos, out), "AllocElemPnt", "m_elempnt>=0");
    out.DeleteLast();
    DynamicArray<Vec3<double>> one;
    one.AddItemToArray(Vec3<double>(), 1);
    out.AddItemToArray(3, 1);
    EXPECT_ASRT(bad.AddOldPoints(one, out), "AddOldPoints", "pntpos.Count()==elempnt.Count()");
}

TEST(PointStore, RecordStateChanges)
{
    Pnt<float> rec;
    rec.AllocNew(Vec3<float>());
    EXPECT_ASRT(rec.MoveOld(Vec3<float>()), "MoveOld", "IsOld()");
    rec.MoveNew(Vec3<float>(1, 1, 1));
    rec.SetNewWritten(5);
    EXPECT_TRUE(rec.IsNewWritten());
    EXPECT_EQ(rec.m_elempnt, 5);
    EXPECT_ASRT(rec.SetNewWritten(6), "SetNewWritten", "IsNew()");
    EXPECT_ASRT(rec.PlatfPnt(), "PlatfPnt", "IsPlatfPnt()");
    rec.AllocUv(Interval1D(0, 2));
    EXPECT_ASRT(rec.AllocUv(Interval1D(2, 2)), "AllocUv", "m_cuv.IsEmpty()");
}

TEST(PointStore, RefreshNewPntGivesFreeReferencesTheirOwnPoints)
{
    Points<double> pnts;
    pnts.AddPnt(Vec3<double>());
    ObjectArray<PntPw<double>> refs;
    ::ReAllocObjArray(refs.m_array, 5, refs.m_count, refs.m_count_mem);
    for (int i = 0; i < 5; i++)
        refs.GetM(i).Alloc(Vec3<double>(i, 0, 0), -1);
    refs.GetM(1).m_pnt = 0;
    // A closed quadratic: the last two repeat the first two.
    pnts.RefreshNewPnt(refs, 2);
    EXPECT_EQ(pnts.PntsArray().Count(), 3);
    EXPECT_EQ(pnts.PntsArray().m_count_mem, 6);  // grown by the reference count
    const int want[5] = {1, 0, 2, 1, 0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(refs.Get(i).Pnt(), want[i]) << i;
    EXPECT_EQ(pnts.PntsArray().Get(2).m_pos, Vec3<double>(2, 0, 0));
    EXPECT_TRUE(pnts.PntsArray().Get(2).IsNew());
    pnts.RefreshNewPnt(refs, 2);
    EXPECT_EQ(pnts.PntsArray().Count(), 3);

    refs.GetM(0).DirtyOldPnt();
    EXPECT_ASRT(pnts.RefreshNewPnt(refs, 0), "RefreshNewPnt", "p[i].IsNotRemap()");
}

TEST(PointStore, RemapPCopiesEachOldPointOnce)
{
    Points<double> old_store, new_store;
    for (int i = 0; i < 3; i++)
        old_store.AddPnt(Vec3<double>(i, 1, 1));
    old_store.PntsArrayM().GetM(2).m_platf_pnt = 17;
    DynamicArray<int> map;
    for (int i = 0; i < 3; i++)
        map.AddItemToArray(-1, 3);

    PntPw<double> a, b, free_ref;
    a.Alloc(Vec3<double>(2, 1, 1), 2);
    b.Alloc(Vec3<double>(2, 1, 1), 2);
    a.DirtyOldPnt();
    b.DirtyOldPnt();
    free_ref.Alloc(Vec3<double>(), -1);
    free_ref.m_remap = 2;  // never looked at
    new_store.RemapP(free_ref, map, old_store.PntsArray(), 2);
    EXPECT_EQ(free_ref.m_remap, 2);
    EXPECT_EQ(new_store.PntsArray().Count(), 0);

    new_store.RemapP(a, map, old_store.PntsArray(), 2);
    new_store.RemapP(b, map, old_store.PntsArray(), 2);
    EXPECT_EQ(a.Pnt(), 0);
    EXPECT_EQ(b.Pnt(), 0);
    ASSERT_EQ(new_store.PntsArray().Count(), 1);
    EXPECT_EQ(new_store.PntsArray().m_count_mem, 2);
    const Pnt<double>& copied = new_store.PntsArray().Get(0);
    EXPECT_EQ(copied.m_pos, Vec3<double>(2, 1, 1));
    EXPECT_EQ(copied.m_platf_pnt, 17);  // every field comes along
    EXPECT_TRUE(copied.IsNew());
    EXPECT_EQ(map.Get(2), 0);
    EXPECT_EQ(map.Get(0), -1);

    DynamicArray<int> short_map;
    a.DirtyOldPnt();
    EXPECT_ASRT(new_store.RemapP(a, short_map, old_store.PntsArray(), 2), "RemapP",
                "old_pnts.Count()==pnt_old_new.Count()");
    PntP<double> current;
    current.Alloc(Vec3<double>(), 1);
    EXPECT_ASRT(new_store.RemapP(current, map, old_store.PntsArray(), 2), "OldPnt", "IsOldRemap()");
}

// A 4 x 3 net whose last 2 rows and last column repeat (two closed
// directions): only the distinct free items get points, then the repeats
// copy the distinct ones whole. Without repeats every free item gets one.
TEST(PointStore, RefreshNewPntOverANetCopiesTheRepeats)
{
    for (const bool closed : {true, false}) {
        Points<double> store;
        store.AddPnt(Vec3<double>(9, 9, 9));
        DynamicGrid<PntPw<double>> net;
        net.Alloc(4, 3);
        for (int u = 0; u < 4; u++)
            for (int v = 0; v < 3; v++) {
                net.GetM(u, v).Alloc(Vec3<double>(u, v, 1), -1);
                net.GetM(u, v).ChangeWeight(2);
            }
        net.GetM(1, 1).Alloc(Vec3<double>(9, 9, 9), 0);
        const int a = closed ? 2 : 0, b = closed ? 1 : 0;
        store.RefreshNewPnt(net, a, b);
        // Distinct items: rows 0, 1 and columns 0, 1 when closed, all otherwise.
        const int fresh = closed ? 3 : 11;
        ASSERT_EQ(store.PntsArray().Count(), 1 + fresh);
        EXPECT_EQ(store.PntsArray().m_count_mem, 1 + 12);
        EXPECT_EQ(net.Get(1, 1).Pnt(), 0);
        EXPECT_EQ(net.Get(0, 0).Pnt(), 1);
        EXPECT_EQ(store.PntsArray().Get(1).m_pos, Vec3<double>(0, 0, 1));
        EXPECT_TRUE(store.PntsArray().Get(1).IsNew());
        for (int u = 0; u < 4; u++)
            for (int v = 0; v < 3; v++) {
                const PntPw<double>& q = net.Get(u, v);
                const PntPw<double>& src = net.Get(u % (4 - a), v % (3 - b));
                EXPECT_EQ(q.Pnt(), src.Pnt()) << u << " " << v;
                EXPECT_EQ(q.m_posw, src.m_posw) << u << " " << v;
                EXPECT_EQ(store.PntsArray().Get(q.Pnt()).m_pos, q.Pos()) << u << " " << v;
            }
    }
    DynamicGrid<PntP<double>> net;
    net.Alloc(2, 2);
    net.GetM(1, 0).m_remap = 0;
    Points<double> store;
    EXPECT_ASRT(store.RefreshNewPnt(net, 0, 0), "RefreshNewPnt", "p[u][v].IsNotRemap()");
}

TEST(PointStore, RemapPOverANetMovesEveryItem)
{
    Points<double> old_store, new_store;
    for (int i = 0; i < 4; i++)
        old_store.AddPnt(Vec3<double>(i, 0, 0));
    DynamicArray<int> map;
    for (int i = 0; i < 4; i++)
        map.AddItemToArray(-1, 4);
    DynamicGrid<PntP<double>> net;
    net.Alloc(2, 3);
    const int pnt[2][3] = {{3, 1, -1}, {1, 2, 3}};
    for (int u = 0; u < 2; u++)
        for (int v = 0; v < 3; v++) {
            net.GetM(u, v).Alloc(Vec3<double>(), pnt[u][v]);
            net.GetM(u, v).DirtyOldPnt();
        }
    new_store.RemapP(net, map, old_store.PntsArray());
    // New indices in the order of first use, u outer.
    const int want[2][3] = {{0, 1, -1}, {1, 2, 0}};
    for (int u = 0; u < 2; u++)
        for (int v = 0; v < 3; v++) {
            EXPECT_TRUE(net.Get(u, v).IsNotRemap());
            EXPECT_EQ(net.Get(u, v).Pnt(), want[u][v]) << u << " " << v;
        }
    ASSERT_EQ(new_store.PntsArray().Count(), 3);
    EXPECT_EQ(new_store.PntsArray().Get(0).m_pos, Vec3<double>(3, 0, 0));
    EXPECT_EQ(new_store.PntsArray().m_count_mem, 6);
    DynamicArray<int> short_map;
    EXPECT_ASRT(new_store.RemapP(net, short_map, old_store.PntsArray()), "RemapP",
                "old_pnts.Count()==pnt_old_new.Count()");
}

TEST(PointStore, TopologyRecordOfAPoint)
{
    Points<double> pnts;
    pnts.AddPnt(Vec3<double>());
    pnts.AddPnt(Vec3<double>());
    for (int e = 0; e < 3; e++)
        pnts.PtM().AddItemToArray(PntTopo{e, 1, 0, e, 1, 0, 0}, 3);
    pnts.PntsArrayM().GetM(1).m_cpt = Interval1D(0, 3);
    EXPECT_TRUE(pnts.IsTopo());
    EXPECT_EQ(pnts.FindPntPtTopoI(1, PntTopo{2, -1, 0, 2, 1, 0, 0}), 2);
    EXPECT_EQ(pnts.FindPntPtTopoI(1, PntTopo{2, -1, 0, 2, 0, 0, 0}), -1);
    EXPECT_EQ(pnts.FindPntPtTopoI(0, PntTopo{0, -1, 0, 0, 1, 0, 0}), -1);
    EXPECT_ASRT(pnts.FindPntPtTopoI(1, PntTopo{}), "FindPntPtTopoI",
                "pt.ElemI>=0 && pt.Ih>=0 && pt.EdgI>=0 && pt.EdgPntI>=0");
}

TEST(PointStoreGeometry, IndexedPolygonNormal)
{
    Points<double> store;
    for (const Vec3<double>& p :
         {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0), Vec3<double>(0, 1, 0)})
        store.AddPnt(p);
    DynamicArray<int> sq;
    for (int i : {0, 1, 2, 3})
        sq.AddItemToArray(i, 1);
    Vec3<double> n(7, 7, 7);
    EXPECT_TRUE(store.CalcIndexedPolygonNormal(sq, n));
    EXPECT_EQ(n, Vec3<double>(0, 0, 1));
    DynamicArray<int> two;
    two.AddItemToArray(0, 1);
    two.AddItemToArray(1, 1);
    EXPECT_FALSE(store.CalcIndexedPolygonNormal(two, n));
    EXPECT_EQ(n, Vec3<double>(0, 0, 0));
    // Only the first corner and its two neighbours count: 0, 1, 3 reversed gives -z.
    DynamicArray<int> rev;
    for (int i : {0, 3, 2, 1})
        rev.AddItemToArray(i, 1);
    EXPECT_TRUE(store.CalcIndexedPolygonNormal(rev, n));
    EXPECT_EQ(n, Vec3<double>(0, 0, -1));
    DynamicArray<int> line;
    for (int i : {0, 1, 1})
        line.AddItemToArray(i, 1);
    EXPECT_FALSE(store.CalcIndexedPolygonNormal(line, n));
}

// Edge i runs from corner i to corner i + 1, the last edge back to the
// first corner; the point along an edge is not clamped to it.
TEST(PointStoreGeometry, EdgeMiddleDirectionAndPointOfAPolygonEdge)
{
    Points<double> store;
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(2, 0, 0), Vec3<double>(2, 2, 0),
                                  Vec3<double>(0, 2, 0), Vec3<double>(2, 0, 0)})
        store.AddPnt(p);
    DynamicArray<int> sq;
    for (int i : {0, 1, 2, 3})
        sq.AddItemToArray(i, 1);
    const struct {
        int edge;
        double x;
        Vec3<double> mid, dir, at;
    } cases[] = {
        {0, 0.25, {1, 0, 0}, {1, 0, 0}, {0.5, 0, 0}},
        {0, 1.5, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}},
        {2, 0, {1, 2, 0}, {-1, 0, 0}, {2, 2, 0}},
        {3, 0.25, {0, 1, 0}, {0, -1, 0}, {0, 1.5, 0}},
        {3, -1, {0, 1, 0}, {0, -1, 0}, {0, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        Vec3<double> mid, dir, at;
        store.CalcEdgeMidPnt(sq, c.edge, mid);
        store.CalcEdgeVec(sq, dir, c.edge);
        store.CalcEdgePnt(sq, at, c.edge, c.x);
        EXPECT_EQ(mid, c.mid);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(at, c.at);
    }
    // Corners 1 and 4 share a position: no direction.
    DynamicArray<int> slit;
    for (int i : {1, 4, 2})
        slit.AddItemToArray(i, 1);
    Vec3<double> dir(7, 7, 7);
    store.CalcEdgeVec(slit, dir, 0);
    EXPECT_EQ(dir, Vec3<double>(0, 0, 0));
}

TEST(PointStoreGeometry, IndexedPolygonCornersInCornerOrder)
{
    Points<double> store;
    for (const Vec3<double>& p : {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 2, 3)})
        store.AddPnt(p);
    DynamicArray<int> tri;
    for (int i : {2, 0, 1})
        tri.AddItemToArray(i, 1);
    DynamicArray<Vec3<double>> pnts;
    ASSERT_TRUE(store.IndexedPolygonToPnts(tri, pnts));
    ASSERT_EQ(pnts.Count(), 3);
    EXPECT_EQ(pnts.Get(0), Vec3<double>(1, 2, 3));
    EXPECT_EQ(pnts.Get(1), Vec3<double>(0, 0, 0));
    EXPECT_EQ(pnts.Get(2), Vec3<double>(1, 0, 0));

    tri.DeleteLast();
    EXPECT_FALSE(store.IndexedPolygonToPnts(tri, pnts));
    EXPECT_EQ(pnts.Count(), 3);
}

TEST(PointStoreGeometry, QuadGridLengthsRunDownRowsAndAlongColumns)
{
    Points<double> store;
    store.AddPnt(Vec3<double>(0, 0, 0));
    store.AddPnt(Vec3<double>(3, 4, 0));   // 5 from point 0
    store.AddPnt(Vec3<double>(3, 4, 2));   // 2 from point 1
    DynamicGrid<int> one;
    one.Alloc(1, 1);
    one.GetM(0, 0) = 1;
    DynamicGrid<Vec2<double> > out1;
    store.CalcQuadGridLengths(out1, one);
    ASSERT_EQ(out1.CountU(), 1);
    ASSERT_EQ(out1.CountV(), 1);
    EXPECT_EQ(out1.Get(0, 0).x, 0);
    EXPECT_EQ(out1.Get(0, 0).y, 0);
    DynamicGrid<int> col;
    col.Alloc(3, 1);
    for (int i = 0; i < 3; i++)
        col.GetM(i, 0) = i;
    DynamicGrid<Vec2<double> > out3;
    store.CalcQuadGridLengths(out3, col);
    const double xs[3] = {0, 5, 7};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(out3.Get(i, 0).x, xs[i]);
        EXPECT_EQ(out3.Get(i, 0).y, 0);
    }
    // 2 x 2: y accumulates along each row, x down each column.
    DynamicGrid<int> quad;
    quad.Alloc(2, 2);
    quad.GetM(0, 0) = 0;
    quad.GetM(0, 1) = 1;
    quad.GetM(1, 0) = 2;
    quad.GetM(1, 1) = 0;
    DynamicGrid<Vec2<double> > q;
    store.CalcQuadGridLengths(q, quad);
    EXPECT_DOUBLE_EQ(q.Get(1, 0).x, std::sqrt(29.0));
    EXPECT_DOUBLE_EQ(q.Get(1, 1).x, 5);
    EXPECT_DOUBLE_EQ(q.Get(0, 1).y, 5);
    EXPECT_DOUBLE_EQ(q.Get(1, 1).y, std::sqrt(29.0));
    EXPECT_ASRT(store.CalcQuadGridLengths(q, quad), "Alloc", "CountU() == 0 && CountV() == 0");
    DynamicGrid<int> bad;
    bad.Alloc(1, 2);
    bad.GetM(0, 0) = 0;
    bad.GetM(0, 1) = -1;
    DynamicGrid<Vec2<double> > b;
    EXPECT_ASRT(store.CalcQuadGridLengths(b, bad), "Get", "index>=0 && index<Count()");
}

} // namespace

}  // namespace Points_test
