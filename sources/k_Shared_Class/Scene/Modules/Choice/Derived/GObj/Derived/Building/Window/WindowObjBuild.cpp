#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"

#include <cmath>
#include <memory>

#include "_KTL_/Lang/EnumFlag/Enum.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainPlace.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WallDepthEdg.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowShape.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

namespace {

using Chain = Container<BaseSegment<double>>;
using Loops = Container<Chain>;

const Vec3<double> kInto(0, 0, -1);
const Vec3<double> kOut(0, 0, 1);
// One degree: pieces of the opening outline turning less are one.
constexpr double kReduceAngle = 0.017453292519943295;

void AppendSeg(Chain& chain, BaseSegment<double>* seg)
{
    chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
}

void CopySegs(Chain& dest, const Chain& src)
{
    for (int i = 0; i < src.Count(); i++)
        if (src.IsObj(i))
            AppendSeg(dest, src.Get(i).Clone());
}

// A line from the chain's end to p where they are apart by more than tol.
void BridgeTo(Chain& chain, const Vec3<double>& p, double tol)
{
    const Vec3<double> end = chain.Get(chain.LastI()).EndCP();
    if ((p - end).Length() <= tol)
        return;
    auto* line = new LineSegment<double>();
    line->AllocLinePos(end, p);
    AppendSeg(chain, line);
}

Chain& NewLoop(Loops& loops)
{
    return loops.AddNew(4);
}

void AddPrism(WindowObj& win, const Loops& loops, int material, double length, double start)
{
    FSurf::AddFromSegs(win.m_polys.m_surfs, win.m_polys.m_pnts, loops, kInto, material, length, start);
}

// The reversed copy of one chain as a prism of its own.
void AddReversedPrism(WindowObj& win, const Chain& chain, int material, double length, double start)
{
    if (chain.Count() == 0)
        return;
    Loops loops;
    SEG::AddSegsReversed(NewLoop(loops), chain);
    AddPrism(win, loops, material, length, start);
}

// A new curve of copies of segs in the window's curve set, its joints
// shared.
void AddCurve(WindowObj& win, const Chain& segs, bool closed)
{
    if (segs.Count() == 0)
        return;
    Points<double>& pnts = win.m_curs.PntsM();
    Cur* cur = new Cur(pnts, -1, -1);
    for (int i = 0; i < segs.Count(); i++)
        if (segs.IsObj(i))
            cur->AddSeg(segs.Get(i).Clone(), segs.Count());
    SEG::RefreshNewPnt(pnts, cur->SegsM(), closed);
    cur->RefreshClosed();
    win.m_curs.MoveCurM(cur, 4);
}

void AddCurveOf(WindowObj& win, const BaseSegment<double>& seg)
{
    Chain one;
    AppendSeg(one, seg.Clone());
    AddCurve(win, one, false);
}

} // namespace

int WindowMeshBuild(WindowObj& win, const WindowOpt& preset, const RectToolSize& size, const WallDepth& depth,
                    double offset, double tol)
{
    double insets[4];
    WindowFrameInsets(preset, insets);
    const WindowShape shape(preset.WindowShape(), size, insets[0], insets[1], insets[2], insets[3]);
    const bool has_loops = shape.m_loops.Count() > 0;
    const bool out_frame = HasOutFrame(preset);
    const bool in_frame = preset.InFrame().m_value != 0;
    const bool sill = preset.Sill().m_value != 0;

    Chain out_outline;
    if (out_frame && has_loops)
        WindowShape::OffsetOutFrame(shape, out_outline, preset.OutFrameLeft().m_value != 0,
                                    preset.OutFrameRight().m_value != 0, preset.OutFrameDown().m_value != 0,
                                    preset.OutFrameUp().m_value != 0, preset.OutFrameSize().m_value, tol);
    Loops in_loops;
    if (in_frame && has_loops)
        WindowShape::OffsetInFrame(shape, in_loops, preset.InFrameSize().m_value, tol);
    const Chain* outline = has_loops ? &shape.m_loops.Get(0) : nullptr;

    // The runs of the outer frame's sides, shared by both kinds.
    const DynamicArray<Interval> runs_out = out_frame && out_outline.Count() > 0
                                                ? FindChunksLoop(OutFrameSideMask(preset, SegSideCodes(out_outline)))
                                                : DynamicArray<Interval>();
    const bool ring = runs_out.Count() == 1 && runs_out.Get(0).Size() == out_outline.Count();

    const std::int32_t kind = preset.GeomType().m_value;
    if (kind == 1 || kind == 2) {
        const double D = WindowDepth(preset);
        int glass_mat = -1;
        int frame_mat = -1;
        if (preset.Materials().m_value != 0) {
            glass_mat = win.ElemM().SetMaterialColor("Window Glass", preset.GlassMat().m_value);
            frame_mat = win.ElemM().SetMaterialColor("Window Frame", preset.FrameMat().m_value);
        }
        if (preset.Glass().m_value != 0) {
            const double thick = preset.GlassThick().m_value;
            const double start = D / 2 - thick / 2 + offset;
            if (in_frame) {
                for (int i = 0; i < in_loops.Count(); i++)
                    AddReversedPrism(win, in_loops.Get(i), glass_mat, thick, start);
            } else {
                for (int i = 1; i < shape.m_loops.Count(); i++)
                    AddReversedPrism(win, shape.m_loops.Get(i), glass_mat, thick, start);
            }
        }
        if (in_frame && has_loops) {
            Loops face;
            SEG::AddSegsReversed(NewLoop(face), *outline);
            for (int i = 0; i < in_loops.Count(); i++)
                CopySegs(NewLoop(face), in_loops.Get(i));
            const double d = preset.InFrameDepth().m_value;
            AddPrism(win, face, frame_mat, d, D / 2 - d / 2 + offset);
        }
        if (out_frame && has_loops && out_outline.Count() > 0) {
            const double L = OutFrameDepthLen(preset, depth.m_depth);
            const double S = OutFrameDepthStart(preset, offset);
            if (ring) {
                Loops face;
                SEG::AddSegsReversed(NewLoop(face), out_outline);
                CopySegs(NewLoop(face), *outline);
                AddPrism(win, face, frame_mat, L, S);
            } else {
                const DynamicArray<int> codes_in = SegSideCodes(*outline);
                const DynamicArray<Interval> runs_in = FindChunksLoop(OutFrameSideMask(preset, codes_in));
                const int n_out = out_outline.Count();
                for (int r = 0; r < runs_out.Count(); r++) {
                    const Interval& run = runs_out.Get(r);
                    Loops face;
                    Chain& loop = NewLoop(face);
                    for (int k = run.Size() - 1; k >= 0; k--) {
                        BaseSegment<double>* seg = out_outline.Get(run.ItemILoop(k, n_out)).Clone();
                        seg->Reverse();
                        AppendSeg(loop, seg);
                    }
                    const int side = e_BoundShape(out_outline.Get(run.StartI()).m_number).ClearExt().e;
                    for (int m = 0; m < runs_in.Count(); m++) {
                        const Interval& in = runs_in.Get(m);
                        if (e_BoundShape(codes_in.Get(in.StartI())).ClearExt().e != side)
                            continue;
                        const int n_in = outline->Count();
                        BridgeTo(loop, outline->Get(in.ItemILoop(0, n_in)).StartCP(), tol);
                        for (int k = 0; k < in.Size(); k++)
                            AppendSeg(loop, outline->Get(in.ItemILoop(k, n_in)).Clone());
                        break;
                    }
                    // The face is the strip between the two runs: closed
                    // across the frame's ends.
                    BridgeTo(loop, loop.Get(0).StartCP(), tol);
                    AddPrism(win, face, frame_mat, L, S);
                }
            }
        }
        if (sill) {
            Chain sill_outline;
            WindowShape::SillOutline(shape, sill_outline, preset, depth, true);
            const double sd = preset.SillDepth().m_value;
            if (preset.SillDepthFrom().IsWall())
                AddReversedPrism(win, sill_outline, frame_mat, 2 * sd + depth.m_depth, -sd);
            else
                AddReversedPrism(win, sill_outline, frame_mat, D + 2 * sd, offset - sd);
        }
    } else if (kind == 0) {
        if (!out_frame && !in_frame) {
            for (int i = 0; i < shape.m_rows.Count(); i++)
                AddCurve(win, shape.m_rows.Get(i), false);
            for (int i = 0; i < shape.m_cols.Count(); i++)
                AddCurve(win, shape.m_cols.Get(i), false);
            AddCurve(win, shape.m_top, false);
            if (shape.m_left.IsObj())
                AddCurveOf(win, shape.m_left.Obj());
            if (shape.m_right.IsObj())
                AddCurveOf(win, shape.m_right.Obj());
        } else {
            if (has_loops)
                AddCurve(win, *outline, true);
            if (in_frame) {
                for (int i = 0; i < in_loops.Count(); i++)
                    AddCurve(win, in_loops.Get(i), true);
            } else {
                const int rows = shape.m_rows.Count();
                const int last = shape.m_top.Count() > 0 ? rows : rows - 1;
                for (int i = 1; i < last; i++)
                    AddCurve(win, shape.m_rows.Get(i), false);
                for (int i = 1; i + 1 < shape.m_cols.Count(); i++)
                    AddCurve(win, shape.m_cols.Get(i), false);
            }
            if (out_frame && out_outline.Count() > 0) {
                if (ring) {
                    AddCurve(win, out_outline, true);
                } else {
                    for (int r = 0; r < runs_out.Count(); r++) {
                        const Interval& run = runs_out.Get(r);
                        Chain piece;
                        for (int k = 0; k < run.Size(); k++)
                            AppendSeg(piece, out_outline.Get(run.ItemILoop(k, out_outline.Count())).Clone());
                        AddCurve(win, piece, false);
                    }
                }
            }
        }
        if (sill) {
            Chain sill_outline;
            WindowShape::SillOutline(shape, sill_outline, preset, depth, false);
            AddCurve(win, sill_outline, false);
        }
    }

    // Both kinds drill with their own outline; an unknown kind leaves none.
    win.m_opening.DeleteItems();
    if (kind >= 0 && kind <= 2) {
        if (out_frame && out_outline.Count() > 0)
            SEG::AddSegsReversed(win.m_opening, out_outline);
        else if (has_loops)
            SEG::AddSegsReversed(win.m_opening, *outline);
        if (sill && win.m_opening.Count() > 0)
            WindowShape::ExtendSill(win.m_opening, preset.SillHeight().m_value);
        if (win.m_opening.Count() > 0)
            SEG::ReduceLines(win.m_opening, nullptr, true, kReduceAngle);
    }
    return 0;
}

namespace {

// After the points moved or the faces were made: every surface's cached
// pieces dropped, the incidence built anew and the surfaces frozen into
// polygons of div segments per curved piece. False, freezing nothing and
// the count in win's note, when the frozen mesh would have more points than
// a build takes: counted before a sample is taken, so that no division is
// multiplied out (a division near the largest int overflows it).
bool FreezeMesh(WindowObj& win, Polys& mesh, int div)
{
    for (int i = 0; i < mesh.m_surfs.Count(); i++)
        if (mesh.m_surfs.IsObj(i)) {
            mesh.m_surfs.GetM(i).RefreshPnts();
            mesh.m_surfs.GetM(i).RefreshBox();
        }
    mesh.FreeCache();
    mesh.surftop.Free();
    mesh.AllocTopo();
    if (win.RefuseBuildPnts(mesh.FreezePntCount(div)))
        return false;
    mesh.FreezeSurfs(div);
    return true;
}

bool IsFiniteMesh(const Polys& mesh)
{
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const Vec3<double> p = mesh.m_pnts.PntsArray().Get(i).m_pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    return true;
}

} // namespace

bool WindowObj::CalcCornerPolys(WindowObj& win, const WallDepth& depth, const RectTool& tool, int sides,
                                const CSys<double>& cs, const WallChain* chain, const CSys<double>* wall_node,
                                double tol)
{
    win.m_drill.ResetObj();
    if (win.m_opening.Count() == 0 || depth.m_depth == 0)
        return false;
    Polys* made = &win.m_drill.MoveObjM(new Polys(win.ElemP()));
    Loops loops;
    CopySegs(NewLoop(loops), win.m_opening);
    const double d = depth.m_depth;
    FSurf::AddFromSegs(made->m_surfs, made->m_pnts, loops, kOut, -1, -1.2 * d - depth.m_ahead, 0.1 * d + depth.m_ahead);
    // Near an inner corner of the wall's chain the stand-out would cut into
    // the next segment's wall: there it ends where the air ends.
    if (chain && wall_node && made->m_pnts.Count() > 0) {
        double x0 = 0, x1 = 0;
        for (int i = 0; i < made->m_pnts.Count(); i++) {
            const double px = made->m_pnts.PntsArray().Get(i).m_pos.x;
            x0 = i == 0 ? px : std::fmin(x0, px);
            x1 = i == 0 ? px : std::fmax(x1, px);
        }
        // A jamb within the cut's tolerance past its face's end stands on
        // that end: the stand-out and the corners are measured from there.
        const auto [p0, p1] = WallDrillJambsPastCorners(*chain, *wall_node, cs, x0, x1, depth.m_ahead, tol);
        const double front = WallDrillStandOut(*chain, *wall_node, cs, p0, p1, depth.m_ahead, 1, 0.1 * d);
        const double back = WallDrillStandOut(*chain, *wall_node, cs, p0, p1, -d, -1, 0.1 * d);
        if (front != 0.1 * d || back != 0.1 * d) {
            win.m_drill.ResetObj();
            made = &win.m_drill.MoveObjM(new Polys(win.ElemP()));
            Loops again;
            CopySegs(NewLoop(again), win.m_opening);
            FSurf::AddFromSegs(made->m_surfs, made->m_pnts, again, kOut, -1, -(front + depth.m_ahead + d + back),
                               front + depth.m_ahead);
        }
        const double zf = depth.m_ahead, zb = -d;
        const WallDrillJambs s = WallDrillJambsOnCorners(*chain, *wall_node, cs, p0, p1, zf, zb, tol);
        if (s.front0 != x0 || s.back0 != x0 || s.front1 != x1 || s.back1 != x1) {
            DynamicArray<Pnt<double>>& pnts = made->m_pnts.PntsArrayM();
            for (int i = 0; i < pnts.Count(); i++) {
                Vec3<double>& p = pnts.GetM(i).m_pos;
                p.x = p.x == x0 ? s.At(0, p.z, zf, zb) : p.x == x1 ? s.At(1, p.z, zf, zb) : p.x;
            }
        }
    }
    Polys& drill = *made;
    const double x = tool.Size().X().m_value;
    if (tool.Corn().IsLeftCorn())
        BuildWallDepthEdgs(depth, drill, 0, x);
    if (tool.Corn().IsRightCorn())
        BuildWallDepthEdgs(depth, drill, 1, x);
    drill.CsToWorld(cs);
    if (!FreezeMesh(win, drill, sides)) {
        win.m_drill.ResetObj();
        return false;
    }
    // A frame of the other hand turns the solid inside out; the cut takes
    // faces as facing out.
    if (IsMirrorCSys(cs))
        drill.ReversePols();
    return true;
}

void BuildWindow(WindowObj& win, const CSys<double>& cs, double tol)
{
    const WindowObjOpt& data = win.Data();
    const WindowOpt& preset = data.Preset();
    RectTool& tool = win.RecTM();
    // The parent's mesh as volumes in world coordinates, measured in the
    // window's frame.
    std::unique_ptr<GObj> parent(GObj::GObjComplete(win.ElemP()));
    if (win.WrapSL().IsObj())
        Wrap::LoadParentMesh(win.WrapSLM().ObjM(), *parent, 0, 2);
    WallDepth depth(parent->m_volumes, cs, data, data.Size(), tol);
    // Under a wall, the drill ends at the other face of the segment it
    // stands at: the rays of a corner window whose stretch over its own
    // segment is narrower than the wall (the wall on one side of its chain)
    // all run along the next segment's wall, the length of that segment.
    const WallChain* chain = nullptr;
    CSys<double> wall_node;
    // The tolerance the wall's cut rounds to, for a jamb on a corner of it.
    double cut_tol = tol;
    if (data.DrillMode().Get() == 1 && depth.m_depth > 0 && win.WrapSL().IsObj()) {
        chain = WallChainUnder(win, wall_node, tol, cut_tol);
        if (chain) {
            const double x = std::fabs(data.Size().X().m_value) / 2;
            WallDrillBound(*chain, wall_node, cs, -x, x, tol, depth.m_depth, depth.m_ahead);
        }
    }
    // The depth is measured behind the corners and the sides' middles: a
    // window reaching past the wall's ends there finds no wall to drill.
    if (data.DrillMode().Get() == 1 && depth.m_depth == 0 && parent->m_volumes.Count() > 0)
        BuildingNote(depth.m_on_back ? "Window: on the back of a face of the wall, inside the wall (pressed past the "
                                       "end of the face it was meant for); nothing drilled"
                                     : "Window: no wall behind its corners and sides, which reach past the wall; "
                                       "nothing drilled");
    parent.reset();
    RectCorn& corn = tool.CornM();
    corn.m_leftCornPossible = depth.m_left;
    corn.m_rightCornPossible = depth.m_right;
    WindowMeshBuild(win, preset, data.Size(), depth, data.Offset().m_value, tol);
    const double x = tool.Size().X().m_value;
    if (corn.IsLeftCorn())
        BuildWallDepthEdgs(depth, win.m_polys, 0, x);
    if (corn.IsRightCorn())
        BuildWallDepthEdgs(depth, win.m_polys, 1, x);
    const int sides = preset.Sides().m_value;
    WindowObj::CalcCornerPolys(win, depth, tool, sides, cs, chain, chain ? &wall_node : nullptr, cut_tol);
    // A drill or a window beyond the point limit builds neither; the note,
    // empty until then, says how many points.
    if (!win.BuildNote().IsEmpty() || !FreezeMesh(win, win.m_polys, sides)) {
        ClearPolygonSet(win.m_polys);
        win.m_drill.ResetObj();
        win.m_opening.DeleteItems();
        return;
    }
    // Sizes, depths or offsets out of the finite range build nothing, the
    // reason in the build note.
    const bool bad_drill = win.m_drill.IsObj() && !IsFiniteMesh(win.m_drill.Obj());
    if (bad_drill)
        win.FreeMesh();
    if (win.RefuseNonFiniteMesh() || bad_drill) {
        win.m_drill.ResetObj();
        win.m_opening.DeleteItems();
    }
}
