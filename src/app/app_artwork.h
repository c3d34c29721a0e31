#pragma once
// The program's own artwork, drawn at run time: the window icon and the background
// picture tiled over the main window.

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The icon drawn at size x size pixels; needs no application object.
QImage paintVelmoraIcon(int size);
// The window icon, drawn at each size a window manager asks for.
QIcon velmoraIcon();
// The background picture, 931 x 559 pixels; repeats seamlessly downwards.
QPixmap backgroundTile();
