#pragma once
// A page for the exchange tests: the real list control with the transfer list's eight or
// the payroll list's five columns, filled with given rows; plus the fixture scripts.

#include "exchange/oracles.h"
#include "platform/list_ctrl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

using Rows = QList<QStringList>;

inline const QStringList transferHeaders = {"转账类型", "账号", "账户", "收款行行号", "收款行行名", "金额", "转账方式", "付款用途"};
inline const QStringList payrollHeaders = {"员工编号", "账号", "账户", "金额", "备注"};

struct ListPage {
    QWidget page;
    CListCtrl *list;

    ListPage(const QStringList &headers, const Rows &rows = {}) : list(new CListCtrl(&page))
    {
        for (int c = 0; c < headers.size(); ++c)
            list->insertColumn(c, headers[c], Qt::AlignHCenter, 80);
        setRows(rows);
    }
    void setRows(const Rows &rows) { list->replaceRows(std::vector<QStringList>(rows.begin(), rows.end())); }
    Rows rows() const
    {
        Rows out;
        for (int i = 0; i < list->itemCount(); ++i)
            out.append(list->rowTexts(i));
        return out;
    }
};

// Runs a fixture script of this folder; its standard output, or a failure.
inline bool runFixtureScript(const QString &script, const QStringList &arguments, QByteArray *output = nullptr)
{
    const QByteArray out = runPython(script, arguments);
    if (out.isNull())
        return false;
    if (output)
        *output = out;
    return true;
}

// n transfer entries with Chinese texts, empty cells and amounts that must stay text.
inline Rows sampleTransferRows(int n)
{
    Rows rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const bool sameBank = i % 3 == 0;
        rows.append({sameBank ? "行内转账" : "跨行转账", QString::number(6222020000000000000LL + i),
                     QStringLiteral("收款人%1").arg(i), sameBank ? QString() : "102100099996",
                     sameBank ? QString() : "中国某某银行北京分行营业部", QString::number(i % 1000) + ".50",
                     sameBank ? QString() : "普通", "货款"});
    }
    return rows;
}

// What xlrd and ssconvert see in a workbook (read_workbook.py).
struct OracleView {
    QStringList sheets;
    QString active;
    bool allText = false;  // every cell of the used range, and the columns beyond it, formatted "@"
    Rows xlrdRows;
    Rows ssconvertRows;
};

inline bool readWithOracles(const QString &path, OracleView *view)
{
    QByteArray json;
    if (!runFixtureScript(QStringLiteral("read_workbook.py"), {path}, &json))
        return false;
    const QJsonObject book = QJsonDocument::fromJson(json).object();
    view->sheets = book["sheets"].toVariant().toStringList();
    view->active = book["active"].toString();
    view->allText = book["allText"].toBool();
    for (const QJsonValue &row : book["rows"].toArray())
        view->xlrdRows.append(row.toVariant().toStringList());
    for (const QJsonValue &row : book["ssconvert"].toArray())
        view->ssconvertRows.append(row.toVariant().toStringList());
    return true;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
