// The automatic roof's solver over seeded random outlines against CGAL's
// interior straight skeleton lifted at the slope: every roof closed, every
// face up, and the skeleton's volume. Where no two skeleton vertices (outline
// corners included) lie within ten times the tolerance, the volume is the
// skeleton's to 1e-6: a corner on a straight run starts a slope line between
// coplanar faces, whose meetings are no skeleton vertices, and an event
// within the tolerance of one merges into it. Where some do, the solver merges their events: each
// merged point moves by up to the tolerance in plan, and every roof point
// over a skeleton face that holds such a vertex may rise or fall by up to
// twice the tolerance times the rise; so the volume may move by up to
// 2 x tol x rise x the plan area of those faces. The table holds 700
// outlines of 4 to 400 corners (49 unoptimised), the kinds in turn, spiky
// ones of 512 to 4,096 corners (512 only unoptimised), and 1,000 prisms'
// outlines with corners cut by a few millimetres, spikes and near-straight
// runs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>
#include <gtest/gtest.h>

#include "SkeletonCgal.h"
#include "SkeletonOracleCgal.h"
#include "testing/CellTesting.h"
#include "testing/PolysTesting.h"
#include "testing/RandomOutlines.h"
#include "testing/RoofTesting.h"
#include "testing/SeedWriters.h"

namespace RoofOutlinesCgal_test {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Polygon = CGAL::Polygon_2<Kernel>;
using V2 = Vec2<double>;
using orbak_testing::OutlineKind;

struct OutlineCase {
    OutlineKind kind;
    std::uint32_t seed;
    int corners;
};

std::string CaseName(const OutlineCase& c)
{
    return orbak_testing::OutlineName(c.kind, c.seed, c.corners);
}

// The skeleton's lifted volume and the volume merging may move.
struct Oracle {
    double volume = 0;
    double merged = 0;
    double tiedArea = 0;
};

// The corners that turn: a corner exactly on the line through its
// neighbours (the collinear runs) leaves the roof's surface as it is, and
// takes CGAL's skeleton seconds.
std::vector<V2> TurningCorners(const std::vector<V2>& acw)
{
    std::vector<V2> out;
    const std::size_t n = acw.size();
    for (std::size_t i = 0; i < n; i++) {
        const V2& a = out.empty() ? acw[n - 1] : out.back();
        const V2& p = acw[i];
        const V2& b = acw[(i + 1) % n];
        if ((b.x - a.x) * (p.y - a.y) != (b.y - a.y) * (p.x - a.x))
            out.push_back(p);
    }
    return out;
}

Oracle SkeletonOf(const std::vector<V2>& outline, double rise, double tol)
{
    Polygon poly;
    for (const V2& p : TurningCorners(outline))
        poly.push_back(Kernel::Point_2(p.x, p.y));
    const auto skel = CGAL::create_interior_straight_skeleton_2(poly.vertices_begin(), poly.vertices_end(), Kernel());
    Oracle out;
    EXPECT_TRUE(skel != nullptr);
    if (skel == nullptr)
        return out;
    out.volume = orbak_cgal::LiftedSkeletonVolume(*skel, rise);
    out.tiedArea = orbak_cgal::TiedSkeletonArea(*skel, 10 * tol);
    out.merged = 2 * tol * rise * out.tiedArea;
    return out;
}

// Whether the polygon's outline crosses itself in plan: two edges not next
// to each other, each with its ends more than tol either side of the other's
// line. A face folded over itself may keep its net area up and the roof
// its volume.
bool IsFoldedInPlan(const Pol& pol, double tol)
{
    const int n = pol.Count();
    const auto side = [](const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& q) {
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        return len > 0 ? ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / len : 0.0;
    };
    const auto apart = [tol](double u, double v) { return (u > tol && v < -tol) || (u < -tol && v > tol); };
    for (int i = 0; i < n; i++)
        for (int k = i + 2; k < n; k++) {
            if (i == 0 && k == n - 1)
                continue;
            const Vec3<double> a = pol.PntPos(i);
            const Vec3<double> b = pol.PntPos((i + 1) % n);
            const Vec3<double> c = pol.PntPos(k);
            const Vec3<double> d = pol.PntPos((k + 1) % n);
            if (apart(side(a, b, c), side(a, b, d)) && apart(side(c, d, a), side(c, d, b)))
                return true;
        }
    return false;
}

// How many of the solved roof's faces fold over themselves in plan.
int FoldedFaces(const std::vector<V2>& acw, double slope)
{
    const double tol = orbak_testing::OutlineTol(acw);
    orbak_testing::RoofGraph g(acw, slope, tol);
    g.Solve(50 * static_cast<int>(acw.size()) + 1000);
    const int roofSurfs = g.AllocClosedMesh();
    int folded = 0;
    for (int p = 0; p < std::min(roofSurfs, g.mesh.m_pols.Count()); p++)
        folded += IsFoldedInPlan(g.mesh.m_pols.Get(p), tol) ? 1 : 0;
    return folded;
}

// What fails of the roof over the outline, empty when it holds; the graph
// is built over its corners the other way round where clockwise says so,
// as a wall's top may give them, and its faces come in that order. folded,
// when given, counts the closed roof's faces folded over in plan.
std::string RoofFaults(const std::vector<V2>& acw, double slope, bool clockwise = false, int* folded = nullptr)
{
    const double tol = orbak_testing::OutlineTol(acw);
    const double rise = std::tan(slope);
    orbak_testing::RoofGraph g(clockwise ? std::vector<V2>(acw.rbegin(), acw.rend()) : acw, slope, tol);
    // The solver takes a few steps a corner; one that runs on has lost its
    // way.
    const int limit = 50 * static_cast<int>(acw.size()) + 1000;
    if (g.Solve(limit) >= limit)
        return "the step limit of " + std::to_string(limit) + " reached";
    if (const int open = g.OpenSlopes(); open != 0)
        return std::to_string(open) + " slope lines open";
    const int roofSurfs = g.AllocClosedMesh();
    std::string out;
    if (g.mesh.m_pols.Count() != roofSurfs + 1)
        out += "a surface is no polygon; ";
    int down = 0;
    for (int p = 0; p < std::min(roofSurfs, g.mesh.m_pols.Count()); p++) {
        down += orbak_testing::AreaVector(g.mesh.m_pols.Get(p)).z > 0 ? 0 : 1;
        if (folded != nullptr)
            *folded += IsFoldedInPlan(g.mesh.m_pols.Get(p), tol) ? 1 : 0;
    }
    if (down > 0)
        out += std::to_string(down) + " faces not up; ";
    const orbak_testing::MeshTopologyInfo topo = orbak_testing::MeshTopology(g.mesh);
    if (!topo.closed)
        out += "not closed; ";
    const Oracle oracle = SkeletonOf(acw, rise, tol);
    const double volume = orbak_testing::SignedVolume(g.mesh);
    const double allowed = 1e-6 * oracle.volume + oracle.merged;
    if (!(std::fabs(volume - oracle.volume) <= allowed))
        out += "volume " + std::to_string(volume) + " against " + std::to_string(oracle.volume) + " (allowed " +
               std::to_string(allowed) + "); ";
    return out;
}

// The seeded table: the kinds in turn, 4 to 400 corners drawn from the case's
// index.
std::vector<OutlineCase> Table(int count)
{
    std::vector<OutlineCase> out;
    for (int i = 0; i < count; i++) {
        const std::uint32_t seed = static_cast<std::uint32_t>(i);
        const int corners = 4 + static_cast<int>((seed * 2654435761u >> 7) % 397);
        out.push_back({static_cast<OutlineKind>(i % orbak_testing::kOutlineKinds), seed, corners});
    }
    return out;
}

// The cases of the table and the spiky ones that the solver does not hold
// yet, and why: slope lines left open, the step limit reached, a face not
// up, the roof not closed or its volume off. They run in the disabled test
// below; each one the solver comes to hold leaves this list.
const std::vector<OutlineCase> kFailing = {
    {OutlineKind::Grown, 133, 371},  // volume off
    {OutlineKind::Grown, 476, 280},  // open
    {OutlineKind::Grown, 490, 376},  // open
};

// Outlines of the wider sweep below, not held yet either, where a slope
// line passes within tol of another's end while their faces meet just
// beyond that end (or the end was made at such a meeting, just beyond a
// meeting before it): the solver closes the face between them at that end,
// on the far side of the line that cut the ended one off, where the face
// goes on: the volume is off, or lines stay open.
const std::vector<OutlineCase> kPassingNearEnds = {
    {OutlineKind::Grown, 21371, 36},
    {OutlineKind::Grown, 20692, 69},
    {OutlineKind::Grown, 20895, 148},
    {OutlineKind::Grown, 20209, 332},
};

// Outlines of the sweep whose reflex line passes within tol of a point
// where a face closed, with the face beside it widening past that point
// between it and the line started there. Ended at the point, the line
// closed that face there and the wedge of it beyond went to its
// neighbours (the volume off), or lines stayed open.
const std::vector<OutlineCase> kPassingClearOfEnds = {
    {OutlineKind::Collinear, 20781, 346},
    {OutlineKind::Grown, 21119, 190},
    {OutlineKind::Polyomino, 21330, 215},
    {OutlineKind::Grown, 21903, 316},
};

// Nine corners of a ring wall's top, of the same class. The reflex line of
// the corner at (-5.45, -3.90) splits the face of the edge from (-9.99,
// -3.21) to (-8.03, -1.77), and the solver stands in for the split by a
// falling line from the meeting above that ends at the split's point. The
// reflex line of the corner at (-8.03, -1.77) passes 0.3 tol from that
// point, and its faces' planes meet the falling line's within tol of it.
// Ended there, the wedge of the split face beyond the point, widening to
// 0.7, went to its neighbours: 2.2e-3 over the skeleton's volume, at any
// slope and either way round.
const std::vector<V2> kPassingNearSplitPoint = {
    {-5.4795488721094285, 1.8115359013747936},  {-6.1754122962326194, 2.3631945489764137},
    {-11.344061948766983, -1.415555879623222},  {-8.025974334658825, -1.7718453443786637},
    {-9.98736052038701, -3.2092524684869286},   {-7.2634524814678185, -6.959335210067394},
    {-5.447369323491104, -3.904421751871646},   {-4.971286200543911, -5.836135647763132},
    {-0.02450852928788283, -0.9108850908508208},
};

bool IsFailing(const OutlineCase& c)
{
    for (const OutlineCase& f : kFailing)
        if (f.kind == c.kind && f.seed == c.seed && f.corners == c.corners)
            return true;
    return false;
}

// Spiky outlines of 512 to 4,096 corners.
std::vector<OutlineCase> Spiky()
{
    std::vector<OutlineCase> out = {{OutlineKind::Spiky, 1, 512}};
#ifdef ORBAK_CGAL_OPTIMISED
    // Unoptimised, CGAL's own skeleton of these takes minutes.
    out.insert(out.end(), {{OutlineKind::Spiky, 2, 1024}, {OutlineKind::Spiky, 3, 2048}, {OutlineKind::Spiky, 4, 4096}});
#endif
    return out;
}

void ExpectRoofsHold(const std::vector<OutlineCase>& cases)
{
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(CaseName(c));
        const std::vector<V2> acw = orbak_testing::RandomOutline(c.kind, c.seed, c.corners);
        EXPECT_EQ(RoofFaults(acw, std::numbers::pi / 4), "");
    }
}

// Two random outlines of 86 corners drawn by clicks as ring walls' centre
// lines, anticlockwise. In the first, skeleton vertices lie within ten
// times the tolerance of each other (the solver runs on to the step limit
// over it); in the second none do, and the roof must be the skeleton's.
const std::vector<V2> kTiedClickedOutline = {
    {11.464038, 2.836994}, {11.711085, 3.481371}, {11.806175, 4.031693}, {10.992665, 4.185399}, {8.608964, 4.753264},
    {10.187649, 5.294294}, {10.808288, 5.788822}, {11.237041, 6.104498}, {11.416677, 6.735859}, {11.177623, 7.747750},
    {10.323720, 8.181158}, {9.772060, 7.958805}, {9.580409, 7.190736}, {10.205987, 6.506688}, {9.567994, 5.899566},
    {8.143873, 6.803752}, {7.313582, 6.284593}, {7.420948, 7.151879}, {7.065584, 7.558484}, {5.063280, 9.055532},
    {5.462700, 9.463840}, {5.385843, 9.987282}, {5.196688, 10.439546}, {6.035826, 10.667840}, {5.631992, 11.072803},
    {5.155711, 11.596156}, {4.804554, 12.270231}, {5.358973, 12.510878}, {5.036807, 13.067609}, {5.067642, 13.675820},
    {4.320157, 13.608826}, {4.249554, 14.210476}, {3.533689, 14.184546}, {3.512067, 13.562361}, {2.630118, 14.040083},
    {2.165984, 13.615595}, {1.163905, 13.044731}, {1.252387, 12.221407}, {1.256381, 11.543754}, {0.574621, 11.460549},
    {-0.003792, 10.690014}, {0.452003, 10.223942}, {0.363254, 9.611639}, {-0.318307, 7.311363}, {-0.862304, 7.516597},
    {-1.564939, 7.505178}, {-3.023497, 6.728139}, {-3.735486, 7.658017}, {-4.199560, 7.125801}, {-5.031649, 7.285011},
    {-5.523827, 7.080761}, {-5.493680, 6.482934}, {-7.533526, 5.440667}, {-8.264560, 5.589014}, {-8.848725, 6.484447},
    {-9.485484, 6.006305}, {-10.487293, 5.613348}, {-10.543929, 4.604826}, {-10.267976, 3.889507},
    {-9.558504, 4.267265}, {-9.103153, 4.338201}, {-8.614105, 3.879717}, {-8.548966, 3.293488}, {-7.994837, 3.261042},
    {-7.841058, 4.040248}, {-7.364128, 3.328684}, {-6.579949, 1.840084}, {-6.030255, 1.363315}, {-4.918698, 1.326297},
    {-5.655687, -2.126368}, {-6.298126, -3.205582}, {-5.794919, -3.463914}, {-6.035000, -4.351015},
    {-5.644049, -4.662713}, {-5.573786, -5.334738}, {-5.150114, -5.579055}, {-4.271983, -5.545544},
    {-4.370176, -6.883217}, {-3.687994, -9.135380}, {-1.843218, -10.340181}, {1.633196, -8.693461},
    {5.854307, -6.574790}, {7.183588, -7.383345}, {9.563656, -8.073383}, {10.833857, -0.822853}, {9.517152, 0.991161},
};
const std::vector<V2> kClickedOutline = {
    {11.464038, 2.836994}, {8.891562, 4.747273}, {6.916632, 4.878008}, {5.059117, 3.899930}, {4.091590, 4.759197},
    {2.780214, 5.786060}, {2.081783, 5.942005}, {1.412550, 5.904156}, {1.049831, 6.199369}, {0.308431, 6.730179},
    {-1.206802, 6.366931}, {-2.398472, 5.078161}, {-3.335760, 7.018830}, {-4.885749, 6.895069}, {-4.872507, 5.902822},
    {-6.807290, 6.046066}, {-8.848725, 6.484447}, {-7.206860, 5.291095}, {-9.243249, 4.190671}, {-8.636560, 3.401309},
    {-8.562130, 2.843141}, {-7.598483, 2.977721}, {-6.882680, 1.975871}, {-6.148599, 2.433326}, {-6.521877, 3.052195},
    {-5.359816, 3.366447}, {-4.780284, 3.030833}, {-3.440366, 2.665037}, {-3.535821, 2.115531}, {-3.350549, 1.638630},
    {-3.285317, 1.137661}, {-3.087630, 0.485676}, {-2.617275, 0.225302}, {-2.363197, 0.847395}, {-1.932529, 0.325041},
    {-2.404097, -0.226163}, {-2.214046, -1.133048}, {-1.829203, -1.694775}, {-1.366170, -2.002193},
    {-1.231663, -2.551302}, {-1.549915, -3.220848}, {-2.139717, -3.050905}, {-2.184526, -3.536472},
    {-2.679821, -3.766045}, {-3.079600, -4.138067}, {-3.894895, -4.330185}, {-3.915242, -4.910947},
    {-4.958246, -4.802361}, {-5.040369, -5.679596}, {-5.698817, -5.743830}, {-5.857871, -6.396696},
    {-5.438513, -6.930552}, {-5.407083, -7.428056}, {-5.780431, -8.156810}, {-5.425529, -9.279028},
    {-5.348629, -9.965030}, {-4.543313, -9.817304}, {-3.803385, -10.057417}, {-3.687994, -9.135380},
    {-3.315977, -8.801587}, {-3.395252, -8.057593}, {-2.507167, -8.068057}, {-1.699763, -8.354077},
    {-1.776295, -7.728542}, {-1.337733, -7.569113}, {-1.279703, -6.814353}, {-0.587140, -6.879067},
    {0.204135, -7.087364}, {-0.200944, -6.289252}, {0.486076, -5.728702}, {1.684509, -6.918204},
    {2.810792, -6.682853}, {4.015675, -7.087691}, {3.565286, -5.962766}, {4.180509, -5.135705}, {3.534239, -3.206725},
    {4.737580, -3.519231}, {5.089766, -2.595463}, {6.227040, -2.235405}, {7.023877, -2.892783}, {7.957466, -2.985113},
    {9.482924, -2.266807}, {11.423486, -3.833489}, {12.495919, -2.732462}, {12.861048, -0.656493},
    {10.508966, 0.993455},
};

void ExpectRoofHolds(const char* name, const std::vector<V2>& acw)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(RoofFaults(acw, std::numbers::pi / 4), "");
}

// The fuzz target's inputs of a few cases of each kind that hold.
ORBAK_SEED_WRITER(RoofOutlinesSeeds)
{
    std::vector<orbak_testing::Seed> seeds;
    std::vector<std::string> names;
    for (const OutlineCase& c : Table(3 * orbak_testing::kOutlineKinds))
        if (!IsFailing(c))
            names.push_back(std::string(orbak_testing::OutlineKindName(c.kind)) + "-" + std::to_string(c.seed));
    int k = 0;
    for (const OutlineCase& c : Table(3 * orbak_testing::kOutlineKinds))
        if (!IsFailing(c))
            seeds.push_back({names[static_cast<std::size_t>(k++)].c_str(),
                             orbak_testing::OutlineInput(c.kind, c.seed, c.corners)});
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("RoofOutlines").c_str(), seeds);
}

} // namespace

TEST(RoofOutlinesCgal, RandomOutlinesRoofAsTheSkeleton)
{
#ifdef ORBAK_CGAL_OPTIMISED
    const int count = 700;
#else
    const int count = 49;
#endif
    std::vector<OutlineCase> cases;
    for (const OutlineCase& c : Table(count))
        if (!IsFailing(c))
            cases.push_back(c);
    ExpectRoofsHold(cases);
}

TEST(RoofOutlinesCgal, SpikyOutlinesRoofAsTheSkeleton)
{
    std::vector<OutlineCase> cases;
    for (const OutlineCase& c : Spiky())
        if (!IsFailing(c))
            cases.push_back(c);
    ExpectRoofsHold(cases);
}

TEST(RoofOutlinesCgal, ClickedOutlineRoofsAsTheSkeleton)
{
    ExpectRoofHolds("clicked outline", kClickedOutline);
}

// The outer loop of a ring wall's top along an outline whose corners are
// cut by 0.9 to 2.5 mm: four faces, of edges of 6.1, 0.16, 0.10 and 1.25,
// meet within the tolerance at one point of the solve. Merged there, the
// point lies on the long edge's face as well as the planes of all four
// allow, so the roof keeps the skeleton's volume to 1e-6 whichever corner
// the loop starts at, where the merge alone moves it by some 5e-6.
TEST(RoofOutlinesCgal, EventsMergedNearALongEdgeKeepItsFaceOnThePoint)
{
    const std::vector<V2> loop = {
        {-1.6210012827894351, -5.8753483411446172}, {0.13992878762856747, 0.014188842509987238},
        {0.063832604374944507, 0.15595104379775598}, {-0.016653218309496266, 0.22191554079863693},
        {-1.2124117127083378, 0.58523772309235689}, {-3.5577054975742612, -0.54287738170834965},
        {-5.2790413968940681, -1.3718944363179186}, {-7.0105865731828274, -2.2052339184496246},
        {-9.226329856460902, -3.2716030698345788}, {-9.1522613458421382, -4.6360319940028134},
        {-8.6985225433883411, -4.9892019362824191}, {-8.631774361487361, -5.0167664553422204}};
    const double slope = 0.7504915783575618;
    const std::size_t n = loop.size();
    for (std::size_t start = 0; start < n; start++) {
        SCOPED_TRACE("from corner " + std::to_string(start));
        std::vector<V2> acw;
        for (std::size_t i = 0; i < n; i++)
            acw.push_back(loop[(start + i) % n] + V2(3.3, -1.7));
        EXPECT_EQ(RoofFaults(acw, slope), "");
        const double tol = orbak_testing::OutlineTol(acw);
        orbak_testing::RoofGraph g(acw, slope, tol);
        g.Solve(1000);
        ASSERT_EQ(g.OpenSlopes(), 0);
        g.AllocClosedMesh();
        const Oracle oracle = SkeletonOf(acw, std::tan(slope), tol);
        EXPECT_NEAR(orbak_testing::SignedVolume(g.mesh), oracle.volume, 1e-6 * oracle.volume);
    }
}

// The outline turned by seed's quarters, at random in half of the seeds,
// and moved up to 20 either way.
template <class Draw>
void TurnAndMove(std::vector<V2>& acw, std::uint32_t seed, Draw& draw)
{
    for (std::uint32_t k = 0; k < seed % 4; k++)
        for (V2& p : acw)
            p = V2(-p.y, p.x);
    const double turn = draw(0, 1) < 0.5 ? 0.0 : draw(0, 2 * std::numbers::pi);
    const V2 shift(draw(-20, 20), draw(-20, 20));
    for (V2& p : acw)
        p = V2(p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn)) + shift;
}

// Outlines of eight corners, a box with a notch at one corner and its two
// other corners on the far side cut unevenly, the notch's side a fraction of
// a millimetre off parallel to the box's side beyond it, leaning either way
// (the outer loop of a ring wall whose last corner was typed), and in half
// of them the notch's floor as far off parallel to the box's bottom; turned
// by quarters in all, and at random in half of them, and moved. The faces of
// such edges rise the same way and meet, if at all, far beyond the outline.
// Every point of the solve lies over the outline's box and no higher than
// the slope rises over half its narrower side; every roof is the skeleton's,
// or open, which the roof notes.
std::vector<V2> NearParallelNotch(std::uint32_t seed, double& lean, bool parallel = false)
{
    std::mt19937 gen(seed);
    const auto draw = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    const auto sign = [&] { return draw(0, 1) < 0.5 ? -1.0 : 1.0; };
    const double w = draw(7.5, 10);
    const double h = draw(5, 7.5);
    const double x1 = w - draw(0.4, 1.2);
    const double step = draw(0.6, 1.4);
    lean = sign() * draw(5e-5, 9e-4);
    double dip = draw(0, 1) < 0.5 ? sign() * draw(5e-5, 9e-4) : 0.0;
    if (parallel)
        lean = dip = 0;
    std::vector<V2> acw = {{x1, 0}, {x1 + lean, step + dip}, {w, step + dip}, {w, h}};
    acw.insert(acw.end(), {{draw(0.6, 1.1), h}, {0, h - draw(0.7, 1.2)}, {0, draw(0.5, 1.0)}, {draw(0.7, 1.2), 0}});
    TurnAndMove(acw, seed, draw);
    return acw;
}

void ExpectNotchesHold(const std::vector<std::uint32_t>& seeds, bool parallel)
{
    int open = 0;
    for (const std::uint32_t seed : seeds) {
        double lean = 0;
        const std::vector<V2> acw = NearParallelNotch(seed, lean, parallel);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", lean " + std::to_string(lean));
        const double slope = 0.3 + 0.9 * (seed % 7) / 6;
        const double tol = orbak_testing::OutlineTol(acw);
        orbak_testing::RoofGraph g(acw, slope, tol);
        g.Solve(1000);
        double lo[2] = {HUGE_VAL, HUGE_VAL};
        double hi[2] = {-HUGE_VAL, -HUGE_VAL};
        for (const V2& p : acw) {
            lo[0] = std::min(lo[0], p.x);
            lo[1] = std::min(lo[1], p.y);
            hi[0] = std::max(hi[0], p.x);
            hi[1] = std::max(hi[1], p.y);
        }
        const double top = std::tan(slope) * std::min(hi[0] - lo[0], hi[1] - lo[1]) / 2;
        for (const RoofPnt* p : g.LivePnts()) {
            EXPECT_TRUE(lo[0] - tol <= p->Pos.x && p->Pos.x <= hi[0] + tol && lo[1] - tol <= p->Pos.y &&
                        p->Pos.y <= hi[1] + tol)
                << p->Pos.x << " " << p->Pos.y;
            EXPECT_TRUE(-tol <= p->Pos.z && p->Pos.z <= top + tol) << p->Pos.z << " over " << top;
        }
        if (g.OpenSlopes() > 0) {
            open++;
            continue;
        }
        EXPECT_EQ(RoofFaults(acw, slope), "");
    }
    std::printf("open %d of %zu\n", open, seeds.size());
}

TEST(RoofOutlinesCgal, NearParallelEdgesKeepEveryPointOverTheOutline)
{
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t seed = 0; seed < 300; seed++)
        seeds.push_back(seed);
    ExpectNotchesHold(seeds, false);
}

// The same notches with the notch's side and floor parallel to the box's
// sides but for the rounding of the turn: the faces beyond the notch's two
// corner lines rise from parallel edges the same way, and their planes'
// meeting is a determinant of the rounding, some 1e15 away. And the outer
// loop of a ring wall's top after a corner drag whose notch is so (the
// slope 0.663).
TEST(RoofOutlinesCgal, ParallelNotchesCloseWithEveryPointOverTheOutline)
{
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t seed = 0; seed < 300; seed++)
        seeds.push_back(seed);
    ExpectNotchesHold(seeds, true);
    const std::vector<V2> dragged = {
        {-7.4205008850215, 0.6388593837753334},      {-0.6309859436748964, 1.1455396032788112},
        {0.13999999999999968, 0.04413111231467415},  {0.13999999999999968, -4.95797018166405},
        {-0.8415577043289284, -5.9399999999999995}, {-7.54, -5.94},
        {-7.54, -5.239999999999999},                {-8.440000000000001, -5.239999999999999},
        {-8.440000000000001, 0.41230402489122264}};
    EXPECT_EQ(RoofFaults(std::vector<V2>(dragged.rbegin(), dragged.rend()), 0.6632251157578453, true), "");
}

// Thin bands: the top of a ring wall along a rectangle (1.5 to 4 high, 0.1
// to 0.4 wide, twice as long as high to 0.1 mm, as clicks on a grid draw
// it) whose corner a box cuts away through the wall, leaving a band of ten
// corners round three sides; the box reaches 0.05 to 0.6 past the band's
// inner side along either leg. The faces of the long outer side and of the
// short sides' outer edges meet over the ridge of the band along the long
// side left, far above it. Turned by quarters, at random in
// half of them, and moved, so that the rounding leaves the band's sides a
// little off parallel. The graph starts at each corner in turn and runs either
// way round. And the outline of a ring wall of 4 x 2, 0.2 wide, whose
// corner a box of 0.4 centred on it cuts away, as the wall's top gives it.
std::vector<V2> CutCornerBand(std::uint32_t seed, double& slope)
{
    std::mt19937 gen(seed);
    const auto draw = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    const double h = draw(1.5, 4);
    const double o = draw(0.1, 0.4) / 2;
    const double w = 2 * h + draw(-1e-4, 1e-4);
    const double bx = o + draw(0.05, 0.6);
    const double by = o + draw(0.05, 0.6);
    std::vector<V2> acw = {{bx, -o},     {w + o, -o},     {w + o, h + o}, {-o, h + o}, {-o, by},
                           {o, by},      {o, h - o},      {w - o, h - o}, {w - o, o},  {bx, o}};
    TurnAndMove(acw, seed, draw);
    slope = draw(0.3, 1.2);
    std::rotate(acw.begin(), acw.begin() + static_cast<std::ptrdiff_t>(seed / 4 % acw.size()), acw.end());
    return acw;
}

TEST(RoofOutlinesCgal, BandsLeftByACutCornerRoofAsTheSkeleton)
{
    for (std::uint32_t seed = 0; seed < 300; seed++) {
        double slope = 0;
        const std::vector<V2> acw = CutCornerBand(seed, slope);
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(RoofFaults(acw, slope, seed / 40 % 2 == 1), "");
    }
    const std::vector<V2> cut = {
        {0.10000000000000009, 2.1},   {0.10000000000000009, 0.20000000000000018},
        {-0.10000000000000009, 0.20000000000000018}, {-0.10000000000000009, 1.9},
        {-3.9, 1.8999999999999995},   {-3.9, 0.10000000000000009},
        {-0.19999999999999973, 0.10000000000000009}, {-0.19999999999999996, -0.09999999999999964},
        {-4.1, -0.09999999999999964}, {-4.1, 2.0999999999999996}};
    EXPECT_EQ(RoofFaults(std::vector<V2>(cut.rbegin(), cut.rend()), std::numbers::pi / 4, true), "");
}

// Prism outlines near degenerate: a fan of 4 to 12 corners star-shaped from
// its first corner (radii 3 to 8 m), then up to six of these, each kept where
// the outline stays simple, its edges over 0.2 mm: a corner cut by an edge of
// 0.3 to 3 mm, convex or reflex; a run of one to three corners along an edge,
// on it or up to 1 mm off; a spike out or in, 5 to 40 cm at its base and 0.3
// to 2 m long. A cut of a reflex corner gives a face that widens as it
// rises, so that a roof which lost it would lose a wedge of the skeleton's
// volume far beyond what merging moves.
std::vector<V2> NearDegeneratePrism(std::uint32_t seed, double& slope)
{
    std::mt19937 gen(seed);
    const auto draw = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    const auto below = [&](int n) { return static_cast<int>(gen() % static_cast<std::uint32_t>(n)); };
    std::vector<double> angles;
    const int n = 4 + below(9);
    for (int k = 0; k + 1 < n; k++)
        angles.push_back(draw(0.1, std::numbers::pi - 0.1));
    std::sort(angles.begin(), angles.end());
    std::vector<V2> out = {V2(0, 0)};
    for (const double a : angles) {
        const double r = draw(3, 8);
        out.push_back(V2(r * std::cos(a), r * std::sin(a)));
    }
    const auto fits = [](const std::vector<V2>& p) {
        for (std::size_t i = 0; i < p.size(); i++)
            if (!((p[(i + 1) % p.size()] - p[i]).Length() > 2e-4))
                return false;
        return orbak_testing::IsSimpleOutline(p);
    };
    const int changes = 1 + below(6);
    for (int c = 0; c < changes; c++) {
        const std::size_t i = 1 + static_cast<std::size_t>(below(static_cast<int>(out.size()) - 1));
        const V2 q = out[i];
        const V2 a = out[i - 1];
        const V2 b = out[(i + 1) % out.size()];
        std::vector<V2> next(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(i));
        const int kind = below(3);
        if (kind == 0) {
            const V2 u = (a - q) * (1 / (a - q).Length());
            const V2 v = (b - q) * (1 / (b - q).Length());
            const double beta = std::acos(std::clamp(u.Dot(v), -1.0, 1.0));
            const double d = draw(3e-4, 3e-3) / (2 * std::sin(beta / 2));
            if (!(d < 0.3 * std::min((a - q).Length(), (b - q).Length())))
                continue;
            next.insert(next.end(), {q + u * d, q + v * d});
        } else {
            const double len = (b - q).Length();
            const V2 d = (b - q) * (1 / len);
            const V2 across(d.y, -d.x);
            next.push_back(q);
            if (kind == 1) {
                const int k = 1 + below(3);
                for (int j = 0; j < k; j++) {
                    const double t = (j + 1.0) / (k + 1) + draw(-0.05, 0.05);
                    const double off = below(2) == 0 ? 0.0 : draw(-1e-3, 1e-3);
                    next.push_back(q + d * (len * t) + across * off);
                }
            } else {
                const double base = draw(0.05, 0.4);
                if (!(base < 0.6 * len))
                    continue;
                const double along = draw(0.3, 2.0) * (below(2) == 0 ? 1 : -1);
                const V2 s0 = q + d * (draw(0.2, 0.8) * (len - base));
                const V2 s2 = s0 + d * base;
                next.insert(next.end(), {s0, (s0 + s2) * 0.5 + across * along, s2});
            }
        }
        next.insert(next.end(), out.begin() + static_cast<std::ptrdiff_t>(i) + 1, out.end());
        if (fits(next))
            out = next;
    }
    slope = (20 + below(41)) * std::numbers::pi / 180;
    return out;
}

// The seeds of the table not held yet: where skeleton vertices lie within
// the tolerance of each other, a face closes off the skeleton's point or a
// line stays open beside a point far beyond the outline (6, 24, 438, 785,
// 991); where none do, an event is taken before one that comes first (577,
// 725). They run in the disabled test.
const std::vector<std::uint32_t> kNearDegenerateFailing = {6, 24, 438, 577, 725, 785, 991};

// Each seed's outline, made with its slope, roofed as the skeleton.
void ExpectSeededOutlinesHold(const std::vector<std::uint32_t>& seeds,
                              std::vector<V2> (*outline)(std::uint32_t, double&))
{
    for (const std::uint32_t seed : seeds) {
        double slope = 0;
        const std::vector<V2> acw = outline(seed, slope);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(acw.size()) + " corners");
        EXPECT_EQ(RoofFaults(acw, slope), "");
    }
}

// Every roof of the table closed, faced up, and the skeleton's volume to
// what merging events within the tolerance may move.
TEST(RoofOutlinesCgal, NearDegeneratePrismsRoofAsTheSkeleton)
{
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t seed = 0; seed < 1000; seed++)
        if (std::find(kNearDegenerateFailing.begin(), kNearDegenerateFailing.end(), seed) ==
            kNearDegenerateFailing.end())
            seeds.push_back(seed);
    ExpectSeededOutlinesHold(seeds, NearDegeneratePrism);
}

TEST(RoofOutlinesCgal, DISABLED_NearDegeneratePrismsTheSolverDoesNotHoldYet)
{
    ExpectSeededOutlinesHold(kNearDegenerateFailing, NearDegeneratePrism);
}

// Star-shaped rings of 8 to 14 corners, as walls are drawn round a yard:
// angles jittered about a circle, radii 1 to 6 so that deep reflex corners
// are common, no corner sharper than 35 degrees and no edge under 0.5, at 20 to
// 60 degrees. A reflex corner's line often runs into a face's wavefront
// below a meeting of its own on offer further up, which must not pre-empt
// it.
std::vector<V2> StarRing(std::uint32_t seed, double& slope)
{
    std::mt19937 gen(seed);
    const auto draw = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    const int n = 8 + static_cast<int>(gen() % 7u);
    for (;;) {
        std::vector<V2> out;
        for (int i = 0; i < n; i++) {
            const double a = (i + draw(-0.3, 0.3)) * 2 * std::numbers::pi / n;
            const double r = draw(1, 6);
            out.push_back(V2(r * std::cos(a), r * std::sin(a)));
        }
        bool fits = true;
        for (int i = 0; i < n && fits; i++) {
            const V2 u = out[(i + n - 1) % n] - out[i];
            const V2 v = out[(i + 1) % n] - out[i];
            fits = u.Dot(v) / (u.Length() * v.Length()) <= std::cos(35 * std::numbers::pi / 180) && v.Length() >= 0.5;
        }
        if (fits && orbak_testing::IsSimpleOutline(out)) {
            slope = (20 + static_cast<int>(gen() % 41u)) * std::numbers::pi / 180;
            return out;
        }
    }
}

// The seeds of the table not held yet: three slope lines left open. They
// run in the disabled test.
const std::vector<std::uint32_t> kStarRingsFailing = {1370, 11267};

// The top of an eleven-corner ring wall at 40 degrees, whose steps went
// round while the reflex line from its fourth corner waited for its split.
const std::vector<V2> kRingTopAt40 = {
    {0.14345069420943268, -3.3991775131923343}, {1.1393289169156127, -4.4702764553894232},
    {1.3526780853977973, -2.9660178250526825},  {2.6907644902435104, -3.8059066619351825},
    {5.6064713662041123, -0.78466147649615114}, {-0.30632532949987867, 6.538430337493506},
    {-4.4270271493954105, -0.99089527630956797}, {-2.8952681552121939, -1.2475474422396435},
    {-4.2364768990781778, -3.4618136462336628}, {-1.1049397012186155, -4.9365093088908178},
    {-0.31250014363695966, -2.9642846457685663}};

TEST(RoofOutlinesCgal, StarRingsTakeSplitsBeforeHigherMeetings)
{
    std::vector<std::uint32_t> seeds;
    for (std::uint32_t seed = 0; seed < 20000; seed++)
        if (std::find(kStarRingsFailing.begin(), kStarRingsFailing.end(), seed) == kStarRingsFailing.end())
            seeds.push_back(seed);
    ExpectSeededOutlinesHold(seeds, StarRing);
    SCOPED_TRACE("ring top at 40 degrees");
    EXPECT_EQ(RoofFaults(kRingTopAt40, 40 * std::numbers::pi / 180), "");
}

TEST(RoofOutlinesCgal, DISABLED_StarRingsTheSolverDoesNotHoldYet)
{
    ExpectSeededOutlinesHold(kStarRingsFailing, StarRing);
}

// How far the roof's points lie off the planes of the faces of edges of
// twice tol or more that they bound, in height, the most of them in
// tolerances: each face's plane from its edge and the slope. Merging events
// within tol moves a point by up to tol in plan, so up to tol times the
// rise, and the faces of shorter edges take what it moves beyond; a slope
// line started there that ran on at a slant carried its offset on, times
// its length, to the meetings at its far end.
double WorstPlaneOffset(const orbak_testing::RoofGraph& g, double tol)
{
    double worst = 0;
    for (const RoofPnt* p : g.LivePnts())
        for (int k = 0; k < p->m_slopes.Count(); k++)
            if (const RoofSlope* s = p->m_slopes.Get(k).ObjP(); s != nullptr)
                for (const RoofSurf* f : {s->LeftSurf.ObjP(), s->RightSurf.ObjP()}) {
                    if ((f->SegM().EndCP() - f->SegM().StartCP()).Length() < 2 * tol)
                        continue;
                    const Vec3<double>& n = f->Plane.m_norm;
                    worst = std::max(worst, std::fabs((p->Pos - f->Plane.m_pnt).Dot(n) / n.z) / tol);
                }
    return worst;
}

// The steepest a slope line runs off the planes of its faces of edges of 2
// tol or more: the rise over its length in plan of the heights of its ends
// off each plane. A skeleton's lines lie on both their faces' planes; a line
// off them tilts the face beside it off its slope.
double WorstLineTilt(const orbak_testing::RoofGraph& g, double tol)
{
    double worst = 0;
    for (const RoofPnt* p : g.LivePnts())
        for (int k = 0; k < p->m_slopes.Count(); k++) {
            const RoofSlope* s = p->m_slopes.Get(k).ObjP();
            if (s == nullptr || s->m_start.IsEmpty() || s->m_end.IsEmpty())
                continue;
            const RoofPnt& a = *s->m_start.ObjP();
            const RoofPnt& b = *s->m_end.ObjP();
            const double len = (b.Pos2D - a.Pos2D).Length();
            if (!(len > 0))
                continue;
            for (const RoofSurf* f : {s->LeftSurf.ObjP(), s->RightSurf.ObjP()}) {
                if ((f->SegM().EndCP() - f->SegM().StartCP()).Length() < 2 * tol)
                    continue;
                const Vec3<double>& n = f->Plane.m_norm;
                worst = std::max(worst, std::fabs((b.Pos - a.Pos).Dot(n) / n.z) / len);
            }
        }
    return worst;
}

// Outlines with a sharp corner of 10 to 40 degrees between legs of 3 to 9,
// closed beyond the legs' ends, the corner cut by 0.5 to 3 mm and one end
// of the cut cut again by 0.3 to 1 mm: three events within the tolerance
// at the corner, where the faces of two short edges close before the legs'
// faces meet. Drawn either way round in the frame, turned and moved. The
// roof keeps every point within tol times the rise of its long faces'
// planes and the skeleton's volume as the tables above allow. A point merged on
// the short faces' planes and off a leg's, by 0.6 tol, started the legs'
// line aimed at their meeting a unit away; it ran on off it to 2.4 tol at
// its far end, and the roof came out 1.7e-3 short of the skeleton's volume.
std::vector<V2> CutSharpCorner(std::uint32_t seed, double& slope)
{
    std::mt19937 gen(seed);
    const auto draw = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    const double angle = draw(10, 40) * std::numbers::pi / 180;
    const double bisector = draw(0, 2 * std::numbers::pi);
    const V2 u1(std::cos(bisector - angle / 2), std::sin(bisector - angle / 2));
    const V2 u2(std::cos(bisector + angle / 2), std::sin(bisector + angle / 2));
    const V2 along(std::cos(bisector), std::sin(bisector));
    const double l1 = draw(3, 9);
    const double l2 = draw(3, 9);
    const double cut = draw(5e-4, 3e-3);
    const V2 a = u1 * cut;
    const V2 b = u2 * cut;
    const double again = draw(3e-4, 1e-3);
    const V2 far = along * (std::max(l1, l2) * draw(1.1, 1.6));
    std::vector<V2> out = {a + u1 * again, u1 * l1, far, u2 * l2, b, a + (b - a) * draw(0.2, 0.6)};
    if (orbak_testing::OutlineArea(out) < 0)
        std::reverse(out.begin(), out.end());
    const V2 shift(draw(-20, 20), draw(-20, 20));
    for (V2& p : out)
        p = p + shift;
    slope = (20 + static_cast<int>(gen() % 41u)) * std::numbers::pi / 180;
    return out;
}

// What fails of the roof over acw: a long face's point off its plane by
// more than tol times the rise, or the faults of the tables above; empty
// when it holds.
std::string MergedPntFaults(const std::vector<V2>& acw, double slope)
{
    const double tol = orbak_testing::OutlineTol(acw);
    orbak_testing::RoofGraph g(acw, slope, tol);
    g.Solve(1000);
    std::string out;
    if (const double worst = WorstPlaneOffset(g, tol); !(worst <= std::tan(slope)))
        out = "a point " + std::to_string(worst) + " tol off a long face's plane; ";
    return out + RoofFaults(acw, slope);
}

TEST(RoofOutlinesCgal, MergedEventsKeepEveryPointOnItsFacesPlanes)
{
    for (std::uint32_t seed = 0; seed < 4000; seed++) {
        double slope = 0;
        const std::vector<V2> drawn = CutSharpCorner(seed, slope);
        std::vector<V2> mirrored;
        for (auto p = drawn.rbegin(); p != drawn.rend(); ++p)
            mirrored.push_back(V2(p->x, -p->y));
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(MergedPntFaults(drawn, slope), "");
        EXPECT_EQ(MergedPntFaults(mirrored, slope), "") << "mirrored";
    }
    // A prism's top as the roof's frame reads it: a notch's sharp corner
    // cut by 2.9 mm and again by 0.8 mm, with a corner on the cut.
    const std::vector<V2> prism = {
        {-2.9167249470389702, -1.8710282826582174}, {6.5939275905225285, -2.2577875535929963},
        {6.59457594791875, -2.257295033198698},     {6.594846821077164, -2.2561426513702147},
        {6.5951272095557965, -2.2549497882988656},  {2.944921857210602, -0.6201168575535035},
        {6.600678798058132, -1.0606323079377258},   {7.620585895288365, -0.8655338166725647},
        {0.0, 0.0}};
    const double slope = 0.5759586531581288;
    for (std::size_t start = 0; start < prism.size(); start++) {
        SCOPED_TRACE("prism from corner " + std::to_string(start));
        std::vector<V2> acw(prism.begin() + static_cast<std::ptrdiff_t>(start), prism.end());
        acw.insert(acw.end(), prism.begin(), prism.begin() + static_cast<std::ptrdiff_t>(start));
        EXPECT_EQ(MergedPntFaults(acw, slope), "");
        const double tol = orbak_testing::OutlineTol(acw);
        orbak_testing::RoofGraph g(acw, slope, tol);
        g.Solve(1000);
        g.AllocClosedMesh();
        const double skeleton = SkeletonOf(acw, std::tan(slope), tol).volume;
        EXPECT_NEAR(orbak_testing::SignedVolume(g.mesh), skeleton, 1e-6 * skeleton);
    }
}

// The same outlines, the graph started at a corner drawn from the seed and
// drawn either way round: the cut's events are taken in another order. A
// point merged on the short faces' planes lay off a leg's by 1.9 tol, over
// what the point could be moved in space; one merged on three faces'
// planes lay off the fourth's, of a long edge, by the rise times tol.
TEST(RoofOutlinesCgal, CutSharpCornersFromAnyCornerKeepEveryPointOnItsFacesPlanes)
{
    for (std::uint32_t seed = 0; seed < 4000; seed++) {
        double slope = 0;
        std::vector<V2> acw = CutSharpCorner(seed, slope);
        std::rotate(acw.begin(), acw.begin() + static_cast<std::ptrdiff_t>(seed / 2 % acw.size()), acw.end());
        if (seed % 2 == 1) {
            std::reverse(acw.begin(), acw.end());
            for (V2& p : acw)
                p.y = -p.y;
        }
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_EQ(MergedPntFaults(acw, slope), "");
    }
}

// How far the points on exactly three faces lie off those faces' planes,
// the most of them in tolerances. A slope line started at a merged point,
// which lies off a face's plane by a share of tol, carried that offset to
// the meeting at its far end, grown there by the angle the lines meet at:
// 0.9 tol off a face of 1.7 m, its volume off the skeleton's by 1e-5.
double WorstThreeFaceOffset(const orbak_testing::RoofGraph& g, double tol)
{
    double worst = 0;
    for (const RoofPnt* p : g.InnerPnts()) {
        const std::vector<const RoofSurf*> faces = p->Surfs();
        if (faces.size() != 3)
            continue;
        for (const RoofSurf* f : faces) {
            const Vec3<double>& n = f->Plane.m_norm;
            worst = std::max(worst, std::fabs((p->Pos - f->Plane.m_pnt).Dot(n) / n.z) / tol);
        }
    }
    return worst;
}

// The faults of MergedPntFaults, and a point of three faces off one of
// their planes by more than a thousandth of tol in height; empty when it
// holds.
std::string CrowdedEventFaults(const std::vector<V2>& acw, double slope)
{
    const double tol = orbak_testing::OutlineTol(acw);
    orbak_testing::RoofGraph g(acw, slope, tol);
    g.Solve(1000);
    std::string out;
    if (const double worst = WorstThreeFaceOffset(g, tol); !(worst <= 1e-3))
        out = "a point of three faces " + std::to_string(worst) + " tol off their planes; ";
    return out + MergedPntFaults(acw, slope);
}

// The star rings above with about half their corners cut by 0.2 to 3 mm,
// as a ring wall's top gives them.
std::vector<V2> CutStarRing(std::uint32_t seed, double& slope)
{
    const std::vector<V2> star = StarRing(seed, slope);
    std::mt19937 gen(seed ^ 0x5bd1e995u);
    std::vector<V2> out;
    const std::size_t n = star.size();
    for (std::size_t i = 0; i < n; i++) {
        const V2& a = star[(i + n - 1) % n];
        const V2& q = star[i];
        const V2& b = star[(i + 1) % n];
        if (gen() % 2u == 0) {
            out.push_back(q);
            continue;
        }
        const double d = std::uniform_real_distribution<double>(2e-4, 3e-3)(gen);
        out.push_back(q + (a - q) * (d / (a - q).Length()));
        out.push_back(q + (b - q) * (d / (b - q).Length()));
    }
    return out;
}

// The outline reflected and reversed, so that it stays anticlockwise.
std::vector<V2> Mirrored(const std::vector<V2>& acw)
{
    std::vector<V2> out;
    for (auto p = acw.rbegin(); p != acw.rend(); ++p)
        out.push_back(V2(-p->x, p->y));
    return out;
}

// Outlines whose events crowd within a few tolerances, the kinds in turn:
// the cut sharp corners above, the near-degenerate prisms (cut corners,
// near-collinear runs and spikes) and the cut star rings; each from a
// corner drawn from the seed, every other one mirrored (reflected and
// reversed).
std::vector<V2> CrowdedOutline(std::uint32_t seed, double& slope)
{
    std::vector<V2> acw;
    if (seed % 3u == 0)
        acw = CutSharpCorner(seed / 3, slope);
    else if (seed % 3u == 1)
        acw = NearDegeneratePrism(seed / 3, slope);
    else
        acw = CutStarRing(seed / 3, slope);
    std::rotate(acw.begin(), acw.begin() + static_cast<std::ptrdiff_t>(seed / 6 % acw.size()), acw.end());
    return seed / 3 % 2 == 1 ? Mirrored(acw) : acw;
}

// The seeds of the table not held yet: a merged point of three faces whose
// planes meet far beyond the lines' order (49) and merged points off a
// long face's plane by more than tol (145); the volume off (73, 1315,
// 1732, 2176, 2974); lines left open (1346, 1450, 1955).
const std::vector<std::uint32_t> kCrowdedFailing = {49, 73, 145, 1315, 1346, 1450, 1732, 1955, 2176, 2974};

// The top of a ring wall of 27 corners, cut and near-collinear, at 45
// degrees, as its roof's frame reads it: a merged point of four faces
// started a line whose far end met two faces 0.9 tol off the third's
// plane.
const std::vector<V2> kRingTopAt45 = {
    {-2.6479446508286291, 6.0580326021082129},   {-2.8972219410406073, 3.279323984745254},
    {-4.4980389314125251, 3.5658899891945475},   {-3.4342819897935168, 1.2769063242350271},
    {-3.996277237044719, 0.33224830849798681},   {-5.8902135317126465, -1.1350045054424975},
    {-3.632958961111056, -1.5068415560702255},   {-3.9923878577869374, -3.1352555731765395},
    {-2.1239287043779651, -2.8042472137148304},  {-1.8135356609109063, -4.4828201198327449},
    {-0.49187479140282608, -3.4353641249059268}, {0.12933008564850113, -3.35352090643052},
    {1.9653749499909434, -5.3095006019259774},   {1.8028500277737978, -2.8768942880924464},
    {3.2489082922808614, -2.6484757423159784},   {3.3747874042266144, -1.6297910618625702},
    {5.6658950776057377, -1.3758935339187262},   {5.7805989561722413, -1.1552994233022682},
    {5.0057830755085364, 0.25817371882900231},   {6.5026604944652648, 1.6820882564242559},
    {3.2213221592217196, 2.0291489188165079},    {3.5896121533283232, 3.0526816246740944},
    {2.737538682788855, 4.2066032060063545},     {2.5402283543900293, 4.2336013898095324},
    {1.2047635530380676, 3.1911980278034529},    {0.39670566420523912, 3.7310060613533262},
    {-1.1922012536260462, 4.8977473541053795}};

// Every roof of the table closed, faced up, each point within tol of its
// long faces' planes and every point of three faces on their planes, and
// the skeleton's volume as the tables above allow.
TEST(RoofOutlinesCgal, CrowdedEventsKeepThreeFacePointsOnTheirPlanes)
{
    for (std::uint32_t seed = 0; seed < 3000; seed++) {
        if (std::find(kCrowdedFailing.begin(), kCrowdedFailing.end(), seed) != kCrowdedFailing.end())
            continue;
        double slope = 0;
        const std::vector<V2> acw = CrowdedOutline(seed, slope);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(acw.size()) + " corners");
        EXPECT_EQ(CrowdedEventFaults(acw, slope), "");
    }
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "ring top at 45 degrees, mirrored" : "ring top at 45 degrees");
        const std::vector<V2> acw = mirrored ? Mirrored(kRingTopAt45) : kRingTopAt45;
        const double tol = orbak_testing::OutlineTol(acw);
        orbak_testing::RoofGraph g(acw, std::numbers::pi / 4, tol);
        g.Solve(1000);
        EXPECT_LE(WorstThreeFaceOffset(g, tol), 1e-3);
        EXPECT_LE(WorstPlaneOffset(g, tol), 1.0);
    }
}

// The ring top's merged point of four faces takes a narrow face away that
// the skeleton keeps for 0.35 m beyond it, and the faces beyond meet
// otherwise: the volume is off by 1e-5.
TEST(RoofOutlinesCgal, DISABLED_RingTopAt45TheSolverDoesNotHoldYet)
{
    EXPECT_EQ(RoofFaults(kRingTopAt45, std::numbers::pi / 4), "");
    EXPECT_EQ(RoofFaults(Mirrored(kRingTopAt45), std::numbers::pi / 4), "");
}

// The outer loop of a ring wall's top of 18 corners at 50 degrees, as the
// roof's frame reads it, from its base face's first corner. The reflex lines
// of the corners at (2.85, -4.36) and (-3.14, 2.11) each run into the front
// of the other's first face 2.2 tol beside the other line: the four faces
// all but meet at one point. Out of order no split comes before the
// meetings, which take the two lines past each other, and a face folds over
// itself in plan, its net area and the roof's volume still the skeleton's;
// its lines cross, and the splits in height order close it.
const std::vector<V2> kReflexLinesSplittingBesideEachOther = {
    {-4.5938010664421931, -0.97577387613450539},
    {-4.548334060885125, -2.1125618364149465},
    {-3.0283159345482704, -1.7664322993402288},
    {-4.4148988025250961, -3.5306150825124396},
    {-0.98542846627434488, -5.5266330778429253},
    {-0.10381975701637058, -4.092807924324374},
    {0.60442644328515049, -4.0928915820376641},
    {1.2811032752385092, -5.3346665913517848},
    {2.6569444891047178, -6.1512717487774706},
    {2.8541454997686149, -4.3558410021864633},
    {4.0702503673913926, -4.520646470585616},
    {2.722053706408178, -2.1455188055786172},
    {3.4253754338799718, -1.5322668211497594},
    {2.8514590513611848, -1.0708675259120286},
    {5.4258650550691554, -1.0492139456824889},
    {-4.3494195842079257, 3.6050611467929978},
    {-3.1395781159992344, 2.1139254581758351},
    {-5.6903472157540831, 2.6966033765082029},
};

TEST(RoofOutlinesCgal, ReflexLinesSplittingBesideEachOtherFoldNoFace)
{
    const double slope = 0.87266462599716477;
    const std::size_t n = kReflexLinesSplittingBesideEachOther.size();
    for (const bool mirrored : {false, true})
        for (std::size_t start = 0; start < n; start++) {
            SCOPED_TRACE(std::string(mirrored ? "mirrored, " : "") + "from corner " + std::to_string(start));
            std::vector<V2> acw(kReflexLinesSplittingBesideEachOther.begin() + static_cast<std::ptrdiff_t>(start),
                                kReflexLinesSplittingBesideEachOther.end());
            acw.insert(acw.end(), kReflexLinesSplittingBesideEachOther.begin(),
                       kReflexLinesSplittingBesideEachOther.begin() + static_cast<std::ptrdiff_t>(start));
            EXPECT_EQ(RoofFaults(mirrored ? Mirrored(acw) : acw, slope), "");
            EXPECT_EQ(FoldedFaces(mirrored ? Mirrored(acw) : acw, slope), 0);
        }
}

// No roof of the table holds a face folded over itself in plan by more
// than tol, though the volume of one that did might still be the
// skeleton's.
TEST(RoofOutlinesCgal, TableRoofsFoldNoFace)
{
    for (const OutlineCase& c : Table(700)) {
        SCOPED_TRACE(CaseName(c));
        EXPECT_EQ(FoldedFaces(orbak_testing::RandomOutline(c.kind, c.seed, c.corners), std::numbers::pi / 4), 0);
    }
}

// For measuring a change to the solver: the count of the table not held,
// each one named.
TEST(RoofOutlinesCgal, DISABLED_CrowdedEventsCountsThoseNotHeld)
{
    int notHeld = 0;
    for (std::uint32_t seed = 0; seed < 3000; seed++) {
        double slope = 0;
        const std::vector<V2> acw = CrowdedOutline(seed, slope);
        if (const std::string faults = CrowdedEventFaults(acw, slope); !faults.empty()) {
            notHeld++;
            std::printf("seed %u: %zu corners: %s\n", seed, acw.size(), faults.c_str());
        }
    }
    std::printf("not held %d of 3000\n", notHeld);
}

// Outlines of 4 to 7 edges all but tangent to one circle of radius 2 to 6,
// two of them moved by up to half the tolerance: the faces of every edge
// meet within the tolerance of the centre, in events that merge into one
// point or into two a short line apart.
std::vector<V2> NearTangentOutline(std::uint32_t seed, double& slope)
{
    std::mt19937 gen(seed);
    const auto draw = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    const int n = 4 + static_cast<int>(gen() % 4u);
    // The edges' outward normals, anticlockwise, each turn under 0.8 pi.
    std::vector<double> at;
    for (bool fits = false; !fits;) {
        at.clear();
        double a = draw(0, 2 * std::numbers::pi);
        for (int i = 0; i < n; i++)
            at.push_back(a += draw(0.3, 1.0));
        const double scale = 2 * std::numbers::pi / (at.back() - at.front() + draw(0.3, 1.0));
        for (double& x : at)
            x = at.front() + (x - at.front()) * scale;
        fits = true;
        for (int i = 0; i < n; i++) {
            const double turn = i + 1 < n ? at[i + 1] - at[i] : at[0] + 2 * std::numbers::pi - at[i];
            fits = fits && turn < 0.8 * std::numbers::pi && turn > 0.2;
        }
    }
    const double r = draw(2, 6);
    const double tol = 2.5 * r / 10000;
    std::vector<double> off(static_cast<std::size_t>(n), r);
    off[gen() % n] += draw(-0.5, 0.5) * tol;
    off[gen() % n] += draw(-0.5, 0.5) * tol;
    std::vector<V2> out;
    for (int i = 0; i < n; i++) {
        const int k = (i + 1) % n;
        const V2 u(std::cos(at[i]), std::sin(at[i]));
        const V2 v(std::cos(at[k]), std::sin(at[k]));
        const double det = u.x * v.y - u.y * v.x;
        out.push_back(V2((off[i] * v.y - off[k] * u.y) / det, (u.x * off[k] - v.x * off[i]) / det));
    }
    const V2 shift(draw(-20, 20), draw(-20, 20));
    for (V2& p : out)
        p = p + shift;
    std::rotate(out.begin(), out.begin() + gen() % n, out.end());
    slope = (20 + static_cast<int>(gen() % 41u)) * std::numbers::pi / 180;
    return out;
}

// Where they merge into two points a short line apart, a merged point's
// faces' planes meet best more than a quarter of that line's length away,
// and the point is left off a long face's plane by up to twice the rise
// times tol; for measuring a change to the solver: the count not held,
// each one named.
TEST(RoofOutlinesCgal, DISABLED_EventsCrowdingNearACentreCountsThoseNotHeld)
{
    int notHeld = 0;
    for (std::uint32_t seed = 0; seed < 4000; seed++) {
        double slope = 0;
        const std::vector<V2> acw = NearTangentOutline(seed, slope);
        if (const std::string faults = MergedPntFaults(acw, slope); !faults.empty()) {
            notHeld++;
            std::printf("seed %u: %zu corners: %s\n", seed, acw.size(), faults.c_str());
        }
    }
    std::printf("not held %d of 4000\n", notHeld);
}

// A wider table than the one run, for measuring a change to the solver: the
// count of outlines each kind leaves not held, and each one named. One
// polyomino of it takes CGAL's skeleton down itself.
TEST(RoofOutlinesCgal, DISABLED_SweepOfSeedsCountsThoseNotHeld)
{
    constexpr std::uint32_t kFrom = 20000;
    constexpr std::uint32_t kTo = 22000;
    int notHeld[orbak_testing::kOutlineKinds] = {};
    int foldedRoofs = 0;
    for (std::uint32_t seed = kFrom; seed < kTo; seed++) {
        const OutlineCase c{static_cast<OutlineKind>(seed % orbak_testing::kOutlineKinds), seed,
                            4 + static_cast<int>((seed * 2654435761u >> 7) % 397)};
        if (c.kind == OutlineKind::Polyomino && c.seed == 21577)
            continue;
        int folded = 0;
        const std::string faults =
            RoofFaults(orbak_testing::RandomOutline(c.kind, c.seed, c.corners), std::numbers::pi / 4, false, &folded);
        if (folded > 0) {
            foldedRoofs++;
            std::printf("%s: %d faces folded in plan\n", CaseName(c).c_str(), folded);
        }
        if (faults.empty())
            continue;
        notHeld[static_cast<int>(c.kind)]++;
        std::printf("%s: %s\n", CaseName(c).c_str(), faults.c_str());
    }
    int total = 0;
    for (int k = 0; k < orbak_testing::kOutlineKinds; k++) {
        std::printf("%s %d\n", orbak_testing::OutlineKindName(static_cast<OutlineKind>(k)), notHeld[k]);
        total += notHeld[k];
    }
    std::printf("not held %d of %u\n", total, kTo - kFrom);
    std::printf("folded in plan %d of %u\n", foldedRoofs, kTo - kFrom);
}


// A ring wall's outer top as a host's roof reads it: a long edge with a
// corner on its straight run, and a corner cut twice, by edges of 5 to 15
// cm, whose faces close in events within tol of each other beside the long
// edge's face. The merged point, left on the short faces' planes alone, lay
// 0.25 tol off the long face's, 1.8 mm from the next point on it: a sliver
// of that face 11.7 degrees off its slope.
const std::vector<V2> kCollinearPointBesideCutCorner = {
    {-2.2996909339328626, -0.14889368813394377}, {-4.209595903242632, -0.36025550291195962},
    {-6.8101504497245839, -0.64823802427400801}, {-6.888513780427572, -0.77787705461858625},
    {-6.8929971678553654, -0.82728700967960611}, {-6.8971305476633438, -0.87857070269585602},
    {-5.2560733156198536, -5.0704807879592044},  {3.2653495150829306, -7.464540790870787},
    {2.8374007355785853, -5.9164442740744558},   {7.5863567394140272, -2.3688839498557748},
    {7.5404237513652728, -2.1128212312842001},   {0.0094324372747323082, 0.10668519927528708}};

// The ring top's outline with every corner moved by up to 0.3 mm, turned
// and moved, from a corner drawn from the seed, every other one mirrored, at
// 20 to 50 degrees: the cut's events stay within tol of each other beside
// the long face, but its four faces' planes no longer meet at one point.
std::vector<V2> JitteredCollinearPointBesideCutCorner(std::uint32_t seed, double& slope)
{
    std::mt19937 gen(seed);
    const auto draw = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); };
    const double turn = draw(0, 2 * std::numbers::pi);
    const V2 shift(draw(-20, 20), draw(-20, 20));
    std::vector<V2> acw;
    for (const V2& p : kCollinearPointBesideCutCorner) {
        const double r = 3e-4 * std::sqrt(draw(0, 1));
        const double a = draw(0, 2 * std::numbers::pi);
        const V2 q(p.x + r * std::cos(a), p.y + r * std::sin(a));
        acw.push_back(V2(q.x * std::cos(turn) - q.y * std::sin(turn), q.x * std::sin(turn) + q.y * std::cos(turn)) +
                      shift);
    }
    std::rotate(acw.begin(), acw.begin() + static_cast<std::ptrdiff_t>(gen() % acw.size()), acw.end());
    slope = (20 + static_cast<int>(gen() % 31u)) * std::numbers::pi / 180;
    return seed % 2 == 1 ? Mirrored(acw) : acw;
}

// Started at every corner, either way round: every point within a
// hundredth of tol in height of the planes of its long faces (edges of 2
// tol or more), and the skeleton's volume as the tables above allow. The
// merged point, moved onto the long face's plane, goes more than a quarter
// of the short line to the next point; that line then runs where its
// faces' planes meet, as the skeleton's does, and turns no face over.
// Jittered, the merged point cannot lie on all four planes: no line runs
// more than 0.1 off its faces' planes (left on the short faces' planes, the
// short line ran 0.72 off the long face's, 36 degrees).
TEST(RoofOutlinesCgal, CollinearPointBesideACutCornerKeepsEveryPointOnItsFacesPlanes)
{
    const double tol = 0.0017275846346526563;
    const double slope = 0.50614548307835561;
    for (std::size_t start = 0; start < kCollinearPointBesideCutCorner.size(); start++)
        for (const bool mirrored : {false, true}) {
            std::vector<V2> acw = mirrored ? Mirrored(kCollinearPointBesideCutCorner) : kCollinearPointBesideCutCorner;
            std::rotate(acw.begin(), acw.begin() + static_cast<std::ptrdiff_t>(start), acw.end());
            SCOPED_TRACE("from corner " + std::to_string(start) + (mirrored ? " mirrored" : ""));
            orbak_testing::RoofGraph g(acw, slope, tol);
            g.Solve(1000);
            EXPECT_LE(WorstPlaneOffset(g, tol), 1e-2);
            EXPECT_EQ(RoofFaults(acw, slope), "");
        }
    for (std::uint32_t seed = 0; seed < 1000; seed++) {
        double drawnSlope = 0;
        const std::vector<V2> acw = JitteredCollinearPointBesideCutCorner(seed, drawnSlope);
        SCOPED_TRACE("jittered, seed " + std::to_string(seed));
        orbak_testing::RoofGraph g(acw, drawnSlope, orbak_testing::OutlineTol(acw));
        g.Solve(1000);
        EXPECT_LE(WorstLineTilt(g, orbak_testing::OutlineTol(acw)), 0.1);
        EXPECT_EQ(RoofFaults(acw, drawnSlope), "");
    }
}

// The nine corners started at corner start, anticlockwise or the other way
// round, at degrees, checked against the skeleton.
void ExpectNineCornersHold(std::size_t start, bool clockwise, int degrees)
{
    SCOPED_TRACE("nine corners from corner " + std::to_string(start) + (clockwise ? " clockwise" : "") + " at " +
                 std::to_string(degrees));
    std::vector<V2> acw = kPassingNearSplitPoint;
    std::rotate(acw.begin(), acw.begin() + static_cast<std::ptrdiff_t>(start), acw.end());
    EXPECT_EQ(RoofFaults(acw, degrees * std::numbers::pi / 180, clockwise), "");
}

// The starts of the nine corners not held yet: taken in this order, the
// falling line's end is made where the splitting reflex line itself passes
// 0.16 tol off it, and the faces' planes meet at that end, so the line ends
// there and the split face loses its wedge beyond (6e-2 over the skeleton's
// volume at 35 degrees).
bool IsNineCornersStartNotHeld(std::size_t start, bool clockwise)
{
    return start == (clockwise ? 6u : 5u);
}

TEST(RoofOutlinesCgal, DISABLED_RandomOutlinesTheSolverDoesNotHoldYet)
{
    ExpectRoofsHold(kFailing);
    ExpectRoofsHold(kPassingNearEnds);
    ExpectRoofHolds("clicked outline with tied vertices", kTiedClickedOutline);
    for (const bool clockwise : {false, true})
        for (std::size_t start = 0; start < kPassingNearSplitPoint.size(); start++)
            if (IsNineCornersStartNotHeld(start, clockwise))
                for (const int degrees : {20, 35, 45, 65})
                    ExpectNineCornersHold(start, clockwise, degrees);
}

// The sweep's outlines above, and the nine corners started at every other
// corner, either way round, at 20 to 65 degrees: the line passes the point
// and the face beyond it stays the skeleton's.
TEST(RoofOutlinesCgal, LinesPassingClearOfAnEndRoofAsTheSkeleton)
{
    ExpectRoofsHold(kPassingClearOfEnds);
    for (const bool clockwise : {false, true})
        for (std::size_t start = 0; start < kPassingNearSplitPoint.size(); start++)
            if (!IsNineCornersStartNotHeld(start, clockwise))
                for (const int degrees : {20, 35, 45, 65})
                    ExpectNineCornersHold(start, clockwise, degrees);
}

} // namespace RoofOutlinesCgal_test
