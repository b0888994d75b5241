#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/HCellVerTestUtil.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Scene/Modules/Choice/Derived/Util/Derived/Debug/C4DNumPanel_HCellVerTestUtil.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "system/FileBeside.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/HddGate.h"
#include "system/SysIO.h"
#include "system/WDIR.h"

namespace {

bool IsObjectClass(std::uint64_t key)
{
    return IsInheritedKnown(key, CellKey::GObj);
}

// The version text as "%lf" reads it, whatever the locale: leading blanks, a
// number; 0 for an empty text or one that does not start with a number.
double ReadVersion(const DynamicString<char>& text)
{
    const char* p = text.String();
    const char* end = p + std::strlen(p);
    while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        p++;
    if (p != end && *p == '+')
        p++;
    double v = 0;
    if (std::from_chars(p, end, v, std::chars_format::general).ec != std::errc())
        return 0;
    return v;
}

} // namespace

HCellVerTestUtil::HCellVerTestUtil()
{
    AllocTags();
    IniPanel();
}

void HCellVerTestUtil::IniPanel()
{
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_HCellVerTestUtil::Instance());
}

SSlave<Cell> HCellVerTestUtil::Processing(const Cell& msg)
{
    const std::uint64_t key = msg.CellSKey();
    if (key == HCellVerTestUtil_ExecuteTest::CellSKeyStat()) {
        ExecuteTest();
    } else if (key == HCellVerTestUtil_OpenLogFile::CellSKeyStat()) {
        const Path<char> log = LogFile();
        if (SysIO::IsFile(log.String()))
            SysIO::OpenPath(log.String());
    }
    return SSlave<Cell>();
}

Path<char> HCellVerTestUtil::SampleFolder()
{
    Path<char> folder;
    SysIO::GetPluginDataFolder(GetSysIO(), folder, false);
    folder.AddPath(DynamicString<char>("Samples"));
    return folder;
}

Path<char> HCellVerTestUtil::LogFile()
{
    Path<char> log = SampleFolder();
    log.AddPath(DynamicString<char>(kLogName));
    return log;
}

void HCellVerTestUtil::ExecuteTest()
{
    m_log.Reset();
    const Path<char> root = SampleFolder();
    Path<char> current(root);
    current.AddPath(DynamicString<char>(kVersionFolder));
    bool ok = WriteSamples(current);

    Container<WDIR> folders;
    SysIO::ScanDirectories(folders, root.String(), "*", true);
    for (int i = 0; i < folders.Count(); i++)
        ok = LoadSamples(Path<char>(folders.Get(i).path)) && ok;
    folders.DeleteItems();

    WriteLog();
    if (ok)
        GetSysIO().MessageA("All cell successfully loaded!", "");
    else
        GetSysIO().MessageC("Error(s) found!", "See log for details.");
}

bool HCellVerTestUtil::WriteSamples(const Path<char>& folder)
{
    if (!SysIO::IsDirectory(folder.String()))
        SysIO::CreateDirectories(folder.String());
    bool ok = true;
    const Container<CellClassRecord>& records = s_cell_table.m_array;
    for (int r = 0; r < records.Count(); r++) {
        if (!records.IsObj(r))
            continue;
        const CellClassRecord& rec = records.Get(r);
        const std::uint64_t key = rec.m_first.m_key;
        if (rec.m_second.m_create == nullptr || !IsObjectClass(key))
            continue;
        std::unique_ptr<Cell> cell(Cell::Create(key));
        if (cell == nullptr)
            continue;
        Path<char> path(folder);
        DynamicString<char> name(cell->CellName());
        name.AddString(".orbak");
        path.AddPath(name);

        HddGate gate(path);
        Container<Chunk> list;
        Chunk& chunk = list.AddNew(1);
        chunk.m_skey = key;
        chunk.m_version.Printf(16, "%f", kCellStreamVersion);
        bool exported = false;
        {
            MemBlockWriter writer(chunk.m_data);
            exported = static_cast<const HCell&>(*cell).Export(writer);
        }
        if (!exported) {
            LogFailure(path.String(), key, chunk.m_version.String(), "the cell could not be exported");
            ok = false;
        } else if (!WriteChunks(gate, list)) {
            LogFailure(path.String(), key, chunk.m_version.String(), "the file could not be written");
            ok = false;
        }
        gate.Close();
    }
    return ok;
}

bool HCellVerTestUtil::LoadSamples(const Path<char>& folder)
{
    Container<WFILE> files;
    SysIO::ScanFiles(files, folder.String(), "*.orbak", true);
    bool ok = true;
    for (int i = 0; i < files.Count(); i++)
        ok = LoadSample(files.Get(i).path) && ok;
    files.DeleteItems();
    return ok;
}

bool HCellVerTestUtil::LoadSample(const char* path)
{
    HddGate gate{Path<char>(path)};
    Container<Chunk> chunks;
    if (!ReadChunks(gate, chunks) || chunks.Count() == 0) {
        LogFailure(path, 0, "", "no chunk could be read");
        return false;
    }
    const Chunk& chunk = chunks.Get(0);
    const std::uint64_t key = chunk.m_skey;
    const char* version = chunk.m_version.String();
    // Stored bytes choose the class: only a registered object class is made,
    // and only through the stream's creation, which never stops.
    const CellClassRecord* rec = s_cell_table.FindP(CellTableKey{key});
    if (rec == nullptr || rec->m_second.m_create == nullptr) {
        LogFailure(path, key, version, "the class key is not registered");
        return false;
    }
    if (!IsObjectClass(key)) {
        LogFailure(path, key, version, "the class is no object");
        return false;
    }
    std::unique_ptr<Cell> cell(Cell::CreateFromStream(key));
    // An abstract class makes no cell: nothing to import.
    if (cell == nullptr)
        return true;
    MemBlockReader reader(chunk.m_data);
    if (!static_cast<HCell&>(*cell).Import(reader, ReadVersion(chunk.m_version))) {
        LogFailure(path, key, version, "the import failed");
        return false;
    }
    return true;
}

void HCellVerTestUtil::LogFailure(const char* path, std::uint64_t key, const char* version, const char* reason)
{
    DynamicString<char> line;
    line.Printf(static_cast<int>(std::strlen(path) + std::strlen(version) + std::strlen(reason)) + 64,
                "%s: class %llx, version \"%s\": %s\n", path, static_cast<unsigned long long>(key), version, reason);
    m_log.AddString(line);
}

void HCellVerTestUtil::WriteLog() const
{
    FileBeside file;
    if (!file.Open(LogFile().String(), true))
        return;
    const char* text = m_log.String();
    const std::size_t size = std::strlen(text);
    file.Finish(std::fwrite(text, 1, size, file.File()) == size, false);
}
