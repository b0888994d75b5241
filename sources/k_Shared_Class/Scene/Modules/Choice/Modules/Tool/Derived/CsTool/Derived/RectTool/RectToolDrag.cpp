// The rectangle tool's presses, drags and refresh: the handles built for
// the mode and placed from the centre and the size, and a dragged handle
// turned back into size, signs, fixed corner and centre.
#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolParts.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/ToolHndDraw.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"

namespace {

using V = Vec3<double>;

V Mid(const V& a, const V& b)
{
    return (a + b) * 0.5;
}

// The distance of p from the line through q along axis.
double Perp(const V& p, const V& q, const V& axis)
{
    const double len = axis.Length();
    return len == 0 ? 0 : (p - q).Cross(axis).Length() / len;
}

// p's parameter along axis from q, in lengths of axis.
double Proj(const V& p, const V& q, const V& axis)
{
    const double len2 = axis.Dot(axis);
    return len2 == 0 ? 0 : (p - q).Dot(axis) / len2;
}

} // namespace

using CsToolParts::Coincide;
using CsToolParts::IsNone;

void RectTool::Refresh()
{
    if (IsDirt() && IsPhase()) {
        RebuildHnds();
        if (OrientHV().m_value != -1 && m_but_orient.IsEmpty() && m_buttons.m_cur.IsObj()) {
            const char* const texts[] = {"%-", "%|"};
            But& but = m_buttons.m_cur->AddBut(new PopChoiceBut("", 0, 1, 0, texts, 2, &OrientHVTagM()));
            m_but_orient = &but;
        }
        if (Def().m_value != 0) {
            DefRefr();
            DefM().m_value = 0;
            const V* dims = LibShapeSize();
            if (dims != nullptr) {
                const bool swap = OrientHV().m_value != 0;
                SizeM().XDirt().m_value = swap ? dims->y : dims->x;
                SizeM().YDirt().m_value = swap ? dims->x : dims->y;
            }
        }
        ApplySizeX();
        ApplySizeY();
        CSys<double> cs;
        if (ToolRayBuffTag().IsDirt() && m_hnd_centre.IsObj() && ToolCs(cs)) {
            m_hnd_centre->SetPosAndStart(cs.m_o);
            ToolRayBuffRefr();
            PlaceCornerHnds(&m_hnd_centre.Obj());
            PlaceSideHnds(&m_hnd_centre.Obj());
        }
    }
    CsTool::Refresh();
}

void RectTool::PlaceHndsOnFrame()
{
    CSys<double> cs;
    if (m_hnd_centre.IsObj() && ToolCs(cs)) {
        m_hnd_centre->SetPosAndStart(cs.m_o);
        PlaceCornerHnds(&m_hnd_centre.Obj());
        PlaceSideHnds(&m_hnd_centre.Obj());
    }
}

void RectTool::ReflectHndsInJ()
{
    // The corners stand by the size's signs about the centre: a reflected
    // sign puts each corner, the one a typed size keeps among them, where
    // its image across j is. The rectangle itself is symmetric.
    SizeM().SignYDirt().m_value = -Size().SignY().m_value;
}

const Vec3<double>* RectTool::LibShapeSize()
{
    if (!LibExTag().IsData() || LibExM().ShapeDeferMP() == nullptr)
        return nullptr;
    const OldLibFile* shape = LibExM().FilePayloadP();
    return shape != nullptr ? shape->ShapeSizeP() : nullptr;
}

void RectTool::RebuildHnds()
{
    if (!ModeTag().IsDirt())
        return;
    ModeRefr();
    PhaseM().m_value = 1;
    FreeHnds();
    CSys<double> cs;
    if (!ToolCs(cs))
        return;
    if (ModeValue() != kModeRotated) {
        CsHnd& a = MakeHnd(m_hnd_a, 0, 0x40);
        CsHnd& b = MakeHnd(m_hnd_b, 0, 0x40);
        CsHnd& d = MakeHnd(m_hnd_d, 0, 0x40);
        CsHnd& c = MakeHnd(m_hnd_c, 0, 0x40);
        MakeHnd(m_hnd_bottom, 0, 0x8);
        MakeHnd(m_hnd_top, 0, 0x8);
        MakeHnd(m_hnd_left, 0, 0x10);
        MakeHnd(m_hnd_right, 0, 0x10);
        CsHnd& centre = MakeHnd(m_hnd_centre, 0, 0x400020);
        LibView* view = LibExTag().IsData() ? &LibExM() : nullptr;
        const bool corner = ModeValue() == kModeCorner;
        // Each corner snaps along a diagonal from the corner it holds.
        CsHnd* const held[4][2] = {{&a, &c}, {&b, &d}, {&d, &b}, {&c, &a}};
        for (const auto& pair : held)
            pair[0]->MoveConstr(new CornUcsConstr(corner ? *pair[1] : centre, &OrientHVTagM(), view));
    } else {
        CsHnd& a = MakeHnd(m_hnd_a, 3, 0x40);
        CsHnd& b = MakeHnd(m_hnd_b, Hnd::kTopPriority, 0x40);
        MakeHnd(m_hnd_top, 1, 0x8);
        MakeHnd(m_hnd_left, 0, 0x10);
        MakeHnd(m_hnd_right, 0, 0x10);
        MakeHnd(m_hnd_bottom, 2, 0x8);
        MakeHnd(m_hnd_centre, 2, 0x400020);
        a.MoveConstr(new PivConstr(b));
        b.MoveConstr(new PivConstr(a));
    }
    PlaceCornerHnds(&m_hnd_centre.Obj());
    PlaceSideHnds(&m_hnd_centre.Obj());
}

void RectTool::PlaceCornerHnds(const Hnd* except)
{
    CSys<double> cs;
    if (!ToolCs(cs) || m_hnd_centre.IsEmpty())
        return;
    const V xn = ToolHndDraw::Unit(cs.m_i), yn = ToolHndDraw::Unit(cs.m_j);
    const double hx = Size().SignX().m_value * Size().X().m_value / 2;
    const double hy = Size().SignY().m_value * Size().Y().m_value / 2;
    const V pc = m_hnd_centre->Pos();
    const bool rotated = ModeValue() == kModeRotated;
    struct Corner {
        SObject<CsHnd>* slot;
        double sx, sy;
    } const corners[] = {{&m_hnd_a, -1, -1}, {&m_hnd_b, 1, -1}, {&m_hnd_c, 1, 1}, {&m_hnd_d, -1, 1}};
    for (const Corner& c : corners) {
        if (c.slot->IsEmpty() || (!rotated && &c.slot->Obj() == except))
            continue;
        c.slot->ObjM().SetPos(pc + xn * (c.sx * hx) + yn * (c.sy * hy));
    }
}

void RectTool::PlaceSideHnds(const Hnd* except)
{
    CSys<double> cs;
    if (!ToolCs(cs))
        return;
    const auto place = [except](SObject<CsHnd>& slot, const V& p) {
        if (slot.IsObj() && &slot.Obj() != except)
            slot->SetPos(p);
    };
    if (m_hnd_a.IsEmpty() || m_hnd_b.IsEmpty())
        return;
    const V a = m_hnd_a->Pos(), b = m_hnd_b->Pos();
    if (ModeValue() != kModeRotated) {
        if (m_hnd_c.IsEmpty() || m_hnd_d.IsEmpty())
            return;
        const V c = m_hnd_c->Pos(), d = m_hnd_d->Pos();
        place(m_hnd_bottom, Mid(a, b));
        place(m_hnd_left, Mid(a, d));
        place(m_hnd_top, Mid(d, c));
        place(m_hnd_right, Mid(b, c));
        return;
    }
    const V yn = ToolHndDraw::Unit(cs.m_j);
    const double y = Size().SignY().m_value * Size().Y().m_value;
    place(m_hnd_bottom, Mid(a, b));
    place(m_hnd_top, Mid(a, b) + yn * y);
    place(m_hnd_left, a + yn * (y / 2));
    place(m_hnd_right, b + yn * (y / 2));
}

bool RectTool::FixedCornerSides(const CSys<double>& cs, Vec3<double>& f, double& sx, double& sy) const
{
    return CornerSides(m_fixed_corner, cs, f, sx, sy);
}

int RectTool::TypedSizeCorner() const
{
    if (m_fixed_corner != -1)
        return m_fixed_corner;
    const int mode = ModeValue();
    return mode == kModeCorner ? 3 : mode == kModeRotated ? 0 : -1;
}

bool RectTool::CornerSides(int corner, const CSys<double>& cs, Vec3<double>& f, double& sx, double& sy) const
{
    const CsHnd* fixed = CornerHnd(corner);
    if (fixed == nullptr || m_hnd_centre.IsEmpty())
        return false;
    f = fixed->Pos();
    const V v = m_hnd_centre->Pos() - f;
    // A side of no length keeps the side the corner was placed on (as
    // PlaceCornerHnds places it), so that a width typed as 0 and back grows
    // from the corner that stayed.
    static const double kCornerX[] = {-1, 1, 1, -1};
    static const double kCornerY[] = {-1, -1, 1, 1};
    const double along_x = v.Dot(cs.m_i), along_y = v.Dot(cs.m_j);
    sx = along_x != 0 ? (along_x > 0 ? 1.0 : -1.0) : (Size().SignX().m_value < 0 ? 1.0 : -1.0) * kCornerX[corner];
    sy = along_y != 0 ? (along_y > 0 ? 1.0 : -1.0) : (Size().SignY().m_value < 0 ? 1.0 : -1.0) * kCornerY[corner];
    return true;
}

void RectTool::ApplySizeX()
{
    ApplySize(true);
}

void RectTool::ApplySizeY()
{
    ApplySize(false);
}

void RectTool::ApplySize(bool x)
{
    RectToolSize& size = SizeM();
    if (!(x ? size.XTag() : size.YTag()).IsDirt())
        return;
    if (x)
        size.XRefr();
    else
        size.YRefr();
    CSys<double> cs;
    if (m_hnd_centre.IsEmpty() || !ToolCs(cs))
        return;
    V f;
    double sx = 1, sy = 1;
    if (ModeValue() != kModeCentre && CornerSides(TypedSizeCorner(), cs, f, sx, sy)) {
        const V half = ToolHndDraw::Unit(cs.m_i) * (sx * size.X().m_value / 2) +
                       ToolHndDraw::Unit(cs.m_j) * (sy * size.Y().m_value / 2);
        const V centre = f + half;
        const bool kept = (centre - half - f).Length() <= kCornerKept * std::max(1.0, f.Length());
        if (m_fixed_corner != -1) {
            // A size whose half swallows the fixed corner's position would
            // lose it: the rectangle stays, so that a size typed back is
            // where it was.
            if (!kept)
                return;
            m_hnd_centre->SetPos(centre);
            SetToolCsOrigin(centre);
        } else {
            // The press corner of a rebuilt rectangle moves nothing for the
            // size its handles were built with (a record read back stays
            // exactly as it was), and where the corner or the half would be
            // lost in the sum the centre stays, as it does without a corner.
            const V was = m_hnd_centre->Pos();
            const bool same = ((was - f) - half).Length() <= kCornerKept * std::max(1.0, was.Length());
            const bool placed = kept && (centre - f - half).Length() <= kHalfKept * half.Length();
            if (!same && placed) {
                m_hnd_centre->SetPos(centre);
                SetToolCsOrigin(centre);
            }
        }
    }
    PlaceCornerHnds(&m_hnd_centre.Obj());
    PlaceSideHnds(&m_hnd_centre.Obj());
}

void RectTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    RectToolSize& size = SizeM();
    if (Fix().m_value != 0 && (size.X().m_value <= 1e-10 || size.Y().m_value <= 1e-10))
        FixDirt().m_value = 0;
    if (Fix().m_value == 0) {
        size.XDirt().m_value = 0;
        size.YDirt().m_value = 0;
    }
    CsTool::ProcessFirstDown(event, scene);
    (void)ModeDirt();
    RebuildHnds();
    SObject<CsHnd>& active = Fix().m_value != 0 ? m_hnd_centre : m_hnd_b;
    active_hnd = active.IsObj() ? &active.ObjM() : nullptr;
}

void RectTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessNextDown(event, scene);
    if (ModeValue() == kModeRotated && m_hnd_a.IsObj() && m_hnd_b.IsObj()) {
        if (Coincide(m_hnd_a->Pos(), m_hnd_b->Pos()))
            active_hnd = &m_hnd_b.ObjM();
        else if (std::fabs(Size().Y().m_value) < 9.999999747378752e-06 && m_hnd_top.IsObj())
            active_hnd = &m_hnd_top.ObjM();
    }
    (void)ProcessDrag(event, scene);
}

int RectTool::ProcessDrag(BEvent& event, Scene& scene)
{
    if (IsNone(CsTool::ProcessDrag(event, scene)))
        DragHnd();
    return 9;
}

namespace {

// Which of the tool's handles the dragged one is.
struct Dragged {
    bool a, b, c, d, bottom, right, top, left, centre;
};

} // namespace

void RectTool::DragHnd()
{
    CSys<double> cs;
    if (active_hnd.IsEmpty() || !ToolCs(cs))
        return;
    Hnd& dh = active_hnd.ObjM();
    const auto is = [&dh](const SObject<CsHnd>& slot) { return slot.IsObj() && &slot.Obj() == &dh; };
    const Dragged on{is(m_hnd_a),     is(m_hnd_b),   is(m_hnd_c),    is(m_hnd_d),     is(m_hnd_bottom),
                     is(m_hnd_right), is(m_hnd_top), is(m_hnd_left), is(m_hnd_centre)};
    if (m_hnd_centre.IsEmpty() || m_hnd_a.IsEmpty() || m_hnd_b.IsEmpty() || m_hnd_bottom.IsEmpty() ||
        m_hnd_top.IsEmpty() || m_hnd_left.IsEmpty() || m_hnd_right.IsEmpty())
        return;
    RectToolSize& size = SizeM();
    const V xa = cs.m_i, ya = cs.m_j;
    CsHnd& centre = m_hnd_centre.ObjM();
    CsHnd& bottom = m_hnd_bottom.ObjM();
    CsHnd& top = m_hnd_top.ObjM();
    CsHnd& left = m_hnd_left.ObjM();
    CsHnd& right = m_hnd_right.ObjM();
    double step = 0;
    const bool stepping = StepSnapDist(step);
    const bool snap_y = stepping && OrientHV().m_value == 1;
    const bool snap_x = stepping && OrientHV().m_value == 0;
    const int mode = ModeValue();

    if (mode != kModeRotated) {
        if (m_hnd_c.IsEmpty() || m_hnd_d.IsEmpty())
            return;
        const V p = dh.Pos();
        if (on.b || on.right || on.c)
            size.SignXDirt().m_value = (p - left.Pos()).Dot(xa) > 0 ? 1.0 : -1.0;
        if (on.d || on.left || on.a)
            size.SignXDirt().m_value = (p - right.Pos()).Dot(xa) < 0 ? 1.0 : -1.0;
        if (on.a || on.bottom || on.b)
            size.SignYDirt().m_value = (p - top.Pos()).Dot(ya) < 0 ? 1.0 : -1.0;
        if (on.d || on.top || on.c)
            size.SignYDirt().m_value = (p - bottom.Pos()).Dot(ya) > 0 ? 1.0 : -1.0;
        const double sx = size.SignX().m_value, sy = size.SignY().m_value;
        const bool corner_mode = mode == kModeCorner;
        if (corner_mode) {
            int& f = m_fixed_corner;
            if (on.a)
                f = 2;
            else if (on.b)
                f = 3;
            else if (on.c)
                f = 0;
            else if (on.d)
                f = 1;
            else if (on.bottom)
                f = f == 1 ? 2 : 3;
            else if (on.top)
                f = f == 2 ? 1 : 0;
            else if (on.left)
                f = f == 3 ? 2 : 1;
            else if (on.right)
                f = f == 2 ? 3 : 0;
        }
        const bool on_corner = on.a || on.b || on.c || on.d;
        if (corner_mode && on_corner) {
            const Constr* constr = dh.ConstrP();
            const V f = constr != nullptr && constr->HasRefHnd() ? constr->RefPnt() : p;
            size.XDirt().m_value = Perp(f, p, ya);
            size.YDirt().m_value = Perp(f, p, xa);
            centre.SetPos(Mid(p, f));
        } else if (corner_mode && (on.bottom || on.top)) {
            const V f = CornerHnd(m_fixed_corner)->Pos();
            double y = Perp(f, p, xa);
            if (snap_y && SnapToStep(y, step))
                dh.SetPos(on.bottom ? top.Pos() - ya * (sy * y) : bottom.Pos() + ya * (sy * y));
            size.YDirt().m_value = y;
            const V k = centre.Pos() + ya * Proj(dh.Pos(), centre.Pos(), ya);
            CsHnd& opposite = on.bottom ? top : bottom;
            opposite.SetPos(on.bottom ? Mid(m_hnd_d->Pos(), m_hnd_c->Pos()) : Mid(m_hnd_a->Pos(), m_hnd_b->Pos()));
            centre.SetPos(Mid(opposite.Pos(), k));
        } else if (corner_mode && (on.left || on.right)) {
            const V f = CornerHnd(m_fixed_corner)->Pos();
            double x = Perp(f, p, ya);
            if (snap_x && SnapToStep(x, step))
                dh.SetPos(on.left ? right.Pos() - xa * (sx * x) : left.Pos() + xa * (sx * x));
            size.XDirt().m_value = x;
            const V k = centre.Pos() + xa * Proj(dh.Pos(), centre.Pos(), xa);
            CsHnd& opposite = on.left ? right : left;
            opposite.SetPos(on.left ? Mid(m_hnd_b->Pos(), m_hnd_c->Pos()) : Mid(m_hnd_a->Pos(), m_hnd_d->Pos()));
            centre.SetPos(Mid(opposite.Pos(), k));
        } else if (!corner_mode && on_corner) {
            size.XDirt().m_value = 2 * Perp(centre.Pos(), p, ya);
            size.YDirt().m_value = 2 * Perp(centre.Pos(), p, xa);
        } else if (!corner_mode && (on.bottom || on.top)) {
            double y = 2 * Perp(centre.Pos(), p, xa);
            if (snap_y && SnapToStep(y, step))
                dh.SetPos(centre.Pos() + ya * ((on.bottom ? -1 : 1) * sy * y / 2));
            size.YDirt().m_value = y;
        } else if (!corner_mode && (on.left || on.right)) {
            double x = 2 * Perp(centre.Pos(), p, ya);
            if (snap_x && SnapToStep(x, step))
                dh.SetPos(centre.Pos() + xa * ((on.left ? -1 : 1) * sx * x / 2));
            size.XDirt().m_value = x;
        }
        SetToolCsOrigin(centre.Pos());
        PlaceCornerHnds(&dh);
        PlaceSideHnds(&dh);
        return;
    }

    // Rotated: corners A and B are the first side; the size follows them.
    CsHnd& a = m_hnd_a.ObjM();
    CsHnd& b = m_hnd_b.ObjM();
    double x = size.X().m_value, y = size.Y().m_value;
    double sx = size.SignX().m_value, sy = size.SignY().m_value;
    if (on.a || on.b) {
        m_fixed_corner = on.a ? 1 : 0;
        x = (a.Pos() - b.Pos()).Length();
        SetToolCsDir(ToolHndDraw::Unit(sx > 0 ? b.Pos() - a.Pos() : a.Pos() - b.Pos()));
    } else if (on.top) {
        y = sy * Proj(top.Pos(), a.Pos(), ya);
        if (snap_y && SnapToStep(y, step))
            top.SetPos(bottom.Pos() + ya * (sy * y));
    } else if (on.bottom) {
        y = sy * Proj(top.Pos(), bottom.Pos(), ya);
        if (snap_y && SnapToStep(y, step))
            bottom.SetPos(top.Pos() - ya * (sy * y));
        a.SetPos(bottom.Pos() + xa * Proj(a.Pos(), bottom.Pos(), xa));
        b.SetPos(bottom.Pos() + xa * Proj(b.Pos(), bottom.Pos(), xa));
    } else if (on.left) {
        m_fixed_corner = 1;
        const double u = Proj(left.Pos(), b.Pos(), xa);
        a.SetPos(b.Pos() + xa * u);
        x = -sx * u;
        if (snap_x && SnapToStep(x, step))
            left.SetPos(right.Pos() - xa * (sx * x));
        a.SetPos(bottom.Pos() + xa * Proj(left.Pos(), bottom.Pos(), xa));
    } else if (on.right) {
        m_fixed_corner = 0;
        const double t = Proj(right.Pos(), a.Pos(), xa);
        b.SetPos(a.Pos() + xa * t);
        x = sx * t;
        if (snap_x && SnapToStep(x, step))
            right.SetPos(left.Pos() + xa * (sx * x));
        b.SetPos(bottom.Pos() + xa * Proj(right.Pos(), bottom.Pos(), xa));
    }
    if (x < 0) {
        size.SignXDirt().m_value = -sx;
        x = -x;
    }
    if (y < 0) {
        size.SignYDirt().m_value = -sy;
        y = -y;
    }
    size.XDirt().m_value = x;
    size.YDirt().m_value = y;
    if (!on.centre) {
        CSys<double> now;
        (void)ToolCs(now);
        centre.SetPos(Mid(a.Pos(), b.Pos()) + ToolHndDraw::Unit(now.m_j) * (size.SignY().m_value * y / 2));
    }
    SetToolCsOrigin(centre.Pos());
    PlaceSideHnds(&centre);
}
