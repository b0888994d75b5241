// Placing a 3D shape into a mesh: the shared step (copy, stretch, carry by
// the frame, append, then the nested instances), the nested-shape cache, the
// dispatch for instance records and the two plain placements.
#include <cstring>

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/Shapes/Shape3DPlacing.h"
#include "Scene/Modules/Lib/e_LibType.h"

namespace {

// Nested shapes deeper than this add their records only: a chain of
// shapes naming each other in a ring ends here at the latest.
constexpr int c_max_nesting = 16;
int s_nesting = 0;

// out (empty) receives every point record's position, in order.
void CopyPointCoords(const Points<double>& pnts, DynamicArray<Vec3<double>>& out)
{
    const DynamicArray<Pnt<double>>& recs = pnts.PntsArray();
    out.AllocArray(recs.Count());
    for (int i = 0; i < recs.Count(); i++)
        out.GetM(i) = recs.Get(i).m_pos;
}

// All of mesh remapped and carried by frame into target, as the way through
// a scratch copy gives it: with no surfaces or UV maps to carry along, the
// records can be placed where they land.
void AddWholeMesh(Polys& target, const Polys& mesh, const CSys<double>& frame, const Shape3D::AxisRanges& src,
                  const Shape3D::AxisRanges& dst)
{
    if (mesh.m_pnts.Count() == 0 && mesh.m_pols.Count() == 0)
        return;
    const int firstPnt = target.m_pnts.Count();
    const int firstPol = target.m_pols.Count();
    target.AddPolysNurbsUV(mesh, true, true, false);
    Shape3D::RemapPointsByRanges(src, dst, target.m_pnts, firstPnt);
    DynamicArray<Pnt<double>>& recs = target.m_pnts.PntsArrayM();
    for (int i = firstPnt; i < recs.Count(); i++)
        recs.GetM(i).m_pos = frame.CalcPntCsToWorld3(recs.Get(i).m_pos);
    const bool mirror = IsMirrorCSys(frame);
    for (int p = firstPol; p < target.m_pols.Count(); p++) {
        Pol& pol = target.m_pols.GetM(p);
        pol.Free2d();
        if (mirror)
            Pol::ReverseKeepFirst(pol.m_polpnt);
        pol.RefreshBounds();
    }
}

// A name read from a file or a document may hold a NUL inside: the text up
// to it would name another file than the record does.
bool IsWholeName(const DynamicString<char>& name)
{
    return int(std::strlen(name.String())) == name.StrCount();
}

// Equal texts, NULs inside included; an empty text equals an empty text.
bool IsSameName(const DynamicString<char>& a, const DynamicString<char>& b)
{
    return a.StrCount() == b.StrCount() && std::memcmp(a.String(), b.String(), a.StrCount()) == 0;
}

} // namespace

int PlacementGeomMode(int mode)
{
    switch (mode) {
    case 0:
        return 0;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return -1;
    }
}

CSys<double> ScaleFrameAxes(const CSys<double>& cs, const Vec3<double>& size)
{
    CSys<double> f = cs;
    if (size.x != 0)
        f.m_i = cs.m_i * size.x;
    if (size.y != 0)
        f.m_j = cs.m_j * size.y;
    if (size.z != 0)
        f.m_k = cs.m_k * size.z;
    return f;
}

Vec3<double> FramePnt(const CSys<double>& f, const Vec3<double>& p)
{
    return f.m_i * p.x + f.m_j * p.y + f.m_k * p.z + f.m_o;
}

void AppendShpInst(Polys& target, ShpInst* rec)
{
    Container<ShpInst>& insts = target.m_shpinsts;
    insts.m_array = MoveItemToCont(insts.m_array, insts.m_count, insts.m_count_mem, rec, 16);
}

void AddShapeRecord(Polys& target, const Shape3D& shape, const CSys<double>& frame, const Vec3<double>& size,
                    const DynamicArray<Vec3<double>>* pnts, const double* opening)
{
    AppendShpInst(target, new ShpInst(frame, size, pnts, opening, shape.m_lib_type, shape.m_dir_name.String(),
                                      shape.m_file_name.String()));
}

Interval Shape3D::AddPolysByRanges(Polys& target, const CSys<double>& frame, const AxisRanges& src,
                                   const AxisRanges& dst, int mode, const DynamicArray<int>* polIs,
                                   const DynamicArray<int>* instIs)
{
    const int start = target.m_pols.Count();
    if (polIs == nullptr && m_polys.m_surfs.Count() == 0 && m_polys.m_uvmaps.Count() == 0) {
        AddWholeMesh(target, m_polys, frame, src, dst);
    } else {
        Polys scratch(m_polys.ex_elems);
        if (polIs != nullptr) {
            const DynamicArray<Pnt<double>>& recs = m_polys.m_pnts.PntsArray();
            scratch.m_pnts.PntsArrayM().AddArrayToArray(recs.m_array, recs.Count(), recs.Count());
            scratch.AddPolsFrom(m_polys, *polIs);
        } else {
            scratch.AddPolysNurbsUV(m_polys, true, true, false);
        }
        DynamicArray<Vec3<double>> coords;
        CopyPointCoords(scratch.m_pnts, coords);
        RemapPointsByRanges(src, dst, coords);
        DynamicArray<Pnt<double>>& recs = scratch.m_pnts.PntsArrayM();
        for (int i = 0; i < recs.Count(); i++)
            recs.GetM(i).m_pos = coords.Get(i);
        scratch.TransformCSys(frame);
        target.AddPolysNurbsUV(scratch, true, true, false);
    }

    const int insts = m_polys.m_shpinsts.Count();
    const int listed = instIs != nullptr ? instIs->Count() : insts;
    m_placing = true;
    s_nesting++;
    for (int j = 0; j < listed; j++) {
        const int instI = instIs != nullptr ? instIs->Get(j) : j;
        ShpInst rec(m_polys.m_shpinsts.Get(instI));
        Shape3D& shape = FindInstShape(rec);
        if (!shape.m_is_loaded)
            continue;
        RemapInst(src, dst, rec, frame);
        if (shape.m_placing || s_nesting >= c_max_nesting) {
            rec.RefreshBox();
            AppendShpInst(target, new ShpInst(rec));
            continue;
        }
        shape.AddInstToPolys(target, rec, mode);
    }
    s_nesting--;
    m_placing = false;
    return Interval(start, target.m_pols.Count() - start);
}

Shape3D& Shape3D::FindInstShape(const ShpInst& rec)
{
    Container<Shape3D>& cache = m_inst_cache != nullptr ? *m_inst_cache : m_inst_shapes;
    for (int i = 0; i < cache.Count(); i++) {
        Shape3D& s = cache.GetM(i);
        if (s.m_lib_type == rec.m_libtype && IsSameName(s.m_dir_name, rec.m_name1) &&
            IsSameName(s.m_file_name, rec.m_name2))
            return s;
    }
    Shape3D* shape = new Shape3D(m_polys.ex_elems, rec.m_libtype);
    // The names as the record holds them, so that a failed load is found
    // again by them.
    shape->m_dir_name.SetStringN(rec.m_name1.String(), rec.m_name1.StrCount());
    shape->m_file_name.SetStringN(rec.m_name2.String(), rec.m_name2.StrCount());
    if (IsWholeName(rec.m_name1) && IsWholeName(rec.m_name2))
        shape->LoadFile(RootPath(), rec.m_name1.String(), rec.m_name2.String());
    shape->m_inst_cache = &cache;
    cache.m_array = MoveItemToCont(cache.m_array, cache.m_count, cache.m_count_mem, shape, 4);
    return *shape;
}

void Shape3D::RemapInst(const AxisRanges& src, const AxisRanges& dst, ShpInst& rec, const CSys<double>& frame)
{
    RemapPointsByRanges(src, dst, rec.m_pnts);
    for (int i = 0; i < rec.m_pnts.Count(); i++)
        rec.m_pnts.GetM(i) = FramePnt(frame, rec.m_pnts.Get(i));
    CSys<double>& f = rec.m_frame;
    if (rec.m_libtype == e_LibType::element) {
        RemapPointByRanges(src, dst, f.m_o);
        f.m_o = FramePnt(frame, f.m_o);
        const Vec3<double> nX = UnitOrZero(frame.m_i);
        const Vec3<double> nY = UnitOrZero(frame.m_j);
        const Vec3<double> nZ = UnitOrZero(frame.m_k);
        for (Vec3<double>* a : {&f.m_i, &f.m_j, &f.m_k})
            *a = nX * a->x + nY * a->y + nZ * a->z;
        return;
    }
    DynamicArray<Vec3<double>> q;
    q.AllocArray(4);
    q.GetM(0) = f.m_o;
    q.GetM(1) = f.m_o + f.m_i * rec.m_size.x;
    q.GetM(2) = f.m_o + f.m_j * rec.m_size.y;
    q.GetM(3) = f.m_o + f.m_k * rec.m_size.z;
    RemapPointsByRanges(src, dst, q);
    for (int i = 0; i < 4; i++)
        q.GetM(i) = FramePnt(frame, q.Get(i));
    f.m_o = q.Get(0);
    rec.m_size = Vec3<double>((q.Get(1) - q.Get(0)).Length(), (q.Get(2) - q.Get(0)).Length(),
                              (q.Get(3) - q.Get(0)).Length());
    f.m_i = UnitOrZero(q.Get(1) - q.Get(0));
    f.m_j = UnitOrZero(q.Get(2) - q.Get(0));
    f.m_k = UnitOrZero(q.Get(3) - q.Get(0));
}

void Shape3D::AddInstToPolys(Polys& target, const ShpInst& rec, int mode)
{
    switch (m_lib_type) {
    case e_LibType::window:
    case e_LibType::door:
        AddOpeningShapeToPolys(target, rec.m_frame, rec.m_opening, rec.m_size, mode, double(0.00001f));
        return;
    case e_LibType::fence:
        AddFenceShapeToPolys(target, rec.m_frame, rec.m_size, mode);
        return;
    case e_LibType::element:
        if (rec.m_pnts.Count() == 0)
            AddShapeToPolys(target, rec.m_frame, rec.m_size, mode);
        else if (rec.m_pnts.Count() == 1)
            AddShapeAtCSysToPolys(target, rec.m_pnts.Get(0), rec.m_frame, mode);
        // A record of two points comes from a path placement, which needs
        // two pivots; a file may pair it with another shape.
        else if (rec.m_pnts.Count() == 2 && m_pivots.Count() == 2)
            AddShapeAlongPathToPolys(target, rec.m_pnts.Get(0), rec.m_pnts.Get(1), rec.m_frame, mode);
        return;
    default:
        AddShapeToPolys(target, rec.m_frame, rec.m_size, mode);
        return;
    }
}

Interval Shape3D::AddShapeToPolys(Polys& target, const CSys<double>& cs, const Vec3<double>& size, int mode)
{
    const int start = target.m_pols.Count();
    if (mode == 1 || mode == 3)
        AddShapeRecord(target, *this, cs, size, nullptr, nullptr);
    const int geom = PlacementGeomMode(mode);
    if (geom < 0)
        return Interval(start, target.m_pols.Count() - start);
    AllocRanges();
    AxisRanges dst;
    RemapByRanges(dst, size, nullptr);
    AddPolysByRanges(target, ScaleFrameAxes(cs, size), m_axis_ranges, dst, geom, nullptr, nullptr);
    return Interval(start, target.m_pols.Count() - start);
}

void Shape3D::AddShapeAtCSysToPolys(Polys& target, const Vec3<double>& p, const CSys<double>& cs, int mode)
{
    CSys<double> f = ScaleFrameAxes(cs, m_dims);
    f.m_o = p;
    if (m_pivots.Count() > 0) {
        const Vec3<double>& p0 = m_pivots.Get(0);
        f.m_o = p - (f.m_i * p0.x + f.m_j * p0.y + f.m_k * p0.z);
    }
    if (mode == 1 || mode == 3) {
        const CSys<double> unit(UnitOrZero(f.m_i), UnitOrZero(f.m_j), UnitOrZero(f.m_k), f.m_o);
        DynamicArray<Vec3<double>> pnts;
        pnts.AddItemToArray(p, 1);
        AddShapeRecord(target, *this, unit, m_dims, &pnts, nullptr);
    }
    const int geom = PlacementGeomMode(mode);
    if (geom < 0)
        return;
    AllocRanges();
    AxisRanges dst;
    RemapByRanges(dst, m_dims, nullptr);
    AddPolysByRanges(target, f, m_axis_ranges, dst, geom, nullptr, nullptr);
}
