// Container2D<T>: the owning two-dimensional array of item pointers, countU
// rows (the first index) of countV slots. Storage is a master array of countU
// row pointers, each to its own row of countV slots (the layout the row and
// column inserts of array_templates.h work on). A slot is null or an item the
// container owns; destroying it deletes every item row by row, then the rows.
// Copying makes the same counts and deep-copies each item into its slot.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class Container2D {
public:
    Container2D() = default;
    Container2D(const Container2D& src)
    {
        Alloc(src.countU, src.countV);
        for (int u = 0; u < countU; u++)
            for (int v = 0; v < countV; v++)
                if (src.m_array[u][v] != nullptr)
                    SetItemP(u, v, new T(*src.m_array[u][v]));
    }
    Container2D& operator=(const Container2D&) = delete;
    virtual ~Container2D() { Free(); }

    int CountU() const { return countU; }
    int CountV() const { return countV; }

    // An empty container becomes countU x countV empty slots.
    void Alloc(int count_u, int count_v)
    {
        ASRT(countU==0 && countV==0 && count_u>=0 && count_v>=0);
        if (count_u == 0 || count_v == 0)
            return;
        m_array = AllocItems<T**>(count_u);
        for (int u = 0; u < count_u; u++) {
            m_array[u] = AllocItems<T*>(count_v);
            for (int v = 0; v < count_v; v++)
                m_array[u][v] = nullptr;
        }
        countU = count_u;
        countV = count_v;
    }

    // Deletes every item and the rows: back to 0 x 0.
    void DeleteAll() { Free(); }

    const T* GetItemP(int u, int v) const
    {
        ASRT(u>=0 && u<countU && v>=0 && v<countV);
        return m_array[u][v];
    }
    T* GetItemMP(int u, int v)
    {
        ASRT(u>=0 && u<countU && v>=0 && v<countV);
        return m_array[u][v];
    }
    // The container takes the item over; the slot must be empty.
    void SetItemP(int u, int v, T* item)
    {
        ASRT(u>=0 && u<countU && v>=0 && v<countV && m_array[u][v]==NULL);
        m_array[u][v] = item;
    }

    T*** m_array = nullptr;
    int countU = 0;
    int countV = 0;

private:
    void Free()
    {
        for (int u = 0; u < countU; u++) {
            for (int v = 0; v < countV; v++)
                delete m_array[u][v];
            std::free(static_cast<void*>(m_array[u]));
        }
        if (m_array != nullptr)
            std::free(static_cast<void*>(m_array));
        m_array = nullptr;
        countU = 0;
        countV = 0;
    }
};
