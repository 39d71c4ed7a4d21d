#pragma once
#include <functional>
#include <vector>

#include "engine/app/Input.h"
#include "engine/core/Math.h"

/// Plays a finger stroke through `input`: presses at the first point, moves along the polyline at
/// 0.15 world units a frame, releases at the last point. `toScreen` maps world to screen points and
/// `frame` runs one frame.
void playStroke(ink::Input& input, const std::vector<ink::Vec2>& stroke,
                const std::function<ink::Vec2(ink::Vec2)>& toScreen, const std::function<void()>& frame);

/// Frames the finger takes to move along `stroke` (its length over 0.15, rounded up); callers bound
/// it before playing, since a far-off point makes it as large as the distance.
long long strokeFrames(const std::vector<ink::Vec2>& stroke);

/// Length of the polyline in world units.
double strokeLength(const std::vector<ink::Vec2>& stroke);
