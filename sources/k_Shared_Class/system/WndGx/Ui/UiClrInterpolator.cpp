#include "system/WndGx/Ui/UiClrInterpolator.h"

#include "system/WndGx/Ui/Resources/UiOptions.h"

void UiColorInterp::SetColor(uint32_t argb)
{
    RemoveKeys();
    AddKey(0, ColorVec<float>::FromARGB(argb), 0, 1);
    time = 0;
}

void UiColorInterp::SetColors(uint32_t argb)
{
    if (IsTarget(argb))
        return;
    const ColorVec<float> now = Calculate(time);
    RemoveKeys();
    AddKey(0, now, 1, 2);
    AddKey(UiOptions::Get().TransitionTime, ColorVec<float>::FromARGB(argb), 0, 1);
    time = 0;
}

void UiColorInterp::SetColorsStepped(uint32_t argb)
{
    if (IsTarget(argb))
        return;
    const ColorVec<float> now = Calculate(time);
    const ColorVec<float> target = ColorVec<float>::FromARGB(argb);
    const ColorVec<float> step = now + (target - now) * 0.2f;
    const float transition = UiOptions::Get().TransitionTime;
    RemoveKeys();
    AddKey(0, step, 0, 3);
    AddKey(transition * 0.5f, step, 1, 1);
    AddKey(transition, target, 0, 1);
    time = 0;
}
