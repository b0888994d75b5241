#include "Scene/Modules/Choice/Modules/Tool/BTool.h"

bool BTool::CalcViewBox(BBox2D<double>&, const Viewport&) const
{
    return false;
}

void BTool::Draw(Viewport&, bool) {}

int BTool::ProcessHover(BEvent&)
{
    return 0;
}

int BTool::ProcessDown(BEvent&, Scene&)
{
    return 0;
}

int BTool::ProcessUp(BEvent&, Scene&)
{
    return 0;
}

int BTool::ProcessDrag(BEvent&, Scene&)
{
    return 0;
}

bool BTool::ToolCs(CSys<double>& cs) const
{
    cs.SetIdentity();
    return false;
}
