// The host classes of every entry, named after its core class X: an object
// entry's C4dObj_<X> (C4dObjOf<X>) and C4dObjCreationCmd_<X>
// (C4dObjCreationCmdOf<X>), a command entry's C4dCmdObj_<X>
// (C4dCmdObjOf<X>), a utility entry's C4dUtilObj_<X> (C4dUtilObjOf<X>). Each row of PluginDescList.h names them; only the rows
// whose class has its line in EntryClasses.h can be made.
#pragma once

#include "C4D/PlatfC4d/PluginDescList.h"
#include "C4D/_Commands/C4dCmdObj.h"
#include "C4D/_Commands/C4dObjCreationCmd.h"
#include "C4D/_Objects/C4dObject/C4dObjOf.h"
#include "C4D/_UtilityObjects/C4dUtilObjOf.h"
#include "PluginDesc/EntryClasses.h"

#define ORBAK_ENTRY_HOST_COMMAND(CLASS, KEY) using C4dCmdObj_##CLASS = C4dCmdObjOf<EntryClassOf<KEY>::Type>;
#define ORBAK_ENTRY_HOST_OBJECT(CLASS, KEY)                      \
    using C4dObj_##CLASS = C4dObjOf<EntryClassOf<KEY>::Type>; \
    using C4dObjCreationCmd_##CLASS = C4dObjCreationCmdOf<EntryClassOf<KEY>::Type>;
#define ORBAK_ENTRY_HOST_UTILITY(CLASS, KEY) using C4dUtilObj_##CLASS = C4dUtilObjOf<EntryClassOf<KEY>::Type>;
#define ORBAK_ENTRY_HOST_CLASSES(KIND, CLASS, ID, KEY, ...) ORBAK_ENTRY_HOST_##KIND(CLASS, KEY)
ORBAK_PLUGIN_DESC_LIST(ORBAK_ENTRY_HOST_CLASSES)
#undef ORBAK_ENTRY_HOST_CLASSES
#undef ORBAK_ENTRY_HOST_UTILITY
#undef ORBAK_ENTRY_HOST_OBJECT
#undef ORBAK_ENTRY_HOST_COMMAND
