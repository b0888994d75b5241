// Helpers for the roof objects' tests: a mesh's points and loops as plain
// values, whether every point is finite, the panel controls bound by paths
// of given heads, and the gabled roof that the scripts draw.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

namespace orbak_testing {

inline Vec3<double> MeshPnt(const Polys& mesh, int i)
{
    return mesh.m_pnts.PntsArray().Get(i).m_pos;
}

inline std::vector<int> MeshLoop(const Polys& mesh, int p)
{
    const Pol& pol = mesh.m_pols.Get(p);
    std::vector<int> out;
    for (int i = 0; i < pol.Count(); i++)
        out.push_back(pol.PntI(i));
    return out;
}

inline bool MeshPntsFinite(const Polys& mesh)
{
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const Vec3<double> p = MeshPnt(mesh, i);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    return true;
}

// The panel's visible controls whose path text starts with one of heads, in
// panel order, nested rows included.
inline void ControlsOfPaths(HCell& cell, const std::vector<std::string>& heads, std::vector<C4dControl*>& out)
{
    for (int i = 0; i < cell.ChildCount(); i++) {
        HCell& child = cell.ChildM(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl) &&
            child.CellSKey() != CellKey::C4dHiddenDataControl) {
            auto& control = static_cast<C4dControl&>(child);
            const char* text = control.m_path.Text().String();
            for (const std::string& head : heads)
                if (text != nullptr && std::string(text).rfind(head, 0) == 0) {
                    out.push_back(&control);
                    break;
                }
        }
        ControlsOfPaths(child, heads, out);
    }
}

// The rectangle roof of the scripts, in its frame: gabled over
// [-0.5, 0.5]^2 at 45 degrees, the ridge along x at z 0.5, faced outward
// (the two slopes, the gable triangles, the base).
inline void AddGabledRoof(Polys& mesh)
{
    const int first = mesh.m_pnts.Count();
    const Vec3<double> pnts[] = {Vec3<double>(-0.5, -0.5, 0), Vec3<double>(0.5, -0.5, 0), Vec3<double>(0.5, 0.5, 0),
                                 Vec3<double>(-0.5, 0.5, 0),  Vec3<double>(-0.5, 0, 0.5), Vec3<double>(0.5, 0, 0.5)};
    for (const Vec3<double>& p : pnts)
        mesh.m_pnts.AddPnt(p);
    const int faces[5][4] = {{0, 1, 5, 4}, {2, 3, 4, 5}, {1, 2, 5, -1}, {3, 0, 4, -1}, {0, 3, 2, 1}};
    for (const auto& f : faces) {
        const int n = f[3] < 0 ? 3 : 4;
        int idx[4];
        for (int k = 0; k < n; k++)
            idx[k] = first + f[k];
        mesh.AddPolFromIndexArray(idx, n, 5);
    }
}

} // namespace orbak_testing
