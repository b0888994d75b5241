// The options of a library window-door: WinDoorObjOpt is the object's "Data"
// and the option tree's "WinDoor". Up to three library shapes, layers 0 to
// 2, sit one behind the other through the wall: each has its on flag, its
// library choice (a WinDoorView), its offset through the wall and its
// quarter turns (0 to 3). DrillMode 0 cuts nothing, 1 the wall's depth at the
// opening, 2 DrillDepth. Names, order and classes are the stored format.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"

// The library choice of one layer: its own "OptI" (position 4, after the
// view's own "OptI") picks the window library (0, "WinOpt", type 3) or the
// door library (1, "DoorOpt", type 4); each keeps its selection while the
// other is shown. A new view shows windows.
class WinDoorView : public LibView {
    CELL_HEAD_CLASS(WinDoorView, LibView)

    static constexpr std::int32_t kWindowLib = 3;
    static constexpr std::int32_t kDoorLib = 4;

    TAGS_BLOCK(LibView)
    TAG_VALUE(478, Base, OptI, IntCell, 0, 0)
    TAG_ITEM_(479, 478, WinOpt, LibOpt, value->LTypeM().m_value = kWindowLib, TAG_ITEM_PLAIN_)
    TAG_ITEM_(480, 479, DoorOpt, LibOpt, value->LTypeM().m_value = kDoorLib, TAG_ITEM_PLAIN_)
    TAGS_BLOCK_END(480)

    WinDoorView()
    {
        AllocTags();
        SetPointer(WinOptTagM());
    }

    // A changed own "OptI" binds the pointer to its library and marks that
    // option for a rescan; stored data with any other value than 0 or 1
    // shows windows and holds 0. Then the view's own refresh.
    void Refresh() override;

    // The library types back, the options' own defaults (which keep their
    // names).
    void WinOptDefault() { LibDefault(WinOptTagM(), kWindowLib); }
    void DoorOptDefault() { LibDefault(DoorOptTagM(), kDoorLib); }

private:
    static void LibDefault(Tag& tag, std::int32_t lib_type);
};

class WinDoorObjOpt : public HCell {
    CELL_HEAD_CLASS(WinDoorObjOpt, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(483, Base, Mode, ec_TRectMode, 1, 1)
    TAG_VALUE(484, 483, OrientHV, ec_HV, 0, 0)
    TAG_VALUE(485, 484, DrillMode, ec_DrillMode, 1, 1)
    TAG_VALUE(486, 485, DrillDepth, DistCell, 0.0, 0.0)
    TAG_GROUP(487, 486, Size, PopupRectToolSize)
    TAG_VALUE(488, 487, ShowDim, IntCell, 0, 0)
    TAG_VALUE(489, 488, Enabled0, BoolCell, true, true)
    TAG_GROUP(490, 489, View0, WinDoorView)
    TAG_VALUE(491, 490, Offset0, DistCell, 0.0, 0.0)
    TAG_VALUE(492, 491, Rot0, IntCell, 0, 0)
    TAG_VALUE(493, 492, Enabled1, BoolCell, false, false)
    TAG_GROUP(494, 493, View1, WinDoorView)
    TAG_VALUE(495, 494, Offset1, DistCell, 0.0, 0.0)
    TAG_VALUE(496, 495, Rot1, IntCell, 0, 0)
    TAG_VALUE(497, 496, Enabled2, BoolCell, false, false)
    TAG_GROUP(498, 497, View2, WinDoorView)
    TAG_VALUE(499, 498, Offset2, DistCell, 0.0, 0.0)
    TAG_VALUE(500, 499, Rot2, IntCell, 0, 0)
    TAGS_BLOCK_END(500)

    static constexpr int kLayers = 3;

    WinDoorObjOpt() { AllocTags(); }
};

// The message that turns the shape of one layer a quarter turn; m_index is
// the layer, -1 when made. Its bytes: the index as a signed 32-bit value; a
// short stream or a value below -2 is refused, the index kept. The layer may
// still lie outside 0 to 2 (stored or foreign data): the receiver checks it.
class WinDoorObj_Rot90 : public Cell {
    CELL_HEAD_CLASS(WinDoorObj_Rot90, Cell)

    WinDoorObj_Rot90() = default;
    explicit WinDoorObj_Rot90(int layer) : m_index(layer) {}

    void Copy(const Cell& old) override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    Index m_index;
};
