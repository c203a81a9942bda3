#include "text/RWINI1.h"

#include "Money.h"
#include "Paths.h"
#include "Session.h"
#include "text/Cini.h"
#include "text/codepages.h"

#include "CelaDatoteka.h"
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace RWINI1
{
bool jeVistaKbd = false;
}

namespace
{

// The read buffer of the profile functions holds 255 characters with the
// terminating zero.
constexpr int ReadBuffer = 255;

// Blank: empty, or sorting at or before a single blank.
bool isBlank(const QString &s)
{
    return s.isEmpty() || QString::compare(s, QStringLiteral(" ")) <= 0;
}

// One INI file as lines, with the Windows profile reading rules. Lines are
// kept as they are so that a write changes the one line it concerns.
class ProfileFile
{
public:
    explicit ProfileFile(const QString &file) : m_path(file.isEmpty() ? QString() : paths::profilePath(file))
    {
        if (m_path.isEmpty())
            return;
        QFile f(m_path);
        if (!QFileInfo(m_path).isFile() || !f.open(QIODevice::ReadOnly))
            return;
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
        m_lines = zubs::decodeWindows1250(f.readAll()).split(lineEnd);
        if (!m_lines.isEmpty() && m_lines.last().isEmpty())
            m_lines.removeLast();
    }

    // The value of the key, or no value when the section or key is missing.
    std::optional<QString> value(const QString &section, const QString &key) const
    {
        const int header = findSection(section);
        if (header < 0)
            return std::nullopt;
        const int line = findKey(header, key);
        if (line < 0)
            return std::nullopt;
        QString v = m_lines.at(line).mid(m_lines.at(line).indexOf(QLatin1Char('=')) + 1).trimmed();
        // Matching quotes around a value are not part of it.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
            v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v;
    }

    bool write(const QString &section, const QString &key, const QString &value)
    {
        if (m_path.isEmpty())
            return false;
        const QString sec = oneLine(section).trimmed();
        const QString k = oneLine(key).trimmed();
        const QString v = oneLine(value);
        const int header = findSection(sec);
        if (header < 0) {
            m_lines.append(QLatin1Char('[') + sec + QLatin1Char(']'));
            m_lines.append(k + QLatin1Char('=') + v);
        } else if (const int line = findKey(header, k); line >= 0) {
            // The key keeps the spelling it has in the file.
            m_lines[line] = keyOf(m_lines.at(line)) + QLatin1Char('=') + v;
        } else {
            int last = header;
            for (int i = header + 1; i < m_lines.size() && !isHeader(m_lines.at(i)); ++i) {
                if (!m_lines.at(i).trimmed().isEmpty())
                    last = i;
            }
            m_lines.insert(last + 1, k + QLatin1Char('=') + v);
        }
        QString text;
        for (const QString &l : std::as_const(m_lines))
            text += l + QStringLiteral("\r\n");
        // Written beside and renamed over: a failed write leaves the file as it was.
        return paths::zapisiCelo(m_path, zubs::encodeWindows1250(text)).isEmpty();
    }

private:
    static bool isHeader(const QString &line) { return line.trimmed().startsWith(QLatin1Char('[')); }

    static QString sectionName(const QString &line)
    {
        const QString t = line.trimmed();
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    }

    static QString keyOf(const QString &line) { return line.left(line.indexOf(QLatin1Char('='))).trimmed(); }

    // A line break inside a written text would cut the value and could start
    // a section of its own in the file; it is written as a blank instead.
    static QString oneLine(const QString &s)
    {
        static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
        QString r = s;
        return r.replace(breaks, QStringLiteral(" "));
    }

    // The first section of the name counts, as the profile functions find it.
    int findSection(const QString &section) const
    {
        const QString wanted = section.trimmed();
        for (int i = 0; i < m_lines.size(); ++i) {
            if (isHeader(m_lines.at(i)) &&
                sectionName(m_lines.at(i)).compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    int findKey(int header, const QString &key) const
    {
        const QString wanted = key.trimmed();
        for (int i = header + 1; i < m_lines.size() && !isHeader(m_lines.at(i)); ++i) {
            const QString &l = m_lines.at(i);
            if (l.contains(QLatin1Char('=')) && keyOf(l).compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QString m_path;
    QStringList m_lines;
};

QString profileString(const QString &section, const QString &key, const QString &fallback,
                      const QString &file)
{
    const std::optional<QString> v = ProfileFile(file).value(section, key);
    return (v ? *v : fallback).left(ReadBuffer - 1);
}

QString generalNumber(double v, int digits)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s = QString::number(v, 'g', digits);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace

namespace RWINI1
{

Cini &tiskIni()
{
    return rv::Session::current().tiskIni;
}

QString &tiskIniPot()
{
    return rv::Session::current().tiskIniPot;
}

QString citajIni(const QString &sekcija, const QString &kljuc, const QString &datoteka)
{
    const QString &pot = tiskIniPot();
    if (datoteka != pot || isBlank(pot))
        return profileString(sekcija, kljuc, QString(), datoteka);

    QString value;
    if (tiskIni().GetINIValue(sekcija, kljuc, value) != Cini::Done)
        return QString();
    if (value.size() > 1 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

QStringList citajIni(const QString &sekcija, const QStringList &kljuci, const QString &datoteka)
{
    QStringList out;
    out.reserve(kljuci.size());
    if (datoteka == tiskIniPot() && !isBlank(datoteka)) {
        for (const QString &k : kljuci)
            out << citajIni(sekcija, k, datoteka);
        return out;
    }
    // The file is read once for all the keys.
    const ProfileFile f(datoteka);
    for (const QString &k : kljuci)
        out << f.value(sekcija, k).value_or(QString()).left(ReadBuffer - 1);
    return out;
}

void pisiIni(const QString &sekcija, const QString &kljuc, const QString &datoteka, const QVariant &vrednost)
{
    pisiIniNiz(sekcija, kljuc, datoteka, valueText(vrednost));
}

void pisiIniNiz(const QString &sekcija, const QString &kljuc, const QString &datoteka,
                const QString &vrednost)
{
    ProfileFile(datoteka).write(sekcija, kljuc, vrednost);
}

bool jeKljuc(const QString &sekcija, const QString &kljuc, const QString &datoteka)
{
    if (datoteka != tiskIniPot())
        return profileString(sekcija, kljuc, NiDefinirano, datoteka) != NiDefinirano;
    QString value;
    return tiskIni().GetINIValue(sekcija, kljuc, value) == Cini::Done;
}

QString valueText(const QVariant &vrednost)
{
    if (!vrednost.isValid() || vrednost.isNull())
        return QString();
    if (vrednost.metaType() == QMetaType::fromType<Money>()) {
        QString s = vrednost.value<Money>().format(4, false);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
        return s;
    }
    switch (vrednost.metaType().id()) {
    case QMetaType::Bool:
        return vrednost.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return generalNumber(vrednost.toDouble(), 15);
    case QMetaType::Float:
        return generalNumber(vrednost.toFloat(), 7);
    case QMetaType::QDate:
        return vrednost.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return vrednost.toTime().toString(QStringLiteral("H:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = vrednost.toDateTime();
        QString s = dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        if (dt.time() != QTime(0, 0))
            s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("H:mm:ss"));
        return s;
    }
    default:
        return vrednost.toString();
    }
}

} // namespace RWINI1
