#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/e_LibType.h"
#include "system/OptionsIO_templates.h"
#include "system/TextFile.h"
#include "testing/CellTesting.h"
#include "testing/LibFileTesting.h"
#include "testing/SeedWriters.h"
#include "testing/TempDir.h"

namespace ShinglesPreset_test {

namespace {

using orbak_testing::FileBytes;
using orbak_testing::MasterScale;
using orbak_testing::PutFile;

const std::string kReset = "version 2\n0\n-1\n0\n" + [] {
    std::string zeros;
    for (int i = 0; i < 14; i++)
        zeros += "0.000000\n";
    return zeros;
}();

// Version 1: two references, no flags, the values 1 to 14.
std::string PresetV1()
{
    std::string v1 = "version 1\n2\n1 a\n3 b.x\n1 a\n3 c.x\n";
    for (int i = 1; i <= 14; i++)
        v1 += std::to_string(i) + "\n";
    return v1;
}

bool Read(ShinglesPreset& preset, const std::string& text)
{
    TextFile in(text.data(), text.size());
    return preset.ReadPsr(in);
}

std::string Written(const ShinglesPreset& preset)
{
    TextFile out;
    preset.WritePsr(out);
    return out.Written();
}

class Psr : public ::testing::Test {
protected:
    MasterScale m_scale{1};
    ShinglesPreset m_preset{e_LibType::shingle_roof};
};

} // namespace

TEST_F(Psr, AResetPresetWritesVersion2AndZeros)
{
    EXPECT_EQ(Written(m_preset), kReset);
    EXPECT_EQ(m_preset.AsShinglesPreset(), &m_preset);
    EXPECT_TRUE(m_preset.HasData());
    EXPECT_STREQ(m_preset.FileExt(), ".psr");
}

TEST_F(Psr, LengthsGoThroughTheMasterScaleTheDriftDoesNot)
{
    MasterScale scale(2);
    m_preset.m_overlay_x = 0.5;
    m_preset.m_drift_x = 0.5;
    m_preset.m_inner_offset = 0.25;
    m_preset.m_flags = 3;
    const std::string text = Written(m_preset);
    EXPECT_EQ(text.substr(0, 44), "version 2\n0\n-1\n3\n1.000000\n0.500000\n0.000000\n");
    EXPECT_EQ(text.substr(text.size() - 9), "0.500000\n");
    ShinglesPreset back(e_LibType::shingle_roof);
    ASSERT_TRUE(Read(back, text));
    EXPECT_TRUE(back.m_is_loaded);
    EXPECT_EQ(back.m_overlay_x, 0.5);
    EXPECT_EQ(back.m_drift_x, 0.5);
    EXPECT_EQ(back.m_inner_offset, 0.25);
    EXPECT_EQ(back.m_flags, 3u);
}

TEST_F(Psr, Version1HasNoFlagsAndTakesShingleReferences)
{
    ASSERT_TRUE(Read(m_preset, PresetV1()));
    EXPECT_EQ(m_preset.m_flags, 0u);
    EXPECT_EQ(m_preset.ListCount(), 2);
    EXPECT_EQ(m_preset.m_list.Get(1).m_lib_type, 7);
    EXPECT_EQ(m_preset.m_overlay_x, 1);
    EXPECT_EQ(m_preset.m_inner_offset, 14);
}

TEST_F(Psr, DamagedFilesAnswerFalse)
{
    m_preset.m_overlay_x = 3;
    // An unknown or missing version changes nothing.
    for (const char* text : {"version 3\n0\n-1\n", "", "versio", "version x\n"}) {
        EXPECT_FALSE(Read(m_preset, text)) << text;
        EXPECT_EQ(m_preset.m_overlay_x, 3) << text;
        EXPECT_FALSE(m_preset.m_is_loaded);
    }
    // Cut after the eleventh number: reset.
    std::string cut = "version 2\n1\n1 a\n3 b.x\n7\n0\n0\n1\n";
    for (int i = 1; i <= 11; i++)
        cut += "1\n";
    EXPECT_FALSE(Read(m_preset, cut));
    EXPECT_EQ(Written(m_preset), kReset);
    EXPECT_FALSE(m_preset.m_is_loaded);
}

TEST_F(Psr, SavesReplaceAndAFailedWriteKeepsTheOldFile)
{
    orbak_testing::TempDir root;
    std::filesystem::create_directories(root.Path() + "/ShingleRoof/mine");
    const std::string path = root.Path() + "/ShingleRoof/mine/p.psr";
    PutFile(path, "old");
    m_preset.m_offset_top = 2;
    SetFileWriteStep([](std::FILE*, const unsigned char*, std::uint64_t) { return false; });
    const bool failed = m_preset.SaveFile(path.c_str());
    SetFileWriteStep(nullptr);
    EXPECT_FALSE(failed);
    EXPECT_EQ(FileBytes(path), "old");
    ASSERT_TRUE(m_preset.SaveFile(path.c_str()));
    ShinglesPreset back(e_LibType::shingle_roof);
    ASSERT_TRUE(back.LoadFile(root.Path().c_str(), "mine", "p.psr"));
    EXPECT_EQ(back.m_offset_top, 2);
    ShinglesPreset copy(e_LibType::shingle_roof);
    copy.CopyFrom(back);
    EXPECT_EQ(Written(copy), FileBytes(path));
}

ORBAK_SEED_WRITER(PsrFiles)
{
    MasterScale scale(1);
    ShinglesPreset v1(e_LibType::shingle_roof);
    ASSERT_TRUE(Read(v1, PresetV1()));
    v1.m_flags = 2;
    v1.m_list.GetM(0).m_file_name.SetString(" lead");
    v1.m_index.IdxM().Set(1);
    const std::string v2 = Written(v1);
    ShinglesPreset check(e_LibType::shingle_roof);
    EXPECT_TRUE(Read(check, v2));
    const std::string v1_text = PresetV1();
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("PsrFile").c_str(),
                              {{"v1.psr", orbak_testing::Bytes(v1_text.begin(), v1_text.end())},
                               {"v2.psr", orbak_testing::Bytes(v2.begin(), v2.end())}});
}

} // namespace ShinglesPreset_test
