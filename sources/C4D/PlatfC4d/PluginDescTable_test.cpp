#include "C4D/PlatfC4d/PluginDescTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"

namespace PluginDescTable_test {

namespace {

using orbak_host::Document;
using orbak_host::In;
using orbak_host::Out;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

constexpr std::uint64_t kOrbakObjKey = 0x41c9f63780a4fbac;

// A document whose scene has an undo step open, as the callers open one.
struct StepDoc {
    StepDoc()
    {
        Module();
        scene.UndoM().UndoStarted(scene, "Create", "test");
    }
    ~StepDoc()
    {
        if (scene.UndoC().IsActive())
            scene.UndoM().UndoEnded(scene, "Create", "test");
    }
    BaseDocument* Doc() const { return Out<BaseDocument>(doc); }

    Document* doc = H().NewDocument("Create");
    C4dScene& scene = C4dScene::FindOrCreate(Out<BaseDocument>(doc));
};

// The position of the first call that starts with prefix; -1 when none does.
long Find(const std::vector<std::string>& calls, const std::string& prefix)
{
    for (std::size_t i = 0; i < calls.size(); i++)
        if (calls[i].rfind(prefix, 0) == 0)
            return static_cast<long>(i);
    return -1;
}

TEST(CreatePluginObject, RecordsForUndoThenInsertsAtTheTopThenSendsMessage7)
{
    StepDoc d;
    const std::size_t mark = H().Calls().size();
    BaseObject* op = C4dPluginDescTable::CreatePluginObject(d.Doc(), kOrbakObjKey);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetType(), 1037423);
    const std::vector<std::string> calls = CallsSince(mark);
    const long alloc = Find(calls, "BaseObject::Alloc(1037423)=object");
    const long undo = Find(calls, "BaseDocument::AddUndo(44, ORBAK Obj)=true");
    const long insert = Find(calls, "BaseDocument::InsertObject(\"ORBAK Obj\", null, null)");
    const long message = Find(calls, "C4DAtom::Message(\"ORBAK Obj\", 7)");
    EXPECT_GE(alloc, 0);
    EXPECT_GT(undo, alloc);
    EXPECT_GT(insert, undo);
    EXPECT_GT(message, insert);
    ASSERT_EQ(H().Objects(d.doc).size(), 1u);
    EXPECT_EQ(H().Objects(d.doc)[0], In(op));
    EXPECT_EQ(In(op)->parent, d.doc);
    auto* c4dobj = static_cast<C4dObject*>(op->GetNodeData());
    EXPECT_EQ(c4dobj->GObjC().CellSKey(), kOrbakObjKey);
    EXPECT_TRUE(c4dobj->GObjC().IsConnected());
}

TEST(CreatePluginObject, AnAllocationFaultAnswersNullAndInsertsNothing)
{
    StepDoc d;
    const std::size_t mark = H().Calls().size();
    H().SetFault("allocation", 1, false);
    EXPECT_EQ(C4dPluginDescTable::CreatePluginObject(d.Doc(), kOrbakObjKey), nullptr);
    H().SetFault("allocation", 0, false);
    EXPECT_TRUE(H().Objects(d.doc).empty());
    const std::vector<std::string> calls = CallsSince(mark);
    EXPECT_EQ(Find(calls, "BaseDocument::AddUndo"), -1);
    EXPECT_EQ(Find(calls, "BaseDocument::InsertObject"), -1);
}

TEST(CreatePluginObjectDeathTest, NeedsAnOpenStepAndAnObjectEntry)
{
    Module();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Document* doc = H().NewDocument("NoStep");
    EXPECT_ASRT(C4dPluginDescTable::CreatePluginObject(Out<BaseDocument>(doc), kOrbakObjKey), "C4dObjectCreated",
                "IsActive()");
    StepDoc d;
    // The object base's own key: no entry has it.
    EXPECT_ASRT(C4dPluginDescTable::CreatePluginObject(d.Doc(), 0xe5c5a9c57e4526ba), "CreatePluginObject",
                "\"Cannot create object that is not in plugin objects table!\" && false");
}

} // namespace

} // namespace PluginDescTable_test
