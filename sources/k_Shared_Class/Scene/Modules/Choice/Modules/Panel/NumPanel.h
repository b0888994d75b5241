// NumPanel: the numeric panel of an object, utility or tool-option class, a
// tree of controls bound by tag paths to the tags of the cells it serves.
// Only its frame so far: the owner class's key, the root cells that tag paths
// resolve against, and the owner's scene; the controls come later.
//
// Invariants: a cell is a root at most once (by identity), with the level it
// was first added with: 0 for the owner's own cells, 1 for process-wide
// ones. The panel does not own its roots; a root that goes reads as an empty
// link.
//
// The panel adds no bytes to its owner's stream: Import and Export read and
// write nothing. Copying copies no controls and no roots (the HCell copy of
// tags; a panel has none); the copy's owner fills it.
//
// Only host panels exist: the cell table makes one by the NumPanel key
// through CreatePlatfNumPanel, which the host adapter defines (core programs
// link a test panel instead).
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"

class Scene;

// One root link: the cell (not owned) and its level.
struct s_RootPathHCell {
    SSlave<HCell> m_cell;
    std::int32_t m_level = 0;
};

class NumPanel : public HCell {
    CELL_HEAD_CLASS_NO_CREATE(NumPanel, HCell)
    static Cell* Create();

    // No data of the panel's own travels with its owner.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // Rebuilds the panel from the class's template: the controls go, the
    // owner key becomes the template's, the roots stay. Templates hold no
    // controls yet, so none is copied.
    virtual void IniPanel(const NumPanel& templ);

    // Appends cell as a root at level, unless it is one already: then nothing
    // changes, not even its level.
    void AddRootHCell(HCell& cell, std::int32_t level);

    // The scene the owner works in: for a panel held by a tag of an object,
    // the scene of the object's wrap; of a utility, the utility's scene;
    // otherwise, and for an object without a wrap, empty.
    SSlave<Scene> PanelParentScene() const;

    std::uint64_t OwnerKey() const { return m_owner_key; }
    const Container<s_RootPathHCell>& Roots() const { return m_roots; }

protected:
    explicit NumPanel(std::uint64_t owner_key) : m_owner_key(owner_key) {}

    std::uint64_t m_owner_key;
    Container<s_RootPathHCell> m_roots;
};

// Made by the host adapter: a new empty host panel, owner key 0.
NumPanel* CreatePlatfNumPanel();
