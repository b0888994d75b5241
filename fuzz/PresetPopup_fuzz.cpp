// Arbitrary bytes as the one preset file of a preset folder, chosen in the
// pop-up of a length cell, of a richer option group, of the railing block
// and of the window's preset: a file the loader refuses leaves the owner's
// bytes and marks as they were; one it takes marks the owner, which still
// exports.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/RailingOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/PopupDistSize1D.h"
#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "Scene/Modules/Opt/Modules/SnapOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Lang/MemBlock.h"
#include "system/PopupCellManager.h"
#include "system/SysIO.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes ExportOf(const Cell& cell)
{
    MemBlock block(1024);
    MemBlockWriter writer(block);
    if (!cell.Export(writer))
        std::abort();
    Bytes bytes(block.Size());
    MemBlockReader reader(block);
    if (!bytes.empty() && !reader.ReadNextRaw(bytes.data(), bytes.size()))
        std::abort();
    return bytes;
}

// A temporary folder as HOME and preset path, removed when the run ends; the
// file goes into its "Size1D".
struct PresetFolder {
    PresetFolder()
    {
        char folder[] = "/tmp/orbak-preset-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr)
            std::abort();
        setenv("HOME", folder, 1);
        m_presets = folder;
        if (!SysIO::CreateDirectories((m_presets + "/Size1D").c_str()))
            std::abort();
        m_file = m_presets + "/Size1D/fuzz.orbak";
        g_opt.MoveObj(new Opt());
        GlobalOpt& global = g_opt.ObjM().GlobalM();
        global.PresetPathTypeM().m_value = 1;
        global.PresetPathM().Set(DynamicString<char>(m_presets.c_str()));
    }
    ~PresetFolder() { std::filesystem::remove_all(m_presets); }

    std::string m_presets;
    std::string m_file;
};

void Choose(Cell& owner, PopupCellManager& popup)
{
    owner.Refresh();
    const Bytes before = ExportOf(owner);
    popup.Refresh();
    if (popup.Count() != 3)
        std::abort();
    popup.Select(0);
    if (owner.IsDirt())
        (void)ExportOf(owner);
    else if (ExportOf(owner) != before)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    [[maybe_unused]] static const bool registered = [] {
        s_cell_table.Alloc(64);
        s_gcelltable.Alloc(64);
        RegisterCells();
        return true;
    }();

    static const PresetFolder folder;
    const std::string& file = folder.m_file;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr || (size > 0 && std::fwrite(data, size, 1, out) != 1) || std::fclose(out) != 0)
        std::abort();

    PopupDistSize1D size_cell;
    size_cell.DistM().m_value = 3.25;
    Choose(size_cell, size_cell.PopupManagerM());

    SnapOpt snap;
    PresetPopupCellManager snap_popup(snap, "Size1D");
    Choose(snap, snap_popup);

    PopupRailingObjOpt railing;
    PresetPopupCellManager railing_popup(railing, "Size1D");
    Choose(railing, railing_popup);

    PopupWindowOpt window;
    PresetPopupCellManager window_popup(window, "Size1D");
    Choose(window, window_popup);
    return 0;
}
