#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"

#include "_KTL_/Lang/MemBlock.h"
#include "system/SysIO.h"

bool DistCell::Import(MemBlockReader& reader, double)
{
    double metres = 0.0;
    if (!reader.ReadNext(metres))
        return false;
    m_value = metres / GetMasterScale();
    return true;
}

bool DistCell::Export(MemBlockWriter& writer) const
{
    const double metres = m_value * GetMasterScale();
    return writer.WriteNextRaw(&metres, sizeof(metres));
}

void DistCell::Set(double length)
{
    m_value = length / GetMasterScale();
}
