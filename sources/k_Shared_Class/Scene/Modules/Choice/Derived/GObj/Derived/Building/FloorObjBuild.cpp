// The floor's slab: the outline of the parent's faces in the base plane,
// offset and simplified on request, filled, mapped, extruded or left flat,
// its coplanar polygons merged, then repeated through the parent's extent.
#include <cmath>
#include <string>

#include "Scene/Modules/Choice/Derived/GObj/CalcPolysBox.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"

namespace {

// Below this a real-world UV size maps nothing (the single-precision 1e-5).
constexpr double kMinUVSize = 9.999999747378752e-06;

// With RealWorld on, a size below the least one would leave the caps'
// coordinates unfilled: such a floor gets no map.
bool MapsUV(const UVParams& uv)
{
    if (uv.active == 0)
        return false;
    return uv.real_world == 0 || !(uv.size_u < kMinUVSize || uv.size_v < kMinUVSize);
}

// The outline loops without the inner vertices of straight runs.
void ReduceOutline(Curs& curs)
{
    DynamicArray<int> replaced;
    curs.AllocReducedCurs(curs, replaced, 0.001);
    if (replaced.Count() == 0)
        return;
    for (int i = 0; i < replaced.Count(); i++) {
        delete curs.m_curs.m_array[replaced.Get(i)];
        curs.m_curs.m_array[replaced.Get(i)] = nullptr;
    }
    int n = 0;
    for (int i = 0; i < curs.m_curs.m_count; i++)
        if (curs.m_curs.m_array[i] != nullptr)
            curs.m_curs.m_array[n++] = curs.m_curs.m_array[i];
    curs.m_curs.m_count = n;
}

} // namespace

void FloorObj::BuildFloor(GObj& parent, const CSys<double>& frame, double tol, const UVParams& uv_in)
{
    const FloorObjOpt& opt = Floor();
    const int h = CalcPlaneAxis(frame.m_k, tol);
    if (h < 0)
        return;
    const std::int32_t count = opt.Count().m_value;
    if (count > kMaxCount) {
        BuildingNote("Floor: count " + std::to_string(count) + " above " + std::to_string(kMaxCount) +
                     " storeys; nothing built");
        return;
    }
    BBox<double> box;
    CalcPolysBox(box, *this, parent, opt.Mode(), frame, tol);
    if (!box.IsActive())
        return;
    const int d = h % 3;
    const bool is_floor = opt.Mode().Get() == 0;
    Vec3<double> thick;
    thick[d] = opt.Thickness().m_value * (h < 3 ? 1 : -1) * (is_floor ? -1 : 1);

    const double offset = opt.Offset().m_value;
    if (offset != 0) {
        Curs moved;
        m_curs.AddOffsetCurs(moved, 0, false, h, offset, 1.0, tol);
        if (opt.Reduce().m_value != 0)
            ReduceOutline(moved);
        m_curs.m_curs.DeleteItems();
        m_curs.PntsM().PntsArrayM().Reset();
        m_curs.AddCursFrom(moved);
        m_cgroups.Free();
        m_cgroups.AllocCurGroups(h, tol);
    }
    // Without an offset the outline's groups stand as found.

    // The cap is only a mesh: a plain one on the sink.
    Polys cap(ElemP());
    GObj::AllocPolysBetweenCurs(cap, m_cgroups, 1, thick, nullptr, FreezeErr().m_value, tol);
    m_cgroups.Free();
    if (cap.m_pols.Count() == 0)
        return;
    // No incidence on the cap: nothing below reads it (the mapping works
    // polygon by polygon, the extrusion builds its own on the slab), and the
    // turns would only keep it up to date.

    UVParams uv = uv_in;
    const bool mapped = MapsUV(uv);
    if (mapped) {
        Polys& mesh = cap;
        const int m = UVMaps::AddUVMap(mesh.m_uvmaps, "1", 0);
        MeshUVMap& map = mesh.m_uvmaps.GetM(m);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            map.AllocPolys(mesh.m_pols.Get(p).Count(), mesh.m_pols.Count());
        BBox<double> in_frame;
        mesh.CalcBoxInFrame(in_frame, frame);
        const double dx = in_frame.m_max.x - in_frame.m_min.x;
        const double dy = in_frame.m_max.y - in_frame.m_min.y;
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            AddPlanarPolUV(map, PlanarUVFrame{Vec3<double>(), frame.m_i * dx, frame.m_j * dy, p}, mesh, uv);
    }
    for (int p = 0; p < cap.m_pols.Count(); p++)
        cap.OrientPolToDir(p, frame.m_k);

    // A bare mesh: a node around it would only build and drop its tags.
    Polys slab(ElemP());
    if (opt.Mode2D3D().m_value != 0) {
        if (!mapped)
            uv.active = 0;
        GObj::ExtrudeCurs(slab, &cap, thick, false, mapped ? &uv : nullptr, tol);
    } else {
        slab.AddPolysNurbsUV(cap, true, true, false);
    }
    if (opt.Reduce().m_value != 0)
        slab.MergeCoplanar(true, true, tol);

    // Storeys: the one slab moved and appended again, weighed first.
    const int storeys = count > 1 ? count : 1;
    if (RefuseBuildPnts(m_polys.m_pnts.Count() + std::int64_t{storeys} * slab.m_pnts.Count()))
        return;
    double s = std::fabs(box.m_max[d] - box.m_min[d]) / storeys;
    if (!is_floor)
        s = -s;
    const Vec3<double> step = frame.m_k * s;
    // The last storey takes the slab itself; a slab without surfaces has
    // only its polygons to give.
    auto add = [&](bool last) {
        if (last && slab.m_surfs.Count() == 0)
            m_polys.TakePolys(slab);
        else
            m_polys.AddPolysNurbsUV(slab, true, true, false);
    };
    add(storeys == 1);
    for (int i = 1; i < storeys; i++) {
        slab.Move(step);
        add(i == storeys - 1);
    }
}
