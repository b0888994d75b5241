#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"

#include <cstring>

#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapTable.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

// The first id that no table row holds: dynamic ids start here.
constexpr int c_first_dynamic_id = 6219;
constexpr double c_dynamic_version = 2018.31;
constexpr int c_owner_reserve = 64;
constexpr int c_record_step = 64;

int s_max_id = 0;
int s_dynamic_id = c_first_dynamic_id;
bool s_loaded = false;

ParamMapGenerator* FindGenerator(std::uint64_t owner_key)
{
    HashContainer<ParamMapOwnerPair>& map = ParamMapGenerator::GeneratorMap();
    const int slot = map.FindInternal(ParamMapOwnerKey{owner_key});
    return slot >= 0 ? &map.m_array.m_array[slot]->m_second : nullptr;
}

// A new generator without records under owner_key; the pair goes into the
// table first, so the generator never moves after its key is set.
ParamMapGenerator& InsertGenerator(std::uint64_t owner_key)
{
    HashContainer<ParamMapOwnerPair>& map = ParamMapGenerator::GeneratorMap();
    ParamMapOwnerPair* pair = new ParamMapOwnerPair{ParamMapOwnerKey{owner_key}, {}};
    const bool res = map.Move(pair, c_owner_reserve);
    ASRT(res);
    pair->m_second.m_owner_key = owner_key;
    return pair->m_second;
}

inline std::uint64_t Word(const char* chars)
{
    std::uint64_t word;
    std::memcpy(&word, chars, 8);
    return word;
}

// The key's hash: the three integers and the text's length, then the text
// in two lanes of eight bytes (each step a bijection of its lane), folded
// and mixed at the end so that the low bits, which pick the index slot,
// depend on every byte.
// The text as its characters and their count, each asked of it once: every
// ask checks the string's invariant.
struct TextView {
    explicit TextView(const DynamicString<char>& text)
        : m_chars(text.String()), m_count(static_cast<std::size_t>(text.StrCount()))
    {
    }
    const char* m_chars;
    std::size_t m_count;
};

inline std::uint64_t KeyHash(int count, std::int32_t code, int sub_index, const TextView& text)
{
    constexpr std::uint64_t mul = 0x9e3779b97f4a7c15ull;
    const char* chars = text.m_chars;
    std::size_t left = text.m_count;
    std::uint64_t a = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(count)) << 32 |
                       static_cast<std::uint32_t>(code)) ^ (static_cast<std::uint64_t>(left) << 20);
    std::uint64_t b = static_cast<std::uint32_t>(sub_index) ^ 0x243f6a8885a308d3ull;
    for (; left >= 16; chars += 16, left -= 16) {
        a = (a ^ Word(chars)) * mul;
        b = (b ^ Word(chars + 8)) * mul;
    }
    if (left >= 8) {
        a = (a ^ Word(chars)) * mul;
        chars += 8;
        left -= 8;
    }
    // In a register: bytes stored and read back as one word stall the load.
    std::uint64_t tail = 0;
    for (std::size_t i = 0; i < left; i++)
        tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(chars[i])) << (8 * i);
    b = (b ^ tail) * mul;
    std::uint64_t h = a ^ ((b << 29) | (b >> 35));
    h = (h ^ (h >> 32)) * mul;
    return h ^ (h >> 29);
}

// Equal texts, as DynamicString::Cmp answers 0 for them: same length, same
// bytes.
inline bool SameText(const TextView& x, const DynamicString<char>& y)
{
    std::size_t n = x.m_count;
    if (n != static_cast<std::size_t>(y.StrCount()))
        return false;
    const char* a = x.m_chars;
    const char* b = y.String();
    for (; n >= 8; a += 8, b += 8, n -= 8)
        if (Word(a) != Word(b))
            return false;
    for (; n > 0; a++, b++, n--)
        if (*a != *b)
            return false;
    return true;
}

void RaiseMaxId(std::uint32_t id, int count)
{
    const std::int64_t end = static_cast<std::int64_t>(id) + count;
    if (end > s_max_id)
        s_max_id = static_cast<int>(end);
}

} // namespace

HashContainer<ParamMapOwnerPair>& ParamMapGenerator::GeneratorMap()
{
    // Destroyed at module exit, with every generator and record.
    static HashContainer<ParamMapOwnerPair> s_generator_map;
    return s_generator_map;
}

void ParamMapGenerator::AllocMap()
{
    // Loaded means the table has its slots: every lookup passes here.
    if (s_loaded)
        return;
    HashContainer<ParamMapOwnerPair>& map = GeneratorMap();
    if (map.m_array.Count() == 0)
        map.Alloc(64);
    FillFromTable();
}

bool ParamMapGenerator::FillFromTable()
{
    if (s_loaded)
        return true;
    // Set first: AddRecord calls back in here through AllocMap, which from
    // now on takes the table to have its slots.
    s_loaded = true;
    if (GeneratorMap().m_array.Count() == 0)
        GeneratorMap().Alloc(64);
    std::uint64_t previous_key = 0;
    for (int i = 0; i < s_param_map_row_count; i++) {
        const s_ParamMapRow& row = s_param_map_table[i];
        if (row.m_owner_key != previous_key) {
            InsertGenerator(row.m_owner_key);
            previous_key = row.m_owner_key;
        }
        AddRecord(row.m_owner_key,
                  new ParamMapItemRecord(row.m_id, row.m_count, row.m_type, row.m_sub_index, row.m_flag,
                                         row.m_version, row.m_path),
                  c_record_step);
        RaiseMaxId(row.m_id, row.m_count);
    }
    return true;
}

ParamMapItemRecord* ParamMapGenerator::FindRecordP(std::uint64_t owner_key, int count, const ec_ParamMapItemType& type,
                                                   int sub_index, const TagPath& path)
{
    AllocMap();
    ParamMapGenerator* generator = FindGenerator(owner_key);
    return generator != nullptr ? generator->FindLive(count, type.m_value, sub_index, path) : nullptr;
}

SSlave<ParamMapItemRecord> ParamMapGenerator::FindRecord(std::uint64_t owner_key, int count,
                                                         const ec_ParamMapItemType& type, int sub_index,
                                                         const TagPath& path)
{
    return SSlave<ParamMapItemRecord>(FindRecordP(owner_key, count, type, sub_index, path));
}

ParamMapItemRecord* ParamMapGenerator::FindLive(int count, std::int32_t code, int sub_index, const TagPath& path) const
{
    if (m_index.empty())
        return nullptr;
    const TextView text(path.Text());
    const std::uint64_t hash = KeyHash(count, code, sub_index, text);
    const std::size_t mask = m_index.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const IndexEntry& entry = m_index[slot];
        if (entry.m_record == nullptr)
            return nullptr;
        if (entry.m_hash != hash)
            continue;
        ParamMapItemRecord* record = entry.m_record;
        if (record->m_count == count && record->m_type.m_value == code && record->m_sub_index == sub_index &&
            record->m_retired == 0 && SameText(text, record->m_path.Text()))
            return record;
    }
}

void ParamMapGenerator::IndexLast()
{
    if (m_index.size() < 2 * static_cast<std::size_t>(m_records.Count())) {
        // Every record again, in record order, into four times as many slots.
        std::size_t slots = 16;
        while (slots < 4 * static_cast<std::size_t>(m_records.Count()))
            slots *= 2;
        m_index.assign(slots, IndexEntry{0, nullptr});
        for (int i = 0; i < m_records.Count(); i++)
            IndexInsert(&m_records.GetM(i));
        return;
    }
    IndexInsert(&m_records.GetM(m_records.Count() - 1));
}

void ParamMapGenerator::IndexInsert(ParamMapItemRecord* record)
{
    const std::uint64_t hash =
        KeyHash(record->m_count, record->m_type.m_value, record->m_sub_index, TextView(record->m_path.Text()));
    const std::size_t mask = m_index.size() - 1;
    std::size_t slot = hash & mask;
    while (m_index[slot].m_record != nullptr)
        slot = (slot + 1) & mask;
    m_index[slot] = IndexEntry{hash, record};
}

int ParamMapGenerator::GetParamId(std::uint64_t owner_key, int count, const ec_ParamMapItemType& type,
                                  int sub_index, const TagPath& path)
{
    // The record itself: the answer keeps no reference to it.
    ParamMapItemRecord* found = FindRecordP(owner_key, count, type, sub_index, path);
    if (found != nullptr) {
        found->m_used = 1;
        return static_cast<int>(found->m_id);
    }
    const int id = s_dynamic_id;
    s_dynamic_id = s_dynamic_id + count;
    AddRecord(owner_key,
              new ParamMapItemRecord(static_cast<std::uint32_t>(id), count, type.m_value, sub_index, 0,
                                     c_dynamic_version, path, 1),
              c_record_step);
    RaiseMaxId(static_cast<std::uint32_t>(id), count);
    return id;
}

SSlave<ParamMapGenerator> ParamMapGenerator::FindByOwnerKey(std::uint64_t owner_key)
{
    AllocMap();
    return SSlave<ParamMapGenerator>(FindGenerator(owner_key));
}

void ParamMapGenerator::MarkUnusedItems()
{
    for (int i = 0; i < m_records.Count(); i++) {
        ParamMapItemRecord& record = m_records.GetM(i);
        if (record.m_used == 0)
            record.m_retired = 1;
    }
}

void ParamMapGenerator::AddRecord(std::uint64_t owner_key, ParamMapItemRecord* record, int count_plus)
{
    AllocMap();
    ParamMapGenerator* generator = FindGenerator(owner_key);
    if (generator == nullptr)
        generator = &InsertGenerator(owner_key);
    Container<ParamMapItemRecord>& records = generator->m_records;
    records.m_array = MoveItemToCont(records.m_array, records.m_count, records.m_count_mem, record, count_plus);
    generator->IndexLast();
}

int ParamMapGenerator::MaxId()
{
    return s_max_id;
}

bool ParamMapGenerator::ShutDown()
{
    return true;
}
