#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Modules/CsArea.h"

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

// The members go in reverse order: the obj button's reference first.
CsArea::~CsArea() = default;

const CsTool& CsArea::Tool() const
{
    return CsTool::OfModule(*this);
}

CsTool& CsArea::ToolM()
{
    return const_cast<CsTool&>(CsTool::OfModule(*this));
}

bool CsArea::IsActive() const
{
    return Enabled().m_value != 0 && Tool().IsWorkUcsValid() && Tool().WorkUcs().IsOnPolPick() && IsPol() &&
           Pol().m_value != 0;
}

void CsArea::Refresh()
{
    CsTool& tool = ToolM();
    if (IsDirt()) {
        if (EnabledTag().IsDirt())
            EnabledRefr();
        if (Enabled().m_value != 0 && tool.IsWorkUcsValid() && tool.WorkUcs().IsOnPolPick()) {
        } else {
        }
    }
    HCell::Refresh();
}
