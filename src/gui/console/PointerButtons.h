#pragma once
// Whether a mouse button is held anywhere on the screen, also while the
// window manager holds the pointer (a window being dragged by its title
// bar), which the program's own events do not tell.
namespace hcgui {

bool PointerButtonHeld();

} // namespace hcgui
