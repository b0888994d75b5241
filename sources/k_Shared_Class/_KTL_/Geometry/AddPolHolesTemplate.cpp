#include "_KTL_/Geometry/AddPolHolesTemplate.h"

#include "_KTL_/Geometry/PntInPolygon2D.h"
#include "_KTL_/Geometry/PntSeg2D.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

using Pol2 = Polygon2D<Points<double>, double>;

struct Bridge {
    Vec2<double> a;
    Vec2<double> b;
};

// Whether a corner of the ring other than a and b lies on the segment a-b.
bool PassesCorner(const Pol2& ring, const Vec2<double>& a, const Vec2<double>& b, double tol)
{
    for (int k = 0; k < ring.polpntpos2D.Count(); k++) {
        const Vec2<double>& p = ring.polpntpos2D.Get(k);
        if ((p - a).Length() > tol && (p - b).Length() > tol && PntSeg2DDetail::SegDist(p, a, b) <= tol)
            return true;
    }
    return false;
}

// A candidate bridge a-b is refused when it crosses the outer ring, a bridge
// made before or any hole, or passes through a corner of a ring: it would
// then run along the edges there, which no crossing count sees.
bool IsBridgeFree(const Pol2& outer, const Container<Pol2>& holes, const DynamicArray<Bridge>& made,
                  const Vec2<double>& a, const Vec2<double>& b, double tol)
{
    if (Pol2::CrossCount(outer, a, b, tol) != 0 || PassesCorner(outer, a, b, tol))
        return false;
    for (int q = 0; q < holes.Count(); q++)
        if (PassesCorner(holes.Get(q), a, b, tol))
            return false;
    for (int j = 0; j < made.Count(); j++)
        if (IsSegSegCross2D(a, b, made.Get(j).a, made.Get(j).b))
            return false;
    for (int q = 0; q < holes.Count(); q++)
        if (Pol2::CrossCount(holes.Get(q), a, b, tol) != 0)
            return false;
    return true;
}

int MarkedCorner(const int* marks, int count, int c)
{
    for (int k = 0; k < count; k++)
        if (marks[k] == c)
            return k;
    ASRT(false);
    return -1;
}

} // namespace

void SortPntsByDist(DynamicArray<PntT<double>>& out, const Pol2& pol, const Vec2<double>& p)
{
    const int n = pol.polpntpos2D.Count();
    out.ReAllocArray(n);
    for (int k = 0; k < n; k++)
        out.GetM(k) = PntT<double>{k, (pol.polpntpos2D.Get(k) - p).Length()};
    SortPntT(out.m_array, n);
}

int AllocHoleConnections(const Pol2& outer, const Container<Pol2>& holes, DynamicArray<int>& outer_marks,
                         DynamicArray2D<int, 1, 1>& hole_marks, DynamicArray<Vec2<int>>& connections, double tol)
{
    const int H = holes.Count();
    const int n0 = outer.polpntpos2D.Count();
    const DynamicArray<int>* outer_pnt = outer.polpnt;
    ASRT(outer_pnt!=NULL);
    // Outer corners whose point the outer loop visits twice take no bridge.
    DynamicArray<int> twice;
    twice.AllocArray(n0);
    for (int k = 0; k < n0; k++) {
        twice.GetM(k) = 0;
        for (int j = 0; j < n0 && twice.Get(k) == 0; j++)
            if (j != k && outer_pnt->Get(j) == outer_pnt->Get(k))
                twice.GetM(k) = 1;
    }
    DynamicArray<Bridge> made;
    DynamicArray<int> connected;
    connected.AllocArray(H);
    for (int h = 0; h < H; h++)
        connected.GetM(h) = 0;
    DynamicArray<PntT<double>> order;
    int n = 0;
    // Bridge n from a (marked by mark_a) to b (mark_b) connects hole h.
    auto connect = [&](int& mark_a, int& mark_b, const Vec2<double>& a, const Vec2<double>& b, Vec2<int> rec,
                       int h) {
        mark_a = n;
        mark_b = n;
        made.AddItemToArray(Bridge{a, b}, H);
        connections.AddItemToArray(rec, H);
        connected.GetM(h) = 1;
        n++;
    };
    for (int h = 0; h < H; h++) {
        const Pol2& hole = holes.Get(h);
        const int m = hole.polpntpos2D.Count();
        if (m == 0)
            continue;
        ASRT(hole.m_box.active);
        SortPntsByDist(order, outer, (hole.m_box.min + hole.m_box.max) * 0.5);
        for (int r = 0; r < order.Count() && connected.Get(h) == 0; r++) {
            const int o = order.Get(r).m_index;
            if (twice.Get(o) != 0 || outer_marks.Get(o) != -1)
                continue;
            const Vec2<double>& op = outer.polpntpos2D.Get(o);
            const int c = NearestPnt2DI(hole.polpntpos2D, op);
            for (int k = 0; k < m; k++) {
                const int u = (c + k) % m;
                if (hole_marks[h][u] != -1)
                    continue;
                const Vec2<double>& up = hole.polpntpos2D.Get(u);
                if (!IsBridgeFree(outer, holes, made, up, op, tol))
                    continue;
                connect(outer_marks.GetM(o), hole_marks[h][u], op, up, Vec2<int>(-1, h), h);
                break;
            }
        }
    }
    for (int pass = 0; pass < H * H && n < H; pass++) {
        const int before = n;
        for (int h = 0; h < H; h++) {
            const Pol2& hole = holes.Get(h);
            const int m = hole.polpntpos2D.Count();
            if (connected.Get(h) != 0 || m == 0)
                continue;
            for (int k = 0; k < H && connected.Get(h) == 0; k++) {
                if (k == h || connected.Get(k) == 0)
                    continue;
                const Pol2& to = holes.Get(k);
                const int mk = to.polpntpos2D.Count();
                for (int r = 0; r < m && connected.Get(h) == 0; r++) {
                    if (hole_marks[h][r] != -1)
                        continue;
                    const Vec2<double>& rp = hole.polpntpos2D.Get(r);
                    const int c = NearestPnt2DI(to.polpntpos2D, rp);
                    for (int i = 0; i < mk; i++) {
                        const int b = (c + i) % mk;
                        if (hole_marks[k][b] != -1)
                            continue;
                        const Vec2<double>& bp = to.polpntpos2D.Get(b);
                        if (!IsBridgeFree(outer, holes, made, rp, bp, tol))
                            continue;
                        connect(hole_marks[h][r], hole_marks[k][b], rp, bp, Vec2<int>(h, k), h);
                        break;
                    }
                }
            }
        }
        // A pass that bridges nothing would be repeated as it was.
        if (n == before)
            break;
    }
    return n;
}

void AddPolHolesTemplate(DynamicArray<int>& island_polpnt, const Pol2& outer, const Container<Pol2>& holes,
                         double tol)
{
    ASRT(island_polpnt.Count()==0);
    const DynamicArray<int>* outer_pnt = outer.polpnt;
    ASRT(outer_pnt!=NULL);
    const int n0 = outer.polpntpos2D.Count();
    if (holes.Count() == 0) {
        for (int k = 0; k < outer_pnt->Count(); k++)
            island_polpnt.AddItemToArray(outer_pnt->Get(k), outer_pnt->Count());
        return;
    }
    const int H = holes.Count();
    DynamicArray<int> outer_marks;
    outer_marks.AllocArray(n0);
    for (int k = 0; k < n0; k++)
        outer_marks.GetM(k) = -1;
    DynamicArray2D<int, 1, 1> hole_marks;
    hole_marks.AllocRows(H);
    DynamicArray<int> minus;
    for (int h = 0; h < H; h++) {
        const Pol2& hole = holes.Get(h);
        ASRT(hole.polpnt!=NULL);
        const int m = hole.polpntpos2D.Count();
        minus.ReAllocArray(m);
        for (int k = 0; k < m; k++)
            minus.GetM(k) = -1;
        hole_marks.AddArray(h, minus.m_array, m, m > 0 ? m : 1);
    }
    DynamicArray<Vec2<int>> connections;
    const int G = AllocHoleConnections(outer, holes, outer_marks, hole_marks, connections, tol);
    // Only the holes a bridge reaches are walked; one that none reaches
    // would otherwise have the walk go round the reachable rings again.
    int total = n0 + 2 * G;
    for (int h = 0; h < H; h++) {
        bool reached = false;
        for (int c = 0; c < G && !reached; c++)
            reached = (connections.Get(c).x == -1 && connections.Get(c).y == h) || connections.Get(c).x == h;
        if (reached)
            total = total + holes.Get(h).polpntpos2D.Count();
    }
    island_polpnt.AllocArray(total);
    island_polpnt.SetCount(0);
    int ring = -1;
    int g = 0;
    bool arrived = false;
    while (island_polpnt.Count() < total) {
        const int m = ring < 0 ? n0 : holes.Get(ring).polpntpos2D.Count();
        const int* marks = ring < 0 ? outer_marks.m_array : hole_marks[ring];
        const DynamicArray<int>& pnt = ring < 0 ? *outer_pnt : *holes.Get(ring).polpnt;
        const int c = arrived ? -1 : marks[g];
        arrived = false;
        island_polpnt.AddFastToArray(pnt.Get(g));
        if (c == -1) {
            g = (g + 1) % m;
            continue;
        }
        const Vec2<int>& rec = connections.Get(c);
        ring = ring < 0 ? rec.y : (rec.x == ring ? rec.y : rec.x);
        const int mm = ring < 0 ? n0 : holes.Get(ring).polpntpos2D.Count();
        g = MarkedCorner(ring < 0 ? outer_marks.m_array : hole_marks[ring], mm, c);
        arrived = true;
    }
}
