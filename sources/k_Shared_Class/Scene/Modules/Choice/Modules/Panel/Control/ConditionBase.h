// ConditionBase: the enable condition of a panel control. The panel builders
// define one small class per condition; a typical IsTrue resolves a fixed tag
// path with NumPanel::TagPathToCell and compares the value it finds.
//
// Controls own their condition through an SObject, which deletes it through
// this class: hence the virtual destructor.
#pragma once

class NumPanel;

class ConditionBase {
public:
    ConditionBase() = default;
    ConditionBase(const ConditionBase&) = default;
    ConditionBase& operator=(const ConditionBase&) = default;
    virtual ~ConditionBase() = default;

    // A new copy, owned by the caller.
    virtual ConditionBase* Clone() const = 0;
    virtual bool IsTrue(NumPanel& panel) const = 0;
};
