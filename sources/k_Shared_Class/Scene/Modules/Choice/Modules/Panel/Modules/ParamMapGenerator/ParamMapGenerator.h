// ParamMapGenerator: the parameter map, which gives every panel control the
// same host description id on every load. A generator holds the records of
// one owner class (the object, utility or option class whose panel holds the
// control); the process-wide owner table holds one generator per owner key.
//
// The table is filled from s_param_map_table on first use (AllocMap). A key
// that a record holds, not retired, answers the record's id; any other key
// gets the next dynamic id, 6219 upwards in request order, and a record that
// answers it again in this run. MarkUnusedItems retires what no control
// claimed. MaxId is one above the largest id any record holds.
//
// The owner table reserves room for 64 more owners at each insertion (64
// slots, 128 at the first owner, 256 at the 34th); record lists grow by 64.
// Released at module exit: references to records and generators then empty.
//
// A lookup takes the owner's first live record of the key in record order.
// Each generator keeps an index beside its records: an open-addressing table
// of (key hash, record) by the hash of the key (count, code, sub-index,
// text), linear probing, filled in record order and never thinned, so that
// records of one key lie along one probe run in record order and a lookup
// still meets the first match first.
#pragma once

#include <cstdint>
#include <vector>

#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapItemRecord.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/HashContainer.h"
#include "_KTL_/Data_Structures/DataTypes/HashKeySimple.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"

class ParamMapGenerator;
using ParamMapOwnerKey = HashKeySimple<unsigned long long, unsigned long long>;
using ParamMapOwnerPair = Pair<ParamMapOwnerKey, ParamMapGenerator>;

class ParamMapGenerator {
public:
    ParamMapGenerator() { m_this_sm.MoveObjM(this); }
    ParamMapGenerator(const ParamMapGenerator&) = delete;
    ParamMapGenerator& operator=(const ParamMapGenerator&) = delete;

    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<ParamMapGenerator>* ThisSMP() const { return &m_this_sm; }
    virtual SMaster<ParamMapGenerator>* ThisSMMP() { return &m_this_sm; }
    virtual const SMaster<ParamMapGenerator>& ThisSM() const { return m_this_sm; }
    virtual SMaster<ParamMapGenerator>& ThisSMM() { return m_this_sm; }
    virtual ~ParamMapGenerator() = default;

    // The first host id of the control keyed so; a key without a live record
    // takes count dynamic ids and a record of them.
    static int GetParamId(std::uint64_t owner_key, int count, const ec_ParamMapItemType& type, int sub_index,
                          const TagPath& path);
    // The first live record of the owner with this count, code, sub-index
    // and path text (item lists are not compared), or an empty reference.
    static SSlave<ParamMapItemRecord> FindRecord(std::uint64_t owner_key, int count, const ec_ParamMapItemType& type,
                                                 int sub_index, const TagPath& path);
    // The same record itself, or null.
    static ParamMapItemRecord* FindRecordP(std::uint64_t owner_key, int count, const ec_ParamMapItemType& type,
                                           int sub_index, const TagPath& path);
    static SSlave<ParamMapGenerator> FindByOwnerKey(std::uint64_t owner_key);
    // Retires every record that no control claimed.
    void MarkUnusedItems();
    // Appends record (now the map's) to its owner's generator, made when
    // missing; a full record list grows by count_plus.
    static void AddRecord(std::uint64_t owner_key, ParamMapItemRecord* record, int count_plus);
    // Makes the owner table, gives it slots and loads the table once.
    static void AllocMap();
    static bool FillFromTable();
    static int MaxId();
    static bool ShutDown();

    // The process-wide owner table; for tests that count its slots and owners.
    static HashContainer<ParamMapOwnerPair>& GeneratorMap();

    // The first live record of the key, or null.
    ParamMapItemRecord* FindLive(int count, std::int32_t code, int sub_index, const TagPath& path) const;
    // Enters the last record of m_records into the index.
    void IndexLast();

    SMaster<ParamMapGenerator> m_this_sm;
    std::uint64_t m_owner_key = 0;
    Container<ParamMapItemRecord> m_records;

private:
    struct IndexEntry {
        std::uint64_t m_hash;
        ParamMapItemRecord* m_record; // null: an empty slot
    };
    void IndexInsert(ParamMapItemRecord* record);

    // A power of two of slots, at least twice the records.
    std::vector<IndexEntry> m_index;
};
