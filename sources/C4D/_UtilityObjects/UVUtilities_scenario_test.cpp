// The UV utilities in their host tools: what the panel writes into a
// utility's tag becomes the stored option, since the started tool focuses
// the option tags on its utility's tags, whichever utility of the class was
// made and went in between (a cell made by its key, for example).
#include <functional>

#include <gtest/gtest.h>

#include "C4D/_UtilityObjects/C4dUtilObjOf.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanBoolControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanEnumControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "testing/HostModule.h"
#include "testing/PanelRowTesting.h"

namespace UVUtilities_scenario_test {

namespace {

using orbak_host::Document;
using orbak_host::Out;
using orbak_testing::H;
using orbak_testing::Module;

struct Row {
    const char* label;
    // Writes the row's control as the panel does; the value stored after.
    std::function<void(NumPanelControl&)> write;
    std::function<double()> stored;
    double want;
};

// The row written while the utility's host tool runs, after a second
// utility of the class was made and deleted; the option tree refreshed as
// the panel's command does.
template <class X>
void ExpectStored(const Row& row)
{
    SCOPED_TRACE(row.label);
    Module();
    Document* doc = H().NewDocument("UV");
    BaseContainer data;
    C4dUtilObjOf<X> tool;
    tool.InitTool(Out<BaseDocument>(doc), data, nullptr);
    { X other; }
    NumPanel& pan = tool.PanM();
    const int at = orbak_testing::PanelRowIndex(pan, row.label);
    ASSERT_GE(at, 0);
    row.write(static_cast<NumPanelControl&>(pan.ChildM(at)));
    g_opt.ObjM().Refresh();
    EXPECT_EQ(row.stored(), row.want);
    tool.FreeTool(Out<BaseDocument>(doc), data);
    Opt& opt = g_opt.ObjM();
    opt.UtilUVM().ApplyM().m_value = false;
    opt.RectUVM().SetDefault();
    opt.QuadUVM().SetDefault();
    opt.RandUVM().SetDefault();
}

void Bool(NumPanelControl& c) { static_cast<PanBoolControl&>(c).ValueToDataDirt(true); }

} // namespace

TEST(UVUtilities, PanelRowsOfTheUtilitiesTagsReachTheStoredOptions)
{
    ExpectStored<RectUVUtil>({"Apply", Bool, [] { return double(g_opt->UtilUV().Apply().m_value); }, 1});
    ExpectStored<RectUVUtil>({"Rect Mode", [](NumPanelControl& c) { static_cast<PanEnumControl&>(c).WriteIdxValue(2); },
                              [] { return double(g_opt->RectUV().RectMode().Get()); }, 2});
    ExpectStored<QuadUVUtil>({"Align UV", [](NumPanelControl& c) { static_cast<PanEnumControl&>(c).WriteIdxValue(1); },
                              [] { return double(g_opt->QuadUV().OrientHV().Get()); }, 1});
    ExpectStored<RandUVUtil>({"Offset U", [](NumPanelControl& c) { static_cast<PanDblControl&>(c).ValueToDataDirt(0.25); },
                              [] { return g_opt->RandUV().PosU().m_value; }, 0.25});
}

} // namespace UVUtilities_scenario_test
