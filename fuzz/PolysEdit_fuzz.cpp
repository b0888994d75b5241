// Arbitrary bytes as a small mesh: a point count (1 to 64) with the points'
// coordinates (three signed bytes each), a polygon count (1 to 8) and per
// polygon a corner count (2 to 16) and its point numbers, taken modulo the
// point count; the first polygon may take the next polygon as a hole, whatever
// the two rings are (repeats, crossings, outlines that collapse to two
// corners, holes outside). One UV map holds an entry per polygon. The loop
// edits run on every polygon: the split into loops (an arbitrary repeat is
// no bridge, so a loop may have no outline), cleaning, welding and spike
// removal. Every index must stay below the point count, and the map must keep
// one entry per polygon, each as long as its polygon.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckMesh(const Polys& mesh)
{
    const int n = mesh.m_pnts.Count();
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.PolP(p);
        if (pol == nullptr)
            continue;
        for (int c = 0; c < pol->Count(); c++)
            Check(pol->PntI(c) >= 0 && pol->PntI(c) < n);
    }
    for (int m = 0; m < mesh.m_uvmaps.Count(); m++) {
        const MeshUVMap& map = mesh.m_uvmaps.Get(m);
        Check(map.m_pols.Count() <= mesh.m_pols.Count());
        for (int p = 0; p < map.m_pols.Count(); p++)
            if (const Pol* pol = mesh.PolP(p))
                Check(map.m_pols.Get(p).Count() == pol->Count());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    const auto next = [&]() -> int { return at < size ? int(data[at++]) : 0; };
    Polys mesh(nullptr);
    const int npnts = next() % 64 + 1;
    for (int i = 0; i < npnts; i++) {
        const double x = std::int8_t(next()) / 8.0;
        const double y = std::int8_t(next()) / 8.0;
        const double z = std::int8_t(next()) / 64.0;
        mesh.m_pnts.AddPnt(Vec3<double>(x, y, z));
    }
    const int npols = next() % 8 + 1;
    const bool hole = next() % 2 == 1;
    Container<DynamicArray<int>> loops;
    for (int p = 0; p < npols; p++) {
        DynamicArray<int>& loop = loops.AddNew(npols);
        const int n = next() % 15 + 2;
        for (int c = 0; c < n; c++)
            loop.AddItemToArray(next() % npnts, n);
    }
    for (int p = 0; p < npols; p++) {
        if (p == 0 && hole && npols > 1) {
            Container<DynamicArray<int>> rings;
            rings.AddNew(2).AddArrayToArray(loops.Get(0).m_array, loops.Get(0).Count(), loops.Get(0).CountMem());
            rings.AddNew(2).AddArrayToArray(loops.Get(1).m_array, loops.Get(1).Count(), loops.Get(1).CountMem());
            Pol pol(mesh.m_pnts);
            if (pol.AllocPol(rings, 1e-10))
                mesh.AddPolCopy(pol, npols);
            continue;
        }
        mesh.AddPolFromIndexes(loops.Get(p), npols);
    }
    CheckMesh(mesh);
    MeshUVMap& map = mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, "uv", 0));
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const int n = mesh.m_pols.Get(p).Count();
        DynamicArray<int>& entry = map.m_pols.AddNew(mesh.m_pols.Count());
        for (int c = 0; c < n; c++)
            entry.AddItemToArray(map.m_uv.AddItemToArray(Vec2<double>(p, c), 16), n);
    }
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        Pol& pol = mesh.m_pols.GetM(p);
        if (pol.Count() > 0) {
            if (!pol.m_pol2D.IsObj())
                pol.Alloc2d();
            Container<DynamicArray<int>> out;
            pol.ExtractLoops(out, next() % 2 == 1, false);
            for (int l = 0; l < out.Count(); l++)
                for (int c = 0; c < out.Get(l).Count(); c++)
                    Check(out.Get(l).Get(c) >= 0 && out.Get(l).Get(c) < npnts);
        }
        mesh.CleanPolLoop(p);
        CheckMesh(mesh);
        if (mesh.m_pols.Get(p).Count() > 0) {
            mesh.WeldPolPnts(p, (next() % 4) / 8.0);
            CheckMesh(mesh);
            mesh.RemovePolSpikes(p, (next() % 4) / 16.0);
            CheckMesh(mesh);
        }
    }
    Check(mesh.m_pnts.Count() == npnts);
    return 0;
}
