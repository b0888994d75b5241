// The host's nodes: every host object is a C4DAtom; nodes of lists and trees
// are GeListNodes, named nodes with a data container BaseList2Ds. The classes
// are opaque: the module holds pointers the host made, and every member asks
// the host with this as the handle. Links name a node by the host's serial,
// never by its address, so a link to a freed node resolves to nothing.
#pragma once

#include "platform/host/sdk/HostTable.h"

// Host objects are never made, copied or deleted by the module.
#define ORBAK_HOST_OBJECT(Class) \
    Class() = delete; \
    ~Class() = delete; \
    Class(const Class&) = delete; \
    Class& operator=(const Class&) = delete

// Host type ids.
enum : Int32 {
    Obase = 5155,
    Opolygon = 5100,
    Onull = 5140,
    Ocube = 5159,
    Tpoint = 5600,
    Tpolygon = 5604,
    Tphong = 5612,
    Ttexture = 5616,
    Tuvw = 5671,
    Tpolygonselection = 5673,
    Mbase = 5702,
    Mmaterial = 5703,
    Tbase = 5618,
    Tvariable = 5619,
};

// Handles the host passes through to the module and back.
class HierarchyHelp {
public:
    ORBAK_HOST_OBJECT(HierarchyHelp);
};
class AliasTrans {
public:
    ORBAK_HOST_OBJECT(AliasTrans);
};

class C4DAtom {
public:
    ORBAK_HOST_OBJECT(C4DAtom);

    Int32 GetType() const { return OrbakHost().GetType(this); }
    Bool IsInstanceOf(Int32 type) const { return OrbakHost().IsInstanceOf(this, type); }
    Bool Message(Int32 type, void* data = nullptr) { return OrbakHost().Message(this, type, data); }
    // Null when the host cannot clone.
    C4DAtom* GetClone(Int32 flags, AliasTrans* trans) const { return OrbakHost().GetClone(this, flags, trans); }
    Bool GetParameter(const DescID& id, GeData& out, Int32 flags) { return OrbakHost().GetParameter(this, &id, &out, flags); }
    Bool SetParameter(const DescID& id, const GeData& value, Int32 flags) { return OrbakHost().SetParameter(this, &id, &value, flags); }
    void SetDirty(Int32 flags) { OrbakHost().SetDirty(this, flags); }
    UInt32 GetDirty(Int32 flags) const { return OrbakHost().GetDirty(this, flags); }
};

class GeListNode : public C4DAtom {
public:
    ORBAK_HOST_OBJECT(GeListNode);

    GeListNode* GetNext() const { return OrbakHost().GetNext(this); }
    GeListNode* GetPred() const { return OrbakHost().GetPred(this); }
    GeListNode* GetUp() const { return OrbakHost().GetUp(this); }
    GeListNode* GetDown() const { return OrbakHost().GetDown(this); }
    void Remove() { OrbakHost().Remove(this); }
    void InsertUnder(GeListNode* parent) { OrbakHost().InsertUnder(this, parent); }
    BaseDocument* GetDocument() const { return OrbakHost().GetDocument(this); }
    // The plug-in data of a node of a registered plug-in type, else null.
    NodeData* GetNodeData() const { return OrbakHost().GetNodeData(this); }
};

class BaseList2D : public GeListNode {
public:
    ORBAK_HOST_OBJECT(BaseList2D);

    String GetName() const
    {
        String name;
        OrbakHost().GetName(this, &name);
        return name;
    }
    void SetName(const String& name) { OrbakHost().SetName(this, &name); }
    BaseContainer* GetDataInstance() { return OrbakHost().GetDataInstance(this); }
    // The node's state bits; bit 2 marks a node the user switched off.
    Int32 GetAllBits() const { return OrbakHost().GetAllBits(this); }
};

class BaseLink {
public:
    ORBAK_HOST_OBJECT(BaseLink);

    // Null when the host has no memory.
    static BaseLink* Alloc() { return OrbakHost().LinkAlloc(); }
    static void Free(BaseLink*& link)
    {
        OrbakHost().LinkFree(link);
        link = nullptr;
    }
    void SetLink(C4DAtom* atom) { OrbakHost().LinkSet(this, atom); }
    // The linked node when it lives in doc's tree (or is doc) and is an
    // instance of instance_of (0: any); else null.
    BaseList2D* GetLink(const BaseDocument* doc, Int32 instance_of = 0) const { return OrbakHost().LinkGet(this, doc, instance_of); }
    // The linked node wherever it is, null once it was freed.
    BaseList2D* ForceGetLink() const { return OrbakHost().LinkForceGet(this); }
    // True once the linked node was freed.
    Bool HostCall104() const { return OrbakHost().LinkCall104(this); }
};

class AtomArray {
public:
    ORBAK_HOST_OBJECT(AtomArray);

    static AtomArray* Alloc() { return OrbakHost().AtomArrayAlloc(); }
    static void Free(AtomArray*& array)
    {
        OrbakHost().AtomArrayFree(array);
        array = nullptr;
    }
    Int32 GetCount() const { return OrbakHost().AtomArrayCount(this); }
    C4DAtom* GetIndex(Int32 i) const { return OrbakHost().AtomArrayIndex(this, i); }
    void Append(C4DAtom* atom) { OrbakHost().AtomArrayAppend(this, atom); }
    void Flush() { OrbakHost().AtomArrayFlush(this); }
    // The index of atom, -1 when it is not in the array.
    Int32 Find(const C4DAtom* atom) const { return OrbakHost().AtomArrayFind(this, atom); }
};
