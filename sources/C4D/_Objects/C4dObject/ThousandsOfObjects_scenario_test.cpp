// A document of 3,000 objects of three classes on the stand-in host, saved
// and loaded into a second one beside it: every object's tags keep the
// option connections that the first object of its class made while the
// lists were short, both ways and in the same order; a value typed into an
// edited object reaches the option defaults and the next new object, and an
// undo of a change brings the object's value back and leaves no dead
// connection in the option tags once the next object connects.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/DistCell.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Modules/Synapser.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sim/Host.h"
#include "testing/HostModule.h"

namespace ThousandsOfObjects_scenario_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_testing::H;

constexpr int kEach = 1000;
// The box, the cylinder and the wall.
constexpr Int32 kTypes[] = {1037406, 1037407, 1037411};

// An object tag and the option tag it follows.
using Link = std::pair<Tag*, Tag*>;

// Every option connection of the object's tags, nested groups included, in
// the order of the tags and of each tag's connections.
void CollectLinks(HCell& cell, std::vector<Link>& out)
{
    Container<BTag>& tags = cell.TagsM();
    for (int i = 0; i < tags.Count(); i++) {
        if (tags.IsEmpty(i) || !tags.Get(i).IsTag())
            continue;
        Tag& tag = static_cast<Tag&>(tags.GetM(i));
        if (const Synapser* syn = tag.SynapserP())
            for (int k = 0; k < syn->Count(); k++) {
                const Cell* c = syn->Get(k).ObjP();
                if (c != nullptr && Cell::IsInherited(c->CellSKey(), CellKey::Tag) && static_cast<const Tag*>(c)->IsOpt())
                    out.emplace_back(&tag, const_cast<Tag*>(static_cast<const Tag*>(c)));
            }
        if (tag.IsData() && Cell::IsInherited(tag.Get().CellSKey(), CellKey::HCell))
            CollectLinks(static_cast<HCell&>(tag.GetM()), out);
    }
}

HCell& ObjCell(Node* n) { return static_cast<C4dObject*>(n->plugin)->GObjM(); }

std::vector<Link> Links(Node* n)
{
    std::vector<Link> links;
    CollectLinks(ObjCell(n), links);
    return links;
}

// Where an option tag lies: a tag of the option tree by its address, one of
// the object's own groups (its tool follows its own options) by its names.
using Target = std::pair<const Tag*, std::string>;

Target TargetOf(const Tag& opt, const HCell& obj)
{
    std::string names = opt.Name().String();
    for (const HCell* cell = opt.Owner(); cell != nullptr;) {
        if (cell == &obj)
            return {nullptr, names};
        if (cell->IsRoot())
            break;
        const ::Cell& up = cell->Parent();
        if (Cell::IsInherited(up.CellSKey(), CellKey::BTag)) {
            names = std::string(static_cast<const BTag&>(up).Name().String()) + "/" + names;
            cell = static_cast<const BTag&>(up).Owner();
        } else {
            cell = static_cast<const HCell*>(&up);
        }
    }
    return {&opt, ""};
}

// The option tags the object follows; each connected back to the object tag.
std::vector<Target> OptionsOf(Node* n)
{
    std::vector<Target> opts;
    for (const Link& l : Links(n)) {
        EXPECT_TRUE(l.second->SynapserP() != nullptr && l.second->SynapserP()->IsConnected(l.first->ThisSM()))
            << n->name << ": " << l.first->Name().String() << " is not in its option tag's list";
        opts.push_back(TargetOf(*l.second, ObjCell(n)));
    }
    return opts;
}

Node* Add(Document* doc, Int32 type, const std::string& name)
{
    Node* n = H().NewPluginObject(type);
    EXPECT_NE(n, nullptr) << type;
    if (n == nullptr)
        return nullptr;
    n->name = name;
    H().InsertObject(doc, n, nullptr, doc->last);
    return n;
}

// The first link of the object whose value is a length.
Link LengthLink(Node* n)
{
    for (const Link& l : Links(n))
        if (l.first->Get().CellSKey() == CellKey::DistCell && l.second->Get().CellSKey() == CellKey::DistCell)
            return l;
    ADD_FAILURE() << n->name << " follows no length";
    return {nullptr, nullptr};
}

double& Length(Tag& tag) { return static_cast<DistCell&>(tag.GetM()).m_value; }

// Live and all connections of an option tag.
std::pair<int, int> LiveOf(const Tag& opt)
{
    const Synapser* syn = opt.SynapserP();
    int live = 0;
    for (int k = 0; syn != nullptr && k < syn->Count(); k++)
        live += syn->Get(k).IsObj() ? 1 : 0;
    return {live, syn != nullptr ? syn->Count() : 0};
}

} // namespace

TEST(ThousandsOfObjects, EveryConnectionReadsAndWritesAsForTheFirstObject)
{
    Document* a = H().NewDocument("thousands");
    H().SetActive(a);
    std::vector<std::vector<Target>> first(std::size(kTypes));
    std::vector<Node*> made;
    for (int i = 0; i < kEach; i++) {
        for (std::size_t t = 0; t < std::size(kTypes); t++) {
            Node* n = Add(a, kTypes[t], "o" + std::to_string(made.size()));
            ASSERT_NE(n, nullptr);
            made.push_back(n);
        }
        // Objects connect when the host first evaluates them.
        if (i == 0) {
            H().Evaluate();
            for (std::size_t t = 0; t < std::size(kTypes); t++) {
                first[t] = OptionsOf(made[t]);
                EXPECT_GT(first[t].size(), 1u) << kTypes[t];
            }
        }
    }
    H().Evaluate();
    for (std::size_t i = 0; i < made.size(); i++)
        ASSERT_EQ(OptionsOf(made[i]), first[i % std::size(kTypes)]) << made[i]->name;

    const std::vector<std::uint8_t> file = H().EncodeDocument(a);
    Document* b = H().NewDocument("loaded beside");
    std::string reason;
    ASSERT_TRUE(H().DecodeDocument(file.data(), file.size(), b, &reason)) << reason;
    const std::vector<Node*> loaded = H().Objects(b);
    ASSERT_EQ(loaded.size(), made.size());
    for (std::size_t i = 0; i < loaded.size(); i++)
        ASSERT_EQ(OptionsOf(loaded[i]), first[i % std::size(kTypes)]) << loaded[i]->name;

    Opt& opt = g_opt.ObjM();
    for (std::size_t t = 0; t < std::size(kTypes); t++) {
        SCOPED_TRACE(kTypes[t]);
        // A loaded object in the middle, edited: its typed length becomes
        // the default, which the next new object of its class takes.
        Node* n = loaded[loaded.size() / 2 + t];
        auto* obj = static_cast<C4dObject*>(n->plugin);
        ASSERT_TRUE(obj->BeginEdit(2, orbak_host::Out<BaseDocument>(b), orbak_host::Out<BaseObject>(n)));
        Link l = LengthLink(n);
        ASSERT_NE(l.first, nullptr);
        const double before = Length(*l.second);
        const double typed = before + 0.25 + 0.125 * double(t);
        Length(*l.first) = typed;
        l.first->SetDirt();
        EXPECT_TRUE(l.second->IsDirt());
        opt.Refresh();
        EXPECT_EQ(Length(*l.second), typed);
        Node* next = Add(b, kTypes[t], "next" + std::to_string(t));
        ASSERT_NE(next, nullptr);
        H().Evaluate();
        EXPECT_EQ(Length(*LengthLink(next).first), typed);
        obj->EndEdit(orbak_host::Out<BaseDocument>(b));

        // A change undone: the object as it was, connected as before.
        ASSERT_TRUE(H().StartUndo(b));
        ASSERT_TRUE(H().AddUndo(b, UNDOTYPE_CHANGE, n));
        ASSERT_TRUE(H().EndUndo(b));
        Length(*l.first) = typed + 1;
        l.first->SetDirt();
        ASSERT_TRUE(H().DoUndo(b));
        Node* back = H().Live(n->serial);
        ASSERT_NE(back, nullptr);
        const Link restored = LengthLink(back);
        ASSERT_NE(restored.first, nullptr);
        EXPECT_EQ(Length(*restored.first), typed);
        EXPECT_EQ(restored.second, l.second);
        EXPECT_EQ(OptionsOf(back), first[t]);

        // The next connection drops whatever the undo left dead.
        ASSERT_NE(Add(b, kTypes[t], "after undo" + std::to_string(t)), nullptr);
        H().Evaluate();
        for (const Target& o : first[t])
            if (o.first != nullptr) {
                const auto [live, all] = LiveOf(*o.first);
                EXPECT_EQ(live, all) << o.first->Name().String();
            }
        Length(*l.second) = before;
    }
    opt.Refresh();
    for (Document* d : {a, b})
        while (d->first != nullptr) {
            Node* n = d->first;
            H().Unlink(n);
            H().FreeNode(n);
        }
}

} // namespace ThousandsOfObjects_scenario_test
