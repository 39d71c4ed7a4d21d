#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace ink {
namespace {

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
  return {a.position + (b.position - a.position) * t,
          {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
           a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t},
          a.uv + (b.uv - a.uv) * t};
}

float signedArea(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

Vec2 perp(Vec2 v) { return {-v.y, v.x}; }

Color faded(Color c) { return {c.r, c.g, c.b, 0}; }

/// Builds strokes with a solid core and a fringe that fades to transparent.
class Stroker {
 public:
  Stroker(Mesh& mesh, Color color, float feather) : mesh_(mesh), color_(color), feather_(std::max(feather, 0.0f)) {}

  /// A segment as a trapezoid: core between +-inner, fringe out to +-outer. Each end edge passes
  /// through the centre point, so joins and caps meet it edge to edge (no cracks where the software
  /// rasteriser would leave pixels between a long edge and two short ones).
  void segment(Vec2 a, Vec2 b, float wa, float wb) {
    Vec2 n = perp((b - a).normalized());
    auto [ia, oa, ca] = radii(wa);
    auto [ib, ob, cb] = radii(wb);
    int base = static_cast<int>(mesh_.vertices.size());
    add(a + n * oa, faded(ca));
    add(a + n * ia, ca);
    add(a, ca);
    add(a - n * ia, ca);
    add(a - n * oa, faded(ca));
    add(b + n * ob, faded(cb));
    add(b + n * ib, cb);
    add(b, cb);
    add(b - n * ib, cb);
    add(b - n * ob, faded(cb));
    for (int k = 0; k < 4; ++k) quad(base + k, base + k + 1, base + 5 + k + 1, base + 5 + k);
  }

  /// A circular sector about `c` from direction `from` turning by `sweep` radians (either sign) and
  /// ending exactly on direction `to`, so that it shares its edges with the segments beside it.
  void sector(Vec2 c, Vec2 from, Vec2 to, float sweep, float width) {
    auto [inner, outer, col] = radii(width);
    int steps = std::max(1, int(std::ceil(std::fabs(sweep) / (2 * kPi) * arcSegments(outer))));
    int centre = static_cast<int>(mesh_.vertices.size());
    add(c, col);
    float cs = std::cos(sweep / float(steps)), sn = std::sin(sweep / float(steps));
    Vec2 d = from;
    for (int i = 0; i <= steps; ++i) {
      add(c + d * inner, col);
      add(c + d * outer, faded(col));
      d = i + 1 == steps ? to : Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    }
    for (int i = 0; i < steps; ++i) {
      int a = centre + 1 + 2 * i, b = a + 2;
      tri(centre, a, b);
      quad(a, a + 1, b + 1, b);
    }
  }

 private:
  struct Radii {
    float inner, outer;
    Color color;
  };
  // Lines thinner than the feather keep a faint core instead of vanishing.
  [[nodiscard]] Radii radii(float width) const {
    float half = std::max(width, 0.0f) * 0.5f;
    if (width >= feather_) return {half - feather_ * 0.5f, half + feather_ * 0.5f, color_};
    Color c = color_;
    c.a *= feather_ > 0 ? width / feather_ : 1;
    return {0, half + feather_ * 0.5f, c};
  }
  static int arcSegments(float radius) { return std::clamp(int(std::ceil(2 * kPi * radius / 3)), 8, 64); }
  void add(Vec2 p, Color c) { mesh_.vertices.push_back({p, c, {}}); }
  void tri(int a, int b, int c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
  void quad(int a, int b, int c, int d) {
    tri(a, b, c);
    tri(a, c, d);
  }

  Mesh& mesh_;
  Color color_;
  float feather_;
};

}  // namespace

void Mesh::addConvex(std::span<const Vertex> polygon) {
  if (polygon.size() < 3) return;
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), polygon.begin(), polygon.end());
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
}

std::vector<Vertex> clipConvex(std::span<const Vertex> polygon, std::span<const Vec2> clip) {
  std::vector<Vertex> out(polygon.begin(), polygon.end());
  if (clip.size() < 3) return {};
  // Inside is the left of each edge for a counter-clockwise clip polygon; flip for clockwise.
  const float side = signedArea(clip) >= 0 ? 1.0f : -1.0f;
  std::vector<Vertex> in;
  for (size_t e = 0; e < clip.size() && !out.empty(); ++e) {
    Vec2 a = clip[e], b = clip[(e + 1) % clip.size()];
    Vec2 edge = b - a;
    auto dist = [&](const Vertex& v) { return side * cross(edge, v.position - a); };
    in.swap(out);
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const Vertex& p = in[i];
      const Vertex& q = in[(i + 1) % in.size()];
      float dp = dist(p), dq = dist(q);
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) out.push_back(lerp(p, q, dp / (dp - dq)));
    }
  }
  if (out.size() < 3) out.clear();
  return out;
}

void appendStroke(Mesh& mesh, std::span<const Vec2> points, std::span<const float> widths, Color color, float feather) {
  if (points.empty() || widths.size() != points.size()) return;
  std::vector<Vec2> p;
  std::vector<float> w;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!p.empty() && distance(p.back(), points[i]) < 0.01f) {
      w.back() = std::max(w.back(), widths[i]);
      continue;
    }
    p.push_back(points[i]);
    w.push_back(widths[i]);
  }
  Stroker s(mesh, color, feather);
  if (p.size() == 1) {
    if (points.size() >= 2) s.sector(p[0], {1, 0}, {1, 0}, 2 * kPi, w[0]);
    return;
  }
  const size_t n = p.size();
  for (size_t i = 0; i + 1 < n; ++i) s.segment(p[i], p[i + 1], w[i], w[i + 1]);
  // Caps: half discs facing away from the line. Directions are computed as segment() does, bit for bit.
  Vec2 d0 = (p[1] - p[0]).normalized();
  s.sector(p[0], perp(d0), -perp(d0), kPi, w[0]);
  Vec2 d1 = (p[n - 1] - p[n - 2]).normalized();
  s.sector(p[n - 1], -perp(d1), perp(d1), kPi, w[n - 1]);
  // Joins: only the wedge on the outside of the turn, so translucent lines do not darken at joins.
  for (size_t i = 1; i + 1 < n; ++i) {
    Vec2 a = (p[i] - p[i - 1]).normalized(), b = (p[i + 1] - p[i]).normalized();
    float turn = std::atan2(cross(a, b), dot(a, b));
    if (std::fabs(turn) < 1e-4f) continue;
    if (turn > 0) {
      s.sector(p[i], -perp(a), -perp(b), turn, w[i]);
    } else {
      s.sector(p[i], perp(a), perp(b), turn, w[i]);
    }
  }
}

std::vector<StrokeRun> dashRuns(std::span<const Vec2> points, std::span<const float> widths, float dash, float gap) {
  std::vector<StrokeRun> runs;
  if (points.size() < 2 || widths.size() != points.size() || dash <= 0) return runs;
  gap = std::max(gap, 0.0f);
  // Distance from the polyline's start.
  float along = 0;
  StrokeRun current;
  bool inDash = true;
  float nextCut = dash;
  current.points.push_back(points[0]);
  current.widths.push_back(widths[0]);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1];
    float len = distance(a, b);
    float start = along;
    while (len > 0 && nextCut < start + len) {
      float t = (nextCut - start) / len;
      Vec2 at = a + (b - a) * t;
      float wAt = widths[i] + (widths[i + 1] - widths[i]) * t;
      if (inDash) {
        current.points.push_back(at);
        current.widths.push_back(wAt);
        runs.push_back(std::move(current));
        current = {};
        nextCut += gap;
      } else {
        current.points.push_back(at);
        current.widths.push_back(wAt);
        nextCut += dash;
      }
      inDash = !inDash;
    }
    along += len;
    if (inDash) {
      current.points.push_back(b);
      current.widths.push_back(widths[i + 1]);
    }
  }
  if (inDash && current.points.size() >= 2) runs.push_back(std::move(current));
  return runs;
}

}  // namespace ink
