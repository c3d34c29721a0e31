#pragma once
// Prompts for tests: records every prompt and answers from queues.

#include "platform/prompts.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

enum class PromptKind { MessageBox, SaveFile, OpenFile, PrintDialog, DefaultPrinter };

struct PromptRecord {
    PromptKind kind = PromptKind::MessageBox;
    QString text;     // message boxes
    QString caption;  // message boxes
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageDefault defaultButton = MessageDefault::First;  // message boxes
    FileDialogRequest file;                                // file dialogs
    int nesting = 0;                                       // message boxes still open when this one was shown
};

class ScriptedPrompts : public Prompts {
public:
    // Every prompt in the order shown.
    std::vector<PromptRecord> records;

    // Answers, taken from the front. Message boxes answer IDOK when none is queued,
    // file dialogs the empty path (cancelled), the print dialog false (cancelled).
    std::deque<int> messageAnswers;
    std::deque<QString> fileAnswers;
    struct PrintAnswer {
        bool accept;
        QString pdfPath;  // an accepted dialog sets the printer to PDF output into this file
        QSizeF paperMm;   // and, when not empty, to paper of this size in millimetres
    };
    std::deque<PrintAnswer> printAnswers;
    // The default printer: PDF output into this file; empty means there is no printer.
    QString defaultPrinterPdf;
    // Every message box runs an event loop before it answers, as a real one does while
    // it waits for the user, so posted work may arrive inside it.
    bool spinEventLoop = false;

    void answerMessage(int result) { messageAnswers.push_back(result); }
    void answerFile(const QString &path) { fileAnswers.push_back(path); }
    void answerPrint(bool accept, const QString &pdfPath = QString(), QSizeF paperMm = QSizeF())
    {
        printAnswers.push_back({accept, pdfPath, paperMm});
    }

    // Texts of the message boxes shown, in order.
    QStringList messageTexts() const;
    // The message boxes shown, in order, each as boxLine() writes it.
    QStringList boxLines() const;
    // Records of one kind.
    std::vector<PromptRecord> recordsOf(PromptKind kind) const;
    void clearRecords() { records.clear(); }

    int messageBox(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                   MessageIcon icon, MessageDefault defaultButton) override;
    QString saveFileName(QWidget *parent, const FileDialogRequest &request) override;
    QString openFileName(QWidget *parent, const FileDialogRequest &request) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool defaultPrinter(QPrinter &printer) override;

private:
    int m_openMessageBoxes = 0;
};

// A message box in one line, "text|caption|buttons|icon", with "|default N" after it when
// another than the first button is the default, for exact comparison of what was shown with
// what a test expects; the caption is "提示" unless given.
QString boxLine(const QString &text, MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok,
                const QString &caption = QStringLiteral("提示"), MessageDefault defaultButton = MessageDefault::First);
// A "提示" question with OK and Cancel whose default is Cancel, as boxLine() writes it.
QString cancelDefaultQuestionLine(const QString &text);
// The question an import asks before it replaces a list of the given number of entries.
QString replaceQuestionLine(int entries);

// Installs prompts for its lifetime and puts back what was installed before.
class PromptsInstaller {
public:
    explicit PromptsInstaller(Prompts &prompts);
    ~PromptsInstaller();
    PromptsInstaller(const PromptsInstaller &) = delete;
    PromptsInstaller &operator=(const PromptsInstaller &) = delete;

private:
    Prompts *m_previous;
};
