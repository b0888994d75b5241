// ScaleUtil: the "Scale" utility. Its vector tool (mode 3) gives a base
// point, an end point and a scale point; every object is scaled about the
// base point by the tool's "Scale": "1D" along the vector only, "2D" in the
// work plane, "3D" uniformly (the option ScaleType). In "Node" mode the
// object's position moves and its axes stay; in "Mesh" mode the points of an
// editable mesh move. Every step starts from the snapshot of the focus.
#pragma once

// The base's inline scene release needs the whole scene.
#include "Scene/Scene.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"

class C4DNumPanel_ScaleUtil;

class ScaleUtil : public Util {
    CELL_HEAD_CLASS(ScaleUtil, Util)

    TAGS_BLOCK(Util)
    TAG_GROUP(1186, Base, VecT, VectorTool)
    TAG_GROUP_OVERRIDE(1187, 1186, Pan, NumPanel)
    TAGS_BLOCK_END(1187)

    // The tags, the tool's mode 3, the panel, and the buttons "Node",
    // "Mesh" (UtilMode) and "1D", "2D", "3D" (ScaleType).
    ScaleUtil();
    ~ScaleUtil() override = default;

    bool IsTool() const override { return true; }
    const BTool& Tool() const override { return VecT(); }
    BTool& ToolM() override { return VecTM(); }
    const char* CursorCaption() const override { return "Scale Snap"; }
    // The base's, then the vector with its distances while ScaleShowDist.
    void Draw(Viewport& vp, Scene& scene) override;
    void IniPanel() override;
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override;
    // Once the vector's end is placed.
    bool HasAction() const override;
};
