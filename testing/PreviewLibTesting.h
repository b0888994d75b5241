// The library shapes the previews are tried on: a box and a pyramid built in
// code with outward faces, written by the shape's own writer, and a small
// library under a temporary root: the 3D type's folders "a" (six files, sub
// types 1, 0, 1, 0, an unreadable one, 1) and "b" (one pyramid of sub type
// 0). The module is started first: shapes ask for the document's unit.
// The panels' owner of a library view ("View") and a flag ("Shown"), with
// the path to its view.
#pragma once

#include <string>

#include "C4D/PlatfC4d/C4dElements.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "testing/LibFileTesting.h"
#include "testing/LibFolderTesting.h"
#include "testing/Shape3DTesting.h"

namespace orbak_testing {

// The unit box, faces outward.
inline void BuildBox(Shape3D& shape)
{
    AddBox(shape.m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
}

// A square base on z = 0 and its apex at the centre of z = 1, faces outward.
inline void BuildPyramid(Shape3D& shape)
{
    Polys& mesh = shape.m_polys;
    const int b = mesh.m_pnts.Count();
    const Vec3<double> pnts[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}};
    for (const Vec3<double>& p : pnts)
        mesh.m_pnts.AddPnt(p);
    const int base[4] = {b + 0, b + 3, b + 2, b + 1};
    EXPECT_TRUE(mesh.AddPolFromIndexArray(base, 4, 5));
    for (int i = 0; i < 4; i++) {
        const int side[3] = {b + i, b + (i + 1) % 4, b + 4};
        EXPECT_TRUE(mesh.AddPolFromIndexArray(side, 3, 5));
    }
}

// Writes a shape of type built by build with sub type sub to path.
template <class Build>
bool WriteShape(const std::string& path, int type, int sub, Build build)
{
    C4dElements sink;
    Shape3D shape(&sink, type);
    shape.m_shape_type_index = sub;
    build(shape);
    return shape.SaveFile(path.c_str());
}

class PreviewViewObj : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c00000067202, CellKey::HCell, "PreviewViewFixtureObj")
    static Cell* Create() { return new PreviewViewObj(); }

    TAGS_BLOCK(HCell)
    TAG_GROUP(96721, Base, View, LibTypeView)
    TAG_VALUE(96722, 96721, Shown, BoolCell, true, true)
    TAGS_BLOCK_END(96722)

    PreviewViewObj() { AllocTags(); }

    // The view shows type, dir and file, refreshed.
    void Choose(std::int32_t type, const char* dir, const char* file)
    {
        LibTypeView& view = ViewM();
        view.SetLType(&type);
        SetNames(view.LOptM(), type, dir, file);
        view.LOptTagM().SetDirt();
        view.Refresh();
    }
};

inline TagPath PreviewViewPath()
{
    constexpr std::uint64_t key = 0x7e57c00000067202;
    TagPath path;
    path.SetText("PreviewViewFixtureObj", key, "View", CellKey::LibTypeView);
    path.AddItem(key, PreviewViewObj::TAGS_BLOCK_INDEX_96721, CellKey::LibTypeView, "View", 1);
    path.SetLastName("View");
    return path;
}

// Starts the module, whose start sets the cell table up, and enters the
// owner's class once.
inline void RegisterPreviewViewObj()
{
    (void)Module();
    static const bool registered = [] {
        Register<PreviewViewObj>();
        return true;
    }();
    (void)registered;
}

struct PreviewLib {
    PreviewLib()
    {
        lib.MakeDir(2, "a");
        const int subs[6] = {1, 0, 1, 0, -2, 1};
        for (int i = 0; i < 6; i++) {
            const std::string name = "f" + std::to_string(i) + ".s3d";
            if (subs[i] == -2)
                lib.MakeFile(2, "a", name, "not a shape\n");
            else
                EXPECT_TRUE(WriteShape(lib.Folder(2, "a") + "/" + name, 2, subs[i], BuildBox));
        }
        lib.MakeDir(2, "b");
        EXPECT_TRUE(WriteShape(lib.Folder(2, "b") + "/g0.s3d", 2, 0, BuildPyramid));
    }

    MasterScale scale{1};
    LibFolder lib;
};

} // namespace orbak_testing
