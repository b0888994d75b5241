#include "_KTL_/Data_Structures/Cell/Modules/SynapserLink.h"

SynapserLink::~SynapserLink()
{
    BTag* tag = m_tag.ObjMP();
    if (tag != nullptr && tag->HasConnections() && ex_cell != nullptr)
        tag->SynapserM().Disconnect(ex_cell->ThisSMM());
    m_tag.Release();
}
