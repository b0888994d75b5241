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
            // A button the group dropped is made again.
            if (IsPol()) {
                if (m_pol_but.IsEmpty())
                    m_pol_but = tool.AddTagBut(1, 1, 1, 0, 0, "pol", &PolTagM().TagM());
                m_pol_but.ObjM().m_visible = true;
            }
            if (IsObj()) {
                if (m_obj_but.IsEmpty())
                    m_obj_but = tool.AddTagBut(1, 3, 1, 0, 0, "obj", &ObjTagM().TagM());
                m_obj_but.ObjM().m_visible = true;
            }
            // Never both on: the obj toggle wins.
            if (m_pol_but.IsObj() && m_obj_but.IsObj()) {
                if (m_obj_but.Obj().State())
                    PolDirt().m_value = 0;
                if (m_pol_but.Obj().State())
                    ObjDirt().m_value = 0;
            }
        } else {
            for (SSlave<But>* but : {&m_pol_but, &m_obj_but})
                if (but->IsObj())
                    but->ObjM().m_visible = false;
        }
    }
    HCell::Refresh();
}
