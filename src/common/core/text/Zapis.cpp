#include "Zapis.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace zubs::zapis
{

bool vPolju(qint64 n, int mest)
{
    if (n < 0)
        return false;
    qint64 meja = 1;
    for (int i = 0; i < mest && meja <= n; ++i)
        meja *= 10;
    return n < meja;
}

Postavitev::Postavitev(std::initializer_list<Polje> polja) : m_polja(polja)
{
    preveri();
}

Postavitev::Postavitev(const QList<Polje> &zacetek, std::initializer_list<Polje> polja) : m_polja(zacetek)
{
    m_polja.append(polja);
    preveri();
}

void Postavitev::preveri()
{
    for (const Polje &p : m_polja) {
        // A table with a gap, an overlap or a fixed content of another width is the program's own fault.
        if (p.zacetek != m_dolzina || p.sirina <= 0 || (p.stalno && int(std::strlen(p.stalno)) != p.sirina))
            qFatal("Polje %s zapisa ni na svojem mestu", p.ime);
        m_dolzina = p.zacetek + p.sirina;
    }
    m_prazen.resize(m_dolzina);
    QChar *d = m_prazen.data();
    for (const Polje &p : m_polja)
        for (int i = 0; i < p.sirina; ++i)
            d[p.zacetek + i] = QLatin1Char(p.stalno ? p.stalno[i] : p.polnilo);
}

const Polje &Postavitev::polje(const char *ime) const
{
    // Callers name fields by the same literals the tables hold, which the linker keeps
    // once: the address finds the field without comparing a character.
    for (const Polje &p : m_polja)
        if (p.ime == ime)
            return p;
    for (const Polje &p : m_polja)
        if (std::strcmp(p.ime, ime) == 0)
            return p;
    qFatal("Zapis nima polja %s", ime);
    Q_UNREACHABLE();
}

bool Postavitev::ustreza(const char *ime, QStringView vrednost) const
{
    return vrednost.size() <= polje(ime).sirina;
}

bool Postavitev::ustreza(const char *ime, qint64 stevilo) const
{
    return vPolju(stevilo, polje(ime).sirina);
}

QString Postavitev::beri(QStringView vrstica, const char *ime) const
{
    const Polje &p = polje(ime);
    return vrstica.mid(p.zacetek, p.sirina).toString();
}

QByteArray Postavitev::beri(QByteArrayView vrstica, const char *ime) const
{
    const Polje &p = polje(ime);
    if (p.zacetek >= vrstica.size())
        return QByteArray();
    return vrstica.sliced(p.zacetek, qMin<qsizetype>(p.sirina, vrstica.size() - p.zacetek)).toByteArray();
}

QString Postavitev::vrednost(QStringView vrstica, const char *ime) const
{
    const Polje &p = polje(ime);
    QStringView v = vrstica.mid(p.zacetek, p.sirina);
    const QChar polnilo = QLatin1Char(p.polnilo);
    if (p.poravnava == Poravnava::Desno) {
        while (!v.isEmpty() && v.front() == polnilo)
            v = v.sliced(1);
        if (v.isEmpty() && p.polnilo == '0')
            return QStringLiteral("0");
    } else {
        while (!v.isEmpty() && v.back() == polnilo)
            v.chop(1);
    }
    return v.toString();
}

// The empty record is made once with its table; each record starts as a copy of it.
Zapis::Zapis(const Postavitev &postavitev) : m_postavitev(postavitev), m_vrstica(postavitev.m_prazen) {}

bool Zapis::vpisi(const Polje &p, QStringView vrednost)
{
    if (vrednost.size() > p.sirina) {
        if (p.preveliko == Preveliko::Zavrni) {
            if (!m_zavrnjeno)
                m_zavrnjeno = p.ime;
            return false;
        }
        vrednost = p.poravnava == Poravnava::Levo ? vrednost.left(p.sirina) : vrednost.right(p.sirina);
    }
    QChar *d = m_vrstica.data() + p.zacetek;
    const qsizetype polnilo = p.sirina - vrednost.size();
    if (p.poravnava == Poravnava::Desno) {
        std::fill(d, d + polnilo, QLatin1Char(p.polnilo));
        std::copy(vrednost.begin(), vrednost.end(), d + polnilo);
    } else {
        std::copy(vrednost.begin(), vrednost.end(), d);
        std::fill(d + vrednost.size(), d + p.sirina, QLatin1Char(p.polnilo));
    }
    return true;
}

bool Zapis::nastavi(const char *ime, QStringView vrednost)
{
    return vpisi(m_postavitev.polje(ime), vrednost);
}

bool Zapis::nastavi(const char *ime, QLatin1StringView vrednost)
{
    // A short text widened on the stack rather than in a string of its own.
    char16_t siroko[64];
    if (vrednost.size() > qsizetype(std::size(siroko)))
        return vpisi(m_postavitev.polje(ime), QString(vrednost));
    for (qsizetype i = 0; i < vrednost.size(); ++i)
        siroko[i] = char16_t(uchar(vrednost[i].toLatin1()));
    return vpisi(m_postavitev.polje(ime), QStringView(siroko, vrednost.size()));
}

bool Zapis::nastavi(const char *ime, qint64 stevilo)
{
    const Polje &p = m_postavitev.polje(ime);
    if (stevilo < 0 && p.preveliko == Preveliko::Zavrni) {
        if (!m_zavrnjeno)
            m_zavrnjeno = p.ime;
        return false;
    }
    // The digits (and a sign) as QString::number writes them, made on the stack: a
    // record takes several numbers and each would otherwise be a string of its own.
    char16_t cifre[24];
    qsizetype i = std::size(cifre);
    quint64 n = stevilo < 0 ? quint64(0) - quint64(stevilo) : quint64(stevilo);
    do {
        cifre[--i] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n);
    if (stevilo < 0)
        cifre[--i] = u'-';
    return vpisi(p, QStringView(cifre + i, std::size(cifre) - i));
}

} // namespace zubs::zapis
