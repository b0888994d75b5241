// The scale, rotate and mirror utilities side by side: their class records,
// the refusal of objects that "Mesh" mode cannot edit, and inputs at the
// ends of what the panels let through.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/MirrorUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/RotateUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Modify/ScaleUtil.h"
#include "_KTL_/Geometry/CSysWorldToObj.h"
#include "testing/ModifyUtilTesting.h"

namespace ModifyUtils_scenario_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// The three tools given their input: the scale vector (0, 0, 0) to (1, 0,
// 0), the angle from +x to +y, the mirror line along y.
void Draw(ModifyUtilWorld<ScaleUtil>& w)
{
    w.Press(V(0, 0, 0));
    w.Press(V(1, 0, 0));
}
void Draw(ModifyUtilWorld<RotateUtil>& w)
{
    w.Press(V(0, 0, 0));
    w.Press(V(1, 0, 0));
    w.Press(V(0, 1, 0));
}
void Draw(ModifyUtilWorld<MirrorUtil>& w)
{
    w.Press(V(0, 0, 0));
    w.Press(V(0, 1, 0));
}

template <class U>
class ModifyUtils : public ::testing::Test {};

using Utils = ::testing::Types<ScaleUtil, RotateUtil, MirrorUtil>;
TYPED_TEST_SUITE(ModifyUtils, Utils);

} // namespace

// Made by key: the key, parent Util and name of the class record.
TEST(ModifyUtilsRecords, EachClassMadeByKeyAnswersItsRecord)
{
    (void)Module();
    const struct {
        std::uint64_t key;
        const char* name;
    } rows[] = {
        {0x2a36bf1ba22db5f1, "ScaleUtil"},
        {0xf2d8312d6657283d, "RotateUtil"},
        {0x4c087007481eee28, "MirrorUtil"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<Cell> made(Cell::Create(r.key));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->CellSKey(), r.key);
        EXPECT_EQ(made->ParentSKey(), Util::CellSKeyStat());
        EXPECT_STREQ(made->CellName(), r.name);
        EXPECT_TRUE(Cell::IsInherited(r.key, Choice::CellSKeyStat()));
    }
}

// Two objects that "Mesh" mode cannot edit: one message per focus, shown
// again after a new focus; they keep their matrices.
TYPED_TEST(ModifyUtils, OneRefusalPerFocus)
{
    ModifyUtilWorld<TypeParam> w;
    g_opt.ObjM().UtilModeM().m_value = 1;
    const int a = w.Add("A", 0, ModifyUtilWorld<TypeParam>::At(V(3, 2, 1)));
    const int b = w.Add("B", 3, ModifyUtilWorld<TypeParam>::At(V(-3, 2, 1)));
    w.Focus({a, b});
    Draw(w);
    const std::size_t mark = H().Calls().size();
    w.Step();
    w.Step();
    const std::string box = "MessageDialog(\"Mesh is not editable!";
    EXPECT_EQ(CountCalls(CallsSince(mark), box), 1u);
    // The new focus resets the tool, which takes its input again.
    w.Focus({a, b});
    Draw(w);
    w.Step();
    EXPECT_EQ(CountCalls(CallsSince(mark), box), 2u);
    EXPECT_EQ(w.Node(a).matrix.m_o, V(3, 2, 1));
    EXPECT_EQ(w.Node(b).matrix.m_o, V(-3, 2, 1));
    EXPECT_EQ(w.NodesBeyond(2), 0);
}

// Inputs at the ends of their ranges, typed into the tools' cells past the
// panels' limits: every step runs, every coordinate stays finite, at most
// 1,000 clones are made of an object.
TEST(ModifyUtilsInputs, ExtremeInputsKeepEveryCoordinateFinite)
{
    struct Case {
        const char* what;
        int mode;
        double factor, angle;
        int count;
    };
    const Case cases[] = {
        {"factor -1", 1, -1, 0, 0},       {"factor 0", 1, 0, 0, 0},           {"factor 1e308", 1, 1e308, 0, 0},
        {"node factor 1e308", 0, 1e308, 0, 0}, {"angle 1e308", 0, 0, 1e308, 3}, {"count 0", 0, 0, 0.5, 0},
        {"count -5", 1, 0, 0.5, -5},      {"count max", 0, 0, 0.5, 2147483647}, {"mesh count max", 1, 0, 0.5, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.count == 0 && c.angle == 0) {
            ModifyUtilWorld<ScaleUtil> w;
            g_opt.ObjM().UtilModeM().m_value = c.mode;
            g_opt.ObjM().ModifyM().ScaleTypeM().m_value = 2;
            const int n = w.Add("Cube", 2, ModifyUtilWorld<ScaleUtil>::At(V(3, 4, 5)));
            w.Focus({n});
            Draw(w);
            w.util.VecTM().ScaleM().m_value = c.factor;
            w.Step();
            EXPECT_TRUE(IsCSysFinite(w.Node(n).matrix));
            for (const V& p : w.Node(n).pnts)
                EXPECT_TRUE(p.IsFinite());
            continue;
        }
        ModifyUtilWorld<RotateUtil> w;
        g_opt.ObjM().UtilModeM().m_value = c.mode;
        const int n = w.Add("Cube", 2, ModifyUtilWorld<RotateUtil>::At(V(3, 4, 5)));
        w.Focus({n});
        Draw(w);
        CsCloned& clone = w.util.AngTM().CloneM();
        clone.ClonedM().m_value = 1;
        clone.CountM().m_value = c.count;
        w.util.AngTM().AngleM().m_value = c.angle;
        w.Step();
        EXPECT_LE(w.NodesBeyond(1), 1000);
        EXPECT_LE(w.Node(n).faces.size(), 6u * 1001);
        for (int i = 0; i < w.doc.Count(); i++) {
            EXPECT_TRUE(IsCSysFinite(w.Node(i).matrix)) << i;
            for (const V& p : w.Node(i).pnts)
                EXPECT_TRUE(p.IsFinite());
        }
    }
}

} // namespace ModifyUtils_scenario_test
