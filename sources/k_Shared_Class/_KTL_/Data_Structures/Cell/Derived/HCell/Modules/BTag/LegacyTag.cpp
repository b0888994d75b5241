#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"

#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"

LegacyTag::LegacyTag(const char* name, HCell* owner, Cell* value, double last_version, double target_version)
    : Tag(name, owner, value), m_last_version(last_version), m_target_version(target_version)
{
    if (value != nullptr && Cell::IsInherited(value->CellSKey(), CellKey::HCell))
        static_cast<HCell*>(value)->ConnectTagParent(*this);
}

// The path goes first, then Tag's members.
LegacyTag::~LegacyTag() = default;
