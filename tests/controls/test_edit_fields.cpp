// Typing, input-method commits, clipboard shortcuts and the focus-loss rewrite
// of the account-number and amount fields.

#include "controls/account_edit.h"
#include "controls/amount_edit.h"
#include "support/type_text.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

constexpr QChar deleteKey = QChar(0x7F);  // marks a press of the Delete key in a typed sequence

// Key presses, "\b" being Backspace and 0x7F the Delete key.
void typeKeys(QWidget *field, const QString &keys)
{
    // Every other character, including \b for Backspace, is typed as its own key press.
    for (QChar c : keys) {
        if (c == deleteKey)
            QTest::keyClick(field, Qt::Key_Delete);
        else
            typeText(field, QString(c));
    }
}

// An input method shows the text as a composition first, then commits it in one go.
void commitThroughInputMethod(QWidget *field, const QString &text)
{
    // The first event carries the text as a composition with nothing committed. The second commits
    // it, so the field is tested on committed text while a composition is in progress.
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(field, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

// Backspace and Delete have no input-method form, so rows using them run by key presses only.
bool keysOnly(const QString &typed)
{
    return typed.contains(QChar(u'\b')) || typed.contains(deleteKey);
}

// Any kind other than "account" gives an amount field.
std::unique_ptr<QLineEdit> makeField(const QString &kind)
{
    if (kind == QLatin1String("account"))
        return std::make_unique<CAccountNOEdit>();
    return std::make_unique<CAmountEdit>();
}

void addTypingColumns()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
}

// Runs a typing row by key presses and, unless it needs Backspace or Delete, again
// through an input method: both must give the same text.
void checkTyping(const QString &kind)
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    auto field = makeField(kind);
    field->setText(start);
    field->setCursorPosition(caret);
    typeKeys(field.get(), typed);
    QCOMPARE(field->text(), expected);

    if (keysOnly(typed))
        return;
    // A fresh field, so the text and caret left by the key-press run do not carry over.
    field = makeField(kind);
    field->setText(start);
    field->setCursorPosition(caret);
    commitThroughInputMethod(field.get(), typed);
    QCOMPARE(field->text(), expected);
}

// Forty digits: the length at which the account field's limits start to show.
const QString digits40 = QString(40, u'7');

}  // namespace

class TestEditFields : public QObject {
    Q_OBJECT
private slots:
    void accountTyping_data();
    void accountTyping() { checkTyping(QStringLiteral("account")); }
    void amountTyping_data();
    void amountTyping() { checkTyping(QStringLiteral("amount")); }
    void amountTypingOverSelection_data();
    void amountTypingOverSelection();
    void clipboardShortcuts_data();
    void clipboardShortcuts();
    void focusLossRewrite_data();
    void focusLossRewrite();
    void contextMenuKeepsText();
};

void TestEditFields::accountTyping_data()
{
    addTypingColumns();
    // Refused characters are dropped and the accepted ones kept in order.
    QTest::newRow("letters, blanks and minus refused") << "" << 0 << "12a b-3"
                                                       << "123";
    QTest::newRow("digit at the caret") << "1234" << 2 << "9"
                                        << "12934";
    QTest::newRow("Backspace deletes") << "123" << 3 << "\b\b"
                                       << "1";
    // With 40 digits, the first typed digit still goes in and the second is refused.
    QTest::newRow("41st digit accepted, 42nd refused") << digits40 << 40 << "12" << digits40 + "1";
    // Once over 40 digits, Backspace at the end is refused, while Delete at the start still
    // shortens the text.
    QTest::newRow("over 40: Backspace does nothing") << digits40 + "1" << 41 << "\b" << digits40 + "1";
    QTest::newRow("over 40: Delete still removes")
        << digits40 + "1" << 0 << QString(deleteKey) << digits40.mid(1) + "1";
    QTest::newRow("full-width digits typed as digits") << "" << 0 << "１２3"
                                                       << "123";
    QTest::newRow("Chinese text and points refused") << "5" << 1 << "中文。.．"
                                                     << "5";
}

void TestEditFields::amountTyping_data()
{
    addTypingColumns();
    QTest::newRow("point into empty field") << "" << 0 << "."
                                            << ".";
    // The integer part holds at most nine digits, so the tenth is refused.
    QTest::newRow("tenth integer digit refused") << "" << 0 << "1234567890"
                                                 << "123456789";
    QTest::newRow("nine digits, point, two decimals") << "" << 0 << "123456789.12"
                                                      << "123456789.12";
    QTest::newRow("third decimal at the end refused") << "12.34" << 5 << "5"
                                                      << "12.34";
    // Typing 5 right after the point of 12.34 gives 12.534, and the last decimal is pushed out to
    // leave 12.53. The caret stays after the 5, so typing 56 ends as 12.56.
    QTest::newRow("decimal after point pushes last out") << "12.34" << 3 << "5"
                                                         << "12.53";
    QTest::newRow("caret stays where typed after the cut") << "12.34" << 3 << "56"
                                                           << "12.56";
    QTest::newRow("second point refused") << "12.3" << 4 << "."
                                          << "12.3";
    // Typing a point after 123 would give 123.456789. Only the last character is cut, leaving
    // 123.45678 with five decimals.
    QTest::newRow("point into nine digits cuts once") << "123456789" << 3 << "."
                                                      << "123.45678";
    QTest::newRow("integer digit before the point") << "12.34" << 0 << "5"
                                                    << "512.34";
    QTest::newRow("tenth integer digit before the point refused") << "123456789.1" << 0 << "5"
                                                                  << "123456789.1";
    // A refused letter still trims a pasted 1.234 to two decimals; a refused second point leaves
    // it as it is.
    QTest::newRow("refused letter trims a pasted third decimal") << "1.234" << 5 << "a"
                                                                 << "1.23";
    QTest::newRow("refused second point trims nothing") << "1.234" << 5 << "."
                                                        << "1.234";
    QTest::newRow("Backspace deletes") << "12.34" << 5 << "\b\b\b"
                                       << "12";
    // Full-width digits and the full-width point are taken as their ASCII forms.
    QTest::newRow("full-width digits and point") << "" << 0 << "１２．５"
                                                 << "12.5";
    QTest::newRow("Chinese text refused") << "1" << 1 << "元"
                                          << "1";
}

// Typed or pasted over a selection, the rules judge the text the replacement leaves.
void TestEditFields::amountTypingOverSelection_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nine digits all selected") << "123456789" << 0 << 9 << "5"
                                              << "5";
    // Replacing all of 12.50, point included, with .8 leaves .8.
    QTest::newRow("point over a selection holding the point") << "12.50" << 0 << 5 << ".8"
                                                              << ".8";
    QTest::newRow("point over the point") << "12.50" << 2 << 1 << "."
                                          << "12.50";
    QTest::newRow("integer digit over one of nine") << "123456789.1" << 0 << 1 << "5"
                                                    << "523456789.1";
    // Replacing 34 in 12.34 with a point would make a second point, so the typing is refused and
    // the text stays whole.
    QTest::newRow("second point refused, the point left") << "12.34" << 3 << 2 << "."
                                                          << "12.34";
    // Replacing .5 in 123456789.5 with 5 would make ten integer digits, so the text stays as it
    // was.
    QTest::newRow("tenth integer digit refused, the point selected") << "123456789.5" << 9 << 2 << "5"
                                                                     << "123456789.5";
}

void TestEditFields::amountTypingOverSelection()
{
    QFETCH(QString, start);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    CAmountEdit keys;
    keys.setText(start);
    keys.setSelection(from, length);
    typeKeys(&keys, typed);
    QCOMPARE(keys.text(), expected);

    CAmountEdit pasted;
    pasted.setText(start);
    pasted.setSelection(from, length);
    // The same text is pasted with Ctrl+V over the same selection and must give the same result as
    // typing it.
    QGuiApplication::clipboard()->setText(typed);
    QTest::keyClick(&pasted, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pasted.text(), expected);
}

void TestEditFields::clipboardShortcuts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pasted");  // "1234" with "-x.9.99" pasted at its end
    // Pasted at the end of 1234, the account keeps only the three 9s, and the amount ends in .99.
    QTest::newRow("account") << "account"
                             << "1234999";
    QTest::newRow("amount") << "amount"
                            << "1234.99";
}

void TestEditFields::clipboardShortcuts()
{
    QFETCH(QString, kind);
    auto field = makeField(kind);
    QClipboard *clipboard = QGuiApplication::clipboard();
    field->setText(QStringLiteral("1234"));
    field->setCursorPosition(1);

    // Ctrl+A selects the whole text and moves the caret from 1 to the end, 4.
    QTest::keyClick(field.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), QStringLiteral("1234"));
    QCOMPARE(field->cursorPosition(), 4);
    // Copying puts the selection on the clipboard and leaves the text untouched.
    QTest::keyClick(field.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("1234"));
    QCOMPARE(field->text(), QStringLiteral("1234"));

    QTest::keyClick(field.get(), Qt::Key_A, Qt::ControlModifier);
    // Cut empties the field, and Ctrl+Z brings the text back.
    QTest::keyClick(field.get(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
    QTest::keyClick(field.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("1234"));

    // Other Ctrl keys type nothing; pasted text goes through the field's character rules.
    field->setCursorPosition(4);
    QTest::keyClick(field.get(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("1234"));
    clipboard->setText(QStringLiteral("-x.9.99"));
    QTest::keyClick(field.get(), Qt::Key_V, Qt::ControlModifier);
    // The result is compared with the row's pasted column.
    QTEST(field->text(), "pasted");

    // A selection is replaced by a typed digit.
    QTest::keyClick(field.get(), Qt::Key_A, Qt::ControlModifier);
    // A typed digit replaces the whole selection.
    QTest::keyClick(field.get(), Qt::Key_7);
    QCOMPARE(field->text(), QStringLiteral("7"));
}

void TestEditFields::focusLossRewrite_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // An empty text or one with no point gets .00, a leading point gets a 0 before it, and one
    // decimal is padded to two. A text ending in a point, leading zeros and three decimals are
    // otherwise left as they are.
    QTest::newRow("empty") << ""
                           << "0.00";
    QTest::newRow("no point") << "12"
                              << "12.00";
    QTest::newRow("leading point") << ".5"
                                   << "0.50";
    QTest::newRow("one decimal") << "5.5"
                                 << "5.50";
    QTest::newRow("point at the end") << "12."
                                      << "12.";
    QTest::newRow("point alone") << "."
                                 << "0.";
    QTest::newRow("leading zeros kept") << "007"
                                        << "007.00";
    QTest::newRow("pasted three decimals kept") << "1.234"
                                                << "1.234";
    QTest::newRow("two decimals") << "12.30"
                                  << "12.30";
}

// Focus moves to another field for real; the page's handler must already see the rewrite.
void TestEditFields::focusLossRewrite()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    // A real shown and active window, so setFocus moves focus for real and sends the focus-out the
    // field reacts to.
    QWidget page;
    auto *amount = new CAmountEdit(&page);
    auto *other = new QLineEdit(&page);
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(amount);
    layout->addWidget(other);
    QStringList seenByPage;
    // The handler records the text at the moment focusLost is emitted.
    connect(amount, &CAmountEdit::focusLost, &page, [&] { seenByPage << amount->text(); });
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));

    amount->setFocus();
    QTRY_VERIFY(amount->hasFocus());
    // The text is set after focus arrives, so it is not typed and goes through no typing rules.
    amount->setText(before);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    // focusLost fired exactly once, and its handler already saw the rewritten text.
    QCOMPARE(seenByPage, QStringList{after});
    QCOMPARE(amount->text(), after);
}

// Opening the field's own context menu is no focus loss: an empty field must not
// become "0.00" just before the user pastes into it.
void TestEditFields::contextMenuKeepsText()
{
    CAmountEdit amount;
    int heard = 0;
    connect(&amount, &CAmountEdit::focusLost, &amount, [&] { ++heard; });
    // A focus-out with the popup reason, as opening a context menu gives, is sent straight to the
    // field; it must leave the text empty and emit nothing.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&amount, &popup);
    QCOMPARE(amount.text(), QString());
    QCOMPARE(heard, 0);
}

QTEST_MAIN(TestEditFields)
#include "test_edit_fields.moc"
