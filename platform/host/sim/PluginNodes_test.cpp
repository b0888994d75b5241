#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PluginData.h"
#include "platform/host/sdk/Registration.h"
#include "platform/host/sim/Host.h"
#include "testing/SeedWriters.h"
#include "testing/TempDir.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace PluginNodes_test {

using orbak_host::Document;
using orbak_host::Host;
using orbak_host::In;
using orbak_host::Node;
using orbak_host::Out;

constexpr Int32 kCounter = 1000300;
constexpr Int32 kTool = 1000301;

// A plug-in object that keeps one number and stores it through the stream;
// its copy refuses, so that what works did not rely on it.
class Counter : public ObjectData {
public:
    static NodeData* Alloc() { return new Counter; }
    Bool Read(GeListNode*, HyperFile* hf, Int32) override { return hf->ReadInt32(&value) && hf->ReadString(&label); }
    Bool Write(const GeListNode*, HyperFile* hf) const override { return hf->WriteInt32(value) && hf->WriteString(label); }
    Bool CopyTo(NodeData* dest, const GeListNode*, GeListNode*, Int32, AliasTrans*) const override
    {
        static_cast<Counter*>(dest)->value = value;
        return copy_works;
    }
    Int32 value = 0;
    String label = "counter";
    static inline bool copy_works = true;
};

class Tool : public ToolData {};

class PluginNodes : public ::testing::Test {
protected:
    PluginNodes()
    {
        EXPECT_EQ(c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr), 1);
        EXPECT_TRUE(RegisterObjectPlugin(kCounter, "Counter", 0, Counter::Alloc, "", nullptr, 0));
    }
    ~PluginNodes() override { host.ReleaseAll(); }
    Counter* Data(Node* n) { return static_cast<Counter*>(n->plugin); }
    std::vector<std::string> Names(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& c : host.Calls())
            if (c.name.rfind(prefix, 0) == 0)
                out.push_back(c.name);
        return out;
    }

    Host host;
    Document* doc = host.NewDocument("A");
};

TEST_F(PluginNodes, LoadedNodesGetInitThenRead)
{
    Node* op = host.NewPluginObject(kCounter);
    Data(op)->value = 42;
    host.InsertObject(doc, op, nullptr, nullptr);
    orbak_testing::TempDir dir;
    ASSERT_TRUE(host.SaveDocument(doc, dir.File("c.doc")));
    Document* b = host.NewDocument("B");
    const std::size_t from = host.Calls().size();
    ASSERT_TRUE(host.LoadDocument(dir.File("c.doc"), b));
    std::vector<std::string> order;
    for (std::size_t i = from; i < host.Calls().size(); i++)
        order.push_back(host.Calls()[i].name);
    EXPECT_EQ(order, (std::vector<std::string>{"Alloc", "NodeData::Init", "NodeData::Read", "load"}));
    EXPECT_EQ(Data(b->first)->value, 42);
}

// An object whose Init gives it a phong tag, as the module's objects do.
class Phonged : public ObjectData {
public:
    static NodeData* Alloc() { return new Phonged; }
    Bool Init(GeListNode* node) override
    {
        reinterpret_cast<BaseObject*>(node)->SetPhong(true, true, 0);
        return true;
    }
};

// The file holds the whole tag list: a loaded node has its saved tags once,
// not also the ones its Init made; a copy likewise its source's.
TEST_F(PluginNodes, LoadedNodesKeepTheSavedTagList)
{
    constexpr Int32 kPhonged = 1000302;
    ASSERT_TRUE(RegisterObjectPlugin(kPhonged, "Phonged", 0, Phonged::Alloc, "", nullptr, 0));
    Node* op = host.NewPluginObject(kPhonged);
    host.InsertObject(doc, op, nullptr, nullptr);
    host.InsertTag(op, host.NewTag(Ttexture, 0), op->tag_last);
    orbak_testing::TempDir dir;
    ASSERT_TRUE(host.SaveDocument(doc, dir.File("p.doc")));
    Document* b = host.NewDocument("B");
    ASSERT_TRUE(host.LoadDocument(dir.File("p.doc"), b));
    std::vector<Int32> tags;
    for (const Node* t = b->first->tag_first; t != nullptr; t = t->next)
        tags.push_back(t->type);
    EXPECT_EQ(tags, (std::vector<Int32>{Tphong, Ttexture}));
    // So does a copy: its source's tags once.
    Node* copy = host.Clone(op);
    ASSERT_NE(copy, nullptr);
    tags.clear();
    for (const Node* t = copy->tag_first; t != nullptr; t = t->next)
        tags.push_back(t->type);
    EXPECT_EQ(tags, (std::vector<Int32>{Tphong, Ttexture}));
    host.FreeNode(copy);
}

TEST_F(PluginNodes, AStreamFaultAtAnyByteFailsCleanly)
{
    Node* op = host.NewPluginObject(kCounter);
    Data(op)->value = 7;
    host.InsertObject(doc, op, nullptr, nullptr);
    orbak_testing::TempDir dir;
    const std::string path = dir.File("c.doc");
    ASSERT_TRUE(host.SaveDocument(doc, path));
    // The node's own stream is 5 + 1 + 4 + 7 bytes long.
    for (std::int64_t k = 0; k < 17; k++) {
        host.SetHyperFileFault(k);
        EXPECT_FALSE(host.SaveDocument(doc, path)) << k;
        Document* t = host.NewDocument("T");
        EXPECT_FALSE(host.LoadDocument(path, t) && Data(t->first)->value != 7) << k;
        host.FreeNode(t);
    }
    host.SetHyperFileFault(-1);
    Document* t = host.NewDocument("T");
    ASSERT_TRUE(host.LoadDocument(path, t));
    EXPECT_EQ(Data(t->first)->value, 7);
}

TEST_F(PluginNodes, CloneAndUndoOrder)
{
    Node* op = host.NewPluginObject(kCounter);
    Data(op)->value = 3;
    host.InsertObject(doc, op, nullptr, nullptr);
    const std::size_t from = host.Calls().size();
    Node* clone = host.Clone(op);
    ASSERT_NE(clone, nullptr);
    std::vector<std::string> order;
    for (std::size_t i = from; i < host.Calls().size(); i++)
        order.push_back(host.Calls()[i].name);
    EXPECT_EQ(order, (std::vector<std::string>{"Alloc", "NodeData::Init", "NodeData::CopyTo"}));
    EXPECT_EQ(Data(clone)->value, 3);
    host.FreeNode(clone);

    // Undo restores the node from its own data, whatever its copy does.
    Counter::copy_works = false;
    BaseDocument* d = Out<BaseDocument>(doc);
    d->StartUndo();
    ASSERT_TRUE(d->AddUndo(UNDOTYPE_CHANGE, Out<BaseObject>(op)));
    Data(op)->value = 99;
    d->EndUndo();
    ASSERT_TRUE(d->DoUndo());
    EXPECT_EQ(Data(doc->first)->value, 3);
    EXPECT_EQ(doc->first, op);
    Counter::copy_works = true;
}

TEST_F(PluginNodes, SetActionFreesTheOldToolAndInitsTheNewAfterTheCall)
{
    ASSERT_TRUE(RegisterToolPlugin(kTool, "Tool", 0, nullptr, "", new Tool));
    BaseDocument* d = Out<BaseDocument>(doc);
    d->SetAction(kTool);
    EXPECT_EQ(Names("ToolData::"), std::vector<std::string>{"ToolData::InitTool"});
    d->SetAction(kTool);
    EXPECT_EQ(host.Calls().back().result, "active already");
    {
        // Inside a module call the new tool starts when that call ends.
        Host::ModuleCall call(host, "CommandData::Execute", "");
        d->SetAction(200000083);
        EXPECT_EQ(Names("ToolData::"), (std::vector<std::string>{"ToolData::InitTool", "ToolData::FreeTool"}));
        d->SetAction(kTool);
        EXPECT_EQ(Names("ToolData::").size(), 2u);
    }
    EXPECT_EQ(Names("ToolData::"), (std::vector<std::string>{"ToolData::InitTool", "ToolData::FreeTool", "ToolData::InitTool"}));
}

TEST_F(PluginNodes, RegistrationWithoutDataIsLoggedNotKept)
{
    const std::size_t before = host.Registry().size();
    EXPECT_FALSE(RegisterCommandPlugin(1000302, "None", 0, nullptr, "", nullptr));
    host.SetFault("RegisterToolPlugin", 1, false);
    EXPECT_FALSE(RegisterToolPlugin(1000303, "Refused", 0, nullptr, "", new Tool));
    EXPECT_EQ(host.Registry().size(), before);
    EXPECT_EQ(host.Calls().back().name, "delete");
}

// A one-line input dialog as the module builds one.
class NameDialog : public GeModalDialog {
public:
    Bool CreateLayout() override
    {
        SetTitle("Enter name");
        AddEditText(5001, 56);
        AddButton(IDC_OK, 56, 0, 0, "Ok");
        return true;
    }
    Bool Command(Int32 id, const BaseContainer&) override
    {
        if (id == IDC_OK)
            GetString(5001, entered);
        return true;
    }
    String entered;
};

TEST_F(PluginNodes, ModalDialogsTakeTheScriptedAnswer)
{
    host.Answer("dialog", "ok Wall 1");
    {
        NameDialog dlg;
        EXPECT_TRUE(dlg.Open(-1, -1, 0, 0, false));
        EXPECT_EQ(dlg.entered, String("Wall 1"));
    }
    {
        NameDialog dlg;
        EXPECT_FALSE(dlg.Open());
        EXPECT_TRUE(dlg.entered.IsEmpty());
    }
    EXPECT_EQ(Names("unanswered").size(), 1u);
    host.Answer("question", "yes");
    EXPECT_TRUE(QuestionDialog("Sure?"));
    EXPECT_FALSE(QuestionDialog("Sure?"));
}

// A plug-in node of the fuzz target's reader type (1000200), with its stream
// as that reader expects it.
class FuzzReader : public ObjectData {
public:
    static NodeData* Alloc() { return new FuzzReader; }
    Bool Write(const GeListNode*, HyperFile* hf) const override
    {
        return hf->WriteInt32(1) && hf->WriteString("text") && hf->WriteVector(Vector(1, 2, 3)) && hf->WriteMemory("abc", 3) &&
               hf->WriteMatrix(Matrix());
    }
};

// The document fuzz target's seed with a plug-in node; fuzz/make-seeds writes it.
ORBAK_SEED_WRITER_F(PluginNodes, HostDocumentPluginNode)
{
    ASSERT_TRUE(RegisterObjectPlugin(1000200, "Reader", 0, FuzzReader::Alloc, "", nullptr, 0));
    Node* op = host.NewPluginObject(1000200);
    host.InsertObject(doc, op, nullptr, nullptr);
    host.InsertObject(doc, host.MakeCubeMesh("Mesh"), op, nullptr);
    ASSERT_TRUE(host.SaveDocument(doc, orbak_testing::SeedFolder("HostDocument") + "/plugin_node.doc"));
}

} // namespace PluginNodes_test
