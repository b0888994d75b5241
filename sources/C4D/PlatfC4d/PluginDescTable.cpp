#include "C4D/PlatfC4d/PluginDescTable.h"

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dUndo.h"
#include "C4D/PlatfC4d/PluginDescList.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"

Container<C4dPluginDescTableItem> C4dPluginDescTable::s_items;

#define ORBAK_DESC_ITEM(KIND, CLASS, ID, KEY, IN_LIST, GROUP, SUB_GROUP, NAME, ...) \
    class C4dPluginDescTableItem_##CLASS : public C4dPluginDescTableItem {           \
    public:                                                                          \
        std::int32_t PluginId() const override { return ID; }                        \
        std::uint64_t CellSKey() const override { return KEY; }                      \
        bool IsInMenu() const override { return IN_LIST; }                           \
        String MenuGroup() const override { return GROUP; }                          \
        String MenuSubGroup() const override { return SUB_GROUP; }                   \
        String Name() const override { return NAME; }                                \
    };
ORBAK_PLUGIN_DESC_LIST(ORBAK_DESC_ITEM)
#undef ORBAK_DESC_ITEM

void C4dPluginDescTable::FillPluginDescTable()
{
#define ORBAK_DESC_FILL(KIND, CLASS, ...) \
    s_items.m_array = MoveItemToCont(s_items.m_array, s_items.m_count, s_items.m_count_mem, new C4dPluginDescTableItem_##CLASS(), 1);
    ORBAK_PLUGIN_DESC_LIST(ORBAK_DESC_FILL)
#undef ORBAK_DESC_FILL
}

void C4dPluginDescTable::AddItem(C4dPluginDescTableItem* item)
{
    s_items.m_array = MoveItemToCont(s_items.m_array, s_items.m_count, s_items.m_count_mem, item, 1);
}

const C4dPluginDescTableItem* C4dPluginDescTable::FindByCellSKey(std::uint64_t skey)
{
    for (int i = 0; i < s_items.Count(); i++)
        if (s_items.Get(i).CellSKey() == skey)
            return &s_items.Get(i);
    return nullptr;
}

const C4dPluginDescTableItem* C4dPluginDescTable::FindByPluginId(std::int32_t id)
{
    for (int i = 0; i < s_items.Count(); i++)
        if (s_items.Get(i).PluginId() == id)
            return &s_items.Get(i);
    return nullptr;
}

bool C4dPluginDescTable::IsDerivedFrom(std::int32_t id, std::uint64_t base)
{
    for (int i = 0; i < s_items.Count(); i++)
        if (s_items.Get(i).PluginId() == id && Cell::IsInherited(s_items.Get(i).CellSKey(), base))
            return true;
    return false;
}

bool C4dPluginDescTable::IsDerivedFromGObj(std::int32_t id)
{
    return IsDerivedFrom(id, CellKey::GObj);
}

bool C4dPluginDescTable::IsDerivedFromUtil(std::int32_t id)
{
    return IsDerivedFrom(id, CellKey::Util);
}

BaseObject* C4dPluginDescTable::CreatePluginObject(BaseDocument* doc, std::uint64_t skey)
{
    const C4dPluginDescTableItem* item = FindByCellSKey(skey);
    if (item == nullptr)
        ASRT("Cannot create object that is not in plugin objects table!" && false);
    BaseObject* obj = BaseObject::Alloc(item->PluginId());
    // A host out of memory is no programming error: the caller gets no object.
    if (obj == nullptr)
        return nullptr;
    C4dObject* c4dobj = static_cast<C4dObject*>(obj->GetNodeData());
    ASRT("Error! Plugin ID doesn't represent ORBAK class!" && c4dobj->GObjC().CellSKey() == skey);
    c4dobj->GObjM().ConnectOpt();
    C4dScene& scene = C4dScene::FindOrCreate(doc);
    static_cast<C4dUndo&>(scene.UndoM()).C4dObjectCreated(doc, obj);
    doc->InsertObject(obj, nullptr, nullptr);
    obj->Message(7);
    return obj;
}
