#pragma once
// Writes a compound file (512-byte sectors) whose root storage holds one stream,
// the container of a 97-2003 workbook.

#include <QByteArray>
#include <QString>

class QIODevice;

// Streams shorter than this are padded with zeros to it, so that they live in
// normal sectors and no mini stream is needed.
constexpr qsizetype kMiniStreamCutoff = 4096;

// Writes the whole compound file to out; false as soon as a write fails.
bool writeCompoundFile(QIODevice &out, const QString &streamName, const QByteArray &stream);
