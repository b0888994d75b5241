#include "PluginDesc/RegisterPlugins.h"

#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "PluginDesc/EntryHostClasses.h"
#include "testing/HostModule.h"

namespace RegisterPlugins_test {

namespace {

using orbak_host::RegKind;
using orbak_host::Registration;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

// The icon file a command registration loaded: the stand-in keeps no name
// for an icon file that is not beside the module, so the load that comes
// right before the registration tells.
std::string IconLoadedFor(Int32 id)
{
    const std::vector<std::string> calls = CallsSince(0);
    const std::string reg = "RegisterCommandPlugin(" + std::to_string(id) + ",";
    for (std::size_t i = 1; i < calls.size(); i++)
        if (calls[i].rfind(reg, 0) == 0 && calls[i - 1].rfind("AutoBitmap(", 0) == 0)
            return calls[i - 1];
    return "";
}

std::string IconLoad(const char* file)
{
    return std::string("AutoBitmap(\"") + file + "\", 1)=null";
}

struct CommandRow {
    Int32 id;
    const char* name;
    Int32 info;
    const char* icon;
    const char* help;
    std::uint64_t key;
    // Whether the module registers the row (a row waits while its cell is missing).
    bool registered;
};

TEST(RegisterPlugins, CommandsUnderTheirSuffixedNames)
{
    Module();
    const CommandRow rows[] = {
        {1040103, "ORBAK Support", 0, "orbak_support.png", "ORBAK Support web page", 0x0541c2fbe77aae27, true},
        {1040104, "ORBAK Forum", 0, "orbak_forum.png", "ORBAK Forum web page", 0xcee558d85c79abe5, true},
        {1040105, "Reset Options", 0, "orbak_reset_opt.png", "Reset ORBAK Options", 0xd69c2d24cd5e537d, true},
        {1038168, "Convert to C4d mesh", 0, "orbak_convert.png", "Convert to C4d mesh", 0xb16f4c9b3d68f216, true},
        {1037975, "Convert to Orbak", 0, "orbak_collapse.png", "Convert to Orbak mesh", 0x2017d92aa14224cd, true},
        {1038463, "Automatic UCS", 0x20000000, "orbak_auto_ucs.png", "Automatic UCS", 0xf678e450527ccf98, true},
        {1038464, "Fixed UCS", 0x20000000, "orbak_fix_ucs.png", "Fixed UCS", 0xca19241c1d7004ad, true},
        {1038465, "Grid", 0x20000000, "orbak_grid.png", "Grid", 0xc7d1683ff4e9eb17, true},
    };
    for (const CommandRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Registration* reg = H().FindRegistration(row.id, RegKind::Command);
        if (!row.registered) {
            EXPECT_EQ(reg, nullptr);
            continue;
        }
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->name, std::string(row.name) + " 2018.31 c4d");
        EXPECT_EQ(reg->info, row.info);
        EXPECT_EQ(IconLoadedFor(row.id), IconLoad(row.icon));
        EXPECT_EQ(reg->help, row.help);
        auto* cmd = dynamic_cast<C4dCommand*>(reg->data);
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->CmdM().CellSKey(), row.key);
    }
}

TEST(RegisterPlugins, TheOwnMeshObjectsCreationCommand)
{
    Module();
    const Registration* reg = H().FindRegistration(1038911, RegKind::Command);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->name, "ORBAK Obj 2018.31 c4d");
    EXPECT_EQ(reg->info, 0x20000000);
    EXPECT_EQ(IconLoadedFor(1038911), IconLoad("orbak_logo.png"));
    EXPECT_EQ(reg->help, "");
    auto* cmd = dynamic_cast<C4dCreateGObjCommand*>(reg->data);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->CellSKey(), 0x41c9f63780a4fbac);
    // Right after its object plug-in, which keeps the bare name.
    const auto& all = H().Registry();
    for (std::size_t i = 1; i < all.size(); i++)
        if (all[i].get() == reg) {
            EXPECT_EQ(all[i - 1]->id, 1037423);
            EXPECT_EQ(all[i - 1]->name, "ORBAK Obj");
        }
}

struct ListedRow {
    const char* name;
    bool has_class;
    Int32 id;
    Int32 cmd_id;
};

// Each row of the list registers exactly when its class has its line: the
// object plug-in and its creation command, the command, or the utility's
// host tool.
TEST(RegisterPlugins, ARowWithoutItsClassLineRegistersNothing)
{
    Module();
#define ORBAK_LISTED_ROW(KIND, CLASS, ID, KEY, IN_LIST, GROUP, SUB_GROUP, NAME, INFO, ICON, HELP, CMD_ID, CMD_INFO, CMD_HELP) \
    {#CLASS, !std::is_void_v<EntryClassOf<KEY>::Type>, ID, CMD_ID},
    const ListedRow rows[] = {ORBAK_PLUGIN_DESC_LIST(ORBAK_LISTED_ROW)};
#undef ORBAK_LISTED_ROW
    int registered = 0;
    for (const ListedRow& row : rows) {
        SCOPED_TRACE(row.name);
        const bool expected = row.has_class;
        int found = 0;
        for (const auto& reg : H().Registry())
            if (reg->id == row.id || (row.cmd_id != 0 && reg->id == row.cmd_id))
                found++;
        EXPECT_EQ(found, expected ? (row.cmd_id != 0 ? 2 : 1) : 0);
        registered += found;
    }
    // The own mesh object, the box, the cylinder, the sphere, the arc
    // section, the pipe, the wall, the floor, the window-door, the window, the
    // element, the fence, the five roofs, the shingles, the rectangle, line,
    // arc and spiral stairs, the line and the stair railing with their
    // creation commands, the eight commands and the host tools of the move,
    // rotate, scale, mirror, edges-to-stair, rectangle UV, quad UV, random
    // UV, join and explode utilities, the options utility, the
    // add-to-library utility, the knife, the point cut, the line, rectangle,
    // circle and arc cuts and the cell-version test utility.
    EXPECT_EQ(registered, 75);
    EXPECT_NE(H().FindRegistration(1038825, RegKind::Tool), nullptr);
    EXPECT_NE(H().FindRegistration(1039599, RegKind::Tool), nullptr);
    EXPECT_NE(H().FindRegistration(1039939, RegKind::Tool), nullptr);
    EXPECT_NE(H().FindRegistration(1039598, RegKind::Tool), nullptr);
    EXPECT_NE(H().FindRegistration(1037406, RegKind::Object), nullptr);
    EXPECT_NE(H().FindRegistration(1038892, RegKind::Command), nullptr);
    EXPECT_NE(H().FindRegistration(1037407, RegKind::Object), nullptr);
    EXPECT_NE(H().FindRegistration(1038893, RegKind::Command), nullptr);
    EXPECT_NE(H().FindRegistration(1037408, RegKind::Object), nullptr);
    EXPECT_NE(H().FindRegistration(1038894, RegKind::Command), nullptr);
    EXPECT_NE(H().FindRegistration(1037409, RegKind::Object), nullptr);
    EXPECT_NE(H().FindRegistration(1038895, RegKind::Command), nullptr);
    EXPECT_NE(H().FindRegistration(1037410, RegKind::Object), nullptr);
    EXPECT_NE(H().FindRegistration(1038896, RegKind::Command), nullptr);
}

} // namespace

} // namespace RegisterPlugins_test
