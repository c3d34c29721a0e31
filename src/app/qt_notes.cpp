/*
 * Installs a Qt message handler that drops only warnings beginning with the XDG_RUNTIME_DIR note.
 * Every other message goes on to the handler it replaced.
 */
#include "app/qt_notes.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

void filterNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

}  // namespace

void silenceQtRuntimeFolderNote()
{
    // The returned handler is kept so that filterNotes can pass the other messages on to it.
    previousHandler = qInstallMessageHandler(filterNotes);
}
