#pragma once
// The clearing numbers a batch asks the directory about, each once, and the names the
// directory gives them. One pass over a table of 120,000 branches compares each row's
// number in place and makes a string only of the names asked for.

#include <QString>
#include <QStringView>

#include <string>
#include <vector>

class ClearingNames {
public:
    // Asks about a number; asking twice asks once.
    void want(QStringView number);
    size_t wantedCount() const { return m_entries.size(); }
    size_t foundCount() const { return m_found; }
    bool allFound() const { return m_found == m_entries.size(); }

    // Where the directory's name for a number goes: the first row with a wanted number gives
    // its name; later rows with the same number and numbers not asked about get nullptr.
    QString *nameToFill(QStringView number);
    // The directory's name for the number; nullptr when it was not asked about or not found.
    const QString *nameOf(QStringView number) const;

private:
    struct Entry {
        size_t offset;  // of the number in m_numbers
        size_t size;
        bool found;
        QString name;
    };

    // A place of the open-addressing table: the entry's index + 1 (0: free) beside the low half
    // of its number's hash, so that a row of the directory not asked about is told apart
    // without a look at any entry.
    struct Slot {
        quint32 hash;
        qint32 entry;
    };

    int indexOf(QStringView number, size_t hash) const;  // -1 when not asked about
    QStringView numberOf(const Entry &entry) const;
    void place(int index, size_t hash);
    void grow();

    std::u16string m_numbers;  // every wanted number, one after another
    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots;
    size_t m_found = 0;
};
