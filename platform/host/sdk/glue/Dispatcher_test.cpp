#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// The names of a module's dynamic symbol table, read from the file itself:
// those it defines, and those it needs from elsewhere apart from the weak ones
// and those bound to a versioned library (the C and C++ run-time).
struct DynamicSymbols {
    std::vector<std::string> defined;
    std::vector<std::string> needed;
};

DynamicSymbols ReadDynamicSymbols(const std::string& path)
{
    DynamicSymbols out;
    std::ifstream in(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto fits = [&](std::uint64_t offset, std::uint64_t size) {
        return offset <= image.size() && size <= image.size() - offset;
    };
    if (!fits(0, sizeof(Elf64_Ehdr)))
        return out;
    Elf64_Ehdr eh;
    std::memcpy(&eh, image.data(), sizeof eh);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
        eh.e_shentsize != sizeof(Elf64_Shdr) || !fits(eh.e_shoff, std::uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr)))
        return out;
    std::vector<Elf64_Shdr> sections(eh.e_shnum);
    std::memcpy(sections.data(), image.data() + eh.e_shoff, sections.size() * sizeof(Elf64_Shdr));
    const Elf64_Shdr* dynsym = nullptr;
    const Elf64_Shdr* versym = nullptr;
    for (const Elf64_Shdr& sh : sections) {
        dynsym = sh.sh_type == SHT_DYNSYM ? &sh : dynsym;
        versym = sh.sh_type == SHT_GNU_versym ? &sh : versym;
    }
    if (dynsym == nullptr || dynsym->sh_link >= sections.size() || !fits(dynsym->sh_offset, dynsym->sh_size))
        return out;
    const Elf64_Shdr& strtab = sections[dynsym->sh_link];
    if (!fits(strtab.sh_offset, strtab.sh_size))
        return out;
    const std::size_t count = dynsym->sh_size / sizeof(Elf64_Sym);
    if (versym != nullptr && (!fits(versym->sh_offset, versym->sh_size) || versym->sh_size / sizeof(Elf64_Half) < count))
        versym = nullptr;
    // Entry 0 is the table's null symbol.
    for (std::size_t i = 1; i < count; i++) {
        Elf64_Sym sym;
        std::memcpy(&sym, image.data() + dynsym->sh_offset + i * sizeof sym, sizeof sym);
        if (sym.st_name >= strtab.sh_size)
            continue;
        const char* first = image.data() + strtab.sh_offset + sym.st_name;
        const std::string name(first, strnlen(first, strtab.sh_size - sym.st_name));
        Elf64_Half version = 1;
        if (versym != nullptr)
            std::memcpy(&version, image.data() + versym->sh_offset + i * sizeof version, sizeof version);
        // 0 and 1: local and global, not bound to any library's version.
        const bool versioned = (version & 0x7fff) > 1;
        if (sym.st_shndx != SHN_UNDEF)
            out.defined.push_back(name);
        else if (!versioned && ELF64_ST_BIND(sym.st_info) != STB_WEAK)
            out.needed.push_back(name);
    }
    return out;
}

// The modules export their entry alone, and need of the process only the
// operating-system stand-ins (and, in instrumented builds, the sanitizers').
TEST(Dispatcher, ModulesExportOnlyTheirEntry)
{
    const std::vector<std::string> allowed = {"__assert_rtn", "_NSGetExecutablePath", "CGEventSourceKeyState",
                                              "mach_absolute_time", "_ZN14orbak_platform14RunOpenCommandEPKPKci"};
    for (const std::string module : {ORBAK_PROBE_MODULE, ORBAK_MAIN_MODULE}) {
        const DynamicSymbols symbols = ReadDynamicSymbols(module);
        EXPECT_EQ(symbols.defined, std::vector<std::string>{"c4d_main"}) << module;
        EXPECT_FALSE(symbols.needed.empty()) << module;
        for (const std::string& name : symbols.needed) {
            if (name.rfind("__asan", 0) == 0 || name.rfind("__ubsan", 0) == 0 || name.rfind("__sanitizer", 0) == 0 ||
                name.rfind("__sancov", 0) == 0)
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
