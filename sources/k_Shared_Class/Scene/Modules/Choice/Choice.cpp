#include "Scene/Modules/Choice/Choice.h"

#include <cstring>

#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Lang/Asrt.h"

SSlave<Cell> Choice::Processing(const Cell& msg)
{
    if (msg.CellSKey() == Choice_SetSuggest::CellSKeyStat())
        SetSuggestM() = 1;
    return SSlave<Cell>();
}

void Choice::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index != 0)
        return;
    // Target version 0: the name is read and dropped.
    holder.MoveObj(new LegacyTag("ParentName", this, new StringCell(), kParentNameLastVersion, 0));
}

int Choice::FindLegacyTag(const char* name, double version, double bound) const
{
    const double d = kParentNameLastVersion - version;
    return std::strcmp(name, "ParentName") == 0 && d >= 0 && d < bound ? 0 : -1;
}

int Choice::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return value_key == StringCell::CellSKeyStat() ? FindLegacyTag(name, version, bound) : -1;
}

bool Choice::ResetTool()
{
    if (!IsTool())
        return false;
    ToolM().Reset();
    return true;
}

bool Choice::CalcViewBox(BBox2D<double>&, const Viewport&) const
{
    return false;
}

bool Choice::IsValidParent(const SSlave<Wrap>& parent) const
{
    return parent.IsEmpty();
}

int Choice::Mouse(Scene& scene)
{
    return MouseEvent(scene.EventM(), scene);
}

int Choice::MouseEvent(BEvent& event, Scene& scene)
{
    if (!IsTool())
        return 0;
    BTool& tool = ToolM();
    switch (event.Kind()) {
    case 0:
        return tool.ProcessDown(event, scene);
    case 1:
        return tool.ProcessUp(event, scene);
    case 2:
        return tool.ProcessDrag(event, scene);
    case 3:
        return tool.ProcessHover(event);
    default:
        return 0;
    }
}

void Choice::Draw(Viewport& vp, Scene&)
{
    if (IsTool())
        ToolM().Draw(vp, true);
}

const BTool& Choice::Tool() const
{
    ASRT("Invalid reference!" && false);
    __builtin_unreachable();
}

BTool& Choice::ToolM()
{
    ASRT("Invalid reference!" && false);
    __builtin_unreachable();
}

NumPanel& Choice::PanM()
{
    ASRT("Invalid reference!" && false);
    __builtin_unreachable();
}
