#pragma once
// How a report list shares its width among its columns: room beyond the columns' widths
// goes first to the columns whose texts are cut, up to their widest text, and the rest to
// the last column, which fills the view. Double-clicking a header divider fits that column
// to its widest text, header included. Widths the user sets stay as set.

#include <QObject>

class QWidget;

#include <vector>

class CListCtrl;
struct ListColumn;

// The width a column of a column table starts with in list: its table width, and for an
// account column (headed 账号) at least the width of a 19-digit account in the list's face.
int startingColumnWidth(const ListColumn &column, const CListCtrl &list);

class ColumnFit : public QObject {
    Q_OBJECT
public:
    // Makes list share its width this way from now on (once per list); the columns'
    // present widths are their starting widths.
    static ColumnFit &install(CListCtrl &list);
    // The list's sharing, or nullptr before install.
    static ColumnFit *of(const CListCtrl &list);

    // Gives column a width the user chose: it keeps it whatever the list's width.
    void setUserWidth(int column, int width);
    // The width column takes when the list has no room to share.
    int baseWidth(int column) const;
    // The width column's widest text needs, its header's included, so that nothing is cut.
    int widestTextWidth(int column);

signals:
    // The user set column's width: by dragging its divider or by double-clicking it.
    void userWidthChanged(int column, int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ColumnFit(CListCtrl &list);
    // Brings the bookkeeping up to the list's columns: a new column starts at its width.
    void followColumns();
    // Shares the room beyond the base widths among the cut columns.
    void share();
    // Shares once the present burst of changes is over.
    void shareLater();
    void forgetWidest();
    void widenWidest(int firstRow, int lastRow);
    void onSectionResized(int column, int width);
    void fitToWidestText(int column);

    CListCtrl &m_list;
    // Compared by address in eventFilter, which also sees the events of the list's destruction,
    // when the list may no longer be asked for its viewport.
    QWidget *m_viewport;
    std::vector<int> m_base;        // starting or user-set width per column
    std::vector<bool> m_userSet;    // the user set the width: never shared into
    std::vector<int> m_widestText;  // text width per column; -1 until measured
    bool m_sharing = false;         // resizes made here are not the user's
    bool m_shareQueued = false;
};
