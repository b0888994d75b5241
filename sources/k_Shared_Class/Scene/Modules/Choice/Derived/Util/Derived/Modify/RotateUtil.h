// RotateUtil: the "Rotate" utility. Its angle tool gives a centre, a first
// and a second ray in the work plane; every object turns by the tool's
// "Angle" about the axis through the centre along the work plane's normal:
// its matrix in "Node" mode, the points of an editable mesh in "Mesh" mode.
// With "Cloned" the object stays and "Count" turned copies are made: host
// clones in "Node" mode, mesh copies in the same object in "Mesh" mode,
// each one angle further ("Segment") or the angle shared out ("Full",
// the option ModifySegFull). Every step starts from the focus's snapshot.
#pragma once

// The base's inline scene release needs the whole scene.
#include "Scene/Scene.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyCloneButs.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AngleTool.h"


class RotateUtil : public Util {
    CELL_HEAD_CLASS(RotateUtil, Util)

    TAGS_BLOCK(Util)
    TAG_GROUP(1186, Base, AngT, AngleTool)
    TAG_GROUP_OVERRIDE(1187, 1186, Pan, NumPanel)
    TAGS_BLOCK_END(1187)

    // The tags, the tool's mode 0 and its clone module enabled, the panel,
    // and the buttons "Node", "Mesh", "Clone", "-" and "+".
    RotateUtil();
    ~RotateUtil() override = default;

    // When marked: the base's refresh, then the clone buttons.
    void Refresh() override;
    bool IsTool() const override { return true; }
    const BTool& Tool() const override { return AngT(); }
    BTool& ToolM() override { return AngTM(); }
    const char* CursorCaption() const override { return "Rotate Snap"; }
    // The base's, then the angle while RotShowAng.
    void Draw(Viewport& vp, Scene& scene) override;
    void IniPanel() override;
    // The object under the work UCS (index -1) has no clone list: it turns
    // without clones.
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override;
    // Once the end ray is placed, or an angle typed before it.
    bool HasAction() const override;

    // cs turned about t's third axis through t's origin by angle, from t's X
    // towards its Y axis; its axes keep their lengths.
    static void RotateCSys(const CSys<double>& t, CSys<double>& cs, double angle);
    // Every point new, every polygon and surface without an output element,
    // so that the sink writes the edit object's mesh as a new one.
    static void ResetMeshIds(GObj& edit) { MarkMeshNew(edit); }

    ModifyCloneButs m_buts;
};
