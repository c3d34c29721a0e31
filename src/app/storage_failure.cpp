/*
 * Routes a storage exception to a warning box, using the roster layer's wording of the failure.
 */
#include "app/storage_failure.h"

#include "platform/prompts.h"
#include "storage/roster_failure.h"

void showStorageFailure(QWidget *parent, const CppSQLite3Exception &failure)
{
    showWarning(parent, rosterFailureMessage(failure));
}
