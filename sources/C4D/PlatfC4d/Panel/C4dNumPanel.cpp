#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"

#include "platform/host/sdk/BaseList2D.h"
#include "platform/host/sdk/Dialogs.h"

NumPanel* CreatePlatfNumPanel()
{
    return new C4dNumPanel();
}

void C4dNumPanel::ExportToContainer(BaseContainer&) {}

void C4dNumPanel::ImportFromContainer(BaseContainer&) {}

void C4dNumPanel::ProcessNodeMessage(GeListNode*, std::int32_t, void*) {}

bool C4dNumPanel::IsControlEnabled(std::int32_t) const
{
    return true;
}

namespace {

// The steps both descriptions share around their controls' elements (none
// yet): the host's base description first, the loaded flag (2) last.
void DescribeBase(Description* description, std::int32_t& flags)
{
    if (!description->LoadDescription(Obase))
        return;
    flags |= 2;
}

} // namespace

void C4dNumPanel::GetDDescription(GeListNode*, Description* description, std::int32_t& flags)
{
    DescribeBase(description, flags);
}

void C4dNumPanel::GetDDescriptionForChoiceTool(GeListNode*, Description* description, std::int32_t& flags)
{
    DescribeBase(description, flags);
}
