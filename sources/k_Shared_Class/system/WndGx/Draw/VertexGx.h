// The vertex records of the draw layer's meshes and its 4 x 4 matrix. The
// records are tightly packed 4-byte fields, as the mesh sinks fill them; a
// mesh tells which layout a list holds by its vertex-kind code: bit 0
// position, bit 1 normal, bit 2 colour, bit 3 texture coordinates.
//
// Mat4<T>: 16 reals in column-major order (elements 0-3 are the first
// column, the translation is in 12, 13, 14). A x B applies B first. The
// default is the identity.
#pragma once

#include <cstddef>
#include <cstdint>

struct s_GxVert_PosCol {
    float x, y, z;
    uint32_t color;  // 0xAARRGGBB
};

struct s_GxVert_PosColUV {
    float x, y, z;
    uint32_t color;
    float u, v;
};

struct s_GxVert_PosNormCol {
    float x, y, z;
    float nx, ny, nz;
    uint32_t color;
};

static_assert(sizeof(s_GxVert_PosCol) == 16 && offsetof(s_GxVert_PosCol, color) == 12);
static_assert(sizeof(s_GxVert_PosColUV) == 24 && offsetof(s_GxVert_PosColUV, u) == 16);
static_assert(sizeof(s_GxVert_PosNormCol) == 28 && offsetof(s_GxVert_PosNormCol, color) == 24);

// Vertex-kind codes of the three layouts; 0 is a list never set.
enum : int {
    GX_VERT_POS_COL = 5,
    GX_VERT_POS_NORM_COL = 7,
    GX_VERT_POS_COL_UV = 13,
};

template <class T>
struct Mat4 {
    T m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    const T& operator[](int i) const { return m[i]; }
    T& operator[](int i) { return m[i]; }

    Mat4 operator*(const Mat4& b) const
    {
        Mat4 out;
        for (int col = 0; col < 4; col++)
            for (int row = 0; row < 4; row++) {
                T sum = 0;
                for (int k = 0; k < 4; k++)
                    sum += m[k * 4 + row] * b.m[col * 4 + k];
                out.m[col * 4 + row] = sum;
            }
        return out;
    }

    // The matrix applied to (x, y, z, w): all four rows.
    void Transform(T x, T y, T z, T w, T out[4]) const
    {
        for (int row = 0; row < 4; row++)
            out[row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
    }
};

static_assert(sizeof(Mat4<float>) == 64);
