// BoolObj: the base of the objects that stand as solids of their own or cut
// their parent's mesh, by the "BoolMode" of their "BoolOpt" block (tag 2,
// after Choice's and GObj's): Off (0), an ordinary object; Add, Sub or Int
// (1 to 3), a modifier without geometry of its own, which the parent's
// build applies to the parent's mesh (WriteModifier). Concrete objects
// append their tags from index 3 and call ConnectOpt first in theirs.
//
// BoolObj is never created by key: its key's Create answers nothing; each
// concrete class runs this constructor in its own creation.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class LegacyTag;

// One old record of a concrete class (index 0, "ParentName", is Choice's):
// its index, name and value class and, for a record whose value moved into
// one of the class's groups, that group's tag (name, block index, class) and
// the record's index there; group null: the value is read and dropped. The
// tag there has the record's name unless target names it.
struct s_LegacyRecord {
    int index;
    const char* name;
    std::uint64_t key;
    const char* group;
    int group_tag;
    std::uint64_t group_key;
    int item;
    const char* target = nullptr;
};

// The mesh boolean operations, of which a boolean mode hands over 1 to 3.
struct e_RTBOOL {
    static constexpr std::int32_t count = 5;
};

class BoolObj : public C4dGObj {
    CELL_HEAD_CLASS_ABSTRACT(BoolObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(954, 768, BoolOpt, BoolObjOpt)
    TAGS_BLOCK_END(954)

    BoolObj() { AllocTags(); }
    BoolObj(const BoolObj&) = delete;
    BoolObj& operator=(const BoolObj&) = delete;
    ~BoolObj() override = default;

    // When changed: the parent pick follows the mode, a changed mode makes
    // a plug-in parent rebuild, then GObj's refresh.
    void Refresh() override;
    // The global "BoolAutoParent" mode.
    std::int32_t AutoParentMode() const override;
    bool NeedsParent() const override { return IsModifier(); }
    // An empty link, or a plug-in object with geometry of its own.
    bool IsValidParent(const SSlave<Wrap>& parent) const override;
    // The first press of a new construction (the tool's 7) in a cutting
    // mode without a parent to cut switches the mode off.
    int Mouse(Scene& scene) override;
    const char* ParentMissingHint() const override { return "Or disable Boolean Mode!"; }
    // Connected, "BoolOpt" following the option tree's, the tree's
    // "BoolAutoParent" a level-0 root of the panel. A connected object
    // returns at once (the host's read connects again, and a tag linked
    // twice would stop); concrete classes test IsConnected before this.
    void ConnectOpt() override;
    bool HasOwnGeom() const override { return BoolOpt().BoolMode().Get() == 0; }
    bool IsModifier() const override { return BoolOpt().BoolMode().Get() != 0; }
    bool IsParentDependent() const override { return IsModifier(); }
    // Combines the object's mesh, taken into the parent's frame, with the
    // parent object's current output by the mode, into the parent's sink.
    // Nothing under a parent without a plug-in object or for a flat
    // construction. Answers tol.
    double WriteModifier(Wrap& parent, double tol) override;
    // The area flag WriteModifier hands the boolean: the tool's area module
    // holds the cut to the picked polygon.
    bool IsAreaCut() const;
    // The built mesh into the sink: its polygons with their UV maps, then
    // its surfaces on its points; the primitives' OutElements.
    void OutMeshElements();

    // The boolean rows of a concrete object's panel (BoolObjPanel.cpp): the
    // group "Boolean", a row of the mode and "Reduce" (while the mode is not
    // Off), then the parent rows.
    static void AddPanel(NumPanel& panel, s_PanGenHelper& helper);

protected:
    // The legacy lookups over a class's table of records, all last written
    // by last_version: the index of the record of that name (and value class
    // when key is given) with 0 <= last_version - version < bound, else the
    // bases' (Choice's "ParentName" by name alone); -1.
    int FindLegacyIn(const s_LegacyRecord* table, int count, double last_version, const char* name,
                     const std::uint64_t* key, double version, double bound) const;
    // The legacy tag of index from the table, holding a new cell of its
    // class; a moved record's path into its group resolved as of
    // path_version. Another index goes to the bases.
    void AllocLegacyIn(const s_LegacyRecord* table, int count, double last_version, double path_version,
                       int index, SObject<LegacyTag>& holder);
};
