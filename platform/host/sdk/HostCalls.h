// The host's general calls: the active document, the update queue, the
// modelling commands and the module's folder.
#pragma once

#include "platform/host/sdk/HostTable.h"

inline BaseDocument* GetActiveDocument() { return OrbakHost().GetActiveDocument(); }
// Queues an update of the documents: the host evaluates them after the
// current call.
inline void EventAdd(Int32 flags = 0) { OrbakHost().EventAdd(flags); }
// The host's argument-less general call 1416, made after EventAdd.
inline void HostGeneralCall1416() { OrbakHost().GeneralCall1416(); }
// The host's general call 184, made before a mesh is copied.
inline void HostGeneralCall184(Int32 a, Int32 b, Int32 c) { OrbakHost().GeneralCall184(a, b, c); }
// Command 245 builds op's cache where it has none.
inline Bool SendModelingCommand(Int32 command, BaseDocument* doc, BaseObject* op, const BaseContainer* settings, AtomArray* result)
{
    return OrbakHost().SendModelingCommand(command, doc, op, settings, result);
}
inline void DrawViews(Int32 flags) { OrbakHost().DrawViews(flags); }
// The attribute manager shows op in mode; page 0 is the empty page id.
inline void ActiveObjectManager_SetObject(Int32 mode, BaseList2D* op, Int32 flags, Int32 page = 0)
{
    OrbakHost().ActiveObjectManagerSetObject(mode, op, flags, page);
}
// A line of text in the host's console.
inline void GePrint(const String& text) { OrbakHost().GePrint(&text); }
inline Filename GeGetPluginPath()
{
    String path;
    OrbakHost().GetPluginPath(&path);
    return Filename(path);
}

constexpr Int32 MCOMMAND_BUILDCACHE = 245;
