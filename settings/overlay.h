// overlay.h - the settings overlay that slides in over any screen.
#pragma once

namespace crownlift {

// Vertical offset of the overlay: -300 when hidden above the screen, 20 when
// fully down, negative while it slides; the binding widgets capture only from
// 0 on.
extern int OverlayOffset;

// The overlay hidden above the screen.
void ResetSettingsOverlay();

// Draws and runs the overlay; the frame runner calls it in every drawn
// frame. It shows while SettingsOpen is 1 and while it slides away. Returns
// true when Apply was clicked: the settings are written and the overlay
// closes, and the caller puts the new screen size or window mode into
// effect (the display set-up).
bool DrawSettingsOverlay();

}  // namespace crownlift
