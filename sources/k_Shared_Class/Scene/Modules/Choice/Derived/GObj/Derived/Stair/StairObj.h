// StairObj: the base of the stair objects. It adds the tag "Steps", the
// stair's step options, follows the option tree's "Steps" once connected,
// points the options at the stair's construction tool (which a concrete
// stair answers through ToolM), draws the curves of its curve set and hands
// the built mesh to the host.
#pragma once

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"

class StairObj : public C4dGObj {
    CELL_HEAD_CLASS(StairObj, GObj)

    TAGS_BLOCK(GObj)
    TAG_GROUP(1186, 768, Steps, StepsOpt)
    TAGS_BLOCK_END(1186)

    StairObj()
    {
        AllocTags();
        m_stepsTag = m_tag1186;
    }
    ~StairObj() override = default;

    // Only a changed object refreshes, as GObj does.
    void Refresh() override;
    void Draw(Viewport& vp, Scene& scene) override;
    // "Steps" bound to the tree's "Steps", tag by tag, and its tool
    // reference set to the stair's tool.
    void ConnectOpt() override;
    void OutElements() override;

    // The tag, null until the block is made (the block owns it).
    Tag* m_stepsTag = nullptr;
};
