#pragma once
// The main window's size, position and maximised state, kept across runs in a settings
// file and brought back within the screens present.

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// The settings file of the window's placement, in the data folder.
QString windowPlacementFile();

// rect (a window's area) moved and if need be shrunk into one of the screens' available
// areas: the one it overlaps most, or the first when it overlaps none.
QRect placedOnScreens(const QRect &rect, const QList<QRect> &screens);

// Gives the window (not yet shown) the size, position and maximised state kept in file;
// nothing when the file keeps none.
void restoreWindowPlacement(QWidget &window, const QString &file);

// Keeps the window's size, position (those it has when not maximised) and maximised state in file.
void saveWindowPlacement(const QWidget &window, const QString &file);
