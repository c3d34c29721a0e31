#pragma once
// Turns the 8-bit text of older workbooks into Unicode by the workbook's code page
// (the CODEPAGE record's number), through iconv.

#include <QByteArrayView>
#include <QString>

class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage = 1252);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder &) = delete;
    CodePageDecoder &operator=(const CodePageDecoder &) = delete;

    // Bytes that do not form a character of the code page become U+FFFD.
    QString decode(QByteArrayView bytes) const;

private:
    void *m_iconv;  // iconv_t, or null when the code page is unknown: then read as Latin-1
};
