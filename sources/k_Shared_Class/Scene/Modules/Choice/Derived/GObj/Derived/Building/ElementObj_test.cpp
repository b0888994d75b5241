#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/ElementObj.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/FakeCamera.h"
#include "testing/LibShapeObjTesting.h"
#include "testing/PolysTesting.h"
#include "testing/PreviewLibTesting.h"

namespace ElementObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// An element whose view's library holds the fixture's block and slab and a
// shape of two pivots.
struct World : LibShapeObjWorld<ElementObj> {
    World() : LibShapeObjWorld<ElementObj>("Element"), element(obj)
    {
        lib.MakeDir(8, "Default");
        EXPECT_TRUE(WriteShape(lib.Folder(8, "Default") + "/block.s3d", 8, 0, AsFile<BuildBlock>));
        EXPECT_TRUE(WriteShape(lib.Folder(8, "Default") + "/slab.s3d", 8, 0, AsFile<BuildSlab>));
        EXPECT_TRUE(WriteShape(lib.Folder(8, "Default") + "/beam.s3d", 8, 0, [](Shape3D& s) {
            AsFile<BuildSlab>(s);
            s.m_pivots.AddItemToArray(V(0, 0.5, 0.5), 2);
            s.m_pivots.AddItemToArray(V(1, 0.5, 0.5), 2);
        }));
    }
    void Choose(const char* file) { LibShapeObjWorld::Choose(element.LibM(), 8, file); }
    void Click(const V& at)
    {
        VectorTool& tool = element.VecTM();
        FakeCameraEvent& ev = scene.Event();
        ev.AimAt(at);
        ev.SetKind(0);
        ev.SetFlags(0);
        if (!tool.IsPhase())
            tool.ProcessFirstDown(ev, scene);
        else
            tool.ProcessNextDown(ev, scene);
        tool.Refresh();
    }
    const Polys& Mesh() const { return element.m_polys; }

    ElementObj& element;
};

V Lo(const Polys& mesh)
{
    V lo(1e300, 1e300, 1e300);
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const V q = mesh.m_pnts.PntsArray().Get(i).m_pos;
        lo = V(std::fmin(lo.x, q.x), std::fmin(lo.y, q.y), std::fmin(lo.z, q.z));
    }
    return lo;
}

V Hi(const Polys& mesh)
{
    V hi(-1e300, -1e300, -1e300);
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const V q = mesh.m_pnts.PntsArray().Get(i).m_pos;
        hi = V(std::fmax(hi.x, q.x), std::fmax(hi.y, q.y), std::fmax(hi.z, q.z));
    }
    return hi;
}

} // namespace

TEST(ElementObj, ANewElementHoldsItsSixTagsAndTheElementType)
{
    Module();
    ElementObj element;
    const char* names[] = {"SetSuggest", "UV", "VecT", "Lib", "ShapeInstances", "Pan"};
    ASSERT_EQ(element.Tags().Count(), 6);
    for (int i = 0; i < 6; i++)
        EXPECT_STREQ(static_cast<const Tag&>(element.Tags().Get(i)).Name().String(), names[i]) << i;
    EXPECT_EQ(ElementObj::CellSKeyStat(), 0x0cc6284d50edcee2u);
    EXPECT_EQ(element.Lib().LOpt().LType().m_value, 8);
    element.LibM().LOptM().LTypeM().m_value = 2;
    element.ShapeInstancesM().m_value = 1;
    element.SetDefault();
    EXPECT_EQ(element.Lib().LOpt().LType().m_value, 8);
    EXPECT_EQ(element.ShapeInstances().m_value, 0);
    EXPECT_STREQ(element.CursorCaption(), "Create Element");
}

// The block at one click: its origin on the click, at its natural size,
// the tool in mode 0, the node named after the file.
TEST(ElementObj, AShapeWithoutPivotsLandsAtTheClick)
{
    World w;
    EXPECT_EQ(w.element.VecT().Mode().m_value, 4);
    w.Choose("block.s3d");
    w.Click(V(1, 2, 0));
    w.Build();
    const Polys& mesh = w.Mesh();
    EXPECT_EQ(mesh.m_pnts.Count(), 8);
    EXPECT_EQ(mesh.m_pols.Count(), 6);
    EXPECT_NEAR(SignedVolume(mesh), 1.0, 1e-9);
    const V lo = Lo(mesh);
    const V hi = Hi(mesh);
    EXPECT_NEAR(hi.x - lo.x, 1, 1e-9);
    EXPECT_NEAR(hi.y - lo.y, 2, 1e-9);
    EXPECT_NEAR(hi.z - lo.z, 0.5, 1e-9);
    EXPECT_EQ(w.element.VecT().Mode().m_value, 0);
    EXPECT_EQ(w.NodeName(), "block.s3d");
    EXPECT_EQ(mesh.m_shpinsts.Count(), 0);

    w.Choose("slab.s3d");
    w.Build();
    EXPECT_NEAR(SignedVolume(w.Mesh()), 0.4, 1e-9);
    w.element.ShapeInstancesM().m_value = 1;
    w.Build();
    EXPECT_EQ(w.Mesh().m_shpinsts.Count(), 1);
    EXPECT_NEAR(SignedVolume(w.Mesh()), 0.4, 1e-9);
}

// A size that is not finite, as a document or a library file may hold,
// places nothing and says why; a finite one after it places again.
TEST(ElementObj, ASizeThatIsNotFinitePlacesNothing)
{
    for (const double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        World w;
        EXPECT_TRUE(WriteShape(w.lib.Folder(8, "Default") + "/bad.s3d", 8, 0, [bad](Shape3D& s) {
            AsFile<BuildBlock>(s);
            s.m_dims.y = bad;
        }));
        w.Choose("bad.s3d");
        w.Click(V(1, 2, 0));
        w.Build();
        EXPECT_EQ(w.Mesh().m_pnts.Count(), 0) << bad;
        EXPECT_EQ(w.Mesh().m_pols.Count(), 0) << bad;
        EXPECT_STREQ(w.element.BuildNote().String(), "Refused: a point of the mesh is not finite.") << bad;
        w.Choose("block.s3d");
        w.Build();
        EXPECT_EQ(w.Mesh().m_pnts.Count(), 8) << bad;
        EXPECT_TRUE(w.element.BuildNote().IsEmpty()) << bad;
    }
}

// A shape of two pivots needs both clicks, apart: the tool goes to mode 4.
TEST(ElementObj, AShapeOfTwoPivotsSpansTheTwoClicks)
{
    World w;
    w.Choose("beam.s3d");
    w.Click(V(0, 0, 0));
    w.Build();
    EXPECT_EQ(w.element.VecT().Mode().m_value, 4);
    EXPECT_EQ(w.Mesh().m_pols.Count(), 0) << "no end yet";
    w.Click(V(4, 0, 0));
    w.Build();
    ASSERT_EQ(w.Mesh().m_pols.Count(), 6);
    EXPECT_NEAR(Hi(w.Mesh()).x - Lo(w.Mesh()).x, 4, 1e-9);
}

// Nothing is built, and nothing stops, without a file, a click or a wrap.
TEST(ElementObj, NothingIsPlacedWithoutAFileAClickOrAWrap)
{
    World w;
    w.Build();
    EXPECT_EQ(w.Mesh().m_pols.Count(), 0);
    w.Choose("block.s3d");
    w.Build();
    EXPECT_EQ(w.Mesh().m_pols.Count(), 0) << "no click";
    w.Click(V(0, 0, 0));
    w.element.WrapSLM() = SSlave<Wrap>();
    w.Build();
    EXPECT_EQ(w.Mesh().m_pols.Count(), 0) << "no wrap";
    w.Choose("none.s3d");
    w.element.WrapSLM() = SSlave<Wrap>(w.wrap.get());
    w.Build();
    EXPECT_EQ(w.Mesh().m_pols.Count(), 0) << "no such file";
}

TEST(ElementObj, AnOldPanelRecordIsFoundUpTo5_5103)
{
    Module();
    ElementObj element;
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(element.FindLegacyTag("Pan", 5.5103, big), 1);
    EXPECT_EQ(element.FindLegacyTag("Pan", 5.6, big), -1);
    EXPECT_EQ(element.FindLegacyTag("ParentName", 5.5, big), 0);
    EXPECT_EQ(element.FindLegacyTagKey("Pan", 0xfbd489079604352eu, 5.0, big), 1);
    EXPECT_EQ(element.FindLegacyTagKey("Pan", 0x4040a6c228bddfb5u, 5.0, big), -1);
    SObject<LegacyTag> tag;
    element.AllocLegacyTag(1, tag);
    ASSERT_TRUE(tag.IsObj());
    EXPECT_EQ(tag.Obj().Get().CellSKey(), 0xfbd489079604352eu);
}

} // namespace ElementObj_test
