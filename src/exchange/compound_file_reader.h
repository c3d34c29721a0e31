#pragma once
// Reads one stream out of a compound file (the container of 97-2003 workbooks) in memory:
// header, FAT with its DIFAT chain, directory, and the mini stream for short streams.
// Every sector number and size is checked against the file, and every chain is
// followed at most as many steps as the file has sectors, so a damaged file fails
// cleanly instead of looping or reading outside the buffer.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// True when data starts with the compound file signature.
bool isCompoundFile(const QByteArray &data);

// Finds, among the streams directly in the root storage, the first of names (compared
// case-insensitively, tried in the order given) and copies its contents into stream.
// False with a reason in error when the file is damaged or has none of them.
bool readCompoundStream(QByteArrayView file, const QStringList &names, QByteArray &stream, QString &error);
// The same without a copy where it can: stream views the file's bytes when the stream's sectors
// lie in one run, else it views a copy read into storage.
bool viewCompoundStream(QByteArrayView file, const QStringList &names, QByteArrayView &stream, QByteArray &storage,
                        QString &error);
