#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/ModifyUtilTesting.h"

namespace RectUVUtil_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// The rectangle UV utility over one box [0, 1]^3 (a host polygon object)
// under the matrix cs, the rectangle x by y from the origin of the work
// plane z = 0 along its axes, its size the shared UV size.
struct RectUVWorld : ModifyUtilWorld<RectUVUtil> {
    explicit RectUVWorld(double x = 1, double y = 1, const CSys<double>& cs = At(V(0, 0, 0)))
    {
        g_opt.ObjM().RectUVM().SetDefault();
        g_opt.ObjM().UtilUVM().UvSizeM().SetDefault();
        g_opt.ObjM().UtilUVM().ApplyM().m_value = false;
        g_opt.ObjM().UtilUVM().OnlyM().m_value = false;
        box = Add("Box", 2, cs);
        Focus({box});
        // A centred rectangle pressed at (x / 2, y / 2), its sides typed:
        // corner A, the frame's origin, lies at the world origin.
        util.RecTM().ModeM() = 0;
        Press(V(x / 2, y / 2, 0));
        Size(x, y);
        util.RecTM().ApplySizeX();
        util.RecTM().ApplySizeY();
        util.RecTM().PlaceCornerHnds(nullptr);
        Tool().Refresh();
    }
    ~RectUVWorld()
    {
        g_opt.ObjM().RectUVM().SetDefault();
        g_opt.ObjM().UtilUVM().UvSizeM().SetDefault();
    }
    static void Size(double x, double y)
    {
        g_opt.ObjM().UtilUVM().UvSizeM().XM().m_value = x;
        g_opt.ObjM().UtilUVM().UvSizeM().YM().m_value = y;
        g_opt.ObjM().UtilUVM().UvSizeM().SignXM().m_value = 1;
        g_opt.ObjM().UtilUVM().UvSizeM().SignYM().m_value = 1;
    }
    Wrap& BoxWrap() { return scene.WrapOf(box).ObjM(); }
    // The polygon of the pick object whose corners all lie at height z.
    int PolAt(double z)
    {
        const Polys& mesh = BoxWrap().BuffM().PickObj().Obj().m_polys;
        for (int i = 0; i < mesh.m_pols.Count(); i++) {
            bool all = true;
            for (int k = 0; k < mesh.m_pols.Get(i).Count(); k++)
                all = all && std::abs(mesh.m_pols.Get(i).PntPos(k).z - z) < 1e-12;
            if (all)
                return i;
        }
        return -1;
    }
    // The work UCS on polygon polI of the box.
    void Pick(int polI)
    {
        Tool().WorkUcsM().MovePick(
            new WrapPick(PolPick<double>(polI, -1, -1, -1, PolPick<double>::NoT), scene.WrapOf(box)));
        ASSERT_TRUE(util.IsWorkUcsOnPolPick());
    }
    // One run of the mapping on an edit copy of the box: the copy's map
    // "uv" per polygon (the corner positions and their UVs, none for a
    // polygon left without), and the sink's face count afterwards.
    struct Mapped {
        std::vector<std::vector<std::pair<V, Vec2<double>>>> pols;
        // Per polygon: its material index and the z of its corner normal.
        std::vector<int> mats;
        std::vector<double> facing;
        int faces = 0;
    };
    Mapped Run()
    {
        Mapped out;
        WrapBuff& buff = BoxWrap().BuffM();
        SSlave<GObj> copy = buff.BeginEditByUtil(util.EditFlags());
        EXPECT_TRUE(copy.IsObj());
        util.FreeEditData();
        util.MapWrapUV(copy, BoxWrap(), "uv");
        const Polys& mesh = copy.Obj().m_polys;
        const MeshUVMap* map = nullptr;
        for (int m = 0; m < mesh.m_uvmaps.Count(); m++)
            if (std::strcmp(mesh.m_uvmaps.Get(m).m_name.String(), "uv") == 0)
                map = &mesh.m_uvmaps.Get(m);
        for (int i = 0; i < mesh.m_pols.Count(); i++) {
            std::vector<std::pair<V, Vec2<double>>> corners;
            const Pol& pol = mesh.m_pols.Get(i);
            for (int k = 0; map != nullptr && i < map->m_pols.Count() && k < pol.Count(); k++) {
                const int uv = map->m_pols.Get(i).Get(k);
                if (uv >= 0)
                    corners.emplace_back(pol.PntPos(k), map->m_uv.Get(uv));
            }
            out.pols.push_back(corners);
            out.mats.push_back(pol.Attr3);
            const V n = (pol.PntPos(1) - pol.PntPos(0)).Cross(pol.PntPos(pol.Count() - 1) - pol.PntPos(0));
            out.facing.push_back(n.z);
        }
        copy.Release();
        buff.EndEditByUtil();
        out.faces = static_cast<QuadElem&>(buff.EditElementsM()).out_quad.Count();
        return out;
    }
    // The rectangle coordinates of a world point, from the tool's frame: the
    // offset along each side over the side's squared length.
    Vec2<double> RectCoords(const V& p)
    {
        V f[3];
        util.RecTM().CalcRectCs(f, Vec2<double>(util.RecT().Size().X().m_value, util.RecT().Size().Y().m_value),
                                nullptr);
        const V u = f[1] - f[0], v = f[2] - f[0];
        return Vec2<double>((p - f[0]).Dot(u) / u.Dot(u), (p - f[0]).Dot(v) / v.Dot(v));
    }
    static int MappedCount(const Mapped& m)
    {
        int n = 0;
        for (const auto& p : m.pols)
            n += p.empty() ? 0 : 1;
        return n;
    }

    int box = -1;
};

void ExpectNear(const Vec2<double>& a, const Vec2<double>& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
}

} // namespace

TEST(RectUVUtil, ItsTagsAndTheButtonsShowOnlyOnAPickedPolygon)
{
    RectUVWorld w;
    EXPECT_EQ(RectUVUtil::TagIndexByName("UvMapPointer"), 1);
    EXPECT_EQ(RectUVUtil::TagIndexByName("Materials"), 7);
    EXPECT_EQ(RectUVUtil::TagIndexByName("RecT"), 8);
    EXPECT_EQ(RectUVUtil::TagIndexByName("Pan"), 9);
    EXPECT_EQ(RectUVUtil::TagIndexByName("Linked"), -1);
    EXPECT_EQ(w.util.EditFlags(), 20);
    EXPECT_NE(ButtonCells(w.util.RecT()).find("Cent 1 1, Corn 2 1, Rot 3 1, Pol 1 0, Plane 2 0, Proj 3 0"),
              std::string::npos);
    w.util.SetDirt();
    w.util.Refresh();
    EXPECT_FALSE(w.util.m_but_pol->m_visible);
    w.Pick(w.PolAt(0));
    w.util.SetDirt();
    w.util.Refresh();
    EXPECT_TRUE(w.util.m_but_pol->m_visible);
    EXPECT_TRUE(w.util.m_but_proj->m_visible);
}

// Polygon type: the picked bottom face alone, U = x / X and V = y / Y of
// its corners, other polygons without UV, the face count unchanged; the
// same with "Apply" and a material, which rewrites it as a new element.
TEST(RectUVUtil, ThePickedPolygonGetsItsRectangleCoordinates)
{
    const struct {
        double x, y;
        bool apply;
    } cases[] = {{1, 1, false}, {2, 1, false}, {1.0 / 3, 1, false}, {1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        RectUVWorld w(c.x, c.y);
        w.Pick(w.PolAt(0));
        w.util.ApplyM().m_value = c.apply;
        w.util.ApplyMatM().m_value.SetString(c.apply ? "Brick" : "");
        const int faces = static_cast<QuadElem&>(w.BoxWrap().BuffM().EditElementsM()).quad.Count();
        const RectUVWorld::Mapped m = w.Run();
        EXPECT_EQ(RectUVWorld::MappedCount(m), 1);
        EXPECT_EQ(m.faces, faces);
        for (const auto& pol : m.pols)
            for (const auto& [p, uv] : pol)
                ExpectNear(uv, w.RectCoords(p));
        EXPECT_EQ(w.util.OutlineCount(), 1);
        double widest = 0;
        for (const auto& pol : m.pols)
            for (const auto& corner : pol)
                widest = std::max(widest, corner.second.x);
        EXPECT_NEAR(widest, 1 / c.x, 1e-12);
    }
}

// No map chosen and an object whose one map has no name: the run writes
// that map, the pointer stays empty and no map "1" joins it.
TEST(RectUVUtil, AnUnnamedMapIsWrittenWhileNoneIsChosen)
{
    RectUVWorld w;
    w.Pick(w.PolAt(0));
    QuadElem& sink = static_cast<QuadElem&>(w.BoxWrap().BuffM().EditElementsM());
    QuadElem::AddUVMapName(sink.quad_map, DynamicString<char>(""));
    w.util.UvMapPointerDirt().m_value.SetString("");
    SSlave<Wrap> wrap = w.scene.WrapOf(w.box);
    w.util.ApplyToWrap(wrap, 0, w.scene);
    EXPECT_STREQ(w.util.UvMapPointer().m_value.String(), "");
    ASSERT_EQ(sink.out_quad_map.Count(), 1);
    EXPECT_TRUE(sink.out_quad_map.Get(0).m_name.IsEmpty());
    // The written face comes first, each corner at its rectangle coordinates.
    const PlatfQuad& face = sink.out_quad.Get(0);
    for (int k = 0; k < face.Count(); k++)
        ExpectNear(sink.out_quad_map.Get(0).m_quads.Get(0).m_uv[k], w.RectCoords(sink.out_pntpos.Get(face[k])));
}

// Plane and Project over the box: the bottom face lies in the UCS plane and
// faces along its Z axis only backwards; Back maps it, as does the pick.
TEST(RectUVUtil, PlaneAndProjectChooseByDistanceAndAngle)
{
    const struct {
        int mode;
        bool back;
        double angle;
        bool pick;
        int mapped;
    } cases[] = {
        {1, false, 0.017453292519943295, false, 1}, // the bottom face, in the plane
        {2, false, 0.017453292519943295, false, 1}, // the top face, along +Z
        {2, true, 0.017453292519943295, false, 2},  // and the bottom, facing away
        {2, false, 0.0, true, 1},                   // Angle 0: the picked polygon alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.back);
        RectUVWorld w;
        if (c.pick)
            w.Pick(w.PolAt(0));
        g_opt.ObjM().RectUVM().UvModeM() = c.mode;
        g_opt.ObjM().RectUVM().BackM().m_value = c.back;
        g_opt.ObjM().RectUVM().AngleM().m_value = c.angle;
        const RectUVWorld::Mapped m = w.Run();
        EXPECT_EQ(RectUVWorld::MappedCount(m), c.mapped);
        ASSERT_EQ(w.util.OutlineCount(), c.mapped);
        // Outline k runs round the k-th mapped polygon's corners (the box
        // sits at the origin unscaled), and the outlines share one list.
        int k = 0;
        for (const auto& pol : m.pols) {
            if (pol.empty())
                continue;
            const int first = w.util.OutlineFirst(k);
            ASSERT_EQ(w.util.OutlineFirst(k + 1) - first, static_cast<int>(pol.size()));
            for (std::size_t j = 0; j < pol.size(); j++)
                EXPECT_EQ(w.util.OutlinePnts().Get(first + static_cast<int>(j)), pol[j].first);
            k++;
        }
        EXPECT_EQ(w.util.OutlineFirst(k), w.util.OutlinePnts().Count());
    }
}

// An object whose axes are 2 long: the UCS axis taken into its frame by the
// inverse and the normals out by the inverse transpose choose the same
// polygons; two runs give the same coordinates.
TEST(RectUVUtil, AScaledObjectMapsTheSamePolygonsAndRunsRepeat)
{
    RectUVWorld w(1, 1, RectUVWorld::At(V(0, 0, 0), 2));
    g_opt.ObjM().RectUVM().UvModeM() = 2;
    g_opt.ObjM().RectUVM().BackM().m_value = true;
    const RectUVWorld::Mapped a = w.Run();
    const RectUVWorld::Mapped b = w.Run();
    EXPECT_EQ(RectUVWorld::MappedCount(a), 2);
    ASSERT_EQ(a.pols.size(), b.pols.size());
    for (std::size_t i = 0; i < a.pols.size(); i++) {
        ASSERT_EQ(a.pols[i].size(), b.pols[i].size());
        for (std::size_t k = 0; k < a.pols[i].size(); k++) {
            ExpectNear(a.pols[i][k].second, b.pols[i][k].second);
            // A corner's world position is twice its object position.
            ExpectNear(a.pols[i][k].second, w.RectCoords(a.pols[i][k].first * 2.0));
        }
    }
}

// Values typed at the ends of their rows' ranges: no coordinate that is
// not finite, the outline list as many outlines as mapped polygons.
TEST(RectUVUtil, TypedExtremesGiveFiniteCoordinates)
{
    const struct {
        double x;
        int mode;
        double dist_perc;
        double angle;
    } cases[] = {
        {1e308, 2, 0.01, 0.017453292519943295}, // "Size U" 1e308
        {1, 1, -1, 0.017453292519943295},       // "Plane Thresh" -1
        {1, 2, 0.01, 4},                        // "Project Angle" 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.angle);
        RectUVWorld w(c.x, 1);
        w.Pick(w.PolAt(0));
        g_opt.ObjM().RectUVM().UvModeM() = c.mode;
        g_opt.ObjM().RectUVM().DistPercM().m_value = c.dist_perc;
        g_opt.ObjM().RectUVM().AngleM().m_value = c.angle;
        const RectUVWorld::Mapped m = w.Run();
        EXPECT_EQ(w.util.OutlineCount(), RectUVWorld::MappedCount(m));
        EXPECT_GE(RectUVWorld::MappedCount(m), 1);
        for (const auto& pol : m.pols)
            for (const auto& corner : pol)
                EXPECT_TRUE(std::isfinite(corner.second.x) && std::isfinite(corner.second.y));
    }
}

// "Apply" gives the mapped polygon the material (added to the sink); "Only"
// naming a material the sink lacks excludes nothing; "Align" turns the
// bottom face, which faces away from the UCS axis, in the Plane type only.
TEST(RectUVUtil, MaterialsAndAlignment)
{
    {
        RectUVWorld w;
        w.Pick(w.PolAt(0));
        w.util.ApplyM().m_value = true;
        w.util.ApplyMatM().m_value.SetString("Brick");
        w.util.OnlyM().m_value = true;
        w.util.OnlyMatM().m_value.SetString("Slate");
        const RectUVWorld::Mapped m = w.Run();
        ASSERT_EQ(RectUVWorld::MappedCount(m), 1);
        const Elements& sink = w.BoxWrap().BuffM().EditElementsM();
        for (std::size_t i = 0; i < m.pols.size(); i++) {
            if (m.pols[i].empty())
                continue;
            ASSERT_GE(m.mats[i], 0);
            ASSERT_LT(m.mats[i], sink.m_mat.Count());
            EXPECT_STREQ(sink.m_mat.Get(m.mats[i]).Name(), "Brick");
        }
    }
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        RectUVWorld w;
        g_opt.ObjM().RectUVM().UvModeM() = mode;
        g_opt.ObjM().RectUVM().AlignM().m_value = true;
        g_opt.ObjM().RectUVM().BackM().m_value = true;
        const RectUVWorld::Mapped m = w.Run();
        int bottoms = 0;
        for (std::size_t i = 0; i < m.pols.size(); i++) {
            bool bottom = m.pols[i].size() == 4;
            for (const auto& corner : m.pols[i])
                bottom = bottom && corner.first.z == 0;
            if (!bottom)
                continue;
            bottoms++;
            EXPECT_EQ(m.facing[i] > 0, mode == 1);
        }
        EXPECT_EQ(bottoms, 1);
    }
}

// A size up to 1e-10, or no pick on this wrap in Polygon type, maps nothing.
TEST(RectUVUtil, NoSizeOrNoPickMapsNothing)
{
    for (const double x : {0.0, -1.0, 1e-10}) {
        RectUVWorld w;
        w.Pick(w.PolAt(0));
        RectUVWorld::Size(x, 1);
        EXPECT_EQ(RectUVWorld::MappedCount(w.Run()), 0) << x;
    }
    RectUVWorld w;
    EXPECT_EQ(RectUVWorld::MappedCount(w.Run()), 0);
}

} // namespace RectUVUtil_test
