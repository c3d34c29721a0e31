#pragma once
// Typing any text into a widget from a test: QTest::keyClicks handles Latin-1 only.

#include <QString>

class QWidget;

// Sends one key click per character: Latin-1 characters with their keys, others
// (Chinese, and characters beyond the basic plane as one pair) as key events carrying the text.
void typeText(QWidget *widget, const QString &text);
