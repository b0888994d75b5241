// PanHiddenDataControl: mirrors one tag into the host object's container
// without showing anything. It binds only to a plain Tag whose value is of
// the class its path ends with (m_tag_short_key); a tag of the root class
// Cell or a PFileContCell is followed but never bound, and the control then
// carries nothing. Name and condition stay empty.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"

class Tag;

class PanHiddenDataControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanHiddenDataControl, CellKey::NumPanelControl, "PanHiddenDataControl")
    static Cell* Create() { return nullptr; }

    PanHiddenDataControl() = default;
    // path has at least one step; its last one names the value's class.
    PanHiddenDataControl(std::int32_t id, const TagPath& path);
    ~PanHiddenDataControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override;
    void CopyTagsLinks(const NumPanelControl& src) override;

    bool IsBound() const { return m_tag.IsObj(); }
    const Tag& BoundTag() const;
    Tag& BoundTagM();

    // The tag is held as a BTag (its master reference's kind).
    SSlave<BTag> m_tag;
    std::uint64_t m_tag_short_key = 0;
};
