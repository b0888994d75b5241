#include "system/WndGx/Soft_platf/SfWndGx.h"

#include "_KTL_/Lang/Asrt.h"

bool SfWndGx::Init(std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool, const char*)
{
    return true;
}

void SfWndGx::SetSize(std::int32_t width, std::int32_t height)
{
    m_width = width;
    m_height = height;
    SizeChanged();
}

void SfWndGx::SetBox(const BBox2D<int>& box)
{
    ASRT(box.active);
    SetSize(box.max.x - box.min.x, box.max.y - box.min.y);
}

void SfWndGx::GetSize(std::int32_t& width, std::int32_t& height) const
{
    width = m_width;
    height = m_height;
}

void SfWndGx::GetPos(std::int32_t& x, std::int32_t& y) const
{
    x = 0;
    y = 0;
}

void SfWndGx::GetBox(BBox2D<int>& box) const
{
    box.min = Vec2<int>(0, 0);
    box.max = Vec2<int>(m_width, m_height);
    box.active = true;
}

void SfWndGx::SetPixelSize(std::int32_t width, std::int32_t height)
{
    m_width = width;
    m_height = height;
}
