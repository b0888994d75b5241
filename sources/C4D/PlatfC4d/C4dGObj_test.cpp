#include "C4D/PlatfC4d/C4dGObj.h"

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseMaterial.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/BaseTag.h"
#include "testing/HostModule.h"

namespace C4dGObj_test {

namespace {

using orbak_host::Document;
using orbak_host::In;
using orbak_host::Out;
using orbak_testing::H;
using orbak_testing::Module;

// An object whose mesh is one unit square at z = 1 in material "Brick".
class SquareObj : public C4dGObj {
public:
    SquareObj()
    {
        DynamicArray<int> idx;
        for (const Vec3<double>& p : {Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 1), Vec3<double>(1, 1, 1), Vec3<double>(0, 1, 1)})
            idx.AddItemToArray(m_polys.m_pnts.AddPnt(p), 4);
        m_polys.AddPolFromIndexes(idx, 4);
    }
    void OutElements() override
    {
        DynamicString<char> name;
        name.SetString("Brick");
        m_polys.m_pols.GetM(0).Attr3 = ElemM().AddMaterialByName(name, Vec3<double>(0.5, 0.25, 1));
        ElemM().WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    }
};

// The wrap of a node without children, which says so itself: the build asks
// every wrap for its children.
class LeafWrap : public C4dWrap {
public:
    using C4dWrap::C4dWrap;
    Container<SSlave<Wrap>> ChildrenSL() override { return Container<SSlave<Wrap>>(); }
};

TEST(C4dGObj, BuildsThroughItsHostSink)
{
    Module();
    Document* doc = H().NewDocument("GObj");
    BaseDocument* d = Out<BaseDocument>(doc);
    C4dScene& scene = C4dScene::FindOrCreate(d);
    BaseObject* node = BaseObject::Alloc(Onull);
    d->InsertObject(node, nullptr, nullptr);
    LeafWrap wrap(scene, d, node);

    std::uint64_t serial = 0;
    {
        SquareObj obj;
        EXPECT_EQ(&obj.ElemM(), &obj.m_sink);
        EXPECT_FALSE(obj.m_sink.IsMeshOut());
        obj.ConnectOpt();
        obj.WrapSLM() = SSlave<Wrap>(&wrap);
        ASSERT_TRUE(obj.Build());
        ASSERT_TRUE(obj.m_sink.IsMeshOut());
        PolygonObject* out = obj.m_sink.MeshOutMP();
        serial = In(out)->serial;
        ASSERT_EQ(out->GetPolygonCount(), 1);
        EXPECT_EQ(out->GetPolygonR()[0], CPolygon(3, 2, 1, 0));
        EXPECT_EQ(out->GetPointR()[2].z, -1.0);
        auto* texture = static_cast<TextureTag*>(out->GetTag(Ttexture, 0));
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->GetMaterial(), nullptr);
        EXPECT_EQ(texture->GetMaterial()->GetName(), String("Brick"));
        EXPECT_EQ(out->GetTag(Tpolygonselection, 0), nullptr);
        obj.WrapSLM() = SSlave<Wrap>();
    }
    // The object's end frees its mesh output.
    EXPECT_TRUE(H().WasFreed(serial));
}

} // namespace

} // namespace C4dGObj_test
