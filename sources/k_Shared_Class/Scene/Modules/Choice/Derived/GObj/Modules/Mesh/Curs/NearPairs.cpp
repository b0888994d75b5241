#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/NearPairs.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

void SortAlong(const std::vector<Vec3<double>>& pnts, double Vec3<double>::*axis, std::vector<int>& order)
{
    constexpr int c_bits = 8;
    constexpr int c_passes = (64 + c_bits - 1) / c_bits;
    constexpr std::size_t c_buckets = std::size_t(1) << c_bits;
    constexpr std::size_t c_insertion = 48;
    if (order.size() < 2)
        return;
    const std::size_t n = order.size();
    // Negative numbers reverse their order, positive ones go above them;
    // -0 and +0 compare equal and may fall either way.
    auto key_of = [&](int i) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(pnts[std::size_t(i)].*axis);
        return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t(1) << 63);
    };
    if (n <= c_insertion) {
        // A few points: an insertion sort on the same keys, as stable,
        // without the passes' bucket counts and buffers.
        std::uint64_t keys[c_insertion];
        for (std::size_t i = 0; i < n; i++)
            keys[i] = key_of(order[i]);
        for (std::size_t i = 1; i < n; i++) {
            const std::uint64_t key = keys[i];
            const int item = order[i];
            std::size_t k = i;
            for (; k > 0 && key < keys[k - 1]; k--) {
                keys[k] = keys[k - 1];
                order[k] = order[k - 1];
            }
            keys[k] = key;
            order[k] = item;
        }
        return;
    }
    // Every slot is written before it is read: no zeroing.
    std::unique_ptr<std::uint64_t[]> keys = std::make_unique_for_overwrite<std::uint64_t[]>(n);
    std::unique_ptr<std::uint64_t[]> keys_to = std::make_unique_for_overwrite<std::uint64_t[]>(n);
    std::unique_ptr<int[]> order_to = std::make_unique_for_overwrite<int[]>(n);
    // The bits in which some key differs from the first: only their digits
    // are counted and passed over. Gathered as the keys are made, in one
    // walk over the points.
    const std::uint64_t key0 = key_of(order[0]);
    std::uint64_t differ = 0;
    for (std::size_t i = 0; i < n; i++) {
        const std::uint64_t key = key_of(order[i]);
        keys[i] = key;
        differ |= key ^ key0;
    }
    int* from = order.data();
    int* to = order_to.get();
    for (int pass = 0; pass < c_passes; pass++) {
        if (((differ >> (pass * c_bits)) & (c_buckets - 1)) == 0)
            continue;
        std::uint32_t count[c_buckets] = {};
        for (std::size_t i = 0; i < n; i++)
            count[(keys[i] >> (pass * c_bits)) & (c_buckets - 1)]++;
        std::uint32_t sum = 0;
        for (std::size_t b = 0; b < c_buckets; b++)
            sum += std::exchange(count[b], sum);
        for (std::size_t i = 0; i < n; i++) {
            const std::uint32_t at = count[(keys[i] >> (pass * c_bits)) & (c_buckets - 1)]++;
            keys_to[at] = keys[i];
            to[at] = from[i];
        }
        keys.swap(keys_to);
        std::swap(from, to);
    }
    if (from != order.data())
        std::copy(from, from + n, order.data());
}
