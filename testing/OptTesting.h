// The live option tree of a test: a fresh g_opt, under a temporary HOME, while
// the object lives; afterwards g_opt is empty again. The cell table must hold
// the classes of the core, geometry and scene areas.
#pragma once

#include "Scene/Modules/Opt/Opt.h"
#include "testing/TempDir.h"

namespace orbak_testing {

class LiveOpt {
public:
    LiveOpt()
    {
        g_opt.ResetObj();
        g_opt.Alloc();
    }
    ~LiveOpt() { g_opt.ResetObj(); }
    LiveOpt(const LiveOpt&) = delete;
    LiveOpt& operator=(const LiveOpt&) = delete;

    Opt& Tree() { return g_opt.ObjM(); }
    const std::string& Home() const { return m_home.Path(); }

    // The display units that distance texts read.
    void SetUnits(int system, int digits)
    {
        UnitsData& units = Tree().GlobalM().UnitsM();
        units.SystemM().m_value = system;
        units.DigitsM().m_value = digits;
    }

private:
    TempHome m_home;
};

} // namespace orbak_testing
