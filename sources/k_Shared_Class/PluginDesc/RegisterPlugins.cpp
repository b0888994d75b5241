#include "PluginDesc/RegisterPlugins.h"

#include "C4D/PlatfC4d/PluginDescList.h"

namespace {

// One entry's registrations, by the tag of its core class. An entry registers
// nothing until its host classes land with it (the object plug-in and its
// creation command, the command or the utility tool), each specialising this
// for its own tag.
template <class Entry>
void RegisterEntry()
{
}

#define ORBAK_ENTRY_TAG(KIND, CLASS, ...) struct CLASS##_Entry;
ORBAK_PLUGIN_DESC_LIST(ORBAK_ENTRY_TAG)
#undef ORBAK_ENTRY_TAG

} // namespace

bool RegisterPlugins()
{
#define ORBAK_REGISTER_ENTRY(KIND, CLASS, ...) RegisterEntry<CLASS##_Entry>();
    ORBAK_PLUGIN_DESC_LIST(ORBAK_REGISTER_ENTRY)
#undef ORBAK_REGISTER_ENTRY
    return true;
}
