// PanDblControl: a real number with limits and an arrow step in host units,
// bound to a tag whose value is a DblCell (DistCell and AngleCell too), and
// the kind of unit it shows (0 plain, 1 distance, 2 angle, 3 percent; any
// other value is plain). The value itself passes unconverted; only the
// limits and the step of a distance are scaled to the document's unit.
// Showing the value repairs it into the limits (the upper test last).
//
// The value is written as it is, never through a cell's Set (a DistCell's
// takes metres). A binding without a DblCell (a tag that went) shows m_min
// and drops what the host sends; a value that is not finite is never stored.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Modules/ControlBTagConnector.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

// x of the given unit kind in host units: a distance is divided by the
// document's unit scale s, the open bounds ±s·DBL_MAX kept as they are.
double LimitToHost(std::int32_t unit, double x);
// The arrow step when the range asks for none: a degree for angles, a
// hundredth for percent, else 1.
double DefaultStep(std::int32_t unit);

class PanDblControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanDblControl, CellKey::NumPanelControl, "PanDblControl")
    static Cell* Create() { return nullptr; }

    PanDblControl() = default;
    // Limits from the range's interval (which must not be empty), the step
    // from its value (the default step unless above 0), all to host units.
    PanDblControl(std::int32_t id, const TagPath& path, std::int32_t unit, const ParamCell<double>& range, const char* name,
                  const ConditionBase* condition);
    ~PanDblControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override { m_value.Disconnect(); }
    void CopyTagsLinks(const NumPanelControl& src) override;

    double ValueFromData();
    void ValueToDataDirt(double v);

    double m_min = 0.0;
    double m_max = 1.7976931348623157e308;
    double m_step = 0.0;
    std::int32_t m_unit = -1;
    ControlBTagConnector<DblCell> m_value{this};
};
