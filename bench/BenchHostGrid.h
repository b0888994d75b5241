// The stand-in host with the own mesh object's plug-in, by which the
// collapse makes it, and a host grid of quads: the world of the utilities'
// benchmarks on own mesh objects.
#pragma once

#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/Registration.h"

namespace orbak_bench {

inline constexpr Int32 kOrbakObjPlugin = 1037423;

// The host with the option tree, the description table's rows and the own
// mesh object's plug-in, once per process.
inline orbak_host::Host &BenchHostWithOrbakObj() {
  static orbak_host::Host *host = [] {
    orbak_host::Host *h = &BenchHost();
    if (g_opt.IsEmpty())
      g_opt.Alloc();
    if (C4dPluginDescTable::FindByCellSKey(CellKey::OrbakObj) == nullptr)
      C4dPluginDescTable::FillPluginDescTable();
    if (h->FindRegistration(kOrbakObjPlugin, orbak_host::RegKind::Object) ==
        nullptr)
      RegisterObjectPlugin(kOrbakObjPlugin, String("ORBAK Obj"), 0x20000004,
                           &C4dObjOf<OrbakObj>::Alloc, String(""), nullptr, 0);
    return h;
  }();
  return *host;
}

// A polygon object "Grid" of side x side quads over the plane y = 0, the
// point (u, v) at height(u, v), inserted into the document and selected.
template <class Height>
orbak_host::Node *InsertHostGrid(orbak_host::Host &host,
                                 orbak_host::Document *doc, int side,
                                 Height height) {
  orbak_host::Node *grid =
      host.NewPolygonObject((side + 1) * (side + 1), side * side);
  grid->name = "Grid";
  Vector *p = host.Points(grid);
  for (int v = 0; v <= side; v++)
    for (int u = 0; u <= side; u++)
      p[v * (side + 1) + u] = Vector(u, height(u, v), v);
  CPolygon *q = host.Polygons(grid);
  for (int v = 0; v < side; v++)
    for (int u = 0; u < side; u++) {
      const Int32 a = v * (side + 1) + u;
      q[v * side + u] = CPolygon(a, a + side + 1, a + side + 2, a + 1);
    }
  host.InsertObject(doc, grid, nullptr, nullptr);
  grid->selected = true;
  return grid;
}

} // namespace orbak_bench
