#pragma once
// Reader of .xlsx workbooks (Office Open XML): streams the parts out of the zip
// container through an XML parser and gives the active sheet with its used range.

#include "exchange/sheet_data.h"

#include <QByteArray>
#include <QString>

SheetReadResult readXlsxFile(const QString &path);
SheetReadResult readXlsxData(const QByteArray &bytes);
