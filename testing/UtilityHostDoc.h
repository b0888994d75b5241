// A document of the stand-in host holding one cube, seen in a top view at
// scale units a pixel (pixel (320 + x / scale, 240 - z / scale) on the
// ground point (x, 0, z)), for utilities run as a user runs them: the cube
// selected, the utility's tool taken, its presses and drags in the view, the
// choice tool taken after it. The cube is the own mesh object made from a
// host cube by the collapse command, or a host polygon cube; either way its
// shown mesh is read back in world points.
#pragma once

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Opt/Modules/ModifyOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sim/Views.h"
#include "testing/HostModule.h"

namespace orbak_testing {

// The host ids of the choice tool and the collapse command.
constexpr Int32 kChoiceToolId = 1037972;
constexpr Int32 kCollapseId = 1037975;

// A mesh in world points: its polygons as corner indices, and each corner's
// UV (u, v) in the same order when the mesh has a UVW tag.
struct WorldShape {
    std::vector<std::array<double, 3>> pnts;
    std::vector<std::vector<int>> faces;
    std::vector<std::vector<std::array<double, 2>>> uvs;
};

// The volume the faces enclose (fans), by the divergence theorem; its sign
// follows the faces' turning.
inline double ShapeVolume(const WorldShape& s)
{
    double six = 0;
    for (const std::vector<int>& f : s.faces)
        for (std::size_t k = 1; k + 1 < f.size(); k++) {
            const auto& a = s.pnts[std::size_t(f[0])];
            const auto& b = s.pnts[std::size_t(f[k])];
            const auto& c = s.pnts[std::size_t(f[k + 1])];
            six += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
        }
    return six / 6;
}

// Every edge, its ends as positions rounded to 1e-9, met once each way.
inline bool IsShapeClosed(const WorldShape& s)
{
    using Key = std::array<long long, 3>;
    const auto key = [](const std::array<double, 3>& p) {
        return Key{std::llround(p[0] * 1e9), std::llround(p[1] * 1e9), std::llround(p[2] * 1e9)};
    };
    std::map<std::pair<Key, Key>, int> edges;
    for (const std::vector<int>& f : s.faces)
        for (std::size_t k = 0; k < f.size(); k++) {
            const Key a = key(s.pnts[std::size_t(f[k])]);
            const Key b = key(s.pnts[std::size_t(f[(k + 1) % f.size()])]);
            if (a != b)
                edges[{a, b}]++;
        }
    for (const auto& e : edges)
        if (e.second != 1 || edges.count({e.first.second, e.first.first}) == 0)
            return false;
    return !edges.empty();
}

// The options utilities share at their defaults, with the work plane fixed
// and the snaps to objects off, so that every press lands on the ground
// where it aims; the defaults again after.
struct UtilityOptions {
    UtilityOptions()
    {
        Module();
        Reset();
        SnapOpt& snap = g_opt.ObjM().SnapDataM();
        snap.ModeM().m_value = 0;
        snap.SurfM().m_value = false;
        snap.EdgM().m_value = false;
        snap.PntM().m_value = false;
    }
    ~UtilityOptions() { Reset(); }
    UtilityOptions(const UtilityOptions&) = delete;
    UtilityOptions& operator=(const UtilityOptions&) = delete;
    static void Reset()
    {
        Opt& opt = g_opt.ObjM();
        opt.UtilModeM().m_value = 0;
        opt.ModifySegFullM().m_value = 0;
        opt.ModifyM().SetDefault();
        opt.SnapDataM().SetDefault();
        opt.CutM().SetDefault();
    }
};

struct UtilityHostDoc {
    UtilityHostDoc(bool own, double scale, const std::string& name) : m_scale(scale)
    {
        Module();
        doc = H().NewDocument(name);
        orbak_host::ViewCamera camera;
        orbak_host::AxisCamera(CAMERA_TOP, camera);
        camera.scale = scale;
        camera.eye = {-50 * camera.forward[0], -50 * camera.forward[1], -50 * camera.forward[2]};
        orbak_host::View& view = orbak_host::ViewOf(H(), doc);
        view.camera = camera;
        view.code = CAMERA_TOP;
        view.is_default = false;
        H().SetActive(doc);
        op = own ? H().NewObject(Ocube, "Cube") : H().MakeCubeMesh("Cube");
        H().InsertObject(doc, op, nullptr, nullptr);
        if (own) {
            Select();
            const orbak_host::Registration* reg = H().FindRegistration(kCollapseId, orbak_host::RegKind::Command);
            EXPECT_TRUE(reg != nullptr && static_cast<CommandData*>(reg->data)->Execute(orbak_host::Out<BaseDocument>(doc), nullptr));
            H().Evaluate();
            op = H().FindObject(doc, "Cube");
        }
    }
    ~UtilityHostDoc() { H().SetActive(nullptr); }
    UtilityHostDoc(const UtilityHostDoc&) = delete;
    UtilityHostDoc& operator=(const UtilityHostDoc&) = delete;

    // The pixel over the ground point (x, z).
    std::pair<Float, Float> Pixel(double x, double z) const { return {320 + x / m_scale, 240 - z / m_scale}; }
    void Select()
    {
        H().SetActive(doc);
        H().SetActiveObject(doc, nullptr, 0);
        H().SetActiveObject(doc, op, 1);
    }
    // A press at the pixel with the drag's steps after it, the pointer
    // brought there first.
    void Press(std::pair<Float, Float> at, std::vector<std::pair<Float, Float>> steps = {})
    {
        std::string error;
        ASSERT_TRUE(orbak_host::MovePointerTo(H(), doc, at.first, at.second, error)) << error;
        orbak_host::Gesture g;
        g.channel = BFM_INPUT_MOUSELEFT;
        g.x = at.first;
        g.y = at.second;
        g.steps = std::move(steps);
        ASSERT_TRUE(orbak_host::RunMouseInput(H(), doc, g, error)) << error;
    }
    // The cube selected and the tool id taken; Finish takes the choice tool,
    // which ends the utility, and evaluates the document.
    void Start(Int32 tool)
    {
        Select();
        H().SetAction(doc, tool);
    }
    void Finish()
    {
        H().SetAction(doc, kChoiceToolId);
        H().Evaluate();
    }
    // The document's one shown mesh in world points.
    WorldShape Shape() const
    {
        WorldShape s;
        const orbak_host::WorldMeshes meshes = orbak_host::MeshesOf(H(), doc);
        EXPECT_EQ(meshes.objects.size(), 1u);
        if (meshes.objects.size() != 1)
            return s;
        const orbak_host::ViewObject& v = meshes.objects[0];
        for (Int32 i = 0; i < v.point_count; i++)
            s.pnts.push_back({v.points[3 * i], v.points[3 * i + 1], v.points[3 * i + 2]});
        for (Int32 i = 0; i < v.polygon_count; i++) {
            const std::int32_t* q = v.polygons + 4 * i;
            s.faces.push_back(q[2] == q[3] ? std::vector<int>{q[0], q[1], q[2]} : std::vector<int>{q[0], q[1], q[2], q[3]});
        }
        const orbak_host::Node* tag = H().GetTag(orbak_host::ShownObjects(H(), doc).at(0).op, Tuvw, 0);
        if (tag != nullptr && tag->count == v.polygon_count && tag->bytes.size() == std::size_t(tag->count) * sizeof(UVWStruct)) {
            const auto* uvw = reinterpret_cast<const UVWStruct*>(tag->bytes.data());
            for (Int32 i = 0; i < tag->count; i++) {
                const Vector corners[4] = {uvw[i].a, uvw[i].b, uvw[i].c, uvw[i].d};
                std::vector<std::array<double, 2>> face;
                for (std::size_t k = 0; k < s.faces[std::size_t(i)].size(); k++)
                    face.push_back({corners[k].x, corners[k].y});
                s.uvs.push_back(face);
            }
        }
        return s;
    }

    double m_scale;
    orbak_host::Document* doc = nullptr;
    orbak_host::Node* op = nullptr;
};

} // namespace orbak_testing
