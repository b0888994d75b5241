#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/CoreStartUp.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dSysIO.h"
#include "C4D/PlatfC4d/C4dUndo.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/PlatfC4d/PluginDescList.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_Messages/C4dMessageObj.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Opt/OptionsIO.h"
#include "system/SysIO.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/TempDir.h"

namespace PluginMain_test {

using orbak_host::Document;
using orbak_host::Host;
using orbak_host::In;
using orbak_host::Out;

using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Logged;
using orbak_testing::Module;

// A row of the description list: other tests of the process may add entries
// of their own after the table's (a test utility).
bool IsListed(Int32 id)
{
#define ORBAK_LISTED_ID(KIND, CLASS, ID, ...) ID,
    static const std::set<Int32> ids = {ORBAK_PLUGIN_DESC_LIST(ORBAK_LISTED_ID)};
#undef ORBAK_LISTED_ID
    return ids.count(id) != 0;
}

TEST(PluginStart, RegistersInOrderAndFillsTheTable)
{
    ASSERT_EQ(Module().init, 1);
    ASSERT_EQ(Module().start, 1);
    std::vector<std::pair<Int32, std::string>> regs;
    for (const auto& r : H().Registry())
        regs.emplace_back(r->id, r->name);
    const std::vector<std::pair<Int32, std::string>> want = {{1039000, ""},
                                                            {1035305, "C4dGxCustomDataType"},
                                                            {1035304, ""},
                                                            {1035304, "C4dGxCustomData"},
                                                            {1037972, "ORBAK 2018.31 c4d"},
                                                            {1040103, "ORBAK Support 2018.31 c4d"},
                                                            {1040104, "ORBAK Forum 2018.31 c4d"},
                                                            {1038824, "ORBAK Options 2018.31 c4d"},
                                                            {1040105, "Reset Options 2018.31 c4d"},
                                                            {1038168, "Convert to C4d mesh 2018.31 c4d"},
                                                            {1037975, "Convert to Orbak 2018.31 c4d"},
                                                            {1038463, "Automatic UCS 2018.31 c4d"},
                                                            {1038464, "Fixed UCS 2018.31 c4d"},
                                                            {1038465, "Grid 2018.31 c4d"},
                                                            {1037406, "Box"},
                                                            {1038892, "Box 2018.31 c4d"},
                                                            {1037407, "Cylinder"},
                                                            {1038893, "Cylinder 2018.31 c4d"},
                                                            {1037408, "Sphere"},
                                                            {1038894, "Sphere 2018.31 c4d"},
                                                            {1037409, "Arc Section"},
                                                            {1038895, "Arc Section 2018.31 c4d"},
                                                            {1037410, "Pipe"},
                                                            {1038896, "Pipe 2018.31 c4d"},
                                                            {1037411, "Wall"},
                                                            {1038897, "Wall 2018.31 c4d"},
                                                            {1037415, "Floor"},
                                                            {1038901, "Floor 2018.31 c4d"},
                                                            {1040439, "Window"},
                                                            {1040440, "Window 2018.31 c4d"},
                                                            {1037412, "WinDoor"},
                                                            {1038898, "WinDoor 2018.31 c4d"},
                                                            {1037414, "Element"},
                                                            {1038900, "Element 2018.31 c4d"},
                                                            {1037417, "Rect Roof"},
                                                            {1038904, "Rect Roof 2018.31 c4d"},
                                                            {1037418, "NGon Roof"},
                                                            {1038905, "NGon Roof 2018.31 c4d"},
                                                            {1037416, "Line Roof"},
                                                            {1038903, "Line Roof 2018.31 c4d"},
                                                            {1039940, "Auto Roof"},
                                                            {1039941, "Auto Roof 2018.31 c4d"},
                                                            {1040089, "Extend Roof"},
                                                            {1040090, "Extend Roof 2018.31 c4d"},
                                                            {1038921, "Shingles"},
                                                            {1038906, "Shingles 2018.31 c4d"},
                                                            {1037420, "Rect Stair"},
                                                            {1038908, "Rect Stair 2018.31 c4d"},
                                                            {1037419, "Line Stair"},
                                                            {1038907, "Line Stair 2018.31 c4d"},
                                                            {1037422, "Arc Stair"},
                                                            {1038910, "Arc Stair 2018.31 c4d"},
                                                            {1037421, "Spiral Stair"},
                                                            {1038909, "Spiral Stair 2018.31 c4d"},
                                                            {1039939, "Edg to Stair 2018.31 c4d"},
                                                            {1041069, "Line Rail"},
                                                            {1041070, "Line Rail 2018.31 c4d"},
                                                            {1041071, "Stair Rail"},
                                                            {1041072, "Stair Rail 2018.31 c4d"},
                                                            {1037413, "Fence"},
                                                            {1038899, "Fence 2018.31 c4d"},
                                                            {1038200, "Add to Lib 2018.31 c4d"},
                                                            {1038825, "Move 2018.31 c4d"},
                                                            {1038869, "Rotate 2018.31 c4d"},
                                                            {1038870, "Scale 2018.31 c4d"},
                                                            {1038871, "Mirror 2018.31 c4d"},
                                                            {1039573, "Knife 2018.31 c4d"},
                                                            {1039574, "Point Cut 2018.31 c4d"},
                                                            {1039590, "Line Cut 2018.31 c4d"},
                                                            {1039592, "Rect Cut 2018.31 c4d"},
                                                            {1039591, "Circle Cut 2018.31 c4d"},
                                                            {1039593, "Arc Cut 2018.31 c4d"},
                                                            {1039577, "Rect UV 2018.31 c4d"},
                                                            {1039575, "Quad UV 2018.31 c4d"},
                                                            {1039576, "Random UV 2018.31 c4d"},
                                                            {1039598, "Join 2018.31 c4d"},
                                                            {1039599, "Explode 2018.31 c4d"},
                                                            {1037423, "ORBAK Obj"},
                                                            {1038911, "ORBAK Obj 2018.31 c4d"},
                                                            {1039669, "Debug Tools 2018.31 c4d"}};
    EXPECT_EQ(regs, want);
    EXPECT_EQ(H().Registry()[4]->info, 0x20001000);
    EXPECT_EQ(H().Registry()[4]->help, "ORBAK");
    int own = 0;
    for (int i = 0; i < C4dPluginDescTable::Items().Count(); i++)
        own += IsListed(C4dPluginDescTable::Items().Get(i).PluginId());
    EXPECT_EQ(own, 51);
    if (C4dPluginDescTable::Items().Count() == 51) {
        EXPECT_EQ(C4dPluginDescTable::Items().CountMem(), 51);
    }
}

TEST(PluginDescTable, LookupsAndAncestry)
{
    Module();
    EXPECT_EQ(C4dPluginDescTable::FindByPluginId(1037972), nullptr);
    ASSERT_NE(C4dPluginDescTable::FindByPluginId(1037406), nullptr);
    EXPECT_EQ(C4dPluginDescTable::FindByPluginId(1037406)->Name().Text(), "Box");
    EXPECT_EQ(C4dPluginDescTable::FindByCellSKey(0xbcdf0cb64ec15917)->PluginId(), 1037406);
    EXPECT_EQ(C4dPluginDescTable::FindByCellSKey(0xe5c5a9c57e4526ba), nullptr);
    const struct {
        Int32 id;
        bool gobj, util;
    } cases[] = {{1038892, false, false}, {1037406, true, false}, {1037423, true, false}, {1038824, false, true},
                 {1039669, false, true},  {1040103, false, false}, {1038168, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(C4dPluginDescTable::IsDerivedFromGObj(c.id), c.gobj) << c.id;
        EXPECT_EQ(C4dPluginDescTable::IsDerivedFromUtil(c.id), c.util) << c.id;
    }
    int objects = 0, utils = 0;
    for (int i = 0; i < C4dPluginDescTable::Items().Count(); i++) {
        const Int32 id = C4dPluginDescTable::Items().Get(i).PluginId();
        if (!IsListed(id))
            continue;
        objects += C4dPluginDescTable::IsDerivedFromGObj(id);
        utils += C4dPluginDescTable::IsDerivedFromUtil(id);
    }
    EXPECT_EQ(objects, 24);
    EXPECT_EQ(utils, 19);
}

TEST(PluginMessage, AnswersByMessageId)
{
    Module();
    EXPECT_EQ(c4d_main(6, reinterpret_cast<void*>(0), nullptr, nullptr), 1);
    H().Answer("resource", "false");
    EXPECT_EQ(c4d_main(6, reinterpret_cast<void*>(1), nullptr, nullptr), -1);
    H().Answer("resource", "true");
    EXPECT_EQ(c4d_main(6, reinterpret_cast<void*>(1), nullptr, nullptr), 1);
    EXPECT_EQ(c4d_main(6, reinterpret_cast<void*>(2), nullptr, nullptr), -1);
    EXPECT_EQ(c4d_main(6, reinterpret_cast<void*>(1003), nullptr, nullptr), -1);
}

TEST(C4dMessageObj, PassesCoreMessage604ToThePluginsTools)
{
    Module();
    Document* doc = H().NewDocument("Messages");
    H().SetActive(doc);
    C4dMessageObj obj;
    const struct {
        Int32 tool, message;
        bool sent;
    } cases[] = {{1037972, 604, true}, {1037972, 605, false}, {1038825, 604, true}, {200000083, 604, false}};
    for (const auto& c : cases) {
        doc->action = c.tool;
        const std::size_t mark = H().Calls().size();
        EXPECT_TRUE(obj.CoreMessage(c.message, BaseContainer()));
        EXPECT_EQ(Logged(mark, "FindPlugin"), c.sent) << c.tool << " " << c.message;
    }
}

TEST(C4dSysIO, NoticesQuestionAndVersion)
{
    Module();
    SysIO& io = GetSysIO();
    std::size_t mark = H().Calls().size();
    io.MessageA("Default options loaded!", nullptr);
    EXPECT_EQ(CallsSince(mark), std::vector<std::string>{"MessageDialog(\"Default options loaded!\n\")"});
    H().Answer("question", "yes");
    EXPECT_TRUE(io.Question("Go?", "now"));
    H().Answer("question", "no");
    EXPECT_FALSE(io.Question("Go?", "now"));
    EXPECT_DOUBLE_EQ(io.HostVersion(), 21.0);
    EXPECT_STREQ(io.HostName(), "Cinema 4D");
    EXPECT_STREQ(io.HostShortName(), "C4D");
}

TEST(C4dSysIO, InputStringDialogAndAnswers)
{
    Module();
    SysIO& io = GetSysIO();
    std::size_t mark = H().Calls().size();
    H().Answer("dialog", "cancel");
    EXPECT_STREQ(io.InputString(nullptr), "");
    const std::vector<std::string> layout = {"GeModalDialog::Open(-1, -1, 0, 0, false)", "GeDialog::CreateLayout()=true",
        "GeDialog::SetTitle(\"Enter name\")", "GeDialog::GroupBegin(5000, 63, 1, 0, \"\", 0, 500, 0)",
        "GeDialog::AddEditText(5001, 56, 0, 0, 0)", "GeDialog::SetString(5001, \"\")",
        "GeDialog::GroupBegin(5002, 63, 2, 1, \"\", 0, 0, 0)", "GeDialog::AddButton(1, 56, 0, 0, \"Ok\")",
        "GeDialog::AddButton(2, 56, 0, 0, \"Cancel\")", "GeDialog::GroupEnd()", "GeDialog::GroupEnd()"};
    const std::vector<std::string> calls = CallsSince(mark);
    ASSERT_GE(calls.size(), layout.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(layout.size())), layout);
    H().Answer("dialog", "ok Wall 1");
    EXPECT_STREQ(io.InputString(nullptr), "Wall 1");
    H().Answer("dialog", "ok Wall 2");
    const char* second = io.InputString("Wall 1");
    EXPECT_STREQ(second, "Wall 2");
}

TEST(C4dSysIO, FileSelectModesAndCancel)
{
    Module();
    SysIO& io = GetSysIO();
    DynamicString<char> path("/kept");
    H().Answer("file", "cancel");
    EXPECT_FALSE(io.SelectFileSave(path, "Save", SysIO::FILTER_ORBAK));
    EXPECT_STREQ(path.String(), "/kept");
    const std::size_t mark = H().Calls().size();
    H().Answer("file", "/a");
    EXPECT_TRUE(io.SelectFileLoad(path, "Load", SysIO::FILTER_TXT));
    EXPECT_STREQ(path.String(), "/a");
    H().Answer("file", "/b");
    EXPECT_TRUE(io.SelectFileSave(path, "Save", SysIO::FILTER_TXT));
    H().Answer("file", "/c");
    EXPECT_TRUE(io.SelectDir(path, "Folder"));
    EXPECT_STREQ(path.String(), "/c");
    const std::vector<std::string> want = {"FileSelect(0, 0, \"Load\")=\"/a\"", "FileSelect(0, 1, \"Save\")=\"/b\"",
                                           "FileSelect(0, 2, \"Folder\")=\"/c\""};
    EXPECT_EQ(CallsSince(mark), want);
}

TEST(GetMasterScale, UnitsOfTheActiveDocument)
{
    Module();
    Document* doc = H().NewDocument("Units");
    H().SetActive(doc);
    const struct {
        double scale;
        Int32 code;
        double metres;
    } cases[] = {{1, 3, 0.01}, {2, 10, 0.0508}, {1, 1, 1000}, {3, 7, 3 * 1609.344}};
    for (const auto& c : cases) {
        doc->unit_scale = c.scale;
        doc->unit_code = c.code;
        EXPECT_DOUBLE_EQ(GetMasterScale(), c.metres) << c.code;
    }
    doc->unit_code = 11;
    EXPECT_ASRT(GetMasterScale(), "GetMasterScale", "\"Invalid document unit!\" && false");
    // The module is shared by the tests of this process: leave it in metres.
    doc->unit_scale = 1;
    doc->unit_code = 2;
}

TEST(C4dScene, OneScenePerDocument)
{
    Module();
    Document* a = H().NewDocument("SceneA");
    Document* b = H().NewDocument("SceneB");
    const int before = C4dScene::s_c4d_scenes.Count();
    C4dScene& sa = C4dScene::FindOrCreate(Out<BaseDocument>(a));
    EXPECT_EQ(&C4dScene::FindOrCreate(Out<BaseDocument>(a)), &sa);
    C4dScene& sb = C4dScene::FindOrCreate(Out<BaseDocument>(b));
    EXPECT_NE(&sb, &sa);
    ASSERT_EQ(C4dScene::s_c4d_scenes.Count(), before + 2);
    EXPECT_EQ(&C4dScene::s_c4d_scenes.Get(before + 1), &sb);
    // Without a focus the tool stays.
    b->action = 1037972;
    const std::size_t mark = H().Calls().size();
    sb.ResetPlatfTool();
    EXPECT_EQ(CallsSince(mark), std::vector<std::string>{});
    EXPECT_EQ(b->action, 1037972);
}

TEST(C4dUndo, RevertUndoesWithoutEndingAndCreatedNeedsAStep)
{
    Module();
    Document* doc = H().NewDocument("Undo");
    C4dScene& scene = C4dScene::FindOrCreate(Out<BaseDocument>(doc));
    BaseObject* op = BaseObject::Alloc(Onull);
    auto& undo = static_cast<C4dUndo&>(scene.UndoM());
    EXPECT_ASRT(undo.C4dObjectCreated(Out<BaseDocument>(doc), op), "C4dObjectCreated", "IsActive()");
    const std::size_t mark = H().Calls().size();
    scene.UndoM().UndoStarted(scene, "name", "place");
    EXPECT_TRUE(undo.C4dObjectCreated(Out<BaseDocument>(doc), op));
    Out<BaseDocument>(doc)->InsertObject(op, nullptr, nullptr);
    scene.UndoM().UndoEndedRevert(scene);
    EXPECT_TRUE(Logged(mark, "BaseDocument::StartUndo"));
    EXPECT_TRUE(Logged(mark, "BaseDocument::DoUndo"));
    // The revert goes straight to DoUndo; what the host closes inside it
    // follows it.
    const std::vector<std::string> calls = CallsSince(mark);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[2], "BaseDocument::InsertObject(\"Null\", null, null)");
    EXPECT_EQ(calls[3].rfind("BaseDocument::DoUndo(", 0), 0u) << calls[3];
    EXPECT_FALSE(scene.UndoC().IsActive());
}

TEST(C4dWrap, TypesOfHostNodes)
{
    Module();
    Document* doc = H().NewDocument("Wraps");
    BaseDocument* d = Out<BaseDocument>(doc);
    C4dScene& scene = C4dScene::FindOrCreate(d);
    BaseObject* mesh = PolygonObject::Alloc(0, 0);
    BaseObject* cube = BaseObject::Alloc(Ocube);
    BaseObject* null = BaseObject::Alloc(Onull);
    for (BaseObject* op : {mesh, cube, null})
        d->InsertObject(op, nullptr, nullptr);
    EXPECT_EQ(C4dWrap(scene, d, mesh).Type().e, 2);
    std::size_t mark = H().Calls().size();
    EXPECT_EQ(C4dWrap(scene, d, cube).Type().e, 1);
    EXPECT_TRUE(Logged(mark, "SendModelingCommand"));
    EXPECT_EQ(C4dWrap(scene, d, null).Type().e, 0);

    Matrix m;
    m.off = Vector(1, 2, 3);
    H().SetMg(In(null), m);
    C4dWrap wrap(scene, d, null);
    const CSys<double> cs = wrap.GetPlatfObjCSys();
    EXPECT_EQ(cs.m_k.z, -1.0);
    EXPECT_EQ(cs.m_o.y, 2.0);
    BaseObject::Free(null);
    EXPECT_FALSE(wrap.IsValid());
    EXPECT_TRUE(wrap.GetName().IsEmpty());
    const BBox<double> box = wrap.CalcPlatfBox(nullptr);
    EXPECT_TRUE(box.IsActive());
    EXPECT_EQ(box.m_min.x, 0.0);
    EXPECT_EQ(box.m_max.z, 0.0);
}

// Fresh starts run in a new process of this executable (threadsafe death
// tests start it afresh), which exits with 0 when every check held.
TEST(PluginStartDeathTest, ARefusedDataTypeFailsTheStartAfterTheMessagePlugin)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            orbak_testing::TempHome home;
            Host host;
            host.SetFault("RegisterCustomDataTypePlugin", 1, false);
            c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr);
            const bool ok = c4d_main(2, nullptr, nullptr, nullptr) == 0 && host.Registry().size() == 1 &&
                            host.Registry()[0]->id == 1039000 && C4dPluginDescTable::Items().Count() == 51 &&
                            s_cell_table.FindP(CellTableKey{0xbcdf0cb64ec15917}) != nullptr && g_opt.IsObj() && g_c4options.IsObj();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(PluginEndDeathTest, DeletesTheScenesAndSavesTheOptionsFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            orbak_testing::TempHome home;
            Host host;
            c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr);
            c4d_main(2, nullptr, nullptr, nullptr);
            for (const char* name : {"A", "B", "C"})
                C4dScene::FindOrCreate(Out<BaseDocument>(host.NewDocument(name)));
            bool ok = C4dScene::s_c4d_scenes.Count() == 3 && s_lib_root.IsObj();
            ok = ok && c4d_main(3, nullptr, nullptr, nullptr) == 1;
            ok = ok && C4dScene::s_c4d_scenes.Count() == 0 && C4dScene::s_c4d_scenes.CountMem() == 3;
            ok = ok && !g_opt.IsObj() && !g_c4options.IsObj() && !s_lib_root.IsObj();
            const std::string folder = home.Path() + "/Library/Preferences/Kelvoran/Cinema 4D/ver2018.3/";
            std::ifstream cfg(folder + "options.cfg", std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(cfg)), std::istreambuf_iterator<char>());
            ok = ok && bytes.size() == 488 && bytes.compare(0, 8, "\x0a\xd7\xa3\x70\x3d\x89\x9f\x40") == 0;
            ok = ok && std::ifstream(folder + "options.cfgg").good();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CoreStartUp, ASecondStartStops)
{
    Module();
    EXPECT_ASRT(CoreStartUp(), "AllocContNull", "new_count>0 && m_count==0 && m_count_mem==0");
}

} // namespace PluginMain_test
