#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

void SSlaveBase::FreeRecord(SRefCounter* rec)
{
    delete rec;
}
