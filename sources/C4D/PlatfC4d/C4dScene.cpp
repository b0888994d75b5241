#include "C4D/PlatfC4d/C4dScene.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/HostCalls.h"

Container<C4dScene> C4dScene::s_c4d_scenes;

namespace {

constexpr Int32 kDefaultHostTool = 200000083;

} // namespace

C4dScene::C4dScene(BaseDocument* doc) : m_doc_link(BaseLink::Alloc())
{
    m_doc_link->SetLink(doc);
}

C4dScene::~C4dScene()
{
    BaseLink::Free(m_doc_link);
}

BaseDocument* C4dScene::DocC4() const
{
    return static_cast<BaseDocument*>(m_doc_link->ForceGetLink());
}

void C4dScene::ResetPlatfTool()
{
    if (!IsFocus())
        return;
    if (BaseDocument* doc = DocC4())
        doc->SetAction(kDefaultHostTool);
}

C4dScene& C4dScene::FindOrCreate(BaseDocument* doc)
{
    for (int i = 0; i < s_c4d_scenes.Count(); i++)
        if (doc != nullptr && s_c4d_scenes.Get(i).DocC4() == doc)
            return s_c4d_scenes.GetM(i);
    auto* scene = new C4dScene(doc);
    s_c4d_scenes.m_array = MoveItemToCont(s_c4d_scenes.m_array, s_c4d_scenes.m_count, s_c4d_scenes.m_count_mem, scene, 1);
    return *scene;
}

C4dScene& C4dScene::ActiveScene()
{
    return FindOrCreate(GetActiveDocument());
}

void C4dScene::DeleteAll()
{
    // The count is read anew after each deletion: a scene's end may reach
    // the list.
    for (int i = 0; i < s_c4d_scenes.Count(); i++) {
        C4dScene* scene = s_c4d_scenes.m_array[i];
        s_c4d_scenes.m_array[i] = nullptr;
        delete scene;
    }
    s_c4d_scenes.m_count = 0;
}
