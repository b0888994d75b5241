#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyCloneButs.h"

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"

void ModifyCloneButs::Add(CsTool& tool)
{
    CsCloned& clone = tool.CloneM();
    ButGroup& group = tool.m_buttons.m_cur.ObjM();
    m_but_clone = group.AddBut(new BoolBut("Clone", 2, 2, 0, &clone.ClonedTagM())).ThisSMM();
    m_but_minus = group.AddBut(new DecrBut("-", 1, 2, 0, 1, &clone.CountTagM(), &clone.ClonedTagM())).ThisSMM();
    m_but_plus = group.AddBut(new IncrBut("+", 2, 2, 0, INT32_MAX, &clone.CountTagM())).ThisSMM();
}

void ModifyCloneButs::Refresh(const CsTool& tool)
{
    const bool cloned = tool.Clone().Cloned().m_value != 0;
    if (m_but_clone.IsObj())
        m_but_clone.ObjM().m_visible = !cloned;
    if (m_but_minus.IsObj())
        m_but_minus.ObjM().m_visible = cloned;
    if (m_but_plus.IsObj())
        m_but_plus.ObjM().m_visible = cloned;
}
