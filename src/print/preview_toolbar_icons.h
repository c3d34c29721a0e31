#pragma once
// The print preview toolbar's images, drawn in code on a 16 x 15 grid (and twice that
// for high-resolution screens).

#include <QIcon>

enum class PreviewIcon { FirstPage, PreviousPage, GotoPage, NextPage, LastPage, Close, Print, ExportPdf };

QIcon previewIcon(PreviewIcon icon);
