#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

void Viewport::DrawBoxCage(const BBox<double>&, const char*, int)
{
}
