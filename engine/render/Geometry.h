#pragma once
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace ink {

/// Triangles in screen pixels for one texture, appended to by the tessellators below.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  void clear() {
    vertices.clear();
    indices.clear();
  }
  /// Appends a convex polygon as a triangle fan.
  void addConvex(std::span<const Vertex> polygon);
};

/// Cuts a convex polygon (either winding) to the inside of the convex polygon `clip`; colours and
/// texture coordinates are interpolated along cut edges. Empty when nothing remains.
[[nodiscard]] std::vector<Vertex> clipConvex(std::span<const Vertex> polygon, std::span<const Vec2> clip);

/// A polyline with a width at each point (screen pixels): round joins and caps, edges faded over
/// `feather` pixels so that renderers without antialiasing draw smooth lines. Points closer than a
/// hundredth of a pixel merge; a polyline of coinciding points is a dot.
void appendStroke(Mesh& mesh, std::span<const Vec2> points, std::span<const float> widths, Color color,
                  float feather = 1.0f);

/// One dash of a dashed polyline: its points and widths.
struct StrokeRun {
  std::vector<Vec2> points;
  std::vector<float> widths;
};

/// Splits a polyline into dashes of `dash` length separated by `gap` (same units as the points),
/// starting with a dash at the first point; widths are interpolated at the cuts.
[[nodiscard]] std::vector<StrokeRun> dashRuns(std::span<const Vec2> points, std::span<const float> widths, float dash,
                                              float gap);

}  // namespace ink
