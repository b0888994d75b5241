// ArcStairObj: a stair of one flight along a circular arc drawn with its arc
// tool ("ArcT"): the steps are concentric pieces between the arc and its
// centre, climbing from the arc inwards (from the centre outwards for a
// negative height). The tool's "Size" gives the radius and the signed sweep,
// its depth the height; "Steps" the step sizes and kinds (no landings: only
// a chain stair has them). "ForceHeight" records whether the last refresh
// found the depth changed: then the height stays and the step height
// follows, otherwise the height follows the steps. "Pan" holds the numeric
// panel, filled from the class's template.
//
// Documents up to 5.5103 stored the height as "Height" on the stair itself;
// it is read into the tool's "Depth". The keys and the tag block are the
// stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class C4DNumPanel_ArcStairObj;

class ArcStairObj : public StairObj {
    CELL_HEAD_CLASS(ArcStairObj, StairObj)

    TAGS_BLOCK(StairObj)
    TAG_GROUP(1189, 1186, ArcT, ArcTool)
    TAG_VALUE_NO_DEFAULT(1190, 1189, ForceHeight, BoolCell, false)
    TAG_VALUE(1191, 1190, ShowDim, IntCell, 0, 0)
    TAG_VALUE(1192, 1191, ShowAng, IntCell, 0, 0)
    TAG_GROUP_OVERRIDE(1193, 1192, Pan, NumPanel)
    TAGS_BLOCK_END(1193)

    ArcStairObj() { AllocTags(); }
    ~ArcStairObj() override = default;

    // The smallest radius and sweep built: 1e-5 in single precision.
    static constexpr double kMinSize = 9.999999747378752e-6;
    // The sweep is built strictly between these: a full turn would close
    // the flight onto itself.
    static constexpr double kMinAngle = 0.001;
    static constexpr double kMaxAngle = 6.282185307179586;

    // "SetSuggest" 0 .. "Pan" 7, -1 for another name.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
    // The one template panel of every arc stair, made on first use.
    static const C4DNumPanel_ArcStairObj& PanelTemplate();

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
    const BTool& Tool() const override { return ArcT(); }
    BTool& ToolM() override { return ArcTM(); }
    // The base's, then "ShowDim", "ShowAng", the tool's mode (with its
    // buttons) and depth type following the stair options, its step button,
    // and the panel's roots and template.
    void ConnectOpt() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The stair of the tool's arc into the (freed) mesh; false, building
    // nothing, without a phase or with a radius or sweep out of range.
    bool BuildStair();
};
