// ShinglesObj: shingles laid over the faces of its parent (as a rule a
// roof). It has no tool: placed under a parent, it keeps the shapes of eight
// roles (each used while its switch is on), a list of connector shapes and
// the sixteen layout parameters of "Param", and rebuilds its mesh from its
// parent's whenever it is refreshed. The shapes come from the shingle
// library (type 7), each view offering only the kinds of its role; a
// shingle-roof preset (type 10, "PresetLib") names shapes, connectors and
// parameters together and is loaded when chosen. PresetModified says that
// the object may differ from the chosen preset; a change of a switch, a
// shape's file or "Param" drops the preset choice.
//
// Documents up to 5.5103 stored the switches and shape choices under other
// names and a panel record "Pan": those records are read through legacy
// tags and dropped. The keys and the tag block are the stored format.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/C4dGObj.h"
#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "Scene/Modules/Lib/Presets/ShinglesPresetCell.h"
#include "Scene/Modules/Opt/Modules/GlobalOpt.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class ShinglesPreset;

// A library view of type lib with the two kinds it offers; its default keeps
// the chosen folder and file.
#define SHINGLES_LIB_VIEW_(n, prev, Name, lib, kind, kind2)                                        \
    TAG_ITEM_(n, prev, Name, LibTypeView, value->SetLType(ec_LibType(lib), kind, kind2), TAG_ITEM_PLAIN_) \
    void Name##Default()                                                                           \
    {                                                                                              \
        LibTypeView& view = Name##M();                                                             \
        view.SetDefault();                                                                         \
        view.SetLType(ec_LibType(lib), kind, kind2);                                               \
        Name##TagM().SetDirt();                                                                    \
    }

class ShinglesObj : public C4dGObj {
    CELL_HEAD_CLASS(ShinglesObj, GObj)

    static constexpr std::int32_t kShapeType = 7;
    static constexpr std::int32_t kPresetType = 10;

    TAGS_BLOCK(GObj)
    TAG_GROUP(1186, 768, ObjPortAxis, PortAxisOpt)
    SHINGLES_LIB_VIEW_(1187, 1186, PresetLib, kPresetType, -1, -1)
    TAG_VALUE(1188, 1187, Shingle, BoolCell, false, false)
    SHINGLES_LIB_VIEW_(1189, 1188, ShingleLib, kShapeType, 0, -1)
    TAG_VALUE(1190, 1189, Left, BoolCell, false, false)
    SHINGLES_LIB_VIEW_(1191, 1190, LeftLib, kShapeType, 1, 8)
    TAG_VALUE(1192, 1191, Right, BoolCell, false, false)
    SHINGLES_LIB_VIEW_(1193, 1192, RightLib, kShapeType, 2, 9)
    TAG_VALUE(1194, 1193, Slope, BoolCell, false, false)
    SHINGLES_LIB_VIEW_(1195, 1194, SlopeLib, kShapeType, 6, -1)
    TAG_VALUE(1196, 1195, SlopeEnd, BoolCell, false, false)
    SHINGLES_LIB_VIEW_(1197, 1196, SlopeEndLib, kShapeType, 7, -1)
    TAG_VALUE(1198, 1197, Top, BoolCell, false, false)
    SHINGLES_LIB_VIEW_(1199, 1198, TopLib, kShapeType, 3, -1)
    TAG_VALUE(1200, 1199, TopStart, BoolCell, false, false)
    SHINGLES_LIB_VIEW_(1201, 1200, TopStartLib, kShapeType, 4, -1)
    TAG_VALUE(1202, 1201, TopEnd, BoolCell, false, false)
    SHINGLES_LIB_VIEW_(1203, 1202, TopEndLib, kShapeType, 5, -1)
    SHINGLES_LIB_VIEW_(1204, 1203, ConnectorShapeLib, kShapeType, 10, -1)
    TAG_ITEM_(1205, 1204, ConnectorList, LibOptContCell, (void)value, TAG_ITEM_PLAIN_)
    TAG_NO_DEFAULT_(ConnectorList)
    TAG_VALUE_NO_DEFAULT(1206, 1205, ConnectorListAct, IntCell, 0)
    TAG_GROUP(1207, 1206, Param, ShinglesPresetCell)
    TAG_GROUP_OVERRIDE(1208, 1207, Pan, NumPanel)
    TAGS_BLOCK_END(1208)

    ShinglesObj() { AllocTags(); }
    ShinglesObj(const ShinglesObj&) = delete;
    ShinglesObj& operator=(const ShinglesObj&) = delete;
    ~ShinglesObj() override = default;

    // The eight roles in the order of the export: "Shingle", "Left",
    // "Right", "Slope", "SlopeEnd", "Top", "TopStart", "TopEnd".
    static constexpr int kRoles = 8;
    Tag& SwitchTagM(int role);
    const BoolCell& Switch(int role) const;
    const LibTypeView& RoleLib(int role) const;
    LibTypeView& RoleLibM(int role);
    // The role of a shape kind (0 .. 9), -1 for none (10 is a connector's).
    static int RoleOfKind(int kind);

    // When changed: the preset choice followed (a new file loaded, a change
    // of the object dropping the choice), GObj's refresh, then, when bound,
    // the mesh built anew from the parent's.
    void Refresh() override;
    // The seven messages of the panel's buttons; others go to Choice.
    SSlave<Cell> Processing(const Cell& msg) override;
    void AllocLegacyTag(int index, SObject<LegacyTag>& holder) override;
    int FindLegacyTag(const char* name, double version, double bound) const override;
    int FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const override;
    // The global "PickAutoParent" mode.
    std::int32_t AutoParentMode() const override;
    bool NeedsParent() const override { return true; }
    // Any candidate while the mode is manual, otherwise a node that is more
    // than a host-only node.
    bool IsValidParent(const SSlave<Wrap>& parent) const override;
    const char* CursorCaption() const override { return "Create Shingles"; }
    // Connected, "ObjPortAxis" and the preset choice following the tree's
    // "PickPortAxis" and "ShinglesLibOpt", and the panel's roots and
    // template.
    void ConnectOpt() override;
    bool CalcObjCSys(CSys<double>& out) const override;
    bool HasOwnGeom() const override { return true; }
    bool IsModifier() const override { return false; }
    bool IsParentDependent() const override { return true; }
    void OutElements() override;

    // The record filled anew from the object: per switch on, in role order,
    // its view's folder, file and type (wrapped into 0 .. 10); per connector
    // entry of type 7 its names (others skipped); then "Param".
    void ExportShinglePreset(ShinglesPreset& record) const;
    // The record's shapes, connectors and parameters in place of the
    // object's: the switches off and the list emptied, then each entry that
    // resolves in the library takes the role of its file's kind (the later
    // of one role wins; connectors appended); entries of another type than
    // 7 or of an unknown kind are skipped.
    void ImportShinglePreset(const ShinglesPreset& record);
    // The commands of the buttons.
    void NewPreset();
    void SavePreset();
    void AddConnector();
    void DeleteConnector();

    // The layout's frame: the world frame of the port axis code (v mod 8,
    // non-negative; 6 and 7 as 0) in the coordinates of host matrix m.
    static CSys<double> LayoutFrame(const CSys<double>& m, std::int32_t port_axis);
    // The shingles over the parent's mesh into this object's mesh, which
    // must be empty; nothing without a parent. The node takes the chosen
    // preset file's name.
    void BuildShingles(Wrap& own);

    // True while the values may differ from the chosen preset; not stored.
    bool m_preset_modified = true;

private:
    // The chosen preset's file emptied and unlinked; the followers told.
    void DropPresetSelection();
};

// The requests of the panel's buttons, without data.
#define SHINGLES_MESSAGE_(Cls)           \
    class Cls : public Cell {            \
        CELL_HEAD_CLASS(Cls, Cell)       \
    };
SHINGLES_MESSAGE_(ShinglesObj_AddConnector)
SHINGLES_MESSAGE_(ShinglesObj_DeleteConnector)
SHINGLES_MESSAGE_(ShinglesObj_DeleteLib)
SHINGLES_MESSAGE_(ShinglesObj_DeletePreset)
SHINGLES_MESSAGE_(ShinglesObj_NewLib)
SHINGLES_MESSAGE_(ShinglesObj_NewPreset)
SHINGLES_MESSAGE_(ShinglesObj_SavePreset)
#undef SHINGLES_MESSAGE_
