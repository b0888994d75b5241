// ParamMapItemRecord: one binding of a panel control to its host description
// ids, m_id to m_id + m_count - 1, under the key (count, type code,
// sub-index, path text) of its owner's generator.
//
// The record carries its own master, so references taken through
// ParamMapGenerator::FindRecord empty when the record goes. A table record
// holds only its path's text; a dynamic one a copy of the requesting path.
// m_retired records are never matched; m_used marks a record a control
// claimed in this run.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapItemType.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class ParamMapItemRecord {
public:
    ParamMapItemRecord(std::uint32_t id, std::int32_t count, std::int32_t type, std::int32_t sub_index,
                       std::uint8_t retired, double version, const TagPath& path, std::uint8_t used)
        : m_id(id), m_count(count), m_type(type), m_sub_index(sub_index), m_retired(retired),
          m_version(version), m_path(path), m_used(used)
    {
        m_this_sm.MoveObjM(this);
    }
    // A table record: the path's text only.
    ParamMapItemRecord(std::uint32_t id, std::int32_t count, std::int32_t type, std::int32_t sub_index,
                       std::uint8_t retired, double version, const char* path_text)
        : m_id(id), m_count(count), m_type(type), m_sub_index(sub_index), m_retired(retired),
          m_version(version), m_path(path_text), m_used(0)
    {
        m_this_sm.MoveObjM(this);
    }
    ParamMapItemRecord(const ParamMapItemRecord&) = delete;
    ParamMapItemRecord& operator=(const ParamMapItemRecord&) = delete;

    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<ParamMapItemRecord>* ThisSMP() const { return &m_this_sm; }
    virtual SMaster<ParamMapItemRecord>* ThisSMMP() { return &m_this_sm; }
    virtual const SMaster<ParamMapItemRecord>& ThisSM() const { return m_this_sm; }
    virtual SMaster<ParamMapItemRecord>& ThisSMM() { return m_this_sm; }
    virtual ~ParamMapItemRecord() = default;

    SMaster<ParamMapItemRecord> m_this_sm;
    std::uint32_t m_id;
    std::int32_t m_count;
    ec_ParamMapItemType m_type;
    std::int32_t m_sub_index;
    std::uint8_t m_retired;
    double m_version;
    TagPath m_path;
    std::uint8_t m_used;
};
