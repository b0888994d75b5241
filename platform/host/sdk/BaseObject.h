// The host's objects: a node of a document's object tree with a matrix, a tag
// list and, for generators, a cache the host keeps. Polygon objects hold 24-byte
// points and 16-byte polygons (c == d a triangle).
#pragma once

#include "platform/host/sdk/BaseList2D.h"

class BaseTag;

class BaseObject : public BaseList2D {
public:
    ORBAK_HOST_OBJECT(BaseObject);

    // A new object of a host or plug-in type; null when refused.
    static BaseObject* Alloc(Int32 type) { return OrbakHost().ObjectAlloc(type); }
    // Removes the object from its document, frees it with its children and
    // tags, and clears the pointer.
    static void Free(BaseObject*& op)
    {
        if (op)
            OrbakHost().FreeNode(op);
        op = nullptr;
    }

    BaseObject* GetNext() const { return static_cast<BaseObject*>(GeListNode::GetNext()); }
    BaseObject* GetPred() const { return static_cast<BaseObject*>(GeListNode::GetPred()); }
    BaseObject* GetUp() const { return static_cast<BaseObject*>(GeListNode::GetUp()); }
    BaseObject* GetDown() const { return static_cast<BaseObject*>(GeListNode::GetDown()); }

    // The node's matrix, in the world: the one matrix query of this host.
    // Setting it keeps the node where it is in the tree (its local matrix
    // follows).
    Matrix GetMg() const { return OrbakHost().GetMg(this); }
    void SetMg(const Matrix& m) { OrbakHost().SetMg(this, &m); }
    // The centre and half size of the object's own geometry, in its frame.
    Vector GetMp() const { return OrbakHost().GetMp(this); }
    Vector GetRad() const { return OrbakHost().GetRad(this); }

    // The host's cache of a generator (null without one).
    BaseObject* GetCache(HierarchyHelp* hh = nullptr) const { return OrbakHost().GetCache(this, hh); }
    // True when the cache cannot be used as it is.
    Bool CheckCache(HierarchyHelp* hh) { return OrbakHost().CheckCache(this, hh); }
    // True when the object changed in the flags' respect since its last build.
    Bool IsDirty(Int32 flags) { return OrbakHost().IsDirty(this, flags); }
    void SetPhong(Bool on, Bool angle_limit, Float angle) { OrbakHost().SetPhong(this, on, angle_limit, angle); }

    BaseTag* GetFirstTag() const { return OrbakHost().GetFirstTag(this); }
    // The nr-th tag of type, null when there is none.
    BaseTag* GetTag(Int32 type, Int32 nr = 0) const { return OrbakHost().GetTag(this, type, nr); }
    // A new tag of type (count entries for data tags), after pred or first.
    BaseTag* MakeTag(Int32 type, Int32 count = 0, BaseTag* pred = nullptr) { return OrbakHost().MakeTag(this, type, count, pred); }
    // Inserts a tag that belongs to no object after pred, or first.
    void InsertTag(BaseTag* tag, BaseTag* pred = nullptr) { OrbakHost().InsertTag(this, tag, pred); }
    void KillTag(Int32 type, Int32 nr = 0) { OrbakHost().KillTag(this, type, nr); }

    // The host's yes/no query 1624: whether the object takes part in the
    // document's scene.
    Bool HostCall1624() const { return OrbakHost().Call1624(this); }
};

class PointObject : public BaseObject {
public:
    ORBAK_HOST_OBJECT(PointObject);

    Int32 GetPointCount() const { return OrbakHost().GetPointCount(this); }
    const Vector* GetPointR() const { return OrbakHost().GetPointW(const_cast<PointObject*>(this)); }
    Vector* GetPointW() { return OrbakHost().GetPointW(this); }
};

class Neighbor;
class BaseSelect;

class PolygonObject : public PointObject {
public:
    ORBAK_HOST_OBJECT(PolygonObject);

    // Null when the host refuses.
    static PolygonObject* Alloc(Int32 point_count, Int32 polygon_count) { return OrbakHost().PolygonAlloc(point_count, polygon_count); }
    static void Free(PolygonObject*& op)
    {
        if (op)
            OrbakHost().FreeNode(op);
        op = nullptr;
    }

    Int32 GetPolygonCount() const { return OrbakHost().GetPolygonCount(this); }
    Int32 GetNgonCount() const { return OrbakHost().GetNgonCount(this); }
    const CPolygon* GetPolygonR() const { return OrbakHost().GetPolygonW(const_cast<PolygonObject*>(this)); }
    CPolygon* GetPolygonW() { return OrbakHost().GetPolygonW(this); }
    // New counts; kept points and polygons stay. False (object unchanged)
    // when the host refuses.
    Bool ResizeObject(Int32 point_count, Int32 polygon_count, Int32 ngon_count, Int32 flags)
    {
        return OrbakHost().ResizeObject(this, point_count, polygon_count, ngon_count, flags);
    }
    // Edge selections of kind 0 (selected), 1 (hidden) or 2 (phong), by the
    // neighbour structure's edge indices. Get answers a new selection the
    // caller frees.
    BaseSelect* GetSelectedEdges(const Neighbor& neighbor, Int32 kind) { return OrbakHost().GetSelectedEdges(this, &neighbor, kind); }
    Bool SetSelectedEdges(const Neighbor& neighbor, BaseSelect* select, Int32 kind)
    {
        return OrbakHost().SetSelectedEdges(this, &neighbor, select, kind);
    }
};
