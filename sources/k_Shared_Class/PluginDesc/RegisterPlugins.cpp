#include "PluginDesc/RegisterPlugins.h"

#include <type_traits>

#include "C4D/PlatfC4d/PluginDescList.h"
#include "C4D/_Commands/C4dCmdObj.h"
#include "C4D/_Commands/C4dObjCreationCmd.h"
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

// Host commands: a command entry's C4dCmdObj_<X>, an object entry's
// creation command C4dObjCreationCmd_<X>, each registered under its entry's
// name with the suffix once its class exists. The convert and collapse
// commands wait for their cells; the creation commands for their objects.
enum EntryKind { COMMAND, UTILITY, OBJECT };

template <class Entry>
struct CommandOf {
    using Type = void;
};
#define ORBAK_COMMAND_OF(CLASS, DATA)  \
    template <>                        \
    struct CommandOf<CLASS##_Entry> {  \
        using Type = DATA;             \
    };
ORBAK_COMMAND_OF(WebSupportCmd, C4dCmdObj_WebSupportCmd)
ORBAK_COMMAND_OF(WebForumCmd, C4dCmdObj_WebForumCmd)
ORBAK_COMMAND_OF(ResetOptCmd, C4dCmdObj_ResetOptCmd)
ORBAK_COMMAND_OF(ConvertCmd, C4dCmdObj_ConvertCmd)
ORBAK_COMMAND_OF(CollapseCmd, C4dCmdObj_CollapseCmd)
ORBAK_COMMAND_OF(AutoUcsCmd, C4dCmdObj_AutoUcsCmd)
ORBAK_COMMAND_OF(FixUcsCmd, C4dCmdObj_FixUcsCmd)
ORBAK_COMMAND_OF(GridCmd, C4dCmdObj_GridCmd)
ORBAK_COMMAND_OF(OrbakObj, C4dObjCreationCmd_OrbakObj)
#undef ORBAK_COMMAND_OF

template <class Entry>
void RegisterCommand(Int32 id, const char* name, Int32 info, const char* icon_file, const char* help)
{
    using Data = typename CommandOf<Entry>::Type;
    if constexpr (!std::is_void_v<Data>) {
        String full_name = name;
        full_name += " 2018.31 c4d";
        BaseBitmap* icon = AutoBitmap(icon_file, 1.0);
        const String help_text = help;
        // A data object the host cannot allocate leaves this entry unregistered.
        if (CommandData* data = new Data())
            RegisterCommandPlugin(id, full_name, info, icon, help_text, data);
        BaseBitmap::Free(icon);
    }
}

// An object's creation command has its own id, flags and help text.
#define ORBAK_REGISTER_COMMAND(KIND, CLASS, ID, KEY, IN_LIST, GROUP, SUB_GROUP, NAME, INFO, ICON, HELP, CMD_ID, CMD_INFO, \
                               CMD_HELP)                                                                                \
    if constexpr (KIND == OBJECT)                                                                                        \
        RegisterCommand<CLASS##_Entry>(CMD_ID, NAME, CMD_INFO, ICON, CMD_HELP);                                          \
    else if constexpr (KIND == COMMAND)                                                                                  \
        RegisterCommand<CLASS##_Entry>(ID, NAME, INFO, ICON, HELP);

} // namespace

bool RegisterPlugins()
{
#define ORBAK_REGISTER_ENTRY(KIND, CLASS, ...) \
    RegisterEntry<CLASS##_Entry>();            \
    ORBAK_REGISTER_COMMAND(KIND, CLASS, __VA_ARGS__)
    ORBAK_PLUGIN_DESC_LIST(ORBAK_REGISTER_ENTRY)
#undef ORBAK_REGISTER_ENTRY
#undef ORBAK_REGISTER_COMMAND
    return true;
}
