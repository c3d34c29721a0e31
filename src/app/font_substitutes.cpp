/*
 * Registers Qt font substitutions so that the Windows face names used by dialogs and the report
 * resolve to installed CJK fonts, each with a second font as fallback. useOneUiFace gives the
 * application font a family list: Noto Sans CJK SC first, then Noto Serif CJK SC.
 */
#include "app/font_substitutes.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

void mapWindowsFontFaces()
{
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString kai = QStringLiteral("AR PL UKai CN");
    // Each face falls back to the next font when the first is missing.
    QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg"), {sans, serif});
    QFont::insertSubstitutions(QStringLiteral("宋体"), {serif, sans});
    QFont::insertSubstitutions(QStringLiteral("黑体"), {sans, serif});
    QFont::insertSubstitutions(QStringLiteral("楷书"), {kai, serif});
}

void useOneUiFace()
{
    QFont face = QApplication::font();
    // The serif face is used only where the sans face is missing. The point size stays that of the
    // current application font.
    face.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")});
    QApplication::setFont(face);
}
