#include "Scene/Modules/Choice/Derived/Util/Derived/OrbakOptUtil.h"

#include "Scene/Modules/Choice/Derived/Util/Derived/C4DNumPanel_OrbakOptUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"

OrbakOptUtil::OrbakOptUtil()
{
    AllocTags();
    IniPanel();
    Tag& val = TestValTagM();
    ButGroup& group = m_buttons.m_cur.ObjM();
    group.AddBut(new ChoiceBut("But1", 0, 0, 0, 0, &val));
    group.AddBut(new ChoiceBut("But2", 1, 0, 0, 1, &val));
    group.AddBut(new ChoiceBut("But3", 2, 0, 0, 2, &val));
}

OrbakOptUtil::~OrbakOptUtil() = default;

void OrbakOptUtil::Draw(Viewport& vp, Scene& scene)
{
    Util::Draw(vp, scene);
    m_buttons.Draw(vp);
}

void OrbakOptUtil::IniPanel()
{
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(PanelTemplate());
}

const C4DNumPanel_OrbakOptUtil& OrbakOptUtil::PanelTemplate()
{
    static const C4DNumPanel_OrbakOptUtil s_template(CellSKeyStat());
    return s_template;
}
