#include "Scene/Modules/Choice/Derived/Util/Util.h"

bool Util::ResetTool()
{
    const bool reset = Choice::ResetTool();
    m_clone_wraps.DeleteItems();
    return reset;
}

void Util::ModifyWrap(SSlave<Wrap>&, int, Scene&) {}

SSlave<Wrap> Util::UcsWrap()
{
    return SSlave<Wrap>();
}
