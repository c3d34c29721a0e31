#pragma once
// Qt's notes that are no business of the program's user: Qt says on standard error that
// XDG_RUNTIME_DIR is not set (a plain terminal, cron, su) each time the window system starts,
// and then uses a folder of its own, as it should. Every other message passes on.

// Installs the filter; call before the application object exists.
void silenceQtRuntimeFolderNote();
