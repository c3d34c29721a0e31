#pragma once
// The soak's user: the real main window on a data folder of its own, driven by seeded
// random user actions on both list pages and their rosters, with what each list and
// roster should hold kept beside it. After every step the lists, the count and total
// labels and the message boxes shown are checked; a difference is a fault.

#include "support/scripted_prompts.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CDialogEx;
class CListCtrl;
class CRosterPage;
class CVelmoraDlg;

class SoakUser {
public:
    // Opens the window on the data folder VELMORA_DATA_DIR names; exported files go to fileDir.
    SoakUser(const QString &fileDir, quint32 seed);
    ~SoakUser();
    SoakUser(const SoakUser &) = delete;
    SoakUser &operator=(const SoakUser &) = delete;

    // Runs one random action and checks the window after it; the action's name.
    QString step(int number);

    const std::map<QString, int> &actionsRun() const { return m_actionsRun; }
    int restarts() const { return m_restarts; }
    // A difference found after a step: the step, its action, the kind of check and what differed.
    struct Fault {
        int step;
        QString action;
        QString kind;
        QString what;
    };
    // In the order found.
    const std::vector<Fault> &faults() const { return m_faults; }

private:
    // A message box the step is expected to show; prefix matches the start of the text.
    struct ExpectedBox {
        QString text;
        MessageIcon icon;
        MessageButtons buttons = MessageButtons::Ok;
        bool prefix = false;
    };
    // A file written by an export and the rows it held.
    struct Exported {
        QString path;
        bool text;
        std::vector<QStringList> rows;
    };
    // What one page's list, exports and roster should hold.
    struct Shadow {
        std::vector<QStringList> rows;
        std::vector<Exported> exports;
        // Roster rows saved by the soak, by their key, as the list row they become.
        std::map<QString, QStringList> roster;
        // The lists before each change of this run of the window, for 撤销, and those taken
        // back, for 重做.
        std::vector<std::vector<QStringList>> undo;
        std::vector<std::vector<QStringList>> redo;
    };

    void openWindow();
    void closeWindow();
    void showTransfer();
    void showPayroll();

    // User input.
    void click(CDialogEx &page, int id);
    // Clicks an enabled button; a disabled one is a fault.
    bool press(CDialogEx &page, int id, const char *name);
    // Types keys over the field's selected text; shown is what the field should then hold
    // (the keys unless given). A field that holds something else is a fault, typed again empty.
    void type(CDialogEx &page, int id, const QString &keys, std::optional<QString> shown = std::nullopt);
    void focus(CDialogEx &page, int id);
    void clickRows(CListCtrl *list, const std::vector<int> &rows);
    void deliverPosted();

    // Random input.
    int below(int bound) { return int(m_random.bounded(bound)); }
    bool chance(int percent) { return below(100) < percent; }
    QString digits(int count, bool leadingNonZero);
    QString chineseName();
    // An amount's keys and the text the field keeps of them.
    QString amountKeys(QString &fieldText);
    std::vector<int> randomRows(int count, int most);

    // The actions.
    void typeTransfer(bool toRoster);
    void typePayroll(bool toRoster);
    void deleteTransfers();
    void deletePayroll();
    void modifyTransfer();
    void modifyPayroll();
    void searchTransfers();
    void returnFromSearch();
    void checkBatch(bool payroll);
    void exportList(bool payroll, bool text);
    void importList(bool payroll, bool text);
    // One take-over from a roster tab: the list page's button that opens it, the tab, its
    // buttons, and how many rows were saved there.
    struct RosterTake {
        CDialogEx &listPage;
        int openButton;
        const char *openName;
        CRosterPage &rosterPage;
        int refreshButton;
        int addButton;
        const char *addName;
        size_t saved;
        const char *what;
    };
    // Opens the roster tab, checks it lists the rows saved, and takes up to four random rows
    // over; the rows taken, as the roster showed them.
    std::vector<QStringList> takeRosterRows(const RosterTake &take);
    void takeTransfersFromRoster();
    void takePayrollFromRoster();
    void restart(bool settled);
    // Ctrl+Z or Ctrl+Y on a list page.
    void undoList(bool payroll, bool redo);
    // After an action: a list it changed can be taken back to what it was.
    void keepUndoStep(Shadow &shadow, std::vector<QStringList> &&before);

    // Checks after each step.
    void verify();
    void compareList(const QString &name, CListCtrl *list, std::vector<QStringList> &expected);
    void compareLabels(const QString &name, CDialogEx &page, int countId, int totalId, const CListCtrl *list,
                       int amountColumn);
    void compareResults();
    void comparePrompts();
    void compareSessionFile();
    void fault(const QString &kind, const QString &what);
    // A fault that stays until the user changes something; told once, at the step that caused it.
    void standingFault(const QString &check, const QString &kind, const QString &what);

    void expectBox(const QString &text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                   bool prefix = false);

    QString m_fileDir;
    QRandomGenerator m_random;
    ScriptedPrompts m_prompts;
    PromptsInstaller m_installer{m_prompts};
    std::unique_ptr<CVelmoraDlg> m_window;

    Shadow m_transfers;
    Shadow m_payroll;
    QStringList m_accounts;  // payee accounts used again and again, so duplicates happen
    std::vector<ExpectedBox> m_expected;

    int m_step = 0;
    QString m_action;
    std::map<QString, int> m_actionsRun;
    int m_restarts = 0;
    int m_exports = 0;
    std::set<QByteArray> m_exportedSha256;  // of every file exported, as the export history keeps them
    std::vector<Fault> m_faults;
    // The standing faults of the last step, by check.
    std::map<QString, QString> m_standing;
};
