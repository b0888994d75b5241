#include "Scene/Modules/Lib/Presets/ParamPreset.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "system/TextFile.h"
#include "testing/AsrtDeath.h"
#include "testing/LibFileTesting.h"
#include "testing/TempDir.h"

namespace ParamPreset_test {

namespace {

using orbak_testing::MasterScale;

// The parameter part read from text into a reset preset.
bool ReadPart(ParamPreset& preset, const std::string& text, int version)
{
    TextFile in(text.data(), text.size());
    return preset.ReadParamPart(in, version);
}

std::string WrittenPart(const ParamPreset& preset)
{
    TextFile out;
    preset.WriteParamPart(out);
    return out.Written();
}

std::string Counted(const std::string& s)
{
    return std::to_string(s.size()) + " " + s + "\n";
}

class Part : public ::testing::Test {
protected:
    MasterScale m_scale{1};
    ShinglesPreset m_preset{e_LibType::shingle_roof};
};

} // namespace

TEST_F(Part, Version2ReferencesReadAsShingleShapes)
{
    ASSERT_TRUE(ReadPart(m_preset, "2\n" + Counted("roof") + Counted("a.s3d") + "3\n0.000000\n" + Counted("") +
                                       Counted(" lead") + "-1\n2.5\n1\n",
                         2));
    ASSERT_EQ(m_preset.ListCount(), 2);
    EXPECT_EQ(m_preset.m_list.Get(0).m_lib_type, 7);
    EXPECT_STREQ(m_preset.m_list.Get(1).m_dir_name.String(), "");
    // A name starting with a blank reads back as written.
    EXPECT_STREQ(m_preset.m_list.Get(1).m_file_name.String(), " lead");
    EXPECT_EQ(IndexValue(m_preset.m_index.Idx()), 1);
    EXPECT_EQ(WrittenPart(m_preset), "2\n4 roof\n5 a.s3d\n7\n0.000000\n0 \n5  lead\n7\n0.000000\n1\n");

    // Version 1: names only, the position kept.
    ShinglesPreset v1(e_LibType::shingle_roof);
    ASSERT_TRUE(ReadPart(v1, "2\n" + Counted("x") + Counted("y.s3d") + Counted("x") + Counted("z.s3d"), 1));
    EXPECT_EQ(v1.ListCount(), 2);
    EXPECT_EQ(v1.m_list.Get(1).m_lib_type, 7);
    EXPECT_EQ(IndexValue(v1.m_index.Idx()), -1);
    EXPECT_EQ(WrittenPart(ShinglesPreset(e_LibType::shingle_roof)), "0\n-1\n");
}

TEST_F(Part, NamesCountsAndPositionsAreBounded)
{
    const std::string dir259(259, 'd');
    ASSERT_TRUE(ReadPart(m_preset, "1\n" + Counted(dir259) + Counted("f") + "7\n0\n-1\n", 2));
    EXPECT_EQ(m_preset.m_list.Get(0).m_dir_name.StrCount(), 259);
    const std::string ok_ref = Counted("d") + Counted("f") + "7\n0\n";
    const std::string refused[] = {
        "1\n" + Counted(dir259 + "d") + Counted("f") + "7\n0\n-1\n",
        "1\n" + Counted("d") + Counted(std::string(256, 'f')) + "7\n0\n-1\n",
        "-1\n-1\n",
        "900\n" + ok_ref + "-1\n",
        "1\n" + ok_ref + "1\n",
        "1\n" + ok_ref + "-2\n",
        "1\n" + ok_ref,
        "1\n" + Counted("d") + Counted("f") + "x\n0\n-1\n",
        "1\n" + Counted("d") + Counted("f") + "7\n-1\n",
    };
    for (const std::string& text : refused) {
        ShinglesPreset preset(e_LibType::shingle_roof);
        EXPECT_FALSE(ReadPart(preset, text, 2)) << text;
        EXPECT_EQ(preset.ListCount(), 0) << text;
        EXPECT_EQ(IndexValue(preset.m_index.Idx()), -1) << text;
    }
    EXPECT_FALSE(ReadPart(m_preset, "0\n-1\n", 3));
}

TEST_F(Part, CopyFromTakesTheSourcesReferencesAndPosition)
{
    std::string refs;
    for (int i = 0; i < 5; i++)
        refs += Counted("d") + Counted("f" + std::to_string(i)) + "7\n0\n";
    ShinglesPreset five(e_LibType::shingle_roof);
    ASSERT_TRUE(ReadPart(five, "5\n" + refs + "4\n", 2));
    ShinglesPreset two(e_LibType::shingle_roof);
    ASSERT_TRUE(ReadPart(two, "2\n" + Counted("a") + Counted("1") + "7\n0\n" + Counted("b") + Counted("2") + "7\n0\n0\n", 2));
    two.m_list.GetM(1).m_lib_type = 3;
    five.CopyFrom(two);
    ASSERT_EQ(five.ListCount(), 2);
    EXPECT_TRUE(five.m_list.Get(1).IsSameRef(two.m_list.Get(1)));
    EXPECT_EQ(IndexValue(five.m_index.Idx()), 0);
    EXPECT_TRUE(five.m_is_loaded);
}

TEST_F(Part, AReferencedShapeLoadsFromTheLibraryAndOnlyFromThere)
{
    orbak_testing::TempDir root;
    std::filesystem::create_directories(root.Path() + "/ShapeLibShingle/roof");
    orbak_testing::PutFile(root.Path() + "/ShapeLibShingle/roof/a.s3d",
                           "shape library 3D version 4\n0\n-1\n1 1 1\n0 1\n0\n1\n2\n0 0 0\n1 0 0\n0\n2\n0\n1\n0\n0\n-1\n0\n0\n0\n0\n0\n0\n");
    orbak_testing::PutFile(root.Path() + "/ShapeLibShingle/b.s3d", "");
    ASSERT_TRUE(ReadPart(m_preset, "2\n" + Counted("roof") + Counted("a.s3d") + "7\n0\n" + Counted("..") +
                                       Counted("ShapeLibShingle/b.s3d") + "7\n0\n0\n",
                         2));
    std::unique_ptr<Elements> sink(CreatePlatfElements());
    std::unique_ptr<Shape3D> shape(m_preset.LoadShape3D(0, root.Path().c_str(), sink.get()));
    EXPECT_TRUE(shape->m_is_loaded);
    EXPECT_EQ(shape->m_lib_type, e_LibType::shingle);
    EXPECT_TRUE(shape->HasData());
    std::unique_ptr<Shape3D> outside(m_preset.LoadShape3D(1, root.Path().c_str(), sink.get()));
    EXPECT_FALSE(outside->m_is_loaded);
    EXPECT_ASRT(m_preset.LoadShape3D(2, root.Path().c_str(), sink.get()), "Get",
                "index>=0 && index<Count() && m_array[index]!=nullptr");
}

} // namespace ParamPreset_test
