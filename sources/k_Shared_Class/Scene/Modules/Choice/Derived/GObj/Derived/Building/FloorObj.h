// FloorObj: a floor or ceiling slab filled from the faces of its parent. Along
// the world axis "ObjPortAxis" names it takes the parent's faces and curves
// lying in the plane that bounds the parent at one end ("Floor": against the
// axis, "Ceiling": along it), fills their outline and extrudes it by the
// thickness away from the parent, "Count" times through the parent's extent.
// Its options are "Floor" (FloorObjOpt), "FreezeErr" the largest gap still
// joined, "Pan" its numeric panel. It has no tool: it follows its parent.
//
// Older documents stored a panel record "Pan", read and dropped. The keys
// and the tag block are the stored format.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"

class C4DNumPanel_FloorObj;

class FloorObj : public C4dGObj {
    CELL_HEAD_CLASS(FloorObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(1186, 768, ObjPortAxis, PortAxisOpt)
    TAG_GROUP(1187, 1186, Floor, FloorObjOpt)
    TAG_VALUE(1188, 1187, FreezeErr, DistCell, 0.05, 0.05)
    TAG_GROUP_OVERRIDE(1189, 1188, Pan, NumPanel)
    TAGS_BLOCK_END(1189)

    // The last stored version of the old panel record.
    static constexpr double kLegacyVersion = 5.5103;
    // More storeys than this build nothing: each is a copy of the slab.
    static constexpr std::int32_t kMaxCount = 10000;

    FloorObj() { AllocTags(); }
    FloorObj(const FloorObj&) = delete;
    FloorObj& operator=(const FloorObj&) = delete;
    ~FloorObj() override = default;

    // When changed and bound: GObj's refresh, then the mesh built anew from
    // the parent's mesh; empty without a parent.
    void Refresh() override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    // The global "PickAutoParent" mode.
    std::int32_t AutoParentMode() const override;
    bool NeedsParent() const override { return true; }
    // Any candidate while "PickAutoParent" is manual (0); otherwise a node
    // that is more than a host-only node, and no empty link.
    bool IsValidParent(const SSlave<Wrap>& parent) const override;
    const char* CursorCaption() const override { return "Create Floor"; }
    // Connected, the options following the tree's "PickPortAxis", "Floor",
    // "FreezeErr" and "FloorUV", and the panel's roots.
    void ConnectOpt() override;
    // The class's one template panel, made on first use.
    static const C4DNumPanel_FloorObj& PanelTemplate();
    // The parent's matrix (the node's own without a parent).
    bool CalcObjCSys(CSys<double>& out) const override;
    bool HasOwnGeom() const override { return true; }
    bool IsModifier() const override { return false; }
    bool IsParentDependent() const override { return true; }
    void OutElements() override;
    std::int32_t ObjCSysMode() const override { return 1; }

    // The "PortAxis" code the floor builds along: 0 to 7, a stored value
    // below -8 taken as 1 ("Top").
    int PortAxisCode() const;
    // The world frame of an axis code; its third axis is the build direction.
    static CSys<double> AxisFrame(int code);
    // The axis frame of code in the frame of a node whose world matrix is m
    // (orthonormal): its axes turned by m's transpose, its origin the world's.
    static CSys<double> LocalFrame(const CSys<double>& m, int code);
    // The slab from parent (a mesh in the floor's frame) in frame (the axis
    // frame in the floor's frame), into the floor's mesh, which must be
    // empty. Nothing when frame's third axis is no axis of the floor's frame
    // within tol, or the parent has nothing to box.
    void BuildFloor(GObj& parent, const CSys<double>& frame, double tol, const UVParams& uv);
};
