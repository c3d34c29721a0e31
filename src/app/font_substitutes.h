#pragma once
// The dialogs and the report name Windows font faces; map them to installed fonts.

// Maps "MS Shell Dlg", "宋体", "黑体" and "楷书" to the installed CJK fonts. Call once after
// the application object exists and before any widget is made.
void mapWindowsFontFaces();
