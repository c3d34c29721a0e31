#pragma once
// How the application shows a storage failure that reached it: the storage layer's
// message, or the roster's busy text when another program holds the roster locked, in a
// box with caption "提示" and the warning icon.

class CppSQLite3Exception;
class QWidget;

// Shows the failure as above.
void showStorageFailure(QWidget *parent, const CppSQLite3Exception &failure);
