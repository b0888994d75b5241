// SMaster<T> publishes one object; any number of SSlave<T> follow it. All of
// them share one SRefCounter record, in which each counts once. When the
// object goes it leaves the record, and every slave still sharing it sees no
// object from then on; a slave never keeps the object alive nor deletes it.
//
// The self-master scheme: every class that a master or slave follows answers
// IsThisSM and the four accessors ThisSM, ThisSMM, ThisSMP, ThisSMMP (virtual).
// A self-mastered class embeds its own master (of its own class or of a base),
// attaches itself to it in its constructor with MoveObjM(this) and answers
// true; its lifetime stays with its owner and the embedded master only
// publishes it. Any other class answers false, and its accessors stop through
// AsrtInvalidRef; a master attached to such an object owns and deletes it.
//
// The accessors answer the embedded master as an SMaster<X> or as SSlaveBase,
// the part that every master and slave of any element type has in common; a
// root class whose derived classes embed masters of several element types
// declares them with SSlaveBase (const SSlaveBase& ThisSM() const, and so on).
//
// A slave of a class derived from, or a base of, the master's element type
// shares the same record and reads the object as its own element type. Every
// class on such a path must sit at the start of the object, as it does along
// a chain of single inheritance.
#pragma once

#include <cstddef>

#include "_KTL_/Data_Structures/Smart/SRefCounter.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class SObject;

// What every master and slave holds whatever its element type: the pointer
// to the shared record, null for an empty reference.
class SSlaveBase
{
public:
    // Reads the record without the count check.
    bool IsObj() const { return ex_ref != nullptr && ex_ref->m_obj != nullptr; }
    bool IsEmpty() const { return !IsObj(); }
    // Asks the cache for the record ahead of a walk that reads it; no effect
    // on the reference.
    void PrefetchRecord() const { __builtin_prefetch(ex_ref); }
    // The object was marked unchanged: noted in the log when a Synapser
    // follows it (SRefCounter::NoteClean).
    void NoteFollowedClean() const
    {
        if (ex_ref != nullptr && ex_ref->IsFollowed())
            SRefCounter::NoteClean(ex_ref);
    }

protected:
    SSlaveBase() : ex_ref(nullptr) {}
    SSlaveBase(const SSlaveBase&) = delete;
    SSlaveBase& operator=(const SSlaveBase&) = delete;
    virtual ~SSlaveBase() = default;

    // Takes a share of the record of ref, if it has one.
    void Share(const SSlaveBase& ref)
    {
        ex_ref = ref.ex_ref;
        if (ex_ref != nullptr)
            ex_ref->IncRef();
    }

    static SRefCounter* RecordOf(const SSlaveBase& ref) { return ref.ex_ref; }

    // The object of ref's record, null without a record or object.
    static const void* RecordObjP(const SSlaveBase& ref)
    {
        return ref.ex_ref != nullptr ? ref.ex_ref->ObjP<void>() : nullptr;
    }

    // The held object without the count check.
    void* HeldObjMP() const { return ex_ref != nullptr ? ex_ref->m_obj : nullptr; }

    // Out of line: where two releases of one record are inlined in sequence, a
    // visible delete in the first makes the compiler warn about the second,
    // as it cannot see that only the last release frees.
    static void FreeRecord(SRefCounter* rec);

    SRefCounter* ex_ref;
};

template <class T>
class SSlave : public SSlaveBase
{
public:
    SSlave() {}
    SSlave(const SSlave& ref) : SSlaveBase() { Share(ref); }

    // Follows obj through its own master; an object not attached yet gives an
    // empty slave, and so does a null pointer.
    SSlave(T* obj)
    {
        if (obj == nullptr)
            return;
        ASRT(obj->IsThisSM());
        Share(*obj->ThisSMMP());
    }

    virtual ~SSlave() { Release(); }

    SSlave& operator=(const SSlave& ref)
    {
        if (RecordOf(ref) != ex_ref) {
            Release();
            Share(ref);
        }
        return *this;
    }

    // A null pointer leaves the slave empty, as construction from one does.
    SSlave& operator=(T* obj)
    {
        if (obj == nullptr) {
            Release();
            return *this;
        }
        ASRT(obj->IsThisSM());
        const SSlaveBase& own = *obj->ThisSMMP();
        if (RecordOf(own) != ex_ref) {
            Release();
            Share(own);
        }
        return *this;
    }

    const T& Obj() const
    {
        ASRT(ex_ref != NULL);
        return ex_ref->Obj<T>();
    }
    T& ObjM()
    {
        ASRT(ex_ref != NULL);
        return ex_ref->ObjM<T>();
    }
    const T* ObjP() const { return ex_ref != nullptr ? ex_ref->ObjP<T>() : nullptr; }
    T* ObjMP() { return ex_ref != nullptr ? ex_ref->ObjMP<T>() : nullptr; }

    const T* operator->() const
    {
        ASRT(ObjP());
        return ObjP();
    }
    T* operator->()
    {
        ASRT(ObjP());
        return ObjMP();
    }

    template <class Sha>
    const Sha& ObjCast() const
    {
        ASRT(dynamic_cast<const Sha*>(ObjP()) != nullptr);
        return *dynamic_cast<const Sha*>(ObjP());
    }
    template <class Sha>
    Sha& ObjCastM()
    {
        ASRT(dynamic_cast<const Sha*>(ObjP()) != nullptr);
        return *dynamic_cast<Sha*>(ObjMP());
    }

    // Joins two references so that they name one object. Two that already
    // name objects stay as they are: true only for the same one. One that
    // names an object draws the other onto its record. Neither: they end on
    // one record, a's if a has one, else b's, else a new empty one.
    static bool Link(SSlave& a, SSlave& b)
    {
        if (a.IsObj() && b.IsObj())
            return a.HeldObjMP() == b.HeldObjMP();
        if (b.IsObj() || (a.ex_ref == nullptr && b.ex_ref != nullptr)) {
            a = b;
            return true;
        }
        if (a.ex_ref == nullptr) {
            a.ex_ref = new SRefCounter;
            b.ex_ref = a.ex_ref;
            b.ex_ref->IncRef();
            return true;
        }
        b = a;
        return true;
    }

    // Gives up this reference's share; the last one frees the record. A
    // self-mastered object's own master holds a share while the object is in
    // the record, so reaching 0 with one still in it stops in ExcludeObj.
    void Release()
    {
        if (ex_ref == nullptr)
            return;
        ex_ref->DecRef();
        if (ex_ref->IsEmptyCount()) {
            T* obj = static_cast<T*>(HeldObjMP());
            if (obj != nullptr && obj->IsThisSM())
                ex_ref->ExcludeObj();
            FreeRecord(ex_ref);
        }
        ex_ref = nullptr;
    }

private:
    // The owner of a self-mastered object converts to a slave of its master.
    template <class>
    friend class SObject;

    explicit SSlave(const SSlaveBase& own) { Share(own); }
};

template <class T>
class SMaster : public SSlave<T>
{
public:
    SMaster() {}
    // A second master of the record would take the object out of it twice.
    SMaster(const SMaster&) = delete;
    SMaster& operator=(const SMaster&) = delete;

    // A self-mastered object is taken out of the record while its owner
    // destroys it; any other object belongs to this master and is deleted.
    // The record knows which it holds, so the object, half destroyed by now,
    // is not asked.
    virtual ~SMaster()
    {
        SRefCounter* rec = SSlave<T>::ex_ref;
        if (rec == nullptr)
            return;
        if (rec->IsOwnObj())
            rec->ExcludeObj();
        else
            rec->ResetObj();
    }

    // A self-mastered object attaches only to its own master, once; a plain
    // object enters this master's record while the record holds none.
    SMaster& MoveObjM(T* object)
    {
        if (object->IsThisSM()) {
            const OwnMaster obj{object};
            ASRT(reinterpret_cast<SMaster<T>*>(&(obj->ThisSM()))==this);
            ASRT(SSlave<T>::ex_ref == NULL);
            SSlave<T>::ex_ref = new SRefCounter;
            SSlave<T>::ex_ref->MoveOwnObj(object);
        } else {
            if (SSlave<T>::ex_ref == nullptr)
                SSlave<T>::ex_ref = new SRefCounter;
            SSlave<T>::ex_ref->MoveObj(object);
        }
        return *this;
    }

    // The same for a self-mastered object whose spare record lies in the
    // object's own block (SRefCounter::MakeInBlock).
    SMaster& MoveObjMIn(T* object, SRefCounter* record)
    {
        ASRT(object->IsThisSM());
        ASRT(SSlave<T>::ex_ref == NULL);
        record->ClaimInBlock();
        SSlave<T>::ex_ref = record;
        record->MoveOwnObj(object);
        return *this;
    }

private:
    // ThisSM answers the own master read-only; the attach check compares its
    // address with this, which needs it as a modifiable pointer.
    struct OwnMaster
    {
        T* m_obj;
        const OwnMaster* operator->() const { return this; }
        SSlaveBase& ThisSM() const
        {
            return const_cast<SSlaveBase&>(static_cast<const SSlaveBase&>(m_obj->ThisSM()));
        }
    };
};
