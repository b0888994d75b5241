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
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Lang/Asrt.h"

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
};

class Wrap {
public:
    // With an object the wrap is its object's (type 4 for the own mesh
    // object, else 3) and becomes the object's wrap link; without one it is a
    // plain node (0), which the host side may refine to 1 or 2.
    Wrap(Scene& scene, const SSlave<GObj>& obj);
    Wrap(const Wrap&) = delete;
    Wrap& operator=(const Wrap&) = delete;

    virtual bool IsThisSM() const { return true; }
    virtual const SMaster<Wrap>* ThisSMP() const { return &thisSM; }
    virtual SMaster<Wrap>* ThisSMMP() { return &thisSM; }
    virtual const SMaster<Wrap>& ThisSM() const { return thisSM; }
    virtual SMaster<Wrap>& ThisSMM() { return thisSM; }
    virtual ~Wrap();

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
    // The node's world matrix.
    virtual CSys<double> GetPlatfObjCSys() const = 0;
    // Sets the node's world matrix, when valid; with undo, and while the
    // scene's undo step is open, the change is announced to it first.
    virtual void SetPlatfObjCSys(const CSys<double>& cs, bool undo);
    // When both wraps are valid, announces both nodes to the scene's undo
    // and answers true (the host side then moves the child's node under
    // this one); else false. Called only inside an open undo step.
    virtual bool AttachChild(Wrap& child);
    // With a parent and valid, announces this node and its parent to the
    // undo and answers true (the host side then moves the node to the top
    // level, keeping its world matrix); else false. Inside an open step only.
    virtual bool DetachFromParent();
    // The node's polygon mesh box under cs (the node's own matrix when
    // null); inactive when the node is not valid or has no mesh.
    virtual BBox<double> CalcPlatfBox(const CSys<double>* cs) const = 0;
    // The node's name; empty when the wrap is not valid.
    virtual DynamicString<char> GetName() const = 0;
    // The wrap of the node's parent; empty without a parent or when the wrap
    // is not valid. Every concrete wrap answers it.
    virtual SSlave<Wrap> ParentSL() const;
    // The wraps of the node's children in the host's child order; empty
    // when the wrap is not valid. Every concrete wrap answers it.
    virtual Container<SSlave<Wrap>> ChildrenSL();
    virtual const GObj& GObjC() const = 0;
    virtual GObj* GObjP() = 0;
    virtual GObj& GObjM() = 0;

    e_Wrap Type() const { return m_type; }
    Scene& SceneM() const { return *ex_scene; }
    const WrapBuff& Buff() const { return m_buff; }
    WrapBuff& BuffM() { return m_buff; }

    // The wrap's matrix: the snapshot while one is held, else the node's.
    CSys<double> CalcCSys() const;
    // The node's box under cs, always active: a node without a box gives a
    // zero box at the origin.
    BBox<double> WorldBox(const CSys<double>& cs) const { return ActiveBox(&cs); }
    // WorldBox under the wrap's matrix (CalcCSys), for a valid wrap. Without
    // a snapshot the host boxes the node under its own matrix, the one
    // GetPlatfObjCSys reports, so the matrix is not copied out and back.
    // Inline, since the scene's snap takes one per wrap.
    BBox<double> WorldBox() const { return ActiveBox(m_buff.SnapCSysP()); }

private:
    // The host's box under cs (the node's own matrix when null), made active.
    BBox<double> ActiveBox(const CSys<double>* cs) const
    {
        BBox<double> box = CalcPlatfBox(cs);
        if (!box.IsActive())
            box.Set2Pnt(Vec3<double>(), Vec3<double>());
        return box;
    }

protected:
    SMaster<Wrap> thisSM;
    Scene* ex_scene;
    e_Wrap m_type;
    WrapBuff m_buff;
};
