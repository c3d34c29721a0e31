#pragma once
// How the application shows a storage failure that reached it: the storage layer's
// message in a box with caption "提示" and the warning icon.

class CppSQLite3Exception;
class QWidget;

void showStorageFailure(QWidget *parent, const CppSQLite3Exception &failure);
