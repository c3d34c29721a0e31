#pragma once
// Batch lists for the exchange tests: a list model with the transfer list's eight or the
// payroll list's five columns, sample entries, and what independent readers see in a file.

#include "batch/batch_list_model.h"
#include "batch/list_columns.h"
#include "exchange/oracles.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <vector>

using Rows = QList<QStringList>;

// A list model with the columns, holding rows.
inline std::unique_ptr<BatchListModel> listOf(const ListColumns &columns, const Rows &rows = {})
{
    auto list = std::make_unique<BatchListModel>();
    for (int c = 0; c < columns.count(); ++c)
        list->insertListColumn(c, columns.header(c), Qt::AlignHCenter);
    list->replaceRows(std::vector<QStringList>(rows.begin(), rows.end()));
    return list;
}

inline Rows rowsOf(const BatchListModel &list)
{
    Rows rows;
    for (int i = 0; i < list.rowCount(); ++i)
        rows.append(list.rowTexts(i));
    return rows;
}

inline Rows rowsOf(const CompactRows &rows)
{
    Rows texts;
    for (size_t i = 0; i < rows.size(); ++i)
        texts.append(rows.rowTexts(i));
    return texts;
}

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

// n payroll entries with Chinese texts and empty remarks.
inline Rows samplePayrollRows(int n)
{
    Rows rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append({QStringLiteral("E%1").arg(i), QString::number(6222020000000000000LL + i),
                     QStringLiteral("员工%1").arg(i), QString::number(1000 + i % 500) + ".00",
                     i % 2 ? QString() : QStringLiteral("备注%1").arg(i)});
    return rows;
}

// What xlrd (.xls) or openpyxl (.xlsx), ssconvert and LibreOffice see in a workbook
// (read_workbook.py).
struct OracleView {
    QStringList sheets;
    QString active;
    bool allText = false;  // every cell of the used range text or empty, it and the columns beyond it "@"
    Rows xlrdRows;         // xlrd's rows, or openpyxl's
    Rows ssconvertRows;
    Rows libreOfficeRows;  // with libreOffice only: the rows holding text
};

inline bool readWithOracles(const QString &path, OracleView *view, bool libreOffice = false)
{
    QByteArray json;
    const QStringList arguments = libreOffice ? QStringList{path, QStringLiteral("--libreoffice")} : QStringList{path};
    if (!runFixtureScript(QStringLiteral("read_workbook.py"), arguments, &json))
        return false;
    const QJsonObject book = QJsonDocument::fromJson(json).object();
    view->sheets = book["sheets"].toVariant().toStringList();
    view->active = book["active"].toString();
    view->allText = book["allText"].toBool();
    for (const QJsonValue &row : book["rows"].toArray())
        view->xlrdRows.append(row.toVariant().toStringList());
    for (const QJsonValue &row : book["ssconvert"].toArray())
        view->ssconvertRows.append(row.toVariant().toStringList());
    for (const QJsonValue &row : book["libreoffice"].toArray())
        view->libreOfficeRows.append(row.toVariant().toStringList());
    return true;
}

