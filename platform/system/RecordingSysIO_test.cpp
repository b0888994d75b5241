#include "platform/system/RecordingSysIO.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

namespace RecordingSysIO_test {

using orbak_platform::RecordingSysIO;

namespace {

class RecordingSysIOTest : public ::testing::Test {
protected:
    void SetUp() override { m_io.Reset(); }
    void TearDown() override { m_io.Reset(); }

    RecordingSysIO& m_io = RecordingSysIO::Installed();
};

} // namespace

TEST_F(RecordingSysIOTest, DialogsAnswerFromTheScriptInOrder)
{
    m_io.AnswerQuestion(true);
    EXPECT_TRUE(m_io.Question("Reset ORBAK options to default?", ""));
    EXPECT_FALSE(m_io.Question("Again?", nullptr));

    m_io.AnswerInput("Bob's Presets");
    EXPECT_STREQ(m_io.InputString("start"), "Bob's Presets");
    EXPECT_STREQ(m_io.InputString("start"), "");

    DynamicString<char> path("kept");
    m_io.CancelSelection();
    m_io.AnswerSelection("/tmp/chosen.orbak");
    EXPECT_FALSE(m_io.SelectFileLoad(path, "Open ORbak file", SysIO::FILTER_ORBAK));
    EXPECT_STREQ(path.String(), "kept");
    EXPECT_TRUE(m_io.SelectFileSave(path, "Save ORbak file", SysIO::FILTER_ORBAK));
    EXPECT_STREQ(path.String(), "/tmp/chosen.orbak");
    EXPECT_FALSE(m_io.SelectDir(path, "Shape Library Directory"));
    EXPECT_STREQ(path.String(), "/tmp/chosen.orbak");
}

TEST_F(RecordingSysIOTest, RecordsEveryRequest)
{
    m_io.MessageC("Mesh is not editable!", "Mesh mode works only with Editable Mesh or ORBAK Objects!");
    m_io.MessageA("Default options loaded!", nullptr);
    DynamicString<char> path;
    m_io.SelectFileSave(path, "Save ORbak file", SysIO::FILTER_ORBAK);

    const std::vector<RecordingSysIO::Call>& calls = m_io.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "MessageC");
    EXPECT_EQ(calls[0].text, "Mesh is not editable!");
    EXPECT_EQ(calls[0].detail, "Mesh mode works only with Editable Mesh or ORBAK Objects!");
    EXPECT_EQ(calls[1].op, "MessageA");
    EXPECT_EQ(calls[1].detail, "");
    EXPECT_EQ(calls[2].op, "SelectFileSave");
    EXPECT_EQ(calls[2].text, "Save ORbak file");
    EXPECT_EQ(calls[2].filter, SysIO::FILTER_ORBAK);

    m_io.Reset();
    EXPECT_TRUE(m_io.Calls().empty());
}

TEST_F(RecordingSysIOTest, HostFactsAndMasterScale)
{
    EXPECT_STREQ(m_io.HostName(), "Cinema 4D");
    DynamicString<char> path("x");
    m_io.SetPluginPath("/plugins/orbak");
    EXPECT_TRUE(m_io.PluginPath(path));
    EXPECT_STREQ(path.String(), "/plugins/orbak");

    EXPECT_DOUBLE_EQ(GetMasterScale(), 1.0);
    RecordingSysIO::SetMasterScale(0.01);
    EXPECT_DOUBLE_EQ(GetMasterScale(), 0.01);
    m_io.Reset();
    EXPECT_DOUBLE_EQ(GetMasterScale(), 1.0);
    EXPECT_TRUE(m_io.PluginPath(path));
    EXPECT_STREQ(path.String(), "");
}

}  // namespace RecordingSysIO_test
