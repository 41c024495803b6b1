// The window manager's frame round a top-level window, known before the window is first shown.
#pragma once

#include <QMargins>
#include <Qt>
#include <optional>

class QWidget;

namespace rt::qt {

// What the window manager puts round a window it shows, in pixels. Nothing where there is no X11 or no window
// manager that says it.
std::optional<QMargins> FrameExtents(const QWidget& shown);

// What it would put round a window of these flags, fixed in size or not, asked of it for a window made for the
// asking and never shown (the _NET_REQUEST_FRAME_EXTENTS of the window managers' common hints). The window to
// place keeps no native window before it is shown, as Qt then places its outer rectangle, frame included.
std::optional<QMargins> EstimatedFrameExtents(Qt::WindowFlags flags, bool sizable);

}  // namespace rt::qt
