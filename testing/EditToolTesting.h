// An edit tool's world for tests: an object whose curve set holds straight
// lines, the same lines as the tool's snapping NURBS (element i is curve i),
// a front view (kind 2, looking along -z) of pixel size 0.01 in a test
// scene, and the live option tree (SelPix 5: a selection radius of 0.05).
// A test file names UseEditToolCells at namespace scope.
#pragma once

#include <memory>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/EditTool.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"

namespace orbak_testing {

// The cell areas the tools and zones need, with the test scene's classes.
inline ::testing::Environment* UseEditToolCells()
{
    return UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {},
                              {RegisterSceneTestCells});
}

// Opt holds the option tree while the world lives.
template <class Opt>
struct EditWorldOf {
    EditWorldOf()
    {
        scene.View().SetProj(e_PAxis(2));
        scene.View().SetPixSize(0.01);
    }

    // A curve of one line a -> b (or of a polyline through pnts); its index.
    int AddLine(const Vec3<double>& a, const Vec3<double>& b) { return AddPolyline({a, b}); }
    int AddPolyline(std::initializer_list<Vec3<double>> pnts)
    {
        Points<double>& store = obj->m_curs.PntsM();
        const int curI = obj->m_curs.AddCur(-1, -1, 4);
        int prev = -1;
        for (const Vec3<double>& p : pnts) {
            const int i = store.AddPnt(p);
            if (prev != -1)
                obj->m_curs.m_curs.GetM(curI).AddLineSeg(prev, i, 4);
            prev = i;
        }
        return curI;
    }
    // The NURBS form of the curve set, bound with the object to tool.
    void Bind(EditTool& tool)
    {
        const Points<double>& src = obj->m_curs.Pnts();
        for (int i = 0; i < src.PntsArray().Count(); i++)
            nurbs.PntsM().AddPnt(src.PntsArray().Get(i).m_pos);
        for (int c = 0; c < obj->m_curs.m_curs.Count(); c++)
            nurbs.MoveElem(obj->m_curs.m_curs.Get(c).Clone(nurbs.PntsM()), 16);
        tool.BindObj(obj.get());
        tool.BindSnapNurbs(&nurbs);
    }

    FakeCameraEvent& Ev(const Vec3<double>& at, int kind, int flags)
    {
        FakeCameraEvent& ev = scene.Event();
        ev.AimAt(at);
        ev.SetKind(kind);
        ev.SetFlags(flags);
        return ev;
    }
    int Down(EditTool& tool, const Vec3<double>& at, int flags = 0) { return tool.ProcessDown(Ev(at, 0, flags), scene); }
    int Drag(EditTool& tool, const Vec3<double>& at, int flags = 0) { return tool.ProcessDrag(Ev(at, 2, flags), scene); }
    int Up(EditTool& tool) { return tool.ProcessUp(Ev(Vec3<double>(), 1, 0), scene); }
    int Click(EditTool& tool, const Vec3<double>& at, int flags = 0)
    {
        const int r = Down(tool, at, flags);
        Up(tool);
        return r;
    }

    Opt opt;
    FakeDoc doc;
    TestScene scene{doc};
    std::unique_ptr<GObj> obj{GObj::GObjComplete(nullptr)};
    Nurbs<double> nurbs;
};

using EditWorld = EditWorldOf<LiveOpt>;

} // namespace orbak_testing
