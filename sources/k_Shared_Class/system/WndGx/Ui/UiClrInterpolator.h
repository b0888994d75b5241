// UiColorInterp: a control's colour fade, a gradient over seconds with the
// time since the fade was set up. The owner advances time and reads the
// colour at it; past the last key the colour stays. Set a colour before the
// first Calculate.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/DataTypes/Gradient.h"

class UiColorInterp : public Grad<float, ColorVec<float>> {
public:
    ~UiColorInterp() override {}

    // One colour, no fade.
    void SetColor(uint32_t argb);
    // From the colour shown now to argb over the transition time; a fade to
    // the colour the last key holds already does not restart.
    void SetColors(uint32_t argb);
    // A fifth of the way at once, held for half the transition time, then
    // the rest.
    void SetColorsStepped(uint32_t argb);

    float time = 0;

private:
    bool IsTarget(uint32_t argb) const { return Count() > 0 && Key(Count() - 1).value.ToARGB() == argb; }
};
