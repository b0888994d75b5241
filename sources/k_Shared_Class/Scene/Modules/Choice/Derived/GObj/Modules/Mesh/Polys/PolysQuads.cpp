// Quads fitted over mesh polygons: four outline corners chosen and ordered
// so that a walk from quad to quad across their sides keeps the grid's
// direction.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

using Pol2D = Polygon2D<Points<double>, double>;

// The first position of pntI in the outline, -1 when it is not on it.
int OutlinePos(const DynamicArray<int>& outline, int pntI)
{
    for (int k = 0; k < outline.Count(); k++)
        if (outline.Get(k) == pntI)
            return k;
    return -1;
}

// The outline point nearest to q in 2D, the first of equal distances.
int NearestPos(const Pol2D& pol2D, const Vec2<double>& q)
{
    int best = 0;
    double best_d = std::numeric_limits<double>::max();
    for (int k = 0; k < pol2D.polpntpos2D.Count(); k++) {
        const double d = (pol2D.polpntpos2D.Get(k) - q).Length();
        if (d < best_d) {
            best_d = d;
            best = k;
        }
    }
    return best;
}

// Corners by the corner-angle rule: the shared edge's points first, then the
// sharpest remaining corners. False when an edge point is off the outline.
bool CornersByAngle(DynamicArray<int>& corners, const Pol2D& pol2D, const DynamicArray<int>& outline,
                    const int* edge)
{
    const int L = outline.Count();
    DynamicArray<double> angles;
    for (int k = 0; k < L; k++)
        angles.AddItemToArray(pol2D.CornerAngle(k), L);
    if (edge != nullptr)
        for (int e = 0; e < 2; e++) {
            const int pos = OutlinePos(outline, edge[e]);
            if (pos < 0)
                return false;
            corners.AddItemToArray(pos, 4);
            angles.GetM(pos) = std::numeric_limits<double>::max();
        }
    while (corners.Count() < 4) {
        int best = 0;
        for (int k = 1; k < L; k++)
            if (angles.Get(k) < angles.Get(best))
                best = k;
        corners.AddItemToArray(best, 4);
        angles.GetM(best) = std::numeric_limits<double>::max();
    }
    return true;
}

// Corners by the rectangle rule: the outline points nearest the corners of
// the 2D bounding rectangle, a shared edge's points taking the place of the
// rectangle corners nearest them.
bool CornersByRectangle(DynamicArray<int>& corners, const Pol2D& pol2D, const DynamicArray<int>& outline,
                        const int* edge)
{
    const BBox2D<double>& box = pol2D.m_box;
    DynamicArray<Vec2<double>> rect;
    for (const Vec2<double>& c : {box.min, Vec2<double>(box.max.x, box.min.y), box.max,
                                  Vec2<double>(box.min.x, box.max.y)})
        rect.AddItemToArray(c, 4);
    if (edge != nullptr)
        for (int e = 0; e < 2; e++) {
            const int pos = OutlinePos(outline, edge[e]);
            if (pos < 0)
                return false;
            const Vec2<double>& q = pol2D.polpntpos2D.Get(pos);
            int nearest = 0;
            for (int r = 1; r < rect.Count(); r++)
                if ((rect.Get(r) - q).Length() < (rect.Get(nearest) - q).Length())
                    nearest = r;
            rect.GetM(nearest) = rect.Get(rect.LastI());
            rect.Reset(rect.Count() - 1);
            corners.AddItemToArray(pos, 4);
        }
    for (int r = 0; r < rect.Count(); r++)
        corners.AddItemToArray(NearestPos(pol2D, rect.Get(r)), 4);
    return true;
}

}  // namespace

int CalcShortestEdg(const Points<double>& pnts, const DynamicArray<int>& ring, bool closed)
{
    if (pnts.Count() < 2)
        return -1;
    const int n = ring.Count();
    const int edges = closed ? n : n - 1;
    int best = 0;
    double best_len = std::numeric_limits<double>::max();
    for (int i = 0; i < edges; i++) {
        const double len = (pnts.PntsArray().Get(ring.Get((i + 1) % n)).m_pos - pnts.PntsArray().Get(ring.Get(i)).m_pos)
                               .Length();
        if (len < best_len) {
            best_len = len;
            best = i;
        }
    }
    return best;
}

namespace {

// list takes count items, its memory kept where it holds them: the lists of
// a spare quad or of the scratch positions mostly do, and this runs for
// every polygon a walk fits.
[[gnu::always_inline]] inline void SizeList(DynamicArray<int>& list, int count)
{
    if (count <= list.CountMem())
        list.SetCount(count);
    else
        list.ReAllocArray(count);
}

// Whether a short outline visits a point twice; a longer one is left to the
// loop split, which finds out on its own.
bool HasNoRepeatedPnt(const DynamicArray<int>& polpnt)
{
    const int n = polpnt.Count();
    if (n > 8)
        return false;
    const int* p = polpnt.m_array;
    for (int i = 1; i < n; i++)
        for (int j = 0; j < i; j++)
            if (p[i] == p[j])
                return false;
    return true;
}

// Whether a polygon that is its only ring (three corners or more) turns
// counter-clockwise in its own frame: no projection kept on it is needed.
// The clear answer in line, the rest out of it: this runs for every quad
// a walk fits.
[[gnu::noinline]] bool IsRingCcwByProjection(const Pol& pol)
{
    if (pol.m_pol2D.IsObj())
        return pol.PolOrientation();
    static thread_local DynamicArray<Vec2<double>> scratch;
    return Pol2D::CalcOwnFrameOrient(pol.Pnts(), pol.m_polpnt, scratch);
}

bool IsRingCcw(const Pol& pol)
{
    if (!pol.m_pol2D.IsObj() && Pol2D::IsOwnFrameOrientClearlyCcw(pol.Pnts(), pol.m_polpnt))
        return true;
    return IsRingCcwByProjection(pol);
}

// The outline positions of pol in its own turning order, into positions.
// False for an outline of fewer than three points.
bool OutlinePositions(DynamicArray<int>& positions, Pol& pol)
{
    if (HasNoRepeatedPnt(pol.m_polpnt)) {
        const int n = pol.Count();
        if (n < 3)
            return false;
        const bool ccw = IsRingCcw(pol);
        SizeList(positions, n);
        for (int k = 0; k < n; k++)
            positions.m_array[k] = ccw ? k : n - 1 - k;
        return true;
    }
    if (!pol.m_pol2D.IsObj())
        pol.Alloc2d();
    Container<DynamicArray<int>> loops;
    pol.ExtractLoops(loops, false, true);
    if (loops.Count() == 0 || loops.Get(0).Count() < 3)
        return false;
    const DynamicArray<int>& ring = loops.Get(0);
    positions.ReAllocArray(ring.Count());
    for (int k = 0; k < ring.Count(); k++)
        positions.GetM(k) = ring.Get(k);
    if (!pol.PolOrientation())
        std::reverse(positions.m_array, positions.m_array + positions.Count());
    return true;
}

// The corners of an outline of three or four points: all four, or the
// three with the corner opposite the shortest edge doubled, so that the zero
// side lies across from it.
void CountCorners(int corners[4], const Points<double>& pnts, const DynamicArray<int>& outline)
{
    if (outline.Count() == 4) {
        for (int k = 0; k < 4; k++)
            corners[k] = k;
        return;
    }
    static const int doubled[3][4] = {{0, 1, 2, 2}, {0, 1, 2, 0}, {0, 1, 1, 2}};
    const int k = CalcShortestEdg(pnts, outline, true);
    for (int c = 0; c < 4; c++)
        corners[c] = doubled[k][c];
}

// The corners of the outline seen in cs: those of a short one, or by the
// mode's rule in ascending order; first becomes the corner nearest the
// rectangle's minimum. False when a shared edge's point is off the outline.
bool ProjectedCorners(int corners[4], int& first, const Points<double>& pnts, DynamicArray<int>& outline,
                      const CSys<double>& cs, int mode, const int* edge)
{
    const Pol2D pol2D(pnts, outline, true, true, false, &cs);
    if (outline.Count() <= 4) {
        CountCorners(corners, pnts, outline);
    } else {
        DynamicArray<int> chosen;
        const bool found = mode == 1 ? CornersByAngle(chosen, pol2D, outline, edge)
                                     : CornersByRectangle(chosen, pol2D, outline, edge);
        if (!found)
            return false;
        for (int c = 0; c < 4; c++)
            corners[c] = chosen.Get(c);
        std::sort(corners, corners + 4);
    }
    first = 0;
    for (int c = 1; c < 4; c++)
        if ((pol2D.polpntpos2D.Get(corners[c]) - pol2D.m_box.min).Length() <
            (pol2D.polpntpos2D.Get(corners[first]) - pol2D.m_box.min).Length())
            first = c;
    return true;
}

// Whether a loop is four distinct points: HasNoRepeatedPnt for the case of
// nearly every quad a walk fits, each point against the next and the one
// after that, the four lanes at once.
[[gnu::always_inline]] inline bool HasFourDistinctCorners(const DynamicArray<int>& polpnt)
{
    if (polpnt.Count() != 4)
        return false;
#if defined(__SSE2__)
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(polpnt.m_array));
    const __m128i same = _mm_or_si128(_mm_cmpeq_epi32(p, _mm_shuffle_epi32(p, 0x39)),
                                      _mm_cmpeq_epi32(p, _mm_shuffle_epi32(p, 0x4e)));
    return _mm_movemask_epi8(same) == 0;
#else
    return HasNoRepeatedPnt(polpnt);
#endif
}

// FitNextQuad over a polygon of four distinct corners, the step of nearly
// every walk: its outline is its loop in turning order and all four points
// are corners, so neither lists of positions nor the corner rules are
// needed. What FitQuadPol gives for such a polygon and a shared edge.
[[gnu::always_inline]] inline void FitFourCorners(QuadPolygon<double>& quad, const Pol& pol, int polI, const int* edge,
                                                  int side)
{
    // Outline position k holds loop corner k, or 3 - k for a polygon that
    // turns clockwise.
    static const int kAt[2][4] = {{3, 2, 1, 0}, {0, 1, 2, 3}};
    const bool ccw = IsRingCcw(pol);
    const int* at = kAt[ccw];
    int o[4];
    std::memcpy(o, pol.m_polpnt.m_array, sizeof(o));
    if (!ccw) {
        std::swap(o[0], o[3]);
        std::swap(o[1], o[2]);
    }
    // The corners are distinct: the edge's first point is at one outline
    // position at most, and only its neighbours can be the second.
    const int e0 = edge[0];
    const int first = o[0] == e0 ? 0 : o[1] == e0 ? 1 : o[2] == e0 ? 2 : o[3] == e0 ? 3 : -1;
    int N = -1;
    if (first >= 0) {
        if (o[(first + 1) & 3] == edge[1])
            N = first;
        else if (o[(first + 3) & 3] == edge[1])
            N = (first + 3) & 3;
    }
    // ((side + 2) % 4 + 4 - N) % 4 with a mask: the sum is never negative.
    const int shift = (side + 6 - N) & 3;
    DynamicArray<int>& outline = quad.m_pnt;
    ASRT(outline.Count()==0);
    SizeList(outline, 4);
    DynamicArray<int>& polpntI = quad.m_polpntI;
    const int base = polpntI.Count();
    SizeList(polpntI, base + 4);
    std::memcpy(outline.m_array, o, sizeof(o));
    std::memcpy(polpntI.m_array + base, at, sizeof(o));
    quad.m_polI = polI;
    quad.m_corner.Alloc(4);
    // Corner i goes to slot (i + shift) & 3, written slot by slot.
    for (int c = 0; c < 4; c++)
        quad.m_corner.m_array[c] = (c - shift) & 3;
}

// The quad over polygon polI with the frame asked for only where it is read:
// frame() answers it. The quad's corners come out rotated, the frame's
// re-aiming is the caller's.
template <class Frame>
bool FitQuadPol(Polys& polys, QuadPolygon<double>& quad, Frame&& frame, int polI, int mode, const int* edge,
                int side)
{
    Pol& pol = polys.m_pols.GetM(polI);
    static thread_local DynamicArray<int> positions;
    if (!OutlinePositions(positions, pol))
        return false;
    // The outline is made in the quad's own list, which is expected empty
    // (its memory may be kept from an earlier fill), and emptied again on a
    // false answer.
    DynamicArray<int>& outline = quad.m_pnt;
    ASRT(outline.Count()==0);
    SizeList(outline, positions.Count());
    for (int k = 0; k < positions.Count(); k++)
        outline.m_array[k] = pol.PntI(positions.m_array[k]);
    // The projection serves the rectangle and angle rules and the first
    // quad's start; a later quad of three or four points does without it.
    int corners[4];
    int shift = 0;
    if (outline.Count() > 4 || edge == nullptr) {
        int first = 0;
        if (!ProjectedCorners(corners, first, polys.m_pnts, outline, frame(), mode, edge)) {
            outline.ResetMemArray();
            return false;
        }
        if (edge == nullptr)
            shift = (4 - first) % 4;
    } else {
        CountCorners(corners, polys.m_pnts, outline);
    }
    if (edge != nullptr) {
        // The corners are outline positions.
        const int* o = outline.m_array;
        int N = -1;
        for (int k = 0; k < 4 && N < 0; k++) {
            if (o[corners[k]] != edge[0])
                continue;
            if (o[corners[(k + 1) & 3]] == edge[1])
                N = k;
            else if (o[corners[(k + 3) & 3]] == edge[1])
                N = (k + 3) & 3;
        }
        shift = ((side + 2) % 4 + 4 - N) % 4;
    }
    int rotated[4];
    for (int i = 0; i < 4; i++)
        rotated[(i + shift) & 3] = corners[i];

    quad.m_polI = polI;
    DynamicArray<int>& polpntI = quad.m_polpntI;
    const int base = polpntI.Count();
    SizeList(polpntI, base + positions.Count());
    for (int k = 0; k < positions.Count(); k++)
        polpntI.m_array[base + k] = positions.m_array[k];
    quad.m_corner.Alloc(4);
    for (int i = 0; i < 4; i++)
        quad.m_corner.m_array[i] = rotated[i];
    return true;
}

// FitNextQuad's fit by the corner rules, out of line: the frame it may
// need costs the four-corner fit nothing.
[[gnu::noinline]] bool FitNextQuadByRules(Polys& polys, QuadPolygon<double>& next, int polI, const int* edge, int s,
                                          int mode)
{
    // The frame on the shared edge only serves a polygon of more than four
    // points, and the re-aimed frame goes unread. Its storage is made only
    // when asked for: a frame or an optional is cleared on every call.
    union Frame {
        Frame() {}
        CSys<double> cs;
    } frame;
    CSys<double>& cs = frame.cs;
    bool framed = false;
    const auto make_frame = [&]() -> const CSys<double>& {
        if (framed)
            return cs;
        framed = true;
        new (&cs) CSys<double>();
        Vec3<double> n;
        polys.m_pnts.CalcIndexedPolygonNormal(polys.m_pols.Get(polI).m_polpnt, n);
        const Vec3<double>& e0 = polys.m_pnts.PntsArray().Get(edge[0]).m_pos;
        const Vec3<double>& e1 = polys.m_pnts.PntsArray().Get(edge[1]).m_pos;
        cs.m_k = n;
        cs.m_o = s < 2 ? e0 : e1;
        Vec3<double> along = s < 2 ? e1 - e0 : e0 - e1;
        along.Normalize();
        if (s % 2 == 0) {
            cs.m_i = along;
            cs.m_j = n.Cross(along);
            cs.m_j.Normalize();
        } else {
            cs.m_j = along;
            cs.m_i = along.Cross(n);
            cs.m_i.Normalize();
        }
        return cs;
    };
    return FitQuadPol(polys, next, make_frame, polI, mode, edge, s);
}

// FitNextQuad in line, for the one quad and for a line's.
[[gnu::always_inline]] inline bool FitNext(Polys& polys, QuadPolygon<double>& next, const QuadPolygon<double>& quad,
                                           int polI, int s, int mode)
{
    if (polI < 0)
        return false;
    // CalcEdgEndPnts read in place, its four checks in one.
    const int* corner = quad.m_corner.m_array;
    const int* pnt = quad.m_pnt.m_array;
    ASRT(s>=0 && s<4 && quad.m_corner.Count()==4);
    const unsigned pnt_count = unsigned(quad.m_pnt.Count());
    ASRT(unsigned(corner[s])<pnt_count && unsigned(corner[(s + 1) & 3])<pnt_count);
    const int edge[2] = {pnt[corner[s]], pnt[corner[(s + 1) & 3]]};
    // The four-corner fit before anything of the general one's, which
    // would weigh on every quad of a walk.
    const Pol& pol = polys.m_pols.Get(polI);
    if (HasFourDistinctCorners(pol.m_polpnt)) {
        FitFourCorners(next, pol, polI, edge, s);
        return true;
    }
    return FitNextQuadByRules(polys, next, polI, edge, s, mode);
}

}  // namespace

bool Polys::FitQuad(QuadPolygon<double>& quad, CSys<double>& cs, int polI, int mode, const int* edge, int side)
{
    if (!FitQuadPol(*this, quad, [&cs]() -> const CSys<double>& { return cs; }, polI, mode, edge, side))
        return false;
    cs.SetFromPntPntZ(m_pnts.PntsArray().Get(quad.m_pnt.Get(quad.m_corner.Get(0))).m_pos,
                      m_pnts.PntsArray().Get(quad.m_pnt.Get(quad.m_corner.Get(1))).m_pos, cs.m_k);
    return true;
}

bool Polys::FitNextQuad(QuadPolygon<double>& next, const QuadPolygon<double>& quad, int polI, int s, int mode)
{
    return FitNext(*this, next, quad, polI, s, mode);
}

int Polys::FitNextQuads(QuadPolygon<double>* const* next, const QuadPolygon<double>* const* quads, const int* polIs,
                        int count, int s, int mode)
{
    for (int k = 0; k < count; k++)
        if (!FitNext(*this, *next[k], *quads[k], polIs[k], s, mode))
            return k;
    return count;
}
