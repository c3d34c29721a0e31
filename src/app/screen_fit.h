#pragma once
// A window larger than the screen's free area (a small laptop screen, a large scale factor)
// is made to fit it, frame included, and moved onto it.

class QWidget;

void fitToScreen(QWidget &window);
