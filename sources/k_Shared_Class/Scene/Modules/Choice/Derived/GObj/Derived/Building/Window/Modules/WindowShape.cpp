#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowShape.h"

#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WallDepthEdg.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowShapeOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Lang/EnumFlag/Enum.h"

namespace {

using Seg = BaseSegment<double>;
using Chain = WindowShape::Chain;
using V3 = Vec3<double>;

constexpr int kBar = 0;
constexpr int kLeft = 1;
constexpr int kBottom = 2;
constexpr int kRight = 3;
constexpr int kTop = 4;
// Above it an arched top splits at its apex.
constexpr double kArchSplit = 1.0471975511965979;
constexpr double kMergeAngle = 0.001;

void Append(Chain& chain, Seg* seg)
{
    chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
}

Seg* Line(const V3& a, const V3& b, int code = -1)
{
    auto* seg = new LineSegment<double>();
    seg->AllocLinePos(a, b);
    seg->m_number = code;
    return seg;
}

// The circular arc from a to b whose end tangents meet at corner.
Seg* Arc(const V3& a, const V3& corner, const V3& b)
{
    auto* seg = new NurbsSegment<double>();
    seg->AllocArc(a, corner, b, -1, -1, -1);
    return seg;
}

void AppendCopy(Chain& chain, const Seg& seg)
{
    Append(chain, seg.Clone());
}

void AppendReversed(Chain& chain, const Seg& seg)
{
    Seg* copy = seg.Clone();
    copy->Reverse();
    copy->m_number = seg.m_number;
    Append(chain, copy);
}

// A line from x_a to x_b at y split into n equal segments, or from y_a to
// y_b at x (vertical) at the given heights.
Chain& AddRow(Container<Chain>& rows, double x0, double x1, double y, int n)
{
    Chain& row = rows.AddNew(4);
    for (int i = 0; i < n; i++)
        Append(row, Line(V3(x0 + (x1 - x0) * i / n, y, 0), V3(x0 + (x1 - x0) * (i + 1) / n, y, 0)));
    return row;
}

Chain& AddColumn(Container<Chain>& cols, double x, const Container<Chain>& rows)
{
    Chain& col = cols.AddNew(4);
    for (int r = 0; r + 1 < rows.Count(); r++)
        Append(col, Line(V3(x, rows.Get(r).Get(0).StartCP().y, 0), V3(x, rows.Get(r + 1).Get(0).StartCP().y, 0)));
    return col;
}

void SetCodes(Chain& chain, int code)
{
    for (int i = 0; i < chain.Count(); i++)
        chain.GetM(i).m_number = code;
}

bool IsOffsetPiece(const OffsetSegCS<double>& piece)
{
    return piece.m_kind == OffsetSegCS<double>::KindPiece || piece.m_kind == OffsetSegCS<double>::KindCopy;
}

NurbsSegment<double>* CopyPiece(const OffsetSegCS<double>& piece)
{
    auto* seg = new NurbsSegment<double>();
    seg->Copy(piece, true);
    seg->m_number = piece.Src().m_number;
    return seg;
}

} // namespace

WindowShape::WindowShape(const WindowShapeOpt& opt, const RectToolSize& size, double left, double bottom,
                         double right, double top)
{
    Build(opt, size, left, bottom, right, top);
    Finish();
}

WindowShape::~WindowShape()
{
    m_loops.DeleteItems();
    m_right.ResetObj();
    m_left.ResetObj();
    m_top.DeleteItems();
    m_cols.DeleteItems();
    m_rows.DeleteItems();
}

void WindowShape::Build(const WindowShapeOpt& opt, const RectToolSize& size, double left, double bottom,
                        double right, double top)
{
    const double X = size.X().m_value;
    const double Y = size.Y().m_value;
    const double W = X - left + right;
    const double H = Y - bottom + top;
    // Also refuses NaN sizes.
    if (!(W >= kMinExtent) || !(H >= kMinExtent))
        return;
    const double x0 = left - X / 2;
    const double x1 = right + X / 2;
    const double xm = (x0 + x1) / 2;
    const double y0 = bottom - Y / 2;
    const double y1 = top + Y / 2;
    const int hcount = opt.HCount().m_value;
    const int nh = hcount > 1 ? hcount : 1;
    const int nv = opt.VCount().m_value > 1 ? opt.VCount().m_value : 1;
    const double a = opt.TopSlope().m_value;
    const double den = std::tan(a) + std::sin(a);
    int type = opt.TopType().Get();
    if (den == 0)
        type = 0;
    if (type < 0 || type > 6 || !std::isfinite(den))
        return;
    const double T = W * std::tan(a);
    const double R = std::sin(a) * T / den;
    const double K = T / den;

    if (type == 0) {
        for (int r = 0; r <= nh; r++)
            AddRow(m_rows, x0, x1, y0 + r * H / nh, nv);
        for (int c = 0; c <= nv; c++)
            AddColumn(m_cols, x0 + c * W / nv, m_rows);
    } else if (hcount < 2) {
        AddRow(m_rows, x0, x1, y0, 1);
    } else {
        for (int r = 0; r < nh; r++)
            AddRow(m_rows, x0, x1, y0 + r * H / (nh - 1), nv);
        for (int c = 0; c <= nv; c++)
            AddColumn(m_cols, x0 + c * W / nv, m_rows);
    }

    // The end of the top that stands above the springing line.
    bool raised_left = false;
    bool raised_right = false;
    double raised = 0;
    switch (type) {
    case 1:
        Append(m_top, Line(V3(x0, y1, 0), V3(xm, y1 + T / 2, 0)));
        Append(m_top, Line(V3(xm, y1 + T / 2, 0), V3(x1, y1, 0)));
        break;
    case 2:
        if (a <= kArchSplit) {
            Append(m_top, Arc(V3(x0, y1, 0), V3(xm, y1 + T / 2, 0), V3(x1, y1, 0)));
        } else {
            Append(m_top, Arc(V3(x0, y1, 0), V3(xm - K / 2, y1 + R / 2, 0), V3(xm, y1 + R / 2, 0)));
            Append(m_top, Arc(V3(xm, y1 + R / 2, 0), V3(xm + K / 2, y1 + R / 2, 0), V3(x1, y1, 0)));
        }
        break;
    case 3:
        Append(m_top, Line(V3(x0, y1, 0), V3(x1, y1 + T, 0)));
        raised_right = true;
        raised = T;
        break;
    case 4:
        Append(m_top, Line(V3(x0, y1 + T, 0), V3(x1, y1, 0)));
        raised_left = true;
        raised = T;
        break;
    case 5:
        Append(m_top, Arc(V3(x0, y1, 0), V3(x1 - K, y1 + R, 0), V3(x1, y1 + R, 0)));
        raised_right = true;
        raised = R;
        break;
    case 6:
        Append(m_top, Arc(V3(x0, y1 + R, 0), V3(x0 + K, y1 + R, 0), V3(x1, y1, 0)));
        raised_left = true;
        raised = R;
        break;
    default:
        break;
    }

    if (m_top.IsCount()) {
        if (hcount < 2) {
            m_left.MoveObj(Line(V3(x0, y0, 0), m_top.Get(0).StartCP()));
            m_right.MoveObj(Line(V3(x1, y0, 0), m_top.Get(m_top.LastI()).EndCP()));
        } else {
            if (raised_left)
                m_left.MoveObj(Line(V3(x0, y1, 0), V3(x0, y1 + raised, 0)));
            if (raised_right)
                m_right.MoveObj(Line(V3(x1, y1, 0), V3(x1, y1 + raised, 0)));
        }
    }

    for (int r = 0; r < m_rows.Count(); r++)
        SetCodes(m_rows.GetM(r), r == 0 ? kBottom : kBar);
    if (m_top.IsCount())
        SetCodes(m_top, kTop);
    else if (m_rows.Count() > 1)
        SetCodes(m_rows.GetM(m_rows.LastI()), kTop);
    if (m_cols.Count() >= 2)
        for (int c = 0; c < m_cols.Count(); c++)
            SetCodes(m_cols.GetM(c), c == 0 ? kLeft : c == m_cols.LastI() ? kRight : kBar);
    if (m_left.IsObj())
        m_left.ObjM().m_number = kLeft;
    if (m_right.IsObj())
        m_right.ObjM().m_number = kRight;
}

void WindowShape::Finish()
{
    if (m_rows.IsEmpty())
        return;
    const Chain& first_row = m_rows.Get(0);
    const Chain& last_row = m_rows.Get(m_rows.LastI());

    Chain& outline = m_loops.AddNew(4);
    for (int i = 0; i < first_row.Count(); i++)
        AppendCopy(outline, first_row.Get(i));
    if (m_cols.IsCount()) {
        const Chain& last_col = m_cols.Get(m_cols.LastI());
        for (int i = 0; i < last_col.Count(); i++)
            AppendCopy(outline, last_col.Get(i));
    }
    if (m_right.IsObj())
        AppendCopy(outline, m_right.Obj());
    if (m_top.IsCount()) {
        for (int i = m_top.LastI(); i >= 0; i--)
            AppendReversed(outline, m_top.Get(i));
    } else {
        for (int i = last_row.LastI(); i >= 0; i--)
            AppendReversed(outline, last_row.Get(i));
    }
    if (m_left.IsObj())
        AppendReversed(outline, m_left.Obj());
    if (m_cols.IsCount()) {
        const Chain& first_col = m_cols.Get(0);
        for (int i = first_col.LastI(); i >= 0; i--)
            AppendReversed(outline, first_col.Get(i));
    }
    SEG::ReduceLines(outline, nullptr, true, kMergeAngle);

    for (int j = 0; j + 1 < m_rows.Count(); j++) {
        for (int k = 0; k + 1 < m_cols.Count(); k++) {
            Chain& pane = m_loops.AddNew(4);
            AppendCopy(pane, m_rows.Get(j).Get(k));
            AppendCopy(pane, m_cols.Get(k + 1).Get(j));
            AppendReversed(pane, m_rows.Get(j + 1).Get(k));
            AppendReversed(pane, m_cols.Get(k).Get(j));
        }
    }

    if (m_top.IsCount()) {
        Chain& pane = m_loops.AddNew(4);
        for (int i = 0; i < last_row.Count(); i++)
            AppendCopy(pane, last_row.Get(i));
        if (m_right.IsObj())
            AppendCopy(pane, m_right.Obj());
        for (int i = m_top.LastI(); i >= 0; i--)
            AppendReversed(pane, m_top.Get(i));
        if (m_left.IsObj())
            AppendReversed(pane, m_left.Obj());
        SEG::ReduceLines(pane, nullptr, true, kMergeAngle);
    }
}

void WindowShape::OffsetOutFrame(const WindowShape& shape, Chain& out, bool left, bool right, bool down, bool up,
                                 double size, double tol)
{
    if (shape.m_loops.IsEmpty() || shape.m_loops.Get(0).IsEmpty())
        return;
    const Chain& outline = shape.m_loops.Get(0);
    Container<NOffsetParam<double>> params;
    for (int i = 0; i < outline.Count(); i++) {
        const int code = outline.Get(i).m_number;
        const bool off = (code == kLeft && !left) || (code == kBottom && !down) || (code == kRight && !right) ||
                         (code == kTop && !up);
        NOffsetParam<double>& p = params.AddNew(8);
        p.m_dist = off ? 0.0 : size;
        p.m_aprox_tol = 0;
        p.m_side = 0;
        p.m_reserved = 0;
    }
    Container<Container<OffsetSegCS<double>>> chains;
    OffsetNSegToOSegCS(chains, outline, params, true, static_cast<const CSys<double>*>(nullptr), tol);
    if (chains.Count() != 1)
        return;
    const Container<OffsetSegCS<double>>& pieces = chains.Get(0);
    const int n = pieces.Count();
    for (int i = 0; i < n; i++) {
        const OffsetSegCS<double>& piece = pieces.Get(i);
        NurbsSegment<double>* seg = CopyPiece(piece);
        if (!IsOffsetPiece(piece)) {
            const OffsetSegCS<double>& prev = pieces.Get((i + n - 1) % n);
            const OffsetSegCS<double>& next = pieces.Get((i + 1) % n);
            if (IsOffsetPiece(next) && !IsOffsetPiece(prev))
                seg->m_number = next.Src().m_number;
            else if (IsOffsetPiece(prev) && !IsOffsetPiece(next))
                seg->m_number = prev.Src().m_number;
            if (seg->m_number >= 0)
                seg->m_number = e_BoundShape(seg->m_number).SetExt().e;
        }
        Append(out, seg);
    }
}

namespace {

// Whether the offset loop leaves room inside its pane: it keeps its distance
// from every side of the pane and spans more than tol both ways. An inward
// offset wider than the pane turns inside out and comes nearer a side than
// that side's distance (or crosses it); one of just the pane's width
// shrinks to a line or a point.
bool KeepsClearOfPane(const Chain& loop, const Chain& pane, const Container<NOffsetParam<double>>& params, double tol)
{
    constexpr int kSamples = 4;
    V3 lo(1e300, 1e300, 0), hi(-1e300, -1e300, 0);
    for (int i = 0; i < loop.Count(); i++) {
        const Seg& seg = loop.Get(i);
        const double t0 = seg.StartT(), t1 = seg.EndT();
        for (int k = 0; k <= kSamples; k++) {
            const V3 p = seg.CalcPnt(t0 + (t1 - t0) * k / kSamples);
            lo = V3(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), 0);
            hi = V3(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), 0);
            for (int j = 0; j < pane.Count(); j++) {
                SegCut<double> near;
                const double clear = params.Get(j).m_dist - tol;
                // The search of a curved side may accept a point a little
                // beyond its limit; the distance decides.
                if (clear > 0 && pane.Get(j).CalcNearPnt(near, p, clear, tol) && (near.Pos() - p).Length() < clear)
                    return false;
            }
        }
    }
    return hi.x - lo.x > tol && hi.y - lo.y > tol;
}

} // namespace

void WindowShape::OffsetInFrame(const WindowShape& shape, Container<Chain>& out, double size, double tol)
{
    if (shape.m_loops.Count() < 2)
        return;
    for (int l = 1; l < shape.m_loops.Count(); l++) {
        const Chain& pane = shape.m_loops.Get(l);
        Container<NOffsetParam<double>> params;
        for (int i = 0; i < pane.Count(); i++) {
            NOffsetParam<double>& p = params.AddNew(8);
            p.m_dist = pane.Get(i).m_number != kBar ? size : size / 2;
            p.m_aprox_tol = 0;
            p.m_side = 1;
            p.m_reserved = 0;
        }
        Container<Container<OffsetSegCS<double>>> chains;
        OffsetNSegToOSegCS(chains, pane, params, true, static_cast<const CSys<double>*>(nullptr), tol);
        Chain loop;
        for (int c = 0; c < chains.Count(); c++)
            for (int i = 0; i < chains.Get(c).Count(); i++)
                Append(loop, CopyPiece(chains.Get(c).Get(i)));
        // A pane with no room inside its frame has no loop: the frame fills
        // it, and no glass goes in.
        if (!KeepsClearOfPane(loop, pane, params, tol))
            continue;
        Chain& kept = out.AddNew(4);
        for (int i = 0; i < loop.Count(); i++)
            Append(kept, loop.Get(i).Clone());
    }
}

void WindowShape::SillOutline(const WindowShape& shape, Chain& out, const WindowOpt& opt, const WallDepth& depth,
                              bool is_3d)
{
    if (shape.m_rows.IsEmpty() || shape.m_rows.Get(0).IsEmpty())
        return;
    const Chain& row = shape.m_rows.Get(0);
    V3 P = row.Get(0).StartCP();
    V3 Q = row.Get(row.LastI()).EndCP();
    const double h = opt.SillHeight().m_value;
    const double e = opt.SillExtend().m_value;
    if (opt.OutFrame().m_value != 0) {
        const double f = opt.OutFrameSize().m_value;
        if (opt.OutFrameLeft().m_value != 0)
            P.x -= f;
        if (opt.OutFrameRight().m_value != 0)
            Q.x += f;
        if (opt.OutFrameDown().m_value != 0) {
            P.y -= f;
            Q.y -= f;
        }
    }
    const double el = e != 0 && !(is_3d && depth.m_left) ? e : 0.0;
    const double er = e != 0 && !(is_3d && depth.m_right) ? e : 0.0;
    const V3 tl(P.x - el, P.y, 0);
    const V3 bl(P.x - el, P.y - h, 0);
    const V3 br(Q.x + er, Q.y - h, 0);
    const V3 tr(Q.x + er, Q.y, 0);
    const bool steps = !is_3d && e != 0;
    if (steps)
        Append(out, Line(P, tl));
    Append(out, Line(tl, bl));
    Append(out, Line(bl, br));
    Append(out, Line(br, tr));
    if (steps)
        Append(out, Line(tr, Q));
    if (is_3d)
        Append(out, Line(tr, tl));
}

void WindowShape::ExtendSill(Chain& chain, double sill_height)
{
    const int n = chain.Count();
    const V3 down(0, -sill_height, 0);
    for (int i = 0; i < n; i++) {
        if (chain.Get(i).m_number != kBottom)
            continue;
        chain.GetM(i).Move(down);
        Seg& prev = chain.GetModM(i - 1);
        if (prev.m_number != kBottom) {
            prev.PM(prev.Count() - 1).MoveCp(down);
            prev.RefreshBox();
        }
        Seg& next = chain.GetModM(i + 1);
        if (next.m_number != kBottom) {
            next.PM(0).MoveCp(down);
            next.RefreshBox();
        }
    }
}
