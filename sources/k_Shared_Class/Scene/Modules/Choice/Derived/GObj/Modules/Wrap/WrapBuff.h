// WrapBuff: what the core keeps on the side for one wrapped node while the
// scene's focus works on it. Every wrap embeds one.
//
// The snapshot is the node's matrix taken when a utility became the focus;
// while it is held the wrap's matrix is the snapshot, whatever the node does
// meanwhile.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/CSys.h"

class Wrap;

class WrapBuff : public HCell {
public:
    explicit WrapBuff(Wrap& wrap) : m_wrap(wrap) {}

    const Wrap& WrapC() const { return m_wrap; }

    // The snapshot, or null when none is held.
    const CSys<double>* SnapCSysP() const { return m_snap_csys.IsObj() ? &m_snap_csys.Obj() : nullptr; }
    // Replaces the snapshot by cs.
    void SetSnapCSys(const CSys<double>& cs);

    // Deletes what the focus made on the side for the node.
    void FreeFocusEdit();
    // The end of the focus's work on the object the wrap carries: drops what
    // was made on the side; a wrap without a live object keeps it.
    void EndFocusEdit();

private:
    Wrap& m_wrap;
    SObject<CSys<double> > m_snap_csys;
};
