// The old records that an object of an older version stored on itself, each
// read into a legacy tag and moved to a tag of one of the object's groups
// (its "Data", its "Roof"), or, without a place, read and dropped. Every
// record of one table was last stored by the same version; the paths to
// their places are resolved by tag names as of one later version.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Smart/SObject.h"

class HCell;
class LegacyTag;

struct LegacyRecord {
    int index;
    const char* name;
    std::uint64_t key;
    // The tag's index in the group; -1: read and dropped.
    int target_index;
};

// Where the records go: the object's class and its group tag.
struct LegacyGroup {
    const char* class_name;
    std::uint64_t class_key;
    int tag_index;
    const char* tag_name;
    std::uint64_t group_key;
};

class LegacyRecords {
public:
    template <std::size_t N>
    LegacyRecords(const LegacyRecord (&records)[N], double last_version, double path_version, const LegacyGroup& group)
        : m_records(records), m_count(static_cast<int>(N)), m_last_version(last_version), m_path_version(path_version), m_group(group)
    {
    }

    // The index of the record of that name (and value class when key is
    // given) that applies to version nearer than best, which it then
    // narrows; -1.
    int Find(const char* name, const std::uint64_t* key, double version, double& best) const;
    bool HasName(const char* name) const;
    // The legacy tag of the record of that index into holder, owned by
    // owner; false, holder untouched, for an index of no record.
    bool Alloc(int index, HCell* owner, SObject<LegacyTag>& holder) const;

private:
    const LegacyRecord* m_records;
    int m_count;
    double m_last_version;
    double m_path_version;
    LegacyGroup m_group;
};
