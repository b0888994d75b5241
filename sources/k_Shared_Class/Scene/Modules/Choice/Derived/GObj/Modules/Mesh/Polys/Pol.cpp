#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Geometry/Plane.h"

namespace {

constexpr int kMaxCachedPols = 65536;
// A loop's block of four corners, from malloc so that the loop's array can
// still grow or free it.
constexpr int kCachedCorners = 4;
using CornerBlocks = BlockCache<kCachedCorners * sizeof(int), kMaxCachedPols, __STDCPP_DEFAULT_NEW_ALIGNMENT__, true>;

// The angle between two vectors, acos of the clamped cosine; -1 when either
// has zero length.
double AngleOrMinus(const Vec3<double>& a, const Vec3<double>& b, double lb)
{
    const double la = a.Length();
    if (la == 0 || lb == 0)
        return -1;
    double c = a.Dot(b) / (la * lb);
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c);
}

} // namespace

void* Pol::operator new(std::size_t size)
{
    return BlockCache<sizeof(Pol), kMaxCachedPols>::Take(size);
}

void Pol::operator delete(void* p, std::size_t size) noexcept
{
    BlockCache<sizeof(Pol), kMaxCachedPols>::Give(p, size);
}

Pol::~Pol()
{
    // Only a block of exactly four corners is known to be large enough.
    if (m_polpnt.m_count_mem == kCachedCorners) {
        CornerBlocks::Give(m_polpnt.m_array, kCachedCorners * sizeof(int));
        m_polpnt.m_array = nullptr;
        m_polpnt.m_count = 0;
        m_polpnt.m_count_mem = 0;
    }
}

Pol::Pol(Points<double>& store, const Pol& src) : m_pnts(&store)
{
    if (src.m_polpnt.Count() == 0)
        return;
    CopyAttrs(src);
    m_polpnt.AllocArray(src.m_polpnt.Count());
    for (int i = 0; i < src.m_polpnt.Count(); i++)
        m_polpnt.GetM(i) = src.m_polpnt.Get(i);
    if (src.m_pol2D.IsObj())
        m_pol2D.MoveObj(new Pol2D(*src.m_pol2D));
    m_box = src.m_box;
    m_bubble = src.m_bubble;
}

void Pol::RefreshBounds()
{
    m_box.SetFromPntIndices(*m_pnts, m_polpnt);
    m_bubble.SetBoxPersp(m_box);
}

void Pol::ReserveCorners(int count)
{
    ASRT(m_polpnt.Count()==0);
    if (count <= kCachedCorners && m_polpnt.m_count_mem == 0) {
        // The capacity stays the count, as the array's own allocation gives it.
        m_polpnt.m_array = static_cast<int*>(CornerBlocks::Take(kCachedCorners * sizeof(int)));
        m_polpnt.m_count_mem = count;
    } else {
        m_polpnt.AllocArray(count);
        m_polpnt.SetCount(0);
    }
}

bool Pol::AllocPol(const int* pnts, int count)
{
    ASRT(m_polpnt.Count()==0 && m_polpnt.Count()==0);
    if (count < 2)
        return false;
    const int n = m_pnts->Count();
    ReserveCorners(count);
    // One pass over the indices, each checked on its way in: the kept
    // corners, and the box grown by them in order as RefreshBounds grows it.
    const Pnt<double>* at = m_pnts->PntsArray().m_array;
    int* loop = m_polpnt.m_array;
    ASRT(pnts[0]>=0 && pnts[0]<n);
    loop[0] = pnts[0];
    int kept = 1;
    m_box.m_min = at[pnts[0]].m_pos;
    m_box.m_max = m_box.m_min;
    m_box.m_active = true;
    for (int i = 1; i < count; i++) {
        ASRT(pnts[i]>=0 && pnts[i]<n);
        if (pnts[i] == loop[kept - 1])
            continue;
        loop[kept] = pnts[i];
        kept = kept + 1;
        m_box.AddPnt(at[pnts[i]].m_pos);
    }
    m_polpnt.SetCount(kept);
    m_bubble.SetBoxPersp(m_box);
    return true;
}

bool Pol::AllocPol(const DynamicArray<int>& pnts)
{
    return AllocPol(pnts.m_array, pnts.Count());
}

bool Pol::AllocPol(const DynamicArray<Vec3<double>>& polpntpos)
{
    ASRT(polpntpos.Count()>=2);
    DynamicArray<int> idx;
    idx.AllocArray(polpntpos.Count());
    for (int i = 0; i < polpntpos.Count(); i++)
        idx.GetM(i) = m_pnts->AddPnt(polpntpos.Get(i));
    return AllocPol(idx);
}

bool Pol::AllocPol(Container<DynamicArray<int>>& loops, double tol, bool* holes_joined)
{
    if (holes_joined != nullptr)
        *holes_joined = true;
    ASRT(m_polpnt.Count()==0 && m_polpnt.Count()==0);
    if (!AllocPol(loops.Get(0)))
        return false;
    Alloc2d();
    // An outline of two corners (a ring that cleaning left degenerate) has
    // no plane and no inside: it stays the polygon, without holes.
    if (loops.Count() <= 1 || !m_pol2D->orientbool)
        return true;
    const Pol2D& outer = *m_pol2D;
    const bool orient = outer.Orient();
    Container<Pol2D> holes;
    for (int i = 1; i < loops.Count(); i++) {
        Pol2D* h = new Pol2D(*m_pnts, loops.GetM(i), false, true, true, &outer.m_cs, orient);
        if (h->polpntpos2D.Count() < 2) {
            delete h;
            continue;
        }
        holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem, h, loops.Count() - 1);
    }
    const bool joined = AddPolHoles(holes, tol);
    if (holes_joined != nullptr)
        *holes_joined = joined;
    return true;
}

void Pol::Alloc2d()
{
    ASRT(m_pol2D.IsEmpty() && "Polygon::Alloc2d() error!");
    m_pol2D.MoveObj(new Pol2D(*m_pnts, m_polpnt, true, true, false));
}

void Pol::Alloc2d(const CSys<double>& cs)
{
    ASRT(m_pol2D.IsEmpty() && "Polygon::Alloc2d() error!");
    m_pol2D.MoveObj(new Pol2D(*m_pnts, m_polpnt, true, true, true, &cs));
}

bool Pol::PolOrientation() const
{
    ASRT(m_pol2D.IsObj());
    return m_pol2D->Orient();
}

bool Pol::RotateStartToCorner(const Vec3<double>& dir)
{
    const int n = m_polpnt.Count();
    if (n < 3)
        return false;
    m_pol2D.ResetObj();
    Vec3<double> normal;
    double best = std::numbers::pi;
    int best_i = 0;
    // Start i is the loop turned i times by one (the last first): its
    // corner is at i's old places n - i, n - i + 1 and n - i - 1, so the
    // corners are weighed in place and the loop turned once.
    const auto pos = [&](int k) { return m_pnts->PntsArray().Get(m_polpnt.Get(k % n)).m_pos; };
    const double dir_len = dir.Length();
    for (int i = 0; i < n; i++) {
        if (!CalcPlaneNorm3Pnt(normal, pos(n - i), pos(n - i + 1), pos(2 * n - i - 1)))
            continue;
        double a = AngleOrMinus(normal, dir, dir_len);
        if (a > std::numbers::pi / 2)
            a = std::fabs(a - std::numbers::pi);
        if (a < best) {
            best = a;
            best_i = i;
            // An angle is at least 0 (-1 for all when dir is zero): a later
            // corner could not take over.
            if (best <= 0)
                break;
        }
    }
    std::rotate(&m_polpnt.GetM(0), &m_polpnt.GetM(0) + (n - best_i) % n, &m_polpnt.GetM(0) + n);
    if (!m_pnts->CalcIndexedPolygonNormal(m_polpnt, normal))
        return true;
    // Faced by the loop's area vector, not by the start corner's normal,
    // which points the other way where that corner is reflex; the start
    // has a normal, so nothing is rotated there.
    int rot = 0;
    PolLoopOrder::OrientToDir(rot, *m_pnts, m_polpnt, dir);
    return true;
}

void Pol::Triangulate(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss)
{
    if (m_pol2D.IsEmpty())
        Alloc2d();
    Pol2D& p = *m_pol2D;
    if (!p.orientbool)
        p.RefreshOrient();
    Pol2D::Triangulate(pnts, poss, p, m_polpnt, p.Orient());
}
