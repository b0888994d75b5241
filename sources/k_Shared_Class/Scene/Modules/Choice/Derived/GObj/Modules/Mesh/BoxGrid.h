// BoxGrid: axis-aligned boxes filed in the cells of a uniform grid, so that
// two boxes that meet (closed intervals on every axis) share a cell and each
// box is asked about only the boxes in its own cells.
//
// - The cell size is the median of the boxes' largest extents (the largest
//   extent where the median is not positive); the grid's vertices lie half a
//   cell below the lowest corner. Both are fixed when the grid is made.
// - A box that spans more than 64 cells, or whose corners are not finite
//   (NaN for a box that cannot be told), meets every box; a box without
//   "has" meets none.
// - The cells are an open-addressed table, doubled past half full, whose
//   lists are chains in one array: filing a box allocates nothing per cell.
// - Answers come ascending, each index once.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class BoxGrid {
public:
    // Equal only when every coordinate compares equal.
    struct Box {
        bool has = false;
        double lo[3] = {0, 0, 0};
        double hi[3] = {0, 0, 0};
        bool operator==(const Box&) const = default;
    };

    explicit BoxGrid(std::vector<Box> boxes);

    int Count() const { return int(m_boxes.size()); }

    // The boxes after boxI that may meet it.
    void Candidates(int boxI, std::vector<int>& out);
    // The boxes that may meet box, which need not be filed.
    void Near(const Box& box, std::vector<int>& out);
    // Box boxI becomes box; its cells follow from the box alone, so a box
    // that stays as it was costs no table work.
    void Refile(int boxI, const Box& box);

private:
    enum class Kind { none, everywhere, range };
    struct Cells {
        Kind kind = Kind::none;
        std::int64_t lo[3] = {0, 0, 0};
        std::int64_t hi[3] = {0, 0, 0};
        bool operator==(const Cells&) const = default;
    };
    struct Key {
        std::int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key{0, 0, 0};
        int head = -1;
        bool used = false;
    };
    struct Entry {
        int boxI;
        int next;
    };

    static constexpr double c_max_cells = 64;
    static constexpr double c_max_index = 4.0e15;

    static bool IsFinite(const double* v)
    {
        return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
    }
    // Cells next to each other along x take slots next to each other: boxes
    // filed and asked in the order they lie in read the table in runs.
    static std::size_t HashOf(const Key& k)
    {
        return std::size_t(std::uint64_t(k.x) + std::uint64_t(k.y) * 0x9E3779B97F4A7C15ull +
                           std::uint64_t(k.z) * 0xC2B2AE3D27D4EB4Full);
    }
    bool CellIndex(int c, double v, double& out) const;
    Cells CalcCells(const Box& box) const;
    std::size_t FindSlot(const Key& key) const;
    Slot& TakeSlot(const Key& key);
    template <class F>
    static void ForEachKey(const Cells& cells, F f);
    void File(int boxI, const Cells& cells);
    void Unfile(int boxI, const Cells& cells);
    // The boxes after after in the cells, or every box for cells everywhere.
    void Collect(const Cells& cells, int after, std::vector<int>& out);

    double m_size = 1;
    double m_origin[3] = {0, 0, 0};
    std::vector<Box> m_boxes;
    std::vector<Cells> m_cells;
    // The last query that took each box, so that a box in several cells
    // comes once.
    std::vector<int> m_stamp;
    int m_query = 0;
    std::vector<int> m_everywhere;
    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    std::vector<Entry> m_entries;
};

inline BoxGrid::BoxGrid(std::vector<Box> boxes) : m_boxes(std::move(boxes))
{
    const std::size_t n = m_boxes.size();
    m_cells.resize(n);
    m_stamp.assign(n, -1);
    m_slots.resize(std::bit_ceil(4 * n + 4));
    m_entries.reserve(2 * n);
    std::vector<double> extents;
    bool first = true;
    double lo[3] = {0, 0, 0};
    for (const Box& box : m_boxes) {
        if (!box.has || !IsFinite(box.lo) || !IsFinite(box.hi))
            continue;
        double extent = 0;
        for (int c = 0; c < 3; c++) {
            extent = std::max(extent, box.hi[c] - box.lo[c]);
            lo[c] = first ? box.lo[c] : std::min(lo[c], box.lo[c]);
        }
        first = false;
        extents.push_back(extent);
    }
    // The median extent: most boxes then cover a cell or two per axis,
    // whatever few very long ones there are.
    if (!extents.empty()) {
        std::nth_element(extents.begin(), extents.begin() + extents.size() / 2, extents.end());
        m_size = extents[extents.size() / 2];
        if (!(m_size > 0) || !std::isfinite(m_size))
            m_size = *std::max_element(extents.begin(), extents.end());
        if (!(m_size > 0) || !std::isfinite(m_size))
            m_size = 1;
    }
    // Half a cell off the lowest corner, away from the ends of boxes laid
    // out at the cell spacing.
    for (int c = 0; c < 3; c++)
        m_origin[c] = lo[c] - 0.5 * m_size;
    for (std::size_t i = 0; i < n; i++) {
        m_cells[i] = CalcCells(m_boxes[i]);
        File(int(i), m_cells[i]);
    }
}

inline void BoxGrid::Candidates(int boxI, std::vector<int>& out)
{
    Collect(m_cells[std::size_t(boxI)], boxI, out);
}

inline void BoxGrid::Near(const Box& box, std::vector<int>& out)
{
    Collect(CalcCells(box), -1, out);
}

inline void BoxGrid::Refile(int boxI, const Box& box)
{
    if (box == m_boxes[std::size_t(boxI)])
        return;
    m_boxes[std::size_t(boxI)] = box;
    const Cells cells = CalcCells(box);
    if (cells == m_cells[std::size_t(boxI)])
        return;
    Unfile(boxI, m_cells[std::size_t(boxI)]);
    m_cells[std::size_t(boxI)] = cells;
    File(boxI, cells);
}

// False beyond the table's range (or for a coordinate that is not a
// number). The integer conversion rounds as floor does, without the library
// call that thousands of queries would make.
inline bool BoxGrid::CellIndex(int c, double v, double& out) const
{
    const double t = (v - m_origin[c]) / m_size;
    if (!(t >= -c_max_index && t <= c_max_index))
        return false;
    const double whole = double(std::int64_t(t));
    out = whole > t ? whole - 1 : whole;
    return true;
}

// Every step from a coordinate to its cell index rounds monotonically, so
// boxes that meet get cell ranges that meet.
inline BoxGrid::Cells BoxGrid::CalcCells(const Box& box) const
{
    Cells cells;
    if (!box.has)
        return cells;
    cells.kind = Kind::everywhere;
    double count = 1;
    double lo[3], hi[3];
    for (int c = 0; c < 3; c++) {
        if (!CellIndex(c, box.lo[c], lo[c]) || !CellIndex(c, box.hi[c], hi[c]) || !(lo[c] <= hi[c]))
            return cells;
        count *= hi[c] - lo[c] + 1;
    }
    if (count > c_max_cells)
        return cells;
    cells.kind = Kind::range;
    for (int c = 0; c < 3; c++) {
        cells.lo[c] = std::int64_t(lo[c]);
        cells.hi[c] = std::int64_t(hi[c]);
    }
    return cells;
}

// The key's slot, or the free slot where it would go.
inline std::size_t BoxGrid::FindSlot(const Key& key) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = HashOf(key) & mask;
    while (m_slots[at].used && !(m_slots[at].key == key))
        at = (at + 1) & mask;
    return at;
}

inline BoxGrid::Slot& BoxGrid::TakeSlot(const Key& key)
{
    if (2 * (m_used + 1) > m_slots.size()) {
        std::vector<Slot> old(2 * m_slots.size());
        old.swap(m_slots);
        for (const Slot& slot : old)
            if (slot.used)
                m_slots[FindSlot(slot.key)] = slot;
    }
    Slot& slot = m_slots[FindSlot(key)];
    if (!slot.used) {
        slot = Slot{key, -1, true};
        m_used++;
    }
    return slot;
}

template <class F>
inline void BoxGrid::ForEachKey(const Cells& cells, F f)
{
    for (std::int64_t x = cells.lo[0]; x <= cells.hi[0]; x++)
        for (std::int64_t y = cells.lo[1]; y <= cells.hi[1]; y++)
            for (std::int64_t z = cells.lo[2]; z <= cells.hi[2]; z++)
                f(Key{x, y, z});
}

inline void BoxGrid::File(int boxI, const Cells& cells)
{
    if (cells.kind == Kind::everywhere)
        m_everywhere.push_back(boxI);
    if (cells.kind != Kind::range)
        return;
    ForEachKey(cells, [&](const Key& key) {
        Slot& slot = TakeSlot(key);
        m_entries.push_back(Entry{boxI, slot.head});
        slot.head = int(m_entries.size()) - 1;
    });
}

inline void BoxGrid::Unfile(int boxI, const Cells& cells)
{
    if (cells.kind == Kind::everywhere)
        m_everywhere.erase(std::find(m_everywhere.begin(), m_everywhere.end(), boxI));
    if (cells.kind != Kind::range)
        return;
    ForEachKey(cells, [&](const Key& key) {
        int* link = &m_slots[FindSlot(key)].head;
        while (m_entries[std::size_t(*link)].boxI != boxI)
            link = &m_entries[std::size_t(*link)].next;
        *link = m_entries[std::size_t(*link)].next;
    });
}

inline void BoxGrid::Collect(const Cells& cells, int after, std::vector<int>& out)
{
    out.clear();
    if (cells.kind == Kind::none)
        return;
    if (cells.kind == Kind::everywhere) {
        for (int j = after + 1; j < Count(); j++)
            if (m_cells[std::size_t(j)].kind != Kind::none)
                out.push_back(j);
        return;
    }
    const int query = m_query++;
    auto gather = [&](int j) {
        if (j > after && m_stamp[std::size_t(j)] != query) {
            m_stamp[std::size_t(j)] = query;
            out.push_back(j);
        }
    };
    ForEachKey(cells, [&](const Key& key) {
        const Slot& slot = m_slots[FindSlot(key)];
        if (slot.used)
            for (int e = slot.head; e != -1; e = m_entries[std::size_t(e)].next)
                gather(m_entries[std::size_t(e)].boxI);
    });
    for (int j : m_everywhere)
        gather(j);
    std::sort(out.begin(), out.end());
}
