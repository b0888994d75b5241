#include "PluginDesc/RegisterPlugins.h"

#include <type_traits>

#include "PluginDesc/EntryHostClasses.h"
#include "platform/host/sdk/Registration.h"

namespace {

// A host command under its entry's name with the suffix; a data object the
// host cannot allocate leaves this one entry unregistered.
template <class Data>
void RegisterCommand(Int32 id, const char* name, Int32 info, const char* icon_file, const char* help)
{
    String full_name = name;
    full_name += " 2018.31 c4d";
    BaseBitmap* icon = AutoBitmap(icon_file, 1.0);
    const String help_text = help;
    if (CommandData* data = new Data())
        RegisterCommandPlugin(id, full_name, info, icon, help_text, data);
    BaseBitmap::Free(icon);
}

// The object plug-in under the bare name (the host copies the icon), then
// its creation command, each loading the icon for itself.
template <class X>
void RegisterObjectEntry(Int32 id, const char* name, Int32 info, const char* icon_file, Int32 cmd_id, Int32 cmd_info,
                         const char* cmd_help)
{
    if constexpr (!std::is_void_v<X>) {
        BaseBitmap* icon = AutoBitmap(icon_file, 1.0);
        RegisterObjectPlugin(id, name, info, &C4dObjOf<X>::Alloc, "", icon, 0);
        BaseBitmap::Free(icon);
        RegisterCommand<C4dObjCreationCmdOf<X>>(cmd_id, name, cmd_info, icon_file, cmd_help);
    }
}

// A utility is a host tool of its own.
template <class X>
void RegisterUtilityEntry(Int32 id, const char* name, Int32 info, const char* icon_file, const char* help)
{
    if constexpr (!std::is_void_v<X>) {
        String full_name = name;
        full_name += " 2018.31 c4d";
        BaseBitmap* icon = AutoBitmap(icon_file, 1.0);
        const String help_text = help;
        if (ToolData* data = new C4dUtilObjOf<X>())
            RegisterToolPlugin(id, full_name, info, icon, help_text, data);
        BaseBitmap::Free(icon);
    }
}

template <class X>
void RegisterCommandEntry(Int32 id, const char* name, Int32 info, const char* icon_file, const char* help)
{
    if constexpr (!std::is_void_v<X>)
        RegisterCommand<C4dCmdObjOf<X>>(id, name, info, icon_file, help);
}

} // namespace

bool RegisterPlugins()
{
#define ORBAK_REGISTER_COMMAND(KEY, ID, NAME, INFO, ICON, HELP, CMD_ID, CMD_INFO, CMD_HELP) \
    RegisterCommandEntry<EntryClassOf<KEY>::Type>(ID, NAME, INFO, ICON, HELP);
#define ORBAK_REGISTER_OBJECT(KEY, ID, NAME, INFO, ICON, HELP, CMD_ID, CMD_INFO, CMD_HELP) \
    RegisterObjectEntry<EntryClassOf<KEY>::Type>(ID, NAME, INFO, ICON, CMD_ID, CMD_INFO, CMD_HELP);
#define ORBAK_REGISTER_UTILITY(KEY, ID, NAME, INFO, ICON, HELP, CMD_ID, CMD_INFO, CMD_HELP) \
    RegisterUtilityEntry<EntryClassOf<KEY>::Type>(ID, NAME, INFO, ICON, HELP);
#define ORBAK_REGISTER_ENTRY(KIND, CLASS, ID, KEY, IN_LIST, GROUP, SUB_GROUP, NAME, INFO, ICON, HELP, CMD_ID, CMD_INFO, \
                             CMD_HELP)                                                                              \
    ORBAK_REGISTER_##KIND(KEY, ID, NAME, INFO, ICON, HELP, CMD_ID, CMD_INFO, CMD_HELP)
    ORBAK_PLUGIN_DESC_LIST(ORBAK_REGISTER_ENTRY)
#undef ORBAK_REGISTER_ENTRY
#undef ORBAK_REGISTER_UTILITY
#undef ORBAK_REGISTER_OBJECT
#undef ORBAK_REGISTER_COMMAND
    return true;
}
