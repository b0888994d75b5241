// ParentRoofObj: what the roofs built from a parent's mesh share (the
// automatic and the extended roof): no tool, the object's frame its
// parent's, the parent taken by the global "PickAutoParent" mode, the
// object's curves drawn in its frame, the mesh handed out as the roofs do,
// and the legacy records of its table. Not a cell class of its own: each
// roof keeps GObj as its cell parent.
#pragma once

#include <cstdint>
#include <functional>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofLegacy.h"

class NumPanel;
class Opt;

class ParentRoofObj : public C4dGObj {
public:
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    // The global "PickAutoParent" mode.
    std::int32_t AutoParentMode() const override;
    bool NeedsParent() const override { return true; }
    // Any candidate while the mode is manual, otherwise a node that is more
    // than a host-only node.
    bool IsValidParent(const SSlave<Wrap>& parent) const override;
    // GObj's, then the object's curves in its frame.
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Roof"; }
    bool CalcObjCSys(CSys<double>& out) const override;
    bool HasOwnGeom() const override { return true; }
    bool IsModifier() const override { return false; }
    bool IsParentDependent() const override { return true; }
    void OutElements() override;
    std::int32_t ObjCSysMode() const override { return 1; }

protected:
    // GObj's connection, the option groups tied to the tree by groups, then
    // the panel's roots (this object, the global "PickAutoParent", the tree)
    // and its template.
    void ConnectRoofOpt(const NumPanel& tmpl, const std::function<void(Opt&)>& groups);
    // Row 0 is Choice's; the others are read through this table.
    virtual const RoofLegacyTable& LegacyTable() const = 0;
};
