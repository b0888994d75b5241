// A construction tool with nothing of its own: its base handle is whatever
// handle the test names (none by default), so that tests reach the base's
// slots that ask for one.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

namespace orbak_testing {

class TestCsTool : public CsTool {
public:
    bool HasBaseHnd() const override { return m_base.IsObj(); }
    const Hnd& BaseHnd() const override { return m_base.Obj(); }

    SSlave<Hnd> m_base;
};

} // namespace orbak_testing
