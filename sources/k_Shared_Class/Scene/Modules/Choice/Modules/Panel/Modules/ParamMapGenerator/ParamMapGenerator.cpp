#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"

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
    HashContainer<ParamMapOwnerPair>& map = GeneratorMap();
    if (map.m_array.Count() == 0)
        map.Alloc(64);
    FillFromTable();
}

bool ParamMapGenerator::FillFromTable()
{
    if (s_loaded)
        return true;
    // Set first: AddRecord calls back in here through AllocMap.
    s_loaded = true;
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

SSlave<ParamMapItemRecord> ParamMapGenerator::FindRecord(std::uint64_t owner_key, int count,
                                                         const ec_ParamMapItemType& type, int sub_index,
                                                         const TagPath& path)
{
    AllocMap();
    ParamMapGenerator* generator = FindGenerator(owner_key);
    if (generator == nullptr)
        return SSlave<ParamMapItemRecord>();
    const Container<ParamMapItemRecord>& records = generator->m_records;
    for (int i = 0; i < records.Count(); i++) {
        ParamMapItemRecord* record = records.m_array[i];
        if (record->m_count != count || record->m_type.m_value != type.m_value || record->m_sub_index != sub_index ||
            record->m_retired != 0)
            continue;
        if (record->m_path.Text().Cmp(path.Text()) == 0)
            return SSlave<ParamMapItemRecord>(record);
    }
    return SSlave<ParamMapItemRecord>();
}

int ParamMapGenerator::GetParamId(std::uint64_t owner_key, int count, const ec_ParamMapItemType& type,
                                  int sub_index, const TagPath& path)
{
    SSlave<ParamMapItemRecord> found = FindRecord(owner_key, count, type, sub_index, path);
    if (found.IsObj()) {
        found.ObjM().m_used = 1;
        return static_cast<int>(found.Obj().m_id);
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
}

int ParamMapGenerator::MaxId()
{
    return s_max_id;
}

bool ParamMapGenerator::ShutDown()
{
    return true;
}
