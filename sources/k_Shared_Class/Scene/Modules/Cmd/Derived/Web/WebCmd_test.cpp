#include "Scene/Modules/Cmd/Derived/Web/WebCmd.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "platform/system/PlatformScript.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"
#include "testing/TempDir.h"
#include "testing/TestOpener.h"

namespace WebCmd_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// The opener writes each argument it gets on a line of its log.
class WebCmdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_log = m_dir.File("opener.log");
        UseTestOpener(m_log);
    }
    void TearDown() override
    {
        ResetTestOpener();
        g_web_addresses = WebAddresses();
    }

    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_log);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    TempDir m_dir;
    std::string m_log;
    FakeDoc doc;
    TestScene scene{doc};
};

TEST_F(WebCmdTest, EmptyAddressesOpenNothing)
{
    WebForumCmd forum;
    WebSupportCmd support;
    EXPECT_TRUE(forum.IsEnabled());
    EXPECT_FALSE(forum.IsChecked());
    EXPECT_TRUE(support.IsEnabled());
    EXPECT_FALSE(support.IsChecked());
    forum.Execute(scene);
    support.Execute(scene);
    EXPECT_FALSE(std::filesystem::exists(m_log));
}

TEST_F(WebCmdTest, EachOpensItsAddressAsOneArgument)
{
    g_web_addresses.m_forum = "https://forum.example/board?a=1&b=two words";
    g_web_addresses.m_support = "https://support.example/$(true)";
    WebForumCmd().Execute(scene);
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"https://forum.example/board?a=1&b=two words"}));
    WebSupportCmd().Execute(scene);
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"https://forum.example/board?a=1&b=two words",
                                                     "https://support.example/$(true)"}));
}

} // namespace

}  // namespace WebCmd_test
