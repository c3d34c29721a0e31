#pragma once
// The folder a file dialog opens in: the one used last for that kind of file, kept across
// runs in the data folder; at first the user's documents folder, never the working folder.

#include <QString>

enum class FileKind { Workbook, Text };

QString lastFolder(FileKind kind);
// Remembers the folder of path as the last one for its kind.
void rememberFolder(FileKind kind, const QString &path);
