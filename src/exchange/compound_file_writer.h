#pragma once
// Writes a compound file (512-byte sectors) whose root storage holds one stream,
// the container of a 97-2003 workbook.

#include <QByteArray>
#include <QString>

class QIODevice;

// Streams shorter than this are padded with zeros to it, so that they live in
// normal sectors and no mini stream is needed.
constexpr qsizetype kMiniStreamCutoff = 4096;

// The room a stream built in place leaves before itself for the header.
constexpr qsizetype kCompoundFileStreamOffset = 512;

// The size of the whole file around a stream of streamSize bytes.
qsizetype compoundFileSize(qsizetype streamSize);

// Makes file a whole compound file around the stream built in it: file holds
// kCompoundFileStreamOffset bytes of room, then the stream. Pads the stream, appends the
// directory and the allocation tables and fills in the header, without moving the stream.
void finishCompoundFile(QByteArray &file, const QString &streamName);

// Writes the whole compound file to out; false as soon as a write fails.
bool writeCompoundFile(QIODevice &out, const QString &streamName, const QByteArray &stream);
