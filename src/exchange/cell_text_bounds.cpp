/*
 * Measures a text's length and whether it holds a NUL, then applies three checks in order: the
 * per-text cap, the running sheet total, then the NUL check; the first that fails is reported.
 */
#include "exchange/cell_text_bounds.h"

#include <algorithm>

ReadFailure CellTextBounds::admit(QStringView text, QString &why)
{
    return admit(text.size(), std::find(text.utf16(), text.utf16() + text.size(), u'\0') != text.utf16() + text.size(),
                 why);
}

ReadFailure CellTextBounds::admit(QLatin1String text, QString &why)
{
    return admit(text.size(), std::find(text.begin(), text.end(), '\0') != text.end(), why);
}

ReadFailure CellTextBounds::admit(qsizetype length, bool withNul, QString &why)
{
    if (length > kMaxCellTextLength) {
        why = QStringLiteral("a text of %1 characters, more than a cell holds").arg(length);
        return ReadFailure::TooLarge;
    }
    // The total grows before it is checked, so a text refused for the total or for a NUL still
    // counts toward later calls.
    m_held += length;
    if (m_held > m_maxHeld) {
        why = QStringLiteral("texts of more than %1 characters in all").arg(m_maxHeld);
        return ReadFailure::TooLarge;
    }
    if (withNul) {
        why = QStringLiteral("a text with a NUL character");
        return ReadFailure::Damaged;
    }
    return ReadFailure::None;
}
