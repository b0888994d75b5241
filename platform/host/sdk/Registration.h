// Registering the module's plug-ins with the host, finding them again, and
// the icons and resources beside the module.
#pragma once

#include "platform/host/sdk/BaseList2D.h"

class MessageData;
class CommandData;
class ToolData;
class CustomDataTypeClass;
class CustomGuiData;

// Info flags of registrations.
enum : Int32 {
    PLUGINFLAG_HIDE = 0x20000000,
    PLUGINFLAG_TOOL = 0x1000,
    OBJECT_GENERATOR = 4,
};

// Plug-in types of FindPlugin.
enum : Int32 {
    PLUGINTYPE_COMMAND = 8,
    PLUGINTYPE_TOOL = 9,
    PLUGINTYPE_OBJECT = 5,
    PLUGINTYPE_MESSAGE = 14,
};

class BaseBitmap {
public:
    ORBAK_HOST_OBJECT(BaseBitmap);

    static BaseBitmap* Alloc() { return OrbakHost().BitmapAlloc(); }
    static void Free(BaseBitmap*& bitmap)
    {
        OrbakHost().BitmapFree(bitmap);
        bitmap = nullptr;
    }
    Bool Init(Int32 width, Int32 height, Int32 depth = 24, Int32 flags = 0) { return OrbakHost().BitmapInit(this, width, height, depth, flags); }
    Int32 GetBw() const { return OrbakHost().BitmapWidth(this); }
    Int32 GetBh() const { return OrbakHost().BitmapHeight(this); }
    void SetPixel(Int32 x, Int32 y, Int32 r, Int32 g, Int32 b) { OrbakHost().BitmapSetPixel(this, x, y, r, g, b); }
    // 0xRRGGBB.
    UInt32 GetPixel(Int32 x, Int32 y) const
    {
        UInt32 rgb = 0;
        OrbakHost().BitmapGetPixel(this, x, y, &rgb);
        return rgb;
    }
};

// The icon file beside the module as a bitmap; null when it is missing or
// no picture. The caller frees it.
inline BaseBitmap* AutoBitmap(const String& file, Float pixel_ratio = 1.0) { return OrbakHost().AutoBitmap(&file, pixel_ratio); }

// The host's record of a registered plug-in.
class BasePlugin : public BaseList2D {
public:
    ORBAK_HOST_OBJECT(BasePlugin);
};

// The registration of id of type, null when there is none.
inline BasePlugin* FindPlugin(Int32 id, Int32 type) { return OrbakHost().FindPlugin(id, type); }

// The host takes every data object given, also when it refuses the
// registration (it then frees it).
inline Bool RegisterMessagePlugin(Int32 id, const String& name, Int32 info, MessageData* data)
{
    return OrbakHost().RegisterMessagePlugin(id, &name, info, data);
}
inline Bool RegisterCommandPlugin(Int32 id, const String& name, Int32 info, BaseBitmap* icon, const String& help, CommandData* data)
{
    return OrbakHost().RegisterCommandPlugin(id, &name, info, icon, &help, data);
}
inline Bool RegisterToolPlugin(Int32 id, const String& name, Int32 info, BaseBitmap* icon, const String& help, ToolData* data)
{
    return OrbakHost().RegisterToolPlugin(id, &name, info, icon, &help, data);
}
inline Bool RegisterObjectPlugin(Int32 id, const String& name, Int32 info, DataAllocator* allocator, const String& description,
                                 BaseBitmap* icon, Int32 disk_level)
{
    return OrbakHost().RegisterObjectPlugin(id, &name, info, allocator, &description, icon, disk_level);
}
inline Bool RegisterCustomDataTypePlugin(const String& name, Int32 info, CustomDataTypeClass* data, Int32 disk_level)
{
    return OrbakHost().RegisterCustomDataTypePlugin(&name, info, data, disk_level);
}
// Fills a custom GUI's function table with the host's standard operations.
inline void FillCustomGuiLib(void* table, Int32 size) { OrbakHost().FillCustomGuiLib(table, size); }
inline Bool InstallLibrary(Int32 id, const void* table, Int32 version, Int32 size) { return OrbakHost().InstallLibrary(id, table, version, size); }
inline Bool RegisterCustomGuiPlugin(const String& name, Int32 info, CustomGuiData* data)
{
    return OrbakHost().RegisterCustomGuiPlugin(&name, info, data);
}

// The module's resources (the "res" folder beside it).
class GeResource {
public:
    Bool Init() { return OrbakHost().ResourceInit(); }
};
