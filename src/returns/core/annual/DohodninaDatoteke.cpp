#include "annual/DohodninaDatoteke.h"

#include "Zahteva.h"
#include "text/zubs_text.h"

#include <QMap>
#include <array>

namespace returns::annual
{

namespace
{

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

// Refuses the file with one more message of the stored data.
void zavrnjeno(IzidDatotekeDohodnine &izid, const QString &besedilo, int gumbi, const QString &naslov)
{
    izid.stanje = rv::Izid::Stanje::Zavrnjeno;
    izid.dodaj(rv::Izid::Vrsta::Podatki, besedilo, naslov, gumbi);
}

std::array<QVariant, stZneskovVIR> zneskiVrstice(const VrsticaDohodnine &v)
{
    return {v.znesek, v.norm, v.prisp, v.doh, v.sam};
}

using zubs::zapis::Polje;
constexpr auto D = zubs::zapis::Poravnava::Desno;

// The fields both files' records begin with: the year, the payer and the record's number.
const QList<Polje> &zacetekZapisa()
{
    static const QList<Polje> z{{"LETO", 0, 2, D, '0'}, {"DAVCNA_PLACNIKA", 2, 8}, {"STEVEC", 10, 7, D, '0'},
                                {"DAVCNA", 17, 8},      {"IME", 25, 20},           {"PRIIMEK", 45, 20},
                                {"VD", 65, 4}};
    return z;
}

zubs::zapis::Zapis glavaZapisa(bool virodiv, int leto, const QString &davcnaPodjetja, qint64 stevec)
{
    zubs::zapis::Zapis z(virodiv ? zapisVIRODIV() : zapisVIR());
    z.nastavi("LETO", QString::number(leto % 100));
    z.nastavi("DAVCNA_PLACNIKA", davcnaPodjetja);
    z.nastavi("STEVEC", QString::number(stevec));
    return z;
}

class Sestavljalec
{
public:
    Sestavljalec(bool virodiv, const QString &davcnaPodjetja, int leto)
        : m_virodiv(virodiv), m_davcna(davcnaPodjetja), m_leto(leto)
    {
    }

    IzidDatotekeDohodnine sestavi(const QList<VrsticaDohodnine> &vrstice)
    {
        if (m_davcna.isEmpty()) {
            zavrnjeno(m_izid, brezDavcnePodjetja(), rv::sporocilo::OK | rv::sporocilo::Kriticno,
                      QStringLiteral("NAPAKA!"));
            return m_izid;
        }
        if (vrstice.isEmpty()) {
            if (m_virodiv)
                zavrnjeno(
                    m_izid,
                    QStringLiteral("Pri pripravi datoteke je prišlo do napake!\r\nPODATKI ŠE NISO KREIRANI!"),
                    rv::sporocilo::OK, QStringLiteral("NAPAKA!"));
            else
                // Most often the year's data were not gathered yet: the operator is told what to press.
                zavrnjeno(
                    m_izid,
                    napakaVIR(QStringLiteral("V izbranem obdobju ni podatkov za dohodnino; pripravite jih "
                                             "z gumbom »Pripravi podatke«.")),
                    rv::sporocilo::OK, QStringLiteral("Napaka"));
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
    IzidDatotekeDohodnine zavrni(const QString &preverjanje, const QString &opis)
    {
        if (!preverjanje.isEmpty())
            zavrnjeno(m_izid, preverjanje, rv::sporocilo::OK | rv::sporocilo::Kriticno,
                      QStringLiteral("NAPAKA!"));
        if (m_virodiv)
            zavrnjeno(m_izid, napakaVIRODIV(opis), rv::sporocilo::OK, QStringLiteral("NAPAKA"));
        else
            zavrnjeno(m_izid, napakaVIR(opis), rv::sporocilo::OK, QStringLiteral("Napaka"));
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

    // The amounts of one record into their fields, in the file's order.
    bool zneskiZapisa(const std::array<Money, stZneskovVIR> &v, zubs::zapis::Zapis *z)
    {
        // VIR.DAT: znesek, norm, prisp, doh; VIRODIV.DAT: znesek, doh; then sam in both.
        static const char *const imena[stZneskovVIR] = {"ZNESEK", "NORM", "PRISP", "DOH", "SAM"};
        const QList<int> red = m_virodiv ? QList<int>{0, 3, 4} : QList<int>{0, 1, 2, 3, 4};
        QString polje;
        for (int k : red) {
            if (!znesek(v[k], &polje))
                return false;
            z->nastavi(imena[k], polje);
        }
        return true;
    }

    bool zapisiPodrobnost(const Skupina &s)
    {
        if (!naslednjiZapis())
            return false;
        zubs::zapis::Zapis z = glavaZapisa(m_virodiv, m_leto, m_davcna, m_izid.zapisov);
        if (!zneskiZapisa(s.vsote, &z))
            return false;
        z.nastavi("DAVCNA", s.davcna);
        z.nastavi("IME", s.ime);
        z.nastavi("PRIIMEK", s.priimek);
        z.nastavi("VD", s.vd);
        z.nastavi("REZIDENT", jePrazenDoh(s.rezident) ? QStringLiteral("R") : s.rezident);
        m_besedilo += z.vrstica() + QStringLiteral("\r\n");
        return true;
    }

    bool zapisiSkupaj(const QString &vd, const std::array<Money, stZneskovVIR> &vsote)
    {
        if (!naslednjiZapis())
            return false;
        zubs::zapis::Zapis z = glavaZapisa(m_virodiv, m_leto, m_davcna, m_izid.zapisov);
        if (!zneskiZapisa(vsote, &z))
            return false;
        z.nastavi("VD", vd);
        m_besedilo += z.vrstica() + QStringLiteral("\r\n");
        return true;
    }

    bool m_virodiv;
    QString m_davcna;
    int m_leto;
    QString m_besedilo;
    IzidDatotekeDohodnine m_izid;
};

} // namespace

const zubs::zapis::Postavitev &zapisVIR()
{
    static const zubs::zapis::Postavitev p(zacetekZapisa(), {{"ZNESEK", 69, 11, D, '0'},
                                                             {"PROSTO1", 80, 1},
                                                             {"NORM", 81, 11, D, '0'},
                                                             {"PROSTO2", 92, 1},
                                                             {"PRISP", 93, 11, D, '0'},
                                                             {"PROSTO3", 104, 1},
                                                             {"DOH", 105, 11, D, '0'},
                                                             {"PROSTO4", 116, 1},
                                                             {"REZIDENT", 117, 1},
                                                             {"PROSTO5", 118, 1},
                                                             {"SAM", 119, 11, D, '0'},
                                                             {"PROSTO6", 130, 15}});
    return p;
}

const zubs::zapis::Postavitev &zapisVIRODIV()
{
    static const zubs::zapis::Postavitev p(zacetekZapisa(), {{"ZNESEK", 69, 11, D, '0'},
                                                             {"PROSTO1", 80, 1},
                                                             {"DOH", 81, 11, D, '0'},
                                                             {"PROSTO2", 92, 1},
                                                             {"SAM", 93, 11, D, '0'},
                                                             {"PROSTO3", 104, 1},
                                                             {"REZIDENT", 105, 1}});
    return p;
}

Money vCente(Money znesek)
{
    return Money::fromRaw(znesek.raw() * 100).round(0, Money::Rounding::HalfEven);
}

bool poljeZneska(Money centi, QString *polje)
{
    // A negative amount keeps its sign among the digits, as the files have always had it.
    const QString stevke = QString::number(centi.raw() / Money::Scale);
    const int sirina = zapisVIR().sirina("ZNESEK");
    if (stevke.size() > sirina)
        return false;
    *polje = zubs::poravnajDesno(stevke, sirina, QStringLiteral("0"));
    return true;
}

QString davcnaPlacnika(const QVariant &davcna)
{
    const QString t = zubs::vNiz(davcna).trimmed();
    return t.size() < 8 ? QString() : t.right(8);
}

IzidDatotekeDohodnine sestaviVIR(const QList<VrsticaDohodnine> &vrstice, const QString &davcnaPodjetja,
                                 int leto)
{
    return Sestavljalec(false, davcnaPodjetja, leto).sestavi(vrstice);
}

IzidDatotekeDohodnine sestaviVIRODIV(const QList<VrsticaDohodnine> &vrstice, const QString &davcnaPodjetja,
                                     int leto)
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
