// C4dWrap: the wrap of one host object of a scene's document, held by a host
// link that every use resolves anew inside the document: a node that was
// freed or moved to another document leaves the wrap invalid. Types 0 (any
// object), 1 (its cache is a polygon object; a missing cache is built by
// command 245) and 2 (a polygon object) wrap host nodes; 3 and 4 (the own
// mesh object) wrap plug-in nodes and hold a slave of the node's plug-in
// data, which empties when the host frees it.
//
// ClonePolygonObject and CopyTags are the host mesh operations beside it.
// Host types are only declared, so that the object families can include it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class BaseDocument;
class BaseLink;
class BaseList2D;
class BaseObject;
class C4dElements;
class C4dObject;
class C4dScene;
class PolygonObject;

class C4dWrap : public Wrap {
public:
    C4dWrap(C4dScene& scene, BaseDocument* doc, BaseObject* node);
    // The same for a node whose host type and plug-in data (null for a host
    // node) the caller has looked up already, as the scene's walk has.
    C4dWrap(C4dScene& scene, BaseDocument* doc, BaseObject* node, std::int32_t type, C4dObject* data);
    // A host node's wrap of the wrap type PlatfType answered for it.
    C4dWrap(C4dScene& scene, BaseObject* node, e_Wrap platf_type);
    ~C4dWrap() override;

    // A sync makes a host-node wrap for every node new to it, thousands when
    // a document is first followed or replaced, so a wrap of this class's
    // size lies in one block with its record, and freed blocks wait for
    // reuse in a list per thread (up to 16384 of them).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // The node is reachable in the document and, for a plug-in object, its
    // data lives.
    bool IsValid() const override;
    bool HasGObj() const override;
    // Marks the node changed for the host (flags 20).
    void DirtyPlatfObj() override;
    // The node's matrix; axis 3 is the host's third axis negated.
    CSys<double> GetPlatfObjCSys() const override;
    // The box of the node's bounds under cs (the node's matrix when null); a
    // set box at the origin when the wrap is invalid or the node has no
    // polygon object.
    BBox<double> CalcPlatfBox(const CSys<double>* cs) const override;
    // Clones the node to the document's top level (undo entry 44) with its
    // wrap, added to the scene with step.
    SSlave<Wrap> ClonePlatfNode(int step) override;
    bool FreePlatfNode() override { return FreePlatfNode(SSlave<Wrap>(this)); }
    // The node has a parent object, not the document.
    bool HasParent() const override;
    bool IsSameNode(const Wrap& other) const override;
    // False for an invalid wrap; true when the host's object test (1624)
    // fails or the node's state bits lack 2.
    bool IsNodeExcluded() const override;
    // An empty name changes nothing.
    void SetName(const DynamicString<char>& name) override;
    // Records the node as changed first when undo is asked and a step is open.
    void SetPlatfObjCSys(const CSys<double>& cs, bool undo) override;
    // other's texture tags onto the node (CopyTags with 8).
    void CopyTexTags(const Wrap& other) override;
    void SelectNodeInScene() override;
    bool AttachChild(Wrap& child) override;
    // To the document's top level; the node keeps its local matrix.
    bool DetachFromParent() override;
    // A polygon node's wrap: the sink's host polygon object into the node,
    // with its tags (CopyTags with 15).
    bool ImportPlatfMeshFromElemOut(Elements& elem) override;
    // By points, polygons and UVW values whatever their numbering: the import
    // renumbers the mesh and re-clones its tags.
    bool HoldsPlatfMeshOfElemOut(Elements& elem) override;
    // The node's polygon object into the sink's input.
    void ExportPlatfMeshToElemIn(Elements& elem) override;
    DynamicString<char> GetName() const override;
    // The parent's wrap: its object's for a plug-in parent, else its
    // host-node wrap (empty when it has none).
    SSlave<Wrap> ParentSL() const override;
    // The wraps of the node's children, in host order: a plug-in child's
    // object wrap (bound when it has none), else the child's host-node wrap,
    // made when the scene has none.
    Container<SSlave<Wrap>> ChildrenSL() override;
    const GObj& GObjC() const override;
    GObj* GObjP() override;
    GObj& GObjM() override;

    // The scene's document, null once it is gone.
    BaseDocument* DocC4() const;

    // Carries src's tags onto dst by flags: 1 UVW tags, 2 polygon-selection
    // tags, 4 texture tags are first removed from dst; 1 and 2 then clone
    // src's of those kinds to dst's head, in src's order; 8 brings src's
    // texture tags after dst's first UVW tag, reusing a dst texture tag of
    // the same material and restriction.
    static void CopyTags(BaseObject* dst, BaseObject* src, std::int32_t flags);
    // A new plug-in object of class cell_skey at the document's top level,
    // named, with its wrap; empty when the host does not make it.
    static SSlave<C4dWrap> CreateGObj(C4dScene& scene, const DynamicString<char>& name, std::uint64_t cell_skey, int step);
    // A clone of the sink's host polygon object at the top level, named,
    // with a new wrap; empty, and nothing recorded or inserted, when the host
    // refuses the clone.
    static SSlave<C4dWrap> InsertClonedMeshOut(C4dScene& scene, C4dElements& elem, const DynamicString<char>& name, int step);
    // Records the node's deletion and frees it; false for an invalid wrap.
    // The wrap stays in the scene, invalid.
    static bool FreePlatfNode(const SSlave<Wrap>& wrap);
    // The node, null when it was freed or is in no or another document.
    BaseObject* NodeMP() const;
    // Whether the wrap's link leads to node, wherever that lies; the node it
    // leads to, null once freed.
    bool LinksNode(const BaseObject* node) const;
    const BaseList2D* LinkedNode() const;
    // The wrap type of a host node (not a plug-in node) of host type type:
    // 2 a polygon object, 1 when its cache is one (a missing cache is built
    // by command 245), else 0.
    static e_Wrap PlatfType(BaseDocument* doc, BaseObject* node, std::int32_t type);
    // The plug-in data of a valid wrap's plug-in node.
    C4dObject& NodeObjM() const;

private:
    C4dWrap(C4dScene& scene, BaseDocument* doc, BaseObject* node, std::int32_t type);

    BaseLink* m_link;
    // The node's plug-in data, for types 3 and 4.
    SSlave<C4dObject> m_platf_obj;
};

// While one lives, the host links of the wraps deleted meanwhile wait for
// the wraps made next instead of going back to the host, which retarget
// them: a sync deletes the host-node wraps of the nodes gone or changed and
// makes one for each node new to it.
// What is left is freed at its end. One made while another lives leaves the
// links to the outer one. Main thread only, as every wrap.
class C4dWrapLinkReuse {
public:
    C4dWrapLinkReuse();
    ~C4dWrapLinkReuse();
    C4dWrapLinkReuse(const C4dWrapLinkReuse&) = delete;
    C4dWrapLinkReuse& operator=(const C4dWrapLinkReuse&) = delete;

private:
    bool m_outer;
};

// The plug-in data of a node of a plug-in object type; null for any other
// node. The second form is for a caller that has read the node's type.
C4dObject* NodeC4dObject(BaseObject* node);
C4dObject* NodeC4dObject(BaseObject* node, std::int32_t type);

// Despite its name it copies nothing: the object itself when it is a polygon
// object or not in a document, else its cache when that is a polygon object
// (command 245 builds a missing cache first); null otherwise. op must not be
// null.
PolygonObject* ClonePolygonObject(BaseObject* op);

// src's points, polygons and edge selections into dst (src without n-gons);
// dst is left as it was when the host refuses the resize.
void CopyC4dMesh(PolygonObject* dst, PolygonObject* src);
// Whether a and b have the same points, and polygons with the same corner
// positions and UVW values in the same turn, whatever their numbering; points
// at one place count as the same where the same polygons' corners use them.
bool SameC4dMesh(PolygonObject* a, PolygonObject* b);

// Set whenever the wraps clone or free a host node, so that the utility tool
// can tell its own node changes from the user's.
extern bool s_platf_node_changed;
