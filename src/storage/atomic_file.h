#pragma once
// A file written whole or not at all: the bytes go to a temporary file created new beside the
// target, which replaces the target only once every byte is written and on disk. A target that
// exists and is not a regular file (a device, a pipe, a folder, or a link to one) is never
// opened or replaced. A link to a regular file is followed: the file it names is replaced and
// the link stays.

#include <QIODevice>
#include <QString>

// Why a file could not be written, as far as the user can act on it.
enum class FileWriteError {
    None,
    NotRegularFile,  // the target exists and is not a regular file
    DiskFull,        // no space left, or the user's quota is spent
    NoPermission,    // the folder or the file may not be written
    Other,
};

class AtomicFile : public QIODevice {
public:
    // mode: the new file's permissions before the umask; an existing target's are kept.
    explicit AtomicFile(const QString &path, int mode = 0666);
    // Removes the temporary file when nothing was committed.
    ~AtomicFile() override;
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary file and opens the device on it for writing; false with
    // writeError() set when it cannot be.
    bool create();
    // The temporary file's name once create() made it, for a writer that opens files by name:
    // it writes the file create() made (truncating it keeps the mode), then commit() follows.
    QString temporaryPath() const { return m_temporary; }
    // Records that a writer working by name failed with errno error: commit() then discards.
    void setFailed(int error);
    // Syncs the temporary file and renames it over the target, then syncs the folder. Refused
    // when the temporary name no longer names the file create() made.
    bool commit();
    FileWriteError writeError() const { return m_error; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(int error);
    void discard();

    QString m_target;  // the regular file that is replaced, a link's target resolved
    QString m_temporary;
    int m_mode;
    int m_fd = -1;
    FileWriteError m_error = FileWriteError::None;
};
