#include "Scene/Modules/DrawStats.h"

void DrawStats(const Stats&, Viewport&, const Scene&)
{
}
