// LineStairObj: a stair laid along a chain drawn with its chain tool
// ("NetT"), one flight per segment, on the chain's left, right or centred
// ("ChainSide", bound to the tool's "Side") with the width "ChainWidth"
// (the tool's "Width"), climbing by the tool's depth; the step options'
// "Platf" puts landings at the turns or on every other flight. A locked
// chain returns to its first point as a closed loop. Every rebuild lays the
// path through a temporary Stair builder and keeps its polygons and curves.
// "ForceHeight" records whether the last refresh found the depth changed:
// then the height stays and the step height follows, otherwise the height
// follows the steps. "Pan" holds the numeric panel.
//
// Documents up to 5.5103 stored the height as "Height" on the stair itself;
// it is read into the tool's "Depth". The keys and the tag block are the
// stored format.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairObj.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class LineStairObj : public StairObj {
    CELL_HEAD_CLASS(LineStairObj, StairObj)

    TAGS_BLOCK(StairObj)
    TAG_GROUP(1189, 1186, NetT, NetTool)
    TAG_VALUE_NO_DEFAULT(1190, 1189, ForceHeight, BoolCell, false)
    TAG_VALUE(1191, 1190, ChainSide, ec_LRC, 2, 2)
    TAG_VALUE(1192, 1191, ChainWidth, DistCell, 0.3, 0.3)
    TAG_VALUE(1193, 1192, ShowDist, IntCell, 0, 0)
    TAG_VALUE(1194, 1193, ShowAng, IntCell, 0, 0)
    TAG_GROUP_OVERRIDE(1195, 1194, Pan, NumPanel)
    TAGS_BLOCK_END(1195)

    // The step options know the chain tool from the start: the builder
    // tells a chain stair (landings) by it.
    LineStairObj()
    {
        AllocTags();
        StepsM().m_stairTool = static_cast<Cell*>(&NetTM());
    }
    ~LineStairObj() override = default;

    // "SetSuggest" 0 .. "ShowAng" 8, -1 for any other name ("Pan" too).
    static int TagIndexByName(const char* name);
    // The same, with the data item of the class's own tags (1189 to 1194)
    // in item; item is left alone for the others.
    static int TagIndexByName(const char* name, int& item);

    // When changed: "ForceHeight" from the depth's mark, the base's refresh,
    // the mesh freed and built anew, and the base's refresh again for the
    // marks the build set.
    void Refresh() override;
    // LineStairObj_Close locks the chain, LineStairObj_DeleteLast deletes its
    // last point; every message is answered empty, none reaches Choice.
    SSlave<Cell> Processing(const Cell& msg) override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    bool IsTool() const override { return true; }
    // The base's, then the chain with its distances and angles as asked.
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Stairs"; }
    const BTool& Tool() const override { return NetT(); }
    BTool& ToolM() override { return NetTM(); }
    // The base's, the side, width and display switches following the tree's
    // "Stairs", the tool locked to a planar chain, its depth type following
    // "HeightType", its side, width and platform bound to the stair's, its
    // step and side buttons, and the panel's roots and template.
    void ConnectOpt() override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The stair of the tool's chain into the (freed) mesh; false, building
    // nothing, without a phase, with fewer than two distinct points or a
    // path the builder refuses.
    bool BuildStair();
};

