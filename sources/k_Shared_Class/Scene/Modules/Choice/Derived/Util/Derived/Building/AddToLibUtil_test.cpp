#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddToLibUtil.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/ButtonTesting.h"
#include "testing/HostModule.h"
#include "testing/LibFolderTesting.h"
#include "testing/PanelRowTesting.h"
#include "testing/SceneTesting.h"

namespace AddToLibUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

const std::vector<V> kQuadPnts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 1}};
const std::vector<std::vector<int> > kTwoFaces{{0, 1, 2, 3}, {0, 1, 4}};

std::string Content(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An add-to-library utility on a fake document and a library of its own,
// its library view put back on the window library afterwards (it follows the
// option tree's, which every test of the process shares).
class AddToLibWorld : public ::testing::Test {
protected:
    void SetUp() override { util.IniScene(SSlave<Scene>(&scene)); }
    void TearDown() override
    {
        Type(0);
        util.LibM().PointerDirt().DirDirt().m_value.SetString("");
        util.Refresh();
    }

    // The selection as the first press takes it, then the refresh that
    // builds the library mesh.
    void Focus(std::vector<int> nodes)
    {
        doc.selection = nodes;
        scene.NewFocus(CellKey::AddToLibUtil);
        ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));
        util.SetDirt();
        util.Refresh();
    }
    int Polygon(const char* name, std::vector<std::string> textures)
    {
        const int n = doc.Add(name, 2);
        doc.Node(n).pnts = kQuadPnts;
        doc.Node(n).faces = kTwoFaces;
        doc.Node(n).textures = textures;
        if (!textures.empty())
            doc.Node(n).face_mats = {0, 1};
        return n;
    }
    void Type(int lib_i)
    {
        util.LibM().LibIDirt().m_value = lib_i;
        util.SetDirt();
        util.Refresh();
    }
    // The tool's frame: the world's, at o.
    void PlaceFrame(const V& o = V())
    {
        AddLibTool& tool = util.AddLibTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), o));
    }
    bool Send(const Cell& msg) { return util.Processing(msg).IsObj(); }
    std::vector<std::string> Messages(std::size_t mark)
    {
        std::vector<std::string> out;
        for (const std::string& c : CallsSince(mark))
            if (c.rfind("MessageDialog", 0) == 0)
                out.push_back(c);
        return out;
    }
    std::string Folder(int lib_type) const { return lib.TypeFolder(lib_type); }

    bool started = (Module(), true);
    LibFolder lib;
    FakeDoc doc;
    TestScene scene{doc};
    AddToLibUtil util;
};

} // namespace

TEST(AddToLibUtil, HasItsTagsToolAndHint)
{
    Module();
    std::unique_ptr<Cell> made(Cell::Create(0x41737ae689841b6d));
    ASSERT_NE(made, nullptr);
    AddToLibUtil& util = static_cast<AddToLibUtil&>(*made);
    EXPECT_STREQ(util.CellName(), "AddToLibUtil");
    const char* const names[] = {"SetSuggest", "AddLibT", "Lib", "Pan"};
    ASSERT_EQ(util.Tags().Count(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_STREQ(util.Tags().Get(i).Name().String(), names[i]);
    EXPECT_TRUE(util.IsTool());
    EXPECT_STREQ(util.CursorCaption(), "Choose viewport!");
    EXPECT_EQ(&util.ToolM(), &util.AddLibTM());
    EXPECT_EQ(&util.AddLibT().LibEx(), &util.Lib());
    EXPECT_EQ(util.LibObjP(), nullptr);
    for (std::uint64_t key : {0xf69cbe48ee28a07aull, 0xc06e8eb5494cd129ull, 0x237b3d42c37d4235ull, 0x832dcf73c5a1e7adull}) {
        std::unique_ptr<Cell> msg(Cell::Create(key));
        ASSERT_NE(msg, nullptr) << std::hex << key;
        EXPECT_EQ(msg->ParentSKey(), 0x002531b29ce02fc7u);
    }
}

// After the snapping section: the library and shape type bound through "Lib"
// by name, the view, and the four buttons on the utility itself.
TEST(AddToLibUtil, ThePanelBindsTheLibraryView)
{
    Module();
    const AddToLibUtil util;
    const NumPanel& pan = util.Pan();
    const std::string lib = "AddToLibUtil(41737ae689841b6d)->Lib(6ecb2a1fbfbee7da)";
    const std::string self = "AddToLibUtil(41737ae689841b6d)";
    const std::uint64_t grp = CellKey::C4dGroupControl, btn = CellKey::C4dBtnControl;
    const int first = PanelRowIndex(pan, "Lib Type");
    ASSERT_GT(first, 0);
    ExpectPanelRows(pan, first,
                    {{grp, "Lib Type", "", 0, 0, false},
                     {CellKey::C4dEnumControl, "", lib + "->LibI(43f13ea57c2cbe)", 0, 0, false},
                     {CellKey::C4dComboControl, "Shape Type", lib + "->ShapeTypeI(df95f7aa8d070204)", 0, 0, false},
                     {grp, "Add to Lib", "", 0, 0, false},
                     {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
                     {CellKey::C4dGxControl, "Lib", "", 0, 0, false},
                     {CellKey::C4dLibViewControl, "Lib", lib, 0, 0, false},
                     {btn, "Save Shape", self, 0, 0, false},
                     {btn, "Delete Shape", self, 0, 0, false},
                     {btn, "New Dir", self, 0, 0, false},
                     {btn, "Delete Dir", self, 0, 0, false}});
}

// Two polygon objects, the second turned a quarter about z: one mesh in
// world coordinates over the union of their materials, made once.
TEST_F(AddToLibWorld, TheLibraryMeshJoinsTheSelectionInTheWorld)
{
    const int a = Polygon("a", {"m1", "m2"});
    const int b = Polygon("b", {"m2", "m3"});
    doc.Node(b).matrix = CSys<double>(V(0, 1, 0), V(-1, 0, 0), V(0, 0, 1), V(5, 0, 0));
    Focus({a, b});
    const GObj* obj = util.LibObjP();
    ASSERT_NE(obj, nullptr);
    const Polys& mesh = obj->m_polys;
    ASSERT_EQ(mesh.m_pnts.Count(), 10);
    ASSERT_EQ(mesh.m_pols.Count(), 4);
    EXPECT_EQ(mesh.m_surfs.Count(), 0);
    std::vector<V> corner;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        corner.push_back(mesh.m_pnts.PntsArray().Get(mesh.m_pols.Get(p).PntI(1)).m_pos);
    EXPECT_NEAR((corner[0] - V(1, 0, 0)).Length(), 0, 1e-12);
    EXPECT_NEAR((corner[2] - V(5, 1, 0)).Length(), 0, 1e-12);
    const Elements& sink = util.LibElements();
    ASSERT_EQ(sink.m_mat.Count(), 3);
    std::vector<std::string> mats;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        mats.push_back(sink.m_mat.Get(mesh.m_pols.Get(p).Attr3).Name());
    EXPECT_EQ(mats, (std::vector<std::string>{"m1", "m2", "m2", "m3"}));

    // A later selection does not reach it.
    Polygon("c", {});
    scene.EndFocusChoice();
    Focus({a});
    EXPECT_EQ(util.LibObjP(), obj);
    EXPECT_EQ(obj->m_polys.m_pnts.Count(), 10);
    // The objects keep their meshes.
    EXPECT_EQ(doc.Node(a).imports + doc.Node(b).imports, 0);
}

// A plain host object is left out; a parametric object and the own mesh
// object give their built meshes, again to the next utility; none stops.
TEST_F(AddToLibWorld, NullAndObjectsInTheSelectionNeverStop)
{
    const int null = doc.Add("null", 0);
    const int param = doc.Add("param", 3);
    const int own = doc.Add("own", 4);
    scene.SyncAll();
    for (int n : {param, own})
        ASSERT_TRUE(BuildObjMesh(doc.Obj(n), scene.WrapOf(n).ObjM(), kQuadPnts, kTwoFaces));
    doc.Node(param).matrix.m_o = V(0, 0, 3);
    Focus({null, param, own});
    ASSERT_NE(util.LibObjP(), nullptr);
    const Polys& mesh = util.LibObjP()->m_polys;
    EXPECT_EQ(mesh.m_pnts.Count(), 10);
    ASSERT_EQ(mesh.m_pols.Count(), 4);
    EXPECT_NEAR((mesh.m_pnts.PntsArray().Get(mesh.m_pols.Get(0).PntI(0)).m_pos - V(0, 0, 3)).Length(), 0, 1e-12);
    EXPECT_EQ(doc.Obj(param).m_polys.m_pols.Count(), 2);

    scene.EndFocusChoice();
    AddToLibUtil next;
    next.IniScene(SSlave<Scene>(&scene));
    scene.NewFocus(CellKey::AddToLibUtil);
    ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&next)));
    next.SetDirt();
    next.Refresh();
    ASSERT_NE(next.LibObjP(), nullptr);
    EXPECT_EQ(next.LibObjP()->m_polys.m_pols.Count(), 4);
}

// The window's preview (its frame's corners in colour 2) only while the tool
// is in its phase.
TEST_F(AddToLibWorld, DrawShowsThePreviewInThePhaseOnly)
{
    Focus({Polygon("a", {})});
    Type(0);
    PlaceFrame();
    scene.View().SetTopView(0.01, ActiveBox(-3, -2, 3, 2));
    const auto preview = [&](int phase) {
        util.AddLibTM().PhaseM().m_value = phase;
        scene.View().Clear();
        util.Draw(scene.View(), scene);
        int n = 0;
        for (const auto& l : scene.View().lines2d)
            n += l.colour == 2 ? 1 : 0;
        for (const auto& l : scene.View().lines)
            n += l.colour == 2 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(preview(0), 0);
    EXPECT_GT(preview(1), 0);
    util.AddLibTM().PhaseM().m_value = 0;
}

TEST_F(AddToLibWorld, NothingSelectedSavesNothingAndSaysSo)
{
    Type(2);
    PlaceFrame();
    const std::size_t mark = H().Calls().size();
    Focus({});
    EXPECT_FALSE(util.SaveShape());
    const std::vector<std::string> said = Messages(mark);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("MessageDialog(\"No polygons in scene!", 0), 0u) << said[0];
    EXPECT_FALSE(std::filesystem::exists(Folder(5)) && !std::filesystem::is_empty(Folder(5)));
}

// The shape goes into the chosen folder as the answered name with ".s3d",
// of the view's shape type; nothing without a frame; over a file only with
// a yes.
TEST_F(AddToLibWorld, SaveShapeNamesAndOverwrites)
{
    Focus({Polygon("a", {"m1", "m2"})});
    Type(2);
    // No frame yet: nothing written, nothing said.
    std::size_t mark = H().Calls().size();
    EXPECT_FALSE(Send(AddToLibUtil_SaveShape()));
    EXPECT_TRUE(Messages(mark).empty());
    EXPECT_FALSE(std::filesystem::exists(Folder(5)) && !std::filesystem::is_empty(Folder(5)));

    PlaceFrame();
    // The fence offers no shape type: the empty pop-up's -1 saves as 0.
    const struct {
        const char* answer;
        const char* file;
        int shape_type;
    } cases[] = {{"foo.txt", "foo.s3d", 0}, {"x.y.z", "x.y.s3d", -1}};
    std::unique_ptr<Elements> mats(CreatePlatfElements());
    for (const auto& c : cases) {
        util.LibM().ShapeTypeIM().m_value = c.shape_type;
        H().Answer("dialog", std::string("ok ") + c.answer);
        EXPECT_TRUE(util.SaveShape()) << c.answer;
        Shape3D shape(mats.get(), 5);
        ASSERT_TRUE(shape.LoadFile(lib.Root().c_str(), "", c.file)) << c.file;
        EXPECT_EQ(shape.ShapeTypeIndex(), 0);
        EXPECT_EQ(shape.m_polys.m_pols.Count(), 2);
    }
    const std::string target = Folder(5) + "/foo.s3d";
    std::ofstream(target, std::ios::binary) << "old";
    H().Answer("dialog", "ok foo");
    H().Answer("question", "no");
    EXPECT_FALSE(util.SaveShape());
    EXPECT_EQ(Content(target), "old");
}

// Names typed for a folder or a file that leave the library make nothing.
TEST_F(AddToLibWorld, NamesLeavingTheLibraryMakeNothing)
{
    Focus({Polygon("a", {})});
    Type(5);
    PlaceFrame();
    for (const char* name : {"../out", "a/../../out", ".."}) {
        H().Answer("dialog", std::string("ok ") + name);
        EXPECT_FALSE(Send(AddToLibUtil_AddDir())) << name;
        H().Answer("dialog", std::string("ok ") + name);
        EXPECT_FALSE(Send(AddToLibUtil_SaveShape())) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(lib.Root() + "/out"));
    EXPECT_FALSE(std::filesystem::exists(lib.Root() + "/out.s3d"));
    EXPECT_FALSE(std::filesystem::exists(lib.Root() + "/../out"));
    EXPECT_STREQ(util.Lib().Pointer().Dir().m_value.String(), "");

    // A plain name makes and chooses the folder; a cancel chooses nothing.
    H().Answer("dialog", "ok Test");
    EXPECT_FALSE(Send(AddToLibUtil_AddDir()));
    EXPECT_TRUE(std::filesystem::is_directory(Folder(8) + "/Test"));
    EXPECT_STREQ(util.Lib().Pointer().Dir().m_value.String(), "Test");
    H().Answer("dialog", "cancel");
    Send(AddToLibUtil_AddDir());
    EXPECT_STREQ(util.Lib().Pointer().Dir().m_value.String(), "Test");
    util.Refresh();
    Send(AddToLibUtil_DelDir());
    EXPECT_FALSE(std::filesystem::exists(Folder(8) + "/Test"));
}

// From the shingle's "Slope End" to the door: the wall types, the first
// chosen, the tool's type back to 0. Choice's own message is nothing here.
TEST_F(AddToLibWorld, ChangedTypesReachTheViewAndTheTool)
{
    Type(4);
    util.LibM().ShapeTypeIDirt().m_value = 7;
    util.SetDirt();
    util.Refresh();
    EXPECT_EQ(util.AddLibT().m_shape_type, 7);
    Type(1);
    const StringContCell& list = util.Lib().ShapeTypeList();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(std::string(list.ItemName(0)), "Front Wall");
    EXPECT_EQ(std::string(list.ItemName(1)), "Front-Back Wall");
    EXPECT_EQ(util.Lib().ShapeTypeI().m_value, 0);
    EXPECT_EQ(util.AddLibT().m_shape_type, 0);
    EXPECT_EQ(util.AddLibT().m_lib_i, 1);

    const int set_suggest = util.SetSuggest().m_value;
    EXPECT_FALSE(Send(Choice_SetSuggest()));
    EXPECT_EQ(util.SetSuggest().m_value, set_suggest);
    EXPECT_FALSE(util.SetSuggestTag().IsDirt());
}

// A stored type below -11 makes the shape as the tool reads the type and
// never stops; the view then finds no folder for it and writes nothing.
TEST_F(AddToLibWorld, AStoredTypeOfAnyValueNeverStops)
{
    Focus({Polygon("a", {})});
    PlaceFrame();
    util.LibM().PointerM().LTypeM().m_value = -12;
    EXPECT_EQ(util.AddLibT().LibType(), 10);
    H().Answer("dialog", "ok low");
    EXPECT_FALSE(util.SaveShape());
    for (const auto& e : std::filesystem::recursive_directory_iterator(lib.Root()))
        EXPECT_FALSE(e.is_regular_file()) << e.path();
    util.LibM().PointerM().LTypeM().m_value = 3;
    // The save asks no name here; its answer must not reach a later test.
    std::string unasked;
    H().TakeAnswer("dialog", unasked);
}

} // namespace AddToLibUtil_test
