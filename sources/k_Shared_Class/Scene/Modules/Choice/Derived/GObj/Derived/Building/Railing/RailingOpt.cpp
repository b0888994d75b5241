#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"

bool RailingOpt::PresetName(DynamicString<char>& name) const
{
    name.AddString("Railing");
    return true;
}

int RailingOpt::TagIndexByName(const char* name)
{
    return TagIndexByNameInBlock(name);
}

// A name that matches nothing leaves item as it was.
int RailingOpt::TagIndexByName(const char* name, int& item)
{
    const int index = TagIndexByNameInBlock(name);
    if (index >= 0)
        item = 554 + index - TAGS_BLOCK_INDEX_554;
    return index;
}
