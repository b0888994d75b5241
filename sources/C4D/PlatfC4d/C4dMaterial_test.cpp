#include "C4D/PlatfC4d/C4dMaterial.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseMaterial.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"

namespace C4dMaterial_test {

namespace {

using orbak_host::Document;
using orbak_host::In;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::H;
using orbak_testing::Module;

// A material of the document, last in its list.
BaseMaterial* AddHostMat(Document* doc, const char* name, Int32 type, const Vector& color)
{
    Node* m = H().NewMaterial(type);
    m->name = name;
    m->data.SetVector(MATERIAL_COLOR_COLOR, color);
    H().InsertMaterial(doc, m, doc->mat_last);
    return Out<BaseMaterial>(m);
}

std::vector<std::string> MatNames(const Document* doc)
{
    std::vector<std::string> names;
    for (const Node* m : H().Materials(doc))
        names.push_back(m->name);
    return names;
}

C4dMaterial Named(const char* name, const Vec3<double>& color)
{
    C4dMaterial mat;
    mat.m_value.SetString(name);
    mat.SetColor(color);
    return mat;
}

TEST(C4dMaterial, FromAHostMaterialTakesNameColourAndLink)
{
    Module();
    Document* doc = H().NewDocument("MatFrom");
    BaseMaterial* brick = AddHostMat(doc, "Brick", Mmaterial, Vector(0.5, 0.25, 1));
    // No colour channel: white.
    BaseMaterial* plain = AddHostMat(doc, "Plain", Mbase, Vector(0, 0, 0));
    const C4dMaterial a(brick);
    EXPECT_STREQ(a.Name(), "Brick");
    EXPECT_EQ(a.Color().y, 0.25);
    EXPECT_EQ(a.LinkedMatMP(Out<BaseDocument>(doc)), brick);
    const C4dMaterial b(plain);
    EXPECT_EQ(b.Color().x, 1.0);
    EXPECT_EQ(b.Color().z, 1.0);
    // Only in its own document.
    EXPECT_EQ(a.LinkedMatMP(Out<BaseDocument>(H().NewDocument("MatOther"))), nullptr);
}

TEST(C4dMaterial, EqualityCloneClearAndAssignment)
{
    Module();
    Document* doc = H().NewDocument("MatEq");
    BaseMaterial* m1 = AddHostMat(doc, "Same", Mmaterial, Vector(1, 0, 0));
    BaseMaterial* m2 = AddHostMat(doc, "Same", Mmaterial, Vector(1, 0, 0));
    C4dMaterial a(m1);
    const C4dMaterial b(m2);
    // Equal names and colours, other host materials.
    EXPECT_FALSE(a.IsEqual(b));
    std::unique_ptr<BMaterial> clone(a.Clone());
    EXPECT_TRUE(clone->IsEqual(a));
    EXPECT_EQ(static_cast<C4dMaterial&>(*clone).LinkedMatMP(Out<BaseDocument>(doc)), m1);
    const C4dMaterial nan = Named("Same", {std::nan(""), 0, 0});
    EXPECT_FALSE(nan.IsEqual(nan));

    a = static_cast<const StringCell&>(b);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(a.LinkedMatMP(Out<BaseDocument>(doc)), m2);
    a.Clear();
    EXPECT_STREQ(a.Name(), "");
    EXPECT_EQ(a.LinkedMatMP(Out<BaseDocument>(doc)), nullptr);
    EXPECT_EQ(a.Color().x, 1.0);
    StringCell text;
    EXPECT_ASRT(a = text, "operator=", "src.CellSKey() == CellSKey()");
}

// The record is the core's; the host form carries its colour.
TEST(C4dMaterial, TheCoresFactoryMakesHostMaterials)
{
    Module();
    const orbak_testing::Bytes brick = {0x05, 0x00, 0x00, 0x00, 0x42, 0x00, 0x72, 0x00, 0x69, 0x00, 0x63, 0x00, 0x6B,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0xD0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    std::unique_ptr<BMaterial> made(CreateMaterial());
    ASSERT_TRUE(orbak_testing::ImportFrom(*made, brick));
    const C4dMaterial want = Named("Brick", {0.5, 0.25, 1});
    EXPECT_TRUE(made->IsEqual(want));
    EXPECT_EQ(orbak_testing::Exported(want), brick);
}

TEST(C4dMaterial, FindOrCreatePlatfMatByLinkThenNameThenNew)
{
    Module();
    Document* doc = H().NewDocument("MatFind");
    BaseDocument* d = Out<BaseDocument>(doc);
    BaseMaterial* brick = AddHostMat(doc, "Brick", Mmaterial, Vector(0, 0, 0));
    AddHostMat(doc, "Glass", Mmaterial, Vector(0, 0, 0));

    // By name: linked, nothing made; again through the link.
    C4dMaterial byname = Named("Brick", {0.5, 0.25, 1});
    std::size_t mark = H().Calls().size();
    EXPECT_EQ(byname.FindOrCreatePlatfMat(d), brick);
    EXPECT_EQ(byname.LinkedMatMP(d), brick);
    In(brick)->name = "Renamed";
    EXPECT_EQ(byname.FindOrCreatePlatfMat(d), brick);
    EXPECT_FALSE(orbak_testing::Logged(mark, "BaseMaterial::Alloc"));
    EXPECT_EQ(MatNames(doc), (std::vector<std::string>{"Renamed", "Glass"}));

    // No such name: a new 5703 of that name and colour, last.
    C4dMaterial fresh = Named("Stone", {0.5, 0.25, 1});
    BaseMaterial* stone = fresh.FindOrCreatePlatfMat(d);
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(In(stone)->type, Mmaterial);
    EXPECT_EQ(In(stone)->data.GetVector(MATERIAL_COLOR_COLOR), Vector(0.5, 0.25, 1));
    EXPECT_EQ(MatNames(doc), (std::vector<std::string>{"Renamed", "Glass", "Stone"}));
    EXPECT_EQ(fresh.LinkedMatMP(d), stone);

    // Its host material gone: made again; in an empty document it is the first.
    BaseMaterial::Free(stone);
    EXPECT_NE(fresh.FindOrCreatePlatfMat(d), nullptr);
    EXPECT_EQ(MatNames(doc), (std::vector<std::string>{"Renamed", "Glass", "Stone"}));
    Document* empty = H().NewDocument("MatEmpty");
    EXPECT_NE(fresh.FindOrCreatePlatfMat(Out<BaseDocument>(empty)), nullptr);
    EXPECT_EQ(MatNames(empty), std::vector<std::string>{"Stone"});

    // A refused material: none.
    C4dMaterial refused = Named("Wood", {1, 1, 1});
    H().SetFault("allocation", 1, false);
    EXPECT_EQ(refused.FindOrCreatePlatfMat(d), nullptr);
}

} // namespace

} // namespace C4dMaterial_test
