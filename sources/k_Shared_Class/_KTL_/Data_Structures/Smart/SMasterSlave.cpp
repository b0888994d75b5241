#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

void SSlaveBase::FreeRecord(SRefCounter* rec)
{
    if (rec->IsInBlock())
        rec->EndInBlock();
    else
        delete rec;
}
