// AdjustTool: the construction tool for adjusting what exists. It follows
// up to two values of its owner and captures them at every press, works in
// the identity system and takes its active handle as its base.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

class AdjustTool : public CsTool {
    CELL_HEAD_CLASS(AdjustTool, CsTool)

    AdjustTool() = default;

    void Reset() override;
    bool ToolCs(CSys<double>& cs) const override;
    // The base drag's answer, 9 where it took nothing.
    int ProcessDrag(BEvent& event, Scene& scene) override;
    bool HasBaseHnd() const override { return false; }
    void ProcessFirstDown(BEvent& event, Scene& scene) override;
    void ProcessNextDown(BEvent& event, Scene& scene) override;
    // The active handle, which must exist.
    const Hnd& BaseHnd() const override;

    bool m_started = false;
    double m_start1 = 0;
    double m_start2 = 0;
    int m_index = -1;
    // The values the tool adjusts, null when none; the owner's.
    double* ex_val1 = nullptr;
    double* ex_val2 = nullptr;
};
