/*
 * Gives tests Qt's own dialogs, and a TempDataDir that points VELMORA_DATA_DIR at a temporary
 * folder for as long as the object lives.
 */
#include "test_environment.h"

#include <QCoreApplication>

void useTestDialogs()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

namespace {
const char dataDirVariable[] = "VELMORA_DATA_DIR";
}

TempDataDir::TempDataDir()
    : m_previous(qgetenv(dataDirVariable)), m_hadPrevious(qEnvironmentVariableIsSet(dataDirVariable))
{
    qputenv(dataDirVariable, QFile::encodeName(m_dir.path()));
}

TempDataDir::~TempDataDir()
{
    // Puts back the earlier value, or unsets the variable when none was set.
    if (m_hadPrevious)
        qputenv(dataDirVariable, m_previous);
    else
        qunsetenv(dataDirVariable);
}
