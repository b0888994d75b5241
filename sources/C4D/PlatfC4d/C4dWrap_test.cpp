#include "C4D/PlatfC4d/C4dWrap.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "testing/HostModule.h"

namespace C4dWrap_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::H;
using orbak_testing::Module;

// Tags written as "uvw NAME", "sel NAME", "tex NAME MATERIAL RESTRICTION"
// (restriction "-" for none) or "phong NAME".
struct TagDoc {
    Document* doc = Module().host.NewDocument("tags");
    Node* m1 = Material("m1");
    Node* m2 = Material("m2");

    Node* Material(const std::string& name)
    {
        Node* m = H().NewMaterial(Mmaterial);
        m->name = name;
        H().InsertMaterial(doc, m, nullptr);
        return m;
    }

    Node* Object(const std::string& name, const std::vector<std::string>& tags)
    {
        Node* op = H().NewPolygonObject(3, 1);
        op->name = name;
        H().InsertObject(doc, op, nullptr, nullptr);
        for (const std::string& text : tags) {
            std::istringstream in(text);
            std::string kind, tag_name, mat, restriction;
            in >> kind >> tag_name >> mat >> restriction;
            const Int32 type = kind == "uvw" ? Tuvw : kind == "sel" ? Tpolygonselection : kind == "tex" ? Ttexture : Tphong;
            Node* tag = H().NewTag(type, type == Tuvw ? 1 : 0);
            tag->name = tag_name;
            if (type == Ttexture) {
                tag->material = H().FindMaterial(doc, mat)->serial;
                tag->data.SetString(TEXTURETAG_RESTRICTION, String(restriction == "-" ? "" : restriction.c_str()));
            }
            H().InsertTag(op, tag, op->tag_last);
        }
        return op;
    }

    // The point and polygon tags every polygon object has are left out.
    static std::vector<std::string> Tags(const Node* op)
    {
        std::vector<std::string> out;
        for (const Node* t = op->tag_first; t != nullptr; t = t->next) {
            switch (t->type) {
            case Tuvw:
                out.push_back("uvw " + t->name);
                break;
            case Tpolygonselection:
                out.push_back("sel " + t->name);
                break;
            case Ttexture: {
                const Node* m = H().Live(t->material);
                const std::string r = t->data.GetString(TEXTURETAG_RESTRICTION).Text();
                out.push_back("tex " + t->name + " " + (m ? m->name : "?") + " " + (r.empty() ? "-" : r));
                break;
            }
            case Tphong:
                out.push_back("phong " + t->name);
                break;
            default:
                break;
            }
        }
        return out;
    }
};

TEST(C4dWrap, CopyTagsByFlagWord)
{
    const std::vector<std::string> src = {"uvw U1", "sel S1", "tex T1 m1 S1", "uvw U2", "tex T2 m2 -"};
    const struct {
        const char* what;
        Int32 flags;
        std::vector<std::string> dst, want;
    } cases[] = {
        {"15 replaces UVW, selections and textures; textures after the first UVW",
         15,
         {"uvw D1", "tex DT m1 x", "phong P", "uvw D2"},
         {"uvw U1", "tex T1 m1 S1", "tex T2 m2 -", "sel S1", "uvw U2", "phong P"}},
        {"8 keeps a texture tag of the same material and restriction",
         8,
         {"uvw D1", "phong P", "tex DT m1 S1"},
         {"uvw D1", "phong P", "tex DT m1 S1", "tex T2 m2 -"}},
        {"8 places textures after the first UVW tag",
         8,
         {"phong P", "uvw D1", "uvw D2"},
         {"phong P", "uvw D1", "tex T1 m1 S1", "tex T2 m2 -", "uvw D2"}},
        {"8 without a UVW tag starts at the head",
         8,
         {"phong P"},
         {"tex T1 m1 S1", "tex T2 m2 -", "phong P"}},
        {"8 matches on material and restriction, not on either alone",
         8,
         {"tex DA m2 S1", "tex DB m1 -"},
         {"tex T1 m1 S1", "tex T2 m2 -", "tex DA m2 S1", "tex DB m1 -"}},
        {"11 keeps the target's textures and reuses a matching one",
         11,
         {"sel DS", "tex DT m2 -", "uvw D1"},
         {"uvw U1", "tex T1 m1 S1", "sel S1", "uvw U2", "tex DT m2 -"}},
        {"3 copies no texture tags",
         3,
         {"uvw D1", "tex DT m1 x"},
         {"uvw U1", "sel S1", "uvw U2", "tex DT m1 x"}},
        {"4 only removes texture tags",
         4,
         {"tex DA m1 x", "tex DB m2 y", "uvw D1", "tex DC m1 z"},
         {"uvw D1"}},
    };
    for (const auto& c : cases) {
        TagDoc d;
        Node* s = d.Object("src", src);
        Node* t = d.Object("dst", c.dst);
        C4dWrap::CopyTags(Out<BaseObject>(t), Out<BaseObject>(s), c.flags);
        EXPECT_EQ(TagDoc::Tags(t), c.want) << c.what;
        EXPECT_EQ(TagDoc::Tags(s), src) << c.what;
    }
}

TEST(C4dWrap, CopyTagsClonesARepeatedTextureTagOnce)
{
    TagDoc d;
    Node* s = d.Object("src", {"uvw U1", "tex T1 m1 S1", "tex T3 m1 S1", "tex T2 m2 -"});
    Node* t = d.Object("dst", {"uvw D1", "tex DT m1 S1"});
    C4dWrap::CopyTags(Out<BaseObject>(t), Out<BaseObject>(s), 15);
    const std::vector<std::string> want = {"uvw U1", "tex T1 m1 S1", "tex T2 m2 -"};
    EXPECT_EQ(TagDoc::Tags(t), want);
}

TEST(C4dWrap, CopyTagsLeavesOutARefusedClone)
{
    TagDoc d;
    Node* s = d.Object("src", {"uvw U1", "sel S1", "tex T1 m1 -"});
    Node* t = d.Object("dst", {"uvw D1"});
    H().SetFault("GetClone", 2, false);
    C4dWrap::CopyTags(Out<BaseObject>(t), Out<BaseObject>(s), 15);
    H().SetFault("GetClone", 0, false);
    const std::vector<std::string> want = {"uvw U1", "tex T1 m1 -"};
    EXPECT_EQ(TagDoc::Tags(t), want);
}

} // namespace

} // namespace C4dWrap_test
