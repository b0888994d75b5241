// A new library shape from scene objects: the gathered mesh measured in the
// placing tool's frame, its reference marks (base, start and end, pattern,
// intervals, pivots, hole outline) taken over, and everything stored in the
// shape's unit frame.
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/Shape3dSettings.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/Shapes/Shape3DPlacing.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/SysIO.h"

namespace {

// Whether some polygon of mesh has an edge no other polygon shares.
bool HasOpenPolEdg(Polys& mesh)
{
    if (mesh.m_pols.Count() == 0)
        return false;
    if (!mesh.poltop.IsTopoPntPolI()) {
        mesh.poltop.FreePntPolI();
        mesh.poltop.AllocPntPolI();
    }
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        for (int e = 0; e < mesh.m_pols.Get(p).Count(); e++)
            if (mesh.IsPolEdgOpen(p, e, false))
                return true;
    return false;
}

// The maps without coordinates go; the others keep their order.
void DropEmptyUVMaps(MeshUVMaps& maps)
{
    int kept = 0;
    for (int m = 0; m < maps.Count(); m++) {
        MeshUVMap* map = maps.m_array[m];
        if (map != nullptr && map->m_uv.Count() == 0) {
            delete map;
            continue;
        }
        maps.m_array[kept++] = map;
    }
    maps.m_count = kept;
}

double Lower(double a, double b)
{
    return a < b ? a : b;
}
double Upper(double a, double b)
{
    return a < b ? b : a;
}

// The corners of the box's face at height z, closed by the first again, in
// the scene.
void AddBoxRect(VectorArray<Vec3<double>, double>& out, const BBox<double>& b, double z, const CSys<double>& frame)
{
    const Vec3<double> corners[5] = {{b.m_min.x, b.m_min.y, z},
                                     {b.m_max.x, b.m_min.y, z},
                                     {b.m_max.x, b.m_max.y, z},
                                     {b.m_min.x, b.m_max.y, z},
                                     {b.m_min.x, b.m_min.y, z}};
    for (const Vec3<double>& c : corners)
        out.AddItemToArray(frame.CalcPntCsToWorld3(c), 5);
}

// The x and y extents of scene points seen in frame.
void SetXYExtent(BBox<double>& b, const DynamicArray<Vec3<double>>& pnts, const CSys<double>& frame)
{
    for (int i = 0; i < pnts.Count(); i++) {
        const Vec3<double> q = frame.CalcPntWorldToCs3(pnts.Get(i));
        b.m_min.x = i == 0 ? q.x : Lower(b.m_min.x, q.x);
        b.m_max.x = i == 0 ? q.x : Upper(b.m_max.x, q.x);
        b.m_min.y = i == 0 ? q.y : Lower(b.m_min.y, q.y);
        b.m_max.y = i == 0 ? q.y : Upper(b.m_max.y, q.y);
    }
}

} // namespace

bool Shape3D::AllocFromPolys(const char* root_path, GObj& obj, int* cutI, int kind, int shape_type_index,
                             CSys<double>& placed, const CSys<double>& frame, const Shape3dSettings& settings,
                             bool report)
{
    Container<CutEdg>& cuts = obj.m_volumes.obj;
    if (obj.m_polys.m_pols.Count() == 0 && obj.m_polys.m_shpinsts.Count() == 0 && cuts.Count() == 0) {
        if (report)
            GetSysIO().MessageC("No polygons in scene!", "");
        return false;
    }

    // The mode by the cut meshes; with an index (and cut meshes to take it
    // modulo) one cut mesh is the source.
    int mode = 2;
    Polys* source = &obj.m_polys;
    if (kind == 0 && cutI != nullptr && *cutI >= 0 && cuts.Count() > 0) {
        source = &cuts.GetM(*cutI % cuts.Count());
        mode = HasOpenPolEdg(*source) ? 2 : 0;
        (*cutI)++;
    } else if (kind != 2) {
        mode = cuts.Count() != 1 ? 1 : 0;
        for (int c = 0; c < cuts.Count() && mode != 2; c++)
            if (HasOpenPolEdg(cuts.GetM(c)))
                mode = 2;
    }
    m_root_path.SetString(root_path != nullptr ? root_path : "");
    m_mode = mode;
    m_shape_type_index = shape_type_index;

    BBox<double> B;
    source->CalcBoxInCs(B, frame);
    double h = 0;
    switch (m_lib_type) {
    case e_LibType::shape3d:
    case e_LibType::shingle:
    case e_LibType::element:
    case e_LibType::furniture:
        AddBoxRect(m_outline, B, B.m_min.z, frame);
        h = settings.m_is_base ? settings.m_base : B.m_min.z;
        break;
    case e_LibType::window:
    case e_LibType::door:
        if (settings.m_hole.Count() > 0) {
            for (int i = 0; i < settings.m_hole.Count(); i++)
                m_outline.AddItemToArray(settings.m_hole.Get(i), settings.m_hole.Count() + 1);
            const Vec3<double> first = m_outline.Get(0);
            if (m_outline.Count() >= 3 && first != m_outline.Last())
                m_outline.AddItemToArray(first, 1);
            SetXYExtent(B, m_outline, frame);
        } else {
            AddBoxRect(m_outline, B, B.m_max.z, frame);
        }
        if (settings.m_tool_rect.Count() > 0)
            SetXYExtent(B, settings.m_tool_rect, frame);
        if (settings.m_is_base) {
            B.m_max.z = settings.m_base;
            if (shape_type_index == 1 && settings.m_base > settings.m_base2)
                B.m_min.z = settings.m_base2;
            h = settings.m_base;
        } else {
            h = B.m_max.z;
        }
        break;
    case e_LibType::fence:
    case e_LibType::column:
        if (settings.m_is_start_end) {
            B.m_min.x = settings.m_start;
            B.m_max.x = settings.m_end;
        }
        if (settings.m_is_ground)
            B.m_min.y = settings.m_ground;
        if (settings.m_is_pattern) {
            const double w = std::fabs(B.m_max.x - B.m_min.x);
            const double u0 = (settings.m_pattern_start - B.m_min.x) / w;
            const double u1 = (settings.m_pattern_end - B.m_min.x) / w;
            m_repeat_lo = Upper(Lower(u0, u1), 0);
            m_repeat_hi = Lower(Upper(u0, u1), 1);
        }
        h = settings.m_is_base ? settings.m_base : B.m_min.z + (B.m_max.z - B.m_min.z) * 0.5;
        break;
    default:
        return false;
    }

    m_dims = B.m_max - B.m_min;
    CSys<double> U = frame;
    if (m_dims.x >= 1e-10)
        U.m_i = frame.m_i / m_dims.x;
    if (m_dims.y >= 1e-10)
        U.m_j = frame.m_j / m_dims.y;
    if (m_dims.z >= 1e-10)
        U.m_k = frame.m_k / m_dims.z;
    U.m_o = frame.m_o + frame.m_i * B.m_min.x + frame.m_j * B.m_min.y + frame.m_k * h;

    m_polys.AddPolysNurbsUV(*source, true, false, false);
    DropEmptyUVMaps(m_polys.m_uvmaps);
    const int own = m_polys.m_shpinsts.Count();
    for (int i = 0; i < source->m_shpinsts.Count(); i++)
        AppendShpInst(m_polys, new ShpInst(source->m_shpinsts.Get(i)));

    for (int k = 0; k < 3; k++) {
        const DynamicArray<Range<double>>& intervals = settings.m_intervals[k];
        for (int i = 0; i < intervals.Count(); i++) {
            Vec3<double> a, b;
            a[k] = intervals.Get(i).m_start;
            b[k] = intervals.Get(i).m_end;
            const double ua = U.CalcPntWorldToCs3(frame.CalcPntCsToWorld3(a))[k];
            const double ub = U.CalcPntWorldToCs3(frame.CalcPntCsToWorld3(b))[k];
            m_fix_ranges[k].AddItemToArray({ua, ub}, intervals.Count());
        }
    }
    if (settings.m_pivots.Count() > 0) {
        const Vec3<double>& Z = frame.m_k;
        const double zz = Z.Dot(Z);
        const double c = zz != 0 ? (settings.m_pivots.Get(0) - U.m_o).Dot(Z) / zz : 0;
        for (int i = 0; i < settings.m_pivots.Count(); i++)
            m_pivots.AddItemToArray(U.CalcPntWorldToCs3(settings.m_pivots.Get(i) - Z * c),
                                    settings.m_pivots.Count());
    }

    m_polys.WorldToCsCopy(U);
    for (int i = 0; i < m_outline.Count(); i++) {
        Vec3<double>& p = m_outline.GetM(i);
        p = U.CalcPntWorldToCs3(p);
        p.z = 0;
    }
    for (int i = own; i < m_polys.m_shpinsts.Count(); i++) {
        ShpInst& rec = m_polys.m_shpinsts.GetM(i);
        for (int j = 0; j < rec.m_pnts.Count(); j++)
            rec.m_pnts.GetM(j) = U.CalcPntWorldToCs3(rec.m_pnts.Get(j));
        const Vec3<double> o = rec.m_frame.m_o;
        rec.m_frame.m_o = U.CalcPntWorldToCs3(o);
        Vec3<double>* axes[3] = {&rec.m_frame.m_i, &rec.m_frame.m_j, &rec.m_frame.m_k};
        for (int k = 0; k < 3; k++) {
            const Vec3<double> v = U.CalcPntWorldToCs3(o + *axes[k] * rec.m_size[k]) - rec.m_frame.m_o;
            rec.m_size[k] = v.Length();
            *axes[k] = UnitOrZero(v);
        }
        rec.RefreshBox();
    }

    placed.m_o = U.m_o;
    placed.m_i = m_dims.x != 0 ? frame.m_i * m_dims.x : frame.m_i;
    placed.m_j = m_dims.y != 0 ? frame.m_j * m_dims.y : frame.m_j;
    placed.m_k = m_dims.z != 0 ? frame.m_k * m_dims.z : frame.m_k;

    m_polys.CalcBox(m_box);
    m_polys.ReversePols();
    SetLoaded();
    m_mode = mode;
    m_shape_type_index = shape_type_index;
    return true;
}
