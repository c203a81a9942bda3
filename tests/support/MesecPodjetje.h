#pragma once
// The company of a bureau's month, built by code the way an operator fills it:
// the 2012 scale and reliefs reset, the code lists, banks and creditors entered,
// twenty employees that cross the branches of the calculation (repeated with new
// numbers for a larger company), and the month's lines from an attendance file
// and the entry of amounts. Shared by the month's test and its benchmark;
// failures throw.

#include "IzplacilneListe.h"
#include "Money.h"
#include "Ponastavi2012.h"
#include "db/Connection.h"
#include "rek1/Rek1Gradnik.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace mesec
{

// The payslips of the month's salary run that ends on `konec`, paid on 10 February.
inline payments::IzbiraIzplacilnih izplacilnePlace(const QDate &konec)
{
    payments::IzbiraIzplacilnih iz;
    iz.datumo = konec;
    iz.tip = "P";
    iz.opis = "PLAČA";
    iz.datumIzpl = "10.02.2012";
    iz.sort = 1;
    return iz;
}

// REK-1 of the month's salary run that ends on `konec`, paid on 10 February.
inline returns::rek1::Rek1Vhod rek1Place(const QDate &konec)
{
    returns::rek1::Rek1Vhod v;
    v.izbor.tip = "P";
    v.izbor.datum = konec;
    v.opis = QStringLiteral("PLAČA");
    v.datumi = v.datump = QDate(2012, 2, 10);
    v.VD = QStringLiteral(" 1001 PLAČA ");
    v.par6 = QStringLiteral("   2012");
    return v;
}

// One employee of the twenty and what makes him different.
struct Delavec {
    const char *oznaka, *priimek, *ime, *strm, *banka, *racun, *davcna;
    double brutoura;
    double ure;            // hours of the month
    double dopust;         // holiday hours (field 9 of the attendance file)
    double bolniska;       // sick-leave hours (field 16)
    const char *solajsava; // general relief
    const char *polajsava; // dependants' relief
};

// One employee of the company: the twenty's row, with the numbers of his repetition.
struct Oseba {
    const Delavec *d;
    int ponovitev;
    QString oznaka, racun, davcna;
    QString aop() const { return oznaka + "1"; } // the attendance code
};

class Podjetje
{
public:
    // `ponovitev` copies of the twenty: 1 for the walk's twenty, 500 for 10,000.
    Podjetje(db::Connection &rv, db::Connection &zub, db::Connection &partner, int ponovitev = 1)
        : m_rv(rv), m_zub(zub), m_partner(partner)
    {
        for (int k = 0; k < ponovitev; ++k)
            for (const Delavec &d : delavci()) {
                Oseba o{&d, k, QString::fromLatin1(d.oznaka), QString::fromLatin1(d.racun),
                        QString::fromLatin1(d.davcna)};
                if (k > 0) {
                    const int st = k * 20 + int(&d - delavci().data()) + 1;
                    o.oznaka = QStringLiteral("%1").arg(st, 6, 10, QLatin1Char('0'));
                    o.racun = o.racun.left(6) + QStringLiteral("%1").arg(st, 10, 10, QLatin1Char('0'));
                    o.davcna = QStringLiteral("2%1").arg(st, 7, 10, QLatin1Char('0'));
                }
                m_osebe.push_back(o);
            }
    }
    const std::vector<Oseba> &osebe() const { return m_osebe; }
    // Employees still employed: a leaver gets no lines and no run after his month.
    int aktivnih() const { return int(m_osebe.size() - m_odsli.size()); }
    void odjavi(const Oseba &o)
    {
        m_rv.execute("UPDATE sifzaposleni SET aktiven = 0 WHERE oznaka = ?", {o.oznaka});
        m_odsli.insert(o.oznaka);
    }

    static const std::vector<Delavec> &delavci()
    {
        // 0003 works half time, 0005 is disabled with a quota, 0006 is a non-resident, 0007 has no tax
        // relief, 0008 keeps two children, 0012 leaves on the 20th, 0013 starts on the 15th, 0016 takes
        // the apostrophe of a name, 0019 and 0020 sit on the second bank.
        static const std::vector<Delavec> d = {
            {"0001", "Novak", "Ana", "100", "B1", "02010-0000000011", "10000011", 6.00, 176, 0, 0, "09", ""},
            {"0002", "Horvat", "Marko", "100", "B1", "02010-0000000022", "10000022", 7.50, 176, 8, 0, "09",
             ""},
            {"0003", "Kovačič", "Eva", "200", "B1", "02010-0000000033", "10000033", 5.20, 88, 0, 0, "09", ""},
            {"0004", "Krajnc", "Luka", "200", "B1", "02010-0000000044", "10000044", 9.10, 176, 0, 16, "09",
             ""},
            {"0005", "Zupančič", "Maja", "300", "B1", "02010-0000000055", "10000055", 5.80, 176, 0, 0, "09",
             ""},
            {"0006", "Petrović", "Goran", "300", "B1", "02010-0000000066", "10000066", 6.40, 176, 0, 0, "",
             ""},
            {"0007", "Kos", "Nina", "100", "B1", "02010-0000000077", "10000077", 8.30, 176, 0, 0, "", ""},
            {"0008", "Vidmar", "Jure", "100", "B1", "02010-0000000088", "10000088", 11.25, 176, 0, 0, "09",
             "22"},
            {"0009", "Golob", "Tina", "200", "B1", "02010-0000000099", "10000099", 6.95, 176, 24, 0, "09",
             "21"},
            {"0010", "Turk", "Rok", "200", "B1", "02010-0000000110", "10000110", 12.40, 176, 0, 0, "09", ""},
            {"0011", "Božič", "Sara", "300", "B1", "02010-0000000121", "10000121", 4.90, 176, 0, 0, "09", ""},
            {"0012", "Kralj", "Matej", "100", "B1", "02010-0000000132", "10000132", 7.05, 112, 0, 0, "09",
             ""},
            {"0013", "Zajc", "Urška", "200", "B1", "02010-0000000143", "10000143", 6.60, 96, 0, 0, "09", ""},
            {"0014", "Potočnik", "Blaž", "300", "B1", "02010-0000000154", "10000154", 15.80, 176, 0, 0, "09",
             "21"},
            {"0015", "Mlakar", "Petra", "100", "B1", "02010-0000000165", "10000165", 5.55, 176, 0, 8, "09",
             ""},
            {"0016", "Šuštar & Žnidaršič", "Špela", "100", "B1", "02010-0000000176", "10000176", 6.15, 176, 0,
             0, "09", ""},
            {"0017", "Kolar", "Tomaž", "200", "B1", "02010-0000000187", "10000187", 8.75, 176, 16, 0, "09",
             ""},
            {"0018", "Jerič", "Lea", "300", "B1", "02010-0000000198", "10000198", 9.95, 176, 0, 0, "09",
             "22"},
            {"0019", "Oblak", "Gašper", "100", "B2", "04515-0000000209", "10000209", 10.20, 176, 0, 0, "09",
             ""},
            {"0020", "Rozman", "Katja", "200", "B2", "04515-0000000210", "10000210", 4.10, 176, 0, 0, "09",
             ""},
        };
        return d;
    }

    void vse()
    {
        podjetje();
        sifranti();
        partnerji();
        zaposleni();
    }

    void podjetje()
    {
        m_zub.execute("DELETE FROM maticni");
        m_zub.execute(
            "INSERT INTO maticni (Naziv, Naslov, posta, kraj, ziro, pottkdis, davcna, stmedija) VALUES "
            "('Šumi & Čož d.o.o.', 'Žička cesta 5', '3310', 'Žalec', "
            "'12345-6789012345, 54321-1111111111', '', 'SI12345678', '5')");
        m_zub.execute("INSERT INTO nalogi (nalog, opis) VALUES ('100', 'Uprava'), ('200', 'Proizvodnja'), "
                      "('300', 'Skladišče')");
        // The tax scale and reliefs of 2012, as the operator resets them from the menu.
        const app::IzidPonastavitve izid =
            app::zamenjajLestvico(m_rv, false, app::lestvica2012(), app::olajsave2012());
        if (izid.davekZapisanih == 0 || izid.olajsaveZapisanih == 0)
            throw std::runtime_error("the 2012 scale was not written");
    }

    void sifranti()
    {
        // Pay types: code, name, kind of quantity, percentage, income group, base group, contribution
        // group, kind, the M-4's kind of hours (R regular, P beyond full time, B sick leave, N none).
        struct Vp {
            const char *sifra, *naziv, *ure_proc;
            QVariant procent;
            const char *sk_za_doh, *sk_osnove, *sk_prisp, *tip, *m4, *bon, *aoprek;
        };
        const Vp vpji[] = {
            {"01", "Redno delo", "U", 100, "10", "", "01", "R", "R", "", ""},
            {"02", "Nadure", "U", 130, "10", "", "01", "R", "P", "", ""},
            {"04", "Bolniška do 30 dni", "U", 80, "10", "", "01", "N", "B", "", ""},
            {"08", "Dopust", "U", 100, "10", "", "01", "R", "R", "", ""},
            {"10", "Minulo delo", "M", QVariant(), "10", "", "01", "R", "R", "", ""},
            {"20", "Stimulacija", "P", 10, "10", "B1", "01", "R", "R", "", ""},
            {"90", "Razlika do minimalne plače", "V", 100, "", "", "07", "R", "N", "M", "MIN"},
            {"95", "Premija PDPZ zaposlenega", "V", 100, "10", "", "", "N", "N", "", ""},
        };
        for (const Vp &v : vpji)
            m_rv.execute(
                "INSERT INTO vp (sifra, Naziv, ure_proc, procent, sk_za_doh, sk_osnove, sk_prisp, tip, m4, "
                "bon, aoprek, tock) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                {v.sifra, v.naziv, v.ure_proc, v.procent, v.sk_za_doh, v.sk_osnove, v.sk_prisp, v.tip, v.m4,
                 v.bon, v.aoprek});
        m_rv.execute("INSERT INTO sk_osnov (sifra, vp) VALUES ('B1', '01'), ('B1', '02')");
        // Contributions from and on gross of 2012, each under the code of its kind (the boxes of REK-1, iREK
        // and M-4 follow the code), and the income-tax advance.
        struct Prisp {
            const char *sifra, *naziv, *tip;
            double procent;
            const char *ziro, *placan;
        };
        const Prisp prispevki[] = {
            {"01", "ZZ delojemalec", "1", 6.36, "01100-8882000047", "D"},
            {"02", "PIZ delojemalec", "1", 15.5, "01100-8881000030", "D"},
            {"03", "Zaposlovanje delojemalec", "1", 0.14, "01100-8883000054", "D"},
            {"04", "Starševsko delojemalec", "1", 0.10, "01100-8884000061", "D"},
            {"05", "ZZ delodajalec", "2", 6.56, "01100-8882000047", "D"},
            {"06", "PIZ delodajalec", "2", 8.85, "01100-8881000030", "D"},
            {"07", "Zaposlovanje delodajalec", "2", 0.06, "01100-8883000054", "D"},
            {"08", "Starševsko delodajalec", "2", 0.10, "01100-8884000061", "D"},
            {"09", "Poškodbe pri delu", "2", 0.53, "01100-8882000047", "D"},
        };
        for (const Prisp &p : prispevki) {
            m_rv.execute("INSERT INTO prisp (sifra, Naziv, ziro, procent, tip, ben, model, sklic) "
                         "VALUES (?, ?, ?, ?, ?, 'N', '19', '')",
                         {p.sifra, p.naziv, p.ziro, p.procent, p.tip});
            m_rv.execute("INSERT INTO sk_prisp (sifra, sifra_p, placan) VALUES ('01', ?, ?)",
                         {p.sifra, p.placan});
        }
        m_rv.execute("INSERT INTO prisp (sifra, Naziv, ziro, procent, tip, ben, model, sklic) VALUES "
                     "('99', 'Akontacija dohodnine', '01100-8450000083', 0, '5', 'N', '19', '')");
        // The minimum-wage difference carries the employer's pension contribution only.
        m_rv.execute("INSERT INTO sk_prisp (sifra, sifra_p, placan) VALUES ('07', '06', 'D')");
        m_rv.execute("INSERT INTO doh (sifra, Naziv, sifraobr) VALUES ('10', 'Plača', '1001')");
        m_rv.execute("INSERT INTO odteg (sifra, Naziv, tip) VALUES ('K1', 'Odstotek neta', '1'), "
                     "('K2', 'Obroki', '2'), ('K4', 'Znesek', '4')");
        // The employer's premium, the pay type that withholds the employee's premium, no payroll tax; the
        // pension plan, its number and the pension company.
        m_rv.execute("INSERT INTO odpk (sifra, vrednost, opisnipodatek) VALUES ('01', 15, NULL), "
                     "('30', 0, '95'), ('61', 0, NULL), ('40', 0, ' PN-Š01 '), ('41', 0, '123'), "
                     "('49', 0, 'KAD-D.D.')");
        m_rv.execute(
            "INSERT INTO dodatki (sifra, Naziv, na_dan, izracun) VALUES ('01', 'Prehrana', 6.12, 'D'), "
            "('02', 'Prevoz', 0, 'M')");
        // The voucher: gross on cost, contributions from gross, the tax and the net on liabilities,
        // deductions from the net to the creditors, the employer's contributions and the supplements.
        struct Konto {
            const char *sifra, *opis, *breme, *dobro, *oznaka;
        };
        const Konto konti[] = {
            {"04", "Bruto plače", "4700", "", ""},
            {"20", "Prispevki iz plač", "", "2600", ""},
            {"21", "Akontacija dohodnine", "", "2610", "99"},
            {"05", "Neto plače", "", "2500", ""},
            {"06", "Odtegljaji", "2500", "2700", ""},
            {"30", "Prispevki na plače", "4710", "2620", ""},
            {"50", "Dodatki", "4720", "2550", ""},
        };
        // A side without an account stays Null: that side is not posted.
        auto konto = [](const char *k) { return *k ? QVariant(QString::fromLatin1(k)) : QVariant(); };
        for (const Konto &k : konti)
            m_rv.execute(
                "INSERT INTO deftem (sifra, opis, vbreme, vbremepostrm, vdobro, vdobropostrm, oznaka) "
                "VALUES (?, ?, ?, ?, ?, 0, ?)",
                {k.sifra, k.opis, konto(k.breme), QString::fromLatin1(k.breme) == "4700", konto(k.dobro),
                 k.oznaka});
    }

    void partnerji()
    {
        struct P {
            const char *idepa, *naziv, *ulica, *posta, *kraj, *ziro;
        };
        const P p[] = {
            {"B1", "Banka Šparovec d.d.", "Trg republike 2", "1000", "Ljubljana", "02010-0000000000"},
            {"B2", "Banka Podravje d.d.", "Ulica talcev 5", "2000", "Maribor", "04515-0000000000"},
            {"U1", "Okrajno sodišče v Celju", "Prešernova 22", "3000", "Celje", "01100-6370191114"},
            {"U2", "Zavarovalnica Triglavček d.d.", "Miklošičeva 19", "1000", "Ljubljana",
             "04515-0000111222"},
            {"U3", "Sindikat kovinarjev & co.", "Dalmatinova 4", "1000", "Ljubljana", "02010-0000333444"},
        };
        for (const P &x : p)
            m_partner.execute(
                "INSERT INTO partner (idepa, naziv, ulica, posta, kraj, ziro) VALUES (?, ?, ?, ?, ?, ?)",
                {x.idepa, x.naziv, x.ulica, x.posta, x.kraj, x.ziro});
    }

    void zaposleni()
    {
        m_rv.beginTrans();
        for (const Oseba &o : m_osebe) {
            const Delavec &d = *o.d;
            m_rv.execute(
                "INSERT INTO sifzaposleni (oznaka, priimek, ime, aktiven, razmerje, davcna, strm, brutoura, "
                "solajsava, polajsava, banka, bankanak, tek_racun, ulica, posta, kraj, obcina, nerezident, "
                "drugidelodajalec, invalid, detasiran, oznakaaop, prihod) "
                "VALUES (?, ?, ?, 1, 'D', ?, ?, ?, ?, ?, ?, ?, ?, 'Savinjska 3', '3310', 'Žalec', '190', 0, "
                "0, 0, 0, "
                "?, '2005-03-01')",
                {o.oznaka, d.priimek, d.ime, o.davcna, d.strm, d.brutoura, d.solajsava, d.polajsava, d.banka,
                 d.banka, o.racun, o.aop()});
            const QString kdo = QString::fromLatin1(d.oznaka);
            auto posodobi = [&](const char *sql) { m_rv.execute(QString::fromLatin1(sql), {o.oznaka}); };
            if (kdo == "0005")
                posodobi("UPDATE sifzaposleni SET invalid = 101, ht = '4' WHERE oznaka = ?");
            if (kdo == "0006")
                posodobi(
                    "UPDATE sifzaposleni SET nerezident = 1, mednarodnaodlocba = 'X', stopnjadohodnine = 10, "
                    "drzava = '191' WHERE oznaka = ?");
            if (kdo == "0012")
                posodobi("UPDATE sifzaposleni SET odhod = '2012-01-20' WHERE oznaka = ?");
            if (kdo == "0013")
                posodobi("UPDATE sifzaposleni SET prihod = '2012-01-15' WHERE oznaka = ?");
            // Supplementary pension: the employee's premium of two, the employer's of one.
            if (kdo == "0002" || kdo == "0010")
                posodobi("UPDATE sifzaposleni SET pokzavarovan = 'D', pokznesekd = 20 WHERE oznaka = ?");
            if (kdo == "0014")
                posodobi("UPDATE sifzaposleni SET pokzavarovan = 'D', pokznesekd = 0 WHERE oznaka = ?");
            // Deductions of three kinds with three creditors.
            if (kdo == "0004")
                posodobi(
                    "INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, STEVILKA, znesek, procent, osnova, "
                    "placano, obrokov, pobrokov, aktiven) VALUES (?, 'K1', 'U1', 'I 123/2011', 0, 10, 0, 0, "
                    "0, "
                    "0, 'D')");
            if (kdo == "0008")
                posodobi(
                    "INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, STEVILKA, znesek, procent, osnova, "
                    "placano, obrokov, pobrokov, aktiven) VALUES (?, 'K2', 'U2', '00 2012-77', 45, 0, 0, 0, "
                    "10, 0, 'D')");
            if (kdo == "0010" || kdo == "0016")
                posodobi(
                    "INSERT INTO odtegdel (DELAVEC, sifra, prejemnik, STEVILKA, znesek, procent, osnova, "
                    "placano, obrokov, pobrokov, aktiven) VALUES (?, 'K4', 'U3', '12', 8.50, 0, 0, 0, 0, 0, "
                    "'D')");
        }
        m_rv.commitTrans();
    }

    // The runs of the month: the advance of the 15th and the salary of its last day.
    void obracuni(const QDate &konecMeseca, const QDate &akont)
    {
        m_rv.execute("INSERT INTO datumobr (datumo, TIP, tocka, datumi, datump, opis, mp, pppm, nacindoh, "
                     "odtegljaji) VALUES (?, 'A', 1, ?, ?, 'AKONTACIJA', 0, 0, 'L', 'N')",
                     {akont, akont.addDays(3), akont.addDays(3)});
        m_rv.execute("INSERT INTO datumobr (datumo, TIP, tocka, datumi, datump, opis, mp, pppm, nacindoh, "
                     "odtegljaji, predobracun) VALUES (?, 'P', 1, ?, ?, 'PLAČA', 763.06, 168, 'L', 'D', ?)",
                     {konecMeseca, konecMeseca.addDays(10), konecMeseca.addDays(10), akont});
    }

    // The advance pays the regular hours of the month's first half; the file brings the rest.
    static double urePredujma(const Delavec &d) { return std::floor(d.ure / 16) * 8; }

    // The attendance file of the month in the default layout: the attendance code in field 1, the hours
    // worked in field 12 (the regular hours are what is left of them), holiday in field 9, sick leave in
    // field 16.
    void datotekaUr(const QString &pot) const
    {
        auto ure = [](double h) {
            return h == 0 ? QString()
                          : QString::number(int(h)) + ":" +
                                QString::number(int((h - int(h)) * 60)).rightJustified(2, '0');
        };
        QByteArray t = "DELAVEC;...\r\n";
        for (const Oseba &o : m_osebe) {
            if (m_odsli.contains(o.oznaka))
                continue;
            const Delavec &d = *o.d;
            QStringList polja(52);
            polja[0] = o.aop();
            polja[11] = ure(d.ure - urePredujma(d) - d.bolniska);
            polja[8] = ure(d.dopust);
            polja[15] = ure(d.bolniska);
            t += polja.join(';').toLatin1() + "\r\n";
        }
        QFile f(pot);
        if (!f.open(QIODevice::WriteOnly) || f.write(t) != t.size())
            throw std::runtime_error("the attendance file was not written");
    }

    void vrstica(const Oseba &o, const QDate &datum, const QString &vp, double ur, QVariant procent,
                 double vrednost = 0)
    {
        m_rv.execute(
            "INSERT INTO prometvp (delavec, datumo, vp, ur, procent, vrednost, osnova, vnesenaurna, nalog, "
            "status, tipobracuna) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ' ', '')",
            {o.oznaka, datum, vp, ur, procent, vrednost, QString::fromLatin1(o.d->strm)});
    }

    // The lines an operator enters beside the file: the advance's hours, seniority, overtime, stimulation,
    // and the meal and travel supplements of the days worked.
    void vnos(const QDate &konecMeseca, const QDate &akont)
    {
        m_rv.beginTrans();
        for (const Oseba &o : m_osebe) {
            if (m_odsli.contains(o.oznaka))
                continue;
            const Delavec &d = *o.d;
            const QString kdo = QString::fromLatin1(d.oznaka);
            vrstica(o, akont, "01", urePredujma(d), 100);
            vrstica(o, konecMeseca, "10", 0, 0.5 * (1 + kdo.right(1).toInt()));
            const int dni = int(d.ure - d.dopust - d.bolniska) / 8;
            m_rv.execute(
                "INSERT INTO prometd (delavec, datumo, sifra, stdni, nadan, vrednost, nalog, status, "
                "tipobracuna) VALUES (?, ?, '01', ?, 6.12, ?, ?, ' ', ''), "
                "(?, ?, '02', ?, 2.30, ?, ?, ' ', '')",
                {o.oznaka, konecMeseca, dni, Money::fromDouble(dni * 6.12).toDouble(), d.strm, o.oznaka,
                 konecMeseca, dni, Money::fromDouble(dni * 2.30).toDouble(), d.strm});
            if (kdo == "0002")
                vrstica(o, konecMeseca, "02", 12, 130);
            if (kdo == "0010")
                vrstica(o, konecMeseca, "02", 6, 130);
            if (kdo == "0007")
                vrstica(o, konecMeseca, "20", 0, 12);
            if (kdo == "0014")
                vrstica(o, konecMeseca, "20", 0, 8);
        }
        m_rv.commitTrans();
    }

private:
    db::Connection &m_rv, &m_zub, &m_partner;
    std::vector<Oseba> m_osebe;
    QSet<QString> m_odsli;
};

} // namespace mesec
