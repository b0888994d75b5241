// The rectangle roof's mesh: the eave rectangle and the ridge above it.
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"

namespace {

// The inset of a sloped end under a ridge of height h; a flat roof has none,
// which also keeps a zero end slope from making 0 / 0.
double EndInset(double h, double slope)
{
    return h == 0 ? 0 : h / std::tan(slope);
}

} // namespace

bool RectRoofObj::BuildFromTool()
{
    const RectTool& tool = RecT();
    if (!tool.SizeTag().IsData())
        return false;
    const double eps = RoofToolTol(tool);
    if (!(tool.Size().X().m_value > eps && tool.Size().Y().m_value > eps))
        return false;
    if (!tool.IsPhase())
        return false;
    UVParams uv;
    UVOpt::GetUVParams(UV(), uv);
    AllocRectRoof(tool.ModeValue(), -1, nullptr, uv, tool.SignedSizeX(), tool.SignedSizeY());
    return true;
}

void RectRoofObj::AllocRectRoof(int mode, int attr, const char* uvname, const UVParams& uv, double sx, double sy)
{
    RoofOpt& roof = RoofM();
    roof.FollowSideSlope();
    // Any stored mode counts as one of the three; -1 is Rotate.
    const int m = ((mode % 3) + 3) % 3;
    const bool turn = m == RectTool::kModeRotated || RecT().OrientHV().Get() != 0;
    const double span = turn ? sx : sy;
    const double length = turn ? sy : sx;
    const double S = std::fabs(span);
    const double E = S / 2;
    const double H = std::fabs(length) / 2;

    const int type = roof.Type().Get();
    const bool side = type == 2;
    const double h = std::tan(roof.SideSlope().m_value) * S * (side ? 1.0 : 0.5);
    double f = 0;
    double b = 0;
    if (type == 1 || (side && roof.CustFrontBack().m_value != 0)) {
        f = EndInset(h, roof.FrontSlope().m_value);
        b = EndInset(h, roof.BackSlope().m_value);
    }
    // A ridge end never passes the centre line.
    const double xf = H <= f ? 0 : f - H;
    const double xb = H <= b ? 0 : H - b;
    const double c = side ? (span > 0 ? E : -E) : 0;

    // P0 .. P5, then the UV frames' reference points R0 .. R3.
    Vec3<double> p[10] = {{-H, -E, 0}, {H, -E, 0}, {H, E, 0}, {-H, E, 0}, {xf, c, h},
                          {xb, c, h},  {-H, 0, 0}, {H, 0, 0}, {xb, -E, h}, {xf, E, h}};
    if (turn)
        for (Vec3<double>& q : p)
            q = Vec3<double>(-q.y, q.x, q.z);

    Polys& mesh = m_polys;
    ClearPolygonSet(mesh);
    if (!RoofPntsFinite(p, 10, "rectangle roof"))
        return;
    for (int i = 0; i < 6; i++)
        mesh.m_pnts.AddPnt(p[i]);
    const int quads[2][4] = {{0, 4, 5, 1}, {2, 5, 4, 3}};
    const int tris[2][3] = {{1, 5, 2}, {3, 4, 0}};
    const int base[4] = {0, 1, 2, 3};
    mesh.AddPolFromIndexArray(quads[0], 4, 5);
    mesh.AddPolFromIndexArray(tris[0], 3, 5);
    mesh.AddPolFromIndexArray(quads[1], 4, 5);
    mesh.AddPolFromIndexArray(tris[1], 3, 5);
    mesh.AddPolFromIndexArray(base, 4, 5);
    // The orders above face into the solid; the host shades, culls and cuts
    // by facing, so every polygon is turned to face out.
    mesh.ReversePols();
    mesh.poltop.AllocPntPolI();

    if (uv.active != 0) {
        const int index = UVMaps::AddUVMap(mesh.m_uvmaps, uvname != nullptr ? uvname : "1", 0);
        MeshUVMap& map = mesh.m_uvmaps.GetM(index);
        for (int i = 0; i < mesh.m_pols.Count(); i++)
            map.AllocPolys(mesh.m_pols.Get(i).Count(), mesh.m_pols.Count());
        // Origin, U end, V end: the long slopes in plan, the hips along
        // their own slope.
        const PlanarUVFrame frames[4] = {{p[0], p[1], p[6], 0}, {p[2], p[3], p[7], 2}, {p[1], p[2], p[8], 1},
                                         {p[3], p[0], p[9], 3}};
        for (int i = 0; i < (type == 1 ? 4 : 2); i++)
            AddPlanarPolUV(map, frames[i], mesh, uv);
    }
    mesh.surftop.AllocPntSurfI();
    mesh.FreeCache();
    for (int i = 0; i < mesh.m_pols.Count(); i++)
        mesh.m_pols.GetM(i).Attr2 = attr;
    for (int i = 0; i < mesh.m_surfs.Count(); i++)
        mesh.m_surfs.GetM(i).Attr2 = attr;
}
