// OrbakOptUtil: the host utility "ORBAK Options". Its panel edits the option
// tree itself (library folder, units, snapping, tool buttons); three sample
// buttons show the button options at once. It changes no object.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class C4DNumPanel_OrbakOptUtil;

class OrbakOptUtil : public Util {
    CELL_HEAD_CLASS(OrbakOptUtil, Util)

    TAGS_BLOCK(Util)
    TAG_VALUE_NO_DEFAULT(1186, Base, TestVal, IntCell, 0)
    TAG_GROUP_OVERRIDE(1187, 1186, Pan, NumPanel)
    TAGS_BLOCK_END(1187)

    OrbakOptUtil();
    ~OrbakOptUtil() override;

    bool IsTool() const override { return false; }
    // The utility's drawing, then the sample buttons (drawn only while the
    // buttons option is on).
    void Draw(Viewport& vp, Scene& scene) override;
    void IniPanel() override;

    static const C4DNumPanel_OrbakOptUtil& PanelTemplate();

    // No owner tool: no mouse event reaches it.
    Buttons m_buttons{nullptr};
};
