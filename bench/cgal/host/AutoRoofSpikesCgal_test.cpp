// The automatic roof object over prisms on seeded alternating spikes
// (testing/RandomOutlines.h: corners at even angles, at radius 10 and
// uniform in [2, 4] in turn) of 128 to 400 corners, against CGAL's interior
// straight skeleton lifted at the slope: the roof and its base closed, every
// roof face up, and the skeleton's volume, to 1e-6 and what merging may move
// where skeleton vertices lie within ten tolerances of each other (each
// merged point moves by up to the tolerance in plan, so a point over such a
// face may rise or fall by twice the tolerance times the rise). Whatever the
// solver makes of them, a roof not closed or with a face not up carries a
// note.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../SkeletonOracleCgal.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/RandomOutlines.h"
#include "testing/SeedWriters.h"
#include "testing/SolidsTesting.h"

namespace AutoRoofSpikesCgal_test {

namespace {

using V2 = Vec2<double>;
using orbak_testing::OutlineKind;

struct SpikeCase {
    std::uint32_t seed;
    int corners;
};

std::string CaseName(const SpikeCase& c)
{
    return orbak_testing::OutlineName(OutlineKind::Alternating, c.seed, c.corners);
}

// 32 seeds, 128 to 400 corners drawn from the seed, and the counts the
// faults were first seen at.
std::vector<SpikeCase> Table()
{
    std::vector<SpikeCase> out;
    for (std::uint32_t seed = 1; seed <= 32; seed++)
        out.push_back({seed, 128 + static_cast<int>((seed * 2654435761u >> 7) % 273)});
    for (int corners : {200, 256, 333, 400})
        out.push_back({0, corners});
    return out;
}

// The rows the roof does not hold yet, and why. They run in the disabled
// test below; each one the roof comes to hold leaves this list.
const std::vector<SpikeCase> kFailing = {
    {10, 284},  // open, volume off
    {12, 316},  // the steps go round, volume off
    {13, 194},  // the steps go round, volume off
    {16, 380},  // open
    {17, 258},  // open, volume off
    {21, 322},  // open, volume off
    {25, 383},  // open
    {26, 261},  // open
    {28, 293},  // open, volume off
    {30, 325},  // open
    {32, 357},  // open, faces not up, volume off
};

bool IsFailing(const SpikeCase& c)
{
    for (const SpikeCase& f : kFailing)
        if (f.seed == c.seed && f.corners == c.corners)
            return true;
    return false;
}

// The roof object over the prism from z 0 to 1 on the outline, rising along
// +z at 45 degrees, with the tolerance the object takes from its parent.
struct OutlineRoof {
    explicit OutlineRoof(const std::vector<V2>& outline)
    {
        orbak_testing::AddSolid(orbak_testing::OutlinePrism(outline, 0, 1), parent.m_polys);
        parent.m_polys.FreeCache();
        BBox<double> box;
        box.SetEmptyAdd2Pnt(Vec3<double>(outline[0].x, outline[0].y, 0), Vec3<double>(outline[0].x, outline[0].y, 1));
        for (const V2& p : outline)
            box.AddPnt(Vec3<double>(p.x, p.y, 0));
        tol = ToolTolOfBox(box);
        CSys<double> id;
        id.SetIdentity();
        ClearRoofNotes();
        roof.AllocAutoRoof(parent, 10000, FloorObj::LocalFrame(id, 2), std::numbers::pi / 4, 0, tol);
        notes = RoofNotes();
    }
    const Polys& Mesh() const { return roof.m_polys; }
    // The polygons that do not face up; the base is one of them.
    int NotUp() const
    {
        int out = 0;
        for (int p = 0; p < Mesh().m_pols.Count(); p++)
            out += orbak_testing::AreaVector(Mesh().m_pols.Get(p)).z > 0 ? 0 : 1;
        return out;
    }
    bool started = (orbak_testing::Module(), true);
    AutoRoofObj roof;
    GObj parent{roof.ElemP()};
    double tol = 0;
    std::vector<std::string> notes;
};

// What fails of the roof over the case's outline, empty when it holds.
std::string RoofFaults(const SpikeCase& c)
{
    const std::vector<V2> acw = orbak_testing::RandomOutline(OutlineKind::Alternating, c.seed, c.corners);
    const OutlineRoof r(acw);
    std::string out;
    if (const int down = r.NotUp() - 1; down != 0)
        out += std::to_string(down) + " faces not up; ";
    if (!orbak_testing::MeshTopology(r.Mesh()).closed)
        out += "not closed; ";
    if (!r.notes.empty())
        out += "noted \"" + r.notes.front() + "\"; ";
    const orbak_cgal::SkeletonOracle oracle = orbak_cgal::LiftedSkeletonOracle(acw, 1, r.tol);
    const double volume = orbak_testing::SignedVolume(r.Mesh());
    const double allowed = 1e-6 * oracle.volume + oracle.merged;
    if (!(std::fabs(volume - oracle.volume) <= allowed))
        out += "volume " + std::to_string(volume) + " against " + std::to_string(oracle.volume) + " (allowed " +
               std::to_string(allowed) + "); ";
    return out;
}

void ExpectRoofHolds(const SpikeCase& c)
{
    SCOPED_TRACE(CaseName(c));
    EXPECT_EQ(RoofFaults(c), "");
}

// The outline fuzz target's inputs of alternating spikes, within the
// corners it draws.
ORBAK_SEED_WRITER(AlternatingSpikeSeeds)
{
    const struct {
        const char* name;
        SpikeCase c;
    } cases[] = {{"alternating-1", {1, 64}}, {"alternating-2", {2, 128}}, {"alternating-3", {3, 160}},
                 {"alternating-73", {73, 160}}};
    std::vector<orbak_testing::Seed> seeds;
    for (const auto& k : cases)
        seeds.push_back({k.name, orbak_testing::OutlineInput(OutlineKind::Alternating, k.c.seed, k.c.corners)});
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("RoofOutlines").c_str(), seeds);
}

} // namespace

TEST(AutoRoofSpikesCgal, AlternatingSpikesRoofAsTheSkeleton)
{
    for (const SpikeCase& c : Table())
        if (!IsFailing(c))
            ExpectRoofHolds(c);
}

// The rows not held yet: none is open or turned without a word. (The held
// ones have no note at all.)
TEST(AutoRoofSpikesCgal, ARoofNotClosedAndUpCarriesANote)
{
    for (const SpikeCase& c : kFailing) {
        SCOPED_TRACE(CaseName(c));
        const OutlineRoof r(orbak_testing::RandomOutline(OutlineKind::Alternating, c.seed, c.corners));
        if (r.NotUp() != 1 || !orbak_testing::MeshTopology(r.Mesh()).closed) {
            EXPECT_FALSE(r.notes.empty());
        }
    }
}

// Spikes whose solve goes round four points near the centre: the roof stops
// there, long before its limit, and says so.
TEST(AutoRoofSpikesCgal, StepsGoingRoundAreNoted)
{
    const OutlineRoof r(orbak_testing::RandomOutline(OutlineKind::Alternating, 73, 160));
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_NE(r.notes[0].find("the solver's steps go round, every 4 steps"), std::string::npos) << r.notes[0];
    EXPECT_NE(r.notes[0].find("the roof is open"), std::string::npos) << r.notes[0];
}

// A grown outline that comes within the tolerance of itself: the parent's
// top gives no base face, and the note says how much of it has no roof.
// (When the base faces come to hold it, another outline that they do not
// hold takes its place here.)
TEST(AutoRoofSpikesCgal, AnOutlineGivingNoBaseFaceIsNoted)
{
    const OutlineRoof r(orbak_testing::RandomOutline(OutlineKind::Grown, 3633, 317));
    EXPECT_EQ(r.Mesh().m_pols.Count(), 0);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_NE(r.notes[0].find("109.499528 of the 109.499528 square units within the outline of the parent's top give "
                              "no base face"),
              std::string::npos)
        << r.notes[0];
}

// A roof the solver finished that is faced inconsistently, with a face
// turned down, is shown as solved with a note saying so; a held one has no
// note. (When the solver comes to hold the first, another finished roof
// that it does not hold takes its place here.)
TEST(AutoRoofSpikesCgal, AFinishedRoofFacedWronglyIsShownWithANote)
{
    const OutlineRoof wrong(orbak_testing::RandomOutline(OutlineKind::Alternating, 36, 145));
    EXPECT_FALSE(orbak_testing::MeshTopology(wrong.Mesh()).closed);
    EXPECT_GT(wrong.NotUp(), 1);
    EXPECT_GT(wrong.Mesh().m_pols.Count(), 145);
    ASSERT_EQ(wrong.notes.size(), 1u);
    EXPECT_NE(wrong.notes[0].find("automatic roof: the solved roof has "), std::string::npos) << wrong.notes[0];
    EXPECT_NE(wrong.notes[0].find("so it is not faced consistently"), std::string::npos) << wrong.notes[0];
    EXPECT_NE(wrong.notes[0].find("1 face facing down"), std::string::npos) << wrong.notes[0];
    const OutlineRoof held(orbak_testing::RandomOutline(OutlineKind::Alternating, 0, 200));
    EXPECT_TRUE(orbak_testing::MeshTopology(held.Mesh()).closed);
    EXPECT_EQ(held.NotUp(), 1);
    EXPECT_TRUE(held.notes.empty());
}

TEST(AutoRoofSpikesCgal, DISABLED_AlternatingSpikesTheRoofDoesNotHoldYet)
{
    for (const SpikeCase& c : kFailing)
        ExpectRoofHolds(c);
}

} // namespace AutoRoofSpikesCgal_test
