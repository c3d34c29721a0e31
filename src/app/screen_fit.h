#pragma once
// A window larger than the screen's free area (a small laptop screen, a large scale factor)
// is made to fit it, frame included, and moved onto it.

class QWidget;

void fitToScreen(QWidget &window);

// Fits the window now and once more when the window manager has framed it, since only
// then does the frame's size count.
void fitToScreenWhenFramed(QWidget &window);
