#pragma once
// Reads one stream out of a compound file (the container of 97-2003 workbooks), whole or in
// pieces: header, FAT with its DIFAT chain, directory, and the mini stream for short streams.
// Every sector number and size is checked against the file, and every chain is
// followed at most as many steps as the file has sectors, so a damaged file fails
// cleanly instead of looping or reading outside the buffer.

#include "exchange/byte_source.h"
#include "exchange/stream_bytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>

// True when data starts with the compound file signature.
bool isCompoundFile(const QByteArray &data);

// Finds, among the streams directly in the root storage, the first of names (compared
// case-insensitively, tried in the order given) and copies its contents into stream.
// False with a reason in error when the file is damaged or has none of them.
bool readCompoundStream(QByteArrayView file, const QStringList &names, QByteArray &stream, QString &error);
// The same stream read in pieces from source as spans of it are asked for, so that only a window
// of it is held (a short stream, kept in the mini stream, is read at once); none with a reason
// in error. source must outlive the stream.
std::unique_ptr<StreamBytes> openCompoundStream(const ByteSource &source, const QStringList &names, QString &error);
