#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/C4DNumPanel_RectUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVProject.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"

RectUVUtil::RectUVUtil()
{
    AllocTags();
    Opt& opt = g_opt.ObjM();
    RectUVOpt& rect = opt.RectUVM();
    RectTool& tool = RecTM();
    tool.ConnectMode(rect.RectModeTagM(), true);
    tool.SetSize(opt.UtilUVM().UvSizeTagM());
    tool.OrientHVTagM().ConnectOptRecur(rect.OrientHVTagM());
    tool.ConnectFix(rect.FixTagM());
    IniPanel();
    Tag& mode = rect.UvModeTagM();
    m_but_pol = tool.AddTagBut(0, 1, 0, 3, 0, "Pol", &mode);
    m_but_plane = tool.AddTagBut(0, 2, 0, 3, 1, "Plane", &mode);
    m_but_proj = tool.AddTagBut(0, 3, 0, 3, 2, "Proj", &mode);
}

RectUVUtil::~RectUVUtil()
{
    m_but_pol.Release();
    m_but_plane.Release();
    m_but_proj.Release();
}

void RectUVUtil::Refresh()
{
    if (!IsDirt())
        return;
    const bool on_pick = IsWorkUcsOnPolPick();
    for (SSlave<But>* but : {&m_but_pol, &m_but_plane, &m_but_proj})
        if (but->IsObj())
            but->ObjM().m_visible = on_pick;
    UVUtil::Refresh();
}

void RectUVUtil::Draw(Viewport& vp, Scene& scene)
{
    UVUtil::Draw(vp, scene);
    RecTM().DrawRect(vp, true, g_opt->UtilUV().ShowDim().m_value);
}

void RectUVUtil::IniPanel()
{
    IniToolPanel(RecTM(), C4DNumPanel_RectUVUtil::Instance());
}

namespace {

// The world normals of the object's axis normals under the matrix's 3 x 3
// part A: the columns of A^-T, which keeps a normal square to its polygon
// under scaling; false when the matrix spans no volume.
bool NormalFrame(const CSys<double>& m, Vec3<double> (&cols)[3])
{
    const CSys<double> transposed(Vec3<double>(m.m_i.x, m.m_j.x, m.m_k.x), Vec3<double>(m.m_i.y, m.m_j.y, m.m_k.y),
                                  Vec3<double>(m.m_i.z, m.m_j.z, m.m_k.z), Vec3<double>(0, 0, 0));
    return CalcVecWorldToObj(transposed, Vec3<double>(1, 0, 0), cols[0]) &&
           CalcVecWorldToObj(transposed, Vec3<double>(0, 1, 0), cols[1]) &&
           CalcVecWorldToObj(transposed, Vec3<double>(0, 0, 1), cols[2]);
}

} // namespace

bool RectUVUtil::MapWrapUV(SSlave<GObj>& copy, Wrap& wrap, const char* name)
{
    RectTool& tool = RecTM();
    const double x = tool.Size().X().m_value;
    const double y = tool.Size().Y().m_value;
    if (!(x > 1e-10 && y > 1e-10) || !tool.IsPhase())
        return false;
    GObj& g = copy.ObjM();
    Polys& mesh = g.m_polys;
    const int pol_count = mesh.m_pols.Count();
    if (pol_count == 0)
        return false;

    const CSys<double> m = wrap.CalcCSys();
    const Ucs& ucs = tool.WorkUcsC();
    const Vec3<double> z = ucs.CSysC().m_k;
    const Vec3<double> o = ucs.CSysC().m_o;
    // The UCS axis in the object's frame through the inverse of the matrix,
    // which the dot products with its axes equal only while they are unit
    // and square.
    Vec3<double> z_obj;
    Vec3<double> normal_cols[3];
    if (!CalcVecWorldToObj(m, z, z_obj) || !NormalFrame(m, normal_cols))
        return false;
    const bool on_pick = IsWorkUcsOnPolPick();
    int pick_index = -1;
    bool on_this_wrap = false;
    double tol = 1e-10;
    if (on_pick) {
        const WrapPick& pick = *ucs.PickP();
        pick_index = pick.Pick().ElemI();
        on_this_wrap = pick.WrapSL().IsObj() && &pick.WrapSL().Obj() == &wrap;
        tol = g_opt->RectUV().DistPerc().m_value * ucs.PickPol().m_box.CalcDiagonal();
    }
    const double max_angle = g_opt->RectUV().Angle().m_value;

    MeshUVMap& map = UVMaps::FindOrAddUVMap(mesh.m_uvmaps, name);
    const int mode = g_opt->RectUV().UvMode().m_value;
    // The types that go through every polygon empty its entry there, while
    // the polygon is at hand, rather than in a pass of their own.
    const bool reset_in_loop = mode != 0;
    if (reset_in_loop)
        map.ResetPolysCount(pol_count);
    else
        map.ResetPolys(mesh);

    Elements& sink = g.ElemM();
    int apply_index = -1;
    if (Apply().m_value && !ApplyMat().m_value.IsEmpty())
        apply_index = sink.AddMaterial(ApplyMat());
    int only_index = -1;
    if (Only().m_value && !OnlyMat().m_value.IsEmpty()) {
        for (int i = 0; i < sink.m_mat.Count() && only_index < 0; i++)
            if (sink.m_mat.IsObj(i) && sink.m_mat.Get(i).IsEqual(OnlyMat()))
                only_index = i;
    }

    UVParams params;
    params.active = 1;
    params.real_world = 0;
    params.stretch_mode = 1;
    params.size_u = x;
    params.size_v = y;
    // The frame in the world, then into the object's frame by the inverse.
    Vec3<double> frame_w[3];
    tool.CalcRectCs(frame_w, Vec2<double>(x, y), nullptr);
    PlanarUVFrame frame;
    if (!CalcPntWorldToObj(m, frame_w[0], frame.m_corner) || !CalcPntWorldToObj(m, frame_w[1], frame.m_endU) ||
        !CalcPntWorldToObj(m, frame_w[2], frame.m_endV)) {
        if (reset_in_loop)
            map.ResetPolys(mesh);
        return false;
    }
    // One frame for every polygon: its axes are made once.
    const PlanarUVAxes axes = CalcPlanarUVAxes(frame, params);

    // A chosen polygon is mapped, listed for the sink and outlined while it
    // is at hand; the polygon written again takes the place of its
    // element's faces, and "Apply" makes it a new element of that material.
    DynamicArray<int> list;
    // An object's sink is a quad sink (the host form derives from it); the
    // list goes to it in parts, the positions below written gone already.
    QuadElem& quads = static_cast<QuadElem&>(sink);
    const int base = quads.WriteBase();
    int written = 0;
    constexpr int kWritePart = 256;
    const auto take = [&](Pol& pol, int i, int grow) {
        AddPlanarPolUV(map, axes, i, mesh);
        list.AddItemToArray(i, grow);
        // Room for all corners at once, the list doubling; each point is
        // written in place.
        const int n = pol.Count();
        const int at = m_outline_pnts.Count();
        if (m_outline_pnts.EmptyMem() < n)
            m_outline_pnts.ReAllocArrayMem(at + std::max(at, n));
        if (n > 0) {
            m_outline_pnts.SetCount(at + n);
            Vec3<double>* out = m_outline_pnts.GetMP(at);
            const int* corner = pol.m_polpnt.GetP(0);
            const DynamicArray<Pnt<double>>& pnts = pol.Pnts().PntsArray();
            for (int k = 0; k < n; k++) {
                const Vec3<double> w = m.CalcPntCsToWorld3(pnts.Get(corner[k]).m_pos);
                out[k].x = w.x;
                out[k].y = w.y;
                out[k].z = w.z;
            }
        }
        CloseOutline(grow);
        if (pol.Attr1 >= 0)
            sink.DeleteElem(pol.Attr1);
        if (apply_index != -1) {
            pol.Attr1 = -1;
            pol.Attr3 = apply_index;
        }
    };
    const bool align = g_opt->RectUV().Align().m_value;
    if (mode == 0) {
        if (!on_this_wrap)
            return false;
        if (pick_index != -1) {
            if (only_index != -1 && ucs.PickPol().Attr3 != only_index)
                return false;
            Pol& pol = mesh.m_pols.GetM(pick_index);
            if (align)
                pol.RotateStartToCorner(z_obj);
            take(pol, pick_index, 1);
        }
    } else {
        const bool back = g_opt->RectUV().Back().m_value;
        DynamicArray<Vec3<double>> pts;
        const RectUVProject project(normal_cols, z, max_angle, back);
        const auto chosen = [&](int i) {
            const Pol& pol = mesh.m_pols.Get(i);
            if (only_index != -1 && pol.Attr3 != only_index)
                return false;
            bool selected = i == pick_index && on_this_wrap;
            if (mode == 1) {
                pts.SetCount(0);
                mesh.m_pnts.IndexedPolygonToPnts(pol.m_polpnt, pts);
                const double zz = z.Dot(z);
                bool in_plane = true;
                for (int k = 0; k < pts.Count() && in_plane; k++) {
                    const Vec3<double> w = m.CalcPntCsToWorld3(pts.Get(k));
                    in_plane = zz > 0 ? std::abs((w - o).Dot(z)) / zz <= tol : tol >= 0;
                }
                if (pts.Count() == 0)
                    in_plane = zz > 0 || tol >= 0;
                selected = selected || in_plane;
            } else if (mode == 2) {
                selected = selected || project.IsChosen(mesh.m_pnts, pol.m_polpnt);
            }
            return selected;
        };
        // A choice can be a chain of roots, divisions and an arc cosine: a
        // block of polygons is chosen before any of them is taken, so that
        // their chains overlap. Taking one changes nothing another's choice
        // reads.
        constexpr int kBlock = 8;
        bool block[kBlock];
        for (int first = 0; first < pol_count; first += kBlock) {
            // The polygons taken are written to the sink in parts, while
            // their corners, entries and elements are still in the caches;
            // the share taken so far tells the room the whole list wants.
            if (list.Count() - written >= kWritePart) {
                const int expected = static_cast<int>(std::int64_t(list.Count()) * pol_count / first);
                quads.WritePolysPart(mesh.m_pols, mesh.m_uvmaps, &list, written, list.Count(), base, expected);
                written = list.Count();
            }
            const int end = std::min(first + kBlock, pol_count);
            for (int i = first; i < end; i++)
                block[i - first] = chosen(i);
            for (int i = first; i < end; i++) {
                map.ResetPol(mesh, i);
                if (!block[i - first])
                    continue;
                Pol& pol = mesh.m_pols.GetM(i);
                if (mode != 2 && align)
                    pol.RotateStartToCorner(z_obj);
                take(pol, i, pol_count);
            }
        }
    }

    quads.WritePolysPart(mesh.m_pols, mesh.m_uvmaps, &list, written, list.Count(), base, list.Count());
    return true;
}
