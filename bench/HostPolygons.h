// A built mesh's polygons as the host receives them: quads and triangles as
// they are, every larger polygon cut into triangles by the module's ear
// clipping; and the host's neighbour table over them.
#pragma once

#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "platform/host/sdk/Modeling.h"

namespace orbak_bench {

struct HostPolygons {
    // Fills polys from mesh and builds the table; false when the host
    // refuses it.
    bool Write(Polys& mesh)
    {
        polys.clear();
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            Pol& pol = mesh.m_pols.GetM(p);
            if (pol.Count() == 3 || pol.Count() == 4) {
                polys.push_back(CPolygon{pol.PntI(0), pol.PntI(1), pol.PntI(2), pol.PntI(pol.Count() - 1)});
                continue;
            }
            tri.Reset(0);
            pol.Triangulate(&tri, nullptr);
            for (int t = 0; t < tri.Count(); t++)
                polys.push_back(CPolygon{tri.Get(t).x, tri.Get(t).y, tri.Get(t).z});
        }
        return table.Init(mesh.m_pnts.Count(), polys.data(), Int32(polys.size()));
    }

    std::vector<CPolygon> polys;
    DynamicArray<Vec3<int>> tri;
    Neighbor table;
};

} // namespace orbak_bench
