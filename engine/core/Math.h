/*
 * Provides the float vectors, angle helpers and affine matrix on which the transforms in
 * Object.cpp are built. Angles are passed in degrees and become radians just before a sine or
 * cosine. Affine2::trs turns position, rotation and scale into a matrix, operator* chains such
 * matrices from child to parent, and inverse() leads a world point back to local space. These are
 * plain values with no shared state.
 */
#pragma once
#include <cmath>

namespace ink {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
  [[nodiscard]] constexpr float lengthSquared() const { return x * x + y * y; }
  /// Unit vector in the same direction; the zero vector stays zero.
  [[nodiscard]] Vec2 normalized() const {
    float l = length();
    // Lengths up to 1e-6 count as zero, which avoids dividing by a vanishing length; callers can
    // test the result for zero.
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
};

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  constexpr Vec3(Vec2 v, float az = 0) : x(v.x), y(v.y), z(az) {}
  [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};

/// Angle in degrees wrapped into (-180, 180].
inline float wrapDegrees(float deg) {
  // Already in range: fmod would return it unchanged.
  if (deg > -180.0f && deg <= 180.0f) return deg;
  // fmod keeps the sign of deg and leaves less than a full turn, so one correction is enough: 540
  // gives 180 and stays, -540 gives -180 and becomes 180.
  float r = std::fmod(deg, 360.0f);
  if (r <= -180.0f) r += 360.0f;
  if (r > 180.0f) r -= 360.0f;
  return r;
}

/// 2D affine map: p' = (a c; b d) p + (tx, ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDegToRad;
    // Most objects are unturned: sin(±0) is ±0 and cos(0) is 1 exactly, without the library call.
    float cs = 1, sn = r;
    if (r != 0) cs = std::cos(r), sn = std::sin(r);
    // Scale acts first, then rotation, then translation; (a, b) and (c, d) are where the local x
    // and y axes land.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  [[nodiscard]] Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  [[nodiscard]] float determinant() const { return a * d - b * c; }
  [[nodiscard]] Affine2 operator*(const Affine2& o) const {
    // The right operand acts first, so parent * child maps child space through the parent.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  [[nodiscard]] Affine2 inverse() const {
    float det = determinant();
    // A collapsed matrix, say with one scale at 0, has no inverse; identity is returned instead of
    // infinities.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace ink
