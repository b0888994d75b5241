// SpiralStairObj: a stair of one flight winding about a centre, drawn with
// its angle tool ("AngT"): the tool's frame places it, its "Radius" and
// "Scale" times "Radius" give the outer and inner radii, its signed "Angle"
// the sweep and its depth the height; the steps are wedges between the two
// arcs. "ForceHeight", "ShowDim", "ShowAng" and "Pan" as on the other
// stairs.
//
// Documents up to 5.5103 stored the height as "Height" on the stair itself;
// it is read into the tool's "Depth". The keys and the tag block are the
// stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AngleTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class C4DNumPanel_SpiralStairObj;

class SpiralStairObj : public StairObj {
    CELL_HEAD_CLASS(SpiralStairObj, StairObj)

    TAGS_BLOCK(StairObj)
    TAG_GROUP(1189, 1186, AngT, AngleTool)
    TAG_VALUE_NO_DEFAULT(1190, 1189, ForceHeight, BoolCell, false)
    TAG_VALUE(1191, 1190, ShowDim, IntCell, 0, 0)
    TAG_VALUE(1192, 1191, ShowAng, IntCell, 0, 0)
    TAG_GROUP_OVERRIDE(1193, 1192, Pan, NumPanel)
    TAGS_BLOCK_END(1193)

    SpiralStairObj() { AllocTags(); }
    ~SpiralStairObj() override = default;

    // The angle tool's mode of a spiral stair: with the scale handle.
    static constexpr std::int32_t kToolMode = 2;

    // "SetSuggest" 0 .. "Pan" 7, -1 for another name.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
    // The one template panel of every spiral stair, made on first use.
    static const C4DNumPanel_SpiralStairObj& PanelTemplate();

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
    const BTool& Tool() const override { return AngT(); }
    BTool& ToolM() override { return AngTM(); }
    // The base's, then "ShowDim", "ShowAng", the tool's mode, its depth type
    // following the stair options, its step button, and the panel's roots
    // and template.
    void ConnectOpt() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The stair of the tool's sweep into the (freed) mesh; false, building
    // nothing, without a phase or with a sweep of 0. A tool without handles
    // builds with the smallest tolerance, 1e-10.
    bool AllocSpiralStair();
};
