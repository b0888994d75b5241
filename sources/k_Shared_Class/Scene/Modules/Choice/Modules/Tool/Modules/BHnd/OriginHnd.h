// OriginHnd: moves a construction tool's work UCS along its normal. Only an
// edge-on plane shows and grips it, as the line of the tool's handle box.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"

class CsTool;

class OriginHnd : public Hnd {
public:
    // At p (the work UCS origin), priority 0, of tool, which owns it.
    OriginHnd(const Vec3<double>& p, CsTool& tool);

    bool IsPassive(int view) const override { return view != 0 || !IsActive(); }
    bool IsSnapHnd(int) const override { return false; }
    bool IsOriginHnd() const override { return true; }
    bool IsToolHnd() const override { return true; }
    bool Draw(Viewport& vp) const override;
    // The plane moves by the event's offset along the normal, rounded to the
    // grid; every handle moves with it, the depth handles keeping their top.
    void MoveToEvent(const BEvent& event) override;

private:
    CsTool* ex_tool;
};
