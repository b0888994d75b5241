// The field of one roof face: the cutting prism of its outline widened by
// the overhangs, then columns and rows of shapes over the outline's box,
// each cut to the prism.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoof.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoofPlace.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"

namespace {

// Below this (1e-5 in single precision) two edges at a corner are taken as
// collinear.
constexpr double kShingleStraightCorner = 9.999999747378752e-06;

double Cross2(const Vec2<double>& a, const Vec2<double>& b)
{
    return a.x * b.y - a.y * b.x;
}

Vec2<double> Unit2(Vec2<double> v)
{
    v.Normalize();
    return v;
}

// The shift of an outline edge with flags and direction d, in the face's
// plane, by the overhangs and the inner offset.
Vec2<double> CutEdgShift(std::int32_t flags, const Vec2<double>& d, const ShinglesPreset& preset)
{
    if ((flags & kRoofEdgFree) != 0) {
        if ((flags & kRoofEdgLeft) != 0)
            return Vec2<double>(-preset.m_overhang_x, 0);
        if ((flags & kRoofEdgRight) != 0)
            return Vec2<double>(preset.m_overhang_x, 0);
        if ((flags & kRoofEdgBottom) != 0)
            return Vec2<double>(0, -preset.m_overhang_y);
        return Vec2<double>(0, 0);
    }
    // The outline is walked anticlockwise: inward is to the left.
    if ((flags & kRoofEdgValley) != 0)
        return Vec2<double>(-d.y, d.x) * preset.m_inner_offset;
    return Vec2<double>(0, 0);
}

bool HasSteps(int count)
{
    if (count <= kShingleMaxCount)
        return true;
    NoteShingleCount("a row", count);
    return false;
}

// Whether a row of extra shapes and then one every step from first until
// W keeps within the limit; noted when not.
bool RowFits(double first, double W, double step, int extra)
{
    const double count = (W > first ? std::ceil((W - first) / step) : 0) + extra;
    if (!(count > kShingleMaxCount))
        return true;
    NoteShingleCount("a row", count);
    return false;
}

} // namespace

void NoteShingleCount(const char* what, double count)
{
    const std::string text = std::string(what) + (count > kShingleMaxCount + 1 ? " of " + NoteNumber(count) : " of more than 10000") +
                             " shapes is beyond the limit of 10000 a row or run; none laid there";
    const std::vector<std::string>& notes = BuildingNotes();
    if (notes.empty() || notes.back() != text)
        BuildingNote(text);
}

bool RoofPolygon::CalcFieldColumns(DynamicArray<double>& cols, double& sx, double& oxp, double W,
                                   const ShingleShapeSet& shapes, bool freeL, bool freeR,
                                   const ShinglesPreset& preset)
{
    if (!IsFinitePreset(preset) || !std::isfinite(W))
        return false;
    const bool scaling = (preset.m_flags & 1u) != 0;
    const double wS = shapes.m_shingle->m_dims.x;
    const double wL = shapes.m_left != nullptr ? shapes.m_left->m_dims.x : 0;
    const double wR = shapes.m_right != nullptr ? shapes.m_right->m_dims.x : 0;
    const double ox = preset.m_overlay_x;
    const double drift = preset.m_drift_x;
    const double step = wS - ox;
    sx = 1;
    oxp = ox;
    auto add = [&cols](double x) {
        cols.AddItemToArray(x, 16);
        return HasSteps(cols.Count());
    };
    if (freeL && shapes.m_left != nullptr && freeR && shapes.m_right != nullptr && drift == 0) {
        if (!(step > 0))
            return false;
        const double nd = std::ceil((W - wL - wR + ox) / step);
        if (nd > kShingleMaxCount)
            NoteShingleCount("a row", nd + 2);
        if (!std::isfinite(nd) || nd > kShingleMaxCount || nd + 1 <= 0)
            return false;
        const int N = static_cast<int>(nd);
        if (scaling)
            sx = (W + (N + 1) * ox) / (wL + wR + N * wS);
        else
            oxp = (wL + wR + N * wS - W) / (N + 1);
        if (!std::isfinite(sx) || !std::isfinite(oxp))
            return false;
        add(0);
        double x = wL * sx - oxp;
        for (int k = 0; k < N; k++) {
            add(x);
            x += wS * sx - oxp;
        }
        add(x);
        return true;
    }
    if (freeL && shapes.m_left != nullptr && drift == 0) {
        if (!(step > 0) || !RowFits(wL - ox, W, step, 1))
            return false;
        add(0);
        for (double x = wL - ox; x < W; x += step)
            if (!add(x))
                return false;
        return true;
    }
    if (freeR && shapes.m_right != nullptr && drift == 0) {
        if (!(step > 0) || !RowFits(0, W, step, 1))
            return false;
        add(0);
        double x = 0;
        if (W > 0) {
            do {
                x += step;
                if (!add(x))
                    return false;
            } while (x < W);
        }
        const double shift = W - (x + wR);
        for (int c = 0; c < cols.Count(); c++)
            cols.GetM(c) += shift;
        return true;
    }
    if (!(wS > 0))
        return true;
    if (!(step > 0) || !RowFits(0, W, step, drift != 0 ? 1 : 0))
        return false;
    if (drift != 0)
        add(ox - wS);
    for (double x = 0; x < W; x += step)
        if (!add(x))
            return false;
    return true;
}

bool RoofPolygon::CalcFieldRows(DynamicArray<double>& rows, double& sy, double& oyp, double H, double hS,
                                const ShinglesPreset& preset)
{
    const double oy = preset.m_overlay_y;
    sy = 1;
    oyp = oy;
    if (!IsFinitePreset(preset) || !std::isfinite(H) || !std::isfinite(hS))
        return false;
    if (!(hS - oy > 0))
        return false;
    const double md = std::ceil((H - oy) / (hS - oy));
    if (md > kShingleMaxCount)
        NoteShingleCount("a column", md);
    if (!std::isfinite(md) || md > kShingleMaxCount)
        return false;
    const int M = static_cast<int>(md);
    if (M <= 0)
        return true;
    if ((preset.m_flags & 1u) != 0)
        sy = (H + (M - 1) * oy) / (hS * M);
    else if ((preset.m_flags & 2u) == 0 && M != 1)
        oyp = (H - hS * M) / (1 - M);
    if (!std::isfinite(sy) || !std::isfinite(oyp))
        return false;
    double y = 0;
    for (int k = 0; k < M; k++) {
        rows.AddItemToArray(y, 16);
        y += hS * sy - oyp;
    }
    return true;
}

void RoofPolygon::AllocCutVolume(CVolumes& volumes, const ShinglesPreset& preset, const ShingleShapeSet& shapes,
                                 double tol)
{
    m_width = 0;
    m_height = 0;
    Pol& face = m_mesh->m_pols.GetM(m_polI);
    const DynamicArray<int>& outline = m_loops.Get(0);
    const int n = outline.Count();
    if (n < 3)
        return;
    DynamicArray<Vec2<double>> xy;
    for (int v = 0; v < n; v++) {
        const Vec3<double> d = face.PntPos(outline.Get(v)) - m_cs.m_o;
        xy.AddItemToArray(Vec2<double>(d.Dot(m_cs.m_i), d.Dot(m_cs.m_j)), n);
    }

    // The roof's sink is the output's in a shingles build.
    Polys tmp(m_mesh->ex_elems);
    DynamicArray<int> loop;
    for (int v = 0; v < n; v++) {
        const Vec2<double>& P = xy.Get(v);
        const Vec2<double>& prev = xy.Get((v - 1 + n) % n);
        const Vec2<double>& next = xy.Get((v + 1) % n);
        const Vec2<double> l = Unit2(P - prev);
        const Vec2<double> o = Unit2(next - P);
        const Vec2<double> sl = CutEdgShift(m_edgFlags.Get((v - 1 + n) % n), l, preset);
        const Vec2<double> so = CutEdgShift(m_edgFlags.Get(v), o, preset);
        const double c = l.y * o.x - l.x * o.y;
        Vec3<double> corner;
        if (std::fabs(c) < kShingleStraightCorner) {
            corner = face.PntPos(outline.Get(v));
        } else {
            // The shifted incoming line A + t l meets the shifted outgoing
            // line B + s o.
            const Vec2<double> A = P + sl;
            const Vec2<double> B = P + so;
            const double t = Cross2(B - A, o) / Cross2(l, o);
            const Vec2<double> X = A + l * t;
            corner = m_cs.m_o + m_cs.m_i * X.x + m_cs.m_j * X.y;
        }
        loop.AddItemToArray(tmp.m_pnts.AddPnt(corner), n);
    }
    if (!tmp.AddPolFromIndexes(loop, 1))
        return;
    tmp.WeldPolPnts(0, tol);
    bool failed = false;
    tmp.RotatePolStart(0, failed);
    Vec3<double> normal;
    if (failed || tmp.m_pols.Get(0).Count() < 3 || !tmp.m_pnts.CalcIndexedPolygonNormal(tmp.m_pols.Get(0).m_polpnt, normal))
        return;
    tmp.OrientPolToDir(0, m_cs.m_k);

    const Pol& cut = tmp.m_pols.Get(0);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int v = 0; v < cut.Count(); v++) {
        const Vec3<double> d = cut.PntPos(v) - m_cs.m_o;
        const double x = d.Dot(m_cs.m_i);
        const double y = d.Dot(m_cs.m_j);
        if (v == 0 || x < minX)
            minX = x;
        if (v == 0 || x > maxX)
            maxX = x;
        if (v == 0 || y < minY)
            minY = y;
        if (v == 0 || y > maxY)
            maxY = y;
    }
    m_width = maxX - minX;
    m_height = maxY - minY;
    m_cs.m_o = m_cs.m_o + m_cs.m_i * minX + m_cs.m_j * minY;

    if (!HasShingleGeom(shapes.m_shingle))
        return;
    double t = shapes.m_shingle->m_dims.z;
    if (shapes.m_left != nullptr)
        t += shapes.m_left->m_dims.z;
    tmp.Move(m_cs.m_k * (-2 * t));
    tmp.FreeCache();
    tmp.AllocTopo();
    tmp.AddGridPols(nullptr, nullptr, nullptr, nullptr, false, 4 * t, nullptr, false);
    const Polys& sm = shapes.m_shingle->m_polys;
    const int mat = sm.m_pols.Count() > 0 && !sm.m_pols.IsEmpty(sm.m_pols.LastI()) ? sm.m_pols.Get(sm.m_pols.LastI()).Attr3 : -1;
    for (int p = 0; p < tmp.m_pols.Count(); p++) {
        Pol& pol = tmp.m_pols.GetM(p);
        pol.Attr1 = -1;
        pol.Attr4 = -1;
        if (sm.m_pols.Count() > 0)
            pol.Attr3 = mat;
    }
    if (!tmp.IsTopoPntPolI()) {
        tmp.poltop.FreePntPolI();
        tmp.poltop.AllocPntPolI();
    }
    DynamicArray<Vec3<double>> offsets;
    tmp.PntOffsetVecs(offsets);
    const int m = tmp.m_pnts.Count();
    DynamicArray<int> grown;
    tmp.AddPolsFromLoops(grown, nullptr, offsets, 10 * tol);
    Polys prism(tmp.ex_elems);
    for (int i = m; i < tmp.m_pnts.Count(); i++)
        prism.m_pnts.AddPnt(tmp.m_pnts.PntsArray().Get(i).m_pos);
    for (int k = 0; k < grown.Count(); k++) {
        const Pol& src = tmp.m_pols.Get(grown.Get(k));
        DynamicArray<int> idx;
        for (int c = 0; c < src.Count(); c++)
            idx.AddItemToArray(src.PntI(c) - m, src.Count());
        if (prism.AddPolFromIndexes(idx, grown.Count()))
            prism.m_pols.GetM(prism.m_pols.LastI()).CopyAttrs(src);
    }
    prism.AllocTopo();
    volumes.AddCutEdg(prism, 1, 1, nullptr);
}

std::int64_t RoofPolygon::LayField(Polys& out, const ShinglesPreset& preset, const ShingleShapeSet& shapes,
                                   double tol)
{
    return AllocField(&out, preset, shapes, tol);
}

std::int64_t RoofPolygon::WeighField(const ShinglesPreset& preset, const ShingleShapeSet& shapes, double tol)
{
    const CSys<double> cs = m_cs;
    const double width = m_width;
    const double height = m_height;
    const std::int64_t count = AllocField(nullptr, preset, shapes, tol);
    m_cs = cs;
    m_width = width;
    m_height = height;
    return count;
}

std::int64_t RoofPolygon::AllocField(Polys* out_p, const ShinglesPreset& preset, const ShingleShapeSet& shapes,
                                     double tol)
{
    if (shapes.m_shingle == nullptr || !IsFinitePreset(preset))
        return 0;
    CVolumes volumes;
    AllocCutVolume(volumes, preset, shapes, tol);
    if (volumes.Count() == 0)
        return 0;
    const double W = m_width;
    const double H = m_height;
    const bool freeL = IsFreeLeft();
    const bool freeR = IsFreeRight();
    DynamicArray<double> cols;
    double sx = 1;
    double oxp = 0;
    if (!CalcFieldColumns(cols, sx, oxp, W, shapes, freeL, freeR, preset))
        return 0;
    DynamicArray<double> rows;
    double sy = 1;
    double oyp = 0;
    if (!CalcFieldRows(rows, sy, oyp, H, shapes.m_shingle->m_dims.y, preset) || rows.Count() == 0)
        return 0;
    // Weighed before a shape is cut: each cell of the field is at most its
    // shape's points (a cut piece no more than the cells it crosses keep).
    std::int64_t shape_pnts = shapes.m_shingle->m_polys.m_pnts.Count();
    for (const Shape3D* side : {shapes.m_left, shapes.m_right})
        if (side != nullptr)
            shape_pnts = std::max<std::int64_t>(shape_pnts, side->m_polys.m_pnts.Count());
    const std::int64_t field = std::int64_t{cols.Count()} * rows.Count() * shape_pnts;
    if (out_p == nullptr)
        return field;
    Polys& out = *out_p;
    const std::int64_t most = out.m_pnts.Count() + field;
    if (most > GObj::kMaxBuildPnts)
        return most;
    const bool scaling = (preset.m_flags & 1u) != 0;
    const double drift = preset.m_drift_x;
    for (int c = 0; c < cols.Count(); c++) {
        const Shape3D* shape = shapes.m_shingle;
        if (c == 0 && freeL)
            shape = shapes.m_left;
        else if (c == cols.LastI() && freeR)
            shape = shapes.m_right;
        if (shape == nullptr)
            shape = shapes.m_shingle;
        if (!HasShingleGeom(shape))
            continue;
        const Vec3<double>& size = shape->m_dims;
        for (int k = 0; k < rows.Count(); k++) {
            double x = cols.Get(c);
            if (drift != 0)
                x += std::fmod(drift * k, 1.0) * (size.x * sx - oxp);
            CSys<double> frame;
            frame.m_i = m_cs.m_i * (scaling ? size.x * sx : size.x);
            frame.m_j = m_cs.m_j * (scaling ? size.y * sy : size.y);
            frame.m_k = m_cs.m_k * size.z;
            frame.m_o = m_cs.m_o + m_cs.m_i * x + m_cs.m_j * rows.Get(k);
            if (!frame.m_i.IsFinite() || !frame.m_j.IsFinite() || !frame.m_o.IsFinite())
                continue;
            Polys copy(shape->m_polys, true, &frame);
            Polys result(out.ex_elems);
            DynamicArray<int> list;
            volumes.CutPolysByEdges(result, &list, copy, nullptr, 3, tol);
            // Pieces on the cut volume's own points go; the rest are new.
            for (int p = 0; p < result.m_pols.Count(); p++) {
                const Pol& pol = result.m_pols.Get(p);
                for (int q = 0; q < pol.Count(); q++)
                    if (result.m_pnts.PntsArray().Get(pol.PntI(q)).m_platf_pnt == 0) {
                        result.ClearPol(p);
                        break;
                    }
            }
            result.CompactPols();
            for (int q = 0; q < result.m_pnts.Count(); q++) {
                Pnt<double>& pnt = result.m_pnts.PntsArrayM().GetM(q);
                pnt.m_platf_pnt = -1;
                pnt.m_state = 2;
            }
            if (list.Count() > 0 && result.m_pols.Count() > 0) {
                out.AddPolysNurbsUV(result, true, false, false);
                continue;
            }
            const Vec3<double> centre = frame.m_o + frame.m_i * 0.5 + frame.m_j * 0.5;
            if (volumes.IsPntInVolume(0, centre, 1e-10))
                out.AddPolysNurbsUV(copy, true, false, false);
        }
    }
    return 0;
}
