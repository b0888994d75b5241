#include "C4D/PlatfC4d/C4dMaterial.h"

#include <vector>

#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseMaterial.h"

C4dMaterial::C4dMaterial() : m_link(BaseLink::Alloc()) {}

C4dMaterial::C4dMaterial(BaseMaterial* mat) : m_link(BaseLink::Alloc())
{
    Link(mat);
    const String name = mat->GetName();
    const Int32 length = name.GetCStringLen(STRINGENCODING_UTF8);
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    name.GetCString(text.data(), length + 1, STRINGENCODING_UTF8);
    m_value.SetString(text.data());
    GeData color;
    if (mat->GetChannel(CHANNEL_COLOR) != nullptr && mat->GetParameter(DescID(MATERIAL_COLOR_COLOR), color, 0) &&
        color.GetType() == DA_VECTOR) {
        const Vector c = color.GetVector();
        m_color = Vec3<double>(c.x, c.y, c.z);
    }
}

C4dMaterial::C4dMaterial(const C4dMaterial& src) : BMaterial(src), m_color(src.m_color), m_link(BaseLink::Alloc())
{
    Link(src.LinkedObj());
}

C4dMaterial::~C4dMaterial()
{
    if (m_link != nullptr)
        BaseLink::Free(m_link);
}

BaseList2D* C4dMaterial::LinkedObj() const
{
    return m_link != nullptr ? m_link->ForceGetLink() : nullptr;
}

void C4dMaterial::Link(BaseList2D* obj)
{
    if (m_link != nullptr)
        m_link->SetLink(obj);
}

void C4dMaterial::Clear()
{
    StringCell::Clear();
    Link(nullptr);
}

StringCell& C4dMaterial::operator=(const StringCell& src)
{
    ASRT(src.CellSKey() == CellSKey());
    // C4dMaterial is the only form of the material key.
    const C4dMaterial& mat = static_cast<const C4dMaterial&>(src);
    Link(mat.LinkedObj());
    Cell::operator=(src);
    StringCell::operator=(src);
    m_color = mat.m_color;
    return *this;
}

BMaterial* C4dMaterial::Clone() const
{
    return new C4dMaterial(*this);
}

bool C4dMaterial::IsEqual(const BMaterial& other) const
{
    const C4dMaterial& mat = static_cast<const C4dMaterial&>(other);
    return LinkedObj() == mat.LinkedObj() && m_value.Cmp(mat.m_value) == 0 && m_color.x == mat.m_color.x &&
           m_color.y == mat.m_color.y && m_color.z == mat.m_color.z;
}

BaseMaterial* C4dMaterial::LinkedMatMP(const BaseDocument* doc) const
{
    if (m_link == nullptr)
        return nullptr;
    return static_cast<BaseMaterial*>(m_link->GetLink(doc, Mbase));
}

BaseMaterial* C4dMaterial::FindPlatfMat(const BaseDocument* doc)
{
    BaseMaterial* linked = LinkedMatMP(doc);
    if (linked != nullptr || doc == nullptr)
        return linked;
    String name;
    name.SetCString(Name(), -1, STRINGENCODING_UTF8);
    BaseMaterial* found = doc->SearchMaterial(name);
    if (found != nullptr)
        Link(found);
    return found;
}

BaseMaterial* C4dMaterial::FindOrCreatePlatfMat(BaseDocument* doc)
{
    if (BaseMaterial* found = FindPlatfMat(doc))
        return found;
    String name;
    name.SetCString(Name(), -1, STRINGENCODING_UTF8);
    BaseMaterial* made = BaseMaterial::Alloc(Mmaterial);
    if (made == nullptr)
        return nullptr;
    made->SetName(name);
    if (made->GetChannel(CHANNEL_COLOR) != nullptr)
        made->SetParameter(DescID(MATERIAL_COLOR_COLOR), GeData(Vector(m_color.x, m_color.y, m_color.z)), 8);
    BaseMaterial* last = doc->GetFirstMaterial();
    while (last != nullptr && last->GetNext() != nullptr)
        last = last->GetNext();
    doc->InsertMaterial(made, last, false);
    Link(made);
    return made;
}
