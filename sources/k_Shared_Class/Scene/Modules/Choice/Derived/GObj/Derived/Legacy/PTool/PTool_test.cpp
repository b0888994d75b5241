#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/PTool/PTool.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "testing/HostModule.h"

namespace PTool_test {

namespace {

// A parameter object whose list edits only edit the preset's list.
struct ListObj : _ParamObj {
    explicit ListObj(Elements* sink) : _ParamObj(sink) { m_preset = new ShinglesPreset(10); }
    ~ListObj() override { delete m_preset; }
    bool AddListFile(const char* path, int type) override { return m_preset->AddListFile(path, type, true); }
    bool ReplaceListFile(const char*, int) override { return false; }
    bool DeleteListFile() override { return false; }
};

// The fixture library's shingle box three times.
struct ThreeShapes {
    ThreeShapes()
    {
        obj.m_lib_path = ORBAK_FIXTURE_LIBRARY;
        for (const char* f : {"r/Default/box.s3d", "r/Default/none.s3d", "r/Other/box.s3d"})
            EXPECT_TRUE(obj.AddListFile(f, 7));
        obj.RebuildListShapes(&sink);
    }
    // The objects need the module's cell table.
    bool started = (orbak_testing::Module(), true);
    GxElements sink;
    ListObj obj{&sink};
};

} // namespace

TEST(PToolBase, ListShapesFollowTheFileList)
{
    ThreeShapes t;
    ASSERT_EQ(t.obj.m_list_shapes.Count(), 3);
    // An entry that does not read stays as an empty shape.
    const bool loaded[] = {true, false, false};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(t.obj.m_list_shapes.Get(i).HasData(), loaded[i]) << i;
    EXPECT_EQ(t.obj.m_list_shapes.Get(0).m_dims, Vec3<double>(0.25, 0.25, 0.02));
    Shape* old = t.obj.m_list_shapes.GetMP(1);
    t.obj.m_preset->m_list.GetM(1).m_file_name.SetString("box.s3d");
    t.obj.ReplaceListShape(1, &t.sink);
    EXPECT_NE(t.obj.m_list_shapes.GetMP(1), old);
    EXPECT_TRUE(t.obj.m_list_shapes.Get(1).HasData());
}

TEST(PToolBase, SelectionWrapsAndAnInvalidOneSelectsNothing)
{
    ThreeShapes t;
    const struct {
        int index;
        int sel;
    } cases[] = {{0, 0}, {2, 2}, {4, 1}, {-1, 2}, {-7, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        t.obj.SelectListShape(c.index);
        EXPECT_EQ(t.obj.m_preset->ListSel(), c.sel);
        EXPECT_EQ(t.obj.SelectedListShape(), t.obj.m_list_shapes.GetMP(c.sel));
    }
    t.obj.m_preset->m_index.IdxM().Set(3);
    EXPECT_EQ(t.obj.SelectedListShape(), nullptr);
    // An empty list keeps the selection it has.
    GxElements sink;
    ListObj empty(&sink);
    empty.SelectListShape(5);
    EXPECT_EQ(empty.m_preset->ListSel(), -1);
    EXPECT_EQ(empty.SelectedListShape(), nullptr);
    CSys<double> cs;
    EXPECT_FALSE(empty.CalcObjCSys(cs));
}

} // namespace PTool_test
