// Pop-up managers: the list a cell's combo box shows, and what choosing an
// entry does. The combo box calls Refresh when the list is empty, then asks
// Count and Name per index, and Select with the index the user picked.
//
// PresetPopupCellManager lists the presets of its owner's kind: the "*.orbak"
// files of <preset path>/<folder name>, in the order the folder lists them,
// then "<Save Preset>" and "<Open Folder>". A preset file is a chunk list of
// exactly one chunk: the owner's class key, the version text "2018.3100" and
// the owner's own stream. Nothing a choice does reaches the user as a
// message: an unset preset path, a cancelled name and a file that cannot be
// written or read all end silently, the owner unchanged.
//
// The preset path is the option tree's, read at every use; the entries are
// rebuilt only by Refresh, which follows every successful save.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"

class Cell;

class PopupCellManager {
public:
    PopupCellManager() = default;
    PopupCellManager(const PopupCellManager&) = delete;
    PopupCellManager& operator=(const PopupCellManager&) = delete;

    virtual void Refresh() = 0;
    virtual void Select(std::int32_t index) = 0;
    virtual std::int32_t Count() const = 0;
    // The entry's text, owned by the manager; none outside the list.
    virtual const char* Name(std::int32_t index) const = 0;
    virtual ~PopupCellManager() = default;
};

class PresetPopupCellManager : public PopupCellManager {
public:
    // owner outlives the manager: the manager is one of its members.
    PresetPopupCellManager(Cell& owner, const char* folder_name);

    void Refresh() override;
    // Below 0 or with no entries: nothing. The last entry or beyond opens the
    // preset folder, the one before it saves a preset (and refreshes after a
    // save), any other loads the entry's file into the owner.
    void Select(std::int32_t index) override;
    std::int32_t Count() const override { return m_entries.Count(); }
    const char* Name(std::int32_t index) const override;

private:
    Cell& m_owner;
    Path<char> m_folder_name;
    Container<Path<char>> m_entries;
};
