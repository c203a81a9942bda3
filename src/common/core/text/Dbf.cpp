#include "text/Dbf.h"

#include "SistemskiRazlog.h"
#include "db/DbError.h"
#include "text/codepages.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace dbf
{

namespace
{

constexpr int kGlava = 32; // the table header and each field descriptor
constexpr char kKonecPolj = 0x0D;
constexpr char kIzbrisan = '*';

quint16 le16(const QByteArray &b, int at)
{
    return quint16(quint8(b[at])) | quint16(quint8(b[at + 1])) << 8;
}

quint32 le32(const QByteArray &b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

[[noreturn]] void okvarjena(const QString &zakaj)
{
    throw db::DbError(db::ErrOpenFailed,
                      QStringLiteral("Datoteka ni tabela dBASE ali je poškodovana (%1).").arg(zakaj));
}

QByteArray brezKoncnihPresledkov(QByteArray b)
{
    while (!b.isEmpty() && (b.back() == ' ' || b.back() == '\0'))
        b.chop(1);
    return b;
}

} // namespace

void Tabela::odpri(const QString &pot)
{
    QFile f(pot);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(db::ErrOpenFailed, QStringLiteral("Datoteke %1 ni mogoče odpreti: %2")
                                                 .arg(QFileInfo(pot).fileName(), paths::razlogNaprave(f)));
    odpriVsebino(f.readAll());
}

void Tabela::odpriVsebino(const QByteArray &vsebina)
{
    m_polja.clear();
    m_zapisi.clear();
    m_vGlavi = m_celih = 0;
    m_vsebina = vsebina;
    if (vsebina.size() < kGlava + 1)
        okvarjena(QStringLiteral("prekratka glava"));
    const quint32 stevilo = le32(vsebina, 4);
    const int dolzinaGlave = le16(vsebina, 8);
    m_dolzinaZapisa = le16(vsebina, 10);
    if (dolzinaGlave < kGlava + 1 || dolzinaGlave > vsebina.size() || m_dolzinaZapisa < 1)
        okvarjena(QStringLiteral("dolžina glave ali zapisa"));

    bool konec = false;
    for (int at = kGlava; at + 1 <= dolzinaGlave; at += kGlava) {
        if (vsebina[at] == kKonecPolj) {
            konec = true;
            break;
        }
        if (at + kGlava > dolzinaGlave)
            break;
        Polje p;
        QByteArray ime = vsebina.mid(at, 11);
        const int nic = ime.indexOf('\0');
        if (nic >= 0)
            ime.truncate(nic);
        p.ime = QString::fromLatin1(ime).trimmed();
        p.tip = char(QChar::fromLatin1(vsebina[at + 11]).toUpper().toLatin1());
        p.dolzina = quint8(vsebina[at + 16]);
        p.decimalke = quint8(vsebina[at + 17]);
        // Clipper keeps character fields longer than 255 with the high byte in the decimals.
        if (p.tip == 'C') {
            p.dolzina += p.decimalke * 256;
            p.decimalke = 0;
        }
        p.odmik = m_polja.isEmpty() ? 1 : m_polja.back().odmik + m_polja.back().dolzina;
        if (p.ime.isEmpty() || p.dolzina < 1 || p.odmik + p.dolzina > m_dolzinaZapisa)
            okvarjena(QStringLiteral("opis polja %1").arg(m_polja.size() + 1));
        m_polja.append(p);
    }
    if (!konec || m_polja.isEmpty())
        okvarjena(QStringLiteral("opisi polj"));

    // A file cut short keeps the records that are whole.
    const qint64 celih = (qint64(vsebina.size()) - dolzinaGlave) / m_dolzinaZapisa;
    const qint64 n = std::min<qint64>(stevilo, celih);
    m_dolzinaGlave = dolzinaGlave;
    m_vGlavi = stevilo;
    m_celih = celih;
    for (qint64 i = 0; i < n; ++i) {
        const int at = int(dolzinaGlave + i * m_dolzinaZapisa);
        if (vsebina[at] != kIzbrisan)
            m_zapisi.append(at);
    }
}

int Tabela::indeksPolja(const QString &ime) const
{
    for (int i = 0; i < m_polja.size(); ++i)
        if (m_polja[i].ime.compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Tabela::vrednost(int zapis, int polje) const
{
    if (zapis < 0 || zapis >= m_zapisi.size() || polje < 0 || polje >= m_polja.size())
        throw db::DbError(db::ErrNoCurrentRecord, QStringLiteral("Zapisa ali polja tabele dBASE ni."));
    const Polje &p = m_polja[polje];
    const QByteArray surovo = m_vsebina.mid(m_zapisi[zapis] + p.odmik, p.dolzina);
    const QByteArray b = brezKoncnihPresledkov(surovo);
    switch (p.tip) {
    case 'C':
        return b.trimmed().isEmpty() ? QVariant() : QVariant(zubs::decodeWindows1250(b));
    case 'N':
    case 'F': {
        const QByteArray t = b.trimmed();
        bool ok = false;
        if (t.isEmpty())
            return QVariant();
        if (!t.contains('.') && !t.contains('e') && !t.contains('E')) {
            const qlonglong v = t.toLongLong(&ok);
            if (ok)
                return QVariant(v);
        }
        const double d = t.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case 'D': {
        const QDate d = QDate::fromString(QString::fromLatin1(b.trimmed()), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'L': {
        const char c = b.isEmpty() ? ' ' : b.trimmed().isEmpty() ? ' ' : b.trimmed()[0];
        if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
            return QVariant(true);
        if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
            return QVariant(false);
        return QVariant();
    }
    case 'M':
        return QVariant();
    default:
        return b.trimmed().isEmpty() ? QVariant() : QVariant(zubs::decodeWindows1250(b));
    }
}

QByteArray Tabela::surovo(int zapis, int polje) const
{
    if (zapis < 0 || zapis >= m_zapisi.size() || polje < 0 || polje >= m_polja.size())
        throw db::DbError(db::ErrNoCurrentRecord, QStringLiteral("Zapisa ali polja tabele dBASE ni."));
    const Polje &p = m_polja[polje];
    return brezKoncnihPresledkov(m_vsebina.mid(m_zapisi[zapis] + p.odmik, p.dolzina));
}

int Tabela::stevilkaVDatoteki(int zapis) const
{
    if (zapis < 0 || zapis >= m_zapisi.size())
        throw db::DbError(db::ErrNoCurrentRecord, QStringLiteral("Zapisa tabele dBASE ni."));
    return (m_zapisi[zapis] - m_dolzinaGlave) / m_dolzinaZapisa + 1;
}

int Tabela::prvoNecelo() const
{
    if (m_vGlavi <= m_celih)
        return -1;
    const qint64 ostane = qint64(m_vsebina.size()) - m_dolzinaGlave - m_celih * m_dolzinaZapisa;
    for (int i = 0; i < m_polja.size(); ++i)
        if (m_polja[i].odmik + m_polja[i].dolzina > ostane)
            return i;
    return 0;
}

QVariant Tabela::vrednost(int zapis, const QString &ime) const
{
    const int i = indeksPolja(ime);
    if (i < 0)
        throw db::DbError(db::ErrUnknownField, QStringLiteral("Polja %1 ni v tabeli dBASE.").arg(ime));
    return vrednost(zapis, i);
}

} // namespace dbf
