/*
 * The vector operators work component by component and return new values; only += and -= change a
 * vector in place. Equality is an exact float comparison throughout, so results of different
 * calculations may differ by rounding. Inputs are mostly taken as they come: the clamp in
 * Color::lerp, the short-vector test in normalized and the zero floor in intersect are the
 * exceptions.
 */
#pragma once
// Small value types shared by the whole runtime: vectors, colours and rectangles.
#include <algorithm>
#include <cmath>

namespace rm {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No test for zero: the caller must rule out s == 0, or the result holds infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately usable as an implicit conversion: a Vec2 can be passed where a Vec3 is
    // expected, and lands at z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vec3&) const = default;
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        // A vector of length 1e-5 or less gives zero instead of a division by almost nothing, so
        // the result is not always of unit length.
        return l > 1e-5f ? *this / l : Vec3{};
    }
};

// Colour with float channels in 0..1, as the game's records and tints use them.
struct Color {
    // A default Color is opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; returns false and leaves out untouched on anything else.
    static bool parseHex(const char* text, Color& out);
    // Takes 0xRRGGBB and ignores higher bits; alpha is always 1. 0xFF8000 gives r = 1, g = 128/255
    // (about 0.502), b = 0.
    static constexpr Color rgb(unsigned hex) {
        return {float((hex >> 16) & 0xFF) / 255.f, float((hex >> 8) & 0xFF) / 255.f,
                float(hex & 0xFF) / 255.f, 1};
    }
    static Color lerp(Color a, Color b, float t) {
        // Keeps the result between the two colours: t = 1.5 gives b. The plain lerp at the end
        // does not clamp.
        t = std::clamp(t, 0.f, 1.f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// Axis-aligned rectangle: x, y is the lower-left corner in world space and the top-left
// corner in screen space; the user of the rectangle says which.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
    // All four edges count as inside, so a point on the border of two touching rectangles is in
    // both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
    Rect intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        // {0,0,4,4} and {3,1,4,4} give {3,1,1,3}. Without overlap a side becomes 0, never
        // negative, but the other may stay positive: {0,0,2,2} and {5,0,1,1} give {5,0,0,1}.
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

// Not clamped: lerp(10, 20, 1.5) is 25.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace rm
