#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"

#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ContainerAssign.h"
#include "_KTL_/Lang/Asrt.h"

// The host form's factory, or the test sink's, replaces this one; a program
// that links neither stops at its first side sink rather than failing to load.
__attribute__((weak)) Elements* CreatePlatfElements()
{
    ASRT("No mesh sink form!" && false);
    return nullptr;
}

void Elements::ResetIn()
{
    m_pntpos.Reset(0);
    m_elem_pnt.DeleteItems();
    m_pnt_elem.DeleteItems();
}

void Elements::CopyIn(const Elements& src, bool copy_mats)
{
    CopyArray(m_pntpos, src.m_pntpos);
    AssignArrays(m_elem_pnt, src.m_elem_pnt);
    AssignArrays(m_pnt_elem, src.m_pnt_elem);
    if (copy_mats)
        CloneMaterials(m_mat, src.m_mat);
}

void CloneMaterials(Container<BMaterial>& dst, const Container<BMaterial>& src)
{
    // Emptying first would leave nothing to clone from.
    if (&dst == &src)
        return;
    dst.DeleteItems();
    dst.Reserve(src.Count());
    for (int i = 0; i < src.Count(); i++)
        dst.m_array = MoveItemToCont(dst.m_array, dst.m_count, dst.m_count_mem,
                                     src.IsObj(i) ? src.Get(i).Clone() : nullptr, 1);
}

int Elements::AppendMaterial(const char* name, const Vec3<double>& color)
{
    BMaterial* mat = CreateMaterial();
    if (name != nullptr)
        mat->m_value.SetString(name);
    mat->SetColor(color);
    m_mat.m_array = MoveItemToCont(m_mat.m_array, m_mat.m_count, m_mat.m_count_mem, mat, 4);
    return m_mat.Count() - 1;
}

int Elements::AddMaterialByName(const DynamicString<char>& name, const Vec3<double>& color)
{
    for (int i = 0; i < m_mat.Count(); i++)
        if (m_mat.IsObj(i) && std::strcmp(m_mat.Get(i).Name(), name.String()) == 0)
            return i;
    return AppendMaterial(name.String(), color);
}

int Elements::AddMaterial(const BMaterial& mat)
{
    for (int i = 0; i < m_mat.Count(); i++)
        if (m_mat.IsObj(i) && m_mat.Get(i).IsEqual(mat))
            return i;
    m_mat.m_array = MoveItemToCont(m_mat.m_array, m_mat.m_count, m_mat.m_count_mem, mat.Clone(), 4);
    return m_mat.Count() - 1;
}

void Elements::MapMaterials(DynamicArray<int>& map, const Elements& other)
{
    map.Reset(0);
    map.ReAllocArrayMem(other.m_mat.Count());
    for (int i = 0; i < other.m_mat.Count(); i++)
        map.AddFastToArray(other.m_mat.IsObj(i) ? AddMaterial(other.m_mat.Get(i)) : -1);
}

int Elements::SetMaterialColor(const char* name, const Vec3<double>& color)
{
    for (int i = 0; i < m_mat.Count(); i++) {
        if (!m_mat.IsObj(i))
            continue;
        BMaterial& mat = m_mat.GetM(i);
        const bool unnamed = mat.m_value.IsEmpty();
        if (name != nullptr ? !unnamed && std::strcmp(mat.Name(), name) == 0 : unnamed) {
            mat.SetColor(color);
            return i;
        }
    }
    return AppendMaterial(name, color);
}

void Elements::SetElemSelection()
{
    ASRT(false);
}

void Elements::MovePnt()
{
    ASRT(false);
}

void Elements::WritePnt()
{
    ASRT(false);
}

void Elements::WritePnt(int)
{
    ASRT(false);
}

void Elements::WriteElem()
{
    ASRT(false);
}

Surf* Elements::AcquireSurf(Points<double>&, int, DynamicArray<int>&)
{
    ASRT(false);
    return nullptr;
}

Cur* Elements::AcquireNCur2(Points<double>&, int, DynamicArray<int>&)
{
    ASRT(false);
    return nullptr;
}

Cur* Elements::AcquireNCurlegacy(Points<double>&, int, DynamicArray<int>&)
{
    ASRT(false);
    return nullptr;
}

void Elements::Reset(bool delete_mats)
{
    ResetIn();
    ResetOut();
    if (delete_mats)
        m_mat.DeleteItems();
}

Pol* Elements::AcquirePol(Points<double>& pnts, int elemI, DynamicArray<int>& remap)
{
    const DynamicArray<int>& outline = m_elem_pnt.Get(elemI);
    if (outline.Count() < 2)
        return nullptr;
    DynamicArray<int> corners;
    corners.ReAllocArrayMem(outline.Count());
    for (int i = 0; i < outline.Count(); i++) {
        const int p = outline.Get(i);
        if (remap.Get(p) == -1) {
            const int n = pnts.AddPnt(m_pntpos.Get(p));
            Pnt<double>& rec = pnts.PntsArrayM().GetM(n);
            rec.m_state = 0;
            rec.m_elempnt = p;
            remap.GetM(p) = n;
        }
        corners.AddFastToArray(remap.Get(p));
    }
    Pol* pol = new Pol(pnts);
    if (!pol->AllocPol(corners)) {
        delete pol;
        return nullptr;
    }
    pol->SetAttrs(elemI, ElemColorI(elemI), ElemMatI(elemI), -1);
    return pol;
}
