// s_param_map_table: every binding of a panel parameter to a host
// description id that the earlier versions handed out, generated at build
// time from ParamMapTable.txt (tools/parammap) as constant data.
//
// Rows of one owner stand together, owners in the slot order of a 256-slot
// table; s_param_map_row_count rows are followed by a terminator (owner key
// 0) that no loader reads. Ids of 5.2507 and 2018.1 run in one sequence over
// all owners; 5.2036 ids are numbered per owner.
#pragma once

#include <cstdint>

struct s_ParamMapRow {
    std::uint64_t m_owner_key;
    std::uint32_t m_id;
    std::int32_t m_count;
    std::int32_t m_type;
    std::int32_t m_sub_index;
    std::uint8_t m_flag;
    double m_version;
    const char* m_path;
};

extern const s_ParamMapRow s_param_map_table[];
extern const int s_param_map_row_count;
