#include "C4D/_Tools/C4dPlatfChoiceTool.h"

#include "C4D/_Tools/C4dPlatfChoiceToolHCell.h"

C4dPlatfChoiceTool::C4dPlatfChoiceTool()
{
    C4dPlatfChoiceToolHCell::s_holder.ResetObj();
    auto* cell = new C4dPlatfChoiceToolHCell(this);
    cell->AllocTags();
    C4dPlatfChoiceToolHCell::s_holder.MoveObj(cell);
}
