// The options files. The whole option tree exported into a MemBlock and
// imported again at version 0.0 into the live root (records placed by name
// and value key), against writing and reading the same bytes (names, keys,
// sizes, version texts, values, nested groups) with MemBlockWriter and
// MemBlockReader directly into plain records. And SaveOptions plus
// LoadOptions against writing and reading the same two byte strings through
// the same file steps (a file beside the target, synced and renamed; one read).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Opt/OptionsIO.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Lang/MemBlock.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"

namespace {

// The stand-in host first: the option tree's UV options hold host materials.
void OptionsFilesCellsOnce()
{
    orbak_bench::BenchHost();
}

// One stored record as the reference writes and reads it: a value's own bytes,
// or a group's records.
struct OptionsPlainRecord {
    std::vector<std::int16_t> m_name;
    std::uint64_t m_key = 0;
    std::vector<std::uint8_t> m_value;
    std::vector<OptionsPlainRecord> m_tags;
    bool m_group = false;
};

std::vector<std::int16_t> OptionsStringForm(const char* text)
{
    std::vector<std::int16_t> form;
    for (const char* c = text; *c != 0; c++)
        form.push_back(static_cast<signed char>(*c));
    return form;
}

std::vector<OptionsPlainRecord> OptionsPlainRecords(const HCell& cell)
{
    std::vector<OptionsPlainRecord> records;
    for (int i = 0; i < cell.Tags().Count(); i++) {
        const BTag& btag = cell.Tags().Get(i);
        if (!btag.IsTag())
            continue;
        const Tag& tag = static_cast<const Tag&>(btag);
        OptionsPlainRecord record;
        record.m_name = OptionsStringForm(tag.Name().String());
        record.m_key = tag.Get().CellSKey();
        record.m_group = Cell::IsInherited(record.m_key, CellKey::HCell);
        if (record.m_group) {
            record.m_tags = OptionsPlainRecords(static_cast<const HCell&>(tag.Get()));
        } else {
            MemBlock mb(1024);
            MemBlockWriter writer(mb);
            tag.Get().Export(writer);
            record.m_value.resize(mb.Size());
            MemBlockReader reader(mb);
            reader.ReadNextRaw(record.m_value.data(), record.m_value.size());
        }
        records.push_back(std::move(record));
    }
    return records;
}

void OptionsWriteText(MemBlockWriter& writer, const std::vector<std::int16_t>& form)
{
    const std::int32_t count = static_cast<std::int32_t>(form.size());
    writer.WriteNextRaw(&count, sizeof(count));
    writer.WriteNextRaw(form.data(), 2 * form.size());
}

bool OptionsReadText(MemBlockReader& reader, const std::vector<std::int16_t>& form)
{
    std::int32_t count = 0;
    std::int16_t chars[64];
    if (!reader.ReadNext(count) || count < 0 || count > 64 || !reader.ReadNextRaw(chars, 2 * std::uint64_t(count)))
        return false;
    return static_cast<std::size_t>(count) == form.size() && std::memcmp(chars, form.data(), 2 * form.size()) == 0;
}

// The size of each record goes in after its rest, as the stream's writer does.
void OptionsWriteRecords(MemBlockWriter& writer, const std::vector<OptionsPlainRecord>& records,
                         const std::vector<std::int16_t>& version)
{
    const std::int32_t count = static_cast<std::int32_t>(records.size());
    writer.WriteNextRaw(&count, sizeof(count));
    for (const OptionsPlainRecord& record : records) {
        OptionsWriteText(writer, record.m_name);
        writer.WriteNextRaw(&record.m_key, sizeof(record.m_key));
        const MemBlockMark size_place = writer.Mark();
        std::uint64_t size = 0;
        writer.WriteNextRaw(&size, sizeof(size));
        const std::uint64_t start = writer.Position();
        OptionsWriteText(writer, version);
        if (record.m_group)
            OptionsWriteRecords(writer, record.m_tags, version);
        else
            writer.WriteNextRaw(record.m_value.data(), record.m_value.size());
        const std::uint8_t closing = 0;
        writer.WriteNextRaw(&closing, sizeof(closing));
        size = writer.Position() - start;
        writer.WriteAtRaw(size_place, &size, sizeof(size));
    }
}

// Reads into the plain records' values, checking names, keys and versions.
bool OptionsReadRecords(MemBlockReader& reader, std::vector<OptionsPlainRecord>& records,
                        const std::vector<std::int16_t>& version)
{
    std::int32_t count = 0;
    if (!reader.ReadNext(count) || count != static_cast<std::int32_t>(records.size()))
        return false;
    bool ok = true;
    for (OptionsPlainRecord& record : records) {
        std::uint64_t key = 0, size = 0;
        std::uint8_t closing = 0;
        ok &= OptionsReadText(reader, record.m_name) && reader.ReadNext(key) && key == record.m_key &&
              reader.ReadNext(size) && OptionsReadText(reader, version);
        if (record.m_group)
            ok &= OptionsReadRecords(reader, record.m_tags, version);
        else
            ok &= reader.ReadNextRaw(record.m_value.data(), record.m_value.size());
        ok &= reader.ReadNext(closing);
    }
    return ok;
}

void BM_OptionsTreeStream_vs_MemBlockDirect(benchmark::State& state)
{
    OptionsFilesCellsOnce();
    SObject<Opt> tree;
    tree.MoveObj(new Opt());
    std::vector<OptionsPlainRecord> plain = OptionsPlainRecords(tree.Obj());
    const std::vector<std::int16_t> version = OptionsStringForm("2018.310000");

    bool module_ok = true;
    bool reference_ok = true;
    orbak_bench::SideBySide(
        state, 4.0,
        [&] {
            MemBlock mb(1024);
            MemBlockWriter writer(mb);
            module_ok &= tree.Obj().Export(writer);
            MemBlockReader reader(mb);
            module_ok &= tree.ObjM().Import(reader, 0.0);
        },
        [&] {
            MemBlock mb(1024);
            MemBlockWriter writer(mb);
            OptionsWriteRecords(writer, plain, version);
            MemBlockReader reader(mb);
            reference_ok &= OptionsReadRecords(reader, plain, version);
        },
        // The import marks what it read; the next round starts unmarked, as
        // a tree loaded at start-up does.
        [&] { tree.ObjM().Refresh(); });
    if (!module_ok || !reference_ok)
        state.SkipWithError("a stream did not read back");
}
BENCHMARK(BM_OptionsTreeStream_vs_MemBlockDirect)->Unit(benchmark::kMicrosecond);

// HOME points at a fresh folder while it lives.
class OptionsBenchHome {
public:
    OptionsBenchHome()
    {
        char pattern[] = "/tmp/orbak_options_bench_XXXXXX";
        m_path = ::mkdtemp(pattern) != nullptr ? pattern : "";
        const char* home = std::getenv("HOME");
        m_old = home != nullptr ? home : "";
        ::setenv("HOME", m_path.c_str(), 1);
    }
    ~OptionsBenchHome()
    {
        ::setenv("HOME", m_old.c_str(), 1);
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    bool IsMade() const { return !m_path.empty(); }

private:
    std::string m_path;
    std::string m_old;
};

void BM_OptionsSaveLoad_vs_FileSteps(benchmark::State& state)
{
    OptionsFilesCellsOnce();
    OptionsBenchHome home;
    if (!home.IsMade()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    g_c4options.Alloc();
    g_opt.MoveObj(new Opt());
    LoadOptions(g_c4options, g_opt);

    // The two byte strings a save writes.
    MemBlock tree_bytes(1024);
    MemBlockWriter tree_writer(tree_bytes);
    g_opt.Obj().Export(tree_writer);
    std::vector<unsigned char> tree(tree_bytes.Size());
    MemBlockReader tree_reader(tree_bytes);
    tree_reader.ReadNextRaw(tree.data(), tree.size());
    const s_C4Options record = g_c4options.Obj();
    DynamicString<char> path;
    OptionsFilePath(GetSysIO(), path, true);
    const std::string reference_record = std::string(path.String()) + ".ref";
    const std::string reference_tree = reference_record + "g";

    bool module_ok = true;
    bool reference_ok = true;
    orbak_bench::SideBySide<orbak_bench::WallClock>(
        state, 1.5,
        [&] {
            module_ok &= SaveOptions(g_c4options, g_opt);
            module_ok &= LoadOptions(g_c4options, g_opt);
        },
        [&] {
            reference_ok &= WriteFileReplacing(reference_record.c_str(), &record, sizeof(record)) == FileWrite::written;
            reference_ok &= WriteFileReplacing(reference_tree.c_str(), tree.data(), tree.size()) == FileWrite::written;
            s_C4Options read_record;
            reference_ok &= ReadFileStart(reference_record.c_str(), &read_record, sizeof(read_record)) ==
                            static_cast<std::int64_t>(sizeof(read_record));
            FileBytes read_tree;
            reference_ok &= ReadWholeFile(reference_tree.c_str(), read_tree) && read_tree.m_size == tree.size();
            benchmark::DoNotOptimize(read_record);
        });
    s_lib_root.ResetObj();
    g_opt.ResetObj();
    g_c4options.ResetObj();
    if (!module_ok || !reference_ok)
        state.SkipWithError("a file did not read back");
}
BENCHMARK(BM_OptionsSaveLoad_vs_FileSteps)->Unit(benchmark::kMillisecond);

} // namespace
