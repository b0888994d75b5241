// Ucs: the work coordinate system, the plane in which construction tools
// work. Each construction tool keeps one in its "WorkUcs" tag; the scene keeps
// the fixed one and the one under the cursor.
//
// A new Ucs is not placed yet: inactive, view kind -1, its frame unset. Only
// the tags are part of the cell stream; the frame, view kind and active flag
// travel by Copy and CopyFrom.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/CSys.h"

class Ucs : public HCell {
    CELL_HEAD_CLASS(Ucs, HCell)

    TAGS_BLOCK(HCell)
    TAG_VALUE(792, Base, UcsPol, IntCell, 0, 0)
    TAG_VALUE(793, 792, Corner, ec_Corn4, 0, 0)
    TAGS_BLOCK_END(793)

    Ucs() { AllocTags(); }

    // From a Ucs only.
    void Copy(const Cell& src) override;
    void CopyValue(const Cell& src) override;

    // Everything of src: the tags by position, view kind, frame, active flag.
    void CopyFrom(const Ucs& src);
    // Places an unplaced UCS on cs, as seen in perspective.
    void Alloc(const CSys<double>& cs);
    // Places an unplaced UCS as a copy of src.
    void Alloc(const Ucs& src);

    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    std::int32_t ViewKind() const { return m_view_kind; }
    const CSys<double>& CSysC() const { return m_csys; }
    CSys<double>& CSysM() { return m_csys; }

private:
    std::int32_t m_view_kind = -1;
    CSys<double> m_csys;
    bool m_active = false;
};
