// The options of a parametric window: WindowObjOpt is the window's "Data"
// and the option tree's "Window"; its "Preset" is a PopupWindowOpt, the
// window's kind, frames, sill, glass, materials and shape, which its preset
// pop-up saves and applies as a whole (folder "Window"). A reset keeps
// "Name". Lengths in metres; the flags hold 0 or 1. Names, order and classes
// are the stored format of windows, presets and the options file.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowShapeOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"
#include "system/PopupCellManager.h"

// GeomType 0 builds outline curves only, 1 and 2 the 3D window. The outer
// frame exists when it is on and at least one of its sides is. A "Depth
// From" of "Wall" spans the cut depth plus the depth before each wall face.
class WindowOpt : public HCell {
    CELL_HEAD_CLASS(WindowOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(439, Base, GeomType, ec_WinGeom, 2, 2)
    TAG_VALUE(440, 439, Sides, IntCell, 8, 8)
    TAG_VALUE(441, 440, Materials, IntCell, 1, 1)
    TAG_VALUE(442, 441, GlassMat, Vec3DCell, (Vec3<double>(200.0 / 255, 225.0 / 255, 1.0)),
              (Vec3<double>(200.0 / 255, 225.0 / 255, 1.0)))
    TAG_VALUE(443, 442, FrameMat, Vec3DCell, (Vec3<double>(200.0 / 255, 175.0 / 255, 130.0 / 255)),
              (Vec3<double>(200.0 / 255, 175.0 / 255, 130.0 / 255)))
    TAG_GROUP(444, 443, WindowShape, WindowShapeOpt)
    TAG_VALUE(445, 444, InFrame, IntCell, 1, 1)
    TAG_VALUE(446, 445, InFrameSize, DistCell, 0.08, 0.08)
    TAG_VALUE(447, 446, InFrameDepth, DistCell, 0.08, 0.08)
    TAG_VALUE(448, 447, OutFrame, IntCell, 0, 0)
    TAG_VALUE(449, 448, OutFrameLeft, IntCell, 1, 1)
    TAG_VALUE(450, 449, OutFrameRight, IntCell, 1, 1)
    TAG_VALUE(451, 450, OutFrameDown, IntCell, 1, 1)
    TAG_VALUE(452, 451, OutFrameUp, IntCell, 1, 1)
    TAG_VALUE(453, 452, OutFrameSize, DistCell, 0.1, 0.1)
    TAG_VALUE(454, 453, OutFrameDepth, DistCell, 0.02, 0.02)
    TAG_VALUE(455, 454, OutFrameDepthFrom, ec_WinAlign, 1, 1)
    TAG_VALUE(456, 455, Sill, IntCell, 0, 0)
    TAG_VALUE(457, 456, SillWall, IntCell, 0, 0)
    TAG_VALUE(458, 457, SillHeight, DistCell, 0.02, 0.02)
    TAG_VALUE(459, 458, SillDepth, DistCell, 0.05, 0.05)
    TAG_VALUE(460, 459, SillExtend, DistCell, 0.0, 0.0)
    TAG_VALUE(461, 460, SillDepthFrom, ec_WinAlign, 1, 1)
    TAG_VALUE(462, 461, Glass, IntCell, 1, 1)
    TAG_VALUE(463, 462, GlassThick, DistCell, 0.004, 0.004)
    TAGS_BLOCK_END(463)

    WindowOpt() { AllocTags(); }

    // The name a new preset proposes.
    bool PresetName(DynamicString<char>& name) const override;
};

class PopupWindowOpt : public WindowOpt {
    CELL_HEAD_CLASS(PopupWindowOpt, WindowOpt)

    PopupWindowOpt() : m_popup(*this, "Window") {}

    bool IsPopup() const override { return true; }
    const PopupCellManager& PopupManager() const override { return m_popup; }
    PopupCellManager& PopupManagerM() override { return m_popup; }

private:
    PresetPopupCellManager m_popup;
};

// DrillMode 0 cuts no depth, 1 the smallest wall depth found at the opening,
// 2 DrillDepth. Offset is where the window's depth begins from the wall face.
class WindowObjOpt : public HCell {
    CELL_HEAD_CLASS(WindowObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE_NO_DEFAULT(466, Base, Name, StringCell, "")
    TAG_VALUE(467, 466, DrillMode, ec_DrillMode, 1, 1)
    TAG_VALUE(468, 467, DrillDepth, DistCell, 0.0, 0.0)
    TAG_VALUE(469, 468, Offset, DblCell, 0.0, 0.0)
    TAG_GROUP(470, 469, Size, PopupRectToolSize)
    TAG_VALUE(471, 470, ShowDim, IntCell, 0, 0)
    TAG_GROUP(472, 471, Preset, PopupWindowOpt)
    TAGS_BLOCK_END(472)

    WindowObjOpt() { AllocTags(); }
};
