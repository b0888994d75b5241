// RailingObj: the base of the railing objects. It holds the railing options
// in its tag "Railing" (a PopupRailingObjOpt, so the panel offers the saved
// presets), follows the option tree's "Railing" once connected, draws the
// curves its "Curve" elements leave in the curve set and hands the mesh to
// the host. The derived objects turn their chain or parent into paths and
// build through RailingOpt::BuildRailing.
#pragma once

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"

class NumPanel;
struct s_PanGenHelper;

class RailingObj : public C4dGObj {
    CELL_HEAD_CLASS(RailingObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(1186, 768, Railing, PopupRailingObjOpt)
    TAGS_BLOCK_END(1186)

    RailingObj()
    {
        AllocTags();
        m_railingTag = m_tag1186;
    }
    ~RailingObj() override = default;

    // Only a changed object refreshes, as GObj does.
    void Refresh() override;
    void Draw(Viewport& vp, Scene& scene) override;
    // The railing options bound to the tree's "Railing", tag by tag.
    void ConnectOpt() override;
    void OutElements() override;

    // The "Railing" group of a railing panel: the preset row and the 36
    // options with their limits, choices and enable rules.
    static void AddRailingPanel(NumPanel& panel, s_PanGenHelper& helper);
    // A tenth of a thousandth of the box's diagonal, at least 1e-10 (also
    // for an empty or non-finite box).
    static double PathTol(const BBox<double>& box);
    // The railing along the paths in frame, its surfaces then turned into
    // polygons with the options' "SidesPerSeg".
    void BuildAlong(const Container<Container<BaseSegment<double>>>& paths, const CSys<double>& frame, double tol);

    // The tag, null until the block is made (the block owns it).
    Tag* m_railingTag = nullptr;
};
