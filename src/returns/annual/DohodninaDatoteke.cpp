#include "annual/DohodninaDatoteke.h"

#include "text/zubs_text.h"

#include <QMap>
#include <array>

namespace returns::annual
{

namespace
{

using rv::sporocilo::Zahteva;

// The counter field is 7 digits wide; the count itself is a wide integer.
constexpr qint64 najvecZapisov = 9999999;

bool jePrazenDoh(const QString &t)
{
    return t.isEmpty() || t == QLatin1String(" ");
}

// The two files differ in their amounts, checks' wording and error path.
struct VrstaDatoteke {
    bool virodiv = false;
};

constexpr int stZneskovVIR = 5; // znesek, norm, prisp, doh, sam

struct Skupina {
    QString davcna, vd, rezident;
    QString ime, priimek;
    std::array<Money, stZneskovVIR> vsote{};
};

Zahteva zahteva(const QString &besedilo, int gumbi, const QString &naslov)
{
    Zahteva z;
    z.besedilo = besedilo;
    z.gumbi = gumbi;
    z.naslov = naslov;
    return z;
}

std::array<QVariant, stZneskovVIR> zneskiVrstice(const VrsticaDohodnine &v)
{
    return {v.znesek, v.norm, v.prisp, v.doh, v.sam};
}

QString glavaZapisa(int leto, const QString &davcnaPodjetja, qint64 stevec)
{
    return zubs::poravnajDesno(QString::number(leto % 100), 2, QStringLiteral("0")) + davcnaPodjetja +
           zubs::poravnajDesno(QString::number(stevec), 7, QStringLiteral("0"));
}

class Sestavljalec
{
public:
    Sestavljalec(bool virodiv, const QString &davcnaPodjetja, int leto)
        : m_virodiv(virodiv), m_davcna(davcnaPodjetja), m_leto(leto)
    {
    }

    IzidDatoteke sestavi(const QList<VrsticaDohodnine> &vrstice)
    {
        if (m_davcna.isEmpty()) {
            m_izid.sporocila << zahteva(brezDavcnePodjetja(), rv::sporocilo::OK | rv::sporocilo::Kriticno,
                                        QStringLiteral("NAPAKA!"));
            return m_izid;
        }
        if (vrstice.isEmpty()) {
            if (m_virodiv)
                m_izid.sporocila << zahteva(
                    QStringLiteral("Pri pripravi datoteke je prišlo do napake!\r\nPODATKI ŠE NISO KREIRANI!"),
                    rv::sporocilo::OK, QStringLiteral("NAPAKA!"));
            else
                m_izid.sporocila << zahteva(napakaVIR(QString()), rv::sporocilo::OK,
                                            QStringLiteral("Napaka"));
            return m_izid;
        }
        QMap<QString, std::array<Money, stZneskovVIR>> skupno;
        qsizetype i = 0;
        while (i < vrstice.size()) {
            const VrsticaDohodnine &prva = vrstice[i];
            Skupina s;
            s.davcna = zubs::vNiz(prva.davcna);
            s.vd = zubs::vNiz(prva.vd);
            s.rezident = zubs::vNiz(prva.rezident);
            const QString oseba = zubs::vNiz(prva.priimek) + QLatin1Char(' ') + zubs::vNiz(prva.ime);
            if (s.vd.size() != 4)
                return zavrni(sporociloSifre(s.vd, oseba), QString());
            if (s.davcna.size() != 8)
                return zavrni(sporociloDavcne(oseba), QString());
            if (m_virodiv && (zubs::isNullValue(prva.ime) || zubs::isNullValue(prva.priimek)))
                return zavrni(QString(), QStringLiteral("Ime ali priimek prejemnika ") + s.davcna +
                                             QStringLiteral(" nima vrednosti."));
            s.ime = prva.ime.toString();
            s.priimek = prva.priimek.toString();
            for (; i < vrstice.size(); ++i) {
                const VrsticaDohodnine &v = vrstice[i];
                if (zubs::vNiz(v.davcna) != s.davcna || zubs::vNiz(v.vd) != s.vd ||
                    zubs::vNiz(v.rezident) != s.rezident)
                    break;
                const auto zneski = zneskiVrstice(v);
                bool nicla = false;
                for (int k = 0; k < stZneskovVIR; ++k) {
                    nicla = nicla || zubs::isNullValue(zneski[k]);
                    // VIR.DAT adds row-rounded amounts; VIRODIV.DAT rounds the sum once.
                    const Money m = zubs::vZnesek(zneski[k]);
                    s.vsote[k] += m_virodiv ? m : m.round(2, Money::Rounding::HalfEven);
                }
                if (nicla && !m_virodiv)
                    m_izid.nicle << v;
            }
            auto &vsota = skupno[s.vd];
            for (int k = 0; k < stZneskovVIR; ++k)
                vsota[k] += s.vsote[k];
            if (!zapisiPodrobnost(s))
                return m_izid;
        }
        // The totals follow in code order.
        for (auto it = skupno.cbegin(); it != skupno.cend(); ++it)
            if (!zapisiSkupaj(it.key(), it.value()))
                return m_izid;
        m_izid.uspeh = true;
        m_izid.bajti = zubs::encodeWindows1250(m_besedilo);
        return m_izid;
    }

private:
    QString sporociloSifre(const QString &vd, const QString &oseba) const
    {
        return QStringLiteral("NAPAČNA ŠIFRA VRSTE DOHODNINE (") + vd +
               QStringLiteral("). 4 MESTNA ŠIFRA ZA OBRAZEC NI DEFINIRNA! Za zaposlenega: ") + oseba +
               (m_virodiv ? QStringLiteral(" PRIPRAVA DATOTEKE BO PREKINJENA!")
                          : QStringLiteral("  PIPRAVA DATOTEKE BO PREKINJENA!"));
    }
    QString sporociloDavcne(const QString &oseba) const
    {
        return QStringLiteral("Za zaposlenega: ") + oseba +
               (m_virodiv ? QStringLiteral(" ni definirana DAVČNA ŠTEVILKA! PRIPRAVA DATOTEKE BO PREKINJENA!")
                          : QStringLiteral(" ni vnešena DAVČNA ŠTEVILKA! PRIPRAVA DATOTEKE BO PREKINJENA!"));
    }

    // A check's message (when given) and then the error path with the description.
    IzidDatoteke zavrni(const QString &preverjanje, const QString &opis)
    {
        if (!preverjanje.isEmpty())
            m_izid.sporocila << zahteva(preverjanje, rv::sporocilo::OK | rv::sporocilo::Kriticno,
                                        QStringLiteral("NAPAKA!"));
        m_izid.sporocila << (m_virodiv
                                 ? zahteva(napakaVIRODIV(opis), rv::sporocilo::OK, QStringLiteral("NAPAKA"))
                                 : zahteva(napakaVIR(opis), rv::sporocilo::OK, QStringLiteral("Napaka")));
        m_izid.uspeh = false;
        m_izid.bajti.clear();
        return m_izid;
    }

    bool naslednjiZapis()
    {
        if (m_izid.zapisov >= najvecZapisov) {
            zavrni(QString(), QStringLiteral("Datoteka ne sprejme več kot 9.999.999 zapisov."));
            return false;
        }
        ++m_izid.zapisov;
        return true;
    }

    bool znesek(Money vsota, QString *polje)
    {
        const Money centi = m_virodiv ? vCente(vsota.round(2, Money::Rounding::HalfEven)) : vCente(vsota);
        if (poljeZneska(centi, polje))
            return true;
        zavrni(QString(), QStringLiteral("Znesek ") + vsota.toSqlText(2) +
                              QStringLiteral(" ima več kot 11 mest in ne gre v polje datoteke."));
        return false;
    }

    // The amounts of one record in their file order, each followed by its blank.
    bool zneskiZapisa(const std::array<Money, stZneskovVIR> &v, QString *vmes, QString *sam)
    {
        // VIR.DAT: znesek, norm, prisp, doh; VIRODIV.DAT: znesek, doh.
        const QList<int> red = m_virodiv ? QList<int>{0, 3} : QList<int>{0, 1, 2, 3};
        QString polje;
        for (int k : red) {
            if (!znesek(v[k], &polje))
                return false;
            *vmes += polje + QLatin1Char(' ');
        }
        if (!znesek(v[4], &polje))
            return false;
        *sam = polje;
        return true;
    }

    bool zapisiPodrobnost(const Skupina &s)
    {
        if (!naslednjiZapis())
            return false;
        QString zneski, sam;
        if (!zneskiZapisa(s.vsote, &zneski, &sam))
            return false;
        const QString rezident = jePrazenDoh(s.rezident) ? QStringLiteral("R") : s.rezident;
        QString z = glavaZapisa(m_leto, m_davcna, m_izid.zapisov) + s.davcna +
                    zubs::poravnajLevo(s.ime, 20, QStringLiteral(" ")) +
                    zubs::poravnajLevo(s.priimek, 20, QStringLiteral(" ")) + s.vd + zneski;
        if (m_virodiv)
            z += sam + QLatin1Char(' ') + rezident;
        else
            z += rezident + QLatin1Char(' ') + sam + QString(15, QLatin1Char(' '));
        m_besedilo += z + QStringLiteral("\r\n");
        return true;
    }

    bool zapisiSkupaj(const QString &vd, const std::array<Money, stZneskovVIR> &vsote)
    {
        if (!naslednjiZapis())
            return false;
        QString zneski, sam;
        if (!zneskiZapisa(vsote, &zneski, &sam))
            return false;
        QString z =
            glavaZapisa(m_leto, m_davcna, m_izid.zapisov) + QString(48, QLatin1Char(' ')) + vd + zneski;
        if (m_virodiv)
            z += sam + QStringLiteral("  ");
        else
            z += QStringLiteral("  ") + sam + QString(15, QLatin1Char(' '));
        m_besedilo += z + QStringLiteral("\r\n");
        return true;
    }

    bool m_virodiv;
    QString m_davcna;
    int m_leto;
    QString m_besedilo;
    IzidDatoteke m_izid;
};

} // namespace

Money vCente(Money znesek)
{
    return Money::fromRaw(znesek.raw() * 100).round(0, Money::Rounding::HalfEven);
}

bool poljeZneska(Money centi, QString *polje)
{
    const QString stevke = QString::number(centi.raw() / Money::Scale);
    if (stevke.size() > 11)
        return false;
    *polje = zubs::poravnajDesno(stevke, 11, QStringLiteral("0"));
    return true;
}

QString davcnaPlacnika(const QVariant &davcna)
{
    const QString t = zubs::vNiz(davcna).trimmed();
    return t.size() < 8 ? QString() : t.right(8);
}

IzidDatoteke sestaviVIR(const QList<VrsticaDohodnine> &vrstice, const QString &davcnaPodjetja, int leto)
{
    return Sestavljalec(false, davcnaPodjetja, leto).sestavi(vrstice);
}

IzidDatoteke sestaviVIRODIV(const QList<VrsticaDohodnine> &vrstice, const QString &davcnaPodjetja, int leto)
{
    return Sestavljalec(true, davcnaPodjetja, leto).sestavi(vrstice);
}

QString napakaVIR(const QString &opis)
{
    return QStringLiteral("Pri pripravi VIR.DAT datoteke je prišlo do napake!\r\n") + opis;
}

QString napakaVIRODIV(const QString &opis)
{
    return QStringLiteral("PRI PRIPRAVI DATOTEKE JE PRIŠLO DO NAPAKE!\r\n") + opis;
}

QString uspehVIR(const QString &paket)
{
    return QStringLiteral("Priprava VIR.DAT datoteke je končana, sledi še zapis v ZIP datoteko.(") + paket +
           QLatin1Char(')');
}

QString brezDavcnePodjetja()
{
    return QStringLiteral("V podatkih podjetja ni davčne številke!");
}

} // namespace returns::annual
