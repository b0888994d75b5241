// The previews of a 3D shape: small and labelled in a viewport, as an icon,
// at its place in the scene while it is being made, and at unit scale in a
// mesh sink. None of them changes the shape's data.
#include "Scene/Modules/Lib/Shapes/ShapeDraw.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Lib/Shapes/IconCanvas.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/Shapes/Shape3DPlacing.h"
#include "Scene/Modules/Lib/e_LibType.h"

namespace {

const char* const s_opening_labels[] = {"front", "front-back"};
const char* const s_shingle_labels[] = {"shingle",  "left",      "right",      "top",         "top-start", "top-end",
                                        "slope",    "slope-end", "barge-left", "barge-right", "connect"};
const char* const s_element_labels[] = {"1-pivot", "2-pivot"};
const char* const s_furniture_labels[] = {"floor", "wall"};

template <int N>
const char* Pick(const char* const (&labels)[N], int i)
{
    return i >= 0 && i < N ? labels[i] : "";
}

// 1 / the largest of the dims; a shape without extent keeps unit scale.
double UnitScale(const Vec3<double>& v)
{
    double m = v.x > v.y ? v.x : v.y;
    m = m > v.z ? m : v.z;
    return m > 0 ? 1 / m : 1;
}

Vec3<double> Scaled(const Vec3<double>& p, const Vec3<double>& dims)
{
    return Vec3<double>(p.x * dims.x, p.y * dims.y, p.z * dims.z);
}

// The icon's fixed view directions: one for shapes standing on a floor,
// one for the others.
Vec2<double> IconView(const Vec3<double>& p, bool floor)
{
    if (floor)
        return Vec2<double>(0.7825458632811686 * p.x + 0.6194294552950832 * p.y + 0.06268270713974564 * p.z,
                            -0.3604866558388586 * p.x + 0.36871186888203816 * p.y + 0.8567969005007143 * p.z);
    return Vec2<double>(0.8574929257125443 * p.x + 0.5144957554275266 * p.z,
                        0.16151387344901041 * p.x + 0.9494472740166542 * p.y - 0.26918978908168406 * p.z);
}

void DrawPixLine(Viewport& vp, const Vec3<double>& a, const Vec3<double>& b, int colour)
{
    vp.DrawLine2D(vp.WorldToPix(a), vp.WorldToPix(b), colour);
}

bool HasMesh(const Polys& m)
{
    return m.m_pnts.Count() > 0 || m.m_pols.Count() > 0 || m.m_surfs.Count() > 0 || m.m_shpinsts.Count() > 0;
}

} // namespace

void DrawRay(Viewport& vp, const Vec3<double>& a, const Vec3<double>& b, int colour)
{
    const Vec3<double> end = b + UnitOrZero(b - a) * (1000 * vp.PixSize());
    vp.DrawLine(a, end, colour);
}

const char* Shape3D::KindLabel() const
{
    switch (m_lib_type) {
    case e_LibType::window:
    case e_LibType::door:
        return Pick(s_opening_labels, m_shape_type_index);
    case e_LibType::shingle:
        return Pick(s_shingle_labels, m_shape_type_index);
    case e_LibType::element:
        return Pick(s_element_labels, m_pivots.Count() - 1);
    case e_LibType::furniture:
        return Pick(s_furniture_labels, m_shape_type_index);
    default:
        return nullptr;
    }
}

void Shape3D::DrawView(Viewport& vp)
{
    if (!HasData())
        return;
    const double g = UnitScale(m_dims);
    const auto at = [&](const Vec3<double>& p) { return Scaled(p, m_dims) * g; };
    for (int i = 0; i + 1 < m_outline.Count(); i++)
        vp.DrawLine(at(m_outline.Get(i)), at(m_outline.Get(i + 1)), 0);
    if (m_pivots.Count() == 1) {
        CSys<double> axes;
        axes.SetIdentity();
        vp.DrawCsCross(at(m_pivots.Get(0)), 6, axes, 5);
    } else {
        for (int i = 1; i < m_pivots.Count(); i++)
            vp.DrawLine(at(m_pivots.Get(0)), at(m_pivots.Get(i)), 5);
    }
    if (const char* label = KindLabel())
        vp.DrawText(Vec3<double>(0, 0, 0), label, 1);
    const int h = vp.BoxPixM().SizeY();
    vp.DrawText(Vec3<double>(0, h - 16, 0), m_file_name.String(), 1);
}

void Shape3D::DrawIcon(IconCanvas& canvas, bool label)
{
    const bool floor = m_lib_type == e_LibType::shape3d || m_lib_type == e_LibType::shingle ||
                       (m_lib_type == e_LibType::furniture && m_shape_type_index == 0);
    if (!HasMesh(m_polys))
        return;
    Polys scratch(m_polys.ex_elems);
    CSys<double> world;
    world.SetIdentity();
    AddShapeToPolys(scratch, world, m_dims, 0);
    const int np = scratch.m_pnts.Count();
    if (np == 0)
        return;

    DynamicArray<Vec2<double>> proj;
    proj.ReAllocArrayMem(np + m_outline.Count() + m_pivots.Count());
    for (int i = 0; i < np; i++)
        proj.AddFastToArray(IconView(scratch.m_pnts.PntsArray().Get(i).m_pos, floor));
    for (int i = 0; i < m_outline.Count(); i++)
        proj.AddFastToArray(IconView(Scaled(m_outline.Get(i), m_dims), floor));
    for (int i = 0; i < m_pivots.Count(); i++)
        proj.AddFastToArray(IconView(Scaled(m_pivots.Get(i), m_dims), floor));

    Vec2<double> lo = proj.Get(0), hi = proj.Get(0);
    for (int i = 1; i < proj.Count(); i++) {
        const Vec2<double>& q = proj.Get(i);
        lo = Vec2<double>(q.x < lo.x ? q.x : lo.x, q.y < lo.y ? q.y : lo.y);
        hi = Vec2<double>(q.x > hi.x ? q.x : hi.x, q.y > hi.y ? q.y : hi.y);
    }
    for (int i = 0; i < proj.Count(); i++)
        proj.GetM(i) -= lo;
    const double w = hi.x - lo.x;
    const double h = hi.y - lo.y;
    const double side = w > h ? w : h;
    // A drawing of no extent stays where it is rather than scaling to
    // infinity.
    if (side == 0)
        canvas.SetFrame(1, 1, 0, 0);
    else if (w > h)
        canvas.SetFrame(1 / side, 1 / side, 0, (w - h) * 0.5 / w);
    else
        canvas.SetFrame(1 / side, 1 / side, (h - w) * 0.5 / h, 0);

    for (int p = 0; p < scratch.m_pols.Count(); p++) {
        const Pol& pol = scratch.m_pols.Get(p);
        for (int c = 0; c < pol.Count(); c++)
            canvas.DrawLine(proj.Get(pol.PntI(c)), proj.Get(pol.PntI((c + 1) % pol.Count())), 3);
    }
    for (int i = 0; i + 1 < m_outline.Count(); i++)
        canvas.DrawLine(proj.Get(np + i), proj.Get(np + i + 1), 10);
    const int pv = np + m_outline.Count();
    for (int i = 1; i < m_pivots.Count(); i++)
        canvas.DrawLine(proj.Get(pv), proj.Get(pv + i), 15);

    if (label) {
        canvas.SetFrame(1, 1, 0, 0);
        if (const char* text = KindLabel())
            canvas.DrawText(text, Vec2<double>(0, 1), 1);
    }
}

void Shape3D::DrawInViewport(Viewport& vp, const CSys<double>& frame) const
{
    if (!HasData())
        return;
    const auto F = [&](const Vec3<double>& p) { return FramePnt(frame, p); };
    for (int i = 0; i + 1 < m_outline.Count(); i++)
        DrawPixLine(vp, F(m_outline.Get(i)), F(m_outline.Get(i + 1)), 5);
    if (m_pivots.Count() > 0) {
        const Vec3<double> first = F(m_pivots.Get(0));
        vp.DrawCross(first, 6, 2);
        for (int i = 1; i < m_pivots.Count(); i++) {
            vp.DrawCross(F(m_pivots.Get(i)), 6, 2);
            DrawPixLine(vp, first, F(m_pivots.Get(i)), 5);
        }
    }
    const Vec3<double>& O = frame.m_o;
    const Vec3<double>& X = frame.m_i;
    const Vec3<double>& Y = frame.m_j;
    if (m_lib_type == e_LibType::window || m_lib_type == e_LibType::door) {
        const Vec3<double> c[4] = {O, O + X, O + X + Y, O + Y};
        DrawPixLine(vp, c[0], c[1], 2);
        DrawPixLine(vp, c[0], c[3], 2);
        DrawPixLine(vp, c[2], c[1], 2);
        DrawPixLine(vp, c[2], c[3], 2);
        for (int i : {0, 2, 1, 3})
            vp.DrawCross(c[i], 6, 2);
        if (m_shape_type_index == 1) {
            const Vec3<double> b0 = O - frame.m_k;
            const Vec3<double> b[4] = {b0, b0 + X, b0 + X + Y, b0 + Y};
            DrawPixLine(vp, b[0], b[1], 2);
            DrawPixLine(vp, b[0], b[3], 2);
            DrawPixLine(vp, b[2], b[1], 2);
            DrawPixLine(vp, b[2], b[3], 2);
        }
    }
    if (m_lib_type == e_LibType::fence || m_lib_type == e_LibType::column) {
        vp.DrawLineExtended(O, O + X, 2);
        if (vp.IsPlaneFaceOn(frame) || vp.Proj().IsPerspIso()) {
            DrawRay(vp, O, O + Y, 2);
            DrawRay(vp, O + X, O + X + Y, 2);
            DrawPixLine(vp, O + X * m_repeat_lo, O + X * m_repeat_lo + Y, 5);
            DrawPixLine(vp, O + X * m_repeat_hi, O + X * m_repeat_hi + Y, 5);
        }
    }
    const Vec3<double> sides[3] = {UnitOrZero(Y), UnitOrZero(X), UnitOrZero(X + Y)};
    for (int k = 0; k < 3; k++) {
        const Vec3<double> v = sides[k] * (-10 * vp.PixSize());
        for (int i = 0; i < m_fix_ranges[k].Count(); i++) {
            Vec3<double> lo, hi;
            lo[k] = m_fix_ranges[k].Get(i).m_start;
            hi[k] = m_fix_ranges[k].Get(i).m_end;
            const Vec3<double> A = F(lo) + v;
            const Vec3<double> B = F(hi) + v;
            vp.DrawPnt2D(vp.WorldToPix(A), 2, 1);
            vp.DrawPnt2D(vp.WorldToPix(B), 2, 1);
            DrawPixLine(vp, A, B, 1);
        }
    }
}

void Shape3D::OutPreview(BBox<double>& box, Elements& sink)
{
    if (!HasMesh(m_polys))
        return;
    sink.Reset(true);
    if (m_materials != nullptr) {
        const Container<BMaterial>& mats = m_materials->m_mat;
        for (int i = 0; i < mats.Count(); i++) {
            BMaterial* copy = mats.IsObj(i) ? mats.Get(i).Clone() : nullptr;
            sink.m_mat.m_array =
                MoveItemToCont(sink.m_mat.m_array, sink.m_mat.m_count, sink.m_mat.m_count_mem, copy, mats.Count());
        }
    }
    Polys temp(&sink);
    CSys<double> cs;
    cs.SetIdentity();
    AddShapeToPolys(temp, cs, m_dims, 0);
    const double f = UnitScale(m_dims);
    CSys<double> scale(Vec3<double>(f, 0, 0), Vec3<double>(0, f, 0), Vec3<double>(0, 0, f), Vec3<double>());
    temp.TransformCSys(scale);
    sink.WritePolys(temp.m_pols, temp.m_uvmaps, nullptr);
    box.SetEmpty();
    for (int i = 0; i < temp.m_pnts.Count(); i++)
        box.AddPnt(temp.m_pnts.PntsArray().Get(i).m_pos);
    for (int i = 0; i < m_outline.Count(); i++)
        box.AddPnt(Scaled(m_outline.Get(i), m_dims) * f);
}
