// PointTool: places one point in the view. The first press puts its handle
// at the event's scene point, later presses and drags move that handle;
// only Reset removes it. Its tags are the base tool's alone.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

class PointTool : public BTool {
    CELL_HEAD_CLASS(PointTool, BTool)

    PointTool() = default;
    ~PointTool() override;

    void Reset() override;
    bool ToolCs(CSys<double>& cs) const override;
    bool IsPhase() const override { return m_hnd_point.IsObj(); }
    int ProcessHover(BEvent& event) override;
    // 7 for the press that makes the handle, 8 for one that moves it.
    int ProcessDown(BEvent& event, Scene& scene) override;
    int ProcessUp(BEvent& event, Scene& scene) override;
    int ProcessDrag(BEvent& event, Scene& scene) override;

    const SObject<Hnd>& PointHnd() const { return m_hnd_point; }

protected:
    SObject<Hnd> m_hnd_point;
};
