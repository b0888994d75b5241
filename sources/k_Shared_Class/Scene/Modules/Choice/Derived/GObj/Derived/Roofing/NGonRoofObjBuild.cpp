// The n-gon roof's mesh: the corners on the circle or ellipse, the apex
// above the centre.
#include <cmath>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"

bool NGonRoofObj::BuildFromTool()
{
    const CircTool& tool = CirT();
    if (!tool.IsPhase())
        return false;
    UVParams uv;
    UVOpt::GetUVParams(UV(), uv);
    BuildRoof(tool.Mode().m_value, Data().TipEdge().Get(), tool.Size().RadiusB().m_value, Data().Sides().m_value, -1,
              tool.Size().RadiusA().m_value, nullptr, uv);
    return true;
}

void NGonRoofObj::BuildRoof(int mode, int tip_edge, double rb, int n, int attr, double ra, const char* uvname,
                            const UVParams& uv)
{
    Polys& mesh = m_polys;
    ClearPolygonSet(mesh);
    if (ra == 0 || n < 3)
        return;
    if (n > kMaxSides) {
        RoofNote("n-gon roof: " + std::to_string(n) + " sides are more than " + std::to_string(kMaxSides) +
                 "; no mesh built");
        return;
    }
    if (mode < 0 || mode > 3)
        return;
    const double pi = 3.14159265358979323846;
    double rx = ra;
    double ry = mode == 3 ? rb : ra;
    double start = 0;
    if (tip_edge != 0) {
        start = pi / n;
        rx /= std::cos(pi / n);
        ry /= std::cos(pi / n);
    }
    // Radius A as entered: in "Edge" mode the side faces rise at the slope.
    const double h = ra * std::tan(Roof().SideSlope().m_value);

    std::vector<Vec3<double>> pnts(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; i++) {
        const double angle = i * 2 * pi / n + start;
        pnts[static_cast<std::size_t>(i)] = Vec3<double>(rx * std::cos(angle), ry * std::sin(angle), 0);
    }
    pnts[static_cast<std::size_t>(n)] = Vec3<double>(0, 0, h);
    if (!RoofPntsFinite(pnts.data(), n + 1, "n-gon roof"))
        return;
    for (const Vec3<double>& p : pnts)
        mesh.m_pnts.AddPnt(p);
    for (int k = 0; k < n; k++) {
        const int tri[3] = {k, n, (k + 1) % n};
        mesh.AddPolFromIndexArray(tri, 3, n + 1);
    }
    std::vector<int> base(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        base[static_cast<std::size_t>(i)] = i;
    mesh.AddPolFromIndexArray(base.data(), n, n + 1);
    // The orders above face into the solid; the host shades, culls and cuts
    // by facing, so every polygon is turned to face out.
    mesh.ReversePols();

    if (uv.active != 0) {
        const int index = UVMaps::AddUVMap(mesh.m_uvmaps, uvname != nullptr ? uvname : "1", 0);
        MeshUVMap& map = mesh.m_uvmaps.GetM(index);
        for (int i = 0; i < mesh.m_pols.Count(); i++)
            map.AllocPolys(mesh.m_pols.Get(i).Count(), mesh.m_pols.Count());
        // U along the eave, V parallel to the line from its middle up to
        // the apex.
        const Vec3<double>& apex = pnts[static_cast<std::size_t>(n)];
        for (int k = 0; k < n; k++) {
            const Vec3<double>& a = pnts[static_cast<std::size_t>(k)];
            const Vec3<double>& b = pnts[static_cast<std::size_t>((k + 1) % n)];
            AddPlanarPolUV(map, PlanarUVFrame{a, b, apex + (a - b) / 2, k}, mesh, uv);
        }
    }
    mesh.FreeCache();
    for (int i = 0; i < mesh.m_pols.Count(); i++)
        mesh.m_pols.GetM(i).Attr2 = attr;
    for (int i = 0; i < mesh.m_surfs.Count(); i++)
        mesh.m_surfs.GetM(i).Attr2 = attr;
}
