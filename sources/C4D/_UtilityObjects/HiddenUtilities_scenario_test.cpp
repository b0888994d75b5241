// The join and edges-to-stair utilities in their host tools: a drag over the
// selected objects changes nothing in the document and shows nothing.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/_UtilityObjects/C4dUtilObjOf.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Edit/JoinUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Stair/EdgToStairUtil.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sim/Views.h"
#include "testing/HostModule.h"

namespace HiddenUtilities_scenario_test {

namespace {

using orbak_host::Document;
using orbak_host::Gesture;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::CallsSince;
using orbak_testing::CountCalls;
using orbak_testing::H;
using orbak_testing::Module;

// A polygon mesh, a cube generator and a second mesh, all three selected,
// and the utility's host tool started on them.
template <class X>
struct ToolDoc {
    ToolDoc(Int32 id, int util_mode)
    {
        Module();
        g_opt.ObjM().UtilModeM() = util_mode;
        Node* objs[] = {H().MakeCubeMesh("Mesh A"), H().NewObject(Ocube, "Cube"), H().MakeCubeMesh("Mesh B")};
        Matrix moved;
        moved.off = Vector(3, -1, 2);
        H().SetMg(objs[1], moved);
        for (Node* op : objs) {
            H().InsertObject(doc, op, nullptr, nullptr);
            H().SetActiveObject(doc, op, 1);
        }
        doc->action = id;
        tool.InitTool(Doc(), data, nullptr);
    }
    ~ToolDoc()
    {
        tool.FreeTool(Doc(), data);
        g_opt.ObjM().UtilModeM() = 0;
    }
    BaseDocument* Doc() const { return Out<BaseDocument>(doc); }
    BaseDraw* Bd() const { return reinterpret_cast<BaseDraw*>(&orbak_host::ViewOf(H(), doc)); }
    // A left drag from (100, 50) through the steps; the calls it made.
    std::vector<std::string> Drag(std::vector<std::pair<Float, Float>> steps)
    {
        Gesture g;
        g.channel = BFM_INPUT_MOUSELEFT;
        g.x = 100;
        g.y = 50;
        g.steps = std::move(steps);
        BaseContainer msg;
        msg.SetFloat(BFM_INPUT_X, g.x);
        msg.SetFloat(BFM_INPUT_Y, g.y);
        msg.SetInt32(BFM_INPUT_CHANNEL, g.channel);
        const std::size_t mark = H().Calls().size();
        tool.MouseInput(Doc(), data, Bd(), reinterpret_cast<EditorWindow*>(&g), msg);
        return CallsSince(mark);
    }

    Document* doc = H().NewDocument("Hidden utility");
    BaseContainer data;
    C4dUtilObjOf<X> tool;
};

template <class X>
void ExpectDragChangesNothing(Int32 id, int util_mode)
{
    ToolDoc<X> d(id, util_mode);
    const std::vector<std::uint8_t> before = H().EncodeDocument(d.doc);
    const std::size_t objects = H().Objects(d.doc).size();
    std::vector<std::string> calls;
    for (int drag = 0; drag < 2; drag++) {
        const std::vector<std::string> made = d.Drag({{0, 0}, {40, 0}, {40, -30}});
        calls.insert(calls.end(), made.begin(), made.end());
    }
    // The views' draw of the tool, its crosses and its tool.
    const std::size_t mark = H().Calls().size();
    d.tool.Draw(d.Doc(), d.data, d.Bd(), nullptr, nullptr, TOOLDRAWFLAGS_HIGHLIGHT);
    EXPECT_FALSE(CallsSince(mark).empty());
    EXPECT_TRUE(C4dScene::FindOrCreate(d.Doc()).IsFocusChoice());
    EXPECT_EQ(C4dScene::FindOrCreate(d.Doc()).FocusC().ChoiceSKey(), X::CellSKeyStat());
    EXPECT_EQ(H().Objects(d.doc).size(), objects);
    // Matrices, meshes, tags and the tree, byte for byte.
    EXPECT_TRUE(H().EncodeDocument(d.doc) == before) << "the document changed";
    EXPECT_EQ(CountCalls(calls, "MessageDialog"), 0u);
}

} // namespace

TEST(HiddenUtilities, ADragOverThreeSelectedObjectsChangesNothing)
{
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        {
            SCOPED_TRACE("JoinUtil");
            ExpectDragChangesNothing<JoinUtil>(1039598, mode);
        }
        {
            SCOPED_TRACE("EdgToStairUtil");
            ExpectDragChangesNothing<EdgToStairUtil>(1039939, mode);
        }
    }
}

} // namespace HiddenUtilities_scenario_test
