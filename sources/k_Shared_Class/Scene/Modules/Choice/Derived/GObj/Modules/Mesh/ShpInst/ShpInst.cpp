#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/ShpInst/ShpInst.h"

#include "_KTL_/Data_Structures/Arrays/StaticArray.h"

ShpInst::ShpInst(const CSys<double>& frame, const Vec3<double>& size, const DynamicArray<Vec3<double>>* pnts,
                 const double* opening, int libtype, const char* name1, const char* name2)
    : m_frame(frame), m_size(size), m_libtype(libtype)
{
    if (name1 != nullptr)
        m_name1.SetString(name1);
    if (name2 != nullptr)
        m_name2.SetString(name2);
    if (pnts != nullptr)
        m_pnts.AddArrayToArray(pnts->m_array, pnts->Count(), pnts->CountMem());
    if (opening != nullptr && (libtype == 3 || libtype == 4))
        for (int k = 0; k < 4; k++)
            m_opening[k] = opening[k];
    RefreshBox();
}

ShpInst::ShpInst(const ShpInst& src)
    : m_index(src.m_index),
      m_frame(src.m_frame),
      m_size(src.m_size),
      m_pnts(src.m_pnts),
      m_libtype(src.m_libtype),
      m_name1(src.m_name1),
      m_name2(src.m_name2),
      m_box(src.m_box),
      m_scale(src.m_scale)
{
    for (int k = 0; k < 4; k++)
        m_opening[k] = src.m_opening[k];
    m_colltype.Copy(src.m_colltype);
}

void ShpInst::RefreshBox()
{
    const Vec3<double> x = m_frame.m_i * m_size.x;
    const Vec3<double> y = m_frame.m_j * m_size.y;
    const Vec3<double> z = m_frame.m_k * m_size.z;
    m_box.SetEmpty();
    for (int a = 0; a < 2; a++)
        for (int b = 0; b < 2; b++)
            for (int c = 0; c < 2; c++)
                m_box.AddPnt(m_frame.m_o + x * a + y * b + z * c);
}

void ShpInst::Transform(const CSys<double>& cs)
{
    m_frame = cs.Compose(m_frame);
    for (int k = 0; k < m_pnts.Count(); k++)
        m_pnts.GetM(k) = cs.CalcPntCsToWorld3(m_pnts.Get(k));
    StaticArray<Vec3<double>, 8> corners;
    m_box.CalcCorners(corners);
    m_box.SetEmpty();
    for (int k = 0; k < 8; k++)
        m_box.AddPnt(cs.CalcPntCsToWorld3(corners.Get(k)));
}
