// Closed solids for tests and benchmarks of the volume cut: prisms (a box is
// one of 4 sides) as point lists with outward faces, put into a mesh, and
// the volume a mesh's polygons enclose.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

namespace orbak_testing {

struct Solid {
    std::vector<Vec3<double>> pts;
    std::vector<std::vector<int>> faces;  // outward
};

// The prism over a simple outline (x, y, anticlockwise, any corner first),
// from z0 to z1.
inline Solid OutlinePrism(const std::vector<Vec2<double>>& outline, double z0, double z1)
{
    Solid s;
    const int n = static_cast<int>(outline.size());
    for (const Vec2<double>& q : outline)
        s.pts.push_back({q.x, q.y, z0});
    for (const Vec2<double>& q : outline)
        s.pts.push_back({q.x, q.y, z1});
    std::vector<int> bottom, top;
    for (int k = 0; k < n; k++) {
        bottom.push_back(n - 1 - k);
        top.push_back(n + k);
        const int j = (k + 1) % n;
        s.faces.push_back({k, j, n + j, n + k});
    }
    s.faces.push_back(bottom);
    s.faces.push_back(top);
    return s;
}

// n sides around (cx, cy) at radius r, the first corner at angle phase,
// from z0 to z1.
inline Solid Prism(int n, double cx, double cy, double r, double phase, double z0, double z1)
{
    std::vector<Vec2<double>> outline;
    for (int k = 0; k < n; k++) {
        const double a = phase + 2 * std::numbers::pi * k / n;
        outline.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return OutlinePrism(outline, z0, z1);
}

// The solid turned by az about z, then by ax about x (radians, right hand),
// then moved by d.
inline Solid Placed(Solid s, double az, double ax, const Vec3<double>& d)
{
    for (Vec3<double>& p : s.pts) {
        const Vec3<double> a(p.x * std::cos(az) - p.y * std::sin(az), p.x * std::sin(az) + p.y * std::cos(az), p.z);
        p = Vec3<double>(a.x, a.y * std::cos(ax) - a.z * std::sin(ax), a.y * std::sin(ax) + a.z * std::cos(ax)) + d;
    }
    return s;
}

// After the points the mesh holds already.
inline void AddSolid(const Solid& s, Polys& out)
{
    const int base = out.m_pnts.Count();
    for (const Vec3<double>& p : s.pts)
        out.m_pnts.AddPnt(p);
    for (std::vector<int> f : s.faces) {
        for (int& i : f)
            i += base;
        out.AddPolFromIndexArray(f.data(), static_cast<int>(f.size()), static_cast<int>(s.faces.size()));
    }
}

// Positive for outward faces.
inline double Enclosed(const Polys& mesh)
{
    double v = 0;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        const Vec3<double>& a = pol.PntPos(0);
        for (int k = 1; k + 1 < pol.Count(); k++)
            v += a.Dot(pol.PntPos(k).Cross(pol.PntPos(k + 1)));
    }
    return v / 6;
}

} // namespace orbak_testing
