#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/Stair.h"

#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/ExTag.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Lang/Asrt.h"

Step::~Step() = default;

SideSegs::~SideSegs() = default;

Stair::Stair(Elements* sink, Tag& steps) : _PrimObj(sink)
{
    AllocTags();
    SetSteps(steps);
}

Stair::~Stair()
{
    // The link leaves the object's synapser with the builder.
    ReleaseSteps();
}

void Stair::SetSteps(Tag& tag)
{
    ASRT(tag.IsData());
    ASRT("EX_TAG is initalized with incompatible type!" &&
         Cell::IsInherited(tag.Get().CellSKey(), StepsOpt::CellSKeyStat()));
    ExTag& link = StepsTagM();
    if (link.IsData() && &link.TagC() == &tag)
        return;
    ReleaseSteps();
    link.SetTag(tag);
}

void Stair::ReleaseSteps()
{
    ExTag& link = StepsTagM();
    if (link.IsData())
        link.ReleaseTag();
}

bool Stair::ResetTool()
{
    m_cross.DeleteItems();
    m_left.DeleteItems();
    m_right.DeleteItems();
    m_steps.DeleteItems();
    return true;
}
