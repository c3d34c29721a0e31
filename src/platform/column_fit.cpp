/*
 * Keeps a report list's columns sized. Each column has a base width, either its starting width or
 * one the user set, and share gives the viewport's spare width to columns whose widest text
 * exceeds their base. The rightmost shown column is left out of that sharing. Widest texts are
 * cached in m_widestText; each is measured lazily over at most 2000 likely-widest rows, widened on
 * insertion, and forgotten on removals, resets, layout, header, data and font changes. Model and
 * header signals go through shareLater, which folds a burst into one share on the next event-loop
 * turn, while viewport resizes share at once.
 */
#include "platform/column_fit.h"

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "platform/list_ctrl.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The longest account a list holds: 19 digits.
constexpr int kAccountDigits = 19;

// What a cell adds to its text: the style's text margins either side, and the grid line.
int cellMargins(const CListCtrl &list)
{
    // Each side's margin is the focus frame margin plus one. For example, a margin of 2 with the
    // grid shown gives 2 × 3 + 1 = 7 pixels.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return 2 * margin + (list.showGrid() ? 1 : 0);
}

// A text's width in Latin characters, as a cheap guess: a CJK character takes about two.
int roughWidth(QStringView text)
{
    int width = 0;
    for (QChar c : text)
        width += c.unicode() < 0x1100 ? 1 : 2;
    return width;
}

// The rows whose texts are the widest by the guess, at most kMeasuredRows of them: measuring
// every text of a list of 50,000 entries would hold the window up at every delete or change.
std::vector<int> likelyWidestRows(const BatchListModel &model, int column)
{
    constexpr size_t kMeasuredRows = 2000;
    std::vector<std::pair<int, int>> rough(size_t(model.rowCount()));  // guess, row
    for (int row = 0; row < model.rowCount(); ++row)
        rough[size_t(row)] = {roughWidth(model.itemTextView(row, column)), row};
    if (rough.size() > kMeasuredRows) {
        // nth_element with std::greater moves the kMeasuredRows largest guesses to the front, in
        // no particular order, and resize keeps only those. With 2500 rows, 500 go unmeasured.
        std::nth_element(rough.begin(), rough.begin() + kMeasuredRows, rough.end(), std::greater<>());
        rough.resize(kMeasuredRows);
    }
    std::vector<int> rows;
    rows.reserve(rough.size());
    for (const auto &[guess, row] : rough)
        rows.push_back(row);
    return rows;
}

}  // namespace

int startingColumnWidth(const ListColumn &column, const CListCtrl &list)
{
    // Only a header that is exactly 账号 is widened; every other column keeps its table width.
    if (QStringView(column.header) != u"账号")
        return column.width;
    // Nineteen zeros are measured in the list's own font plus cell margins, and a wider table
    // width still wins.
    const int digits = list.fontMetrics().horizontalAdvance(QString(kAccountDigits, u'0'));
    return std::max(column.width, digits + cellMargins(list));
}

ColumnFit &ColumnFit::install(CListCtrl &list)
{
    // A second install returns the existing child, so the signals below are never connected twice.
    if (ColumnFit *fit = of(list))
        return *fit;
    // The object is parented to the list, which deletes it.
    return *new ColumnFit(list);
}

ColumnFit *ColumnFit::of(const CListCtrl &list)
{
    return list.findChild<ColumnFit *>(QString(), Qt::FindDirectChildrenOnly);
}

ColumnFit::ColumnFit(CListCtrl &list) : QObject(&list), m_list(list), m_viewport(list.viewport())
{
    followColumns();
    QHeaderView *header = list.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { onSectionResized(column, width); });
    connect(header, &QHeaderView::sectionMoved, this, &ColumnFit::shareLater);
    // The view's own fit measures only the rows near the view; this one measures them all.
    disconnect(header, &QHeaderView::sectionHandleDoubleClicked, &list, nullptr);
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, &ColumnFit::fitToWidestText);

    const QAbstractItemModel *model = list.model();
    // Inserted rows can only widen a cached width, so they widen in place. Every signal that can
    // narrow a text drops the cache instead.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        widenWidest(first, last);
        shareLater();
    });
    const auto remeasure = [this] {
        forgetWidest();
        shareLater();
    };
    connect(model, &QAbstractItemModel::modelReset, this, remeasure);
    connect(model, &QAbstractItemModel::layoutChanged, this, remeasure);
    connect(model, &QAbstractItemModel::rowsRemoved, this, remeasure);
    connect(model, &QAbstractItemModel::columnsInserted, this, remeasure);
    connect(model, &QAbstractItemModel::columnsRemoved, this, remeasure);
    connect(model, &QAbstractItemModel::headerDataChanged, this, remeasure);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                // An empty roles list means any role changed, so it counts; only a listed set
                // without the display role is ignored.
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))
                    return;  // marks change no text
                // Only the changed columns already tracked are forgotten.
                for (int column = from.column(); column <= to.column() && column < int(m_widestText.size()); ++column)
                    m_widestText[size_t(column)] = -1;
                shareLater();
            });
    m_viewport->installEventFilter(this);
    list.installEventFilter(this);
}

bool ColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    // Viewport resizes share at once, so columns follow a window being dragged. The filter always
    // returns false, so every event still reaches its target.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        share();
    else if (watched == &m_list && event->type() == QEvent::FontChange) {
        forgetWidest();
        shareLater();
    }
    return false;
}

void ColumnFit::followColumns()
{
    const size_t count = size_t(m_list.columnCount());
    // New columns take their present width as base and are not user-set; removed columns are cut
    // from the end, and new entries in m_widestText start at -1.
    while (m_base.size() < count) {
        m_base.push_back(m_list.columnWidth(int(m_base.size())));
        m_userSet.push_back(false);
    }
    m_base.resize(count);
    m_userSet.resize(count);
    m_widestText.resize(count, -1);
}

void ColumnFit::setUserWidth(int column, int width)
{
    // When the width already matches, the header emits no sectionResized, so onSectionResized is
    // called directly to still record the width as the user's.
    if (m_list.columnWidth(column) != width)
        m_list.setColumnWidth(column, width);  // told by the header
    else
        onSectionResized(column, width);
}

int ColumnFit::baseWidth(int column) const
{
    return column < int(m_base.size()) ? m_base[size_t(column)] : m_list.columnWidth(column);
}

int ColumnFit::widestTextWidth(int column)
{
    followColumns();
    if (column < 0 || column >= int(m_widestText.size()))
        return 0;
    int &widest = m_widestText[size_t(column)];
    // A measured width is at least the header's size hint, so a fit never cuts the header text.
    if (widest < 0) {
        const BatchListModel &model = *m_list.listModel();
        const QFontMetrics metrics = m_list.fontMetrics();
        int text = 0;
        for (int row : likelyWidestRows(model, column))
            text = std::max(text, metrics.horizontalAdvance(model.itemTextView(row, column).toString()));
        widest = std::max(text + cellMargins(m_list), m_list.horizontalHeader()->sectionSizeHint(column));
    }
    return widest;
}

void ColumnFit::forgetWidest()
{
    followColumns();
    std::fill(m_widestText.begin(), m_widestText.end(), -1);
}

void ColumnFit::widenWidest(int firstRow, int lastRow)
{
    followColumns();
    const BatchListModel &model = *m_list.listModel();
    const QFontMetrics metrics = m_list.fontMetrics();
    const int margins = cellMargins(m_list);
    for (size_t column = 0; column < m_widestText.size(); ++column) {
        int &widest = m_widestText[column];
        // Unmeasured columns are skipped, since their next full measure includes the new rows.
        if (widest < 0)
            continue;  // measured in full when needed
        for (int row = firstRow; row <= lastRow; ++row)
            widest =
                std::max(widest, metrics.horizontalAdvance(model.itemTextView(row, int(column)).toString()) + margins);
    }
}

void ColumnFit::shareLater()
{
    if (m_shareQueued)
        return;
    m_shareQueued = true;
    // The timer is tied to this object, so it does not fire after this object is deleted.
    QTimer::singleShot(0, this, [this] {
        m_shareQueued = false;
        share();
    });
}

void ColumnFit::share()
{
    if (m_sharing)
        return;  // a resize of the viewport that this sharing caused
    followColumns();
    const QHeaderView *header = m_list.horizontalHeader();
    int last = -1;
    // Walking visual positions from the right finds the rightmost shown column, whatever columns
    // the user moved.
    for (int visual = header->count() - 1; visual >= 0 && last < 0; --visual) {
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            last = header->logicalIndex(visual);
    }
    if (last < 0)
        return;
    const int count = int(m_base.size());
    // The room beyond every column's base width, the last column's included.
    int room = m_list.viewport()->width();
    for (int column = 0; column < count; ++column) {
        if (!header->isSectionHidden(column))
            room -= m_base[size_t(column)];
    }
    std::vector<int> wanted(size_t(count), 0);
    qint64 totalWanted = 0;
    // With no room, every wanted stays 0, so each shared column is set back to its base.
    if (room > 0) {
        for (int column = 0; column < count; ++column) {
            if (column == last || m_userSet[size_t(column)] || header->isSectionHidden(column))
                continue;
            wanted[size_t(column)] = std::max(0, widestTextWidth(column) - m_base[size_t(column)]);
            totalWanted += wanted[size_t(column)];
        }
    }
    // Each cut column gets all it wants when the room holds it, else its share of the room.
    m_sharing = true;
    for (int column = 0; column < count; ++column) {
        if (column == last || header->isSectionHidden(column))
            continue;
        const qint64 want = wanted[size_t(column)];
        // For example, a room of 150 with wants of 100 and 200 (total 300) gives extras of 100 ×
        // 150 / 300 = 50 and 200 × 150 / 300 = 100, while a room of 400 would give both in full.
        // The qint64 type keeps want × room from overflowing.
        const int extra = totalWanted == 0 ? 0 : totalWanted <= room ? int(want) : int(want * room / totalWanted);
        const int width = m_base[size_t(column)] + extra;
        if (m_list.columnWidth(column) != width)
            m_list.setColumnWidth(column, width);
    }
    m_sharing = false;
}

void ColumnFit::onSectionResized(int column, int width)
{
    if (m_sharing)
        return;
    followColumns();
    const QHeaderView *header = m_list.horizontalHeader();
    // Columns beyond the bookkeeping and the rightmost visual column are not recorded.
    if (column >= int(m_base.size()) || header->visualIndex(column) == header->count() - 1)
        return;  // the last column's width is the view's rest
    m_base[size_t(column)] = width;
    // From here on, share never widens this column.
    m_userSet[size_t(column)] = true;
    emit userWidthChanged(column, width);
    shareLater();
}

void ColumnFit::fitToWidestText(int column)
{
    // When the width changes, the header's signal passes it to onSectionResized, making it the
    // user's base width.
    m_list.setColumnWidth(column, widestTextWidth(column));
}
