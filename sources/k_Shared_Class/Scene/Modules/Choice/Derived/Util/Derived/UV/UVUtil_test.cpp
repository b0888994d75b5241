#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtil.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/ModifyUtilTesting.h"

namespace UVUtil_test {

namespace {

using namespace orbak_testing;

// A document whose materials are the given names, in that order.
class MatScene : public TestScene {
public:
    using TestScene::TestScene;
    void ScanMaterials(Container<BMaterial>& out) override
    {
        for (const std::string& name : names) {
            BMaterial* mat = CreateMaterial();
            mat->m_value.SetString(name.c_str());
            out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, mat, 4);
        }
    }
    std::vector<std::string> names;
};

// The base at work in the rectangle leaf, over a scene whose materials the
// test names; the shared options it binds start empty.
struct UVWorld {
    UVWorld()
    {
        UVUtilOpt& opt = g_opt.ObjM().UtilUVM();
        opt.UvMapPointerM().m_value.SetString("");
        opt.ApplyMatM().m_value.SetString("");
        opt.OnlyMatM().m_value.SetString("");
    }
    ~UVWorld() { util.reset(); }
    void Start()
    {
        util = std::make_unique<RectUVUtil>();
        util->IniScene(SSlave<Scene>(&scene));
    }
    // Selected host polygon objects whose meshes carry UV maps of the names,
    // then, when asked, a selected null, which has no mesh to ask.
    void AddMapped(const std::vector<std::vector<const char*>>& objects, bool with_null = false)
    {
        for (std::size_t k = 0; k < objects.size(); k++) {
            const int n = doc.Add("Mesh", 2);
            BoxMesh(doc.Node(n), Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
            doc.selection.push_back(n);
        }
        if (with_null)
            doc.selection.push_back(doc.Add("Null", 0));
        scene.SyncAll();
        scene.RefreshWraps();
        for (std::size_t k = 0; k < objects.size(); k++) {
            QuadElem& sink = static_cast<QuadElem&>(scene.WrapOf(int(k)).ObjM().BuffM().EditElementsM());
            for (const char* name : objects[k])
                QuadElem::AddUVMapName(sink.quad_map, DynamicString<char>(name));
        }
    }
    std::vector<std::string> Maps() const
    {
        std::vector<std::string> out;
        const Container<DynamicString<char> >& list = util->UvMaps().m_value;
        for (int i = 0; i < list.Count(); i++)
            out.push_back(list.Get(i).String());
        return out;
    }
    std::string Pointer() const { return util->UvMapPointer().m_value.String(); }

    StartedModule& module = Module();
    FakeDoc doc;
    MatScene scene{doc};
    std::unique_ptr<RectUVUtil> util;
};

} // namespace

// The names of the selection's maps, sorted, empty ones left out (an object
// that is no editable mesh is not asked); the pointer takes the first; a
// typed name joins the list in its place.
TEST(UVUtil, TheMapListIsSortedAndThePointerOneOfIt)
{
    UVWorld w;
    w.AddMapped({{"b", "a", ""}, {"b"}}, true);
    w.Start();
    EXPECT_EQ(w.Maps(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(w.Pointer(), "a");
    w.util->UvMapPointerDirt().m_value.SetString("ab");
    w.util->Refresh();
    EXPECT_EQ(w.Maps(), (std::vector<std::string>{"a", "ab", "b"}));
    EXPECT_EQ(w.Pointer(), "ab");
}

// No map anywhere and an empty pointer: the first mapped object gets "1",
// listed after the next refresh; "Create UV Map" answered with nothing
// empties the name, and the refresh takes the first map again.
TEST(UVUtil, AnEmptyPointerBecomesOneAndANewEmptyNameTheFirstMap)
{
    UVWorld w;
    w.AddMapped({{}});
    w.Start();
    EXPECT_TRUE(w.Maps().empty());
    EXPECT_EQ(w.Pointer(), "");
    SSlave<Wrap> wrap = w.scene.m_sel_wrap.GetM(0);
    w.util->ApplyToWrap(wrap, 0, w.scene);
    EXPECT_EQ(w.Pointer(), "1");
    w.util->Refresh();
    EXPECT_EQ(w.Maps(), (std::vector<std::string>{"1"}));
    UVUtil_NewUvMap msg;
    EXPECT_FALSE(w.util->Processing(msg).IsObj());
    EXPECT_EQ(w.Pointer(), "");
    w.util->Refresh();
    EXPECT_EQ(w.Pointer(), "1");
}

// The materials sorted by name; a stale ApplyMat becomes the first of them;
// with no materials both names are emptied.
TEST(UVUtil, MaterialTagsFollowTheSortedMaterials)
{
    {
        UVWorld w;
        w.scene.names = {"b", "a", "c"};
        g_opt.ObjM().UtilUVM().ApplyMatM().m_value.SetString("gone");
        g_opt.ObjM().UtilUVM().OnlyMatM().m_value.SetString("c");
        w.Start();
        const Container<BMaterial>& mats = w.util->Materials().m_value;
        ASSERT_EQ(mats.Count(), 3);
        EXPECT_STREQ(mats.Get(0).Name(), "a");
        EXPECT_STREQ(mats.Get(1).Name(), "b");
        EXPECT_STREQ(mats.Get(2).Name(), "c");
        EXPECT_STREQ(w.util->ApplyMat().Name(), "a");
        EXPECT_STREQ(w.util->OnlyMat().Name(), "c");
    }
    UVWorld w;
    g_opt.ObjM().UtilUVM().ApplyMatM().m_value.SetString("gone");
    w.Start();
    EXPECT_STREQ(w.util->ApplyMat().Name(), "");
    EXPECT_STREQ(w.util->OnlyMat().Name(), "");
}

// Lists longer than the sorting network's fifteen: both lists come out in
// byte order (upper case first, "W10" before "W2"), whatever their length.
TEST(UVUtil, ListsOfAnyLengthAreSorted)
{
    for (int count : {15, 16, 17, 1000}) {
        SCOPED_TRACE(count);
        std::vector<std::string> names;
        for (int i = 0; i < count; i++)
            names.push_back((i % 3 == 0 ? "w" : "W") + std::to_string((i * 7919) % count));
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end(),
                  [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });

        UVWorld w;
        w.scene.names = names;
        std::vector<const char*> maps;
        for (const std::string& name : names)
            maps.push_back(name.c_str());
        w.AddMapped({maps});
        w.Start();
        EXPECT_EQ(w.Maps(), sorted);
        const Container<BMaterial>& mats = w.util->Materials().m_value;
        ASSERT_EQ(mats.Count(), count);
        std::vector<std::string> got;
        for (int i = 0; i < mats.Count(); i++)
            got.push_back(mats.Get(i).Name());
        EXPECT_EQ(got, sorted);
    }
}

// Objects that are no editable meshes get one message per focus, however
// many runs and objects, in either utility mode.
TEST(UVUtil, RefusedObjectsGiveOneMessagePerFocus)
{
    UVWorld w;
    w.doc.Add("Null", 0);
    w.doc.Add("Generator", 3);
    w.doc.selection = {0, 1};
    w.Start();
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        g_opt.ObjM().UtilModeM().m_value = round;
        w.scene.NewFocus(CellKey::RectUVUtil);
        w.scene.SetFocusChoice(3, SSlave<Choice>(w.util.get()));
        const std::size_t mark = H().Calls().size();
        w.util->Modify();
        w.util->Modify();
        EXPECT_EQ(CountCalls(CallsSince(mark), "MessageDialog(\"Mesh is not editable!\nUV mapping works only with "
                                               "Editable Mesh or Orbak Objects!\")"),
                  1u);
        w.scene.EndFocusChoice();
    }
    g_opt.ObjM().UtilModeM().m_value = 0;
}

} // namespace UVUtil_test
