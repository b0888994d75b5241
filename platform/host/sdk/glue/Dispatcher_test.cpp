#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/host/sim/Host.h"
#include "platform/host/sim/io/PngFile.h"
#include "testing/TempDir.h"

namespace Dispatcher_test {

using orbak_host::Host;

using EntryFn = Int32 (*)(Int32, void*, void*, void*);

// A fresh copy of the probe module, so that every test starts its dispatcher
// from nothing.
class FreshProbe {
public:
    FreshProbe()
    {
        m_host.module_folder = m_dir.Path();
        const std::string path = m_dir.File("probe.xlib");
        std::filesystem::copy_file(ORBAK_PROBE_MODULE, path);
        m_lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (m_lib)
            m_entry = reinterpret_cast<EntryFn>(dlsym(m_lib, "c4d_main"));
    }
    ~FreshProbe()
    {
        m_host.ReleaseAll();
        if (m_lib)
            dlclose(m_lib);
    }
    Int32 Action(Int32 action, void* p1 = nullptr) { return m_entry(action, p1, nullptr, nullptr); }
    Int32 Init(Int32 api)
    {
        m_host.SetApiVersion(api);
        return Action(1, const_cast<OrbakHostTable*>(m_host.Table()));
    }
    int Count(const std::string& name, const std::string& args = "") const
    {
        int n = 0;
        for (const auto& c : m_host.Calls())
            n += c.name == name && (args.empty() || c.args == args);
        return n;
    }
    Host& host() { return m_host; }
    const orbak_testing::TempDir& dir() const { return m_dir; }
    bool Loaded() const { return m_entry != nullptr; }

private:
    Host m_host;
    orbak_testing::TempDir m_dir;
    void* m_lib = nullptr;
    EntryFn m_entry = nullptr;
};

TEST(Dispatcher, RefusesAnOldHostAndKeepsNothing)
{
    FreshProbe probe;
    ASSERT_TRUE(probe.Loaded());
    EXPECT_EQ(probe.Init(20999), -3);
    EXPECT_EQ(probe.Action(2), 0);
    EXPECT_EQ(probe.Action(6), 0);
    EXPECT_EQ(probe.Action(3), 0);
    EXPECT_TRUE(probe.host().Registry().empty());
    EXPECT_EQ(probe.Count("MessageDialog"), 0);
}

TEST(Dispatcher, StartsMessagesAndEndsAtTheLastRelease)
{
    FreshProbe probe;
    ASSERT_TRUE(probe.Loaded());
    EXPECT_EQ(probe.Init(21000), 1);
    EXPECT_EQ(probe.Init(21000), 1);
    EXPECT_EQ(probe.Action(2), 1);
    EXPECT_EQ(probe.host().Registry().size(), 4u);
    // The probe answers true to message 0 only.
    EXPECT_EQ(probe.Action(6, reinterpret_cast<void*>(0)), 1);
    EXPECT_EQ(probe.Action(6, reinterpret_cast<void*>(2)), -1);
    EXPECT_EQ(probe.Action(4), 0);
    EXPECT_EQ(probe.Action(3), 1);
    EXPECT_EQ(probe.Count("MessageDialog"), 0);
    EXPECT_EQ(probe.Action(3), 1);
    EXPECT_EQ(probe.Count("MessageDialog", "\"Probe end\""), 1);
    // A third release finds nothing left to end.
    EXPECT_EQ(probe.Action(3), 0);
    EXPECT_EQ(probe.Count("MessageDialog"), 1);
}

// The icon is read from beside the module and freed right after its
// registration; without the file the registration goes ahead without one.
TEST(Dispatcher, IconsComeFromBesideTheModule)
{
    FreshProbe probe;
    ASSERT_TRUE(probe.Loaded());
    const std::uint8_t rgba[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
    ASSERT_TRUE(orbak_host::PngFile::Write(probe.dir().File("probe.png"), 2, 2, rgba, 8));
    ASSERT_EQ(probe.Init(21000), 1);
    ASSERT_EQ(probe.Action(2), 1);
    const orbak_host::Registration* reg = probe.host().FindRegistration(1000002, orbak_host::RegKind::Command);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->icon, "probe.png");
    EXPECT_EQ(probe.Count("BaseBitmap::Free", "\"probe.png\""), 1);
    EXPECT_EQ(probe.host().FindRegistration(1000003, orbak_host::RegKind::Command)->icon, "");
}

TEST(Dispatcher, RefusesATableShorterThanItsOwn)
{
    FreshProbe probe;
    ASSERT_TRUE(probe.Loaded());
    OrbakHostTable table = *probe.host().Table();
    table.size = static_cast<Int32>(offsetof(OrbakHostTable, LoadDescription));
    EXPECT_EQ(probe.Action(1, &table), -3);
    EXPECT_EQ(probe.Action(2), 0);
}

// The modules export their entry alone, and need of the process only the
// operating-system stand-ins (and, in instrumented builds, the sanitizers').
TEST(Dispatcher, ModulesExportOnlyTheirEntry)
{
    auto lines = [](const std::string& command) {
        std::vector<std::string> out;
        FILE* p = popen(command.c_str(), "r");
        char buf[512];
        while (p && std::fgets(buf, sizeof buf, p))
            out.emplace_back(buf, strcspn(buf, "\n"));
        if (p)
            pclose(p);
        return out;
    };
    const std::vector<std::string> allowed = {"__assert_rtn", "_NSGetExecutablePath", "CGEventSourceKeyState",
                                              "mach_absolute_time", "_ZN14orbak_platform14RunOpenCommandEPKPKci"};
    for (const std::string module : {ORBAK_PROBE_MODULE, ORBAK_MAIN_MODULE}) {
        std::vector<std::string> defined;
        for (const std::string& l : lines("nm -D --defined-only " + module))
            defined.push_back(l.substr(l.rfind(' ') + 1));
        EXPECT_EQ(defined, std::vector<std::string>{"c4d_main"}) << module;
        for (const std::string& l : lines("nm -D --undefined-only " + module)) {
            const std::string name = l.substr(l.rfind(' ') + 1);
            if (name.find('@') != std::string::npos || l.find(" w ") != std::string::npos || name.rfind("__asan", 0) == 0 ||
                name.rfind("__ubsan", 0) == 0 || name.rfind("__sanitizer", 0) == 0 || name.rfind("__sancov", 0) == 0)
                continue;
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), name), allowed.end()) << module << ": " << name;
        }
    }
}

TEST(DispatcherDeathTest, AHostCallWithoutATableStops)
{
    // A child that starts this executable afresh, whose glue has been handed
    // no table.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(OrbakHost(), "function 'OrbakHost'.*expression 's_table != nullptr'");
}

} // namespace Dispatcher_test
