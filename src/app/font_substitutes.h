#pragma once
// The dialogs and the report name Windows font faces; map them to installed fonts.

// Maps "MS Shell Dlg", "宋体", "黑体" and "楷书" to the installed CJK fonts. Call once after
// the application object exists and before any widget is made.
void mapWindowsFontFaces();

// Every window and box in Noto Sans CJK SC at the platform's size, whatever the locale
// (left to fontconfig, a C locale picks a brush-script face for Chinese).
void useOneUiFace();
