// The module's single entry: the host's actions reach the module's three
// functions here, and every host call of the module goes through the table
// kept at action 1.
#include <cstdint>

#include "platform/host/sdk/HostTable.h"
#include "platform/host/sdk/PluginMain.h"

extern "C" [[noreturn]] void __assert_rtn(const char* func, const char* file, int line, const char* expr);

namespace {

const OrbakHostTable* s_table = nullptr;
// Action 1 counts up, action 3 down; the module ends when it is back at 0.
Int32 s_starts = 0;

enum : Int32 {
    ACTION_INIT = 1,
    ACTION_START = 2,
    ACTION_END = 3,
    ACTION_MESSAGE = 6,
};

} // namespace

const OrbakHostTable& OrbakHost()
{
    if (!s_table)
        __assert_rtn(__func__, __FILE__, __LINE__, "s_table != nullptr");
    return *s_table;
}

extern "C" __attribute__((visibility("default"))) Int32 c4d_main(Int32 action, void* p1, void* p2, void* /*p3*/)
{
    switch (action) {
    case ACTION_INIT: {
        // A table shorter than this module's would be read past its end.
        const auto* table = static_cast<const OrbakHostTable*>(p1);
        if (!table || table->api_version < ORBAK_HOST_API_MIN || table->size < static_cast<Int32>(sizeof(OrbakHostTable)))
            return -3;
        s_table = table;
        s_starts++;
        return 1;
    }
    case ACTION_START:
        if (!s_table)
            return 0;
        return PluginStart() ? 1 : 0;
    case ACTION_MESSAGE:
        if (!s_table)
            return 0;
        return PluginMessage(static_cast<Int32>(reinterpret_cast<std::intptr_t>(p1)), p2) ? 1 : -1;
    case ACTION_END:
        if (!s_table || s_starts == 0)
            return 0;
        // The table stays: the host outlives the module, whose unloading
        // may still free through it.
        if (--s_starts == 0)
            PluginEnd();
        return 1;
    default:
        return 0;
    }
}

void* NewMem(Int64 size)
{
    return OrbakHost().Alloc(size);
}

void* NewMemClear(Int64 size)
{
    void* block = NewMem(size);
    if (block)
        std::memset(block, 0, static_cast<std::size_t>(size));
    return block;
}

void DeleteMem(void* block)
{
    if (block)
        OrbakHost().Free(block);
}

void BaseContainer::SetMemory(Int32 id, void* mem, Int64 count)
{
    if (mem == nullptr)
        count = 0;
    SetData(id, GeData(mem, count > 0 ? count : 0, DeleteMem));
}

void BaseContainer::SetLink(Int32 id, C4DAtom* link)
{
    SetData(id, GeData::Link(link != nullptr ? OrbakHost().AtomSerial(link) : 0));
}

BaseList2D* BaseContainer::GetLink(Int32 id, const BaseDocument* doc, Int32 instance_of) const
{
    const GeData* d = GetDataPointer(id);
    if (d == nullptr || d->GetType() != DA_ALIASLINK || d->GetLinkSerial() == 0)
        return nullptr;
    return OrbakHost().SerialGet(d->GetLinkSerial(), doc, instance_of);
}

char* String::GetCStringCopy(Int32 /*encoding*/) const
{
    char* copy = static_cast<char*>(OrbakHost().Alloc(static_cast<Int64>(m_text.size()) + 1));
    if (copy) {
        std::memcpy(copy, m_text.data(), m_text.size());
        copy[m_text.size()] = 0;
    }
    return copy;
}
