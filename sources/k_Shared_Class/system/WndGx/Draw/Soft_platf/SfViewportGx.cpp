#include "system/WndGx/Draw/Soft_platf/SfViewportGx.h"

ViewportGx* ViewportGx::New()
{
    return new SfViewportGx;
}
