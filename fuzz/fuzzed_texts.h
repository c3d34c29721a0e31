#pragma once
// Texts the round-trip targets write: runs of pieces the input picks, so that a few bytes of
// input give long texts of many kinds of characters.
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>
#include <span>

// Pieces a workbook keeps: Chinese, Latin-1, ASCII, CR LF, pairs and lone halves of surrogates.
inline std::span<const QString> workbookPieces()
{
    static const QString pieces[] = {
        QStringLiteral("a"),    QStringLiteral("Z9"), QStringLiteral(" "),    QStringLiteral("|"),
        QStringLiteral("\r\n"), QStringLiteral("é"),  QStringLiteral("ÿ"),    QStringLiteral("中"),
        QStringLiteral("账户"), QStringLiteral("𠮷"), QStringLiteral("𬌗"), QString(QChar(0xD800)),
        QString(QChar(0xDC00)), QStringLiteral("￥"),
    };
    return pieces;
}

// Pieces a text file keeps: no "|", line feed or NUL, and every character GB18030 holds.
inline std::span<const QString> textFilePieces()
{
    static const QString pieces[] = {
        QStringLiteral("a"),  QStringLiteral("Z9"), QStringLiteral(" "),  QStringLiteral("\r"),
        QStringLiteral("é"),  QStringLiteral("ÿ"),  QStringLiteral("中"), QStringLiteral("账户"),
        QStringLiteral("𠮷"), QStringLiteral("€"),  QStringLiteral("￥"), QStringLiteral("\u3000"),
    };
    return pieces;
}

// Up to four runs of one piece each, repeated up to maxRepeat times, cut to maxLength UTF-16
// units without splitting a surrogate pair.
inline QString fuzzedText(FuzzedDataProvider &input, std::span<const QString> pieces, int maxRepeat,
                          qsizetype maxLength)
{
    QString result;
    const int runs = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < runs; ++i)
        result += pieces[input.ConsumeIntegralInRange<size_t>(0, pieces.size() - 1)].repeated(
            input.ConsumeIntegralInRange(1, maxRepeat));
    if (result.size() > maxLength) {
        const bool splitsPair = result[maxLength].isLowSurrogate() && result[maxLength - 1].isHighSurrogate();
        result.truncate(splitsPair ? maxLength - 1 : maxLength);
    }
    return result;
}
