// WrapBuff: what the core keeps on the side for one wrapped node while the
// scene's focus or a utility works on it, or a tool snaps to it. Every wrap
// has one, made when first asked for.
//
// The snapshot is the node's matrix taken when a utility became the focus;
// while it is held the wrap's matrix is the snapshot, whatever the node does
// meanwhile.
//
// The edit bracket: a utility changes the mesh of an editable wrap (a host
// polygon object or an own mesh object) only between BeginEditByUtil and
// EndEditByUtil, once per mouse event of its drag. The edit sink keeps the
// mesh as it was before the first bracket, so every bracket starts again from
// there and a drag never adds up its own steps; the side members stay until
// the focus ends (EndFocusEdit) or the wrap goes. m_edit_obj is set only
// inside a bracket.
#pragma once

#include <cstdint>
#include <vector>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/CSys.h"

class Elements;
class GObj;
class Wrap;

class WrapBuff : public HCell {
public:
    explicit WrapBuff(Wrap& wrap);
    ~WrapBuff() override;

    const Wrap& WrapC() const { return m_wrap; }

    // The snapshot, or null when none is held.
    const CSys<double>* SnapCSysP() const { return m_snap_csys.IsObj() ? &m_snap_csys.Obj() : nullptr; }
    // Replaces the snapshot by cs.
    void SetSnapCSys(const CSys<double>& cs);

    // Starts an edit: the object to change (a copy of a host polygon
    // object's mesh, or the own mesh object itself, rebuilt from the mesh
    // before the drag by RefreshMesh(flags)), whose sink has begun its build
    // for the wrap. The wrap must be editable and no bracket running.
    SSlave<GObj> BeginEditByUtil(std::int32_t flags);
    // BeginEditByUtil for a caller that changes nothing of the object it is
    // given but the cut tables its cuts reset before use (the cut
    // utilities): a later bracket of the same edit with the same flags is
    // given the host mesh's copy as it was, not one built anew from the same
    // mesh. A cut that gave a volume UV maps of its cutter has changed the
    // copy: it is built anew then.
    SSlave<GObj> BeginCutByUtil(std::int32_t flags);
    // The object to edit, made or refreshed as BeginEditByUtil does, without
    // beginning a build: for readers that write nothing back.
    SSlave<GObj> EditObjDefer(std::int32_t flags);
    // Ends the build of the edited object's sink and writes its output back
    // (into the host polygon object, or into the own mesh object's tags);
    // a build that fails writes nothing back. Ends the bracket.
    void EndEditByUtil();
    // The edit sink, made anew and filled from the node's mesh while it
    // holds no input point.
    Elements& EditElementsM();
    // The object to snap to and pick on: the wrapped object itself while it
    // has geometry of its own that no modifier changes, else a copy of the
    // host's mesh (empty when the node has none).
    SSlave<GObj> PickObj();

    // Deletes what was made on the side for the node: the edit sink, the
    // edit and pick copies and the snapshot.
    void FreeFocusEdit();
    // The end of the focus's work on the object the wrap carries: drops what
    // was made on the side, for a modifier also its parent's (the modifier
    // changed what the parent shows); a wrap without a live object keeps it.
    void EndFocusEdit();

private:
    // The members, in this order.

    Wrap& m_wrap;
    SObject<CSys<double> > m_snap_csys;
    SObject<Elements> m_edit_elem;
    SObject<GObj> m_edit_copy;
    SSlave<GObj> m_edit_obj;
    SObject<GObj> m_pick_copy;
    // The flags the edit copy was built with for BeginCutByUtil (0: the copy
    // is not kept), and the UV maps of its volumes then, in order.
    std::int32_t m_kept_flags = 0;
    std::vector<const void*> m_kept_maps;
};

// Stores the own mesh object's mesh into its tags and pushes its panel's
// values to the host. The own mesh object's layer defines it; core tests link
// the test sink's (orbak_testing_elements).
void StoreOrbakObjGeom(GObj& obj);
// Whether the own mesh object's tags hold its mesh as StoreOrbakObjGeom would
// store it; false where the own mesh object's layer is not linked.
bool IsOrbakObjGeomStored(const GObj& obj);
