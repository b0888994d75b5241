// TestQuadElem: the quad sink with the host form's answers left empty (no
// material tags, every element a polygon), for tests of the core's sinks.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"

namespace orbak_testing {

class TestQuadElem : public QuadElem {
public:
    void WriteMat(Wrap&) override {}
    void SinkHookA() override {}
    int SinkHookB() override { return 0; }
    ShpInst* AcquireShpInst(int) override { return nullptr; }
    void SinkHookD() override {}
    bool SinkHookE() override { return false; }
    bool ElemFlag(int) const override { return false; }
    int SinkHookF() override { return 0; }
    bool IsNCurLegacyElem(int) const override { return false; }
    bool IsNCurElem(int) const override { return false; }
    bool IsPolElem(int) const override { return true; }
    int SinkHookG() override { return 0; }
    bool IsSurfElem(int) const override { return false; }
    bool IsShpInstElem(int) const override { return false; }
};

} // namespace orbak_testing
