#include "PluginDesc/RegisterPlugins.h"

#include "C4D/PlatfC4d/PluginDescList.h"
#include "PluginDesc/C4dObj_OrbakObj.h"
#include "platform/host/sdk/Registration.h"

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

// An object plug-in: the host copies the icon.
void RegisterObject(Int32 id, const char* name, Int32 info, DataAllocator* allocator, const char* icon_file)
{
    BaseBitmap* icon = AutoBitmap(icon_file, 1.0);
    RegisterObjectPlugin(id, name, info, allocator, "", icon, 0);
    BaseBitmap::Free(icon);
}

template <>
void RegisterEntry<OrbakObj_Entry>()
{
    RegisterObject(1037423, "ORBAK Obj", 0x20000004, C4dObj_OrbakObj::Alloc, "orbak_logo.png");
}

} // namespace

bool RegisterPlugins()
{
#define ORBAK_REGISTER_ENTRY(KIND, CLASS, ...) RegisterEntry<CLASS##_Entry>();
    ORBAK_PLUGIN_DESC_LIST(ORBAK_REGISTER_ENTRY)
#undef ORBAK_REGISTER_ENTRY
    return true;
}
