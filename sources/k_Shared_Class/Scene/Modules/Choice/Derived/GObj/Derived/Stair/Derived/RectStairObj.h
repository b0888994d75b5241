// RectStairObj: a straight stair over a rectangle drawn with its rectangle
// tool ("RecT"). The rectangle ("Size", bound to the tool) gives the plan,
// the tool's depth the stair's height, "Steps" the step sizes and kinds;
// every rebuild lays one straight run through a temporary Stair builder and
// keeps the builder's polygons and curves. "ForceHeight" records whether the
// last refresh found the depth changed (dragged or typed): then the height
// stays and the step height follows, otherwise the height follows the steps.
// "Pan" holds the numeric panel, filled from the class's template.
//
// Documents up to 5.5103 stored the height as "Height" on the stair itself;
// it is read into the tool's "Depth". The keys and the tag block are the
// stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class C4DNumPanel_RectStairObj;

class RectStairObj : public StairObj {
    CELL_HEAD_CLASS(RectStairObj, StairObj)

    TAGS_BLOCK(StairObj)
    TAG_GROUP(1189, 1186, RecT, RectTool)
    TAG_GROUP(1190, 1189, Size, PopupRectToolSize)
    TAG_VALUE_NO_DEFAULT(1191, 1190, ForceHeight, BoolCell, false)
    TAG_VALUE(1192, 1191, ShowDim, IntCell, 0, 0)
    TAG_GROUP_OVERRIDE(1193, 1192, Pan, NumPanel)
    TAGS_BLOCK_END(1193)

    RectStairObj() { AllocTags(); }
    ~RectStairObj() override = default;

    // "SetSuggest" 0 .. "Pan" 7, -1 for another name.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
    // The one template panel of every rectangle stair, made on first use.
    static const C4DNumPanel_RectStairObj& PanelTemplate();

    // When changed: "ForceHeight" from the depth's mark, the base's refresh,
    // the mesh freed and built anew, and the base's refresh again for the
    // marks the build set.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Stairs"; }
    const BTool& Tool() const override { return RecT(); }
    BTool& ToolM() override { return RecTM(); }
    // The base's, then "Size", "ShowDim" and the tool's mode, depth type,
    // orientation, step snap and "Fix" following the option tree, the tool's
    // size bound to "Size", and the panel's roots and template.
    void ConnectOpt() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The stair of the tool's rectangle into the (freed) mesh; false,
    // building nothing, with a side not above the tolerance of the handles'
    // box or without a phase.
    bool AllocRectStair();
};
