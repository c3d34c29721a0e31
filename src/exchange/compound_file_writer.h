#pragma once
// Writes a compound file (512-byte sectors) whose root storage holds one stream,
// the container of a 97-2003 workbook.

#include <QByteArray>
#include <QString>

class QIODevice;

// Streams shorter than this are padded with zeros to it, so that they live in
// normal sectors and no mini stream is needed.
constexpr qsizetype kMiniStreamCutoff = 4096;

// A compound file is the header, the stream, then the tail; the stream goes between them
// as it is made, never copied.
// The header for a stream of streamSize bytes.
QByteArray compoundFileHeader(qsizetype streamSize);
// What follows the stream: zeros to fill its last sector (or up to the cutoff), the directory
// naming it, and the allocation tables.
QByteArray compoundFileTail(const QString &streamName, qsizetype streamSize);

// Writes the whole compound file to out; false as soon as a write fails.
bool writeCompoundFile(QIODevice &out, const QString &streamName, const QByteArray &stream);
