// The extended roof's build: the parent's sloped faces copied, extruded by
// the thickness, then the eave fascias and the gable fascias (with the ends
// of the eave band) each extruded by the extension on their own.
#include <cmath>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// A component of the up direction this close to +-1 makes it an axis.
constexpr double kAxisLo = 0.9999900000002526;
constexpr double kAxisHi = 1.0000099999997474;
// Faces flatter or steeper than this are no roof faces.
constexpr double kFlatAngle = 0.001;
constexpr double kSteepAngle = 1.5697963267948967;
// A side face this close to square to up is upright (a gable's).
constexpr double kUprightTol = 0.001;
constexpr double kMergeTol = 0.001;

bool IsAxisPart(double c)
{
    return (c > kAxisLo && c < kAxisHi) || (c > -kAxisHi && c < -kAxisLo);
}

bool IsUpright(const Polys& mesh, int polI, const Vec3<double>& up)
{
    Vec3<double> n;
    mesh.m_pnts.CalcIndexedPolygonNormal(mesh.m_pols.Get(polI).m_polpnt, n);
    const double angle = n.Length() * up.Length() == 0 ? std::numbers::pi : n.Angle(up);
    return std::fabs(angle - std::numbers::pi / 2) < kUprightTol;
}

// Extrudes the listed polygons by distance, their bases removed, with the
// point-polygon incidence of those polygons alone; the incidence dropped
// after.
void ExtrudeAlone(Polys& mesh, const DynamicArray<int>& pols, double distance, DynamicArray<int>& sides)
{
    mesh.poltop.FreePntPolI();
    mesh.poltop.AllocPntPolI(pols);
    mesh.AddGridPols(nullptr, &sides, &pols, nullptr, true, distance, nullptr, false);
    mesh.poltop.FreePntPolI();
}

} // namespace

Vec3<double> ExtendRoofObj::CalcUpDir(const CSys<double>& w, int portAxis)
{
    // The ground viewports' world directions: +X, +Y, +Z, -X, -Y, -Z.
    static const Vec3<double> kDirs[6] = {Vec3<double>(1, 0, 0),  Vec3<double>(0, 1, 0),  Vec3<double>(0, 0, 1),
                                          Vec3<double>(-1, 0, 0), Vec3<double>(0, -1, 0), Vec3<double>(0, 0, -1)};
    const int code = ((portAxis % 8) + 8) % 8;
    const Vec3<double>& d = kDirs[code < 6 ? code : 0];
    return Vec3<double>(w.m_i.Dot(d), w.m_j.Dot(d), w.m_k.Dot(d));
}

void ExtendRoofObj::SelectRoofPols(DynamicArray<int>& roof_polI, const Polys& parent, const Vec3<double>& up)
{
    parent.SelectPolsFacing(roof_polI, up, kSteepAngle, kFlatAngle);
}

void ExtendRoofObj::AllocExtendRoof(DynamicArray<int>& roof_polI, const GObj& parent, bool reduce,
                                    const Vec3<double>& up, double extend, double thickness)
{
    ASRT(roof_polI.Count() == 0);
    if (!IsAxisPart(up.x) && !IsAxisPart(up.y) && !IsAxisPart(up.z))
        return;
    SelectRoofPols(roof_polI, parent.m_polys, up);
    if (roof_polI.Count() == 0)
        return;
    Polys& mesh = m_polys;
    mesh.AddPolysNurbsUV(parent.m_polys, false, false, false);
    mesh.AddPolsFrom(parent.m_polys, roof_polI);
    mesh.AllocTopo();

    DynamicArray<int> eaves;
    DynamicArray<int> gables;
    ExtrudeThickness(thickness, up, eaves, gables);
    mesh.surftop.Free();
    DynamicArray<int> eaveSides;
    ExtrudeEaves(eaves, extend, eaveSides);
    ExtrudeGables(gables, eaveSides, extend, up);
    mesh.CompactPols();
    if (!mesh.m_pnts.AllFinite()) {
        RoofNote("extended roof: a point would not be finite; no mesh built");
        ClearPolygonSet(mesh);
        return;
    }
    if (reduce) {
        mesh.poltop.AllocPntPolI();
        mesh.MergeCoplanar(true, true, kMergeTol);
        // The merge drops faces without a normal: at sizes whose products
        // overflow that is every face.
        if (mesh.m_pols.Count() == 0) {
            RoofNote("extended roof: no face has a normal at these sizes; no mesh built");
            ClearPolygonSet(mesh);
        }
    }
}

void ExtendRoofObj::ExtrudeThickness(double thickness, const Vec3<double>& up, DynamicArray<int>& eaves,
                                     DynamicArray<int>& gables)
{
    Polys& mesh = m_polys;
    DynamicArray<int> sides;
    mesh.AddGridPols(nullptr, &sides, nullptr, nullptr, true, thickness, nullptr, false);
    for (int i = 0; i < sides.Count(); i++) {
        const int s = sides.Get(i);
        (IsUpright(mesh, s, up) ? gables : eaves).AddItemToArray(s, sides.Count());
    }
}

void ExtendRoofObj::ExtrudeEaves(const DynamicArray<int>& eaves, double extend, DynamicArray<int>& sides)
{
    ExtrudeAlone(m_polys, eaves, extend, sides);
}

void ExtendRoofObj::ExtrudeGables(DynamicArray<int>& gables, const DynamicArray<int>& eaveSides, double extend,
                                  const Vec3<double>& up)
{
    if (gables.Count() == 0)
        return;
    for (int i = 0; i < eaveSides.Count(); i++)
        if (IsUpright(m_polys, eaveSides.Get(i), up))
            gables.AddItemToArray(eaveSides.Get(i), eaveSides.Count());
    DynamicArray<int> sides;
    ExtrudeAlone(m_polys, gables, extend, sides);
}
