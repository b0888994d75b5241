// C4dShapeLibrary: the host's form of the shape-library service, the one the
// cell table makes for BShapeLibrary's key. It answers BShapeLibrary's key
// and name and adds no data. Before the service's own refresh it brings the
// five tags into line with the selection: the chosen row ("ExLibType", row 0
// while unbound), its folder and file, and the folder and file names, all
// under the service's mutex. It makes no host call.
#pragma once

#include "Scene/Modules/Lib/Service/BShapeLibrary.h"

class C4dShapeLibrary : public BShapeLibrary {
public:
    // The tag block is made by the base.
    static Cell* Create() { return new C4dShapeLibrary(); }

    C4dShapeLibrary() = default;
    ~C4dShapeLibrary() override = default;

    void Refresh() override;
};

// Enters C4dShapeLibrary as the class of BShapeLibrary's key.
void RegisterC4dShapeLibraryCells(DynamicArray<CellRegistration>& classes);
