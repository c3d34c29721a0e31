#pragma once
// Qt's own dialog texts (file and print dialogs, standard buttons) in Chinese.

// Installs Qt's Chinese translation into the application. Returns false when the
// translation is not installed on the system; Qt's dialogs then keep their English texts.
bool installQtChineseTranslations();
