#pragma once
// Text conversions between the program's Unicode strings and the narrow code page
// of the text files (GB18030: the same bytes as code page 936 for every character
// that code page holds, and it keeps the rest), plus the trimming of blanks.

#include <QByteArray>
#include <QString>
#include <QStringView>

// Unicode -> GB18030. The empty string gives a null QByteArray.
QByteArray wideToAnsi(const QString &text);
// GB18030 -> Unicode. A byte sequence that is not GB18030 becomes U+FFFD, except the
// single byte 0x80, which code page 936 reads as the euro sign.
QString ansiToWide(const QByteArray &ansi);
// GB18030 -> UTF-8 and back; a null input gives the empty text.
QByteArray ansiToUtf8(const QByteArray &ansi);
QByteArray utf8ToAnsi(const QByteArray &utf8);

// Removes blanks (U+0020 only) at both ends; texts of any length.
QString trimBlanks(const QString &text);
QStringView trimBlanks(QStringView text);
