#include "Scene/Modules/BUndo.h"

#include "_KTL_/Lang/Asrt.h"

BUndo::~BUndo() = default;

void BUndo::UndoStarted(Scene&, const char*, const char*)
{
    ASRT(!m_active);
    m_active = true;
}

void BUndo::UndoEnded(Scene&, const char*, const char*)
{
    ASRT(m_active);
    m_active = false;
}

void BUndo::UndoEndedRevert(Scene&)
{
    ASRT(m_active);
    m_active = false;
}

void BUndo::WrapWillBeDeleted(Wrap&)
{
    ASRT(m_active);
}

void BUndo::WrapNodeWillBeModified(Wrap&)
{
    ASRT(m_active);
}

void BUndo::WrapMeshWillBeModified(Wrap&)
{
    ASRT(m_active);
}
