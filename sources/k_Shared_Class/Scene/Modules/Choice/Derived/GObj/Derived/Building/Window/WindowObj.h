// WindowObj: the parametric window, drawn with its rectangle tool ("RecT") in
// its own frame on the face of a wall, its parent: X along the width, Y up, Z
// out of the wall. Its options are "Data" (WindowObjOpt, following the
// option tree's "Window"), its numeric panel "Pan". Each rebuild measures the
// wall at the opening (or takes the typed depth), builds frames, sill and
// glass, and a drill prism of the opening outline, which the window, a
// modifier of its parent, cuts out of the parent's mesh.
//
// The keys and the tag block are the stored format.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallChainMemoCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class C4DNumPanel_WindowObj;
struct WallChain;
struct WallDepth;

class WindowObj : public C4dGObj {
    CELL_HEAD_CLASS(WindowObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(1186, 768, RecT, RectTool)
    TAG_GROUP(1187, 1186, Data, WindowObjOpt)
    TAG_GROUP_OVERRIDE(1188, 1187, Pan, NumPanel)
    // Where the window was placed on its wall and where its last follow left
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

    WindowObj() { AllocTags(); }
    WindowObj(const WindowObj&) = delete;
    WindowObj& operator=(const WindowObj&) = delete;
    ~WindowObj() override = default;

    // The rebuild: the depth measured, the window's mesh and its opening
    // outline, the corner shears, the drill prism. A tool without handles
    // builds nothing (no mesh, no drill prism, no cut).
    void Refresh() override;
    // The rebuild's steps after the parent request and the emptied mesh;
    // false, building nothing, for a tool without handles or frame.
    bool BuildMesh();
    // The smallest frame part a build takes, relative to the largest of the
    // size, the typed depth and the offset: below it the parts' faces would
    // meet in one point.
    static constexpr double kLeastPart = 1e-12;
    // The least width or height, in build tolerances (a ten-thousandth of
    // the diagonal), of a window that builds: its sides are frame parts too.
    static constexpr double kLeastSide = 1;
    // Every positive frame part above kLeastPart of that scale, which is
    // finite, and above the build's tolerance.
    bool IsBuildableScale() const;
    // The size, depth, offset and every frame part finite, and the box they
    // span of a finite diagonal: beyond it the outline's lengths and the
    // bridges of its holes overflow.
    bool HasFiniteOutline() const;
    // The global "WindowAutoParent" mode.
    std::int32_t AutoParentMode() const override;
    // A window that drills asks for a parent; one with drilling Off not.
    bool NeedsParent() const override { return Data().DrillMode().Get() != 0; }
    // An empty link, a gone wrap, or a plug-in object with geometry of its
    // own.
    bool IsValidParent(const SSlave<Wrap>& parent) const override;
    bool IsTool() const override { return true; }
    // GObj's drawing, then the rectangle with its size texts by "ShowDim".
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Create Window"; }
    const BTool& Tool() const override { return RecT(); }
    BTool& ToolM() override { return RecTM(); }
    // Connected, "Data" following the tree's "Window", the tool's size the
    // window's "Size", its "Fix" the tree's, its corner module on with its
    // edge switches bound to the outer frame's, and the panel made from the
    // template on the window, its tool, the tool's UCS, the tree's
    // "WindowAutoParent" and the tree. Once.
    void ConnectOpt() override;
    bool HasOwnGeom() const override { return true; }
    bool IsModifier() const override { return true; }
    bool IsParentDependent() const override { return true; }
    // The curves of the 2D kind, then the polygons and surfaces.
    void OutElements() override;
    // The drill prism cut out of a plug-in parent's mesh; nothing without a
    // prism, for a rectangle side not above tol or a parent without its
    // frame.
    bool IsDrill() const override { return true; }
    void AddDrill(Wrap& parent, double tol, Polys& drill) override;
    std::int32_t ObjCSysMode() const override { return 0; }

    // The drill prism of the opening outline through the wall depth, with
    // the corner module's shears, mapped into the world by cs; false, with
    // no prism, for an empty outline or a depth of 0. Under a wall's chain
    // (its node frame wall_node) it stands out of the faces no further than
    // stays out of the chain's other segments' walls (tol the tolerance
    // of the wall's cut, for a jamb on a corner of them).
    static bool CalcCornerPolys(WindowObj& win, const WallDepth& depth, const RectTool& tool, int sides,
                                const CSys<double>& cs, const WallChain* chain = nullptr,
                                const CSys<double>* wall_node = nullptr, double tol = 0);

    // The one template panel of every window, made on first use.
    static const C4DNumPanel_WindowObj& PanelTemplate();

    // The opening outline the last 3D or 2D build left, counter-clockwise
    // seen from +Z after its reversal; the drill prism's profile.
    Container<BaseSegment<double>> m_opening;
    // The drill prism in world coordinates; empty without a depth.
    SObject<Polys> m_drill;
};
