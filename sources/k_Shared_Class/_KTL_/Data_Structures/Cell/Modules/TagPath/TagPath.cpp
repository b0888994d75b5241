#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"

#include <cstring>
#include <utility>

#include "_KTL_/Data_Structures/Cell/CellTable.h"

namespace {

bool ItemsMatch(const s_TagPathItem* a, const s_TagPathItem* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    if (IndexValue(a->m_tag_index) != IndexValue(b->m_tag_index))
        return false;
    if (a->m_value_key != b->m_value_key)
        return false;
    return a->m_cell_key == b->m_cell_key || IsInheritedKnown(a->m_cell_key, b->m_cell_key) ||
           IsInheritedKnown(b->m_cell_key, a->m_cell_key);
}

// 16 hex digits, the parentheses and the terminator.
constexpr int kKeyElementChars = 19;

void AddElement(DynamicString<char>& text, const char* name, std::uint64_t key)
{
    text.AddString(name);
    text.AddPrintf(kKeyElementChars - 1, "(%llx)", static_cast<unsigned long long>(key));
}

} // namespace

bool s_TagPathItem::Export(MemBlockWriter& writer) const
{
    const std::int32_t index = IndexValue(m_tag_index);
    return writer.WriteNextRaw(&m_cell_key, sizeof(m_cell_key)) && writer.WriteNextRaw(&index, sizeof(index)) &&
           writer.WriteNextRaw(&m_value_key, sizeof(m_value_key));
}

// Below -2 an Index is in its error state, on which every later check stops:
// only damaged data holds such a value, and it is refused here.
bool s_TagPathItem::Import(MemBlockReader& reader)
{
    std::int32_t index = -1;
    if (!reader.ReadNext(m_cell_key) || !reader.ReadNext(index) || index < -2)
        return false;
    m_tag_index.Set(index);
    return reader.ReadNext(m_value_key);
}

s_TagPathItem& TagPath::AddItem(std::uint64_t cell_key, int tag_index, std::uint64_t value_key, const char* tag_name,
                                int countplus)
{
    s_TagPathItem& item = AddNew(countplus);
    item.m_cell_key = cell_key;
    item.m_tag_index.Set(tag_index);
    item.m_value_key = value_key;
    item.m_tag_name = tag_name != nullptr ? tag_name : "";
    return item;
}

void TagPath::SetText(const char* name0, std::uint64_t key0, const char* name1, std::uint64_t key1, const char* name2,
                      std::uint64_t key2, const char* name3, std::uint64_t key3, const char* name4, std::uint64_t key4)
{
    m_text.Reset();
    AddElement(m_text, name0, key0);
    const char* const names[] = {name1, name2, name3, name4};
    const std::uint64_t keys[] = {key1, key2, key3, key4};
    for (int i = 0; i < 4; i++) {
        if (names[i] == nullptr || names[i][0] == 0)
            continue;
        m_text.AddString("->");
        AddElement(m_text, names[i], keys[i]);
    }
}

void TagPath::Copy(const TagPath& src)
{
    if (&src == this)
        return;
    DeleteItems();
    AddCopies(src.m_array, src.m_count);
    m_by_name = src.m_by_name;
    m_last_name = src.m_last_name;
    m_text.SetString(src.m_text);
}

bool TagPath::operator==(const TagPath& other) const
{
    if (Count() != other.Count())
        return false;
    if (std::strcmp(m_last_name, other.m_last_name) != 0)
        return false;
    for (int i = 0; i < Count(); i++)
        if (!ItemsMatch(GetP(i), other.GetP(i)))
            return false;
    return true;
}

bool TagPath::Export(MemBlockWriter& writer) const
{
    return m_text.Export(writer) && Container<s_TagPathItem>::Export(writer);
}

// Read aside and taken over only when everything was read, so a failure
// leaves the path as it was.
bool TagPath::Import(MemBlockReader& reader)
{
    TagPath read;
    if (!read.m_text.Import(reader))
        return false;
    if (!read.Container<s_TagPathItem>::Import(reader))
        return false;
    std::swap(m_array, read.m_array);
    std::swap(m_count, read.m_count);
    std::swap(m_count_mem, read.m_count_mem);
    m_text.SetString(read.m_text);
    return true;
}
