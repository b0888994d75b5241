// DynamicGrid<T>: the two-dimensional growable array. Item (u, v) is position
// v of row u; u is the first ("master") index, v the second ("slave") one.
//
// Invariants: 0 <= CountU <= CountMemU and 0 <= CountV <= CountMemV. The
// master block holds CountMemU row slots; when CountMemV > 0 every slot holds
// a block of CountMemV items, otherwise every slot is null. Items below the
// counts are constructed (arithmetic types as 0); items leave through ResetU
// and ResetV, which run their destructors. Rows are blocks of their own, so
// rows swap as pointers and a new row moves no item, while a new column widens
// every row. Growth is by the caller's countplus, never by doubling; memory
// goes back only on destruction and at the start of Set.
//
// Alloc, which sizes a grid once, takes the master slots and its rows in a
// single allocation (a slab) instead of one per row. New rows get blocks of
// their own and a larger master moves out of the slab, so no row moves; a new
// width gives every row a block of its own. The master block has one slot
// beyond CountMemU: null, or the slab that holds rows.
//
// The four boundary edges run around the grid from (0, 0):
//   0: (i, 0)                 i < CountU
//   1: (CountU-1, i)          i < CountV
//   2: (CountU-1-i, CountV-1) i < CountU
//   3: (0, CountV-1-i)        i < CountV
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class DynamicGrid {
public:
    DynamicGrid() : m_array(nullptr), m_countU(0), m_countV(0), m_count_memU(0), m_count_memV(0) {}

    // A member-wise copy would share the blocks; Set makes a copy.
    DynamicGrid(const DynamicGrid&) = delete;
    DynamicGrid& operator=(const DynamicGrid&) = delete;

    virtual ~DynamicGrid() { ReleaseMem(); }

    // Counts and checks

    int CountU() const { return m_countU; }
    int CountV() const { return m_countV; }
    int CountMemU() const { return m_count_memU; }
    int CountMemV() const { return m_count_memV; }
    Pair<int, int> CountUV() const { return Pair<int, int>{m_countU, m_countV}; }

    bool IsValidI(int indexU, int indexV) const
    {
        return indexU >= 0 && indexU < m_countU && indexV >= 0 && indexV < m_countV;
    }
    bool IsValidCnt(const Pair<int, int>& uv) const { return m_countU == uv.m_first && m_countV == uv.m_second; }

    // Access

    const T* operator[](int index) const
    {
        ASRT(index >= 0 && index < CountU());
        return m_array[index];
    }
    T* operator[](int index)
    {
        ASRT(index >= 0 && index < CountU());
        return m_array[index];
    }

    const T& Get(int indexU, int indexV) const
    {
        ASRT(IsValidI(indexU, indexV));
        return m_array[indexU][indexV];
    }
    T& GetM(int indexU, int indexV)
    {
        ASRT(IsValidI(indexU, indexV));
        return m_array[indexU][indexV];
    }

    const T& EdgPnt(int type, int i) const
    {
        switch (type) {
        case 0: return Get(i, 0);
        case 1: return Get(m_countU - 1, i);
        case 2: return Get(m_countU - 1 - i, m_countV - 1);
        case 3: return Get(0, m_countV - 1 - i);
        default: ASRT(false); __builtin_unreachable();
        }
    }
    T& EdgPntM(int type, int i)
    {
        switch (type) {
        case 0: return GetM(i, 0);
        case 1: return GetM(m_countU - 1, i);
        case 2: return GetM(m_countU - 1 - i, m_countV - 1);
        case 3: return GetM(0, m_countV - 1 - i);
        default: ASRT(false); __builtin_unreachable();
        }
    }

    // Writes the list edgpnt (any array with Count and Get) onto edge type,
    // item k to the edge's position k (dir 0) or length - 1 - k (dir 1), by
    // T's assignment. Another edge or direction writes nothing.
    template <class Vec>
    void SetEdg(const Vec& edgpnt, int type, int dir)
    {
        if (type < 0 || type > 3 || (dir != 0 && dir != 1))
            return;
        if (type == 0 || type == 2)
            ASRT(edgpnt.Count() == CountU());
        else
            ASRT(edgpnt.Count() == CountV());
        const int n = edgpnt.Count();
        for (int k = 0; k < n; k++)
            EdgPntM(type, dir == 0 ? k : n - 1 - k) = edgpnt.Get(k);
    }

    // The grid read from one of its corners: type 0 from (0, 0), then
    // (0, CountV-1), (CountU-1, CountV-1) and (CountU-1, 0). With j = 0 this is
    // edge (4 - type) mod 4.
    const T& ExGridIndexed(int type, int i, int j) const
    {
        switch (type) {
        case 0: return Get(i, j);
        case 1: return Get(j, m_countV - 1 - i);
        case 2: return Get(m_countU - 1 - i, m_countV - 1 - j);
        case 3: return Get(m_countU - 1 - j, i);
        default: ASRT(false); __builtin_unreachable();
        }
    }

    // Allocation and size

    // Serves a fresh grid only: one that merely has zero counts still holds memory.
    void Alloc(int countU, int countV)
    {
        ASRT(CountU() == 0 && CountV() == 0);
        ASRT(CountMemU() == 0 && CountMemV() == 0);
        // Negative counts would leave a grid whose counts no block backs.
        ASRT(countU>=0 && countV>=0);
        m_countU = countU;
        m_count_memU = countU;
        m_countV = countV;
        m_count_memV = countV;
        if (countU > 0 && countV > 0) {
            AllocSlab();
        } else if (countU > 0) {
            m_array = AllocItems<T*>(countU + 1);
            for (int u = 0; u <= countU; u++)
                m_array[u] = nullptr;
        } else {
            m_array = nullptr;
        }
        for (int u = 0; u < countU; u++)
            Construct(m_array[u], 0, countV);
    }

    // A copy of the window intrU x intrV of old.
    void AllocINTR(const DynamicGrid& old, const Interval& intrU, const Interval& intrV)
    {
        ASRT(intrU.Is() && intrV.Is());
        Alloc(intrU.Size(), intrV.Size());
        for (int i = 0; i < intrU.Size(); i++)
            for (int j = 0; j < intrV.Size(); j++)
                m_array[i][j] = old.Get(intrU.ItemI(i), intrV.ItemI(j));
    }

    DynamicGrid& Set(const DynamicGrid& old)
    {
        if (&old == this)
            return *this;
        ReleaseMem();
        Alloc(old.CountU(), old.CountV());
        ASRT(IsValidCnt(old.CountUV()));
        for (int u = 0; u < m_countU; u++)
            CopyItems(m_array[u], old.m_array[u], m_countV);
        return *this;
    }

    // Exchanges the contents (blocks and counts) with other; no item moves.
    void Swap(DynamicGrid& other)
    {
        std::swap(m_array, other.m_array);
        std::swap(m_countU, other.m_countU);
        std::swap(m_countV, other.m_countV);
        std::swap(m_count_memU, other.m_count_memU);
        std::swap(m_count_memV, other.m_count_memV);
    }

    // The memory stays.
    void ResetU(int count)
    {
        ASRT(count<=CountU());
        // A negative count would destroy before the first row.
        ASRT(count>=0);
        for (int u = count; u < m_countU; u++)
            Destroy(m_array[u], 0, m_countV);
        m_countU = count;
    }
    void ResetV(int count)
    {
        ASRT(count<=CountV());
        ASRT(count>=0);
        for (int u = 0; u < m_countU; u++)
            Destroy(m_array[u], count, m_countV);
        m_countV = count;
    }

    // The last row goes; the last row of all takes the width with it. The
    // memory stays.
    void DeleteLastU()
    {
        ASRT(CountU());
        if (m_countU == 1) {
            ResetV(0);
            ResetU(0);
        } else {
            ResetU(m_countU - 1);
        }
    }

    void AddEmptyU(int countplus)
    {
        ASRT(countplus>=1);
        if (!EmptyMemU())
            ReAllocMemU(m_count_memU + countplus);
        Construct(m_array[m_countU], 0, m_countV);
        m_countU = m_countU + 1;
    }

    void AddEmptyV(int countplus)
    {
        ASRT(countplus>=1);
        if (!EmptyMemV())
            ReAllocMemV(m_count_memV + countplus);
        for (int u = 0; u < m_countU; u++)
            Construct(m_array[u], m_countV, m_countV + 1);
        m_countV = m_countV + 1;
    }

    // New row slots get blocks of the current width, their items not constructed.
    void ReAllocMemU(int cnt_memU)
    {
        ASRT(cnt_memU>0);
        if (m_count_memU >= cnt_memU)
            return;
        char* const slab = Slab();
        if (slab != nullptr && IsMasterInSlab(slab)) {
            T** master = AllocItems<T*>(cnt_memU + 1);
            std::memcpy(static_cast<void*>(master), static_cast<const void*>(m_array), ArrayBytes<T*>(m_count_memU));
            m_array = master;
        } else {
            m_array = m_count_memU > 0 ? ReAllocItems(m_array, cnt_memU + 1) : AllocItems<T*>(cnt_memU + 1);
        }
        for (int u = m_count_memU; u < cnt_memU; u++)
            m_array[u] = NewRowBlock();
        m_array[cnt_memU] = reinterpret_cast<T*>(slab);
        m_count_memU = cnt_memU;
    }

    // Widens every row slot; the new items are not constructed. A smaller
    // width changes nothing, so items in use never fall off a row.
    void ReAllocMemV(int cnt_memV)
    {
        ASRT(cnt_memV>0);
        if (m_count_memV >= cnt_memV)
            return;
        OwnRows();
        for (int u = 0; u < m_count_memU; u++)
            m_array[u] = m_array[u] != nullptr ? ReAllocItems(m_array[u], cnt_memV) : AllocItems<T>(cnt_memV);
        m_count_memV = cnt_memV;
    }

    // Row and column transfers

    // Exchanges the row pointers; no item moves.
    void SwapInMaster(int r1, int r2)
    {
        ASRT(r1 < CountU() && r2 < CountU());
        // A negative row would read before the master block.
        ASRT(r1>=0 && r2>=0);
        T* row = m_array[r1];
        m_array[r1] = m_array[r2];
        m_array[r2] = row;
    }

    // Moves rows index .. CountU-count-1 up by count places, highest first;
    // rows index .. index+count-1 keep their old items for the caller to overwrite.
    void ShiftInMaster(int index, int count)
    {
        if (m_countV == 0 || m_countU - (index + count) < 1)
            return;
        for (int r = m_countU - count - 1; r >= index; r--) {
            T* to = (*this)[r + count];
            const T* from = (*this)[r];
            for (int v = 0; v < m_countV; v++)
                to[v] = from[v];
        }
    }

    void CropInMasterArray(int startI, int count)
    {
        ASRT((startI + count) <= CountU());
        for (int u = 0; u < count; u++) {
            T* to = (*this)[u];
            const T* from = (*this)[startI + u];
            for (int v = 0; v < m_countV; v++)
                to[v] = from[v];
        }
        ResetU(count);
    }

    void CropInSlaveArray(int startI, int count)
    {
        ASRT((startI + count) <= CountV());
        // A negative start would read before each row.
        ASRT(startI>=0);
        for (int u = 0; u < m_countU; u++) {
            T* row = m_array[u];
            for (int v = 0; v < count; v++)
                row[v] = row[startI + v];
        }
        ResetV(count);
    }

    // Column indexV, one element per row.
    void ExportMasterArray(ObjectArray<T>& out, int indexV) const
    {
        ASRT(indexV < CountV() && CountU()>0);
        ReAllocObjArray(out.m_array, m_countU, out.m_count, out.m_count_mem);
        for (int u = 0; u < m_countU; u++)
            out.GetM(u) = Get(u, indexV);
    }

    // Row indexU, one element per column.
    void ExportSlaveArray(ObjectArray<T>& out, int indexU) const
    {
        ASRT(indexU < CountU() && CountV()>0);
        const T* row = (*this)[indexU];
        ReAllocObjArray(out.m_array, m_countV, out.m_count, out.m_count_mem);
        CopyItems(out.m_array, row, m_countV);
    }

    // vec is any array with Count and Get: one item per row goes to column indexV.
    template <class Vec>
    void SetMaster(const Vec& vec, int indexV)
    {
        ASRT(vec.Count() == CountU());
        for (int u = 0; u < m_countU; u++)
            GetM(u, indexV) = vec.Get(u);
    }

    // One item per column goes to row indexU.
    template <class Vec>
    void SetSlave(const Vec& vec, int indexU)
    {
        ASRT(vec.Count() == CountV());
        for (int v = 0; v < m_countV; v++)
            GetM(indexU, v) = vec.Get(v);
    }

    // Row by row: a00 a01 a02, a10 a11 a12, a20 a21 a22.
    void Set3x3(const T& a00, const T& a01, const T& a02, const T& a10, const T& a11, const T& a12, const T& a20,
                const T& a21, const T& a22)
    {
        ASRT(CountU() == 3 && CountV() == 3);
        T* r0 = m_array[0];
        T* r1 = m_array[1];
        T* r2 = m_array[2];
        r0[0] = a00;
        r0[1] = a01;
        r0[2] = a02;
        r1[0] = a10;
        r1[1] = a11;
        r1[2] = a12;
        r2[0] = a20;
        r2[1] = a21;
        r2[2] = a22;
    }

    // Matrix product

    // This empty grid becomes the matrix product A B (rows first), of A.CountU() rows and columns.
    void DotAB(const DynamicGrid& A, const DynamicGrid& B)
    {
        ASRT(A.CountU() == B.CountV());
        ASRT(A.CountV() == B.CountU());
        const int n = A.CountU();
        Alloc(n, n);
        for (int i = 0; i < n; i++) {
            for (int j = 0; j < n; j++) {
                T& c = m_array[i][j];
                c = T();
                for (int k = 0; k < A.CountV(); k++)
                    c = c + A.m_array[i][k] * B.m_array[k][j];
            }
        }
    }

private:
    // Asserts the U counts and answers whether a row slot is free.
    bool EmptyMemU() const
    {
        ASRT(CountU()<=CountMemU());
        return m_countU < m_count_memU;
    }
    bool EmptyMemV() const
    {
        ASRT(CountV()<=CountMemV());
        return m_countV < m_count_memV;
    }

    // A block of the current width, or null when the width is 0.
    T* NewRowBlock() const { return m_count_memV > 0 ? AllocItems<T>(m_count_memV) : nullptr; }

    // The slab: a head that holds its row count, the master slots of Alloc
    // (one beyond the rows), then the rows, at T's alignment.
    static constexpr std::size_t kSlabHead = alignof(std::max_align_t);
    static std::size_t SlabItemsAt(int rows)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        const std::size_t end = kSlabHead + ArrayBytes<T*>(rows + 1);
        return (end + alignof(T) - 1) / alignof(T) * alignof(T);
    }

    char* Slab() const { return m_count_memU > 0 ? reinterpret_cast<char*>(m_array[m_count_memU]) : nullptr; }
    bool IsMasterInSlab(const char* slab) const { return reinterpret_cast<const char*>(m_array) == slab + kSlabHead; }
    bool IsRowInSlab(const T* row, const char* slab) const
    {
        std::int32_t rows;
        std::memcpy(&rows, slab, sizeof(rows));
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(row);
        const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(slab) + SlabItemsAt(rows);
        return at >= first && at < first + ArrayBytes<T>(m_count_memV) * std::size_t(rows);
    }

    void AllocSlab()
    {
        const std::int32_t rows = m_count_memU;
        const std::size_t items = SlabItemsAt(rows);
        const std::size_t row = ArrayBytes<T>(m_count_memV);
        char* slab = static_cast<char*>(SysAlloc(items + row * std::size_t(rows)));
        std::memcpy(slab, &rows, sizeof(rows));
        m_array = reinterpret_cast<T**>(slab + kSlabHead);
        for (int u = 0; u < rows; u++)
            m_array[u] = reinterpret_cast<T*>(slab + items + row * std::size_t(u));
        m_array[rows] = reinterpret_cast<T*>(slab);
    }

    // Before the rows widen, those of the slab move, bytes as they are (as a
    // reallocation would move them), into blocks of their own.
    void OwnRows()
    {
        char* const slab = Slab();
        if (slab == nullptr)
            return;
        for (int u = 0; u < m_count_memU; u++) {
            if (!IsRowInSlab(m_array[u], slab))
                continue;
            T* own = AllocItems<T>(m_count_memV);
            std::memcpy(static_cast<void*>(own), static_cast<const void*>(m_array[u]), ArrayBytes<T>(m_count_memV));
            m_array[u] = own;
        }
        if (IsMasterInSlab(slab)) {
            T** master = AllocItems<T*>(m_count_memU + 1);
            std::memcpy(static_cast<void*>(master), static_cast<const void*>(m_array), ArrayBytes<T*>(m_count_memU));
            m_array = master;
        }
        m_array[m_count_memU] = nullptr;
        std::free(static_cast<void*>(slab));
    }

    // Value-initialisation: arithmetic items become 0, classes run their default constructor.
    static void Construct(T* row, int from, int to)
    {
        for (int v = from; v < to; v++)
            new (static_cast<void*>(row + v)) T();
    }

    static void Destroy(T* row, int from, int to)
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (int v = from; v < to; v++)
                row[v].~T();
    }

    // Byte for byte where that is a copy; an item that owns something is
    // assigned, so that two grids never own the same object.
    static void CopyItems(T* to, const T* from, int count)
    {
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (count > 0)
                std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), ArrayBytes<T>(count));
        } else {
            for (int v = 0; v < count; v++)
                to[v] = from[v];
        }
    }

    // What the destructor does: every item destroyed, every block freed.
    void ReleaseMem()
    {
        ResetV(0);
        ResetU(0);
        char* const slab = Slab();
        for (int u = 0; u < m_count_memU; u++)
            if (slab == nullptr || !IsRowInSlab(m_array[u], slab))
                std::free(static_cast<void*>(m_array[u]));
        if (slab == nullptr || !IsMasterInSlab(slab))
            std::free(static_cast<void*>(m_array));
        std::free(static_cast<void*>(slab));
        m_array = nullptr;
        m_count_memU = 0;
        m_count_memV = 0;
    }

    T** m_array;
    std::int32_t m_countU;
    std::int32_t m_countV;
    std::int32_t m_count_memU;
    std::int32_t m_count_memV;
};

// Layout of every instance: vtable pointer, master block, four 32-bit counts.
static_assert(sizeof(DynamicGrid<double>) == 32);

extern template class DynamicGrid<double>;
extern template class DynamicGrid<float>;
extern template class DynamicGrid<int>;
