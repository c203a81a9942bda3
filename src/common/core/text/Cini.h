#pragma once
// One INI file held in memory: read whole, answered from memory, and written
// back whole after each change. The report engine keeps a report definition
// here while it prints, so that thousands of key reads do not touch the file.
//
// Each section is one text in which every line is framed by the separator
// (Windows-1250 code 149, the bullet), so a search for separator + key + "="
// can only match at the start of a line and a value ends at the next separator.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Cini
{
public:
    // Status results of the section operations.
    enum : short { Done = 0, KeyNotFound = 1, SectionNotFound = 2, NotLoaded = 3 };
    // WriteINISection answers this when the section exists already.
    static constexpr short SectionExists = 2;

    static const QChar Separator;
    // The entry of the lines before the first section header.
    static const QString GlobalKey;

    // False when the file does not exist (the content stays as it was) or
    // cannot be read (then nothing is loaded, so that no earlier file answers).
    bool OpenINIFile(const QString &sFilePath);
    void CloseINIFile();
    QStringList GetSectionNames() const;
    short GetINIValue(const QString &sSection, const QString &sKey, QString &sValue) const;
    short GetSectionValues(const QString &sSection, QStringList &sArray) const;
    short WriteINIValue(const QString &sSection, const QString &sKey, const QString &sValue);
    short DeleteINIValue(const QString &sSection, const QString &sKey);
    short WriteINISection(const QString &sSection);
    short DeleteINISection(const QString &sSection);

    bool isLoaded() const { return m_loaded; }
    QString path() const { return m_path; }

private:
    struct Entry {
        QString key;
        QString text;
    };

    short CheckINISection(QString &section) const;
    void SaveINIFile();

    int indexOf(const QString &key) const { return m_index.value(key, -1); }
    void append(const QString &key, const QString &text);
    void rebuildIndex();
    // Position of separator + key + "=" in a section text, letter case ignored.
    static qsizetype findKey(const QString &text, const QString &key);

    bool m_loaded = false;
    QString m_path;
    // Insertion order matters: it is the order in which the file is written back.
    QList<Entry> m_entries;
    QHash<QString, int> m_index;
};
