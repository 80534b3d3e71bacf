#pragma once

#include <string>

namespace zestawak::test {

// The title the window manager shows for an X window (its _NET_WM_NAME, in UTF-8), read from
// the X server named by DISPLAY; empty when the window has none.
std::string shownWindowTitle(unsigned long window);

} // namespace zestawak::test
