#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanStaticTextControl.h"

#include "_KTL_/Lang/Asrt.h"

void PanStaticTextControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x1932c47c2c7a2507));
    C4dControl::Copy(src);
}
