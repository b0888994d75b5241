#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ShinglesObj.h"

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/C4DNumPanel_ShinglesObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofBuildParts.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofLegacy.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "system/SysIO.h"

namespace {

constexpr double kLast = RoofLegacyTable::kLastVersion;
// The records of 5.5103 and older: read and dropped, none has a place now.
const CsToolParts::LegacyRow kShinglesRows[] = {
    {"ParentName", CellKey::StringCell, 5.5},     {"LeftRightSwitch", CellKey::IntCell, kLast},
    {"SlopeSwitch", CellKey::IntCell, kLast},     {"TopSwitch", CellKey::IntCell, kLast},
    {"ShingleEnabled", CellKey::IntCell, kLast},  {"ShingleShapeLib", CellKey::IntCell, kLast},
    {"LeftEnabled", CellKey::IntCell, kLast},     {"LeftShapeLib", CellKey::IntCell, kLast},
    {"RightEnabled", CellKey::IntCell, kLast},    {"RightShapeLib", CellKey::IntCell, kLast},
    {"SlopeEnabled", CellKey::IntCell, kLast},    {"SlopeShapeLib", CellKey::IntCell, kLast},
    {"SlopeEndEnabled", CellKey::IntCell, kLast}, {"SlopeEndShapeLib", CellKey::IntCell, kLast},
    {"TopEnabled", CellKey::IntCell, kLast},      {"TopShapeLib", CellKey::IntCell, kLast},
    {"TopStartEnabled", CellKey::IntCell, kLast}, {"TopStartShapeLib", CellKey::IntCell, kLast},
    {"TopEndEnabled", CellKey::IntCell, kLast},   {"TopEndShapeLib", CellKey::IntCell, kLast},
    {"Pan", CellKey::ObjPanel, kLast},
};
const char* const kShinglesGroups[21] = {};
const RoofLegacyTable kShinglesLegacy = {kShinglesRows, kShinglesGroups, 21, "ShinglesObj", CellKey::ShinglesObj};

// The roles' switch and view positions in the block, in export order.
constexpr int kSwitchIndex[ShinglesObj::kRoles] = {
    ShinglesObj::TAGS_BLOCK_INDEX_1188, ShinglesObj::TAGS_BLOCK_INDEX_1190, ShinglesObj::TAGS_BLOCK_INDEX_1192,
    ShinglesObj::TAGS_BLOCK_INDEX_1194, ShinglesObj::TAGS_BLOCK_INDEX_1196, ShinglesObj::TAGS_BLOCK_INDEX_1198,
    ShinglesObj::TAGS_BLOCK_INDEX_1200, ShinglesObj::TAGS_BLOCK_INDEX_1202};

bool IsLibType(const LibOpt& opt, std::int32_t type) { return opt.LType().m_value == type; }

} // namespace

Tag& ShinglesObj::SwitchTagM(int role)
{
    (void)PanTag();
    return static_cast<Tag&>(TagsM().GetM(kSwitchIndex[role]));
}

const BoolCell& ShinglesObj::Switch(int role) const
{
    (void)PanTag();
    return static_cast<const Tag&>(Tags().Get(kSwitchIndex[role])).CellT<BoolCell>();
}

const LibTypeView& ShinglesObj::RoleLib(int role) const
{
    (void)PanTag();
    // Each view follows its switch.
    return static_cast<const Tag&>(Tags().Get(kSwitchIndex[role] + 1)).CellT<LibTypeView>();
}

LibTypeView& ShinglesObj::RoleLibM(int role)
{
    return const_cast<LibTypeView&>(static_cast<const ShinglesObj&>(*this).RoleLib(role));
}

int ShinglesObj::RoleOfKind(int kind)
{
    // Kinds 0 shingle, 1 left, 2 right, 3 top, 4 top-start, 5 top-end, 6
    // slope, 7 slope-end, 8 barge-left, 9 barge-right.
    static const int roles[10] = {0, 1, 2, 5, 6, 7, 3, 4, 1, 2};
    return kind >= 0 && kind < 10 ? roles[kind] : -1;
}

void ShinglesObj::Refresh()
{
    if (!IsDirt())
        return;
    bool loaded = false;
    if (PresetLibTag().IsDirt()) {
        const LibOpt& opt = PresetLib().LOpt();
        const bool dir = opt.DirTag().IsDirt();
        const bool file = opt.FileTag().IsDirt();
        Lib* lib = s_lib_root.IsObj() ? &s_lib_root.ObjM() : nullptr;
        if (file || (dir && !m_preset_modified)) {
            if (lib != nullptr)
                lib->RefreshView(PresetLibM(), true, true);
            if (ShinglesPreset* preset = PresetLibM().PresetDeferMP()) {
                ImportShinglePreset(*preset);
                m_preset_modified = false;
                loaded = true;
            }
        } else if (dir && lib != nullptr) {
            // A changed object is no preset of the new folder: its file is
            // not looked for, and nothing is loaded.
            lib->RefreshView(PresetLibM(), true, false);
        }
    }
    if (!loaded) {
        bool changed = ParamTag().IsDirt();
        for (int role = 0; role < kRoles && !changed; role++)
            changed = SwitchTagM(role).IsDirt() || RoleLib(role).LOpt().FileTag().IsDirt();
        if (changed) {
            m_preset_modified = true;
            DropPresetSelection();
        }
    }
    GObj::Refresh();
    if (m_wrap.IsEmpty())
        return;
    RefreshSuggest(true);
    FreeMesh();
    if (!FollowHostParent())
        return;
    BuildShingles(m_wrap.ObjM());
}

void ShinglesObj::DropPresetSelection()
{
    LibOpt& opt = PresetLibM().LOptM();
    opt.FileM().m_value.Reset();
    opt.m_file_index = -1;
    opt.m_file.Release();
    PresetLibDirtSynap();
}

SSlave<Cell> ShinglesObj::Processing(const Cell& msg)
{
    switch (msg.CellSKey()) {
    case CellKey::ShinglesObj_SavePreset:
        SavePreset();
        break;
    case CellKey::ShinglesObj_DeleteConnector:
        DeleteConnector();
        break;
    case CellKey::ShinglesObj_AddConnector:
        AddConnector();
        break;
    case CellKey::ShinglesObj_DeleteLib:
        (void)PresetLibDirt().DelDir();
        break;
    case CellKey::ShinglesObj_NewLib:
        (void)PresetLibDirt().AddDir(GetSysIO().InputString(""));
        break;
    case CellKey::ShinglesObj_DeletePreset:
        (void)PresetLibDirt().DelShape();
        break;
    case CellKey::ShinglesObj_NewPreset:
        NewPreset();
        break;
    default:
        return C4dGObj::Processing(msg);
    }
    return SSlave<Cell>();
}

void ShinglesObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index <= 0)
        C4dGObj::AllocLegacyTag(index, holder);
    else
        kShinglesLegacy.Alloc(*this, index, holder);
}

int ShinglesObj::FindLegacyTag(const char* name, double version, double bound) const
{
    return kShinglesLegacy.Find(name, nullptr, version, bound);
}

int ShinglesObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    return kShinglesLegacy.Find(name, &value_key, version, bound);
}

std::int32_t ShinglesObj::AutoParentMode() const
{
    return PickAutoParentMode();
}

bool ShinglesObj::IsValidParent(const SSlave<Wrap>& parent) const
{
    return IsPickAutoParent(parent);
}

void ShinglesObj::ConnectOpt()
{
    if (IsConnected())
        return;
    GObj::ConnectOpt();
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj()) {
        Opt& opt = g_opt.ObjM();
        ObjPortAxisTagM().ConnectOptRecur(opt.GlobalM().PickPortAxisTagM());
        PresetLibM().LOptTagM().ConnectOptRecur(opt.ShinglesLibOptTagM());
        pan.AddRootHCell(opt.PickAutoParentM(), 0);
        pan.AddRootHCell(opt, 1);
    }
    pan.IniPanel(C4DNumPanel_ShinglesObj::Instance());
}

bool ShinglesObj::CalcObjCSys(CSys<double>& out) const
{
    CalcParentCSys(out);
    return true;
}

void ShinglesObj::OutElements()
{
    OutRoofElements(*this);
    GObj::OutElements();
}

void ShinglesObj::ExportShinglePreset(ShinglesPreset& record) const
{
    record.Reset();
    const auto add = [&](const LibOpt& opt, std::int32_t type) {
        PFile& file = record.m_list.AddNew(16);
        file.m_dir_name.SetString(opt.Dir().m_value.String());
        file.m_file_name.SetString(opt.File().m_value.String());
        file.m_lib_type = type;
    };
    for (int role = 0; role < kRoles; role++)
        if (Switch(role).m_value) {
            const LibOpt& opt = RoleLib(role).LOpt();
            add(opt, (opt.LType().m_value + 11) % 11);
        }
    const Container<LibOpt>& connectors = ConnectorList().m_opts;
    for (int i = 0; i < connectors.Count(); i++)
        // Only stored data holds another type; such an entry names no
        // connector.
        if (connectors.IsObj(i) && IsLibType(connectors.Get(i), kShapeType))
            add(connectors.Get(i), kShapeType);
    record.CopyToLegacy(Param());
}

void ShinglesObj::ImportShinglePreset(const ShinglesPreset& record)
{
    for (int role = 0; role < kRoles; role++)
        SwitchTagM(role).CellTDirt<BoolCell>().m_value = false;
    ConnectorListActDirt().m_value = 0;
    ConnectorListDirt().m_opts.DeleteItems();
    Lib* lib = s_lib_root.IsObj() ? &s_lib_root.ObjM() : nullptr;
    for (int i = 0; i < record.m_list.Count() && lib != nullptr; i++) {
        if (!record.m_list.IsObj(i))
            continue;
        const PFile& entry = record.m_list.Get(i);
        // A preset file's references are all shapes'; another type can only
        // come from a record made in memory.
        if (entry.m_lib_type != kShapeType)
            continue;
        LibOpt opt(ec_LibType(kShapeType), entry.m_dir_name.String(), entry.m_file_name.String());
        // The rescan falls back to the folder's first file where the named
        // one is gone: that is not the shape the entry names.
        if (!lib->LoadShapeRefresh(opt, -1, -1) || opt.Dir().m_value.Cmp(entry.m_dir_name.String()) != 0 ||
            opt.File().m_value.Cmp(entry.m_file_name.String()) != 0)
            continue;
        OldLibFile* shape = lib->LoadShape(opt);
        if (shape == nullptr)
            continue;
        const int kind = shape->ShapeTypeIndex();
        if (kind == 10) {
            ConnectorShapeLibM().PointerDirt().CopyValues(opt);
            ConnectorListActDirt().m_value = 0;
            ConnectorListDirt().AddNew(4).CopyValues(opt);
            continue;
        }
        const int role = RoleOfKind(kind);
        if (role < 0)
            continue;
        RoleLibM(role).PointerDirt().CopyValues(opt);
        SwitchTagM(role).CellTDirt<BoolCell>().m_value = true;
    }
    record.CopyFromLegacy(ParamDirt());
}

void ShinglesObj::NewPreset()
{
    for (int role = 0; role < kRoles; role++)
        SwitchTagM(role).CellTDirt<BoolCell>().m_value = false;
    ConnectorListDirt().m_opts.DeleteItems();
    ParamDefault();
    m_preset_modified = true;
}

void ShinglesObj::SavePreset()
{
    ShinglesPreset record(kPresetType);
    ExportShinglePreset(record);
    // A saved preset names its first entry as chosen; a position beyond the
    // entries would make a file that reads as damaged, so one without
    // entries keeps none.
    record.m_index.IdxM().Set(record.ListCount() > 0 ? 0 : -1);
    if (PresetLibDirt().SaveShape(record))
        m_preset_modified = false;
}

void ShinglesObj::AddConnector()
{
    const LibOpt& src = ConnectorShapeLib().LOpt();
    if (!src.IsFile())
        return;
    LibOptContCell& list = ConnectorListDirt();
    list.AddNew(1).CopyValues(src);
    ConnectorListActDirt().m_value = list.Count() - 1;
}

void ShinglesObj::DeleteConnector()
{
    const int i = ConnectorListActDirt().m_value;
    if (i >= 0 && i < ConnectorList().Count())
        ConnectorListDirt().DeleteAt(i);
}
