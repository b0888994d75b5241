// MoveUtil: the host tool "Move". Moves the selected objects along the
// vector its vector tool ("VecT", an arrow) gives, or the points of their
// editable meshes by it ("UtilMode" Node or Mesh), and can leave copies
// along it: "Count" host clones of each object (Node) or copies of the mesh
// inside the object (Mesh), each one vector further ("Segment") or sharing
// the vector ("Full"). Every step places afresh from the matrix snapshots
// of the focus, so drags never add up.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ModifyCloneButs.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"

class C4DNumPanel_MoveUtil;

class MoveUtil : public Util {
    CELL_HEAD_CLASS(MoveUtil, Util)

    TAGS_BLOCK(Choice)
    TAG_GROUP(1250, 767, VecT, VectorTool)
    TAG_GROUP_OVERRIDE(1251, 1250, Pan, NumPanel)
    TAGS_BLOCK_END(1251)

    // The tags, the tool in mode 1 with its clones enabled, the panel, the
    // five on-screen buttons.
    MoveUtil();
    ~MoveUtil() override;

    // When marked: the base's refresh, then "Clone" shown while cloning is
    // off, "-" and "+" while it is on.
    void Refresh() override;
    bool IsTool() const override { return true; }
    void Draw(Viewport& vp, Scene& scene) override;
    const char* CursorCaption() const override { return "Move Snap"; }
    const BTool& Tool() const override { return VecT(); }
    BTool& ToolM() override { return VecTM(); }
    void IniPanel() override;
    void ModifyWrap(SSlave<Wrap>& wrap, int index, Scene& scene) override;
    // Once the vector's end is placed.
    bool HasAction() const override;

    // The one template panel of every move utility, made on first use.
    static const C4DNumPanel_MoveUtil& PanelTemplate();

    const SSlave<But>& CloneBut() const { return m_buts.m_but_clone; }
    const SSlave<But>& IncrBut() const { return m_buts.m_but_plus; }
    const SSlave<But>& DecrBut() const { return m_buts.m_but_minus; }

private:
    ModifyCloneButs m_buts;
};
