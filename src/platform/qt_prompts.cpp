/*
 * QtPrompts serves the Prompts interface with Qt's own dialogs. messageBox builds a QMessageBox
 * with no buttons, then adds one standard button for each answer from messageAnswers, gives it a
 * fixed Chinese text, and widens the box for its caption. It then maps the clicked button back to
 * an answer. Both file dialogs share runFileDialog, which fills in a default title, applies the
 * request's fields and follows the chosen filter's suffix. The printer methods use QPrintDialog
 * and QPrinterInfo.
 */
#include "platform/qt_prompts.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// IDOK and any answer not listed here map to Ok.
QMessageBox::StandardButton buttonOf(int answer)
{
    switch (answer) {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    case IDRETRY:
        return QMessageBox::Retry;
    default:
        return QMessageBox::Ok;
    }
}

// MessageIcon::Error maps to Critical; a value outside the enum gets no icon.
QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Chinese button texts whatever translations are installed.
QString buttonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("确定");
    case QMessageBox::Cancel:
        return QStringLiteral("取消");
    case QMessageBox::Yes:
        return QStringLiteral("是(&Y)");
    case QMessageBox::No:
        return QStringLiteral("否(&N)");
    case QMessageBox::Retry:
        return QStringLiteral("重试(&R)");
    default:
        // Only the five buttons that buttonOf can return are used.
        return QString();
    }
}

// A message box sizes itself by its text; a longer caption would be cut in the title bar,
// so the box is kept wide enough for the caption and the title bar's buttons.
void widenForCaption(QMessageBox &box, const QString &caption)
{
    constexpr int titleBarButtons = 140;
    // The caption's pixel width plus a fixed 140 pixels set aside for the title bar's buttons.
    const int width = box.fontMetrics().horizontalAdvance(caption) + titleBarButtons;
    // Puts a zero-height spacer of that width in a new last row spanning all columns, which keeps
    // the layout at least that wide. If the box's layout is not a QGridLayout, nothing is added.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

QString runFileDialog(QWidget *parent, const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QString title = request.title;
    if (title.isEmpty())
        title = mode == QFileDialog::AcceptSave ? QStringLiteral("另存为") : QStringLiteral("打开");
    QFileDialog dialog(parent, title, request.directory, request.filter);
    dialog.setAcceptMode(mode);
    // Saving allows a name that does not exist yet; opening accepts only an existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // A name typed without a suffix takes the chosen filter's: "(*.xlsx)" saves an .xlsx.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        // Captures the word characters after "(*.". Example: "Excel 文件 (*.xls)" gives "xls", while
        // "所有文件 (*)" does not match and leaves the previous suffix in place.
        const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)")).match(filter);
        if (suffix.hasMatch())
            dialog.setDefaultSuffix(suffix.captured(1));
    });
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // Returns an empty string if no file was selected.
    return dialog.selectedFiles().value(0);
}

}  // namespace

int QtPrompts::messageBox(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                          MessageIcon icon, MessageDefault defaultButton)
{
    // Starts with no buttons, so the box shows only those added for the answers, in
    // messageAnswers' order.
    QMessageBox box(iconOf(icon), caption, text, QMessageBox::NoButton, parent);
    const std::vector<int> answers = messageAnswers(buttons);
    for (int answer : answers)
        box.addButton(buttonOf(answer))->setText(buttonText(buttonOf(answer)));
    widenForCaption(box, caption);
    // The default comes from defaultAnswer, so a default the box lacks falls back to its first
    // button.
    box.setDefaultButton(buttonOf(defaultAnswer(buttons, defaultButton)));
    box.exec();
    // Translates the clicked button back into the answer whose standard button matches it.
    const auto clicked = box.standardButton(box.clickedButton());
    for (int answer : answers)
        if (buttonOf(answer) == clicked)
            return answer;
    // Closed without a button (Esc or the close box where no Cancel exists).
    return buttons == MessageButtons::Ok ? IDOK : IDCANCEL;
}

QString QtPrompts::saveFileName(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

QString QtPrompts::openFileName(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

bool QtPrompts::printDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // On acceptance, QPrintDialog writes the user's choices into printer.
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompts::defaultPrinter(QPrinter &printer)
{
    // A null QPrinterInfo means there is no default printer; otherwise, only the printer's name is
    // set on printer.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    printer.setPrinterName(info.printerName());
    return true;
}
