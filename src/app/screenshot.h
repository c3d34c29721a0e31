#pragma once
// The screenshot mode: the main window, with one page on view, rendered to a PNG file.

#include "app/command_line.h"

#include <QString>

// Builds the main window, shows the page, grabs it and writes the PNG without showing
// anything on screen. Returns the failure text, or an empty text on success.
QString saveScreenshot(const QString &file, StartPage page);
