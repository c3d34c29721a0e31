#pragma once
// Typing any text into a widget from a test: QTest::keyClicks handles Latin-1 only.

#include <QString>

class QWidget;

// Sends one key click per character: printable ASCII with its key, every other character
// (accented, Chinese, beyond the basic plane as one pair) as a key event carrying the text.
void typeText(QWidget *widget, const QString &text);
