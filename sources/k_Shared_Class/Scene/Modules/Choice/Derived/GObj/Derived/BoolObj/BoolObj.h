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
    // "BoolAutoParent" a level-0 root of the panel.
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

    // The boolean rows of a concrete object's panel (BoolObjPanel.cpp): the
    // group "Boolean", a row of the mode and "Reduce" (while the mode is not
    // Off), then the parent rows.
    static void AddPanel(NumPanel& panel, s_PanGenHelper& helper);
};
