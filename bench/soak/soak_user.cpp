/*
 * Drives the real main window as a user would, with random choices from one seeded generator, and
 * keeps shadow copies (m_transfers, m_payroll) of what each list, roster and export file should
 * hold. step() picks a weighted action, runs it and records the list change for undo. It then
 * calls verify(), which compares the window's lists, count and total labels, search results and
 * message boxes against the shadows and the boxes queued with expectBox. Each action queues its
 * prompt answers before pressing the button that raises the prompt. A mismatch becomes a fault
 * tagged with the current step and action, and the shadow is then reset to what the window shows
 * so later steps go on from there. restart() replaces the window, optionally after checking the
 * session file.
 */
#include "soak_user.h"

#include "app/main_window.h"
#include "batch/batch_list_model.h"
#include "batch/session_file.h"
#include "pages/batch_session.h"
#include "platform/app_messages.h"
#include "platform/list_ctrl.h"
#include "soak_oracle.h"
#include "support/type_text.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using T = CDlgPayment;
using P = CDlgDaifa;
using TR = CDlgPaymentRoster;
using PR = CDlgProxyRoster;

// The transfer list columns the soak reads (type, account, name, bank number, bank name,
// amount, mode, purpose).
constexpr int kAccount = 1, kName = 2, kAmount = 5, kPurpose = 7;
// The payroll list columns it reads (employee id, account, name, amount, remark).
constexpr int kEmployeeId = 0, kPayAmount = 3;
// Roster list columns: transfer payees' account and purpose, employees' id.
constexpr int kRosterAccount = 0, kRosterPurpose = 8, kRosterEmployeeId = 0;

// The keys under which the session file stores the two lists, matched in compareSessionFile.
const QString kTransferKey = QStringLiteral("批量转账");
const QString kPayrollKey = QStringLiteral("代发工资");

const char16_t *const kSurnames = u"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐";
const char16_t *const kGiven = u"伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超兰霞平刚桂喆鑫淼";
// Purposes of the form's list, and others typed that begin no listed one (the field completes).
const char *const kPurposes[] = {"货款",   "采购款", "工资", "借款",   "往来款", "还款", "差旅费",
                                 "保证金", "运费",   "租金", "咨询费", "服务费", "奖金", "培训费"};
const char *const kHeadOffices[] = {"某某银行总行", "城南商业银行", "远江农村商业银行股份有限公司"};
const char *const kBranches[] = {"某某银行城东支行", "城南商业银行西湖路支行", "远江农商行新区分理处"};
// Indexed by the same mode value 0 to 2 that typeTransfer adds to T::IDC_MODE_REALTIME. Mode 0
// uses the head-office fields and kHeadOffices, and the other modes use the branch fields and
// kBranches.
const char *const kModes[] = {"实时", "普通", "加急"};

// Account and purpose joined, for example "6222…|货款", form the identity a transfer is refused on
// as a duplicate, both in the list and in the payee roster.
QString transferKey(const QStringList &row)
{
    return row.value(kAccount) + u'|' + row.value(kPurpose);
}

// Gives "(none)" past the end, which happens when compareList's first differing index equals the
// size of the shorter list.
QString rowsText(const std::vector<QStringList> &rows, size_t at)
{
    return at < rows.size() ? rows[at].join(u'|') : QStringLiteral("(none)");
}

// Reads the cell texts of every row in display order; compareList and compareLabels compare
// against this.
std::vector<QStringList> listRows(const CListCtrl &list)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < list.itemCount(); ++r)
        rows.push_back(list.rowTexts(r));
    return rows;
}

// The message boxes in one line each, for a fault's text.
QString boxesText(const std::vector<PromptRecord> &records)
{
    // File-dialog records are left out; icon and buttons print as their integer values.
    QStringList lines;
    for (const PromptRecord &r : records)
        if (r.kind == PromptKind::MessageBox)
            lines << QStringLiteral("[%1 icon %2 buttons %3]").arg(r.text).arg(int(r.icon)).arg(int(r.buttons));
    return lines.isEmpty() ? QStringLiteral("(none)") : lines.join(u' ');
}

}  // namespace

// The 40 reusable accounts of 13 to 19 digits (first digit non-zero) are drawn before the window
// opens, so the seed fixes them. typeTransfer reuses them often, which produces duplicate entries.
SoakUser::SoakUser(const QString &fileDir, quint32 seed) : m_fileDir(fileDir), m_random(seed)
{
    for (int i = 0; i < 40; ++i)
        m_accounts << digits(13 + below(7), true);
    openWindow();
}

SoakUser::~SoakUser()
{
    // The window is destroyed before the shadows and prompt stubs it may still reach.
    closeWindow();
}

void SoakUser::openWindow()
{
    // setMainWindow is given the window before create() and cleared again in closeWindow. A window
    // not exposed within QTest's default wait is a fault, but the run goes on.
    m_window = std::make_unique<CVelmoraDlg>();
    setMainWindow(m_window.get());
    m_window->create();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        fault(QStringLiteral("window"), QStringLiteral("the main window never appeared"));
}

void SoakUser::closeWindow()
{
    // Destroys the window first, then unregisters it.
    m_window.reset();
    setMainWindow(nullptr);
}

void SoakUser::showTransfer()
{
    // Switches pages through the main window's own buttons, as a user would, rather than selecting
    // the page directly.
    QTest::mouseClick(m_window->item(CVelmoraDlg::IDC_SHOW_TRANSFER), Qt::LeftButton);
}

void SoakUser::showPayroll()
{
    QTest::mouseClick(m_window->item(CVelmoraDlg::IDC_SHOW_PAYROLL), Qt::LeftButton);
}

void SoakUser::click(CDialogEx &page, int id)
{
    QWidget *w = page.item(id);
    // A radio button reacts to clicks on its indicator and text, not beside them.
    const QPoint at = qobject_cast<QRadioButton *>(w) ? QPoint(6, w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

// A disabled button the step needs is a fault and is not clicked; callers that check the result
// stop the action there.
bool SoakUser::press(CDialogEx &page, int id, const char *name)
{
    if (!page.isItemEnabled(id)) {
        fault(QStringLiteral("button"),
              QStringLiteral("%1 is disabled where the user needs it").arg(QString::fromUtf8(name)));
        return false;
    }
    click(page, id);
    return true;
}

// An editable combo box is typed through its line edit. The field's text is selected and typed
// over (Delete when keys is empty), then compared with shown, which defaults to keys. For amounts,
// shown is the text without the refused key, e.g. keys "12x.5" should show "12.5". On a mismatch
// it records a fault, empties the field, types again and records a second fault if it still
// differs.
void SoakUser::type(CDialogEx &page, int id, const QString &keys, std::optional<QString> shown)
{
    QWidget *w = page.item(id);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        w = combo->lineEdit();
    auto *edit = qobject_cast<QLineEdit *>(w);
    const QString expected = shown.value_or(keys);
    // Captures keys by reference and is run once, or twice when the first attempt shows the wrong
    // text.
    const auto typeOver = [edit, &keys] {
        edit->setFocus();
        edit->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            typeText(edit, keys);
    };
    const QString before = edit->text();
    typeOver();
    if (edit->text() == expected)
        return;
    fault(QStringLiteral("typing"),
          QStringLiteral("field %1 shows \"%2\" after \"%3\" was typed over the selected \"%4\"")
              .arg(id)
              .arg(edit->text(), keys, before));
    // Go on as a user would: empty the field, then type again.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeOver();
    if (edit->text() != expected)
        fault(QStringLiteral("typing"), QStringLiteral("field %1 shows \"%2\" after \"%3\" was typed into it empty")
                                            .arg(id)
                                            .arg(edit->text(), keys));
}

void SoakUser::focus(CDialogEx &page, int id)
{
    page.item(id)->setFocus();
}

// The first click is plain and the rest hold Control, so the selection is exactly the given rows.
// scrollTo comes first so visualRect lies inside the viewport and the click hits the row.
void SoakUser::clickRows(CListCtrl *list, const std::vector<int> &rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const QModelIndex index = list->model()->index(rows[i], 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier,
                          list->visualRect(index).center());
    }
}

// Four passes, so events posted by handlers in one pass are delivered in the next; this covers
// chains of up to four posted steps.
void SoakUser::deliverPosted()
{
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// With leadingNonZero the first digit is 1 to 9, so a 13-digit account never starts with 0.
QString SoakUser::digits(int count, bool leadingNonZero)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + (i == 0 && leadingNonZero ? 1 + below(9) : below(10)));
    return text;
}

// A surname plus one or two given characters. Sometimes a character outside the basic plane is
// added (stored as a surrogate pair), and sometimes a company prefix.
QString SoakUser::chineseName()
{
    const QString surnames = QString::fromUtf16(kSurnames);
    const QString given = QString::fromUtf16(kGiven);
    QString name = surnames.at(below(int(surnames.size())));
    for (int i = 1 + below(2); i > 0; --i)
        name += given.at(below(int(given.size())));
    if (chance(3))
        name += QString::fromUcs4(U"\U0002000B");  // beyond the basic plane
    if (chance(5))
        name = QStringLiteral("某某贸易有限公司") + name;
    return name;
}

// Mostly plain amounts with 0 to 2 decimals, some of nine integer digits, some worth
// nothing, some with leading zeros or a character the field refuses.
QString SoakUser::amountKeys(QString &fieldText)
{
    // kind under 4 gives an empty field, 4 to 6 gives "0", 7 and 8 give "0.00", 9 to 19 give nine
    // integer digits, 20 to 24 gain a "00" prefix, 25 to 27 have no integer part, and the rest
    // have 1 to 6 digits. For example kind 22 with digits "47" and one decimal "3" gives "0047.3".
    const int kind = below(100);
    if (kind < 4)
        fieldText = QString();
    else if (kind < 7)
        fieldText = QStringLiteral("0");
    else if (kind < 9)
        fieldText = QStringLiteral("0.00");
    else {
        // Kinds 20 and above take 1 to 6 digits, so only kinds 9 to 19 reach nine integer digits.
        const int integerDigits = kind < 20 ? 9 : 1 + below(6);
        QString text = digits(integerDigits, true);
        if (kind >= 20 && kind < 25)
            text.prepend(QStringLiteral("00"));
        else if (kind >= 25 && kind < 28)
            text.clear();  // ".5"
        const int decimals = below(3);
        // A text left without an integer part always gets at least one decimal, so ".5" never
        // becomes an empty field. Otherwise, some plain amounts end with a bare point, e.g. "12.".
        if (decimals > 0 || text.isEmpty())
            text += u'.' + digits(qMax(decimals, 1), false);
        else if (chance(3))
            text += u'.';
        fieldText = text;
    }
    QString keys = fieldText;
    // A key the field refuses, among others: alone, it would leave the selected text standing.
    if (!fieldText.isEmpty() && chance(5))
        keys.insert(below(int(keys.size()) + 1), chance(50) ? u'x' : u'-');
    return keys;
}

// wanted is between 1 and min(count, most), so the loop ends. The set keeps rows distinct, and the
// shuffle (using the same generator) sets the click order.
std::vector<int> SoakUser::randomRows(int count, int most)
{
    std::set<int> chosen;
    const int wanted = qMin(count, 1 + below(most));
    while (int(chosen.size()) < wanted)
        chosen.insert(below(count));
    std::vector<int> rows(chosen.begin(), chosen.end());
    std::shuffle(rows.begin(), rows.end(), m_random);
    return rows;
}

// Boxes are queued in the order the action should raise them, and comparePrompts checks them in
// that order. With prefix, only the start of the text must match.
void SoakUser::expectBox(const QString &text, MessageIcon icon, MessageButtons buttons, bool prefix)
{
    m_expected.push_back({text, icon, buttons, prefix});
}

// Tags the fault with the step and action being run, which with the seed reproduce it.
void SoakUser::fault(const QString &kind, const QString &what)
{
    m_faults.push_back({m_step, m_action, kind, what});
}

QString SoakUser::step(int number)
{
    // Expectations, records and queued answers are cleared so each step is checked only against
    // its own prompts.
    m_step = number;
    m_expected.clear();
    m_prompts.clearRecords();
    m_prompts.messageAnswers.clear();
    m_prompts.fileAnswers.clear();

    struct Action {
        const char *name;
        int weight;
        std::function<void(SoakUser &, bool text)> run;
    };
    // The weights add up to 138: 71 for transfer actions, 54 for payroll, 10 for undo and redo,
    // and 3 for restarts.
    static const std::vector<Action> actions = {
        {"transfer.type", 24, [](SoakUser &u, bool) { u.typeTransfer(false); }},
        {"transfer.roster-add", 5, [](SoakUser &u, bool) { u.typeTransfer(true); }},
        {"transfer.delete", 8, [](SoakUser &u, bool) { u.deleteTransfers(); }},
        {"transfer.modify", 7, [](SoakUser &u, bool) { u.modifyTransfer(); }},
        {"transfer.search", 7, [](SoakUser &u, bool) { u.searchTransfers(); }},
        {"transfer.return", 4, [](SoakUser &u, bool) { u.returnFromSearch(); }},
        {"transfer.check", 3, [](SoakUser &u, bool) { u.checkBatch(false); }},
        {"transfer.export", 4, [](SoakUser &u, bool text) { u.exportList(false, text); }},
        {"transfer.import", 4, [](SoakUser &u, bool text) { u.importList(false, text); }},
        {"transfer.roster-take", 5, [](SoakUser &u, bool) { u.takeTransfersFromRoster(); }},
        {"payroll.type", 20, [](SoakUser &u, bool) { u.typePayroll(false); }},
        {"payroll.roster-add", 5, [](SoakUser &u, bool) { u.typePayroll(true); }},
        {"payroll.delete", 7, [](SoakUser &u, bool) { u.deletePayroll(); }},
        {"payroll.modify", 6, [](SoakUser &u, bool) { u.modifyPayroll(); }},
        {"payroll.check", 3, [](SoakUser &u, bool) { u.checkBatch(true); }},
        {"payroll.export", 4, [](SoakUser &u, bool text) { u.exportList(true, text); }},
        {"payroll.import", 4, [](SoakUser &u, bool text) { u.importList(true, text); }},
        {"payroll.roster-take", 5, [](SoakUser &u, bool) { u.takePayrollFromRoster(); }},
        {"transfer.undo", 3, [](SoakUser &u, bool) { u.undoList(false, false); }},
        {"transfer.redo", 2, [](SoakUser &u, bool) { u.undoList(false, true); }},
        {"payroll.undo", 3, [](SoakUser &u, bool) { u.undoList(true, false); }},
        {"payroll.redo", 2, [](SoakUser &u, bool) { u.undoList(true, true); }},
        {"restart", 2, [](SoakUser &u, bool) { u.restart(false); }},
        {"restart.settled", 1, [](SoakUser &u, bool) { u.restart(true); }},
    };
    int total = 0;
    for (const Action &a : actions)
        total += a.weight;
    // Walks the weights: pick 30 passes "transfer.type" (30 − 24 = 6) and "transfer.roster-add" (6
    // − 5 = 1), then stops at "transfer.delete", since 1 < 8.
    int pick = below(total);
    auto chosen = actions.begin();
    while (pick >= chosen->weight)
        pick -= (chosen++)->weight;
    m_action = QString::fromUtf8(chosen->name);
    // Drawn on every step but used only by export and import, whose names gain "-txt" or "-xls" so
    // counts and faults keep the two formats apart.
    const bool text = chance(50);
    if (m_action.endsWith(u".export") || m_action.endsWith(u".import"))
        m_action += text ? QStringLiteral("-txt") : QStringLiteral("-xls");
    std::vector<QStringList> transfersBefore = m_transfers.rows;
    std::vector<QStringList> payrollBefore = m_payroll.rows;
    chosen->run(*this, text);
    // Undo and redo move rows between the stacks themselves, so recording a step for them would
    // clear the redo stack.
    if (!m_action.endsWith(u".undo") && !m_action.endsWith(u".redo")) {
        keepUndoStep(m_transfers, std::move(transfersBefore));
        keepUndoStep(m_payroll, std::move(payrollBefore));
    }
    ++m_actionsRun[m_action];
    verify();
    return m_action;
}

void SoakUser::typeTransfer(bool toRoster)
{
    showTransfer();
    CDlgPayment &t = m_window->transferPage();
    if (!press(t, T::IDC_NEW, "新增"))
        return;
    // kind under 70 reuses a known account, under 88 makes a new 13 to 19 digit one, under 96
    // makes a 1 to 12 digit one that must be refused, and the rest leave the field empty.
    const int accountKind = below(100);
    const QString account = accountKind < 70   ? m_accounts.at(below(int(m_accounts.size())))
                            : accountKind < 88 ? digits(13 + below(7), true)
                            : accountKind < 96 ? digits(1 + below(12), true)
                                               : QString();
    // The later kinds give a name with a leading space (accepted, since only trimmed emptiness
    // fails), blanks only, or nothing (both refused).
    const int nameKind = below(100);
    const QString name = nameKind < 88   ? chineseName()
                         : nameKind < 91 ? QStringLiteral(" ") + chineseName()
                         : nameKind < 96 ? QStringLiteral("  ")
                                         : QString();
    type(t, T::IDC_ACCOUNT, account);
    type(t, T::IDC_ACCOUNT_NAME, name);
    const bool other = chance(40);
    const int mode = below(3);
    QString bankName;
    QString bankNO;
    if (other) {
        click(t, T::IDC_BANK_OTHER);
        click(t, T::IDC_MODE_REALTIME + mode);
        // The bank name and number are usually drawn, but still typed when empty, so the previous
        // entry's text is cleared and the missing-field message can be checked.
        if (chance(96))
            bankName = QString::fromUtf8(mode == 0 ? kHeadOffices[below(3)] : kBranches[below(3)]);
        if (chance(96))
            bankNO = digits(12, true);
        type(t, mode == 0 ? T::IDC_HEADOFFICE_NAME : T::IDC_BRANCH_NAME, bankName);
        type(t, mode == 0 ? T::IDC_HEADOFFICE_NO : T::IDC_BRANCH_NO, bankNO);
    }
    QString amount;
    const QString amountTyped = amountKeys(amount);
    type(t, T::IDC_AMOUNT, amountTyped, amount);
    const QString purpose = chance(97) ? QString::fromUtf8(kPurposes[below(int(std::size(kPurposes)))]) : QString();
    type(t, T::IDC_PURPOSE, purpose);

    // Only the first failing check gives the expected message, in this order. For example, a short
    // account with an empty name expects only "请输入正确的收款账号".
    QString failure;
    if (account.size() < 13)
        failure = QStringLiteral("请输入正确的收款账号");
    else if (name.trimmed().isEmpty())
        failure = QStringLiteral("请输入正确的账户名称");
    else if (purpose.isEmpty())
        failure = QStringLiteral("请输入付款用途");
    else if (other && bankName.isEmpty())
        failure = mode == 0 ? QStringLiteral("请输入开户行总行") : QStringLiteral("请输入开户网点");
    else if (other && bankNO.isEmpty())
        failure = mode == 0 ? QStringLiteral("请输入总行行号") : QStringLiteral("请输入联行号");
    else if (!positiveAmount(amount))
        failure = QStringLiteral("请输入金额");
    // The row as the list should show it: bank cells and mode only for other-bank transfers, and
    // the amount normalized by transferAmountCell.
    const QStringList row{other ? QStringLiteral("跨行转账") : QStringLiteral("行内转账"),
                          account,
                          name,
                          other ? bankNO : QString(),
                          other ? bankName : QString(),
                          transferAmountCell(amount),
                          other ? QString::fromUtf8(kModes[mode]) : QString(),
                          purpose};

    // Adding to the roster leaves the list alone and is keyed by account and purpose. It is
    // refused only on a validation failure or when that key is already in the roster; whether the
    // entry is in the list does not matter.
    if (toRoster) {
        press(t, T::IDC_ADD_TO_ROSTER, "添加到账户名册");
        if (!failure.isEmpty()) {
            expectBox(failure, MessageIcon::Warning);
        } else if (m_transfers.roster.count(transferKey(row))) {
            expectBox(QStringLiteral("已存在此记录"), MessageIcon::Warning);
        } else {
            expectBox(QStringLiteral("添加成功"), MessageIcon::Information);
            m_transfers.roster[transferKey(row)] = row;
        }
        press(t, T::IDC_CANCEL, "取消");
        return;
    }
    // Some entries are confirmed with Return in the name field instead of 确定.
    if (chance(30)) {
        focus(t, T::IDC_ACCOUNT_NAME);
        QTest::keyClick(t.item(T::IDC_ACCOUNT_NAME), Qt::Key_Return);
    } else {
        press(t, T::IDC_CONFIRM, "确定");
    }
    const bool listed = std::any_of(m_transfers.rows.begin(), m_transfers.rows.end(),
                                    [&row](const QStringList &r) { return transferKey(r) == transferKey(row); });
    // A validation failure takes precedence over the duplicate check. Either way the form is
    // cancelled and the list expects no new row.
    if (!failure.isEmpty() || listed) {
        expectBox(failure.isEmpty() ? QStringLiteral("已存在此条记录") : failure, MessageIcon::Warning);
        press(t, T::IDC_CANCEL, "取消");
        return;
    }
    m_transfers.rows.push_back(row);
}

void SoakUser::typePayroll(bool toRoster)
{
    showPayroll();
    CDlgDaifa &p = m_window->payrollPage();
    if (!press(p, P::IDC_NEW, "新增"))
        return;
    const int idKind = below(100);
    // IDs mostly come from only 60 values (E001 to E060), e.g. "E007", so duplicates are frequent.
    const QString id = idKind < 80   ? QStringLiteral("E%1").arg(1 + below(60), 3, 10, QLatin1Char('0'))
                       : idKind < 95 ? QStringLiteral("员工%1").arg(below(100))
                                     : QString();
    const QString account = chance(95) ? digits(16 + below(4), true) : QString();
    const QString name = chance(95) ? chineseName() : QString();
    QString amount;
    const QString amountTyped = amountKeys(amount);
    const QString remark = chance(60) ? QString() : QStringLiteral("%1月工资").arg(1 + below(12));
    type(p, P::IDC_EMPLOYEE_ID, id);
    type(p, P::IDC_ACCOUNT, account);
    type(p, P::IDC_ACCOUNT_NAME, name);
    type(p, P::IDC_AMOUNT, amountTyped, amount);
    type(p, P::IDC_REMARK, remark);
    // Focus goes back to the employee ID field so that the Return below is pressed there.
    focus(p, P::IDC_EMPLOYEE_ID);
    const QStringList row{id, account, name, payrollAmountCell(amount), remark};
    // Payroll messages come without an icon, unlike the transfer page. Adding to the roster checks
    // only these fields, never the amount, so the roster can hold zero amounts;
    // takePayrollFromRoster expects that.
    const QString missing = id.isEmpty()        ? QStringLiteral("请输入员工编号")
                            : account.isEmpty() ? QStringLiteral("请输入收款账号")
                            : name.isEmpty()    ? QStringLiteral("请输入收款户名")
                                                : QString();

    if (toRoster) {
        press(p, P::IDC_ADD_TO_ROSTER, "添加到代发工资账户名册");
        if (!missing.isEmpty()) {
            expectBox(missing, MessageIcon::None);
        } else if (m_payroll.roster.count(id)) {
            expectBox(QStringLiteral("已存在此员工记录,不可重复添加."), MessageIcon::Warning);
        } else {
            expectBox(QStringLiteral("添加成功"), MessageIcon::Information);
            // The payroll roster is keyed by employee ID alone.
            m_payroll.roster[id] = row;
        }
        press(p, P::IDC_CANCEL, "取消");
        return;
    }
    if (chance(30))
        QTest::keyClick(p.item(P::IDC_EMPLOYEE_ID), Qt::Key_Return);
    else
        press(p, P::IDC_CONFIRM, "确定");
    // A missing field takes precedence over the amount check. A duplicate ID is checked only after
    // both pass, and its box leaves the form uncancelled.
    const QString failure = !missing.isEmpty()       ? missing
                            : positiveAmount(amount) ? QString()
                                                     : QStringLiteral("请输入金额");
    if (!failure.isEmpty()) {
        expectBox(failure, MessageIcon::None);
        press(p, P::IDC_CANCEL, "取消");
        return;
    }
    const bool listed = std::any_of(m_payroll.rows.begin(), m_payroll.rows.end(),
                                    [&id](const QStringList &r) { return r.value(kEmployeeId) == id; });
    if (listed) {
        expectBox(QStringLiteral("已经添加此员工记录"), MessageIcon::Information);
        return;
    }
    m_payroll.rows.push_back(row);
}

void SoakUser::deleteTransfers()
{
    showTransfer();
    CDlgPayment &t = m_window->transferPage();
    // With the search result list on view, the delete acts on that list. The chosen texts are read
    // before deleting, since the results hold no row positions in the transfer list.
    const bool results = t.isItemVisible(T::IDC_RESULT_LIST);
    CListCtrl *list = results ? t.resultList() : t.transferList();
    const int count = list->itemCount();
    if (count == 0)
        return;
    std::vector<int> rows = randomRows(count, count > 60 ? 12 : 3);
    clickRows(list, rows);
    std::vector<QStringList> chosen;
    for (int row : rows)
        chosen.push_back(list->rowTexts(row));
    const bool ok = chance(85);
    // The answer is queued before the press so the confirmation box is answered. The box is
    // expected whether it is accepted or declined.
    m_prompts.answerMessage(ok ? IDOK : IDCANCEL);
    press(t, T::IDC_DELETE, "删除");
    expectBox(QStringLiteral("确定删除此记录吗？"), MessageIcon::Information, MessageButtons::OkCancel);
    if (!ok) {
        press(t, T::IDC_CANCEL, "取消");
        return;
    }
    if (!results) {
        // Erasing from the highest index down keeps earlier indices valid: rows {2, 5} erase 5,
        // then 2.
        std::sort(rows.rbegin(), rows.rend());
        for (int row : rows)
            m_transfers.rows.erase(m_transfers.rows.begin() + row);
        return;
    }
    // Each chosen result takes one transfer entry equal in every cell, the first ones first.
    std::vector<QStringList> &all = m_transfers.rows;
    // With two identical entries and one of them chosen in the results, only the first in list
    // order is removed.
    for (auto it = all.begin(); it != all.end() && !chosen.empty();) {
        const auto match = std::find(chosen.begin(), chosen.end(), *it);
        if (match == chosen.end()) {
            ++it;
            continue;
        }
        chosen.erase(match);
        it = all.erase(it);
    }
}

void SoakUser::deletePayroll()
{
    showPayroll();
    CDlgDaifa &p = m_window->payrollPage();
    CListCtrl *list = p.payrollList();
    const int count = list->itemCount();
    if (count == 0)
        return;
    std::vector<int> rows = randomRows(count, count > 60 ? 12 : 3);
    clickRows(list, rows);
    const bool ok = chance(85);
    m_prompts.answerMessage(ok ? IDOK : IDCANCEL);
    press(p, P::IDC_DELETE, "删除");
    expectBox(QStringLiteral("确定删除此记录吗？"), MessageIcon::Information, MessageButtons::OkCancel);
    // Declining leaves the payroll list as it was, and no 取消 is pressed here.
    if (!ok)
        return;
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        m_payroll.rows.erase(m_payroll.rows.begin() + row);
}

void SoakUser::modifyTransfer()
{
    showTransfer();
    CDlgPayment &t = m_window->transferPage();
    const bool results = t.isItemVisible(T::IDC_RESULT_LIST);
    CListCtrl *list = results ? t.resultList() : t.transferList();
    if (list->itemCount() == 0)
        return;
    const int row = below(list->itemCount());
    clickRows(list, {row});
    const QStringList cells = list->rowTexts(row);
    // For a result row, its position is that of the first equal transfer entry. If there is none,
    // position equals the list size, which is caught after 修改.
    const auto found = std::find(m_transfers.rows.begin(), m_transfers.rows.end(), cells);
    const int position = results ? int(found - m_transfers.rows.begin()) : row;
    QString amount;
    const QString amountTyped = amountKeys(amount);
    type(t, T::IDC_AMOUNT, amountTyped, amount);
    QString name = cells.value(kName);
    // The name is sometimes retyped, possibly empty; otherwise focus is moved to the name field.
    if (chance(30)) {
        name = chance(92) ? chineseName() : QString();
        type(t, T::IDC_ACCOUNT_NAME, name);
    } else {
        focus(t, T::IDC_ACCOUNT_NAME);
    }
    press(t, T::IDC_MODIFY, "修改");
    if (position >= int(m_transfers.rows.size())) {
        // 修改 of a result whose entry is gone changes nothing and leaves the entry loaded.
        fault(QStringLiteral("results"),
              QStringLiteral("the result row %1 is in no transfer entry, 修改 did nothing").arg(cells.join(u'|')));
        press(t, T::IDC_CANCEL, "取消");
        return;
    }
    // The name is checked before the amount. Neither failure cancels the form.
    if (name.trimmed().isEmpty() || !positiveAmount(amount)) {
        expectBox(name.trimmed().isEmpty() ? QStringLiteral("请输入正确的账户名称") : QStringLiteral("请输入金额"),
                  MessageIcon::Warning);
        return;
    }
    // Only name and amount change. Account and purpose, which form the duplicate key, stay as they
    // were, so no duplicate check is needed.
    QStringList &changed = m_transfers.rows[size_t(position)];
    changed[kName] = name;
    changed[kAmount] = transferAmountCell(amount);
}

void SoakUser::modifyPayroll()
{
    showPayroll();
    CDlgDaifa &p = m_window->payrollPage();
    CListCtrl *list = p.payrollList();
    if (list->itemCount() == 0)
        return;
    const int row = below(list->itemCount());
    clickRows(list, {row});
    // Here 修改 loads the row into the form, and 确定 then applies the new amount.
    if (!press(p, P::IDC_MODIFY, "修改"))
        return;
    QString amount;
    const QString amountTyped = amountKeys(amount);
    type(p, P::IDC_AMOUNT, amountTyped, amount);
    focus(p, P::IDC_EMPLOYEE_ID);
    press(p, P::IDC_CONFIRM, "确定");
    if (!positiveAmount(amount)) {
        expectBox(QStringLiteral("请输入金额"), MessageIcon::None);
        press(p, P::IDC_CANCEL, "取消");
        return;
    }
    // The ID is not edited, so this only fires when another row already shared the row's ID before
    // the step.
    const QString id = m_payroll.rows[size_t(row)].value(kEmployeeId);
    for (size_t other = 0; other < m_payroll.rows.size(); ++other) {
        if (int(other) != row && m_payroll.rows[other].value(kEmployeeId) == id) {
            expectBox(QStringLiteral("已经添加此员工记录"), MessageIcon::Information);
            return;
        }
    }
    m_payroll.rows[size_t(row)][kPayAmount] = payrollAmountCell(amount);
}

void SoakUser::searchTransfers()
{
    showTransfer();
    CDlgPayment &t = m_window->transferPage();
    const std::vector<QStringList> &rows = m_transfers.rows;
    // below(10) gives the account for 0 to 4, the name for 5 to 7 and the amount for 8 and 9.
    const int columnKind = below(10);
    const int searched = columnKind < 5 ? kAccount : columnKind < 8 ? kName : kAmount;
    const bool exact = chance(50);
    click(t, searched == kAccount ? T::IDC_SEARCH_ACCOUNT
             : searched == kName  ? T::IDC_SEARCH_NAME
                                  : T::IDC_SEARCH_AMOUNT);
    click(t, exact ? T::IDC_MATCH_EXACT : T::IDC_MATCH_PARTIAL);
    // The search text is usually taken from a listed entry so it has hits. Without one it is 4
    // random digits or a fresh name, which may match nothing.
    const QStringList *sample = rows.empty() || chance(15) ? nullptr : &rows[size_t(below(int(rows.size())))];
    std::function<bool(const QStringList &)> matches;
    bool enter = false;
    if (searched != kAmount) {
        QString text = sample ? sample->value(searched) : searched == kAccount ? digits(4, false) : chineseName();
        // A part of the text, unless that could cut a character beyond the basic plane in two.
        if (!exact && !text.isEmpty()
            && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
            // from is in [0, size) and the length is 1 to size − from. For example "张伟芳" with from
            // 1 gives "伟" or "伟芳".
            const int from = below(int(text.size()));
            text = text.mid(from, 1 + below(int(text.size()) - from));
        }
        type(t, T::IDC_SEARCH_TEXT, text);
        enter = chance(30);
        // The expected hits come from the shadow rows, using the same exact or substring rule.
        matches = [searched, exact, text](const QStringList &row) {
            return exact ? row.value(searched) == text : row.value(searched).contains(text);
        };
    } else {
        QString lower;
        QString lowerKeys = amountKeys(lower);
        if (sample) {
            lower = sample->value(kAmount);
            lowerKeys = lower;
        }
        // The lower bound is compared in cents by what the field shows, not by the keys typed.
        type(t, T::IDC_AMOUNT_LOWER, lowerKeys, lower);
        const qint64 low = typedCents(lower);
        // An exact amount search has a range of one value.
        qint64 high = low;
        if (!exact) {
            QString upper;
            QString upperKeys = amountKeys(upper);
            // The upper bound is often another entry's amount and may lie below the lower one. For
            // example, lower "50.00" and upper "20.00" should find nothing.
            if (!rows.empty() && chance(80)) {
                upper = rows[size_t(below(int(rows.size())))].value(kAmount);
                upperKeys = upper;
            }
            type(t, T::IDC_AMOUNT_UPPER, upperKeys, upper);
            high = typedCents(upper);
        }
        matches = [low, high](const QStringList &row) {
            const qint64 cents = typedCents(row.value(kAmount));
            return low <= cents && cents <= high;
        };
    }
    // enter can only be set for a text search, so Return is always pressed in the text field.
    if (enter)
        QTest::keyClick(t.item(T::IDC_SEARCH_TEXT), Qt::Key_Return);
    else
        press(t, T::IDC_SEARCH, "查询");
    std::vector<QStringList> expected;
    // The expected results keep shadow order, so the result list's order is checked as well as its
    // content.
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(expected), matches);
    compareList(QStringLiteral("result list"), t.resultList(), expected);
}

void SoakUser::returnFromSearch()
{
    showTransfer();
    CDlgPayment &t = m_window->transferPage();
    if (t.isItemVisible(T::IDC_RESULT_LIST))
        press(t, T::IDC_RETURN, "返回");
}

void SoakUser::checkBatch(bool payroll)
{
    payroll ? showPayroll() : showTransfer();
    CBatchPage &page = payroll ? static_cast<CBatchPage &>(m_window->payrollPage()) : m_window->transferPage();
    // F7 checks the batch. On an empty list no box is expected, and the marked count is read after
    // the check. The message is matched as a prefix because it goes on after the count.
    QTest::keyClick(&page, Qt::Key_F7);
    if (page.batchList()->itemCount() == 0)
        return;
    const int marked = page.batchList()->listModel()->markedRowCount();
    expectBox(marked == 0 ? QStringLiteral("本批次检查通过") : QStringLiteral("本批次有%1笔需要核对").arg(marked),
              MessageIcon::None, MessageButtons::Ok, true);
}

void SoakUser::exportList(bool payroll, bool text)
{
    payroll ? showPayroll() : showTransfer();
    CBatchPage &page = payroll ? static_cast<CBatchPage &>(m_window->payrollPage()) : m_window->transferPage();
    Shadow &shadow = payroll ? m_payroll : m_transfers;
    if (shadow.rows.empty())
        return;
    const int button = payroll ? int(text ? P::IDC_EXPORT_TEXT : P::IDC_EXPORT_EXCEL)
                               : int(text ? T::IDC_EXPORT_TEXT : T::IDC_EXPORT_EXCEL);
    // The text buttons are not offered to users; the file format is, through the command line.
    if (text)
        page.enableItem(button, true);
    // One counter serves both lists, so every export gets a new file, e.g. "payroll-3.xls".
    const QString path =
        QDir(m_fileDir).filePath(QStringLiteral("%1-%2.%3")
                                     .arg(payroll ? QStringLiteral("payroll") : QStringLiteral("transfer"))
                                     .arg(++m_exports)
                                     .arg(text ? QStringLiteral("txt") : QStringLiteral("xls")));
    // The file answer is queued before the press. If the dialog never appears, comparePrompts
    // finds the answer unused.
    m_prompts.answerFile(path);
    if (press(page, button, text ? "导出文本" : "导出Excel")) {
        // The export checks the batch first and asks when entries are marked; the marks stay.
        const int marked = page.batchList()->listModel()->markedRowCount();
        if (marked > 0)
            expectBox(QStringLiteral("本批次有%1笔记录未通过检查，仍要导出吗？").arg(marked), MessageIcon::Question,
                      MessageButtons::OkCancel);
        // The same bytes exported before are asked about; the prompts answer OK.
        QFile written(path);
        QCryptographicHash sha256(QCryptographicHash::Sha256);
        // The set holds the hash of every export so far. A new file whose bytes match an earlier
        // one must have drawn the same-content question, dated today.
        if (written.open(QIODevice::ReadOnly) && sha256.addData(&written)
            && !m_exportedSha256.insert(sha256.result()).second)
            expectBox(QStringLiteral("此文件与%1导出的文件内容相同，仍要导出吗？")
                          .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))),
                      MessageIcon::Question, MessageButtons::OkCancel);
        expectBox(text ? QStringLiteral("导出文本成功!") : QStringLiteral("导出Excel成功!"), MessageIcon::None);
        // Keeps the path, format and rows exported, for importList to bring back later.
        shadow.exports.push_back({path, text, shadow.rows});
    }
    if (text)
        page.enableItem(button, false);
}

void SoakUser::importList(bool payroll, bool text)
{
    // Only files of the same format as the chosen button can be imported.
    Shadow &shadow = payroll ? m_payroll : m_transfers;
    std::vector<const Exported *> files;
    for (const Exported &e : shadow.exports)
        if (e.text == text)
            files.push_back(&e);
    if (files.empty())
        return;
    const Exported &file = *files[size_t(below(int(files.size())))];
    payroll ? showPayroll() : showTransfer();
    CBatchPage &page = payroll ? static_cast<CBatchPage &>(m_window->payrollPage()) : m_window->transferPage();
    const int button = payroll ? int(text ? P::IDC_IMPORT_TEXT : P::IDC_IMPORT_EXCEL)
                               : int(text ? T::IDC_IMPORT_TEXT : T::IDC_IMPORT_EXCEL);
    if (text)
        page.enableItem(button, true);
    const int entries = page.batchList()->itemCount();
    // The replace question comes only when the list has entries, and sometimes it is declined.
    const bool go = entries == 0 || chance(90);
    if (entries > 0) {
        m_prompts.answerMessage(go ? IDOK : IDCANCEL);
        expectBox(QStringLiteral("导入将替换当前列表中的%1笔记录，是否继续？").arg(entries), MessageIcon::Question,
                  MessageButtons::OkCancel);
    }
    // The file answer is queued only when the import goes on; an unused answer would count as a
    // missing file dialog.
    if (go)
        m_prompts.answerFile(file.path);
    if (press(page, button, text ? "导入文本" : "导入Excel") && go) {
        expectBox(QStringLiteral("导入成功"), MessageIcon::None, MessageButtons::Ok, true);
        // The list becomes exactly the rows that were exported to that file.
        shadow.rows = file.rows;
    }
    if (text)
        page.enableItem(button, false);
}

std::vector<QStringList> SoakUser::takeRosterRows(const RosterTake &take)
{
    // Opens the roster from the list page. Posted events are delivered before checking which page
    // is on view.
    if (!press(take.listPage, take.openButton, take.openName))
        return {};
    deliverPosted();
    if (m_window->visiblePage() != CVelmoraDlg::Page::Roster)
        fault(QStringLiteral("roster"), QStringLiteral("%1 did not show the roster").arg(take.openName));
    press(take.rosterPage, take.refreshButton, "刷新");
    CListCtrl *list = take.rosterPage.rosterList();
    const int count = list->itemCount();
    // The roster should hold exactly the rows the soak saved through roster-add. The roster
    // persists across restarts, as do the shadows.
    if (size_t(count) != take.saved)
        fault(QStringLiteral("roster"),
              QStringLiteral("the %1 roster lists %2 rows, %3 were saved").arg(take.what).arg(count).arg(take.saved));
    if (count == 0)
        return {};
    std::vector<int> rows = randomRows(count, 4);
    clickRows(list, rows);
    // Sorted after clicking, so the rows taken are in list order whatever the click order was.
    std::sort(rows.begin(), rows.end());
    std::vector<QStringList> taken;
    for (int row : rows)
        taken.push_back(list->rowTexts(row));
    press(take.rosterPage, take.addButton, take.addName);
    deliverPosted();
    return taken;
}

void SoakUser::takeTransfersFromRoster()
{
    showTransfer();
    const std::vector<QStringList> taken = takeRosterRows(
        {m_window->transferPage(), T::IDC_OPEN_ROSTER, "打开账户名册", m_window->rosterWindow().transferRosterPage(),
         TR::IDC_REFRESH, TR::IDC_ADD_TRANSFER, "添加到批量转账", m_transfers.roster.size(), "payee"});
    // Each taken row is mapped back by the account and purpose roster columns to the saved form
    // row, which is what the list should gain. Rows are appended in order, so a later row is
    // checked against rows added earlier in the same loop.
    for (const QStringList &cells : taken) {
        const auto saved = m_transfers.roster.find(cells.value(kRosterAccount) + u'|' + cells.value(kRosterPurpose));
        if (saved == m_transfers.roster.end()) {
            fault(QStringLiteral("roster"),
                  QStringLiteral("the payee roster lists a row never saved: %1").arg(cells.join(u'|')));
            continue;
        }
        const QString key = transferKey(saved->second);
        const bool listed = std::any_of(m_transfers.rows.begin(), m_transfers.rows.end(),
                                        [&key](const QStringList &r) { return transferKey(r) == key; });
        if (listed)
            expectBox(QStringLiteral("已存在此条记录"), MessageIcon::Warning);
        else
            m_transfers.rows.push_back(saved->second);
    }
}

void SoakUser::takePayrollFromRoster()
{
    showPayroll();
    const std::vector<QStringList> taken =
        takeRosterRows({m_window->payrollPage(), P::IDC_OPEN_ROSTER, "打开代发工资账户名册",
                        m_window->rosterWindow().payrollRosterPage(), PR::IDC_REFRESH, PR::IDC_ADD_PAYROLL,
                        "添加到代发工资", m_payroll.roster.size(), "payroll"});
    for (const QStringList &cells : taken) {
        const auto saved = m_payroll.roster.find(cells.value(kRosterEmployeeId));
        if (saved == m_payroll.roster.end()) {
            fault(QStringLiteral("roster"),
                  QStringLiteral("the payroll roster lists a row never saved: %1").arg(cells.join(u'|')));
            continue;
        }
        const QString &id = saved->first;
        const bool listed = std::any_of(m_payroll.rows.begin(), m_payroll.rows.end(),
                                        [&id](const QStringList &r) { return r.value(kEmployeeId) == id; });
        // A zero or unparsable amount (value_or(0)) is refused before the duplicate check, e.g. a
        // saved "0.00".
        if (cellCents(saved->second.value(kPayAmount)).value_or(0) == 0)
            expectBox(QStringLiteral("请输入金额"), MessageIcon::None);
        else if (listed)
            expectBox(QStringLiteral("已经添加此员工记录"), MessageIcon::Information);
        else
            m_payroll.rows.push_back(saved->second);
    }
}

void SoakUser::restart(bool settled)
{
    // A settled restart first waits until the session file holds both shadow lists.
    if (settled)
        compareSessionFile();
    closeWindow();
    openWindow();
    ++m_restarts;
    // Undo goes back no further than the lists the program started with.
    for (Shadow *shadow : {&m_transfers, &m_payroll}) {
        shadow->undo.clear();
        shadow->redo.clear();
    }
}

void SoakUser::keepUndoStep(Shadow &shadow, std::vector<QStringList> &&before)
{
    // A step that left the rows unchanged records nothing. Otherwise the oldest step is dropped
    // beyond BatchListModel::kUndoSteps, and a new change clears redo.
    if (before == shadow.rows)
        return;
    shadow.undo.push_back(std::move(before));
    if (shadow.undo.size() > BatchListModel::kUndoSteps)
        shadow.undo.erase(shadow.undo.begin());
    shadow.redo.clear();
}

void SoakUser::undoList(bool payroll, bool redo)
{
    payroll ? showPayroll() : showTransfer();
    CBatchPage &page = payroll ? static_cast<CBatchPage &>(m_window->payrollPage()) : m_window->transferPage();
    Shadow &shadow = payroll ? m_payroll : m_transfers;
    // The key is always sent. With nothing to undo or redo the shadow stays as it is, and the
    // window should not change either.
    QTest::keyClick(&page, redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
    auto &from = redo ? shadow.redo : shadow.undo;
    auto &to = redo ? shadow.undo : shadow.redo;
    if (from.empty())
        return;
    to.push_back(std::move(shadow.rows));
    shadow.rows = std::move(from.back());
    from.pop_back();
}

void SoakUser::compareSessionFile()
{
    const auto written = [this] {
        // A list missing from the file counts as empty, so two empty shadows match a file with no
        // lists.
        const SessionContents kept = readSessionFile(sessionFilePath());
        std::vector<QStringList> transfers;
        std::vector<QStringList> payroll;
        for (const SessionList &list : kept.lists) {
            if (list.key == kTransferKey)
                transfers = list.rows;
            else if (list.key == kPayrollKey)
                payroll = list.rows;
        }
        return transfers == m_transfers.rows && payroll == m_payroll.rows;
    };
    QElapsedTimer waited;
    waited.start();
    while (!written()) {
        // Polls every 50 ms for up to 20 settle periods before calling it a fault.
        if (waited.elapsed() > 20 * BatchSession::kSettleMs) {
            fault(QStringLiteral("session file"),
                  QStringLiteral("the session file does not hold the lists %1 ms after the last change")
                      .arg(waited.elapsed()));
            return;
        }
        QTest::qWait(50);
    }
}

void SoakUser::verify()
{
    // Posted events are delivered first so updates queued by the action show before the
    // comparison.
    deliverPosted();
    CDlgPayment &t = m_window->transferPage();
    CDlgDaifa &p = m_window->payrollPage();
    compareList(QStringLiteral("transfer list"), t.transferList(), m_transfers.rows);
    compareList(QStringLiteral("payroll list"), p.payrollList(), m_payroll.rows);
    const bool results = t.isItemVisible(T::IDC_RESULT_LIST);
    // The labels are checked against whichever list is on view, the result list or the transfer
    // list.
    compareLabels(results ? QStringLiteral("transfer page (result list)") : QStringLiteral("transfer page"), t,
                  T::IDC_COUNT, T::IDC_TOTAL, results ? t.resultList() : t.transferList(), kAmount);
    compareLabels(QStringLiteral("payroll page"), p, P::IDC_COUNT, P::IDC_TOTAL, p.payrollList(), kPayAmount);
    if (results)
        compareResults();
    else
        m_standing.erase(QStringLiteral("results"));
    comparePrompts();
}

void SoakUser::compareList(const QString &name, CListCtrl *list, std::vector<QStringList> &expected)
{
    const std::vector<QStringList> actual = listRows(*list);
    if (actual == expected)
        return;
    // at is the first differing row, or the shorter list's size when one list is a prefix of the
    // other.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    fault(QStringLiteral("list"), QStringLiteral("%1 holds %2 rows, expected %3; row %4 is %5, expected %6")
                                      .arg(name)
                                      .arg(actual.size())
                                      .arg(expected.size())
                                      .arg(at)
                                      .arg(rowsText(actual, at), rowsText(expected, at)));
    // expected is the shadow itself for the two lists, so later steps are checked from the
    // window's contents and the same difference is not reported on every step.
    expected = actual;  // go on from what the window holds
}

void SoakUser::compareLabels(const QString &name, CDialogEx &page, int countId, int totalId, const CListCtrl *list,
                             int amountColumn)
{
    // The figures come from the rows on view, not the shadow, so the labels are checked against
    // what the user sees.
    const ListFigures figures = listFigures(listRows(*list), amountColumn);
    if (!figures.badAmount.isEmpty())
        fault(QStringLiteral("amount cell"),
              QStringLiteral("%1: an amount is not in list form: \"%2\"").arg(name, figures.badAmount));
    const QString count = page.itemText(countId);
    const QString total = page.itemText(totalId);
    if (count == figures.count && total == figures.total) {
        m_standing.erase(name);
        return;
    }
    standingFault(name, QStringLiteral("labels"),
                  QStringLiteral("%1: the labels show %2 entries, %3; the list on view holds %4, %5")
                      .arg(name, count, total, figures.count, figures.total));
}

// A difference identical to the last one under the same check is not reported again, so a lasting
// mismatch counts once, at the step that caused it. It is reported again when its text changes or
// after the check has matched once.
void SoakUser::standingFault(const QString &check, const QString &kind, const QString &what)
{
    // The same difference as after the last step stands from the step that caused it.
    QString &last = m_standing[check];
    if (last == what)
        return;
    last = what;
    fault(kind, what);
}

// Every result on view is an entry of the transfer list.
void SoakUser::compareResults()
{
    // Each result uses up one equal entry, so two identical results need two identical entries in
    // the transfer list.
    std::vector<QStringList> entries = m_transfers.rows;
    for (const QStringList &result : listRows(*m_window->transferPage().resultList())) {
        const auto found = std::find(entries.begin(), entries.end(), result);
        if (found == entries.end()) {
            standingFault(QStringLiteral("results"), QStringLiteral("results"),
                          QStringLiteral("the result list shows %1, which the transfer list does not hold")
                              .arg(result.join(u'|')));
            return;
        }
        entries.erase(found);
    }
    m_standing.erase(QStringLiteral("results"));
}

void SoakUser::comparePrompts()
{
    std::vector<PromptRecord> boxes;
    for (const PromptRecord &r : m_prompts.records)
        if (r.kind == PromptKind::MessageBox)
            boxes.push_back(r);
    // Counts must be equal and every box must match text (or prefix), icon and buttons in queued
    // order.
    bool same = boxes.size() == m_expected.size();
    for (size_t i = 0; same && i < boxes.size(); ++i) {
        const ExpectedBox &e = m_expected[i];
        same = (e.prefix ? boxes[i].text.startsWith(e.text) : boxes[i].text == e.text) && boxes[i].icon == e.icon
               && boxes[i].buttons == e.buttons;
    }
    if (!same) {
        QStringList expected;
        for (const ExpectedBox &e : m_expected)
            expected << QStringLiteral("[%1%2 icon %3 buttons %4]")
                            .arg(e.text, e.prefix ? QStringLiteral("…") : QString())
                            .arg(int(e.icon))
                            .arg(int(e.buttons));
        fault(QStringLiteral("message boxes"),
              QStringLiteral("message boxes %1, expected %2")
                  .arg(boxesText(m_prompts.records),
                       expected.isEmpty() ? QStringLiteral("(none)") : expected.join(u' ')));
    }
    // A file answer still queued means the step expected a file dialog that never appeared.
    if (!m_prompts.fileAnswers.empty())
        fault(QStringLiteral("file dialog"), QStringLiteral("a file dialog the action needs was not shown"));
}
