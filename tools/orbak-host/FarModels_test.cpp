// One of every object entry, drawn with the clicks of the everything script,
// once about the origin and once with every view and every plan point moved
// 1e3, 1e4, 1e5 and 1e6 m away in x, in z and in both: the same objects, each
// closed where it is about the origin, of the same volume, its points the
// origin's moved. The same with the views' and plan points and the views'
// scales multiplied by 1e-3 and 1e3 (the grid off, which would gather such
// clicks on a few of its points), against the origin's run at that scale.
// Each run is the driver on the script so rewritten.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "FarCheck.h"
#include "ObjCheck.h"
#include "testing/RunProgram.h"
#include "SeededWalls.h"

namespace FarModels_test {

namespace {

using orbak_seededwalls::Num;

struct Row {
    double offset;
    bool x, z;
    double scale;
};

void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.offset << (r.x ? " x" : "") << (r.z ? " z" : "") << " scale " << r.scale;
}

// The objects the everything script adds about the origin without a click,
// which would stay there, made here where the views' points move: the box
// and the cylinder drawn by their tools (the box's corners on grid points:
// a click halfway between two rounds away from zero, to the other side far
// from the origin), the cube and the automatic roof's block as prisms over
// points of the plan.
const std::pair<const char*, std::vector<const char*>> kPlaced[] = {
    {"add generator Cube", {"add polygon Cube prism 1 -20 16 -19 16 -19 17 -20 17"}},
    {"add plugin 1037406 Box", {"view top -20 0 0 0.01", "command 1038892", "mouse drag 220 180 200 120"}},
    {"add plugin 1037407 Cylinder", {"view top -20 0 8 0.01", "command 1038893", "mouse drag 320 240 150 0"}},
    {"add generator Block", {"add polygon Block prism 1 -10 16 -9 16 -9 17 -10 17"}},
};

// One line of the script with its points scaled and moved: a view's points
// then its scale, a prism's height and plan points.
std::string Moved(const std::string& line, const Row& r)
{
    const std::array<double, 3> shift = {r.x ? r.offset : 0, 0, r.z ? r.offset : 0};
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;)
        w.push_back(s);
    const auto at = [&](std::size_t k) { return std::atof(w[k].c_str()); };
    std::ostringstream out;
    if (w.size() >= 5 && w[0] == "view" && w[1] != "default") {
        // view KIND X Y Z [X Y Z] [SCALE]
        const std::size_t points = (w[1] == "perspective" || w[1] == "parallel" || w[1] == "axonometric") ? 2 : 1;
        out << w[0] << " " << w[1];
        for (std::size_t p = 0; p < points; p++)
            for (std::size_t c = 0; c < 3; c++)
                out << " " << Num(at(2 + 3 * p + c) * r.scale + shift[c]);
        for (std::size_t k = 2 + 3 * points; k < w.size(); k++)
            out << " " << Num(at(k) * r.scale);
        return out.str();
    }
    if (w.size() >= 5 && w[0] == "add" && w[3] == "prism") {
        // add polygon NAME prism H X1 Z1 ... Xn Zn
        out << w[0] << " " << w[1] << " " << w[2] << " " << w[3] << " " << Num(at(4) * r.scale);
        for (std::size_t k = 5; k + 1 < w.size(); k += 2)
            out << " " << Num(at(k) * r.scale + shift[0]) << " " << Num(at(k + 1) * r.scale + shift[2]);
        return out.str();
    }
    return line;
}

// The everything script up to its first write, its objects placed by the
// views' points and those moved; at a scale other than 1 the grid left out
// and the wall sized with the views.
std::string Script(const Row& r, std::size_t& placed_lines)
{
    placed_lines = 0;
    std::ifstream in(ORBAK_EVERYTHING_SCRIPT);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# library:", 0) == 0) {
            out << "# library: " << ORBAK_FIXTURE_LIBRARY << "\n";
            continue;
        }
        if (r.scale != 1 && line == "command 1038465")
            continue;
        // The wall's width and height scaled too before its openings are
        // pressed on it, which would otherwise miss it and land on the work
        // plane through the origin.
        if (r.scale != 1 && line.rfind("view front ", 0) == 0)
            out << "describe Wall\nset Wall \"Width\" " << Num(0.2 * r.scale) << "\nset Wall \"Height\" "
                << Num(2.5 * r.scale) << "\n";
        bool placed = false;
        for (const auto& [added, lines] : kPlaced)
            if (line == added) {
                placed_lines++;
                for (const char* l : lines)
                    out << Moved(l, r) << "\n";
                placed = true;
            }
        if (!placed)
            out << Moved(line, r) << "\n";
        if (line == "write built")
            break;
    }
    return out.str();
}

// The runs' scripts and outputs, removed when the process ends.
std::string Folder()
{
    return orbak_objcheck::ProcessFolder("orbak-far-models");
}

// The folder of the run's write, empty when the driver failed.
std::string RunDriver(const Row& r)
{
    const std::string name = "run-" + Num(r.offset) + (r.x ? "x" : "") + (r.z ? "z" : "") + "-" + Num(r.scale);
    const std::string script = Folder() + "/" + name + ".orbs";
    const std::string out = Folder() + "/" + name;
    std::size_t placed_lines = 0;
    std::ofstream(script) << Script(r, placed_lines);
    // Each object added without a click is placed: one left would stay
    // about the origin.
    EXPECT_EQ(placed_lines, std::size(kPlaced));
    const std::vector<std::string> args = {ORBAK_HOST_DRIVER, "--module", ORBAK_MODULE, "--script", script, "--out", out};
    if (const int status = orbak_testing::RunProgram(args, out + ".txt"); status != 0) {
        ADD_FAILURE() << "driver " << script << " exited with " << status << "\n"
                      << orbak_objcheck::FileContents(out + ".txt");
        return "";
    }
    return out + "/built/A";
}

// The origin's run at the scale, once a process.
const std::string& Origin(double scale)
{
    static std::map<double, std::string> runs;
    auto it = runs.find(scale);
    if (it == runs.end())
        it = runs.emplace(scale, RunDriver({0, false, false, scale})).first;
    return it->second;
}

class FarModels : public ::testing::TestWithParam<Row> {};

TEST_P(FarModels, AreTheOriginsMoved)
{
    const Row& r = GetParam();
    const std::string& origin = Origin(r.scale);
    ASSERT_FALSE(origin.empty());
    // Every object of the document written, at least the tools' own.
    ASSERT_GE(orbak_farcheck::ObjFiles(origin).size(), 25u);
    const std::string far = RunDriver(r);
    ASSERT_FALSE(far.empty());
    orbak_farcheck::ExpectSameMoved(origin, far, {r.x ? r.offset : 0, 0, r.z ? -r.offset : 0});
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const double scale : {1.0, 1e-3, 1e3})
        for (const double offset : {1e3, 1e4, 1e5, 1e6})
            for (const auto& [x, z] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}})
                rows.push_back({offset, x, z, scale});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryObjectEntry, FarModels, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             const Row& r = info.param;
                             std::string name = "Offset" + std::to_string(static_cast<long long>(r.offset)) +
                                                (r.x ? "X" : "") + (r.z ? "Z" : "") + "Scale";
                             name += r.scale == 1 ? "1" : r.scale < 1 ? "Milli" : "Kilo";
                             return name;
                         });

} // namespace

} // namespace FarModels_test
