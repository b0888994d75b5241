// TestMaterial: the material of the core's tests, a BMaterial with a colour
// and no host link, so two are equal when name and colour are. Test programs
// of the core link orbak_testing_material, whose CreateMaterial makes these.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Material/BMaterial.h"

namespace orbak_testing {

class TestMaterial : public BMaterial {
public:
    TestMaterial() = default;
    TestMaterial(const char* name, const Vec3<double>& color) : m_color(color) { m_value.SetString(name); }

    BMaterial* Clone() const override { return new TestMaterial(*this); }
    bool IsEqual(const BMaterial& other) const override
    {
        const Vec3<double> c = other.Color();
        return m_value.Cmp(other.m_value) == 0 && m_color.x == c.x && m_color.y == c.y && m_color.z == c.z;
    }
    Vec3<double> Color() const override { return m_color; }
    void SetColor(const Vec3<double>& color) override { m_color = color; }

    Vec3<double> m_color{1, 1, 1};
};

} // namespace orbak_testing
