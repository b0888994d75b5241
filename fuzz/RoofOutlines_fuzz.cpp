// Seeded random outlines (testing/RandomOutlines.h) of every kind roofed by
// the automatic roof object over a prism on them: the input's 7 bytes choose
// the kind, the seed and the corners, so the fuzzer walks on through seeds
// the tests do not reach. Nothing may stop or hang, every point is finite,
// and a roof that is not closed with its base, or has a face that is not
// up, carries a note saying so.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "fuzz/FuzzHost.h"
#include "testing/PolysTesting.h"
#include "testing/RandomOutlines.h"
#include "testing/RoofMeshTesting.h"
#include "testing/SolidsTesting.h"

namespace {

// Until the solver holds every outline the tests list as not held yet, an
// open roof or a face not up is no finding when a note says so: the lead
// turns this on with the solver's mends.
constexpr bool kOpenOrDownIsAFinding = false;

// A base polygon faces down in the plane of the prism's top, z = 1. (A roof
// over a sliver may rise less than the tolerance, but faces up.)
bool IsBase(const Pol& pol, double tol)
{
    for (int k = 0; k < pol.Count(); k++)
        if (!(std::fabs(pol.PntPos(k).z - 1) <= tol))
            return false;
    return orbak_testing::AreaVector(pol).z < 0;
}

// Whether the roof faces all face up and each of their edges is run once
// each way, by another roof face or by the base, which faces down. The
// base's own edges are not asked for more: it keeps its holes (where the
// outline nearly touches itself, the parent's top may enclose some), and the
// roof covers its outer loop only; a roof face left out leaves edges of its
// neighbours alone. The bridges that join a base's holes into its loop run
// both ways and count for nothing.
bool IsClosedAndUp(const Polys& mesh, double tol)
{
    std::map<std::pair<int, int>, int> roof;
    std::map<std::pair<int, int>, int> base;
    const auto runs = [](const std::map<std::pair<int, int>, int>& in, int a, int b) {
        const auto it = in.find({a, b});
        return it == in.end() ? 0 : it->second;
    };
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol& pol = mesh.m_pols.Get(p);
        // A needle there and back, left by a face pinched to nothing, bounds
        // nothing.
        if (pol.Count() < 3)
            continue;
        auto& into = IsBase(pol, tol) ? base : roof;
        for (int k = 0; k < pol.Count(); k++)
            into[{pol.PntI(k), pol.PntI((k + 1) % pol.Count())}]++;
        if (&into == &roof && !(orbak_testing::AreaVector(pol).z > 0))
            return false;
    }
    for (const auto& [run, n] : roof) {
        const int back = runs(roof, run.second, run.first) +
                         std::max(0, runs(base, run.second, run.first) - runs(base, run.first, run.second));
        if (n != 1 || back != 1)
            return false;
    }
    return !roof.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    orbak_testing::OutlineDraw draw;
    // Up to 160 corners: under the sanitizers a roof of 400 that runs to the
    // step limit takes longer than a unit may.
    if (!orbak_testing::ReadOutlineInput(data, size, 160, draw))
        return 0;
    const std::vector<Vec2<double>> acw = orbak_testing::RandomOutline(draw.kind, draw.seed, draw.corners);
    if (draw.kind != orbak_testing::OutlineKind::Spiky && !orbak_testing::IsSimpleOutline(acw))
        std::abort();
    (void)StartedFuzzHost();
    AutoRoofObj roof;
    GObj parent(roof.ElemP());
    orbak_testing::AddSolid(orbak_testing::OutlinePrism(acw, 0, 1), parent.m_polys);
    parent.m_polys.FreeCache();
    BBox<double> box;
    box.SetEmptyAdd2Pnt(Vec3<double>(acw[0].x, acw[0].y, 0), Vec3<double>(acw[0].x, acw[0].y, 1));
    for (const Vec2<double>& p : acw)
        box.AddPnt(Vec3<double>(p.x, p.y, 0));
    CSys<double> id;
    id.SetIdentity();
    // A few steps a corner hold every roof; one that runs on has lost its
    // way, and its note says that the limit was reached.
    const int limit = 30 * static_cast<int>(acw.size()) + 500;
    ClearRoofNotes();
    const double tol = ToolTolOfBox(box);
    roof.AllocAutoRoof(parent, limit, FloorObj::LocalFrame(id, 2), std::atan(1.0), 0, tol);
    for (const std::string& note : RoofNotes())
        if (note.find("not finite") != std::string::npos)
            std::abort();
    const Polys& mesh = roof.m_polys;
    if (!orbak_testing::MeshPntsFinite(mesh))
        std::abort();
    const bool held = IsClosedAndUp(mesh, tol);
    if (!held && (RoofNotes().empty() || kOpenOrDownIsAFinding))
        std::abort();
    return 0;
}
