// The live option tree of a test: a fresh g_opt, under a temporary HOME, while
// the object lives; afterwards g_opt holds again what it held before (empty,
// or a started module's tree, which later tests of the process still read).
// The cell table must hold the classes of the core, geometry and scene areas.
#pragma once

#include "Scene/Modules/Opt/Opt.h"
#include "testing/TempDir.h"

namespace orbak_testing {

class LiveOpt {
public:
    LiveOpt() : m_held(g_opt.ReleaseObj()) { g_opt.Alloc(); }
    ~LiveOpt()
    {
        g_opt.ResetObj();
        if (m_held != nullptr)
            g_opt.MoveObj(m_held);
    }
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
    Opt* m_held;
    TempHome m_home;
};

} // namespace orbak_testing
