#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanSeparatorControl.h"

#include "_KTL_/Lang/Asrt.h"

void PanSeparatorControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xb70db738f1404215));
    C4dControl::Copy(src);
}
