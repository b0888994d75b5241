// PipeObjOpt: the options of the pipe, the value of the option tree's "Pipe"
// tag. "Mode" is the kind of path through the chain points, "RailDiv" the
// divisions of every curved span, "ShapeType" the profile, "Sides" the
// circle's corners per quarter turn, "Width" the square's side or the
// circle's diameter (metres), "OfsMode" and "Offset" move the path along the
// points' directions; the five show flags are read as booleans by the draw.
// The tag names, order and value classes are the stored format of the
// options file.
//
// ec_PipePrim, the path: 0 "Line", 1 "Curve" (one degree-3 NURBS segment on
// the points and their weights), 2 "Round" (the polyline with its joints
// rounded by the points' radii). ec_PipeShape: 0 "Square", 1 "Circle".
// ec_PipeOffset: 0 "off", 1 "Offset", 2 "Handle" (an open chain's ends stay
// where they are, joined to the moved path).
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

ENUM_I_CELL_CLASS(ec_PipePrim, 3,
                  static constexpr std::int32_t line = 0;
                  static constexpr std::int32_t curve = 1;
                  static constexpr std::int32_t round = 2;);
ENUM_I_CELL_CLASS(ec_PipeShape, 2,
                  static constexpr std::int32_t square = 0;
                  static constexpr std::int32_t circle = 1;);
ENUM_I_CELL_CLASS(ec_PipeOffset, 3,
                  static constexpr std::int32_t off = 0;
                  static constexpr std::int32_t offset = 1;
                  static constexpr std::int32_t handle = 2;);

class PipeObjOpt : public HCell {
    CELL_HEAD_CLASS(PipeObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(295, Base, Mode, ec_PipePrim, 0, 0)
    TAG_VALUE(296, 295, RailDiv, IntCell, 4, 4)
    TAG_VALUE(297, 296, ShapeType, ec_PipeShape, 0, 0)
    TAG_VALUE(298, 297, Sides, IntCell, 4, 4)
    TAG_VALUE(299, 298, Width, DistCell, 0.1, 0.1)
    TAG_VALUE(300, 299, OfsMode, ec_PipeOffset, 0, 0)
    TAG_VALUE(301, 300, Offset, DblCell, 0.5, 0.5)
    TAG_VALUE(302, 301, ShowId, IntCell, 0, 0)
    TAG_VALUE(303, 302, ShowDist, IntCell, 0, 0)
    TAG_VALUE(304, 303, ShowAng, IntCell, 0, 0)
    TAG_VALUE(305, 304, ShowWght, IntCell, 0, 0)
    TAG_VALUE(306, 305, ShowRad, IntCell, 0, 0)
    TAGS_BLOCK_END(306)

    PipeObjOpt() { AllocTags(); }

    // The block index of the tag of that name; -1 for a name the block lacks.
    static int TagIndexByName(const char* name) { return TagIndexByNameInBlock(name); }
};
