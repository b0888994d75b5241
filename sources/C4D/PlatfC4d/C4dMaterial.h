// C4dMaterial: the host form of BMaterial, the core's handle of one host
// material: the name (the StringCell text), a colour, and an owned host link
// to the host material in a document. A material made from a host material is
// linked; one read from a stream or added by name is unlinked until
// FindOrCreatePlatfMat matches it, first by its link, then by its name, and
// else creates it. The link is never stored, and destruction frees the link,
// never the host material. Host types are only declared.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"

class BaseDocument;
class BaseLink;
class BaseList2D;
class BaseMaterial;

class C4dMaterial : public BMaterial {
public:
    // Empty name, colour (1, 1, 1), unlinked.
    C4dMaterial();
    // Linked to mat, with its name and its colour channel's colour ((1, 1, 1)
    // without one).
    explicit C4dMaterial(BaseMaterial* mat);
    // A new link to the same linked object.
    C4dMaterial(const C4dMaterial& src);
    ~C4dMaterial() override;

    // Empties the name and unlinks; the colour stays.
    void Clear() override;
    // src must be a material; links to its linked object and takes its name
    // and colour.
    StringCell& operator=(const StringCell& src) override;

    BMaterial* Clone() const override;
    bool IsEqual(const BMaterial& other) const override;
    Vec3<double> Color() const override { return m_color; }
    void SetColor(const Vec3<double>& color) override { m_color = color; }

    // The host material this one stands for in doc: the linked one, else the
    // first of its name in doc, which it is then linked to; null when there
    // is none.
    BaseMaterial* FindPlatfMat(const BaseDocument* doc);
    // The same, or else a new host material of its name and colour, linked;
    // null only when the host refuses a new material.
    BaseMaterial* FindOrCreatePlatfMat(BaseDocument* doc);
    // The linked host material when it is a material of doc, else null.
    BaseMaterial* LinkedMatMP(const BaseDocument* doc) const;

private:
    // The linked node wherever it is; null when unlinked or freed.
    BaseList2D* LinkedObj() const;
    void Link(BaseList2D* obj);

    Vec3<double> m_color{1, 1, 1};
    BaseLink* m_link;
};
