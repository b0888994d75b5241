// UVUtil: the base of the UV utilities (rectangle, quad, random). It keeps
// the name of the UV map they write and the two material options, each bound
// to its tag of the shared options (Opt "UtilUV"), the lists of UV map names
// found in the selection and of the document's materials, and the panel rows
// for them. Its per-object action refuses what is not an editable mesh,
// opens the edit of the mesh with the leaf's flags, hands the copy to the
// leaf's mapping and ends the edit, which writes the mesh back.
//
// Invariant after a refresh of the pointer: UvMapPointer is empty or an
// entry of UvMaps; UvMaps is sorted by DynamicString::Cmp without repeats.
// The outline list holds closed outlines in scene coordinates that a leaf
// leaves to be drawn; the utility owns them.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/MaterialsCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class GObj;
class NumPanel;
struct s_PanGenHelper;

// The edit copy flags of WrapBuff::BeginEditByUtil: 1 curves (2 with their
// groups), 4 the polygon mesh (32 with its point indexes), 8 the volumes,
// 16 the UV maps too.
using EditCopyFlags = std::int32_t;

class UVUtil : public Util {
    CELL_HEAD_CLASS_ABSTRACT(UVUtil, Util)

    TAGS_BLOCK(Choice)
    TAG_VALUE_NO_DEFAULT(1186, 767, UvMapPointer, StringCell, "")
    TAG_VALUE_NO_DEFAULT(1187, 1186, UvMaps, StringContCell, Container<DynamicString<char> >())
    TAG_VALUE(1188, 1187, Apply, BoolCell, false, false)
    TAG_VALUE(1189, 1188, Only, BoolCell, false, false)
    TAG_VALUE_MADE_NO_DEFAULT(1190, 1189, ApplyMat, BMaterial, CreateMaterial())
    TAG_VALUE_MADE_NO_DEFAULT(1191, 1190, OnlyMat, BMaterial, CreateMaterial())
    TAG_VALUE_NO_DEFAULT(1192, 1191, Materials, MaterialsCell, Container<BMaterial>())
    TAGS_BLOCK_END(1192)

    // The tags, then UvMapPointer, Apply, Only, ApplyMat and OnlyMat bound
    // to the shared options.
    UVUtil();
    ~UVUtil() override;

    // The index of the tag of that name, -1 for a name not in the block.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }

    // The lists and the pointer brought in line with what is marked.
    void Refresh() override;
    // UVUtil_RescanMaterials and UVUtil_NewUvMap; others go to Choice. The
    // reply is always empty.
    SSlave<Cell> Processing(const Cell& msg) override;
    // Util's draw, then the outline list in colour 2.
    void Draw(Viewport& vp, Scene& scene) override;
    // Takes the scene, then fills both lists and makes the pointer and the
    // material tags agree with them.
    void IniScene(const SSlave<Scene>& scene) override;
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override { ApplyToWrap(wrap, index, scene); }

    // The leaf's mapping of the edit copy of wrap into the UV map of that
    // name (never empty). Its answer is not read.
    virtual bool MapWrapUV(SSlave<GObj>& copy, Wrap& wrap, const char* name) = 0;
    // The flags of the edit copy the mapping wants.
    virtual EditCopyFlags EditFlags() const = 0;

    // The per-object action of every UV utility.
    void ApplyToWrap(SSlave<Wrap>& wrap, int index, Scene& scene);
    // The names of the UV maps of the selected objects added to UvMaps.
    void CollectUvMaps();
    // The pointer an entry of UvMaps, or empty with an empty list.
    void RefreshUvPointer();
    // Materials the document's materials, sorted by name.
    void RescanMaterials();
    // ApplyMat and OnlyMat listed materials, or empty names with none.
    void RefreshMaterialTags();

    // The material and UV map rows of a leaf's panel; withPrefer adds the
    // "Prefer" row (else Only and OnlyMat are hidden data).
    static void AddUvMatPanel(NumPanel& panel, s_PanGenHelper& helper, bool withPrefer);

    int OutlineCount() const { return m_outline_end.Count(); }
    // Outline k is the points [OutlineFirst(k), OutlineFirst(k + 1)) of
    // OutlinePnts; OutlineFirst(OutlineCount()) is their count.
    int OutlineFirst(int k) const { return k == 0 ? 0 : m_outline_end.Get(k - 1); }
    const DynamicArray<Vec3<double> >& OutlinePnts() const { return m_outline_pnts; }

protected:
    // Every outline deleted; the lists' room stays.
    void FreeOutlines();
    // Ends the outline of the points added since the last one.
    void CloseOutline(int grow) { m_outline_end.AddItemToArray(m_outline_pnts.Count(), grow); }

    // All outlines' points in one list, and where each outline ends: a
    // mapping of many polygons makes no block per outline.
    DynamicArray<Vec3<double> > m_outline_pnts;
    DynamicArray<int> m_outline_end;
};

// The message of "Create UV Map": ask for a new map name.
class UVUtil_NewUvMap : public Cell {
    CELL_HEAD_CLASS(UVUtil_NewUvMap, Cell)
};

// The message of "Rescan Materials": list the document's materials again.
class UVUtil_RescanMaterials : public Cell {
    CELL_HEAD_CLASS(UVUtil_RescanMaterials, Cell)
};
