#pragma once
// The clearing numbers a batch asks the directory about, each once, and the names the
// directory gives them.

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

    // Gives each wanted number the name `lookUp(number)` answers, an optional QStringView;
    // a number it answers nothing for stays not found.
    template <typename LookUp>
    void nameEach(LookUp lookUp)
    {
        for (Entry &entry : m_entries) {
            if (const auto name = lookUp(numberOf(entry)); name && !entry.found) {
                entry.found = true;
                entry.name = name->toString();
                ++m_found;
            }
        }
    }
    // The directory's name for the number; nullptr when it was not asked about or not found.
    const QString *nameOf(QStringView number) const;

private:
    struct Entry {
        size_t offset;  // of the number in m_numbers
        size_t size;
        bool found;
        QString name;
    };

    // A place of the open-addressing table: the entry's index + 1 (0: free) beside its
    // number's hash, so that another number is passed over without a look at its entry.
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
