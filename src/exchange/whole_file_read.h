#pragma once
// Reads a file whole, but only a regular file of bounded size: a pipe, a device or a folder
// (here or at the end of a link) is refused before a byte is read, so that it can neither
// block the program nor flood its memory.

#include "exchange/sheet_data.h"

#include <QByteArray>
#include <QString>

// Fills bytes with the file's contents: ReadFailure::None, or CannotOpen, NotRegularFile or
// TooLarge with a reason in error. A file cut short while it is read gives what was read.
ReadFailure readWholeFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error = nullptr);
