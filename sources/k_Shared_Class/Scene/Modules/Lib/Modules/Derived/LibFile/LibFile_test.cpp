#include "Scene/Modules/Lib/Modules/Derived/LibFile/LibFile.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dElements.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Shapes/Shape1D.h"
#include "Scene/Modules/Lib/Shapes/Shape2D.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/LibFileTesting.h"
#include "testing/LibFolderTesting.h"

namespace LibFile_test {

namespace {

using orbak_testing::LibFolder;
using orbak_testing::SetNames;

// A library whose scans make file items of this layer (the module's start,
// which the master scale's document needs, registers the library's classes),
// with 3D shapes written by the shape's own writer.
class LibFileTest : public ::testing::Test {
protected:
    void SaveShape3D(int type, const std::string& dir, const std::string& file, int type_index)
    {
        m_lib.MakeDir(type, dir);
        C4dElements sink;
        Shape3D shape(&sink, type);
        shape.m_shape_type_index = type_index;
        ASSERT_TRUE(shape.SaveFile((m_lib.Folder(type, dir) + "/" + file).c_str()));
    }

    orbak_testing::MasterScale m_scale{1};
    LibFolder m_lib;
};

using LibFileDeathTest = LibFileTest;

} // namespace

TEST_F(LibFileTest, TheFactoryMakesThePayloadOfTheTypesKind)
{
    C4dElements sink;
    for (int type = 0; type < ec_LibType::count; type++) {
        std::unique_ptr<OldLibFile> payload(OldLibFile::NewByLibType(&sink, type));
        ASSERT_NE(payload, nullptr) << type;
        const int kind = s_lib_type_table[type].m_payload_kind;
        EXPECT_EQ(payload->IsShape(), kind != 3) << type;
        EXPECT_EQ(payload->AsShape3D() != nullptr, kind == 2) << type;
        EXPECT_EQ(payload->AsShinglesPreset() != nullptr, kind == 3) << type;
        EXPECT_EQ(payload->m_lib_type, kind == 3 ? 10 : type) << type;
        EXPECT_STREQ(payload->FileExt(), s_lib_type_table[type].m_extension) << type;
    }
}

TEST_F(LibFileDeathTest, TheFactoryStopsOnATypeOutsideTheTable)
{
    C4dElements sink;
    EXPECT_ASRT(OldLibFile::NewByLibType(&sink, 11), "NewByLibType", "lib_type>=0 && lib_type<ec_LibType::count");
}

TEST_F(LibFileTest, AShapeIsReadOnceAndStaysWithTheItem)
{
    SaveShape3D(2, "Chairs", "a.s3d", 3);
    LibOpt opt;
    SetNames(opt, 2, "Chairs", "a.s3d");
    ASSERT_TRUE(m_lib.Library().RefreshLibView(opt, -1, -1, true, true));
    LibItem& item = opt.m_file.ObjM();
    EXPECT_EQ(item.CellSKey(), CellKey::LibFile);
    EXPECT_EQ(item.ShapeP(), nullptr);

    OldLibFile* shape = m_lib.Library().LoadShape(opt);
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->m_is_loaded);
    EXPECT_EQ(shape->ShapeTypeIndex(), 3);
    // Removed from disk, it is not read again.
    std::filesystem::remove(m_lib.Folder(2, "Chairs") + "/a.s3d");
    EXPECT_EQ(m_lib.Library().LoadShape(opt), shape);
    EXPECT_EQ(item.ShapeP(), shape);
    EXPECT_TRUE(shape->m_is_loaded);
    EXPECT_EQ(item.PresetP(), nullptr);

    // A rescan drops the item with its payload.
    ASSERT_TRUE(m_lib.Library().RefreshLibView(opt, -1, -1, true, true));
    EXPECT_FALSE(opt.m_file.IsObj());
}

TEST_F(LibFileTest, AFileThatCannotBeReadStillKeepsItsPayload)
{
    m_lib.MakeFile(1, "Plates", "bad.s2d", "not a shape\n");
    LibOpt opt;
    SetNames(opt, 1, "Plates", "bad.s2d");
    ASSERT_TRUE(m_lib.Library().RefreshLibView(opt, -1, -1, true, true));
    OldLibFile* shape = m_lib.Library().LoadShape(opt);
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(shape->m_is_loaded);
    EXPECT_EQ(opt.m_file->ShapeP(), shape);
}

TEST_F(LibFileTest, AShingleRoofFileGivesAShinglesPreset)
{
    m_lib.MakeDir(10, "Roofs");
    ShinglesPreset written(10);
    written.Reset();
    ASSERT_TRUE(written.SaveFile((m_lib.Folder(10, "Roofs") + "/r.psr").c_str()));
    LibTypeView view;
    const std::int32_t roof = 10;
    view.SetLType(&roof);
    SetNames(view.LOptM(), 10, "Roofs", "r.psr");
    view.LOptTagM().SetDirt();
    view.Refresh();
    ASSERT_TRUE(view.LOpt().m_file.IsObj());

    OldLibFile* shape = view.LOptM().m_file->LoadShape(m_lib.Root().c_str(), "Roofs", "r.psr");
    ASSERT_NE(shape, nullptr);
    EXPECT_NE(shape->AsShinglesPreset(), nullptr);
    EXPECT_EQ(shape->m_lib_type, 10);
    EXPECT_TRUE(shape->m_is_loaded);

    ShinglesPreset* preset = view.PresetDeferMP();
    ASSERT_NE(preset, nullptr);
    EXPECT_NE(static_cast<OldLibFile*>(preset), shape);
    EXPECT_TRUE(preset->m_is_loaded);
    EXPECT_EQ(view.PresetDeferMP(), preset);
    EXPECT_EQ(view.LOpt().m_file->PresetP(), preset);
}

TEST_F(LibFileTest, TheViewsDeferredShapeIsTheOneItsPayloadShows)
{
    SaveShape3D(4, "Front", "d.s3d", -1);
    LibTypeView view;
    const std::int32_t door = 4;
    view.SetLType(&door);
    SetNames(view.LOptM(), 4, "Front", "d.s3d");
    view.LOptTagM().SetDirt();
    view.Refresh();
    EXPECT_EQ(view.FilePayloadP(), nullptr);
    Shape3D* shape = view.ShapeDeferMP();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(view.FilePayloadP(), shape);
    EXPECT_EQ(view.ShapeDeferMP(), shape);
}

TEST_F(LibFileDeathTest, ADeferredLoadNeedsAChosenFile)
{
    SaveShape3D(4, "Front", "d.s3d", -1);
    LibTypeView view;
    const std::int32_t door = 4;
    view.SetLType(&door);
    SetNames(view.LOptM(), 4, "Front", "d.s3d");
    view.LOptTagM().SetDirt();
    view.Refresh();
    view.LOptM().FileM().m_value.Reset();
    EXPECT_ASRT(view.ShapeDeferMP(), "ShapeDeferMP", "IsFile()");
}

TEST_F(LibFileTest, TheSubTypeFilterLoadsTheShapesAndChoosesByTypeIndex)
{
    SaveShape3D(4, "Front", "x.s3d", 2);
    SaveShape3D(4, "Front", "y.s3d", 1);
    const struct {
        int sub_type, sub_type2;
        bool found;
        const char* file;
    } cases[] = {{1, -1, true, "y.s3d"}, {-1, 2, true, "x.s3d"}, {5, -1, false, ""}, {-1, -1, true, "x.s3d"}};
    for (const auto& c : cases) {
        LibOpt opt;
        SetNames(opt, 4, "Front", "x.s3d");
        ASSERT_TRUE(m_lib.Library().RefreshLibView(opt, c.sub_type, c.sub_type2, true, true));
        EXPECT_STREQ(opt.File().m_value.String(), c.file) << c.sub_type;
        EXPECT_EQ(opt.m_file.IsObj(), c.found) << c.sub_type;
        EXPECT_EQ(opt.m_file_index, c.found ? (c.file[0] == 'x' ? 0 : 1) : -1);
    }
}

TEST_F(LibFileTest, LoadShapeRefreshAnswersFromMemoryAndRescansOnceForAGoneName)
{
    SaveShape3D(2, "Chairs", "a.s3d", -1);
    SaveShape3D(2, "Chairs", "b.s3d", -1);
    LibOpt opt;
    SetNames(opt, 2, "Chairs", "b.s3d");
    ASSERT_TRUE(m_lib.Library().LoadShapeRefresh(opt, -1, -1));
    EXPECT_EQ(opt.m_file_index, 1);

    // Found in memory: no rescan, although the file is gone.
    std::filesystem::remove(m_lib.Folder(2, "Chairs") + "/b.s3d");
    SaveShape3D(2, "Chairs", "0.s3d", -1);
    LibOpt same;
    SetNames(same, 2, "Chairs", "b.s3d");
    EXPECT_TRUE(m_lib.Library().LoadShapeRefresh(same, -1, -1));
    EXPECT_EQ(same.m_file_index, 1);

    // Renamed: one rescan chooses the folder's first file.
    LibOpt renamed;
    SetNames(renamed, 2, "Chairs", "c.s3d");
    EXPECT_TRUE(m_lib.Library().LoadShapeRefresh(renamed, -1, -1));
    EXPECT_STREQ(renamed.File().m_value.String(), "0.s3d");
    EXPECT_EQ(renamed.m_file_index, 0);

    LibOpt nothing;
    SetNames(nothing, 2, "Tables", "t.s3d");
    EXPECT_TRUE(m_lib.Library().LoadShapeRefresh(nothing, -1, -1));
    EXPECT_STREQ(nothing.Dir().m_value.String(), "Chairs");
    std::filesystem::remove_all(m_lib.Folder(2, "Chairs"));
    LibOpt none;
    SetNames(none, 2, "Tables", "t.s3d");
    EXPECT_FALSE(m_lib.Library().LoadShapeRefresh(none, -1, -1));
    EXPECT_FALSE(none.m_file.IsObj());
}

} // namespace LibFile_test
