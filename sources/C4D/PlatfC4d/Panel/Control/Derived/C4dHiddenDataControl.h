// C4dHiddenDataControl: the hidden data control's host form. The kind of the
// bound value (its exact class key; any EnumICell class for a key not in the
// table) decides the parameter-map item type, the number of ids and the
// stored form in the container, a document format:
//   bool, Int32 (also an enum's value), Float (DblCell, DistCell), String
//   (StringCell, PathCell) at m_id;
//   a ray as a sub-container {0: origin, 1: direction};
//   a vector list as {0: n, 1..n: vectors}; a 4D list as {0: n, 2k+1: xyz,
//   2k+2: w};
//   materials as three sub-containers at m_id (names), m_id + 1 (colours)
//   and m_id + 2 (links), each {0: n, i+1: item};
//   any other cell as its stream in chunks {0: 1024, 1: m, 2..m+1: memory}.
// Import reads the same ids, all or nothing per control: data that breaks
// its own counts, a value that is not finite, an enum value its cell does
// not take, a stream the cell refuses or a host link that cannot be made
// leaves the cell unchanged and unmarked.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanHiddenDataControl.h"

class C4dHiddenDataControl : public PanHiddenDataControl {
    CELL_HEAD_CLASS(C4dHiddenDataControl, PanHiddenDataControl)

    // The kinds of value, by the bound cell's class.
    enum class Kind { Bool, Int, Enum, Dbl, Dist, Ray, String, Path, Vectors, Vectors4, Materials, Stream };

    C4dHiddenDataControl() = default;
    C4dHiddenDataControl(std::int32_t id, const TagPath& path) : PanHiddenDataControl(id, path) {}

    void IniExTag(HCell& cell, BTag& tag) override;
    std::int32_t IdCount() const override;
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;

    static Kind KindOf(std::uint64_t key);
    static std::int32_t ItemType(Kind kind);

private:
    void ExportMaterials(BaseContainer& container);
    void ImportMaterials(const BaseContainer& container);
    void ExportStream(BaseContainer& container);
    void ImportStream(const BaseContainer& container);
};
