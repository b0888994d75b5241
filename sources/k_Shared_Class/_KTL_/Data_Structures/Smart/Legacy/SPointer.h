// SPointer<T>: the older shared reference. Every reference to one object is
// listed in one shared record, an SContainer<T>, so that the object can be
// deleted with its last reference, replaced for all references at once, or
// cut loose from all of them.
//
// Invariants: ex_obj and ex_ref are both null (empty) or both set (attached).
// A free reference (a member or a local) stands in the array of its record;
// a reference that is element `index` of an SContainer<T> list stands in the
// record's container as {list, index} instead. The record lives exactly as
// long as the object has references; the last release deletes the object
// through T's virtual destructor and frees the record.
//
// ex_obj and ex_ref are public: further references join a record by entering
// it there, as the record's own lists are reached directly.
#pragma once

#include <type_traits>

#include "_KTL_/Lang/Asrt.h"

template <class T>
class SContainer;

template <class T>
struct SContainerObjRef;

template <class T>
class SPointer {
public:
    SPointer() : ex_obj(nullptr), ex_ref(nullptr) {}
    // A copy would be a reference that no record lists.
    SPointer(const SPointer&) = delete;
    SPointer& operator=(const SPointer&) = delete;

    virtual ~SPointer() { Release(true); }

    // Attaches as a free reference, with a new record of its own.
    virtual void MoveObj(T* obj)
    {
        ASRT((ex_obj==NULL) && (ex_ref==NULL));
        ex_ref = new SContainer<T>();
        ex_ref->m_sp.AddItemToArray(this, 4);
        ex_obj = obj;
    }

    // Attaches as element index of list, with a new record of its own.
    virtual void MoveObj(T* obj, SContainer<T>* list, int index)
    {
        ASRT((ex_obj==NULL) && (ex_ref==NULL));
        ex_ref = new SContainer<T>();
        SContainerObjRef<T>& ref = ex_ref->m_ref.AddNew(4);
        ref.list = list;
        ref.index = index;
        ex_obj = obj;
    }

    // True when this was the last reference; the object was then deleted.
    virtual bool ResetObj() { return Release(true); }

    // Releases without deleting: answers the object, now the caller's, when
    // this was the last reference, null otherwise.
    virtual T* ExcludeObj()
    {
        T* obj = ex_obj;
        return Release(false) ? obj : nullptr;
    }

    // Removes every other reference: list elements are deleted from their
    // lists, free references are reset. A free reference ends reset itself,
    // the object deleted; a list element stays the object's only reference.
    virtual void DeleteAllRefs(bool fast)
    {
        SContainer<T>* rec = ex_ref;
        if (rec == nullptr)
            return;
        int i = 0;
        while (i < rec->m_ref.Count()) {
            const SContainerObjRef<T>& ref = rec->m_ref.Get(i);
            if (ref.list->GetSP(ref.index) == this) {
                i++;
                continue;
            }
            // Its release takes the record out: the same position again.
            ref.list->Delete(ref.index, fast);
        }
        // The release that frees the record answers true.
        while (rec->m_sp.Count() > 0) {
            if (rec->GetSP_M(0)->ResetObj())
                break;
        }
    }

    // Every reference of the record holds obj from now on; the old object is
    // deleted once.
    virtual void ReplaceObj(T* obj)
    {
        ASRT(ex_obj!=NULL);
        // Replacing an object by itself would leave every reference on freed memory.
        if (obj == ex_obj)
            return;
        DeleteObj(ex_obj);
        SContainer<T>* rec = ex_ref;
        for (int i = 0; i < rec->m_sp.Count(); i++)
            rec->GetSP_M(i)->SetObj(obj);
        for (int i = 0; i < rec->m_ref.Count(); i++) {
            const SContainerObjRef<T>& ref = rec->m_ref.Get(i);
            ref.list->GetSP_M(ref.index)->SetObj(obj);
        }
    }

    virtual bool IsSPointer() const { return true; }

    virtual void SetObj(T* obj) { ex_obj = obj; }

    bool IsEmpty() const { return ex_obj == nullptr; }

    // The element of list at old_index moved to new_index: its entry in this
    // pointer's record follows.
    void ReIndexSContainerItem(SContainer<T>* list, int old_index, int new_index)
    {
        ASRT(ex_ref);
        for (int i = 0; i < ex_ref->m_ref.Count(); i++) {
            SContainerObjRef<T>& ref = ex_ref->m_ref.GetM(i);
            if (ref.list == list && ref.index == old_index) {
                ref.index = new_index;
                return;
            }
        }
    }

    T* ex_obj;
    SContainer<T>* ex_ref;

private:
    static void DeleteObj(T* obj)
    {
        static_assert(std::has_virtual_destructor_v<T>, "the object is deleted through its virtual destructor");
        delete obj;
    }

    // True when this was the last reference: the record is then freed, and the
    // object with it when delete_obj is set.
    bool Release(bool delete_obj)
    {
        bool last = false;
        if (ex_ref != nullptr && ex_ref->Exclude(this) == 0) {
            last = true;
            if (delete_obj && ex_obj != nullptr)
                DeleteObj(ex_obj);
            delete ex_ref;
        }
        ex_obj = nullptr;
        ex_ref = nullptr;
        return last;
    }
};

#include "_KTL_/Data_Structures/Smart/Legacy/SContainer.h"
