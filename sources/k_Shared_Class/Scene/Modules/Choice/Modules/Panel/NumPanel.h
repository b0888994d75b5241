// NumPanel: the numeric panel of an object, utility or tool-option class, a
// tree of controls bound by tag paths to the tags of the cells it serves.
//
// Invariants: a cell is a root at most once (by identity), with the level it
// was first added with: 0 for the owner's own cells, 1 for process-wide
// ones. The panel does not own its roots; a root that goes reads as an empty
// link. Level-1 roots resolve paths but get no hidden-data controls.
//
// The control tree is the panel's children in display order: a group is
// followed by its members as siblings, a horizontal group holds its row as
// children, a NumPanelSwitch and what it holds are skipped by every walk.
// IniPanel copies a class's template by class key, binds each control on
// every root it resolves on (the last such root wins) and appends a
// hidden-data control for every value tag of a level-0 root that no control
// shows.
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
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Data_Structures/Cell/Modules/TagPath/TagPath.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class BaseContainer;
class ConditionBase;
class NumPanelControl;
class PanStrItems;
class Scene;
class Wrap;

// One root link: the cell (not owned) and its level.
struct s_RootPathHCell {
    SSlave<HCell> m_cell;
    std::int32_t m_level = 0;
};

// One panel event. Kinds: 0 begin an undo step, 1 a value changed (import
// it), 2 a button was pressed, 3 end the undo step. id is a host description
// or gadget id, -1 for none; data the host container of the new values, or
// null.
struct s_PanelEvent {
    std::int32_t kind = 0;
    std::int32_t id = -1;
    BaseContainer* data = nullptr;
};

// What the panel builders hand every factory: the cell new controls are
// appended to, the panel or an open horizontal group.
struct s_PanGenHelper {
    s_PanGenHelper() = default;
    explicit s_PanGenHelper(HCell& parent) : act_parent(&parent) {}
    SSlave<HCell> act_parent;
};

class NumPanel : public HCell {
    CELL_HEAD_CLASS_NO_CREATE(NumPanel, HCell)
    static Cell* Create();

    ~NumPanel() override;

    void Refresh() override;
    // No data of the panel's own travels with its owner.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // The factories of the panel builders, each appending one control with
    // id -1 to the record's act_parent. A list stays the caller's.
    virtual void AddGroupControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t always_enabled, const char* title,
                                 std::int32_t open) = 0;
    virtual void AddSeparatorControl(s_PanGenHelper& helper) = 0;
    virtual void AddIntControl(s_PanGenHelper& helper, const TagPath& path, const ParamCell<int>& range, const char* name,
                               const ConditionBase* condition) = 0;
    virtual void AddDblControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t unit, const ParamCell<double>& range,
                               const char* name, const ConditionBase* condition) = 0;
    virtual void AddStringControl(s_PanGenHelper& helper, const TagPath& path, const char* name,
                                  const ConditionBase* condition) = 0;
    virtual void AddBoolControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition) = 0;
    virtual void AddEnumControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t type, const PanStrItems& items,
                                const char* name, const ConditionBase* condition) = 0;
    virtual void AddComboControl(s_PanGenHelper& helper, const TagPath& path, const PanStrItems& items, const char* name,
                                 const ConditionBase* condition) = 0;
    virtual void AddComboControl(s_PanGenHelper& helper, const TagPath& path, const TagPath& list, const char* name,
                                 const ConditionBase* condition) = 0;
    virtual void AddComboControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition) = 0;
    virtual void AddLibViewControl(s_PanGenHelper& helper, const TagPath& path, const char* name,
                                   const ConditionBase* condition) = 0;
    // msg is taken over: the caller's reference is left empty.
    virtual void AddBtnControl(s_PanGenHelper& helper, const TagPath& path, SObject<Cell>& msg, const char* name,
                               const ConditionBase* condition) = 0;
    virtual void AddGxControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition) = 0;
    virtual void AddHiddenDataControl(s_PanGenHelper& helper, const TagPath& path) = 0;
    // The second form forwards to the first.
    virtual void AddHiddenDataControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t) { AddHiddenDataControl(helper, path); }
    virtual void AddStaticTextControl(s_PanGenHelper& helper, const char* text, const ConditionBase* condition) = 0;
    virtual void BeginHGroup(s_PanGenHelper& helper) = 0;
    virtual void EndHGroup(s_PanGenHelper& helper) = 0;

    // Rebuilds the panel from the class's template: the controls go, the
    // owner key becomes the template's, the roots stay; the copies bind on
    // every root, then the hidden-data controls follow.
    virtual void IniPanel(const NumPanel& templ);
    virtual void CountHiddenDataIds() = 0;
    // Off: only the groups marked always enabled (and their members) can be
    // enabled. Marks every top-level control, then refreshes the enabling.
    virtual void SetAllEnabled(bool value);
    virtual bool IsPanelQuery() const = 0;
    virtual void ForceExportToParamMap() = 0;
    // The live flag (a utility's panel is live while the utility works):
    // stored, then every top-level control marked and refreshed.
    virtual void SetLive(bool live);

    // Appends cell as a root at level, unless it is one already: then nothing
    // changes, not even its level.
    void AddRootHCell(HCell& cell, std::int32_t level);
    // The cell the path (built by fill into an empty path) addresses on the
    // first root it resolves on: the tag's value, or the reached cell itself
    // for a path that ends at a cell. Stops when no root resolves it.
    Cell& TagPathToCell(void (*fill)(TagPath& path));
    // Deletes every control, then every root link.
    void Clear();
    // Applies one event; false when a value or button event names an id that
    // no control holds.
    bool ProcessPanelEvent(const s_PanelEvent& event);
    // Depth first, switches skipped: the control whose ids hold id.
    SSlave<NumPanelControl> FindControlById(std::int32_t id);
    void RefreshEnabledAll();

    // The scene the owner works in: for a panel held by a tag of an object,
    // the scene of the object's wrap; of a utility, the utility's scene;
    // otherwise, and for an object without a wrap, empty.
    SSlave<Scene> PanelParentScene() const;
    // The panel is a tag's value of an object whose wrap lives.
    bool IsPanelParentWrap() const;
    Wrap& PanelParentWrapM();

    std::uint64_t OwnerKey() const { return m_owner_key; }
    bool AllEnabled() const { return m_all_enabled; }
    bool IsLive() const { return m_live; }
    const Container<s_RootPathHCell>& Roots() const { return m_roots; }

protected:
    explicit NumPanel(std::uint64_t owner_key) : m_owner_key(owner_key) {}

    std::uint64_t m_owner_key;
    bool m_all_enabled = true;
    bool m_live = true;
    Container<s_RootPathHCell> m_roots;

private:
    void IniPanelRecur(HCell& parent, const HCell& source);
    void AddHiddenDataControls();
};

// Made by the host adapter: a new empty host panel, owner key 0.
NumPanel* CreatePlatfNumPanel();
