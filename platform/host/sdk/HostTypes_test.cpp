#include "platform/host/sdk/HostTypes.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace HostTypes_test {

// Every id set is found with its value, and an id never set is not, whether
// the ids run without gaps, with gaps, from a negative first id or out of
// order (where the list is searched one by one).
TEST(BaseContainer, EachIdFindsItsOwnValue)
{
    const std::vector<std::vector<Int32>> orders = {
        {0, 1, 2, 3, 4}, {0, 2, 3, 7, 8}, {5, 6, 9, 10}, {-3, -2, 0, 1}, {4, 1, 3, 0}, {2, 3, 4, 1}};
    for (const std::vector<Int32>& ids : orders) {
        BaseContainer bc;
        for (Int32 id : ids)
            bc.SetInt32(id, 100 + id);
        for (Int32 id = -5; id <= 12; id++) {
            const bool set = std::find(ids.begin(), ids.end(), id) != ids.end();
            EXPECT_EQ(bc.GetInt32(id, -1), set ? 100 + id : -1) << "id " << id << " of " << ids.size();
        }
    }
}

} // namespace HostTypes_test
