// Openings carried along a ring wall: seeded rings of four to six corners
// with windows and window-doors on every side, drawn square to it, then a
// width typed and a corner dragged, each undone and redone, then the
// document saved and loaded into a second one. The wall's holes come from
// its openings' frames, which the forward edit carries onto the new chain
// while the redo and the load read them back: every mesh redone or read
// back is the one the forward edit wrote, byte for byte, and every undone
// and redone document the one saved at that step. What each opening keeps
// of its wall is stored with it: the saved file read into a second
// document, or into a freshly started host, then widened alike with the
// document that saved it, gives the same meshes in each, and an opening
// refused before the save stays refused, with its note, until its segment
// comes back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DriverScript.h"
#include "ObjCheck.h"
#include "SeededWalls.h"

namespace UndoRedoCarriedOpenings_test {

namespace {

using orbak_driverscript::RunDriver;
using orbak_seededwalls::Num;
using orbak_seededwalls::OpeningDrawn;
using orbak_seededwalls::P2;
using orbak_seededwalls::DrawnWall;
using orbak_seededwalls::DrawWall;
using orbak_seededwalls::PolygonCorners;
using orbak_objcheck::FileContents;

// The OBJ files below dir but the scene's, by name, their bytes.
std::vector<std::pair<std::string, std::string>> Objs(const std::string& dir)
{
    return orbak_seededwalls::Objs(dir, "scene.obj");
}

// The top view the ring is clicked in: a pixel is 2.5 cm, the host's z
// running up the screen.
constexpr double kTopScale = 0.025, kTopX = 1.75, kTopZ = -1.25;
// The views square to a side: a pixel is 5 mm.
constexpr double kSideScale = 0.005;

// A step done, saved and written, undone and saved, redone, saved and
// written again.
std::string Step(const std::string& edit, const std::string& label, int k)
{
    const std::string i = std::to_string(k);
    return edit + "evaluate\nwrite " + label + "\nsave s" + i + ".orb undoable\nundo\nevaluate\nsave u" + i +
           ".orb undoable\nredo\nevaluate\nsave r" + i + ".orb undoable\nwrite " + label + "-redone\n";
}

// With edge > 0, each side's openings stand that far from its corners,
// else at a third and two thirds; refuse, an edit after the drag, is made
// before the save.
std::string Script(std::uint32_t seed, double edge = 0, const std::string& refuse = "")
{
    std::mt19937 rng(seed);
    const DrawnWall wall = DrawWall(rng, {kTopX, kTopZ, kTopScale}, true, 2.8, ORBAK_FIXTURE_LIBRARY);
    const std::vector<P2>& pts = wall.pts;
    const std::size_t n = pts.size();
    const P2 centre = wall.centre;
    const double width = wall.width;
    std::string s = wall.script;
    // Two openings on each side, at a third and two thirds, the first a
    // window-door in every other ring.
    for (std::size_t k = 0; k < n; k++) {
        const P2 &a = pts[k], &b = pts[(k + 1) % n];
        const double len = std::hypot(b.x - a.x, b.z - a.z);
        for (int j = 0; j < 2; j++) {
            const bool door = j == 0 && seed % 2 == 0;
            const double w = 0.5 + 0.05 * static_cast<int>(rng() % 7);
            const double t = edge > 0 ? (j == 0 ? edge + w / 2 : len - edge - w / 2) : len * (j == 0 ? 0.3 : 0.7);
            s += OpeningDrawn(a, b, centre, t, w, door ? 0.0 : 1.0, door ? 2.0 : 1.0, door, kSideScale);
        }
    }
    s += "evaluate\nsave s0.orb undoable\n";
    const double widths[] = {-0.05, 0.05, 0.1};
    s += Step("describe Wall\nset Wall \"Width\" " + Num(width + widths[rng() % 3]) + "\n", "width", 1);
    // A corner dragged by up to 20 cm, in a top view centred on it.
    const P2& c = pts[rng() % n];
    const auto by = [&] { return (5 + static_cast<int>(rng() % 16)) * (rng() % 2 == 0 ? 1 : -1); };
    const int dx = by(), dy = by();
    s += Step("select Wall\nview top " + Num(c.x) + " 0 " + Num(c.z) + " 0.01\nmouse drag 320 240 " +
                  std::to_string(dx) + " " + std::to_string(dy) + "\ntool 1037972\n",
              "dragged", 2);
    return s + refuse + "evaluate\nsave mid.orb\nload mid.orb into B\nevaluate\nwrite loaded\n";
}

// The OBJ files below forward and back, but the scene's, differ in nothing.
void ExpectSameMeshes(const std::string& forward, const std::string& back, const std::string& out)
{
    orbak_seededwalls::ExpectSameObjs(forward, back, out, 1, "scene.obj");
}

// The refusal notes of the document's objects in a write's summary, each
// with its object's name.
std::vector<std::string> Refusals(const std::string& summary, const std::string& doc)
{
    const std::string text = FileContents(summary);
    std::size_t at = text.find("document \"" + doc + "\"\n");
    const std::size_t end = at == std::string::npos ? at : text.find("document \"", at + 1);
    std::vector<std::string> out;
    while (at != std::string::npos && (at = text.find('\n', at)) != std::string::npos && at < end) {
        const std::size_t next = text.find('\n', at + 1);
        const std::string line = text.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        if (line.find("plugin ") != std::string::npos && line.find("Refused: ") != std::string::npos)
            out.push_back(line);
        at = next;
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The wall of the active document widened, written under label.
std::string Widen(double width, const std::string& label)
{
    return "evaluate\ntool 1037972\ndescribe Wall\nset Wall \"Width\" " + Num(width) + "\nevaluate\nwrite " + label +
           "\n";
}

// The edit that refuses openings before the save and the one that brings
// their segment back after it.
struct Refusal {
    const char* name;
    std::string (*refuse)(std::uint32_t seed);
    std::string (*back)(std::uint32_t seed);
};

// The corner a row drags, and the drag that takes the side after it down
// to 35 cm, shorter than any opening, in a top view of 2 cm a pixel.
struct Shortening {
    P2 corner;
    int dx, dy;
};

Shortening ShortenOf(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::string clicks;
    const std::vector<P2> pts = PolygonCorners(rng, {kTopX, kTopZ, kTopScale}, clicks);
    const P2 &c = pts[1], &next = pts[2];
    const double len = std::hypot(next.x - c.x, next.z - c.z), by = (len - 0.35) / len;
    return {c, static_cast<int>(std::lround((next.x - c.x) * by / 0.02)),
            static_cast<int>(std::lround(-(next.z - c.z) * by / 0.02))};
}

std::string DragCorner(const P2& at, int dx, int dy)
{
    return "tool 1037972\nselect Wall\nview top " + Num(at.x) + " 0 " + Num(at.z) + " 0.02\nmouse drag 320 240 " +
           std::to_string(dx) + " " + std::to_string(dy) + "\ntool 1037972\n";
}

const Refusal kRefusals[] = {
    {"none", [](std::uint32_t) { return std::string(); }, [](std::uint32_t) { return std::string(); }},
    // The chain opened: its closing side, with its openings, is gone.
    {"gone", [](std::uint32_t) { return std::string("tool 1037972\ndescribe Wall\npress Wall \"Delete last\"\n"); },
     [](std::uint32_t) { return std::string("tool 1037972\ndescribe Wall\npress Wall \"Close\"\n"); }},
    {"short",
     [](std::uint32_t seed) {
         const Shortening s = ShortenOf(seed);
         return DragCorner(s.corner, s.dx, s.dy);
     },
     [](std::uint32_t seed) {
         const Shortening s = ShortenOf(seed);
         return DragCorner({s.corner.x + s.dx * 0.02, s.corner.z - s.dy * 0.02}, -s.dx, -s.dy);
     }},
};

TEST(UndoRedoCarriedOpenings, ReadBackHereOrInAFreshHostAndWidenedGiveTheSameMeshes)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-read-carried-openings");
    for (const Refusal& row : kRefusals) {
        for (std::uint32_t seed = 1; seed <= 6; seed++) {
            const std::string name = std::string(row.name) + "-" + std::to_string(seed);
            SCOPED_TRACE(name);
            const std::string out = folder + "/" + name, home = out + "/home";
            // Openings 30 cm from the corners, which the drag and then a width
            // wider than any the edits typed take into the mitres' way.
            const double width = 0.43 + 0.01 * (seed % 3);
            // The file read into a second document and widened, then the
            // document that saved it widened alike; then the segment back.
            const std::string back = row.back(seed);
            const std::string here = Script(seed, 0.3, row.refuse(seed)) + Widen(width, "widened") + "doc A\n" +
                                     Widen(width, "kept") + back + "evaluate\nwrite kept-back\ndoc B\n" + back +
                                     "evaluate\nwrite back\n";
            ASSERT_TRUE(RunDriver(here, out + "/here", home)) << "see " << out << "/here/driver.txt";
            // A fresh host with the same home reads it and does the same.
            const std::string fresh = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                                      "\ndoc Start\nanswer question yes\nload ../here/mid.orb into B\n" +
                                      Widen(width, "widened") + back + "evaluate\nwrite back\n";
            ASSERT_TRUE(RunDriver(fresh, out + "/fresh", home)) << "see " << out << "/fresh/driver.txt";
            // The widening carried openings: the file's meshes are not the
            // widened ones.
            EXPECT_FALSE(Objs(out + "/here/loaded/B") == Objs(out + "/here/widened/B"));
            ExpectSameMeshes(out + "/here/kept/A", out + "/here/widened/B", out);
            ExpectSameMeshes(out + "/here/kept/A", out + "/fresh/widened/B", out);
            ExpectSameMeshes(out + "/here/kept-back/A", out + "/here/back/B", out);
            ExpectSameMeshes(out + "/here/kept-back/A", out + "/fresh/back/B", out);
            const std::vector<std::string> refused = Refusals(out + "/here/loaded/summary.txt", "A");
            EXPECT_EQ(refused.empty(), std::string(row.name) == "none") << refused.size();
            EXPECT_EQ(Refusals(out + "/here/loaded/summary.txt", "B"), refused);
            EXPECT_EQ(Refusals(out + "/here/kept/summary.txt", "A"), Refusals(out + "/here/widened/summary.txt", "B"));
            EXPECT_EQ(Refusals(out + "/here/kept/summary.txt", "A"), Refusals(out + "/fresh/widened/summary.txt", "B"));
            // Back, every opening stands.
            EXPECT_TRUE(Refusals(out + "/here/kept-back/summary.txt", "A").empty());
            EXPECT_TRUE(Refusals(out + "/here/back/summary.txt", "B").empty());
            EXPECT_TRUE(Refusals(out + "/fresh/back/summary.txt", "B").empty());
        }
    }
}

// The edit with every "Wall" of it naming the object named instead.
std::string Naming(std::string edit, const std::string& name)
{
    for (std::size_t at = 0; (at = edit.find("Wall", at)) != std::string::npos; at += name.size())
        edit.replace(at, 4, name);
    return edit;
}

// The contents of every OBJ file below dir but the scene's, less the
// objects' names, sorted.
std::vector<std::string> MeshContents(const std::string& dir)
{
    std::vector<std::string> out;
    for (const auto& [name, bytes] : Objs(dir)) {
        std::istringstream in(bytes);
        std::string mesh;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("o ", 0) != 0)
                mesh += line + "\n";
        out.push_back(mesh);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A copy of a wall whose openings stand refused, made by the host from the
// wall's container and the module's copy, then edited as the wall is: its
// openings stay refused with the same notes, come back when its segment
// does, and are carried as the wall's are, so every mesh of the copy is one
// of the wall's.
TEST(UndoRedoCarriedOpenings, ACopyOfAWallWithRefusedOpeningsEditsAsTheWallDoes)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-copied-carried-openings");
    for (const Refusal& row : kRefusals) {
        if (std::string(row.name) == "none")
            continue;
        for (std::uint32_t seed = 1; seed <= 3; seed++) {
            const std::string name = std::string(row.name) + "-" + std::to_string(seed);
            SCOPED_TRACE(name);
            const std::string out = folder + "/" + name;
            const double width = 0.43 + 0.01 * (seed % 3);
            const std::string back = row.back(seed);
            const std::string script = Script(seed, 0.3, row.refuse(seed)) +
                                       "doc A\nclone Wall W2\nevaluate\nwrite copied\n" + Widen(width, "widened") +
                                       Naming(Widen(width, "both-widened"), "W2") + back + Naming(back, "W2") +
                                       "evaluate\nwrite back\n";
            ASSERT_TRUE(RunDriver(script, out)) << "see " << out << "/driver.txt";
            for (const char* stage : {"copied", "both-widened"}) {
                // Each note twice, the wall's opening's and its copy's.
                const std::vector<std::string> refused = Refusals(out + "/" + stage + "/summary.txt", "A");
                EXPECT_FALSE(refused.empty()) << stage;
                EXPECT_EQ(refused.size() % 2, 0u) << stage;
                for (std::size_t i = 0; i + 1 < refused.size(); i += 2)
                    EXPECT_EQ(refused[i], refused[i + 1]) << stage;
            }
            EXPECT_TRUE(Refusals(out + "/back/summary.txt", "A").empty());
            for (const char* stage : {"copied", "both-widened", "back"}) {
                // The copy stands where the wall does: each mesh twice.
                const std::vector<std::string> meshes = MeshContents(out + "/" + stage + "/A");
                ASSERT_FALSE(meshes.empty()) << stage;
                EXPECT_EQ(meshes.size() % 2, 0u) << stage;
                for (std::size_t i = 0; i + 1 < meshes.size(); i += 2)
                    EXPECT_TRUE(meshes[i] == meshes[i + 1]) << stage << ", see " << out;
            }
        }
    }
}

// A file the module wrote before openings stored what they keep of their
// wall (stored/ring-openings.orbs made it: a ring with openings by its
// corners, widened and a corner dragged), read and widened, gives the meshes
// that module gave it, byte for byte, but for the wall's drills, which go
// with their openings' faces: each opening is placed where it stands, and
// stays on its face.
TEST(UndoRedoCarriedOpenings, AFileWrittenBeforeTheMemosWidensAsItsModuleWidenedIt)
{
    const std::string stored = std::string(ORBAK_FIXTURE_LIBRARY) + "/../stored";
    const std::string out = orbak_objcheck::ProcessFolder("orbak-read-older-openings");
    std::filesystem::copy_file(stored + "/ring-openings.orb", out + "/ring-openings.orb");
    const std::string script = std::string("# module: orbak_2018\n# library: ") + ORBAK_FIXTURE_LIBRARY +
                               "\ndoc Start\nanswer question yes\nload ring-openings.orb into B\n" +
                               Widen(0.46, "widened");
    ASSERT_TRUE(RunDriver(script, out)) << "see " << out << "/driver.txt";
    ExpectSameMeshes(stored + "/ring-openings-widened", out + "/widened/B", out);
    EXPECT_TRUE(Refusals(out + "/widened/summary.txt", "B").empty());
}

TEST(UndoRedoCarriedOpenings, SeededEditsRedoneOrReadBackGiveTheForwardMeshes)
{
    const std::string folder = orbak_objcheck::ProcessFolder("orbak-undo-redo-carried-openings");
    for (std::uint32_t seed = 1; seed <= 12; seed++) {
        const std::string name = "ring-" + std::to_string(seed);
        SCOPED_TRACE(name);
        const std::string out = folder + "/" + name;
        ASSERT_TRUE(RunDriver(Script(seed), out)) << "see " << out << "/driver.txt";
        const auto doc = [&](const std::string& label) { return FileContents(out + "/" + label + ".orb"); };
        for (int k = 1; k <= 2; k++) {
            const std::string i = std::to_string(k);
            ASSERT_FALSE(doc("s" + i).empty());
            // Each edit changed the document.
            EXPECT_FALSE(doc("s" + i) == doc("s" + std::to_string(k - 1))) << "step " << k;
            EXPECT_TRUE(doc("u" + i) == doc("s" + std::to_string(k - 1))) << "undo of step " << k;
            EXPECT_TRUE(doc("r" + i) == doc("s" + i)) << "redo of step " << k;
        }
        ExpectSameMeshes(out + "/width/A", out + "/width-redone/A", out);
        ExpectSameMeshes(out + "/dragged/A", out + "/dragged-redone/A", out);
        ExpectSameMeshes(out + "/dragged/A", out + "/loaded/B", out);
    }
}

} // namespace

} // namespace UndoRedoCarriedOpenings_test
