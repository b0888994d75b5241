#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"

#include "_KTL_/Lang/Asrt.h"

void Ucs::Copy(const Cell& src)
{
    ASRT(src.CellSKey() == CellSKey());
    CopyFrom(static_cast<const Ucs&>(src));
}

void Ucs::CopyValue(const Cell& src)
{
    HCell::CopyValue(src);
    Copy(src);
}

void Ucs::CopyFrom(const Ucs& src)
{
    HCell::Copy(src);
    m_view_kind = src.m_view_kind;
    m_csys = src.m_csys;
    m_active = src.m_active;
}

void Ucs::Alloc(const CSys<double>& cs)
{
    ASRT(!Active());
    m_csys = cs;
    m_view_kind = 6;
    m_active = true;
}

void Ucs::Alloc(const Ucs& src)
{
    ASRT(!Active());
    CopyFrom(src);
    m_active = true;
}
