// SContainer<T>: the shared record of the SPointer<T> references to one
// object, and also the list type whose elements are SPointer<T>.
//
// As a record: m_sp lists the free references (it does not own them), m_ref
// the references that are elements of SContainer<T> lists, each as {list,
// index}, owned. The object has m_sp.Count() + m_ref.Count() references.
// As a list: m_sp holds the elements, a null slot being no element; Delete
// deletes an element and keeps the records of the moved ones on their new
// positions. Destroying an SContainer deletes its {list, index} records and
// frees both blocks; the SPointer<T> of m_sp are not touched.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Smart/Legacy/SPointer.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
struct SContainerObjRef {
    // Element index of list refers to the object.
    SContainer<T>* list;
    int index;
};

template <class T>
class SContainer {
public:
    SContainer() = default;
    // A copy would list references that do not know it.
    SContainer(const SContainer&) = delete;
    SContainer& operator=(const SContainer&) = delete;

    const SPointer<T>* GetSP(int index) const
    {
        const int count = m_sp.Count();
        ASRT(index>=0 && index<count);
        return m_sp.m_array[index];
    }
    SPointer<T>* GetSP_M(int index)
    {
        const int count = m_sp.Count();
        ASRT(index>=0 && index<count);
        return m_sp.m_array[index];
    }

    // Deletes the list element at index, which releases its reference. fast
    // moves the last element into the gap; otherwise the later elements move
    // down one place, keeping their order.
    void Delete(int index, bool fast)
    {
        const int count = m_sp.Count();
        ASRT(index>=0 && index<count);
        // The slot still holds the element while it is released: its record
        // finds it there.
        if (m_sp.m_array[index] != nullptr) {
            delete m_sp.m_array[index];
            m_sp.m_array[index] = nullptr;
        }
        if (count == 1) {
            m_sp.SetCount(0);
            return;
        }
        const int last = count - 1;
        if (index != last) {
            if (fast) {
                SPointer<T>* moved = m_sp.m_array[last];
                m_sp.m_array[index] = moved;
                m_sp.m_array[last] = nullptr;
                if (moved != nullptr)
                    moved->ReIndexSContainerItem(this, last, index);
            } else {
                for (int i = index + 1; i < count; i++) {
                    SPointer<T>* moved = m_sp.m_array[i];
                    m_sp.m_array[i - 1] = moved;
                    m_sp.m_array[i] = nullptr;
                    if (moved != nullptr)
                        moved->ReIndexSContainerItem(this, i, i - 1);
                }
            }
        }
        m_sp.SetCount(count - 1);
    }

    // Removes every entry of sp from the record; answers the references left.
    // A removed entry's place takes the last entry, which is not looked at again.
    int Exclude(SPointer<T>* sp)
    {
        for (int i = 0; i < m_sp.Count(); i++) {
            if (m_sp.Get(i) == sp)
                m_sp.DeleteFast(i);
        }
        for (int i = 0; i < m_ref.Count(); i++) {
            const SContainerObjRef<T>& ref = m_ref.Get(i);
            if (ref.list->GetSP(ref.index) == sp)
                m_ref.DeleteFast(i);
        }
        return m_sp.Count() + m_ref.Count();
    }

    DynamicArray<SPointer<T>*> m_sp;
    Container<SContainerObjRef<T>> m_ref;
};
