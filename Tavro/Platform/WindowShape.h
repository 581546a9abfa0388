#pragma once
// Stands for a window's shape, which on a Mac a borderless window takes from what it draws: on
// X11 the shape extension's bounding shape, set at device pixels.

#include <QRegion>

class QWindow;

namespace tavro::WindowShape {

// Shapes `window` to `devicePixels`, a region in the window's device pixels: on a screen at 2x
// the edges step by one pixel, not by the two of a region in points. Off X11, the window's mask
// in points.
void set(QWindow* window, const QRegion& devicePixels);

} // namespace tavro::WindowShape
