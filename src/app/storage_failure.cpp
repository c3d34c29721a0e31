#include "app/storage_failure.h"

#include "platform/prompts.h"
#include "storage/cpp_sqlite3_exception.h"

void showStorageFailure(QWidget *parent, const CppSQLite3Exception &failure)
{
    showWarning(parent, failure.message());
}
