#pragma once
// Set-up shared by the tests: Qt's own dialogs, and a temporary data folder.

#include <QByteArray>
#include <QTemporaryDir>

// Call in initTestCase: Qt's own (non-native) dialogs, which the tests can drive.
void useTestDialogs();

// A temporary folder that VELMORA_DATA_DIR points to while the object lives.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir &) = delete;
    TempDataDir &operator=(const TempDataDir &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
