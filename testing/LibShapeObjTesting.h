// The world of the tests of the objects that place library shapes: the
// module started (with its options, which the object follows), a small
// library, a test document whose node the object names, and the object of
// class T on that node's wrap, its tool on the world's plane z = 0.
#pragma once

#include <memory>
#include <string>

#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "testing/HostModule.h"
#include "testing/LibFolderTesting.h"
#include "testing/SceneTesting.h"

namespace orbak_testing {

template <class T>
struct LibShapeObjWorld {
    explicit LibShapeObjWorld(const char* name)
    {
        scene.View().SetProj(e_PAxis(2));
        scene.View().SetPixSize(0.01);
        node = doc.Add(name, 3);
        wrap = std::make_unique<FakeWrap>(scene, doc, node);
        obj.ConnectOpt();
        obj.WrapSLM() = SSlave<Wrap>(wrap.get());
        CsTool& tool = static_cast<CsTool&>(obj.ToolM());
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                           Vec3<double>(0, 0, 0)));
    }
    ~LibShapeObjWorld() { obj.WrapSLM() = SSlave<Wrap>(); }
    LibShapeObjWorld(const LibShapeObjWorld&) = delete;
    LibShapeObjWorld& operator=(const LibShapeObjWorld&) = delete;

    // The view shows file of the type's folder "Default", refreshed.
    static void Choose(LibTypeView& view, int type, const char* file)
    {
        SetNames(view.LOptM(), type, "Default", file);
        view.LOptTagM().SetDirt();
        view.Refresh();
    }
    void Build()
    {
        obj.FreeMesh();
        obj.BuildMesh();
    }
    std::string& NodeName() { return doc.Node(node).name; }

    bool started = (Module(), true);
    LibFolder lib;
    FakeDoc doc;
    TestScene scene{doc};
    int node = -1;
    std::unique_ptr<FakeWrap> wrap;
    T obj;
};

} // namespace orbak_testing
