// PanIntVec2Control: a pair of whole numbers. Directly (m_io_key is Cell's
// key) it reads and writes the bound tag's value when that is exactly a
// Vec2ICell; otherwise through an exchange cell of class m_io_key (derived
// from Vec2ICell), made for each transfer and handed to the tag's owner. The
// limits appear only in the description; nothing is clamped.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/VecCells.h"

class PanIntVec2Control : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanIntVec2Control, CellKey::NumPanelControl, "PanIntVec2Control")
    static Cell* Create() { return nullptr; }

    PanIntVec2Control() = default;
    // A control of the given limits and exchange class (Cell's key: direct).
    PanIntVec2Control(std::int32_t id, const TagPath& path, std::int32_t min, std::int32_t max, std::uint64_t io_key, const char* name,
                      const ConditionBase* condition);
    ~PanIntVec2Control() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override;
    void CopyTagsLinks(const NumPanelControl& src) override;
    bool IsEnabled() const override;
    std::int32_t IdCount() const override { return 3; }

    Vec2<int> ValueFromData() const;
    void ValueToDataDirt(const Vec2<int>& v);

    std::int32_t m_min = INT32_MIN;
    std::int32_t m_max = INT32_MAX;
    std::int32_t m_step = 0;
    std::uint64_t m_io_key = 0;
    SSlave<HCell> m_owner;
    SSlave<BTag> m_tag;

private:
    // The bound tag's value when it is exactly a Vec2ICell, else null.
    const Vec2ICell* DirectCell() const;
};
