#include "platform/dialog_ex.h"

#include "platform/app_message_event.h"
#include "platform/combo_strings.h"
#include "platform/control_builder.h"
#include "platform/label_names.h"
#include "platform/list_ctrl.h"
#include "platform/page_growth.h"
#include "platform/prompts.h"
#include "platform/tab_ctrl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct CDialogEx::Private {
    DialogTemplate dialogTemplate;
    QHash<int, QWidget *> items;
    bool created = false;
    std::optional<int> endedResult;  // set by endDialog, so that an end during initialisation is seen
    bool enterAndEscapeIgnored = false;
    int handlerDepth = 0;                           // handlers of this window running, nested ones included
    std::deque<std::function<void()>> pendingWork;  // posted work waiting for the handlers to return
    std::optional<PageGrowth> growth;               // a child page's: how it takes room beyond its base size
    QSize baseSize;                                 // the area it was first placed over
};

namespace {

// The event that carries a posted call to its window.
class PostedCallEvent : public QEvent {
public:
    explicit PostedCallEvent(std::function<void()> call) : QEvent(eventType()), call(std::move(call)) {}
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    std::function<void()> call;
};

// Counts a running handler for as long as it runs, also when it raises.
class HandlerScope {
public:
    explicit HandlerScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~HandlerScope() { --m_depth; }
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

private:
    int &m_depth;
};

// Template point sizes at the 96 dpi the dialog units assume, so that text fits
// the fixed pixel geometry whatever the screen reports.
QFont templateFont(const DialogTemplate &dialogTemplate)
{
    QFont font(dialogTemplate.fontFace);
    font.setPixelSize(static_cast<int>(std::lround(dialogTemplate.pointSize * 96.0 / 72.0)));
    return font;
}

// Checking a radio button clears the others of its group; a user's click on a
// checked radio button keeps it checked. Unchecking from code may leave none checked.
// The group is a non-exclusive button group of auto-exclusive buttons: Qt then keeps no
// rule of its own, arrow keys move within the group, and a screen reader hears radio buttons.
void joinRadioGroup(const std::vector<QRadioButton *> &group, QWidget *dialog)
{
    auto *buttons = new QButtonGroup(dialog);
    buttons->setExclusive(false);
    for (QRadioButton *radio : group) {
        buttons->addButton(radio);
        radio->setAutoExclusive(true);
        QObject::connect(radio, &QAbstractButton::toggled, radio, [radio, group](bool checked) {
            if (!checked)
                return;
            for (QRadioButton *other : group)
                if (other != radio)
                    other->setChecked(false);
        });
        QObject::connect(radio, &QAbstractButton::clicked, radio, [radio](bool checked) {
            if (!checked)
                radio->setChecked(true);
        });
    }
}

// A label's "&" marks a mnemonic, as on any static text: the key moves the focus to
// the next control of the template, which Qt does through the label's buddy.
void linkMnemonicLabels(const BuiltControls &built)
{
    for (size_t i = 0; i < built.size(); ++i) {
        auto *label = qobject_cast<QLabel *>(built[i].second);
        if (!label || built[i].first->kind != ControlKind::Label || !label->text().contains(QLatin1Char('&')))
            continue;
        for (size_t next = i + 1; next < built.size(); ++next) {
            if (built[next].second->focusPolicy() & Qt::TabFocus) {
                label->setBuddy(built[next].second);
                break;
            }
        }
    }
}

}  // namespace

CDialogEx::CDialogEx(const DialogTemplate &dialogTemplate, QWidget *parent)
    : QDialog(parent), d(new Private{dialogTemplate, {}, false, std::nullopt, false, 0, {}, std::nullopt, QSize()})
{
    const DialogBaseUnits base = dialogBaseUnits(dialogTemplate.fontFace, dialogTemplate.pointSize);
    if (dialogTemplate.child) {
        // A page inside another window: no frame, hidden until its owner shows it.
        setWindowFlags(Qt::Widget);
        setVisible(false);
        // A page paints its own dialog background, not whatever its parent draws behind it.
        setAutoFillBackground(true);
        move(0, 0);  // placed: a shown page is never re-centred like a dialog window
    } else {
        Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (dialogTemplate.minimizeBox)
            flags |= Qt::WindowMinimizeButtonHint;
        if (dialogTemplate.sizable)
            flags |= Qt::WindowMaximizeButtonHint;
        setWindowFlags(flags);
        setWindowTitle(dialogTemplate.caption);
    }
    setFont(templateFont(dialogTemplate));
    const QSize size = dialogUnitsToPixels(QSize(dialogTemplate.cx, dialogTemplate.cy), base);
    if (dialogTemplate.sizable && !dialogTemplate.child)
        resize(size);
    else
        setFixedSize(size);

    std::map<int, std::vector<QRadioButton *>> radioGroups;
    std::vector<QWidget *> groupBoxes;
    BuiltControls built;
    for (const ControlTemplate &control : d->dialogTemplate.controls) {
        QWidget *widget = buildControl(control, this, base);
        built.emplace_back(&control, widget);
        if (control.id > 0)
            d->items.insert(control.id, widget);
        if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            if (control.radioGroup != 0)
                radioGroups[control.radioGroup].push_back(radio);
            else
                joinRadioGroup({radio}, this);  // a group of its own
        }
        if (control.kind == ControlKind::GroupBox)
            groupBoxes.push_back(widget);
    }
    for (const auto &[group, radios] : radioGroups)
        joinRadioGroup(radios, this);
    linkMnemonicLabels(built);
    nameFieldsByLabels(built);
    if (dialogTemplate.child)
        d->growth.emplace(built);
    // Frames lie below the controls they enclose, so that those stay clickable.
    for (auto it = groupBoxes.rbegin(); it != groupBoxes.rend(); ++it)
        (*it)->lower();
}

CDialogEx::~CDialogEx()
{
    delete d;
}

const DialogTemplate &CDialogEx::dialogTemplate() const
{
    return d->dialogTemplate;
}

QSize CDialogEx::templateSize() const
{
    const DialogBaseUnits base = dialogBaseUnits(d->dialogTemplate.fontFace, d->dialogTemplate.pointSize);
    return dialogUnitsToPixels(QSize(d->dialogTemplate.cx, d->dialogTemplate.cy), base);
}

QWidget *CDialogEx::item(int id) const
{
    return d->items.value(id, nullptr);
}

void CDialogEx::showItem(int id, bool show)
{
    if (QWidget *widget = item(id))
        widget->setVisible(show);
}

void CDialogEx::enableItem(int id, bool enable)
{
    if (QWidget *widget = item(id))
        widget->setEnabled(enable);
}

void CDialogEx::enableItems(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        enableItem(id, enable);
}

bool CDialogEx::isItemEnabled(int id) const
{
    const QWidget *widget = item(id);
    return widget && widget->isEnabled();
}

bool CDialogEx::isItemVisible(int id) const
{
    const QWidget *widget = item(id);
    return widget && !widget->isHidden();
}

void CDialogEx::checkItem(int id, bool checked)
{
    if (auto *button = itemAs<QAbstractButton>(id))
        button->setChecked(checked);
}

bool CDialogEx::isItemChecked(int id) const
{
    const auto *button = itemAs<QAbstractButton>(id);
    return button && button->isChecked();
}

QString CDialogEx::itemText(int id) const
{
    QWidget *widget = item(id);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    return QString();
}

void CDialogEx::setItemText(int id, const QString &text)
{
    QWidget *widget = item(id);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            // A drop-down list shows only its items: select the item the text names
            // (exactly, else the first starting with it); an unknown text changes nothing.
            int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index < 0 && !text.isEmpty())
                index = combo->findText(text, Qt::MatchStartsWith);
            if (index >= 0)
                combo->setCurrentIndex(index);
        }
    } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
        box->setTitle(text);
    }
}

void CDialogEx::focusItem(int id)
{
    QWidget *widget = item(id);
    if (!widget)
        return;
    widget->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

bool CDialogEx::updateData(bool saveAndValidate)
{
    doDataExchange(saveAndValidate);
    return true;
}

void CDialogEx::ddxText(bool save, int id, QString &value, int maxLength)
{
    if (save) {
        value = itemText(id);
        if (maxLength >= 0 && value.size() > maxLength)
            value.truncate(maxLength);
        return;
    }
    if (maxLength >= 0) {
        QWidget *widget = item(id);
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
            widget = combo->lineEdit();
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->setMaxLength(maxLength);
    }
    setItemText(id, value);
}

bool CDialogEx::create()
{
    if (d->created)
        return true;
    d->created = true;
    return onInitDialog();
}

bool CDialogEx::isCreated() const
{
    return d->created;
}

void CDialogEx::moveWindow(const QRect &area)
{
    if (!d->baseSize.isValid())
        d->baseSize = area.size();
    setMinimumSize(area.size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(area);
}

void CDialogEx::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (d->growth && d->baseSize.isValid())
        d->growth->apply(size() - d->baseSize);
}

int CDialogEx::doModal()
{
    d->endedResult.reset();
    create();
    // A dialog that ended itself while initialising is never shown.
    if (d->endedResult)
        return *d->endedResult;
    const int result = exec();
    return result == QDialog::Rejected ? IDCANCEL : result;
}

void CDialogEx::endDialog(int result)
{
    d->endedResult = result;
    done(result);
}

bool CDialogEx::defWindowProc(int message, quintptr wParam, qintptr lParam)
{
    Q_UNUSED(message);
    Q_UNUSED(wParam);
    Q_UNUSED(lParam);
    return false;
}

void CDialogEx::postCall(std::function<void()> call)
{
    QCoreApplication::postEvent(this, new PostedCallEvent(std::move(call)));
}

void CDialogEx::runHandler(const std::function<void()> &handler)
{
    {
        HandlerScope scope(d->handlerDepth);
        handler();
    }
    if (d->handlerDepth == 0)
        runPendingWork();
}

void CDialogEx::deliver(std::function<void()> work)
{
    d->pendingWork.push_back(std::move(work));
    if (d->handlerDepth == 0)
        runPendingWork();
}

void CDialogEx::runPendingWork()
{
    // Work runs as a handler, so work that arrives meanwhile joins the queue at its end.
    while (!d->pendingWork.empty()) {
        const std::function<void()> work = std::move(d->pendingWork.front());
        d->pendingWork.pop_front();
        HandlerScope scope(d->handlerDepth);
        work();
    }
}

void CDialogEx::onClicked(int id, std::function<void()> handler)
{
    QWidget *widget = item(id);
    auto call = [this, handler] { runHandler(handler); };
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        connect(button, &QAbstractButton::clicked, this, call);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        connect(combo, &QComboBox::activated, this, call);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        connect(edit, &QLineEdit::textChanged, this, call);
    else if (auto *list = qobject_cast<CListCtrl *>(widget))
        connect(list, &CListCtrl::itemClicked, this, call);
    else if (auto *tab = qobject_cast<CTabCtrl *>(widget))
        connect(tab, &CTabCtrl::selChange, this, call);
}

int CDialogEx::addString(int id, const QString &text)
{
    if (auto *combo = itemAs<QComboBox>(id))
        return addComboString(combo, text);
    if (auto *tab = itemAs<CTabCtrl>(id))
        return tab->insertItem(tab->itemCount(), text);
    return -1;
}

void CDialogEx::setCurSel(int id, int index)
{
    if (auto *combo = itemAs<QComboBox>(id))
        combo->setCurrentIndex(index);
    else if (auto *tab = itemAs<CTabCtrl>(id))
        tab->setCurSel(index);
}

int CDialogEx::curSel(int id) const
{
    if (auto *combo = itemAs<QComboBox>(id))
        return combo->currentIndex();
    if (auto *tab = itemAs<CTabCtrl>(id))
        return tab->curSel();
    return -1;
}

bool CDialogEx::event(QEvent *e)
{
    if (e->type() == AppMessageEvent::eventType()) {
        const auto *message = static_cast<AppMessageEvent *>(e);
        deliver([this, m = message->message, w = message->wParam, l = message->lParam] { defWindowProc(m, w, l); });
        return true;
    }
    if (e->type() == PostedCallEvent::eventType()) {
        deliver(std::move(static_cast<PostedCallEvent *>(e)->call));
        return true;
    }
    return QDialog::event(e);
}

void CDialogEx::ignoreEnterAndEscape()
{
    d->enterAndEscapeIgnored = true;
}

void CDialogEx::keyPressEvent(QKeyEvent *e)
{
    const bool enterOrEscape = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
    if (d->enterAndEscapeIgnored && enterOrEscape) {
        e->accept();
        return;
    }
    if (d->dialogTemplate.child) {
        // A page never closes itself: Enter is swallowed (a focused push button has
        // clicked itself already), Esc goes on to the window that holds the page.
        const int key = e->key();
        if (e->modifiers() == Qt::NoModifier || (e->modifiers() & Qt::KeypadModifier)) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                e->accept();
                return;
            }
            if (key == Qt::Key_Escape) {
                e->ignore();
                return;
            }
        }
        QWidget::keyPressEvent(e);
        return;
    }
    QDialog::keyPressEvent(e);
}
