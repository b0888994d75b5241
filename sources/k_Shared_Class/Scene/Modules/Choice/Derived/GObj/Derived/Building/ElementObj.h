// ElementObj: one 3D shape of the library's element folder ("Lib", type 8)
// placed with a vector tool ("VecT"): a shape with fewer than two pivots at
// one click at its natural size, a shape with two stretched from the first
// click to the second. The mesh is the placed copy with the shape's
// materials, in the object's frame, which follows the tool; the host node
// takes the chosen file's name. "ShapeInstances" 1 also records the
// placement as a shape instance. The keys and the tag block are the stored
// format; an old panel record "Pan" is read and dropped.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"

class C4DNumPanel_ElementObj;

class ElementObj : public C4dGObj {
    CELL_HEAD_CLASS(ElementObj, GObj)

    static constexpr std::int32_t kElementType = 8;

    TAGS_BLOCK(GObj)
    TAG_GROUP(1186, 768, VecT, VectorTool)
    TAG_ITEM_(1187, 1186, Lib, LibTypeView, value->SetLType(&kElementType), TAG_ITEM_PLAIN_)
    TAG_VALUE(1188, 1187, ShapeInstances, ec_PolInst, 0, 0)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    ElementObj() { AllocTags(); }
    ~ElementObj() override = default;

    // The type, then the view's own defaults.
    void LibDefault()
    {
        LibM().SetLType(&kElementType);
        LibM().SetDefault();
    }

    // When changed: GObj's refresh, then the mesh freed and placed anew.
    void Refresh() override;
    // Every message is answered with nothing: an element picks no parent.
    SSlave<Cell> Processing(const Cell& msg) override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Element"; }
    const BTool& Tool() const override { return VecT(); }
    BTool& ToolM() override { return VecTM(); }
    // The library choice following the tree's "ElementLOpt", the tool in
    // mode 4, the panel's roots.
    void ConnectOpt() override;
    void OutElements() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The one template panel of every element, made on first use and kept
    // until the module is unloaded.
    static const C4DNumPanel_ElementObj& PanelTemplate();

    // The placement of the chosen shape by the tool's handles; nothing
    // without a wrap to name.
    void BuildMesh();
};
