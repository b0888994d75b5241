// The outputs of the script panels.orbs, read back by an independent OBJ
// reader: the probe's box after two presses of "Grow" (edge 4) and after the
// undo of the second (edge 2), after "Size" was set through the attribute
// manager and after "Stretch" doubled an axis, each closed and facing
// outward; the press of the probe utility's button.
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace PanelsOutputs_test {

namespace {

std::string g_out;

struct Case {
    const char* file;
    double volume;
};

// Each box closed, facing outward, of the given signed volume.
template <std::size_t N>
void Check(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        const orbak_objcheck::Mesh mesh = orbak_objcheck::ReadObj(g_out + "/" + c.file);
        EXPECT_EQ(mesh.v.size(), 8u) << c.file;
        EXPECT_EQ(mesh.f.size(), 6u) << c.file;
        EXPECT_TRUE(orbak_objcheck::IsClosed(mesh)) << c.file;
        EXPECT_NEAR(orbak_objcheck::SignedVolume(mesh), c.volume, 1e-9 * (1 + c.volume)) << c.file;
    }
}

} // namespace

TEST(PanelsOutputs, GrowDoublesTheBoxAndUndoTakesBackOnePress)
{
    const Case cases[] = {{"grown/A/Probe.obj", 64.0}, {"undone/A/Probe.obj", 8.0}};
    Check(cases);
}

// "Size" through the attribute manager: 2.5, then 1000 clamped to the
// limit 100, then the undo of the second.
TEST(PanelsOutputs, SizeSetThroughTheAttributeManagerIsClampedAndUndone)
{
    const Case cases[] = {{"sized/A/Probe.obj", 15.625}, {"clamped/A/Probe.obj", 1.0e6}, {"resized/A/Probe.obj", 15.625}};
    Check(cases);
}

// "Stretch" 3 on a probe of edge 1: the box spans (1, 1, 2); the preset
// combo's entries in the last description are its two commands.
TEST(PanelsOutputs, StretchDoublesTheChosenAxisAndThePresetsListTheirCommands)
{
    const Case cases[] = {{"stretched/A/Wide.obj", 2.0}};
    Check(cases);
    std::ifstream description(g_out + "/description.txt");
    const std::string text((std::istreambuf_iterator<char>(description)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Preset\""), std::string::npos);
    EXPECT_NE(text.find("14={0=\"<Save Preset>\" 1=\"<Open Folder>\"}"), std::string::npos) << text;
    EXPECT_NE(text.find("14={0=\"Off\" 1=\"X\" 2=\"Y\" 3=\"Z\"}"), std::string::npos) << text;
}

// The press of the probe utility's "Log" on the tool's settings page wrote
// its line once.
TEST(PanelsOutputs, TheUtilitysButtonLogsOnce)
{
    std::ifstream log(g_out + "/calls.log");
    std::size_t lines = 0;
    for (std::string line; std::getline(log, line);)
        lines += line.find("GePrint(\"Probe Util: Log\")") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);
}

} // namespace PanelsOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    PanelsOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
