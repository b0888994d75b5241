// C4dPluginDescTable: the process-wide list of the plug-in's entries
// (commands, utilities run as host tools, parametric objects), each tying a
// host plug-in id to the core class behind it. Filled once at start-up from
// PluginDescList.h, before anything is registered, and only read afterwards;
// its items live until the module is unloaded. Lookups are linear scans in
// table order.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "platform/host/sdk/HostTypes.h"

class BaseDocument;
class BaseObject;

// One entry: nothing but its class identity.
class C4dPluginDescTableItem {
public:
    // The table's container deletes its items through this class.
    virtual ~C4dPluginDescTableItem() = default;
    virtual std::int32_t PluginId() const = 0;
    virtual std::uint64_t CellSKey() const = 0;
    virtual bool IsInMenu() const = 0;
    virtual String MenuGroup() const = 0;
    virtual String MenuSubGroup() const = 0;
    virtual String Name() const = 0;
};

class C4dPluginDescTable {
public:
    // Appends every entry in table order, growing by one slot at a time.
    static void FillPluginDescTable();

    static const Container<C4dPluginDescTableItem>& Items() { return s_items; }
    // Appends an entry of a module built on the adapter beside the table's
    // own (a test module's object); the table owns it.
    static void AddItem(C4dPluginDescTableItem* item);
    // The first item of the key or id; null when none has it.
    static const C4dPluginDescTableItem* FindByCellSKey(std::uint64_t skey);
    static const C4dPluginDescTableItem* FindByPluginId(std::int32_t id);
    // Whether an item of the id descends from GObj, or from Util.
    static bool IsDerivedFromGObj(std::int32_t id);
    static bool IsDerivedFromUtil(std::int32_t id);
    // A new host object of the object entry of skey, its core object
    // connected to the option defaults, recorded in the open undo step of
    // doc's scene (a step must be open), inserted at the top of doc and sent
    // message 7. Null, with nothing recorded or inserted, when the host
    // cannot allocate it.
    static BaseObject* CreatePluginObject(BaseDocument* doc, std::uint64_t skey);

private:
    static bool IsDerivedFrom(std::int32_t id, std::uint64_t base);

    static Container<C4dPluginDescTableItem> s_items;
};
