// C4dPlatfChoiceToolHCell: the options cell of the main choice tool, one
// process-wide cell in s_holder, made by the tool's constructor. It carries
// the tool's options panel (its "Panel" tag) and receives the "Edit" request
// of the object panels (C4dChoiceToolHCell_Edit), which every host panel
// reaches since the cell is a level-1 root of each.
//
// Made by key, the class is a plain HCell: only the tool makes the real cell.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class C4dPlatfChoiceTool;
class GeDialog;
class AutoParentOpt;

// The request to put the selected plug-in object into editing.
class C4dChoiceToolHCell_Edit : public Cell {
    CELL_HEAD_CLASS(C4dChoiceToolHCell_Edit, Cell)
};

class C4dPlatfChoiceToolHCell : public HCell {
    CELL_HEAD_IDENTITY(CellKey::C4dPlatfChoiceToolHCell, CellKey::HCell, "C4dPlatfChoiceToolHCell")
    static Cell* Create() { return new HCell(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(1186, Base, Editing, BoolCell, false, false)
    TAG_GROUP(1187, 1186, Panel, NumPanel)
    TAGS_BLOCK_END(1187)

    // No tags: the tool calls AllocTags.
    explicit C4dPlatfChoiceToolHCell(C4dPlatfChoiceTool* tool) : m_tool(tool) {}

    // Reacts to C4dChoiceToolHCell_Edit; answers the empty reference.
    SSlave<Cell> Processing(const Cell& msg) override;

    // The selected plug-in object into editing with the choice tool.
    void Edit();
    // The panel's roots (this cell; the options; the focus's auto-parent
    // option) and its controls from the template.
    void ConnectPanel();
    // The panel anew, laid out into dialog.
    void RebuildPanel(GeDialog& dialog);
    // The auto-parent option of the active scene's focus family, or empty.
    static SSlave<AutoParentOpt> FocusAutoParentOpt();

    // Not owned, never used to reach the tool.
    C4dPlatfChoiceTool* m_tool;

    static SObject<C4dPlatfChoiceToolHCell> s_holder;
};

// The template of the options panel.
class C4DNumPanel_C4dPlatfChoiceToolHCell : public C4dNumPanel {
public:
    explicit C4DNumPanel_C4dPlatfChoiceToolHCell(std::uint64_t owner_key);

    static C4DNumPanel_C4dPlatfChoiceToolHCell& Instance();
};

// The options cell's and the edit message's registrations (with the panel's
// classes, RegisterPanelCells).
