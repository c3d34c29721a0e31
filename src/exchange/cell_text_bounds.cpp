#include "exchange/cell_text_bounds.h"

#include <algorithm>

ReadFailure CellTextBounds::admit(QStringView text, QString &why)
{
    if (text.size() > kMaxCellTextLength) {
        why = QStringLiteral("a text of %1 characters, more than a cell holds").arg(text.size());
        return ReadFailure::TooLarge;
    }
    m_held += text.size();
    if (m_held > m_maxHeld) {
        why = QStringLiteral("texts of more than %1 characters in all").arg(m_maxHeld);
        return ReadFailure::TooLarge;
    }
    if (std::find(text.utf16(), text.utf16() + text.size(), u'\0') != text.utf16() + text.size()) {
        why = QStringLiteral("a text with a NUL character");
        return ReadFailure::Damaged;
    }
    return ReadFailure::None;
}
