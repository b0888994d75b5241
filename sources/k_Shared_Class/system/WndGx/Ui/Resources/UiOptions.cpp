#include "system/WndGx/Ui/Resources/UiOptions.h"

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

SObject<UiOptions> s_ui_options;

}  // namespace

UiOptions::UiOptions()
    : Gap(5), LineHeight(20), Size3(3), Size4(18), ScrollBarWidth(8), Size6(10), Size7(180), TransitionTime(0.5f),
      Colors{0xFF031622, 0xFFFFFFFF, 0xFF112233, 0xFFFF0000, 0xFF112233, 0xFF00FF00, 0xFF112233, 0x3FFFFFFF,
             0xFF001122, 0xFFFFFFFF, 0xFF223344, 0xFFBBBBBB, 0xFF334455, 0xFFEEEEEE, 0xFF667788, 0xFFFFFFFF,
             0xFF333333, 0xFF666666, 0xFF000000, 0xFFAABBCC, 0xFF111111, 0xFFBBCCDD, 0xFF001122, 0xFF777777,
             0xFF888888, 0xFFFFFFFF, 0x11223344, 0x77FFFFFF, 0x77222222, 0x77333333, 0xFFFF0000, 0xFFFFFFFF,
             0x77000000}
{
}

const UiOptions& UiOptions::Get()
{
    if (s_ui_options.IsEmpty())
        s_ui_options.MoveObj(new UiOptions);
    return s_ui_options.Obj();
}

uint32_t UiOptions::Color(int n) const
{
    ASRT(n>=1 && n<=33);
    return Colors[n - 1];
}
