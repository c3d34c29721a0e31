/*
 * Types text into a widget one click per character: printable ASCII by its key, any other
 * character as a key event carrying its text, with surrogate pairs kept together.
 */
#include "type_text.h"

#include <QTest>

void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F) {
            QTest::keyClick(widget, char(ch.unicode()));
            continue;
        }
        QString piece(ch);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            piece.append(text.at(++i));
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, piece, Qt::NoModifier);
    }
}
