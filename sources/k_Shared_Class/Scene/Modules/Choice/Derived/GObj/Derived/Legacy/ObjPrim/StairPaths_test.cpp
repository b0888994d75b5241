// The paths of the line, arc and spiral stairs and the landings of the chain
// stairs, through the builder.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/PolysTesting.h"
#include "testing/QuadElemTesting.h"

namespace StairPaths_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using Seg = BaseSegment<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

constexpr double kTol = 1e-6;
constexpr double kPi = 3.141592653589793;

void ExpectNear(const V& a, const V& b, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

V Start(const Seg& s)
{
    return s.CalcPnt(s.StartT());
}

V End(const Seg& s)
{
    return s.CalcPnt(s.EndT());
}

DynamicArray<V> Chain(std::initializer_list<V> pnts)
{
    DynamicArray<V> out;
    for (const V& p : pnts)
        out.AddItemToArray(p, 4);
    return out;
}

// A stair object's step options, tool height and construction tool, and a
// builder on them.
struct PathRig {
    PathRig() : steps(new Tag("Steps", nullptr, new StepsOpt())), depth(new Tag("Depth", nullptr, new DistCell()))
    {
        stair = std::make_unique<Stair>(&sink, *steps);
    }

    StepsOpt& Opt() { return steps->CellTM<StepsOpt>(); }
    double Depth() const { return depth->CellT<DistCell>().m_value; }

    void Build(double height, bool force = false, bool reverse = false)
    {
        depth->CellTM<DistCell>().m_value = height;
        stair->Build(force, *depth, reverse, Opt().RailPreset(), kTol);
    }

    // The builder's surfaces as polygons, and what their edges say.
    MeshTopologyInfo Frozen()
    {
        Polys& mesh = stair->m_polys;
        mesh.FreeCache();
        mesh.AllocTopo();
        mesh.FreezeSurfs(Stair::FreezeDivOf(Opt()));
        return MeshTopology(mesh);
    }
    double Volume() const { return SignedVolume(stair->m_polys); }

    // The platform flags of the records, '1' a landing.
    std::string Records() const
    {
        std::string out;
        for (int i = 0; i < stair->m_steps.Count(); i++)
            out += stair->m_steps.Get(i).m_platform != 0 ? '1' : '0';
        return out;
    }

    TestQuadElem sink;
    std::unique_ptr<Tag> steps;
    std::unique_ptr<Tag> depth;
    std::unique_ptr<Stair> stair;
};

bool AllFinite(const Polys& mesh)
{
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const V& p = mesh.m_pnts.PntsArray().Get(i).m_pos;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
    }
    return true;
}

} // namespace

TEST(StairPaths, Explore)
{
    {
        PathRig rig;
        ASSERT_TRUE(rig.stair->AllocLine(Chain({V(0, 0, 0), V(3, 0, 0), V(3, 3, 0)}), 0, nullptr, 1, 0, kTol));
        NetTool tool;
        rig.Opt().m_stairTool = &tool;
        rig.Opt().PlatfM() = Stair::kPlatfCorner;
        rig.Build(0);
        for (int i = 6; i < 9; i++) {
            const Step& st = rig.stair->m_steps.Get(i);
            auto pr = [](const char* w, const Seg* s) {
                if (s) std::fprintf(stderr, "  %s (%g %g)-(%g %g) n%d\n", w, Start(*s).x, Start(*s).y, End(*s).x, End(*s).y, s->Count());
                else std::fprintf(stderr, "  %s none\n", w);
            };
            std::fprintf(stderr, "rec %d plat %d\n", i, st.m_platform);
            pr("front", StepEdgeP(st.m_front));
            pr("back", StepEdgeP(st.m_back));
            for (int k = 0; k < st.m_left.Count(); k++) pr("left", st.m_left.GetP(k));
            for (int k = 0; k < st.m_right.Count(); k++) pr("right", st.m_right.GetP(k));
        }
        const MeshTopologyInfo t = rig.Frozen();
        std::fprintf(stderr, "L corner: %s closed %d euler %d vol %g depth %g\n", rig.Records().c_str(), t.closed, t.euler,
                    rig.Volume(), rig.Depth());
        rig.Opt().m_stairTool = nullptr;
    }
    {
        PathRig rig;
        ASSERT_TRUE(rig.stair->AllocLine(Chain({V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(0, 4, 0), V(0, 0, 0)}), 2,
                                         nullptr, 1, 0, kTol));
        for (int i = 0; i < rig.stair->m_cross.Count(); i++) {
            const Seg& s = rig.stair->m_cross.Get(i);
            std::fprintf(stderr, "cross %d: (%g %g) (%g %g)\n", i, Start(s).x, Start(s).y, End(s).x, End(s).y);
        }
        rig.Opt().TypeM() = StepsOpt::kSlab;
        rig.Build(0);
        const MeshTopologyInfo t = rig.Frozen();
        std::fprintf(stderr, "ring: %s closed %d euler %d vol %g depth %g\n", rig.Records().c_str(), t.closed, t.euler,
                    rig.Volume(), rig.Depth());
    }
    for (double a : {kPi / 2, -kPi / 2, 0.3}) {
        for (double d : {1.0, -1.0}) {
          for (int ty : {0, 1, 2}) {
            PathRig rig;
            rig.Opt().TypeM() = ty;
            rig.stair->AllocArc(nullptr, 2, a, d, kTol);
            rig.Opt().SidesPerSegM().m_value = 64;
            rig.Build(d, false, a <= 0);
            const MeshTopologyInfo t = rig.Frozen();
            std::fprintf(stderr, "arc %g %g type %d: %s closed %d euler %d vol %g depth %g\n", a, d, ty, rig.Records().c_str(), t.closed,
                        t.euler, rig.Volume(), rig.Depth());
          }
        }
    }
    for (double a : {kPi / 2, -kPi / 2}) {
        for (double d : {1.0, -1.0}) {
          for (double r2 : {0.0, 0.5}) for (int ty : {0, 1, 2}) {
            PathRig rig;
            rig.Opt().TypeM() = ty;
            rig.stair->AllocSpiral(nullptr, 1, r2, a, d, kTol);
            rig.Build(d, false, a <= 0);
            const MeshTopologyInfo t = rig.Frozen();
            std::fprintf(stderr, "spiral %g %g r2 %g type %d: %s closed %d euler %d vol %g depth %g\n", a, d, r2, ty, rig.Records().c_str(),
                        t.closed, t.euler, rig.Volume(), rig.Depth());
          }
        }
    }
}

} // namespace StairPaths_test
