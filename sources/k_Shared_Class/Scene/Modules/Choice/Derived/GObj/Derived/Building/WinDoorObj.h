// WinDoorObj: the library window-door, a rectangle drawn with its rectangle
// tool ("RecT") on a wall, its parameters "Data". It places up to three
// library windows or doors one behind the other through the wall (WinDoor)
// and keeps the drill body that its modifier step cuts out of the parent.
// Its frame follows the tool; the opening's frame in it is the tool's signed
// size box with a unit third axis out of the wall. The keys and the tag
// block are the stored format; the old records "Pan" and "ShapeInstances"
// are read and dropped.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WinDoorObjOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainMemoCell.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class C4DNumPanel_WinDoorObj;

class WinDoorObj : public C4dGObj {
    CELL_HEAD_CLASS(WinDoorObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(1186, 768, RecT, RectTool)
    TAG_GROUP(1187, 1186, Data, WinDoorObjOpt)
    TAG_GROUP_OVERRIDE(1188, 1187, Pan, NumPanel)
    // Where the window-door was placed on its wall and where its last follow left
    // it, by which it stays on its segment; stored with it, so that a read
    // or a step back gives it back as the follow left it. Last: a record
    // written before it came holds the tags before it.
    TAG_VALUE_MADE_NO_DEFAULT(1254, 1188, Wall, WallChainMemoCell, new WallChainMemoCell)
    TAGS_BLOCK_END(1254)
    // The block before "Wall" came: a record of the same stream version
    // written then reads into the tags before it, the memo left empty.
    int OlderTagsBlockCount() const override { return TAGS_BLOCK_INDEX_1254; }
    // The memo is the record's alone: the parameter table holds no id for
    // it, and a host's copy, which takes the container, starts without it.
    bool IsRecordOnlyTag(int index) const override { return index == TAGS_BLOCK_INDEX_1254; }

    WinDoorObj() { AllocTags(); }
    WinDoorObj(const WinDoorObj&) = delete;
    WinDoorObj& operator=(const WinDoorObj&) = delete;
    ~WinDoorObj() override = default;

    // When changed and bound: the parent asked for while drilling is on,
    // GObj's refresh, then the mesh freed and built anew.
    void Refresh() override;
    // A quarter-turn message turns its layer (Rotate90) and answers nothing.
    SSlave<Cell> Processing(const Cell& msg) override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    // The tree's "WindowAutoParent" mode.
    std::int32_t AutoParentMode() const override;
    // While drilling, a window-door without a parent asks for one.
    bool NeedsParent() const override { return Data().DrillMode().Get() != 0; }
    bool IsTool() const override { return true; }
    // No link, or a plug-in object with its own geometry.
    bool IsValidParent(const SSlave<Wrap>& parent) const override;
    // GObj's drawing, the drill body's outlines while drilling, the rectangle
    // with its size texts by "ShowDim".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create WinDoor"; }
    const BTool& Tool() const override { return RecT(); }
    BTool& ToolM() override { return RecTM(); }
    void ConnectOpt() override;
    bool HasOwnGeom() const override { return true; }
    bool IsModifier() const override { return true; }
    bool IsParentDependent() const override { return true; }
    void OutElements() override;
    // The drill body cut out of a plug-in parent.
    bool IsDrill() const override { return true; }
    void AddDrill(Wrap& parent, double tol, Polys& drill) override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The class's one template panel, made on first use.
    static const C4DNumPanel_WinDoorObj& PanelTemplate();

    // Layer's quarter turns one on (modulo 4), marked; a layer outside 0 to
    // 2 or unset (stored or foreign data) is passed over.
    void Rotate90(const WinDoorObj_Rot90& msg);
    // The shapes placed and the drill body made; false, with the mesh left
    // empty, for a rectangle below the tolerance, a tool out of its phase or
    // without handles.
    bool Build();
    // The tolerance of a build: the larger of the handles' box diagonal and
    // the typed rectangle's, / 10000, at least 1e-10; false for a tool
    // without handles.
    bool BuildTol(double& tol) const;
    // Both sides of the rectangle above tol.
    bool IsSizeValid(double tol) const;

    // The drill body of the last build, in the object's frame.
    SObject<Polys> m_drill;
};
