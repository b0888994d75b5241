// A condition that stands for "some condition" in the expected rows of a
// TestNumPanel record, whose equality asks only whether a row has one.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/ConditionBase.h"

namespace orbak_testing {

class AnyCondition : public ConditionBase {
public:
    ConditionBase* Clone() const override { return new AnyCondition(); }
    bool IsTrue(NumPanel&) const override { return false; }
};

} // namespace orbak_testing
