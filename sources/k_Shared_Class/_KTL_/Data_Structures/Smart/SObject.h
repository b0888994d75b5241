// SObject<T>: the single owner of at most one object made with new.
//
// Invariants: m_obj is null for an empty reference; one object has at most one
// owning SObject. The reference takes an object only while empty (Alloc,
// MoveObj, MoveObjM, MoveObjMP) and gives it up by deleting it (ResetObj,
// destruction) with the delete of its static type T: through the virtual
// destructor where T has one, a plain release of memory where T is trivially
// destructible, or hands it over (ReleaseObj). A held object is replaced by
// ResetObj and then MoveObj.
//
// The owner of a self-mastered object also converts to a slave reference of
// the object's class or of a base of it, sharing the object's own master.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class SObject
{
public:
    SObject() : m_obj(nullptr) {}
    // Two owners of one object would delete it twice.
    SObject(const SObject&) = delete;
    SObject& operator=(const SObject&) = delete;
    virtual ~SObject() { delete m_obj; }

    bool IsObj() const { return m_obj != nullptr; }
    bool IsEmpty() const { return m_obj == nullptr; }

    void Alloc()
    {
        ASRT(m_obj==NULL);
        m_obj = new T();
    }
    void MoveObj(T* obj)
    {
        ASRT(m_obj==NULL);
        m_obj = obj;
    }
    T& MoveObjM(T* obj)
    {
        ASRT(m_obj==NULL);
        m_obj = obj;
        return *m_obj;
    }
    T* MoveObjMP(T* obj)
    {
        ASRT(m_obj==NULL);
        m_obj = obj;
        return m_obj;
    }

    const T& Obj() const
    {
        ASRT(m_obj!=NULL);
        return *m_obj;
    }
    T& ObjM()
    {
        ASRT(m_obj!=NULL);
        return *m_obj;
    }
    const T& operator*() const
    {
        ASRT(m_obj != NULL);
        return *m_obj;
    }
    T& operator*()
    {
        ASRT(m_obj != NULL);
        return *m_obj;
    }
    const T* operator->() const
    {
        ASRT(m_obj != NULL);
        return m_obj;
    }
    T* operator->()
    {
        ASRT(m_obj != NULL);
        return m_obj;
    }

    // The caller knows the class; no run-time type test.
    template <class Sha>
    Sha& ObjCastM()
    {
        ASRT(m_obj!=NULL);
        return static_cast<Sha&>(*m_obj);
    }

    // As the key of a hash container: the held object's hash and equality.
    uint64_t ShortHashKey() const
    {
        ASRT(m_obj!=NULL);
        return m_obj->ShortHashKey();
    }
    bool operator==(const SObject& other) const { return Obj() == other.Obj(); }

    // Empties the reference before the delete, so that nothing reached from the
    // object's destructor finds it here any more.
    void ResetObj()
    {
        T* obj = m_obj;
        m_obj = nullptr;
        delete obj;
    }

    // Hands the held object (or null) to the caller, leaving the reference
    // empty.
    T* ReleaseObj()
    {
        T* obj = m_obj;
        m_obj = nullptr;
        return obj;
    }

    // A new slave reference sharing the held object's own master. Made by value:
    // the master is of the class that embeds it, which need not be U.
    template <class U>
    operator SSlave<U>() const
    {
        static_assert(std::is_base_of_v<U, T> || std::is_base_of_v<T, U>,
                      "a slave reference follows the held object's class or a base of it");
        ASRT(IsObj() && m_obj->IsThisSM());
        return SSlave<U>(static_cast<const SSlaveBase&>(m_obj->ThisSMM()));
    }

private:
    T* m_obj;
};
