// Wrap: the core's handle of one host node. Everything the core reads from or
// writes to a host object goes through a wrap; the host side implements the
// operations that touch the node.
//
// The scene owns its wraps and hands out slave references (each wrap is its
// own master), so a wrap the scene drops reads as gone to every holder. The
// type is set while the wrap is made and never changes afterwards: -1 unset,
// 0 a plain host node, 1 a node whose cache is a host polygon object, 2 a
// host polygon object, 3 a plug-in object, 4 the plug-in's own mesh object.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapBuff.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Lang/Asrt.h"

class Elements;
class GObj;
class Scene;

struct e_Wrap
{
    static constexpr std::int32_t err = -1;
    static constexpr std::int32_t nodeM = 0;
    static constexpr std::int32_t cacheM = 1;
    static constexpr std::int32_t meshM = 2;
    static constexpr std::int32_t objM = 3;
    static constexpr std::int32_t ownObjM = 4;

    std::int32_t e = err;

    e_Wrap() = default;
    e_Wrap(std::int32_t v) : e(v) {}

    // Carries a GObj.
    bool IsGObj() const
    {
        ASRT(e != err);
        return e == objM || e == ownObjM;
    }
    // Offers geometry to snap to.
    bool IsSnapObj() const
    {
        ASRT(e != err);
        return e != nodeM;
    }
    bool IsOrbakObj() const
    {
        ASRT(e != err);
        return e == ownObjM;
    }
    // The whole rule of what the utilities may edit: host polygon objects
    // and own mesh objects.
    bool IsEditable() const
    {
        ASRT(e != err);
        return e == meshM || e == ownObjM;
    }
};

class Wrap {
public:
    // With an object the wrap is its object's (type 4 for the own mesh
    // object, else 3) and becomes the object's wrap link; without one it is a
    // plain node (0), which the host side may refine to 1 or 2.
    Wrap(Scene& scene, const SSlave<GObj>& obj);
    // The same for an object at obj, null for a plain node.
    Wrap(Scene& scene, GObj* obj);
    Wrap(const Wrap&) = delete;
    Wrap& operator=(const Wrap&) = delete;

    // Final: every wrap follows the master embedded here, so a slave set
    // from a wrap reaches it without a virtual call.
    virtual bool IsThisSM() const final { return true; }
    virtual const SMaster<Wrap>* ThisSMP() const final { return &thisSM; }
    virtual SMaster<Wrap>* ThisSMMP() final { return &thisSM; }
    virtual const SMaster<Wrap>& ThisSM() const final { return thisSM; }
    virtual SMaster<Wrap>& ThisSMM() final { return thisSM; }
    virtual ~Wrap();

    // A copy of the node in the same document, created under undo, with a
    // wrap of its own in the scene, whose lists grow by step when full. Only
    // on a valid wrap. Every concrete wrap answers it.
    virtual SSlave<Wrap> ClonePlatfNode(int step);
    // Records the node's deletion in the scene's undo and removes the node
    // from the document; false, nothing done, for a wrap that is not valid.
    // The wrap stays in the scene, no longer valid. Every concrete wrap
    // answers it.
    virtual bool FreePlatfNode();
    // Marks the node changed, so that the host rebuilds it.
    virtual void DirtyPlatfObj();
    // The node still exists in the scene's document and, for an object
    // wrap, its object is alive.
    virtual bool IsValid() const = 0;
    virtual bool HasGObj() const = 0;
    // Valid, and the node has a parent node.
    virtual bool HasParent() const;
    // Both wraps resolve in the same document to the same node.
    virtual bool IsSameNode(const Wrap& other) const;
    // The host's state of the node leaves it out of what is gathered from a
    // selection; true also when the node cannot be tested.
    virtual bool IsNodeExcluded() const;
    // Renames the node; an empty name, or a wrap that is not valid, changes
    // nothing.
    virtual void SetName(const DynamicString<char>& name);
    // The node's world matrix.
    virtual CSys<double> GetPlatfObjCSys() const = 0;
    // Sets the node's world matrix, when valid; with undo, and while the
    // scene's undo step is open, the change is announced to it first.
    virtual void SetPlatfObjCSys(const CSys<double>& cs, bool undo);
    // The texture tags of the other node onto this one, when the other wrap
    // is valid.
    virtual void CopyTexTags(const Wrap& other);
    // Makes the node the document's active object; only on a valid wrap.
    virtual void SelectNodeInScene();
    // When both wraps are valid, announces both nodes to the scene's undo
    // and answers true (the host side then moves the child's node under
    // this one); else false. Called only inside an open undo step.
    virtual bool AttachChild(Wrap& child);
    // With a parent and valid, announces this node and its parent to the
    // undo and answers true (the host side then moves the node to the top
    // level, keeping its local matrix); else false. Inside an open step only.
    virtual bool DetachFromParent();
    // Whether the sink's output can replace the node's mesh (the base asks
    // the sink; the host side, for a host polygon object only, then replaces
    // the mesh and its UV, selection and texture tags, and answers true).
    virtual bool ImportPlatfMeshFromElemOut(Elements& elem);
    // Whether the node already holds the sink's output as the import would
    // write it; the base cannot tell, and answers false.
    virtual bool HoldsPlatfMeshOfElemOut(Elements& elem);
    // Adds the node's polygon mesh (the node's own, or its polygon cache) to
    // the sink's build input; only on a valid wrap.
    virtual void ExportPlatfMeshToElemIn(Elements& elem);
    // The same into the build input of the object's own sink.
    virtual void ExportPlatfMeshToObj(GObj& obj);
    // The node's name; empty when the wrap is not valid.
    virtual DynamicString<char> GetName() const = 0;
    // The wrap of the node's parent; empty without a parent or when the wrap
    // is not valid. Every concrete wrap answers it.
    virtual SSlave<Wrap> ParentSL() const;
    // The wraps of the node's children in the host's child order; empty
    // when the wrap is not valid. Every concrete wrap answers it.
    virtual Container<SSlave<Wrap>> ChildrenSL();
    // The node's polygon mesh box under cs (the node's own matrix when
    // null); inactive when the node is not valid or has no mesh.
    virtual BBox<double> CalcPlatfBox(const CSys<double>* cs) const = 0;
    virtual const GObj& GObjC() const = 0;
    virtual GObj* GObjP() = 0;
    virtual GObj& GObjM() = 0;

    e_Wrap Type() const { return m_type; }
    // Asks the cache for the record of the wrap and for its buffer, which
    // its destruction reads, ahead of a walk that drops many wraps.
    void PrefetchRecords() const
    {
        thisSM.PrefetchRecord();
        if (m_buff != nullptr)
            __builtin_prefetch(m_buff);
    }
    Scene& SceneM() const { return *ex_scene; }
    // The buffer is made when first asked for: most wraps of a sync are
    // never focused, edited or snapped to with a snapshot.
    const WrapBuff& Buff() const { return m_buff != nullptr ? *m_buff : MakeBuff(); }
    WrapBuff& BuffM() { return m_buff != nullptr ? *m_buff : MakeBuff(); }
    // The buffer when one was made, else null.
    WrapBuff* BuffP() { return m_buff; }
    // The box may have changed (a rebuild, a move, a new snapshot): the
    // scene's snap index takes it anew before its next query.
    void SnapBoxChanged();
    // A host-node wrap that a sync keeps for its node starts as a new one
    // would: what was kept on the side for the node (a snapshot, a pick or
    // edit copy of its mesh) goes.
    void FreeBuff()
    {
        delete m_buff;
        m_buff = nullptr;
    }

    // The wrap's matrix, the first that applies: the snapshot while one is
    // held; for the focus object in its edit phase, the object's own matrix
    // when it has one; the node's.
    CSys<double> CalcCSys() const;
    // Where the object stands now, as the host shows it: CalcCSys without the
    // snapshot, which keeps a utility's start for its own snapping while the
    // utility moves the node. A mesh built from the placement (a cut in the
    // parent) takes the node's matrix instead, which the document keeps: the
    // focus tool's frame drops a mirror and rounds apart from the node.
    CSys<double> CalcLiveCSys() const;
    // Announces the deletion of the wrap's node to the scene's undo, when the
    // slave holds a valid wrap; the host side calls it before it frees a
    // node, inside an open undo step.
    static bool NotifyWillBeDeleted(const SSlave<Wrap>& wrap);
    // When both are valid, puts the new node in the old one's place: under
    // the old node's parent, with the old node's children under it, each
    // node keeping its world matrix. Inside an open undo step.
    static void TakeOverHierarchy(Wrap& new_wrap, Wrap& old_wrap);
    // The parent's mesh for a child object.

    // Loads the child's parent's mesh into target's sink input and builds
    // target's boolean volumes from it (with UV maps): source 1 the parent's
    // pick object, 0 the parent's host mesh, 2 a plug-in parent's own mesh
    // before its modifiers cut it (the volumes without UV maps; a host
    // parent's host mesh). Mode 1 leaves the volumes in
    // the parent's frame, 2 maps them into the child's, 0 into world (their
    // caches and topology rebuilt). False, nothing touched, without a parent
    // or with another source.
    static bool LoadParentMesh(Wrap& child, GObj& target, int mode, int source);
    // A new plain object in out (which must be empty) on the child object's
    // sink, holding the parent's host mesh mapped into the child's frame,
    // and tol = max(1e-10, parent box diagonal / 10000). Without a parent,
    // or for a parent without a mesh (an empty box), out and tol stay as
    // they were.
    static void AllocParentMeshObj(Wrap& child, SObject<GObj>& out, double& tol);

    // The node's box under cs, always active: a node without a box gives a
    // zero box at the origin.
    BBox<double> WorldBox(const CSys<double>& cs) const { return ActiveBox(&cs); }
    // WorldBox under the wrap's matrix (CalcCSys), for a valid wrap. Without
    // a snapshot the host boxes the node under its own matrix, the one
    // GetPlatfObjCSys reports, so the matrix is not copied out and back.
    // Inline, since the scene's snap takes one per wrap.
    BBox<double> WorldBox() const { return ActiveBox(SnapCSysP()); }

private:
    WrapBuff& MakeBuff() const;
    // The snapshot, null without one or without a buffer.
    const CSys<double>* SnapCSysP() const { return m_buff != nullptr ? m_buff->SnapCSysP() : nullptr; }
    // The host's box under cs (the node's own matrix when null), made active.
    BBox<double> ActiveBox(const CSys<double>* cs) const
    {
        BBox<double> box = CalcPlatfBox(cs);
        if (!box.IsActive())
            box.Set2Pnt(Vec3<double>(), Vec3<double>());
        return box;
    }

protected:
    // The same with the wrap's record given: a spare one in the wrap's own
    // block, or null for a record of its own.
    Wrap(Scene& scene, GObj* obj, SRefCounter* record);

    SMaster<Wrap> thisSM;
    Scene* ex_scene;
    e_Wrap m_type;

private:
    friend class SnapIndex;

    // Owned; null until asked for.
    mutable WrapBuff* m_buff = nullptr;
    // The entry of the scene's snap index: -1 none, -2 never a candidate.
    int m_snap_slot = -1;
};
