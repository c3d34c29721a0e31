#pragma once
// The window's side of the directory update: choose the bank's list, see why it is refused or
// what it changes, confirm, and have the open directory handle see the new file; and the
// restore of the directory before the last update.

class CppSQLite3DB;
class QWidget;

// "更新银行目录…": true when the directory was replaced; directory is then open on the new file.
bool updateBankDirectory(QWidget *parent, CppSQLite3DB &directory);
// "恢复原目录": true when the previous directory is back; directory is then open on it.
bool restoreBankDirectory(QWidget *parent, CppSQLite3DB &directory);
