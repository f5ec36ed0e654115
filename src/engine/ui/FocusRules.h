#pragma once
// Where keyboard and gamepad focus goes among the selectables of a screen, from their rects
// alone (canvas pixels, y down):
//   reading order  rows from top to bottom, left to right inside a row; a widget belongs to
//                  the row of the first widget above it whose top-to-bottom span holds its centre
//   a direction    among the widgets whose centre lies that way, those overlapping the
//                  focused one across the direction (in its beam) come first, nearest edge
//                  first; failing those, the least distance along the direction plus twice
//                  the distance across it; ties go to reading order
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::ui {

enum class FocusDirection { Up, Down, Left, Right };

// Indices of `rects` in reading order.
std::vector<int> ReadingOrder(const std::vector<Rect>& rects);
// The index of the rect `step` places after `from` in reading order (wrapping); -1 when
// `rects` is empty. A `from` outside 0..size-1 starts before the first (step 1 gives it).
int StepInReadingOrder(const std::vector<Rect>& rects, int from, int step);
// The index of the nearest rect from `from` in `direction`; -1 when none lies that way.
int NearestInDirection(const std::vector<Rect>& rects, const Rect& from, FocusDirection direction);
// Where a rect that has left would sit: the index of the first of `rects` after `gone` in
// reading order (wrapping to the first); -1 when `rects` is empty.
int SuccessorOf(const std::vector<Rect>& rects, const Rect& gone);

}  // namespace engine::ui
