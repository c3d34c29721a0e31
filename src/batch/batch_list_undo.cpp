// Undo and redo of a list's rows: a step opens at the first change of a turn of the event
// loop with the list as it was, and closes after the turn (or when a hold ends) keeping only
// the rows that differ, between the rows both ends share.

#include "batch/batch_list_model.h"

#include <QMetaObject>

#include <algorithm>
#include <iterator>

namespace {

// A row past the end of marks reads as an empty string, so a list with no marks vector compares
// like one whose rows are all unmarked.
QString markAt(const std::vector<QString> &marks, size_t row)
{
    return row < marks.size() ? marks[row] : QString();
}

// The pointer test lets a row left untouched since beforeChange match without comparing text,
// because the snapshot's copy still shares its data.
bool sameRow(const QString &a, const QString &b)
{
    return a.constData() == b.constData() || a == b;
}

bool anyMark(const std::vector<QString> &marks)
{
    return std::any_of(marks.begin(), marks.end(), [](const QString &m) { return !m.isEmpty(); });
}

// Takes [position, position + length) out of texts.
std::vector<QString> takeRange(std::vector<QString> &texts, size_t position, size_t length)
{
    // position + length must not pass texts.size(); the strings are moved out first and erase then
    // removes their emptied slots.
    const auto first = texts.begin() + std::ptrdiff_t(position);
    const auto last = first + std::ptrdiff_t(length);
    std::vector<QString> taken(std::make_move_iterator(first), std::make_move_iterator(last));
    texts.erase(first, last);
    return taken;
}

void insertRange(std::vector<QString> &texts, size_t position, std::vector<QString> &&range)
{
    texts.insert(texts.begin() + std::ptrdiff_t(position), std::make_move_iterator(range.begin()),
                 std::make_move_iterator(range.end()));
}

}  // namespace

// Turning undo off drops the open step and both stacks, so enabling it again starts with no
// history.
void BatchListModel::setUndoEnabled(bool enabled)
{
    m_undoEnabled = enabled;
    if (!enabled)
        clearUndo();
}

// While held, the queued close from beforeChange does nothing, so changes over several turns of
// the event loop gather into one step; releasing the hold closes it at once.
void BatchListModel::holdUndoStep(bool hold)
{
    m_undoHeld = hold;
    if (!hold)
        closeUndoStep();
}

// An open step counts as undoable before it is closed, because undo() closes it first; if it then
// holds no change, undo() returns false.
bool BatchListModel::canUndo() const
{
    return !m_undo.empty() || m_beforeStep.has_value();
}

// Redo waits for the open step to close, since closing one that changed rows clears the redo
// stack.
bool BatchListModel::canRedo() const
{
    return !m_redo.empty() && !m_beforeStep.has_value();
}

void BatchListModel::clearUndo()
{
    m_beforeStep.reset();
    m_undo.clear();
    m_redo.clear();
}

// Only the first change of a step takes the snapshot; the close is queued so it runs after the
// current event, once every change of this turn is in. With opens false, no new step starts, but
// the change still joins a step that is already open.
void BatchListModel::beforeChange(bool opens)
{
    if (!m_undoEnabled || m_beforeStep || !opens)
        return;
    m_beforeStep = ListState{m_rows, m_marks};
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A hold set in the meantime leaves the step open for holdUndoStep(false) to close.
            if (!m_undoHeld)
                closeUndoStep();
        },
        Qt::QueuedConnection);
}

void BatchListModel::closeUndoStep()
{
    if (!m_beforeStep)
        return;
    ListState before = std::move(*m_beforeStep);
    m_beforeStep.reset();
    const size_t was = before.rows.size();
    const size_t now = m_rows.size();
    const auto same = [&](size_t b, size_t n) {
        return sameRow(before.rows[b], m_rows[n]) && markAt(before.marks, b) == markAt(m_marks, n);
    };
    // Leading rows that match are counted, then trailing ones, with the suffix bounded by was -
    // prefix and now - prefix so the two spans never overlap. Example: before A B C D, now A X D
    // gives prefix 1 and suffix 1, so the step keeps position 1, length 1 and the old rows B C.
    size_t prefix = 0;
    while (prefix < was && prefix < now && same(prefix, prefix))
        ++prefix;
    size_t suffix = 0;
    while (suffix < was - prefix && suffix < now - prefix && same(was - 1 - suffix, now - 1 - suffix))
        ++suffix;
    if (prefix + suffix == was && was == now)
        return;  // nothing changed
    UndoStep step;
    step.position = prefix;
    // The step keeps the span's length in the current list and the old rows it replaced, which is
    // all applyStep needs to swap them back.
    step.length = now - prefix - suffix;
    step.rows.assign(std::make_move_iterator(before.rows.begin() + std::ptrdiff_t(prefix)),
                     std::make_move_iterator(before.rows.end() - std::ptrdiff_t(suffix)));
    // With no marks before, step.marks stays empty, and applyStep reads that as all unmarked.
    if (!before.marks.empty())
        step.marks.assign(std::make_move_iterator(before.marks.begin() + std::ptrdiff_t(prefix)),
                          std::make_move_iterator(before.marks.end() - std::ptrdiff_t(suffix)));
    m_redo.clear();
    m_undo.push_back(std::move(step));
    // Past kUndoSteps the oldest step is dropped.
    if (m_undo.size() > kUndoSteps)
        m_undo.pop_front();
}

// Swaps the step's rows with the span it names, then rewrites the step to describe the swap back,
// so one call serves both undo and redo. Example: position 1, length 1, rows B C on A X D gives A
// B C D, and the step becomes position 1, length 2, rows X.
void BatchListModel::applyStep(UndoStep &step)
{
    beginResetModel();
    const size_t inserted = step.rows.size();
    std::vector<QString> replacedRows = takeRange(m_rows, step.position, step.length);
    std::vector<QString> replacedMarks;
    if (!m_marks.empty())
        replacedMarks = takeRange(m_marks, step.position, step.length);
    // When either side holds a mark, both are padded, marks to the remaining rows and the step's
    // marks to its row count, so marks stay one to one with rows after the insert.
    if (!m_marks.empty() || anyMark(step.marks)) {
        m_marks.resize(m_rows.size());
        step.marks.resize(inserted);
        insertRange(m_marks, step.position, std::move(step.marks));
    }
    insertRange(m_rows, step.position, std::move(step.rows));
    // A list left with no marked rows frees its marks vector, returning to the empty form that
    // means unmarked.
    m_markedRows = int(std::count_if(m_marks.begin(), m_marks.end(), [](const QString &m) { return !m.isEmpty(); }));
    if (m_markedRows == 0)
        std::vector<QString>().swap(m_marks);
    step.length = inserted;
    step.rows = std::move(replacedRows);
    step.marks = std::move(replacedMarks);
    endResetModel();
}

bool BatchListModel::undo()
{
    // Closing first makes undo reverse the latest changes too, including those of the current
    // turn.
    closeUndoStep();
    if (m_undo.empty())
        return false;
    UndoStep step = std::move(m_undo.back());
    m_undo.pop_back();
    applyStep(step);
    m_redo.push_back(std::move(step));
    return true;
}

bool BatchListModel::redo()
{
    closeUndoStep();
    if (m_redo.empty())
        return false;
    UndoStep step = std::move(m_redo.back());
    m_redo.pop_back();
    applyStep(step);
    m_undo.push_back(std::move(step));
    return true;
}
