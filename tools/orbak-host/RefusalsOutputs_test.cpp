// The outputs of the script refusals.orbs: every build that README's limits
// refuse says why on the host's console, which the stand-in host keeps as the
// object's message in summary.txt and logs in calls.log; typed back, each
// builds again and its message is gone.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace RefusalsOutputs_test {

namespace {

std::string g_out;

std::string Text(const std::string& rel)
{
    std::ifstream in(g_out + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each object line's message by the object's name; the first of a name wins,
// as the script's `set` takes the first in tree order.
std::map<std::string, std::string> Messages(const std::string& write)
{
    std::map<std::string, std::string> messages;
    std::istringstream in(Text(write + "/summary.txt"));
    for (std::string line; std::getline(in, line);) {
        const auto plugin = line.find("plugin ");
        if (plugin == std::string::npos || line.find("cache ") != std::string::npos)
            continue;
        const auto open = line.find('"', plugin);
        const auto close = line.find('"', open + 1);
        const std::string name = line.substr(open + 1, close - open - 1);
        const std::string tail = line.substr(close + 1);
        const std::string head = " message \"";
        std::string message;
        if (tail.rfind(head, 0) == 0)
            message = tail.substr(head.size(), tail.size() - head.size() - 1);
        messages.emplace(name, message);
    }
    return messages;
}

} // namespace

TEST(RefusalsOutputs, EveryRefusedBuildShowsWhyAndBuildsAgainWhenTypedBack)
{
    struct Case {
        const char* object;
        const char* message;  // as the object's message shows it, from its start
        const char* obj;      // its mesh in the written document
    };
    const Case cases[] = {
        {"Sphere", "Sphere: Refused: the mesh would have 1052702 points, more than 1048576.", "Sphere.obj"},
        {"Line Rail", "Line Rail: Refused: the mesh would have 34359738376 points, more than 1048576.", "Line_Rail.obj"},
        {"Wall", "Wall: Wall: width 1e+308 is more than 1e9 times its shortest segment; nothing built", "Wall.obj"},
        {"Pipe", "Pipe: Refused: a width of 1e+308 is more than 1e9 times the path's shortest segment of 3.", "Pipe.obj"},
        {"Window", "Window: Refused: the window's size, depth, offset or frame parts give no finite outline.", "Window.obj"},
        {"NGon Roof", "NGon Roof: n-gon roof: 70000 sides are more than 65536; no mesh built", "NGon_Roof.obj"},
        {"Spiral Stair", "Spiral Stair: Stair: a height of 1e+07 is beyond the limit of 1e+06; no stair is built.",
         "Spiral_Stair.obj"},
        {"Line Stair",
         "Line Stair: Stair: a step depth of 1e-06 is below the tolerance of 0.00035, a ten-thousandth of the stair's "
         "size; no stair is built.",
         "Line_Stair.obj"},
        // Its tolerance grows with its height: the height's limit refuses first.
        {"Rect Stair", "Rect Stair: Refused: a height of 2e+06 is beyond the limit of 1e+06.", "Rect_Stair.obj"},
    };
    const auto built = Messages("built");
    const auto refused = Messages("refused");
    const auto back = Messages("back");
    const std::string log = Text("calls.log");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        ASSERT_EQ(built.count(c.object), 1u);
        EXPECT_EQ(built.at(c.object), "");
        EXPECT_EQ(refused.at(c.object), c.message);
        EXPECT_NE(log.find(std::string("GePrint(\"") + c.message + "\")"), std::string::npos);
        EXPECT_EQ(back.at(c.object), "");
        // What the summary says is what the host shows: the refused object
        // is empty, the one typed back is not.
        EXPECT_TRUE(orbak_objcheck::ReadObj(g_out + "/refused/A/" + c.obj).f.empty());
        EXPECT_FALSE(orbak_objcheck::ReadObj(g_out + "/back/A/" + c.obj).f.empty());
    }
}

} // namespace RefusalsOutputs_test

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    RefusalsOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
