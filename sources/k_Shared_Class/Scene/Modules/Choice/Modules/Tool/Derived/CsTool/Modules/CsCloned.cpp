#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Modules/CsCloned.h"

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

const CsTool& CsCloned::Tool() const
{
    return CsTool::OfModule(*this);
}

void CsCloned::Refresh()
{
    (void)Tool();
    if (IsDirt()) {
        if (EnabledTag().IsDirt())
            EnabledRefr();
        if (Enabled().m_value != 0) {
            if (CountTag().IsDirt()) {
                CountRefr();
                if (Count().m_value < 1)
                    CountM().m_value = 1;
            }
            if (ClonedTag().IsDirt())
                ClonedRefr();
        }
    }
    HCell::Refresh();
}
