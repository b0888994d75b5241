// The point limit over the families whose size is a count: a floor's
// storeys, a fence's pickets, a spiral stair's sides per segment, the
// shingles of a roof face. For each,
// the largest count that builds is found from the counts the refusals
// name: it builds at most 2^20 points, close to the limit; one more is
// refused before its mesh is made (few fresh pages touched, no points
// kept) with the note that names its count.
#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoof.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/SpiralStairObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"
#include "testing/Shape3DTesting.h"
#include "testing/SolidsTesting.h"

namespace PointLimit_scenario_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
constexpr std::int64_t kLimit = GObj::kMaxBuildPnts;
const std::string kHead = "Refused: the mesh would have ";
const std::string kTail = " points, more than 1048576.";

struct Outcome {
    std::int64_t pnts = 0;
    std::int64_t weighed = 0;  // the count a refusal names; 0 when it built
    long faults = 0;           // fresh pages the build touched
};

long MinorFaults()
{
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    return use.ru_minflt;
}

// One build by obj into mesh; its outcome read from the mesh and obj's note.
Outcome Measure(GObj& obj, const Polys& mesh, const std::function<void()>& build)
{
    const long before = MinorFaults();
    build();
    Outcome out;
    out.faults = MinorFaults() - before;
    out.pnts = mesh.m_pnts.Count();
    const std::string note = obj.BuildNote().String();
    if (note.rfind(kHead, 0) == 0 && note.size() > kHead.size() + kTail.size() &&
        note.compare(note.size() - kTail.size(), kTail.size(), kTail) == 0)
        out.weighed = std::stoll(note.substr(kHead.size(), note.size() - kHead.size() - kTail.size()));
    else
        EXPECT_TRUE(note.empty()) << note;
    return out;
}

struct Family {
    const char* name;
    std::int64_t over;  // a count clearly beyond the limit
    double power;       // the points grow about as the count to this power
    std::function<Outcome(std::int64_t)> build;
};

// A floor over a 64-sided prism standing on y, the host's up: Count
// storeys of one slab (at most 10,000, so the slab is one of many points).
Outcome FloorStoreys(std::int64_t n)
{
    FloorObj floor;
    GObj parent{floor.ElemP()};
    AddSolid(Placed(Prism(64, 0, 0, 1, 0, 0, 2), 0, -std::acos(0.0), V(0, 0, 0)), parent.m_polys);
    parent.m_polys.FreeCache();
    floor.FloorM().CountM().m_value = static_cast<int>(n);
    CSys<double> id;
    id.SetIdentity();
    UVParams uv;
    UVOpt::GetUVParams(floor.UV(), uv);
    return Measure(floor, floor.m_polys, [&] {
        floor.FreeMesh();
        floor.BuildFloor(parent, FloorObj::LocalFrame(id, 1), 1e-4, uv);
    });
}

// A fence of posts and picket bays along a line of n bay steps (0.6).
Outcome FencePickets(std::int64_t n)
{
    TestShape post{6};
    TestShape picket{5};
    BuildPost(*post.shape);
    BuildPicket(*picket.shape);
    FenceObj fence;
    const std::vector<Vec4<double>> pnts = {Vec4<double>(0, 0, 0, 1), Vec4<double>(0.6 * n, 0, 0, 1)};
    FenceObjOpt& data = fence.DataM();
    return Measure(fence, fence.m_polys, [&] {
        FenceObj::PlaceFenceShapes(fence, data.FenceStepDistTagM(), data.FenceStepOffsetTagM(), pnts, nullptr,
                                   &*post.shape, 1.2, 1.0, &*picket.shape, true, true, false, 0);
    });
}

// A spiral stair of one turn, radius 1, n sides per segment.
Outcome SpiralSides(std::int64_t n)
{
    Opt& opt = g_opt.ObjM();
    opt.StepsM().SetDefault();
    opt.StairsM().SetDefault();
    SpiralStairObj stair;
    stair.ConnectOpt();
    AngleTool& tool = stair.AngTM();
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
    tool.PhaseM().m_value = 3;
    tool.RadiusM().m_value = 1;
    tool.AngleM().m_value = 2 * std::acos(-1.0);
    tool.ScaleM().m_value = 0.5;
    stair.StepsM().SidesPerSegM().m_value = static_cast<int>(n);
    return Measure(stair, stair.m_polys, [&] {
        stair.FreeMesh();
        stair.AllocSpiralStair();
    });
}

// Shingles of 1/n by 1/n boxes over the 45 degree gable roof of the unit
// square, faced outward.
Outcome GableShingles(std::int64_t n)
{
    GxElements sink;
    ShingleRoof roof{&sink};
    Polys mesh(&sink);
    for (const V& p : {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(0, 0.5, 0.5), V(1, 0.5, 0.5)})
        mesh.m_pnts.AddPnt(p);
    for (const std::vector<int>& f : std::vector<std::vector<int>>{{0, 1, 5, 4}, {2, 3, 4, 5}, {0, 4, 3}, {1, 2, 5},
                                                                   {0, 3, 2, 1}}) {
        DynamicArray<int> loop;
        for (int i : f)
            loop.AddItemToArray(i, 4);
        EXPECT_TRUE(mesh.AddPolFromIndexes(loop, 4));
    }
    roof.m_volumes.AddCutEdg(mesh, 1, 1, nullptr);
    TestShape box(7, V(1.0 / n, 1.0 / n, 0.02));
    box->m_shape_type_index = 0;
    AddBox(box->m_polys, V(0, 0, 0), V(1, 1, 1));
    ShingleShapeSet shapes;
    shapes.m_shingle = box.shape.get();
    Polys out(&sink);
    CSys<double> up;
    up.SetIdentity();
    return Measure(roof, out, [&] { roof.LayShingles(out, up, ShinglesPreset(10), shapes, 1.5873015873015873e-6); });
}

} // namespace

TEST(PointLimit, TheLargestCountBuildsAndOneMoreIsRefusedBeforeItsMesh)
{
    // The search builds meshes of nearly a million points a dozen times a
    // family: minutes each under the sanitizers, seconds in the default build.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "too slow under the address sanitizer; the default build runs it";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "too slow under the address sanitizer; the default build runs it";
#endif
#endif
    Module();
    const Family families[] = {
        {"floor storeys", 10000, 1, FloorStoreys},
        {"fence pickets", 1 << 20, 1, FencePickets},
        {"spiral sides per segment", 1024, 1, SpiralSides},
        {"gable shingles per unit", 400, 2, GableShingles},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        // Down from a refused count by the counts the refusals name, then
        // up again one count at a time while the next one builds.
        std::int64_t n = f.over;
        Outcome o = f.build(n);
        ASSERT_GT(o.weighed, kLimit);
        std::int64_t refused = n;
        Outcome over = o;
        for (int probe = 0; probe < 64 && o.weighed > 0; probe++) {
            refused = n;
            over = o;
            const double scale = std::pow(static_cast<double>(kLimit) / static_cast<double>(o.weighed), 1 / f.power);
            n = std::min<std::int64_t>(n - 1, static_cast<std::int64_t>(static_cast<double>(n) * scale));
            o = f.build(n);
        }
        ASSERT_EQ(o.weighed, 0) << n;
        while (refused > n + 1) {
            const std::int64_t mid = n + (refused - n) / 2;
            const Outcome m = f.build(mid);
            if (m.weighed > 0) {
                refused = mid;
                over = m;
            } else {
                n = mid;
                o = m;
            }
        }
        EXPECT_LE(o.pnts, kLimit) << n;
        EXPECT_GT(o.pnts, kLimit * 9 / 10) << n;
        // The one more: refused, nothing kept, and less touched than a
        // tenth of the points' coordinates would take.
        EXPECT_GT(over.weighed, kLimit);
        EXPECT_EQ(over.pnts, 0);
        EXPECT_LT(over.faults, over.weighed * static_cast<long>(sizeof(V)) / 4096 / 10) << refused;
    }
}

} // namespace PointLimit_scenario_test
