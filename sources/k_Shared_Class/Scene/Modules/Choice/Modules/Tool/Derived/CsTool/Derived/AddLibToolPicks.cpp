// The add-to-library tool's pick cycle: its presses, drag and release, the
// marks each mode writes into the settings, and the drawing of a pick under
// way.
#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddLibView.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AddLibTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

void CheckEventResult(int r)
{
    const int e = r, err = -1;
    ASRT(e != err);
}

// The corner of the rectangle with diagonal p1-p2 on p2's line along axis.
Vec3<double> RectCorner(const Vec3<double>& p1, const Vec3<double>& p2, const Vec3<double>& axis)
{
    const double len2 = axis.Dot(axis);
    return p2 + axis * (len2 != 0 ? (p1 - p2).Dot(axis) / len2 : 0);
}

bool SamePnt(const Vec3<double>& a, const Vec3<double>& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool IsClosed(const VectorArray<Vec3<double>, double>& ring)
{
    return ring.Count() > 1 && SamePnt(ring.Get(0), ring.Get(ring.Count() - 1));
}

} // namespace

double AxisParam(const Vec3<double>& p, const Vec3<double>& o, const Vec3<double>& a)
{
    const double len2 = a.Dot(a);
    return len2 != 0 ? (p - o).Dot(a) / len2 : 0;
}

void MergeInterval(DynamicArray<Range<double>>& list, double lo, double hi)
{
    for (int j = 0; j < list.Count();) {
        const Range<double>& r = list.Get(j);
        if (hi >= r.m_start && r.m_end >= lo) {
            lo = std::min(lo, r.m_start);
            hi = std::max(hi, r.m_end);
            list.GetM(j) = list.Get(list.Count() - 1);
            list.Reset(list.Count() - 1);
        } else {
            j++;
        }
    }
    Range<double> merged;
    merged.m_start = lo;
    merged.m_end = hi;
    list.AddItemToArray(merged, 16);
    if (list.Count() < 2)
        return;
    if (list.Count() <= 15)
        SortNetwork(list.m_array, 0, list.Count() - 1);
    else
        SmoothSort(list.m_array, 0, list.Count() - 1);
}

Vec3<double> AddLibTool::LastHndPos() const
{
    const SSlave<Hnd>& last = m_hnd.Get(m_hnd.Count() - 1);
    return last.Obj().Pos();
}

void AddLibTool::EndPick()
{
    m_hnd1.ResetObj();
    m_hnd2.ResetObj();
    for (int i = m_hnd.Count() - 1; i >= 0; i--)
        if (!m_hnd.IsObj(i) || !m_hnd.Get(i).IsObj()) {
            // Keeps the others' order.
            delete m_hnd.m_array[i];
            for (int k = i; k + 1 < m_hnd.m_count; k++)
                m_hnd.m_array[k] = m_hnd.m_array[k + 1];
            m_hnd.m_count--;
        }
    PhaseDirt().m_value = 1;
}

void AddLibTool::ProcessFirstDown(BEvent& event, Scene& scene)
{
    if (IsLibEx() && LibEx().IsInherited<AddLibView>())
        m_lib_i = static_cast<const AddLibView&>(LibEx()).LibI().m_value;
    CsTool::ProcessFirstDown(event, scene);
    PhaseDirt().m_value = 1;
}

void AddLibTool::ProcessNextDown(BEvent& event, Scene& scene)
{
    CsTool::ProcessNextDown(event, scene);
    if (!IsAnyMode())
        return;
    const int phase = Phase().m_value;
    if (phase == 1 || phase == 2) {
        Vec3<double> p;
        event.ScenePoint(p);
        SObject<Hnd>& hnd = phase == 1 ? m_hnd1 : m_hnd2;
        hnd.MoveObj(new Hnd(p));
        m_hnd.AddNew(4) = &hnd.ObjM();
        active_hnd = &hnd.ObjM();
        PhaseDirt().m_value = phase + 1;
    }
    if (Phase().m_value == 2)
        m_pnt1 = LastHndPos();
    else if (Phase().m_value == 3)
        m_pnt2 = LastHndPos();
}

int AddLibTool::ProcessDrag(BEvent& event, Scene& scene)
{
    const int r = CsTool::ProcessDrag(event, scene);
    CheckEventResult(r);
    if (r != 0)
        return r;
    if (!active_hnd.IsObj())
        return 0;
    if (Phase().m_value == 2)
        m_pnt1 = LastHndPos();
    else if (Phase().m_value == 3)
        m_pnt2 = LastHndPos();
    return 9;
}

int AddLibTool::ProcessUp(BEvent& event, Scene& scene)
{
    const int r = CsTool::ProcessUp(event, scene);
    CheckEventResult(r);
    CSys<double> cs;
    if (r != 0 || !ToolCs(cs))
        return 9;
    const Vec3<double>& X = cs.m_i;
    const Vec3<double>& Y = cs.m_j;
    const Vec3<double>& Z = cs.m_k;
    const Vec3<double>& O = cs.m_o;
    Shape3dSettings& s = m_settings;

    if (hole_bool().m_value != 0) {
        if (hole_rect_line().m_value == 1 && Phase().m_value >= 2) {
            // A closed outline is finished: the click starts a new one.
            if (s.m_hole.Count() >= 2 && IsClosed(s.m_hole))
                s.m_hole.Reset(0);
            EndPick();
            s.m_hole.AddItemToArray(m_pnt1, 16);
            return 9;
        }
        if (hole_rect_line().m_value != 1 && Phase().m_value >= 3) {
            EndPick();
            s.m_hole.Reset(0);
            if (SamePnt(m_pnt1, m_pnt2))
                return 9;
            for (const Vec3<double>& p : {m_pnt1, RectCorner(m_pnt1, m_pnt2, X), m_pnt2,
                                          RectCorner(m_pnt1, m_pnt2, Y), m_pnt1})
                s.m_hole.AddItemToArray(p, 5);
            return 9;
        }
    }
    if (toolrect_bool().m_value != 0 && Phase().m_value >= 3) {
        EndPick();
        s.m_tool_rect.Reset(0);
        if (!SamePnt(m_pnt1, m_pnt2)) {
            s.m_tool_rect.AddItemToArray(m_pnt1, 2);
            s.m_tool_rect.AddItemToArray(m_pnt2, 2);
        }
        return 9;
    }
    if (int_bool().m_value != 0 && Phase().m_value >= 3) {
        EndPick();
        const int axis = int_axis().m_value;
        double t1 = 0, t2 = 0;
        if (axis >= 0 && axis <= 2) {
            const Vec3<double>& a = axis == 0 ? X : axis == 1 ? Y : Z;
            t1 = AxisParam(m_pnt1, O, a);
            t2 = AxisParam(m_pnt2, O, a);
        }
        const double tol = 0.01 * event.PixSize();
        if (!(std::fabs(t2 - t1) > tol))
            return 9;
        ASRT(axis>=0 && axis<=2);
        MergeInterval(s.m_intervals[axis], std::min(t1, t2), std::max(t1, t2));
        return 9;
    }
    if (base_bool().m_value != 0) {
        const int t = LibType();
        if ((t == 3 || t == 4) && m_shape_type == 1) {
            if (Phase().m_value >= 3) {
                EndPick();
                base_boolM().m_value = 0;
                const double t1 = AxisParam(m_pnt1, O, Z);
                const double t2 = AxisParam(m_pnt2, O, Z);
                s.m_base = std::max(t1, t2);
                s.m_base2 = std::min(t1, t2);
                s.m_is_base = true;
                return 9;
            }
        } else if (Phase().m_value >= 2) {
            EndPick();
            base_boolM().m_value = 0;
            s.m_base = s.m_base2 = AxisParam(m_pnt1, O, Z);
            s.m_is_base = true;
            return 9;
        }
    }
    if ((pivot().m_value != 0 || pivot2().m_value != 0 || dir_up().m_value != 0 || dir_straight().m_value != 0 ||
         dir_down().m_value != 0) &&
        Phase().m_value >= 2) {
        EndPick();
        const CSys<double>& ucs = WorkUcs().CSysC();
        const Vec3<double>& N = ucs.m_k;
        const double n2 = N.Dot(N);
        Vec3<double> q = n2 != 0 ? m_pnt1 - N * ((m_pnt1 - ucs.m_o).Dot(N) / n2) : m_pnt1;
        if (pivot().m_value != 0) {
            pivotM().m_value = 0;
            s.m_pivots.AddItemToArray(q, 16);
            Refresh();
        }
        if (pivot2().m_value != 0) {
            pivot2M().m_value = 0;
            s.m_pivots.AddItemToArray(q, 16);
            Refresh();
        }
        // Each direction mode measures its own distance to the first pivot.
        const auto lift = [&](const Vec3<double>& p) { return (p - s.m_pivots.Get(0)).Length(); };
        if (dir_up().m_value != 0 && s.m_pivots.Count() > 0) {
            dir_upM().m_value = 0;
            q = q + N * lift(q);
            s.m_pivots.AddItemToArray(q, 16);
        }
        if (dir_straight().m_value != 0 && s.m_pivots.Count() > 0) {
            dir_straightM().m_value = 0;
            s.m_pivots.AddItemToArray(q, 16);
        }
        if (dir_down().m_value != 0 && s.m_pivots.Count() > 0) {
            dir_downM().m_value = 0;
            q = q - N * lift(q);
            s.m_pivots.AddItemToArray(q, 16);
        }
        return 9;
    }
    // A range along X, smaller value first; the mode switches itself off.
    const auto x_range = [&](IntCell& mode, double& lo, double& hi, bool& is) {
        EndPick();
        mode.m_value = 0;
        const double t1 = AxisParam(m_pnt1, O, X);
        const double t2 = AxisParam(m_pnt2, O, X);
        lo = std::min(t1, t2);
        hi = std::max(t1, t2);
        is = true;
        return 9;
    };
    if (startend_bool().m_value != 0 && Phase().m_value >= 3)
        return x_range(startend_boolM(), s.m_start, s.m_end, s.m_is_start_end);
    if (bottom_bool().m_value != 0 && Phase().m_value >= 2) {
        EndPick();
        bottom_boolM().m_value = 0;
        s.m_ground = AxisParam(m_pnt1, O, Y);
        s.m_is_ground = true;
        return 9;
    }
    if (pattern_bool().m_value != 0 && Phase().m_value >= 3)
        return x_range(pattern_boolM(), s.m_pattern_start, s.m_pattern_end, s.m_is_pattern);
    if (centaxis_bool().m_value != 0 && Phase().m_value >= 2) {
        EndPick();
        centaxis_boolM().m_value = 0;
        s.m_base = s.m_base2 = AxisParam(m_pnt1, O, Z);
        s.m_is_base = true;
    }
    return 9;
}

void AddLibTool::Draw(Viewport& vp, bool draw_handles)
{
    if (IsPhase())
        CsTool::Draw(vp, draw_handles);
}

void AddLibTool::DrawExtendedLine(Viewport& vp, const Vec3<double>& a, const Vec3<double>& b, int colour)
{
    static Vec3<double> s_a;
    static Vec3<double> s_b;
    const double s = vp.PixSize();
    Vec3<double> d = a - b;
    d.Normalize();
    s_a = a + d * (1000 * s);
    s_b = b - d * (1000 * s);
    vp.DrawLine2D(vp.WorldToPix(s_a), vp.WorldToPix(s_b), colour);
}

void AddLibTool::DrawShape(Viewport& vp) const
{
    CSys<double> cs;
    if (!IsPhase() || !ToolCs(cs))
        return;
    const Vec3<double>& X = cs.m_i;
    const Vec3<double>& Y = cs.m_j;
    const int phase = Phase().m_value;
    // The picked points so far: m_pnt1 from Phase 2, m_pnt2 from Phase 3.
    const Vec3<double>* pnts[2] = {&m_pnt1, &m_pnt2};
    const int count = phase >= 3 ? 2 : phase >= 2 ? 1 : 0;
    const auto mark = [&vp](const Vec3<double>& p) { vp.DrawPnt2D(vp.WorldToPix(p), 2, 1); };
    const auto pix_line = [&vp](const Vec3<double>& p, const Vec3<double>& q, int colour) {
        vp.DrawLine2D(vp.WorldToPix(p), vp.WorldToPix(q), colour);
    };

    if (int_bool().m_value != 0) {
        const int axis = int_axis().m_value;
        for (int i = 0; i < count; i++) {
            const Vec3<double>& p = *pnts[i];
            mark(p);
            if (axis == 0 || axis == 2)
                vp.DrawLineExtended(p + Y, p, 0);
            if (axis == 1 || axis == 2)
                vp.DrawLineExtended(p + X, p, 0);
        }
    }
    if ((base_bool().m_value != 0 || centaxis_bool().m_value != 0) && vp.IsPlaneEdgeOn(cs))
        for (int i = 0; i < count; i++)
            DrawExtendedLine(vp, *pnts[i], *pnts[i] + Y, 0);
    if (toolrect_bool().m_value != 0 && phase >= 3 && m_tool_csys.IsObj()) {
        const CSys<double>& tcs = m_tool_csys.Obj();
        const Vec3<double> c1 = RectCorner(m_pnt1, m_pnt2, tcs.m_i);
        const Vec3<double> c2 = RectCorner(m_pnt1, m_pnt2, tcs.m_j);
        for (const Vec3<double>& p : {m_pnt1, m_pnt2, c1, c2})
            vp.DrawCross(p, 6, 1);
        pix_line(m_pnt1, c1, 0);
        pix_line(c1, m_pnt2, 0);
        pix_line(m_pnt2, c2, 0);
        pix_line(c2, m_pnt1, 0);
    }
    if (startend_bool().m_value != 0 || pattern_bool().m_value != 0)
        for (int i = 0; i < count; i++) {
            mark(*pnts[i]);
            DrawExtendedLine(vp, *pnts[i] + Y, *pnts[i], 0);
        }
    if (bottom_bool().m_value != 0)
        for (int i = 0; i < count; i++) {
            mark(*pnts[i]);
            DrawExtendedLine(vp, *pnts[i] + X, *pnts[i], 0);
        }
    if (hole_bool().m_value != 0) {
        const VectorArray<Vec3<double>, double>& hole = m_settings.m_hole;
        if (hole_rect_line().m_value != 1 && phase >= 3) {
            const Vec3<double> c1 = RectCorner(m_pnt1, m_pnt2, X);
            const Vec3<double> c2 = RectCorner(m_pnt1, m_pnt2, Y);
            pix_line(m_pnt1, c1, 0);
            pix_line(c1, m_pnt2, 0);
            pix_line(m_pnt2, c2, 0);
            pix_line(c2, m_pnt1, 0);
        } else if (hole_rect_line().m_value == 1 && phase >= 2 && hole.Count() > 0) {
            mark(hole.Get(0));
            if (!IsClosed(hole)) {
                pix_line(m_pnt1, hole.Get(0), 0);
                pix_line(m_pnt1, hole.Get(hole.Count() - 1), 0);
            }
        }
    }
}
