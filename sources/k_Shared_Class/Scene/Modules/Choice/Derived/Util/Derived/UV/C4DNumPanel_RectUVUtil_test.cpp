#include "Scene/Modules/Choice/Derived/Util/Derived/UV/C4DNumPanel_RectUVUtil.h"

#include <cfloat>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVUtil.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"
#include "testing/PanelRowTesting.h"

namespace C4DNumPanel_RectUVUtil_test {

namespace {

using namespace orbak_testing;

} // namespace

// After the snapping section: the material and UV map rows of the base,
// then the group "Rect UV", each row bound by its path; the thresholds,
// the back projection and the alignment enabled by the mapping type.
TEST(C4DNumPanel_RectUVUtil, TheRowsInOrderAndTheirEnablingByTheMappingType)
{
    Module();
    RectUVUtil util;
    EXPECT_EQ(&C4DNumPanel_RectUVUtil::Instance(), &C4DNumPanel_RectUVUtil::Instance());
    const NumPanel& pan = util.Pan();
    const std::uint64_t grp = CellKey::C4dGroupControl, box = CellKey::C4dBoolControl;
    const std::uint64_t combo = CellKey::C4dComboControl, btn = CellKey::C4dBtnControl;
    const std::uint64_t sep = CellKey::C4dSeparatorControl, dbl = CellKey::C4dDblControl;
    const std::uint64_t en = CellKey::C4dEnumControl;
    const std::string u = "UVUtil(42bfe55d202805d1)";
    const std::string r = "Opt(b6b7589b51233f08)->RectUV(e34b58dc6d50e3ed)->";
    const std::string s = "Opt(b6b7589b51233f08)->UtilUV(d3614514e036ba7)->";
    const int first = PanelRowIndex(pan, "Materials");
    ASSERT_GT(first, 0);
    // "Prefer" and its list sit in a horizontal group of their own.
    ExpectPanelRows(pan, first,
                    {{grp, "Materials", "", 0, 0, false},
                     {box, "Apply", u + "->Apply(17d0ca2cda205bee)", 0, 0, false},
                     {combo, "", u + "->ApplyMat(caf88faa033dc926)", 0, 0, true},
                     {CellKey::C4dHGroupControl, "", "", 0, 0, false}});
    const HCell& hgroup = pan.Child(first + 3);
    ASSERT_EQ(hgroup.ChildCount(), 2);
    const auto& prefer = static_cast<const NumPanelControl&>(hgroup.Child(0));
    const auto& only_mat = static_cast<const NumPanelControl&>(hgroup.Child(1));
    EXPECT_STREQ(prefer.m_name.String(), "Prefer");
    EXPECT_EQ(std::string(prefer.m_path.Text().String()), u + "->Only(17d0ca2cda205bee)");
    EXPECT_EQ(std::string(only_mat.m_path.Text().String()), u + "->OnlyMat(caf88faa033dc926)");
    EXPECT_TRUE(only_mat.m_condition.IsObj());
    const int rescan = first + 4;
    ExpectPanelRows(pan, rescan,
                    {{btn, "Rescan Materials", u, 0, 0, false},
                     {sep, "", "", 0, 0, false},
                     {grp, "UV Maps", "", 0, 0, false},
                     {combo, "UV Map", u + "->UvMapPointer(4040a6c228bddfb5)", 0, 0, false},
                     {btn, "Create UV Map", u, 0, 0, false},
                     {sep, "", "", 0, 0, false},
                     {grp, "Rect UV", "", 0, 0, false},
                     {en, "Mapping Type", r + "UvMode(a95fe6d90ea33d87)", 0, 0, false},
                     {dbl, "Plane Thresh", r + "DistPerc(8a5ac86916b5e1e4)", 0, DBL_MAX, true},
                     {dbl, "Project Angle", r + "Angle(9af290b1c96b460c)", 0, 3.141592653589793, true},
                     {box, "Back Projection", r + "Back(17d0ca2cda205bee)", 0, 0, true},
                     {box, "Align Polygons", r + "Align(17d0ca2cda205bee)", 0, 0, true},
                     {sep, "", "", 0, 0, false},
                     {en, "Rect Mode", "RectTool(2b792b227ece4418)->Mode(64f16b900d28cd3c)", 0, 0, false},
                     {combo, "", s + "UvSize(80d88ccb2ea38ba5)", 0, 0, false},
                     {dbl, "Size U", s + "UvSize(80d88ccb2ea38ba5)->X(c192119123276a27)", -DBL_MAX, DBL_MAX, false},
                     {dbl, "Size V", s + "UvSize(80d88ccb2ea38ba5)->Y(c192119123276a27)", -DBL_MAX, DBL_MAX, false},
                     {sep, "", "", 0, 0, false},
                     {box, "Show Dimension", s + "ShowDim(17d0ca2cda205bee)", 0, 0, false}});

    // The enable matrix: Plane Thresh, Project Angle, Back Projection,
    // Align Polygons for each mapping type.
    NumPanel& live = util.PanM();
    const int thresh = rescan + 8;
    const bool matrix[3][4] = {{false, false, false, true}, {true, false, false, true}, {false, true, true, false}};
    for (int mode = 0; mode < 3; mode++) {
        g_opt.ObjM().RectUVM().UvModeM() = mode;
        for (int k = 0; k < 4; k++) {
            const auto& c = static_cast<const NumPanelControl&>(pan.Child(thresh + k));
            EXPECT_EQ(c.m_condition.Obj().IsTrue(live), matrix[mode][k]) << mode << " " << k;
        }
    }
    g_opt.ObjM().RectUVM().UvModeM() = 0;
}

} // namespace C4DNumPanel_RectUVUtil_test
