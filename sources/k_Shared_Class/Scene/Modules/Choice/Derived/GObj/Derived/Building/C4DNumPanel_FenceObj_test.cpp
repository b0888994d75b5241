#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_FenceObj.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/C4DNumPanel_ElementObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/ElementObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanGxControl.h"
#include "testing/HostModule.h"

// The element's panel is tested here beside the fence's: the two share the
// library rows.
namespace C4DNumPanel_FenceObj_test {

namespace {

void Controls(const HCell& cell, std::vector<const C4dControl*>& out)
{
    for (int i = 0; i < cell.ChildCount(); i++) {
        const HCell& child = cell.Child(i);
        if (Cell::IsInherited(child.CellSKey(), CellKey::NumPanelControl))
            out.push_back(&static_cast<const C4dControl&>(child));
        Controls(child, out);
    }
}

// The controls bound to the path text, in order.
std::vector<const C4dControl*> OnPath(const NumPanel& panel, const char* text)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    std::vector<const C4dControl*> out;
    for (const C4dControl* c : all)
        if (c->m_path.Text().Cmp(text) == 0)
            out.push_back(c);
    return out;
}

// The preview whose one item shows the path text, or null.
const PanGxControl* PreviewOf(const NumPanel& panel, const char* text)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    for (const C4dControl* c : all)
        if (Cell::IsInherited(c->CellSKey(), CellKey::PanGxControl)) {
            const auto* gx = static_cast<const PanGxControl*>(c);
            if (gx->m_data.Count() == 1 && gx->m_data.Get(0).path.Text().Cmp(text) == 0)
                return gx;
        }
    return nullptr;
}

const C4dControl* Named(const NumPanel& panel, const char* name)
{
    std::vector<const C4dControl*> all;
    Controls(panel, all);
    for (const C4dControl* c : all)
        if (c->m_name.Cmp(name) == 0)
            return c;
    return nullptr;
}

template <class T>
struct Connected {
    Connected() { obj.ConnectOpt(); }
    C4dNumPanel& Pan() { return static_cast<C4dNumPanel&>(obj.PanM()); }
    bool started = (orbak_testing::Module(), true);
    T obj;
};

// Every control bound to a tag takes its id from the parameter table.
template <class T>
void ExpectTableIds()
{
    Connected<T> o;
    std::vector<const C4dControl*> all;
    Controls(o.Pan(), all);
    int bound = 0;
    for (const C4dControl* c : all) {
        const char* text = c->m_path.Text().String();
        if (text == nullptr || text[0] == 0 || c->m_id >= 450000)
            continue;
        bound++;
        EXPECT_LT(c->m_id, 6219) << text;
    }
    EXPECT_GE(bound, 40);
}

const char kFenView[] = "FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->FenView(9f7d0e96324b3c38)";
const char kColView[] = "FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->ColView(9f7d0e96324b3c38)";

} // namespace

TEST(C4DNumPanel_FenceObj, OneTemplateEachAndEveryBoundControlHasItsTableId)
{
    orbak_testing::Module();
    EXPECT_EQ(&FenceObj::PanelTemplate(), &FenceObj::PanelTemplate());
    EXPECT_EQ(FenceObj::PanelTemplate().OwnerKey(), CellKey::FenceObj);
    EXPECT_EQ(&ElementObj::PanelTemplate(), &ElementObj::PanelTemplate());
    EXPECT_EQ(ElementObj::PanelTemplate().OwnerKey(), CellKey::ElementObj);
    ExpectTableIds<FenceObj>();
    ExpectTableIds<ElementObj>();
}

// The fence's rows in their groups, the library rows labelled by their tag
// names, the heights from 0.
TEST(C4DNumPanel_FenceObj, TheFencesRowsTheirPathsAndGroups)
{
    orbak_testing::Module();
    const C4DNumPanel_FenceObj& templ = FenceObj::PanelTemplate();
    const C4dControl* fence = Named(templ, "Fence");
    const C4dControl* column = Named(templ, "Column");
    const C4dControl* tool = Named(templ, "Tool");
    ASSERT_TRUE(fence != nullptr && column != nullptr && tool != nullptr);
    const struct {
        const char* label;
        const char* path;
        const C4dControl* group;
    } rows[] = {
        {"Enabled", "FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->EnabledFen(17d0ca2cda205bee)", fence},
        {"Height", "FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->HeightFen(c192119123276a27)", fence},
        {"FenView", kFenView, fence},
        {"Enabled", "FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->EnabledCol(17d0ca2cda205bee)", column},
        {"Height", "FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->HeightCol(c192119123276a27)", column},
        {"ColView", kColView, column},
        {"Last Segment", "FenceObj(3d8f45c36a4d401b)->LastSeg(17d0ca2cda205bee)", tool},
        {"Project to terrain", "FenceObj(3d8f45c36a4d401b)->Terrain(17d0ca2cda205bee)", tool},
        {"Show Distance", "FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->ShowDist(df95f7aa8d070204)", tool},
        {"Show Angle", "FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->ShowAng(df95f7aa8d070204)", tool},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        const std::vector<const C4dControl*> found = OnPath(templ, r.path);
        ASSERT_FALSE(found.empty());
        for (const C4dControl* c : found) {
            EXPECT_EQ(c->m_name.Cmp(r.label), 0);
            EXPECT_EQ(c->m_parent_id, r.group->m_id);
        }
    }
    // A preview beside the folder and file choices of each view.
    for (const auto& [path, group] : {std::pair{kFenView, fence}, std::pair{kColView, column}}) {
        const PanGxControl* gx = PreviewOf(templ, path);
        ASSERT_NE(gx, nullptr);
        EXPECT_EQ(gx->m_name.Cmp(path == kFenView ? "FenView" : "ColView"), 0);
        EXPECT_EQ(gx->m_parent_id, group->m_id);
        EXPECT_TRUE(gx->m_data.Get(0).condition.IsObj());
    }
    for (const C4dControl* c : {fence, column}) {
        SCOPED_TRACE(c->m_name.String());
        std::vector<const C4dControl*> all;
        Controls(templ, all);
        for (const C4dControl* h : all)
            if (h->m_parent_id == c->m_id && h->m_name.Cmp("Height") == 0) {
                EXPECT_EQ(static_cast<const PanDblControl&>(*h).m_min, 0.0);
            }
    }

    const C4DNumPanel_ElementObj& element = ElementObj::PanelTemplate();
    const char lib_path[] = "ElementObj(cc6284d50edcee2)->Lib(9f7d0e96324b3c38)";
    std::vector<const C4dControl*> lib = OnPath(element, lib_path);
    lib.push_back(PreviewOf(element, lib_path));
    ASSERT_EQ(lib.size(), 2u);
    ASSERT_NE(lib[1], nullptr);
    EXPECT_FALSE(static_cast<const PanGxControl*>(lib[1])->m_data.Get(0).condition.IsObj());
    for (const C4dControl* c : lib) {
        EXPECT_EQ(c->m_name.Cmp("Lib"), 0);
        EXPECT_EQ(c->m_parent_id, Named(element, "Element")->m_id);
    }
}

// Each group's switch enables its other rows and leaves the other group's
// alone.
TEST(C4DNumPanel_FenceObj, AGroupsRowsFollowItsEnabledSwitch)
{
    Connected<FenceObj> f;
    const auto ids = [&](const char* path) {
        std::vector<std::int32_t> out;
        for (const C4dControl* c : OnPath(f.Pan(), path))
            out.push_back(c->m_id);
        return out;
    };
    std::vector<std::int32_t> fen = ids(kFenView);
    std::vector<std::int32_t> col = ids(kColView);
    const std::vector<std::int32_t> hf = ids("FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->HeightFen(c192119123276a27)");
    const std::vector<std::int32_t> hc = ids("FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->HeightCol(c192119123276a27)");
    fen.insert(fen.end(), hf.begin(), hf.end());
    col.insert(col.end(), hc.begin(), hc.end());
    ASSERT_EQ(fen.size(), 2u);
    ASSERT_EQ(col.size(), 2u);
    const ConditionBase& fen_preview = PreviewOf(f.Pan(), kFenView)->m_data.Get(0).condition.Obj();
    const ConditionBase& col_preview = PreviewOf(f.Pan(), kColView)->m_data.Get(0).condition.Obj();
    const std::int32_t enabled_fen =
        ids("FenceObj(3d8f45c36a4d401b)->Data(9345e1f531eca9d6)->EnabledFen(17d0ca2cda205bee)").at(0);
    const struct {
        bool fen_on, col_on;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fen_on << c.col_on);
        f.obj.DataM().EnabledFenM().m_value = c.fen_on;
        f.obj.DataM().EnabledColM().m_value = c.col_on;
        for (const std::int32_t id : fen)
            EXPECT_EQ(f.Pan().IsControlEnabled(id), c.fen_on);
        for (const std::int32_t id : col)
            EXPECT_EQ(f.Pan().IsControlEnabled(id), c.col_on);
        EXPECT_EQ(fen_preview.IsTrue(f.Pan()), c.fen_on);
        EXPECT_EQ(col_preview.IsTrue(f.Pan()), c.col_on);
        EXPECT_TRUE(f.Pan().IsControlEnabled(enabled_fen));
    }
}

} // namespace C4DNumPanel_FenceObj_test
