// The global option group and its port-axis block.
//
// PortAxisOpt: one projection-axis code, "PortAxis", as a nested group of the
// global options ("PickPortAxis") and of the objects that follow it.
//
// GlobalOpt: the value of the option tree's "Global" tag: the preset path of
// the shape library and presets with its kind, the display units, the port
// axis of picked objects, the tools' viewport buttons and the switches that
// only the cell version test utility shows. Its tag names, order and value
// classes are the stored format of the options file.
//
// While "PresetPathType" is 0 the preset path follows the default folder, the
// plug-in's folder plus "Presets" (RefreshPresetPath, run by every Refresh);
// any other kind is a folder the user chose (SelectShapeLibDir). Whenever
// either changes the path, the shape-library root is replaced by one bound to
// the "PresetPath" tag. Only "PickPortAxis" (with "PortAxis") is an option
// tag: objects connect their own port axis to it.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/UnitsData.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class Opt;

class PortAxisOpt : public HCell {
    CELL_HEAD_CLASS(PortAxisOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(175, Base, PortAxis, IntCell, 1, 1)
    TAGS_BLOCK_END(175)

    PortAxisOpt() { AllocTags(); }

    // The stored int as a projection-axis code, for any value: options files
    // and stored objects carry it, so nothing about it may stop the process.
    e_PAxis PortAxisCode() const;
};

class GlobalOpt : public HCell {
    CELL_HEAD_CLASS(GlobalOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(178, Base, PresetPathType, ec_PresetPath, 0, 0)
    TAG_VALUE_NO_DEFAULT(179, 178, PresetPath, StringCell, "")
    TAG_GROUP(180, 179, Units, UnitsData)
    TAG_GROUP_OPT(181, 180, PickPortAxis, PortAxisOpt)
    // Tools draw and take their viewport buttons only while it is non-zero.
    TAG_VALUE(182, 181, ButtonsEnabled, IntCell, 1, 1)
    TAG_VALUE(183, 182, ButtonSizePix, IntCell, 40, 40)
    TAG_VALUE(184, 183, ButtonGapPix, IntCell, 2, 2)
    // Where a tool's first button group goes, in pixels.
    TAG_VALUE(185, 184, ButtonCornOffsetX, IntCell, 0, 0)
    TAG_VALUE(186, 185, ButtonCornOffsetY, IntCell, 20, 20)
    // The switches of the cell version test utility.
    TAG_VALUE(187, 186, StatGObj, IntCell, 1, 1)
    TAG_VALUE(188, 187, StatPan, IntCell, 1, 1)
    TAG_VALUE(189, 188, StatMaterials, IntCell, 1, 1)
    TAG_VALUE(190, 189, StatSceneWraps, IntCell, 1, 1)
    TAG_VALUE(191, 190, MouseRay, IntCell, 1, 1)
    TAG_VALUE(192, 191, WrapSnapBuff, IntCell, 1, 1)
    TAG_VALUE(193, 192, LogBuild, IntCell, 0, 0)
    TAG_VALUE(194, 193, LogUndo, IntCell, 0, 0)
    TAG_VALUE(195, 194, LogWrapHierarchy, IntCell, 0, 0)
    TAGS_BLOCK_END(195)

    GlobalOpt() { AllocTags(); }

    // The preset path's refresh first, then the cell's own.
    void Refresh() override;
    // With kind 0, sets "PresetPath" to the plug-in's folder plus "Presets"
    // and replaces the library root when that changes the path. A plug-in
    // folder the host cannot give, or gives empty, empties the path without
    // a mark and leaves the root.
    void RefreshPresetPath();
    // The folder dialog "Shape Library Directory": a chosen folder makes the
    // kind 1 and, when it differs, the preset path (exactly as chosen) with a
    // new library root; then tells the user to restart the tool. A cancel
    // changes and shows nothing.
    void SelectShapeLibDir();
    // The index of the tag named exactly name, or -1.
    static int TagIndexByName(const char* name);
};

// The "PresetPath" text of the tree's global group; the empty text, never
// null, when the path is empty.
const char* GetPresetPath(const Opt& opt);
