#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"

namespace {

using V2 = Vec2<double>;

V2 Unit(V2 v)
{
    const double l = std::sqrt(v.x * v.x + v.y * v.y);
    return l > 1e-10 ? V2(v.x / l, v.y / l) : V2(0, 0);
}

V2 Flat(const Vec3<double>& p)
{
    return V2(p.x, p.y);
}

double Polar(V2 v)
{
    const double l = std::sqrt(v.x * v.x + v.y * v.y);
    if (v.y > 0)
        return std::acos(v.x / l);
    if (v.y < 0)
        return 2 * M_PI - std::acos(v.x / l);
    return v.x < 0 ? M_PI : 0.0;
}

V2 LeftNormal(V2 d)
{
    const double c = std::cos(M_PI / 2), s = std::sin(M_PI / 2);
    return V2(c * d.x - s * d.y, s * d.x + c * d.y);
}

// The sine between an end cut along s and the end segment seg, by which the
// cut's mitre keeps the faces at their distance from the segment.
double EndSine(V2 s, V2 seg)
{
    const V2 f = Unit(seg);
    const double fs = std::sqrt(f.x * f.x + f.y * f.y) * std::sqrt(s.x * s.x + s.y * s.y);
    double c = fs == 0 ? -1.0 : (f.x * s.x + f.y * s.y) / fs;
    c = std::fmax(-1.0, std::fmin(1.0, c));
    return std::sin(std::acos(c));
}

// One face of the wall: the chain offset by t to its left, each corner on its
// mitre. Where a short segment's corners turn the same way, its offset
// shortens as t grows and, past the point where its corners' mitres meet,
// would run backwards and cross the face over itself: the face then skips
// that segment and its neighbours' offsets meet instead, as the outline's
// own offset does, the segment that vanishes first (at the least offset)
// skipped first. vertex[i] is the face corner point i lies on (points of a
// skipped segment share one), pos[v] that corner.
struct WallFace {
    std::vector<int> vertex;
    std::vector<V2> pos;
    std::string fault;
};

// A line of the face: the points x with n.x = c + t * dc.
struct FaceLine {
    V2 n;
    double c = 0, dc = 0;
};

bool MeetAt(const FaceLine& a, const FaceLine& b, double t, V2& out)
{
    const double det = a.n.x * b.n.y - a.n.y * b.n.x;
    // Lines that run parallel (a skipped segment between two that run the
    // same or opposite ways) meet nowhere a face could use.
    if (!(std::fabs(det) > 1e-12))
        return false;
    const double ca = a.c + t * a.dc, cb = b.c + t * b.dc;
    out = V2((ca * b.n.y - cb * a.n.y) / det, (a.n.x * cb - b.n.x * ca) / det);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Whether two segments of the chain that do not follow each other cross.
bool ChainCrossesItself(const std::vector<Vec3<double>>& P, bool closed)
{
    const int n = static_cast<int>(P.size());
    const int segs = closed ? n : n - 1;
    auto side = [&](int o, int a, int b) {
        const double c = (P[a].x - P[o].x) * (P[b].y - P[o].y) - (P[a].y - P[o].y) * (P[b].x - P[o].x);
        return c > 0 ? 1 : c < 0 ? -1 : 0;
    };
    for (int i = 0; i < segs; i++)
        for (int j = i + 2; j < segs; j++) {
            if (closed && i == 0 && j == n - 1)
                continue;
            const int i1 = (i + 1) % n, j1 = (j + 1) % n;
            if (side(i, i1, j) * side(i, i1, j1) < 0 && side(j, j1, i) * side(j, j1, i1) < 0)
                return true;
        }
    return false;
}

WallFace FaceOfChain(const std::vector<Vec3<double>>& P, const std::vector<V2>& M, bool closed, double t)
{
    const int n = static_cast<int>(P.size());
    const int segs = closed ? n : n - 1;
    WallFace face;
    face.vertex.resize(static_cast<std::size_t>(n));
    face.pos.resize(static_cast<std::size_t>(n));
    if (t == 0) {
        for (int i = 0; i < n; i++) {
            face.vertex[i] = i;
            face.pos[i] = Flat(P[i]);
        }
        return face;
    }
    // Lines: segment k's offset is line k; an open chain's ends lie on
    // their cuts, lines segs and segs + 1, which do not move with t.
    std::vector<FaceLine> lines;
    std::vector<V2> dir;
    for (int k = 0; k < segs; k++) {
        const V2 d = Unit(Flat(P[(k + 1) % n]) - Flat(P[k]));
        const V2 nl = LeftNormal(d);
        dir.push_back(d);
        lines.push_back({nl, nl.x * P[k].x + nl.y * P[k].y, 1.0});
    }
    if (!closed)
        for (int e : {0, n - 1}) {
            const V2 nl = LeftNormal(Unit(M[e]));
            lines.push_back({nl, nl.x * P[e].x + nl.y * P[e].y, 0.0});
        }
    // The live corners in chain order, each between the line before it and
    // the one after it; a corner of its own point lies on its mitre.
    struct Corner {
        int before, after, point;
        // The chain points it spans, first to last.
        int first, last;
    };
    std::vector<Corner> corners;
    for (int i = 0; i < n; i++) {
        const int before = i > 0 ? i - 1 : closed ? n - 1 : segs;
        const int after = i < segs ? i : segs + 1;
        corners.push_back({before, after, i, i, i});
        face.vertex[i] = i;
        face.pos[i] = V2(P[i].x + t * M[i].x, P[i].y + t * M[i].y);
    }
    auto at = [&](const Corner& c, double s, V2& out) {
        if (c.point >= 0) {
            out = V2(P[c.point].x + s * M[c.point].x, P[c.point].y + s * M[c.point].y);
            return true;
        }
        return MeetAt(lines[c.before], lines[c.after], s, out);
    };
    // A chain that crosses itself overlaps its own wall whatever its faces
    // do, and an open end's cut is no corner: their faces keep their mitres.
    int crosses = -1;
    std::vector<int> live(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        live[i] = i;
    for (;;) {
        const int m = static_cast<int>(live.size());
        int best = -1;
        double bestAt = std::numeric_limits<double>::infinity();
        for (int j = 0; j < (closed ? m : m - 1); j++) {
            const Corner& a = corners[live[j]];
            const Corner& b = corners[live[(j + 1) % m]];
            if (a.before >= segs || b.after >= segs)
                continue;
            const V2 d = dir[a.after];
            // A segment of no length (a closing point on the first) has no
            // way to run.
            if (d.x == 0 && d.y == 0)
                continue;
            V2 a0, b0, a1, b1;
            if (!at(a, 0, a0) || !at(b, 0, b0) || !at(a, t, a1) || !at(b, t, b1))
                continue;
            const double l1 = (b1.x - a1.x) * d.x + (b1.y - a1.y) * d.y;
            if (l1 > 0)
                continue;
            const double l0 = (b0.x - a0.x) * d.x + (b0.y - a0.y) * d.y;
            const double when = l0 > 0 ? l0 / (l0 - l1) : 0.0;
            if (when < bestAt) {
                bestAt = when;
                best = j;
            }
        }
        if (best < 0)
            break;
        if (crosses < 0)
            crosses = ChainCrossesItself(P, closed) ? 1 : 0;
        if (crosses == 1)
            break;
        const int ja = live[best], jb = live[(best + 1) % m];
        const Corner merged = {corners[ja].before, corners[jb].after, -1, corners[ja].first, corners[jb].last};
        const std::string span =
            "points " + std::to_string(merged.first + 1) + " to " + std::to_string(merged.last + 1);
        if (m - 1 < (closed ? 3 : 2)) {
            face.fault = "closes up at " + span + ", leaving it too few segments";
            return face;
        }
        V2 p;
        if (!MeetAt(lines[merged.before], lines[merged.after], t, p)) {
            face.fault = "closes up at " + span + ", where the segments beside them run parallel";
            return face;
        }
        const int id = static_cast<int>(corners.size());
        corners.push_back(merged);
        face.pos.push_back(p);
        for (int& v : face.vertex)
            if (v == ja || v == jb)
                v = id;
        live[best] = id;
        live.erase(live.begin() + (best + 1) % m);
    }
    return face;
}

} // namespace

bool WallObj::BuildMesh()
{
    m_chain = WallChain();
    const NetTool& tool = NetT();
    std::vector<Vec3<double>> P;
    std::vector<Vec3<double>> cuts;
    if (!tool.CalcLinePnts(P, nullptr, &cuts))
        return false;
    const double w = tool.IsWidth() ? tool.Width().m_value : Data().Width().Dist().m_value;
    if (w == 0)
        return false;
    std::vector<Vec3<double>> dropped;
    dropped.reserve(P.size());
    for (const Vec3<double>& p : P)
        if (dropped.empty() || !(dropped.back() == p))
            dropped.push_back(p);
    P.swap(dropped);
    const int n = static_cast<int>(P.size());
    const bool closed = tool.Locked().m_value != 0;
    if (n < 2)
        return false;
    // A corner typed to an angle of 0 that brings the end back onto the
    // start closes the chain on two points: a wall folded onto itself.
    if (closed && n < 3) {
        BuildingNote("Wall: its closed chain has only 2 points, which fold it onto itself (an angle of 0); nothing built");
        return false;
    }
    // A width so far beyond the path that its offsets lose the segments in
    // rounding (a typed maximum) would turn faces over: nothing is built.
    double shortest = std::numeric_limits<double>::infinity();
    for (int k = 0; k < (closed ? n : n - 1); k++) {
        const double len = (Flat(P[(k + 1) % n]) - Flat(P[k])).Length();
        if (len > 0)
            shortest = std::fmin(shortest, len);
    }
    if (!(std::fabs(w) <= kWidthPerSegment * shortest)) {
        BuildingNote("Wall: width " + NoteNumber(w) + " is more than 1e9 times its shortest segment; nothing built");
        return false;
    }
    std::int32_t side = tool.IsSide() ? tool.Side().Get() : Data().Side().Get();
    // A stored side out of range would leave pairs unfilled: built centred.
    if (side < 0 || side > 2)
        side = 2;
    const double h = tool.DepthType().Get() == 1 ? tool.Depth().m_value : 0.0;

    std::vector<V2> M(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++) {
        const int next = (i + 1) % n, prev = (i - 1 + n) % n;
        const V2 a = Unit(Flat(P[next]) - Flat(P[i]));
        const V2 b = Unit(Flat(P[prev]) - Flat(P[i]));
        double theta = Polar(b) - Polar(a);
        if (theta <= 0)
            theta += 2 * M_PI;
        const double s = std::sin(theta / 2), c = std::cos(theta / 2);
        if (std::fabs(s) < kStraightBack) {
            // A corner that turns straight back (its angle typed to 0) folds
            // the wall onto itself, which no mitre closes: refused. An open
            // end turning so only wraps round; its cut replaces it below.
            if (closed || (i > 0 && i < n - 1)) {
                BuildingNote("Wall: the corner at point " + std::to_string(i + 1) +
                             " turns straight back (an angle of 0); nothing built");
                return false;
            }
            M[i] = LeftNormal(V2(-b.x, -b.y));
            continue;
        }
        const V2 r = Unit(V2(c * a.x - s * a.y, s * a.x + c * a.y));
        M[i] = V2(r.x / s, r.y / s);
    }
    if (!closed) {
        const V2 first = Flat(P[1]) - Flat(P[0]);
        const V2 last = Flat(P[n - 1]) - Flat(P[n - 2]);
        if (cuts.size() == 2) {
            const V2 s = Unit(Flat(cuts[0]));
            const double q = EndSine(s, first);
            M[0] = q != 0 ? V2(s.x / q, s.y / q) : s;
            const V2 e = Unit(Flat(cuts[1]));
            const double qe = EndSine(e, last);
            M[n - 1] = qe != 0 ? V2(-e.x / qe, -e.y / qe) : e;
        } else {
            M[0] = LeftNormal(Unit(first));
            M[n - 1] = LeftNormal(Unit(last));
        }
    }

    const double off_r = side == 0 ? 0.0 : side == 1 ? -w : -w / 2;
    const double off_l = side == 1 ? 0.0 : side == 0 ? w : w / 2;
    std::vector<Vec3<double>> right(static_cast<std::size_t>(n)), left(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++) {
        const V2 m = M[i];
        right[i] = side == 0 ? P[i] : Vec3<double>(P[i].x + off_r * m.x, P[i].y + off_r * m.y, 0);
        left[i] = side == 1 ? P[i] : Vec3<double>(P[i].x + off_l * m.x, P[i].y + off_l * m.y, 0);
        // A width (a typed maximum) whose mitres leave the finite range
        // builds nothing.
        if (!std::isfinite(right[i].x) || !std::isfinite(right[i].y) || !std::isfinite(left[i].x) ||
            !std::isfinite(left[i].y) || !std::isfinite(h)) {
            BuildingNote("Wall: width " + NoteNumber(w) + " and height " + NoteNumber(h) +
                         " give coordinates beyond the finite range; nothing built");
            return false;
        }
    }

    const WallFace faceR = FaceOfChain(P, M, closed, off_r);
    const WallFace faceL = FaceOfChain(P, M, closed, off_l);
    for (const WallFace* face : {&faceR, &faceL})
        if (!face->fault.empty()) {
            BuildingNote("Wall: width " + NoteNumber(w) + " turns its " + (face == &faceR ? "right" : "left") +
                         " face over itself: the face " + face->fault + "; nothing built");
            return false;
        }

    m_chain.pnts = P;
    m_chain.closed = closed;
    // Its openings keep within where both faces run.
    m_chain.right = off_r;
    m_chain.left = off_l;
    for (const V2& m : M)
        m_chain.mitres.emplace_back(m.x, m.y, 0);
    Polys& mesh = m_polys;
    mesh.m_pnts.PntsArrayM().ReAllocArrayMem(mesh.m_pnts.Count() + 4 * n);
    std::vector<int> R(static_cast<std::size_t>(n)), L(static_cast<std::size_t>(n));
    std::vector<int> cornerR(faceR.pos.size(), -1), cornerL(faceL.pos.size(), -1);
    // The points of a skipped segment share their face's corner.
    auto add = [&](const WallFace& face, std::vector<int>& corner, const std::vector<Vec3<double>>& own, int i) {
        const int v = face.vertex[i];
        if (corner[v] < 0)
            corner[v] = mesh.m_pnts.AddPnt(v == i ? own[i] : Vec3<double>(face.pos[v].x, face.pos[v].y, 0));
        return corner[v];
    };
    for (int i = 0; i < n; i++) {
        R[i] = add(faceR, cornerR, right, i);
        L[i] = add(faceL, cornerL, left, i);
    }
    std::vector<std::uint8_t> flag(static_cast<std::size_t>(mesh.m_pnts.Count()), 0);
    const int segs = closed ? n : n - 1;
    for (int k = 0; k < segs; k++) {
        const int k1 = (k + 1) % n;
        // Where a face skips the segment, the quad keeps only its other
        // face's side: a triangle.
        int quad[4] = {R[k], L[k], L[k1], R[k1]};
        int count = 4;
        if (L[k] == L[k1]) {
            quad[2] = R[k1];
            count = 3;
        } else if (R[k] == R[k1]) {
            count = 3;
        }
        if (R[k] == R[k1] && L[k] == L[k1])
            continue;
        mesh.AddPolFromIndexArray(quad, count, segs);
        flag[R[k]] = flag[R[k1]] = kRightFace;
        flag[L[k]] = flag[L[k1]] = kLeftFace;
        // A flat wall faces up, as a solid's top; the extrusion turns the
        // footprint itself.
        if (h == 0)
            mesh.OrientPolToDir(mesh.m_pols.LastI(), Vec3<double>(0, 0, 1));
    }

    if (h != 0) {
        UVParams uv;
        UVOpt::GetUVParams(UV(), uv);
        if (uv.active != 0)
            UVMaps::AddUVMap(mesh.m_uvmaps, "1", mesh.m_pols.Count());
        ExtrudeCurs(*this, nullptr, Vec3<double>(0, 0, h), false, &uv, 1e-10);
    }

    if (Data().CustSurf().m_value != 0) {
        Elements& sink = ElemM();
        const int left = sink.SetMaterialColor("Wall Left", Vec3<double>(1, 0, 0));
        const int right = sink.SetMaterialColor("Wall Right", Vec3<double>(0, 1, 0));
        const int mid = sink.SetMaterialColor("Wall Mid", Vec3<double>(0.4, 0.4, 0.4));
        for (int k = 0; k < mesh.m_pols.Count(); k++) {
            Pol* pol = mesh.m_pols.GetMP(k);
            if (pol == nullptr)
                continue;
            int bits = 0;
            for (int c = 0; c < pol->m_polpnt.Count(); c++) {
                const int p = pol->m_polpnt.Get(c);
                if (p < static_cast<int>(flag.size()))
                    bits |= flag[p];
            }
            pol->Attr3 = bits == kLeftFace ? left : bits == kRightFace ? right : mid;
        }
    }
    return true;
}
