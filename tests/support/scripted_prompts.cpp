/*
 * Stands in for the program's prompts in tests: each message box, file dialog, print dialog and
 * default-printer query is appended to records. Message boxes, file dialogs and print dialogs take
 * their answer from the front of a matching queue, with a fixed fallback when it is empty (IDOK,
 * an empty file name, a refused print). boxLine turns a message box into one line that tests
 * compare. PromptsInstaller puts a set of prompts in place for its lifetime and restores the
 * earlier ones when destroyed.
 */
#include "scripted_prompts.h"

#include <QEventLoop>
#include <QPrinter>
#include <QTimer>

namespace {

template <class T> T takeFront(std::deque<T> &queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// One turn of a nested event loop: the events already posted are delivered.
void spinNestedLoop()
{
    QEventLoop loop;
    // The zero-delay quit makes exec return after a single brief pass, so the loop never waits for
    // input.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// The record of a prompt that is not a message box.
PromptRecord dialogRecord(PromptKind kind, const FileDialogRequest &file = {})
{
    PromptRecord record;
    record.kind = kind;
    record.file = file;
    return record;
}

void printToPdf(QPrinter &printer, const QString &pdfPath)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
}

}  // namespace

QStringList ScriptedPrompts::messageTexts() const
{
    QStringList texts;
    for (const PromptRecord &record : records)
        if (record.kind == PromptKind::MessageBox)
            texts.append(record.text);
    return texts;
}

QStringList ScriptedPrompts::boxLines() const
{
    QStringList lines;
    for (const PromptRecord &record : records)
        if (record.kind == PromptKind::MessageBox)
            lines.append(boxLine(record.text, record.icon, record.buttons, record.caption, record.defaultButton));
    return lines;
}

QString boxLine(const QString &text, MessageIcon icon, MessageButtons buttons, const QString &caption,
                MessageDefault defaultButton)
{
    // The first arg call fills %1 and %2 with text and caption, and the later calls fill %3 and %4
    // with buttons and icon as integers; with text a, caption b, buttons casting to 1 and icon to
    // 2, the line is a|b|1|2.
    const QString line = QStringLiteral("%1|%2|%3|%4").arg(text, caption).arg(int(buttons)).arg(int(icon));
    // The First default adds nothing, so such lines keep four fields. Any other default appends a
    // fifth field: Cancel names itself, and every remaining value is written as No.
    if (defaultButton == MessageDefault::First)
        return line;
    return line
           + (defaultButton == MessageDefault::Cancel ? QStringLiteral("|default Cancel")
                                                      : QStringLiteral("|default No"));
}

QString cancelDefaultQuestionLine(const QString &text)
{
    return boxLine(text, MessageIcon::Question, MessageButtons::OkCancel, QStringLiteral("提示"),
                   MessageDefault::Cancel);
}

std::vector<PromptRecord> ScriptedPrompts::recordsOf(PromptKind kind) const
{
    std::vector<PromptRecord> found;
    for (const PromptRecord &record : records)
        if (record.kind == kind)
            found.push_back(record);
    return found;
}

int ScriptedPrompts::messageBox(QWidget *, const QString &text, const QString &caption, MessageButtons buttons,
                                MessageIcon icon, MessageDefault defaultButton)
{
    // The last field records how many boxes were already open, so a box raised while another spins
    // its nested loop is recorded with a depth above zero.
    records.push_back({PromptKind::MessageBox, text, caption, buttons, icon, defaultButton, {}, m_openMessageBoxes});
    if (spinEventLoop) {
        ++m_openMessageBoxes;
        spinNestedLoop();
        --m_openMessageBoxes;
    }
    return takeFront(messageAnswers, int(IDOK));
}

QString ScriptedPrompts::saveFileName(QWidget *, const FileDialogRequest &request)
{
    records.push_back(dialogRecord(PromptKind::SaveFile, request));
    return takeFront(fileAnswers, QString());
}

QString ScriptedPrompts::openFileName(QWidget *, const FileDialogRequest &request)
{
    records.push_back(dialogRecord(PromptKind::OpenFile, request));
    return takeFront(fileAnswers, QString());
}

bool ScriptedPrompts::printDialog(QWidget *, QPrinter &printer)
{
    records.push_back(dialogRecord(PromptKind::PrintDialog));
    // An empty queue refuses the print. An accepted answer may send the output to a PDF file and
    // set a paper size given in millimetres.
    const PrintAnswer answer = takeFront(printAnswers, PrintAnswer{false, QString(), QSizeF()});
    if (answer.accept && !answer.pdfPath.isEmpty())
        printToPdf(printer, answer.pdfPath);
    if (answer.accept && !answer.paperMm.isEmpty())
        printer.setPageSize(QPageSize(answer.paperMm, QPageSize::Millimeter));
    return answer.accept;
}

bool ScriptedPrompts::defaultPrinter(QPrinter &printer)
{
    records.push_back(dialogRecord(PromptKind::DefaultPrinter));
    // With no PDF path set, the query reports that there is no default printer.
    if (defaultPrinterPdf.isEmpty())
        return false;
    printToPdf(printer, defaultPrinterPdf);
    return true;
}

// The installer remembers whatever was installed before it, so nested installers restore the
// earlier prompts in reverse order.
PromptsInstaller::PromptsInstaller(Prompts &prompts) : m_previous(installedPrompts())
{
    installPrompts(&prompts);
}

PromptsInstaller::~PromptsInstaller()
{
    installPrompts(m_previous);
}

QString replaceQuestionLine(int entries)
{
    return cancelDefaultQuestionLine(QStringLiteral("导入将替换当前列表中的%1笔记录，是否继续？").arg(entries));
}
