#include "text/Cini.h"

#include "Paths.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include "CelaDatoteka.h"
#include <QFile>
#include <QFileInfo>

const QChar Cini::Separator = QChar(0x2022);
const QString Cini::GlobalKey = QStringLiteral("Glo_bal");

namespace
{

// Only blanks count, as the line trimming of the INI rules has it; a tab is text.
using zubs::trimBlanks;

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace

void Cini::append(const QString &key, const QString &text)
{
    m_index.insert(key, int(m_entries.size()));
    m_entries.append({key, text});
}

void Cini::rebuildIndex()
{
    m_index.clear();
    for (int i = 0; i < m_entries.size(); ++i)
        m_index.insert(m_entries.at(i).key, i);
}

qsizetype Cini::findKey(const QString &text, const QString &key)
{
    return text.indexOf(Separator + key + QLatin1Char('='), 0, Qt::CaseInsensitive);
}

bool Cini::OpenINIFile(const QString &sFilePath)
{
    const QString hostPath = paths::host(sFilePath);
    if (!QFileInfo(hostPath).isFile())
        return false;

    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly)) {
        CloseINIFile();
        return false;
    }
    const QString content = zubs::decodeWindows1250(file.readAll());

    m_path = sFilePath;
    m_entries.clear();
    m_index.clear();
    m_loaded = true;
    append(GlobalKey, QString(Separator));

    int current = -1;
    for (const QString &raw : splitLines(content)) {
        const QString line = trimBlanks(raw);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const QString name = line.toUpper();
            current = indexOf(name);
            // A header seen again gathers its lines into the first entry.
            if (current < 0) {
                append(name, QString(Separator));
                current = int(m_entries.size()) - 1;
            }
        } else if (current < 0) {
            m_entries[0].text += line + Separator;
        } else {
            QString kept = line;
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq >= 0)
                kept = trimBlanks(line.left(eq)) + QLatin1Char('=') + trimBlanks(line.mid(eq + 1));
            m_entries[current].text += kept + Separator;
        }
    }
    return true;
}

void Cini::CloseINIFile()
{
    m_loaded = false;
    m_entries.clear();
    m_index.clear();
}

short Cini::CheckINISection(QString &section) const
{
    if (!m_loaded)
        return NotLoaded;
    if (!section.startsWith(QLatin1Char('[')))
        section.prepend(QLatin1Char('['));
    if (!section.endsWith(QLatin1Char(']')))
        section.append(QLatin1Char(']'));
    section = section.toUpper();
    return indexOf(section) >= 0 ? Done : SectionNotFound;
}

QStringList Cini::GetSectionNames() const
{
    if (!m_loaded)
        return {QString()};
    QStringList names;
    for (const Entry &e : m_entries) {
        if (e.key == GlobalKey)
            continue;
        // The brackets are the first and last character of the key; a name
        // holding the separator falls apart at it, as the joined text does.
        const QString name = e.key.size() >= 2 ? e.key.mid(1, e.key.size() - 2) : QString();
        names += name.split(Separator);
    }
    if (names.isEmpty())
        return {};
    names.append(QString());
    return names;
}

short Cini::GetINIValue(const QString &sSection, const QString &sKey, QString &sValue) const
{
    QString section = sSection;
    const short status = CheckINISection(section);
    if (status != Done)
        return status;
    sValue.clear();
    const QString &text = m_entries.at(indexOf(section)).text;
    const qsizetype at = findKey(text, sKey);
    if (at < 0)
        return KeyNotFound;
    const qsizetype from = at + 1 + sKey.size() + 1;
    const qsizetype end = text.indexOf(Separator, from);
    sValue = text.mid(from, end - from);
    return Done;
}

short Cini::GetSectionValues(const QString &sSection, QStringList &sArray) const
{
    QString section = sSection;
    const short status = CheckINISection(section);
    if (status != Done)
        return status;
    sArray.clear();
    const QStringList pieces = m_entries.at(indexOf(section)).text.split(Separator);
    for (const QString &piece : pieces) {
        if (!piece.startsWith(QLatin1Char(';')))
            sArray.append(piece);
    }
    return Done;
}

short Cini::WriteINIValue(const QString &sSection, const QString &sKey, const QString &sValue)
{
    QString section = sSection;
    const short status = CheckINISection(section);
    if (status == NotLoaded)
        return status;
    if (status == SectionNotFound) {
        append(section, Separator + sKey + QLatin1Char('=') + sValue + Separator);
    } else {
        QString &text = m_entries[indexOf(section)].text;
        const qsizetype at = findKey(text, sKey);
        if (at < 0) {
            text += sKey + QLatin1Char('=') + sValue + Separator;
        } else {
            const qsizetype from = at + 1 + sKey.size() + 1;
            const qsizetype end = text.indexOf(Separator, from);
            text.replace(from, end - from, sValue);
        }
    }
    SaveINIFile();
    return Done;
}

short Cini::DeleteINIValue(const QString &sSection, const QString &sKey)
{
    QString section = sSection;
    const short status = CheckINISection(section);
    if (status != Done)
        return status;
    QString &text = m_entries[indexOf(section)].text;
    const qsizetype at = findKey(text, sKey);
    if (at < 0)
        return KeyNotFound;
    const qsizetype end = text.indexOf(Separator, at + 1);
    text.remove(at + 1, end - at);
    SaveINIFile();
    return Done;
}

short Cini::WriteINISection(const QString &sSection)
{
    QString section = sSection;
    const short status = CheckINISection(section);
    if (status == NotLoaded)
        return status;
    if (status == Done)
        return SectionExists;
    append(section, QString(Separator));
    SaveINIFile();
    return Done;
}

short Cini::DeleteINISection(const QString &sSection)
{
    QString section = sSection;
    const short status = CheckINISection(section);
    if (status != Done)
        return status;
    m_entries.removeAt(indexOf(section));
    rebuildIndex();
    SaveINIFile();
    return Done;
}

void Cini::SaveINIFile()
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (const Entry &e : m_entries) {
        QString body = e.text;
        body.replace(Separator, crlf);
        if (e.key == GlobalKey)
            text += body + crlf;
        else
            text += e.key + body + crlf;
    }

    // A read-only file is made writable for the rewrite and given its
    // permissions back afterwards. Every failure is silent; the memory keeps
    // the change.
    const QString hostPath = paths::host(m_path);
    QFile existing(hostPath);
    const bool existed = existing.exists();
    // The "user" flags describe the caller's access, not the file's mode.
    const QFile::Permissions former =
        existed ? existing.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)
                : QFile::Permissions();
    if (existed)
        existing.setPermissions(former | QFile::WriteOwner);

    // Written beside and renamed over, so that a failure never leaves the
    // definition half-written or deleted.
    paths::zapisiCelo(hostPath, zubs::encodeWindows1250(text));
    if (existed)
        QFile::setPermissions(hostPath, former);
}
