// binding_widget.h - the widget that shows and redefines one binding
// (binding_widget.cpp).
#pragma once

namespace crownlift {

// Draws and runs the redefine widget for Bindings entry index with its
// top-left corner at (x, y): 48 x 48 pixels, capturing a new binding while the
// pointer rests on it and the settings overlay it sits in is fully down, that
// is while overlayOffset (the overlay's OverlayOffset) is 0 or more.
void BindingWidget(int index, int x, int y, int overlayOffset);

}  // namespace crownlift
