#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"

void WrapBuff::SetSnapCSys(const CSys<double>& cs)
{
    m_snap_csys.ResetObj();
    m_snap_csys.MoveObj(new CSys<double>(cs));
}

void WrapBuff::FreeFocusEdit()
{
    m_snap_csys.ResetObj();
}

void WrapBuff::EndFocusEdit()
{
    if (m_wrap.HasGObj())
        FreeFocusEdit();
}
