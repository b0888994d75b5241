// Fixed-size vectors of two, three and four components (x, y, z, w in this
// order), plain values without virtual operations. Their memory images travel
// in streams, so the layouts are pinned below.
//
// Normalising never fails: a vector of length 0 becomes the zero vector, which
// is the caller's sign of a degenerate input. NormalizeFast leaves that branch
// out and requires a non-zero length. Angle is asked only of non-zero vectors.
// Copying a Vec3 checks that source and destination do not overlap.
#pragma once

#include <cmath>

#include "_KTL_/Lang/Asrt.h"

template <class T>
struct Vec2
{
    T x{};
    T y{};

    Vec2() = default;
    Vec2(T x_, T y_) : x(x_), y(y_) {}

    const T& operator[](int index) const
    {
        ASRT(index>=0 && index<2);
        return index == 0 ? x : y;
    }
    T& operator[](int index)
    {
        ASRT(index>=0 && index<2);
        return index == 0 ? x : y;
    }

    bool operator==(const Vec2& b) const { return x == b.x && y == b.y; }
    bool operator!=(const Vec2& b) const { return !(*this == b); }

    Vec2 operator+(const Vec2& b) const { return Vec2(x + b.x, y + b.y); }
    Vec2 operator-(const Vec2& b) const { return Vec2(x - b.x, y - b.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(T s) const { return Vec2(x * s, y * s); }
    Vec2 operator/(T s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& b) { x += b.x; y += b.y; return *this; }
    Vec2& operator-=(const Vec2& b) { x -= b.x; y -= b.y; return *this; }
    Vec2& operator*=(T s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(T s) { x /= s; y /= s; return *this; }

    T Dot(const Vec2& b) const { return x * b.x + y * b.y; }
    T Length() const { return T(std::sqrt(x * x + y * y)); }

    void Normalize()
    {
        const T len = Length();
        if (len > 0)
            *this /= len;
        else
            *this = Vec2();
    }
    void NormalizeFast()
    {
        const T absdist = Length();
        ASRT(absdist>0);
        *this /= absdist;
    }

    T Angle(const Vec2& b) const
    {
        T q = Dot(b) / (Length() * b.Length());
        if (q < T(-1))
            q = T(-1);
        else if (q > T(1))
            q = T(1);
        return T(std::acos(q));
    }

    bool IsNormalized(T tol) const
    {
        const T len = Length();
        return T(1) - tol < len && len < T(1) + tol;
    }

    void MeanWeight(const Vec2& A, T Aw, const Vec2& B, T Bw)
    {
        ASRT((Aw+Bw)==1);
        *this = A * Aw + B * Bw;
    }
};

template <class T>
struct Vec3
{
    T x;
    T y;
    T z;

    Vec3() : x(), y(), z() {}
    Vec3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    Vec3(const Vec3& src)
    {
        AsrtMemOverlap(&src.x, 3, &x, 3);
        x = src.x;
        y = src.y;
        z = src.z;
    }
    Vec3& operator=(const Vec3& src)
    {
        AsrtMemOverlap(&src.x, 3, &x, 3);
        x = src.x;
        y = src.y;
        z = src.z;
        return *this;
    }

    const T& operator[](int index) const
    {
        ASRT(index>=0 && index<3);
        return index == 0 ? x : index == 1 ? y : z;
    }
    T& operator[](int index)
    {
        ASRT(index>=0 && index<3);
        return index == 0 ? x : index == 1 ? y : z;
    }

    bool operator==(const Vec3& b) const { return x == b.x && y == b.y && z == b.z; }
    bool operator!=(const Vec3& b) const { return !(*this == b); }

    Vec3 operator+(const Vec3& b) const { return Vec3(x + b.x, y + b.y, z + b.z); }
    Vec3 operator-(const Vec3& b) const { return Vec3(x - b.x, y - b.y, z - b.z); }
    Vec3 operator-() const { return Vec3(-x, -y, -z); }
    Vec3 operator*(T s) const { return Vec3(x * s, y * s, z * s); }
    Vec3 operator/(T s) const { return Vec3(x / s, y / s, z / s); }
    Vec3& operator+=(const Vec3& b) { x += b.x; y += b.y; z += b.z; return *this; }
    Vec3& operator-=(const Vec3& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    Vec3& operator*=(T s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(T s) { x /= s; y /= s; z /= s; return *this; }

    T Dot(const Vec3& b) const { return x * b.x + y * b.y + z * b.z; }
    Vec3 Cross(const Vec3& b) const
    {
        return Vec3(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
    }
    T Length() const { return T(std::sqrt(x * x + y * y + z * z)); }

    void Normalize()
    {
        const T len = Length();
        if (len > 0)
            *this /= len;
        else
            x = y = z = T();
    }
    void NormalizeFast()
    {
        const T absdist = Length();
        ASRT(absdist>0);
        *this /= absdist;
    }

    T Angle(const Vec3& b) const
    {
        T q = Dot(b) / (Length() * b.Length());
        if (q < T(-1))
            q = T(-1);
        else if (q > T(1))
            q = T(1);
        return T(std::acos(q));
    }

    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    bool IsNormalized(T tol) const
    {
        const T len = Length();
        return T(1) - tol < len && len < T(1) + tol;
    }

    void MeanWeight(const Vec3& A, T Aw, const Vec3& B, T Bw)
    {
        ASRT((Aw+Bw)==1);
        const Vec3 mean = A * Aw + B * Bw;
        *this = mean;
    }
};

// Component I of v (0 x, 1 y, 2 z), the axis fixed at compile time, so that a
// loop over one view's two axes reads them without a branch.
template <int I, class T>
T Coord(const Vec3<T>& v)
{
    static_assert(I >= 0 && I < 3);
    if constexpr (I == 0)
        return v.x;
    else if constexpr (I == 1)
        return v.y;
    else
        return v.z;
}

template <class T>
struct Vec4
{
    T x{};
    T y{};
    T z{};
    T w{};

    Vec4() = default;
    Vec4(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}

    const T& operator[](int index) const
    {
        ASRT(index>=0 && index<4);
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
    }
    T& operator[](int index)
    {
        ASRT(index>=0 && index<4);
        return index == 0 ? x : index == 1 ? y : index == 2 ? z : w;
    }

    bool operator==(const Vec4& b) const { return x == b.x && y == b.y && z == b.z && w == b.w; }
    bool operator!=(const Vec4& b) const { return !(*this == b); }

    Vec4 operator+(const Vec4& b) const { return Vec4(x + b.x, y + b.y, z + b.z, w + b.w); }
    Vec4 operator-(const Vec4& b) const { return Vec4(x - b.x, y - b.y, z - b.z, w - b.w); }
    Vec4 operator-() const { return Vec4(-x, -y, -z, -w); }
    Vec4 operator*(T s) const { return Vec4(x * s, y * s, z * s, w * s); }
    Vec4 operator/(T s) const { return Vec4(x / s, y / s, z / s, w / s); }
    Vec4& operator+=(const Vec4& b) { x += b.x; y += b.y; z += b.z; w += b.w; return *this; }
    Vec4& operator-=(const Vec4& b) { x -= b.x; y -= b.y; z -= b.z; w -= b.w; return *this; }
    Vec4& operator*=(T s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    Vec4& operator/=(T s) { x /= s; y /= s; z /= s; w /= s; return *this; }

    T Dot(const Vec4& b) const { return x * b.x + y * b.y + z * b.z + w * b.w; }
    T Length() const { return T(std::sqrt(x * x + y * y + z * z + w * w)); }

    void Normalize()
    {
        const T len = Length();
        if (len > 0)
            *this /= len;
        else
            *this = Vec4();
    }
    void NormalizeFast()
    {
        const T absdist = Length();
        ASRT(absdist>0);
        *this /= absdist;
    }

    T Angle(const Vec4& b) const
    {
        T q = Dot(b) / (Length() * b.Length());
        if (q < T(-1))
            q = T(-1);
        else if (q > T(1))
            q = T(1);
        return T(std::acos(q));
    }

    bool IsNormalized(T tol) const
    {
        const T len = Length();
        return T(1) - tol < len && len < T(1) + tol;
    }

    void MeanWeight(const Vec4& A, T Aw, const Vec4& B, T Bw)
    {
        ASRT((Aw+Bw)==1);
        *this = A * Aw + B * Bw;
    }
};

// Stream contract: the memory images of these vectors are stored as they are.
static_assert(sizeof(Vec2<double>) == 16 && sizeof(Vec2<float>) == 8 && sizeof(Vec2<int>) == 8);
static_assert(sizeof(Vec2<bool>) == 2);
static_assert(sizeof(Vec3<double>) == 24 && sizeof(Vec3<float>) == 12 && sizeof(Vec3<int>) == 12);
static_assert(sizeof(Vec4<double>) == 32 && sizeof(Vec4<float>) == 16 && sizeof(Vec4<int>) == 16);

