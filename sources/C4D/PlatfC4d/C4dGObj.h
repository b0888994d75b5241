// C4dGObj: the host-side base of every concrete object class: a GObj whose
// mesh sink is the host's, held by value and handed to the GObj part when it
// is made. It answers GObj's keys and name; each concrete class answers its
// own. The sink goes first when the object goes (with the host polygon
// object it owns), then the GObj part.
#pragma once

#include "C4D/PlatfC4d/C4dElements.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

class C4dGObj : public GObj {
public:
    // The GObj part only stores the sink's address; the sink is made after it.
    C4dGObj() : GObj(&m_sink) {}
    ~C4dGObj() override = default;

    C4dElements m_sink;
};
