#include "system/WndGx/Draw/DrawGx.h"

#include "system/WndGx/Draw/RenderTargetGx.h"

void DrawGx::SetDefaultTarget(const SSlave<RenderTargetGx>& target)
{
    m_default_target = target;
}
