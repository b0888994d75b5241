// The first byte of an input of the object record's fuzz target: which host
// object class reads the record that follows (the byte modulo the count).
// The seed writers of each class put their byte in front of their records.
#pragma once

#include <cstdint>
#include <vector>

namespace orbak_testing {

enum ObjectRecordClass : std::uint8_t {
    kOrbakObjRecord = 0,
    kWallObjRecord = 1,
    kFloorObjRecord = 2,
    kElementObjRecord = 3,
    kFenceObjRecord = 4,
    kLineRailingObjRecord = 5,
    kWinDoorObjRecord = 6,
    kWindowObjRecord = 7,
    kShinglesObjRecord = 8,
    kStairRailingObjRecord = 9,
    kObjectRecordClasses
};

inline std::vector<std::uint8_t> ClassRecord(ObjectRecordClass c, const std::vector<std::uint8_t>& record)
{
    std::vector<std::uint8_t> out{c};
    out.insert(out.end(), record.begin(), record.end());
    return out;
}

} // namespace orbak_testing
