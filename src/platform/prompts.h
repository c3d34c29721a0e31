#pragma once
// Every message box, file dialog, print dialog and printer choice goes through one
// interface: the application shows Qt's dialogs, tests install a scripted stand-in.

#include <QString>

#include <vector>

class QWidget;
class QPrinter;

enum DialogResult { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
// The button a message box starts on, which Enter presses: the box's first (确定, 是 or 重试),
// or its Cancel or No button where a hasty Enter must not lose work.
enum class MessageDefault { First, Cancel, No };

struct FileDialogRequest {
    QString title;          // empty: the platform's default title
    QString filter;         // Qt form: "Excel 文件 (*.xls);;所有文件 (*)"
    QString defaultSuffix;  // added when the user types a name without one, e.g. "xls"
    QString proposedName;   // file name shown in the name field
    QString directory;      // start folder; empty: the current folder
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual int messageBox(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                           MessageIcon icon, MessageDefault defaultButton) = 0;
    // The chosen path, or the empty string when cancelled. The save dialog asks before
    // overwriting an existing file.
    virtual QString saveFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual QString openFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    // Lets the user choose and set up the printer; false when cancelled.
    virtual bool printDialog(QWidget *parent, QPrinter &printer) = 0;
    // Sets printer up as the default printer; false when there is none.
    virtual bool defaultPrinter(QPrinter &printer) = 0;
};

// The installed prompts (Qt's dialogs unless a test installed others). Not owned.
Prompts &prompts();
void installPrompts(Prompts *prompts);  // nullptr restores Qt's dialogs
Prompts *installedPrompts();            // the installed stand-in, nullptr for Qt's dialogs

int messageBox(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons, MessageIcon icon,
               MessageDefault defaultButton = MessageDefault::First);
// The answers of a box's buttons in their order, and the one it starts on: the button
// defaultButton names, or the first where the box has no such button.
std::vector<int> messageAnswers(MessageButtons buttons);
int defaultAnswer(MessageButtons buttons, MessageDefault defaultButton);

// "提示", the caption of notices, input problems and confirmations.
QString noticeCaption();
// The "提示" boxes with an OK button only: a notice without an icon, an information with the
// information icon, and a warning with the warning icon.
void showNotice(QWidget *parent, const QString &text);
void showInformation(QWidget *parent, const QString &text);
void showWarning(QWidget *parent, const QString &text);
// A warning box that a file could not be written: "创建文件失败！", or the caller's fuller
// text of why where it knows one.
void showCreateFileFailed(QWidget *parent, const QString &text = QStringLiteral("创建文件失败！"));
// The base name followed by today's local date as "-%Y%m%d": "批量转账-20240105", the name
// a save dialog proposes.
QString proposedFileName(const QString &baseName);
// A "提示" question with OK and Cancel; true when answered OK. MessageDefault::Cancel makes
// Cancel what Enter presses, where a hasty Enter must not lose work.
bool confirmOk(QWidget *parent, const QString &text, MessageIcon icon,
               MessageDefault defaultButton = MessageDefault::First);
