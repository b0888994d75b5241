// The mesh's materials in its sink's list.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"

void Polys::AddMaterials(int first, int count, const Container<BMaterial>& mats)
{
    if (mats.Count() == 0)
        return;
    DynamicArray<int> to_sink;
    for (int i = 0; i < mats.Count(); i++) {
        // An empty entry of a stored list names no material.
        const int sinkI = mats.IsObj(i) ? ex_elems->AddMaterialByName(DynamicString<char>(mats.Get(i).Name()),
                                                                      mats.Get(i).Color())
                                        : -1;
        to_sink.AddItemToArray(sinkI, 4);
    }
    for (int polI = first; polI < first + count; polI++) {
        if (!m_pols.IsObj(polI))
            continue;
        Pol& pol = m_pols.GetM(polI);
        if (pol.Attr3 == -1)
            continue;
        ASRT(pol.Attr3>=0 && pol.Attr3<mats.Count());
        pol.Attr3 = to_sink.Get(pol.Attr3);
    }
}
