/*
 * Gives the Qt resource path from which the bank directory database is read.
 */
#include "bank_directory_resource.h"

QString bankDirectoryResourcePath()
{
    return QStringLiteral(":/bankdir/VLM.WDB");
}
