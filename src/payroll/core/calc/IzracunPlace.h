#pragma once
// The calculation of a payroll run, employee by employee, without any window:
// valuation of the pay lines, the supplementary pension premiums, the
// minimum-wage difference, contributions, the income-tax advance, the
// supplements and the deductions; the reversal of a calculation. Each employee
// is calculated in one transaction: a failure or a cancel never leaves him half
// done, and a second calculation first undoes what the first one posted.
// A run is worked on by one workstation at a time, and is marked calculated
// only when every employee of the range has been calculated.

#include "Sifranti.h"
#include "ZaklepObracuna.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace db
{
class Connection;
}

namespace payroll::calc
{

class Stavek;

// A code list lacks what an employee's line needs: nothing is written for him.
class NapakaIzracuna : public std::runtime_error
{
public:
    explicit NapakaIzracuna(const QString &opis) : std::runtime_error(opis.toStdString()), m_opis(opis) {}
    const QString &opis() const { return m_opis; }

private:
    QString m_opis;
};

struct PodatkiObracuna {
    QDate datumo;
    QString tip; // P, A, K, R, D
    Money tocka;
    QDate predobracun;
    Money mp;
    Money pppm;
    QString nacindoh;
    bool odtegljaji = true;
};

struct Zaposleni {
    QString oznaka, strm, obcina, solajsava, oolajsava, polajsava, prispevekben, mednarodnaodlocba,
        pokzavarovan, usposobljenost;
    Money brutoura, stopnjadohodnine, pokznesekp, pokznesekd, pokzneseks, pokprocentd, pokprocentp;
    bool ben = false, drugidelodajalec = false, nerezident = false;
};

struct PovratniKlici {
    // Tested before each employee; true stops the loop.
    std::function<bool()> prekinjeno;
    // Before each employee: his number, his index (from 0) and the count.
    std::function<void(const QString &oznaka, int i, int n)> napredek;
    // An employee failed (nothing written for him); true goes on with the next one.
    std::function<bool(const QString &oznaka, const QString &opis)> napaka;
    // A message for the operator (text, title); the calculation goes on.
    std::function<void(const QString &besedilo, const QString &naslov)> sporocilo;
    // Another workstation works on the run (who, since when): true waits until it is
    // done, false stops without touching anything.
    std::function<bool(const ImetnikObracuna &imetnik)> zaseden;
    // While waiting for the other workstation, a few times a second (prekinjeno is tested too).
    std::function<void()> cakam;
};

struct IzidTeka {
    int obdelanih = 0;
    // Of those, the employees the run had work for (a calculation: pay lines in the run); the
    // others were walked and left without a posting.
    int obracunanih = 0;
    int napak = 0;
    bool prekinjen = false;
    int izbranih = 0; // employees of the range
    QString vzrok;    // why employees were left: the first error, or the cancel
    // Another workstation works on the run and nothing was done.
    bool zaseden = false;
    ImetnikObracuna imetnik;
    bool oznacen = false; // the run is marked calculated
    // Employees with pay lines of the run still uncalculated whom the calculation did not walk (outside
    // its range, or not active), as "number surname name": told, never left out silently.
    QStringList izvenRazpona;
    int ostalo() const { return izbranih - obdelanih; }
};

class IzracunPlace
{
public:
    IzracunPlace(db::Connection &cn, int zaokrZnesek, const QString &uporabnik);
    ~IzracunPlace();

    // Reads the run and the code lists once. Throws NapakaIzracuna when the run does not exist.
    void pripravi(const QDate &datumo, bool razlikaDoMinimalne = false);
    const PodatkiObracuna &obracun() const { return m_obr; }
    const Sifranti &sifranti() const { return m_sif; }

    // Active employees whose numbers lie in the range (empty bounds are open), in number order.
    QList<Zaposleni> zaposleni(const QString &od, const QString &do_);

    // One employee, in his own transaction. Throws NapakaIzracuna or db::DbError
    // with the data as it was. False when he has no pay line in the run and nothing was posted.
    bool izracunajDelavca(const Zaposleni &z);
    void stornirajDelavca(const Zaposleni &z);

    IzidTeka izracunaj(const QString &od, const QString &do_, const PovratniKlici &k);
    IzidTeka storniraj(const QString &od, const QString &do_, const PovratniKlici &k);
    // Marks the supplement lines of the range as calculated, without valuing pay lines.
    IzidTeka obracunajDodatke(const QString &od, const QString &do_, const PovratniKlici &k);

    // The company's hours setting (`stevilour` not zero): rates taken from the
    // previous month divide by the unit's hours fund of that month, not by the hours worked.
    void nastaviSteviloUr(bool poFonduEnote) { m_steviloUr = poFonduEnote; }

    // Test hook: the time written into the audit columns.
    void nastaviCas(const QDateTime &cas) { m_cas = cas; }

protected:
    // One pay line of the employee as the calculation values it.
    struct Vrstica {
        qlonglong kljuc = 0;
        QString vp, nalog, tipobracuna, sk_prisp, sk_za_doh;
        Money ur, procent, vrednost, osnova, neizplacano, urna, vnesenaurna, tock;
        bool procentPrazen = true;
        bool kopijaA = false; // copied from the advance run: left as it is
        bool lastna = false;  // the calculation's own line (minimum wage, premium)
        bool nova = false;
        const VrstaPlacila *t = nullptr; // its pay type, looked up once (null when missing)
    };
    // The stages of one employee's calculation (izracunajZnotraj), in their order, and what they hand on;
    // within a derived class's reach, so that each can be tried on its own.
    struct Premija {
        QString placnik;
        Money znesek;
    };
    struct Premije {
        QList<Premija> premije;
        Money b1, b2; // the gross, and the gross less the employee's premium on a percentage
    };
    // A result row's code, contribution group, income-tax group and cost centre.
    using KljucPrometp = std::tuple<QString, QString, QString, QString>;
    struct Osnova {
        Money osnova;
        bool placan = true;
        const Prispevek *p = nullptr;
    };
    struct Osnove {
        std::map<KljucPrometp, Osnova> vsote;
        QHash<QString, Money> osnovaTip6; // the payroll tax's base, by code
        Money obdavcljivo, bruto09, invalidnina;
        bool imaObdavcljivo = false;
        std::map<QString, Money> poSkupinahDoh;
    };
    struct VsotaA {
        Money osnova, vrednost, neplacano, olajsava;
    };
    using VrsticePredujma = std::map<KljucPrometp, VsotaA>;
    struct Odtegnjeno {
        Money prispevkiDelavca; // kinds 1 and 3 of the whole month
        Money zadrzano;         // of them withheld in this run
    };
    [[noreturn]] static void manjka(const Zaposleni &z, const QString &kaj, const QString &sifra);
    void preveriSifrante(const Zaposleni &z, const QList<Vrstica> &vrstice) const;
    static void dokoncaj(const Zaposleni &z, Vrstica &v, const VrstaPlacila &t, Money vrednost, Money tock);
    static void novaVrstica(const Zaposleni &z, QList<Vrstica> &vrstice, const VrstaPlacila &t,
                            Money vrednost, Money tock);
    Money ovrednotiVrstice(const Zaposleni &z, QList<Vrstica> &vrstice) const;
    Premije dodajPremije(const Zaposleni &z, QList<Vrstica> &vrstice, Money tock);
    void dodajRazlikoDoMinimalne(const Zaposleni &z, QList<Vrstica> &vrstice, Money tock) const;
    Osnove osnovePrispevkov(const Zaposleni &z, const QList<Vrstica> &vrstice);
    VrsticePredujma vrsticePredujma(const Zaposleni &z, const QByteArray &oznaka);
    Odtegnjeno pisiPrispevke(const Osnove &o, const VrsticePredujma &predujem);
    Money pisiAkontacijo(const Zaposleni &z, const Osnove &o, const VrsticePredujma &predujem,
                         Money prispevkiDelavca, const QByteArray &oznaka);
    Money pisiVrstice(const Zaposleni &z, const QList<Vrstica> &vrstice, const QByteArray &oznaka,
                      const QByteArray &zdaj);
    void pisiPremije(const Zaposleni &z, const Premije &p, const QByteArray &oznaka, const QByteArray &zdaj);
    void knjiziOdtegljaje(const Zaposleni &z, Money neto, Money placaTeka, const QByteArray &oznaka);

private:
    struct Stavki;
    // The previous month's regular work of an employee: its value, the value of
    // the supplements paid beside it and the hours.
    struct PrejsnjiMesec {
        Money redno, dodatki, ure;
    };
    void preberiPrejsnjiMesec();
    // Who has something of this run to undo or mark (read again once the run's lock is held).
    void preberiMnozice();
    // Reads them unless they were read since pripravi().
    void zagotoviMnozice();
    bool m_mnoziceZnane = false;
    Money urnaPrejsnjegaMeseca(const Zaposleni &z, const QString &pretmes, Money tekoca) const;
    // Under the run's lock: `pred`, then the employees of the range, each in his own
    // transaction, then `po` with the outcome. `delo` answers whether the run had work for him.
    IzidTeka teci(const QString &od, const QString &do_, const PovratniKlici &k,
                  const std::function<bool(const Zaposleni &)> &delo, const std::function<void()> &pred = {},
                  const std::function<void(IzidTeka &)> &po = {});
    // Employees with uncalculated pay lines in the run whom a walk of the range would not take.
    QStringList neobracunaniIzvenRazpona(const QString &od, const QString &do_);
    // Takes the run for this workstation, waiting for another one when the operator says so.
    bool zakleni(ZaklepObracuna &zaklep, const PovratniKlici &k, IzidTeka &izid);
    bool izracunajZnotraj(const Zaposleni &z);
    QList<Vrstica> beriVrstice(const QString &oznaka);
    void razveljaviKnjizbe(const QString &oznaka, QList<Vrstica> &vrstice);
    void sporoci(const QString &besedilo, const QString &naslov = QString());
    QDateTime cas() const;
    // cas() as the audit columns store it, as UTF-8.
    QByteArray casZaBazo() const;

    db::Connection &m_cn;
    int m_dec;
    QString m_uporabnik;
    PodatkiObracuna m_obr;
    // The run date as stored, the run's kind and the user, as UTF-8 for the statements.
    QByteArray m_datumV, m_tipV, m_uporabnikV;
    Sifranti m_sif;
    bool m_razlikaDoMin = false;
    bool m_premije = false;
    std::unique_ptr<Stavki> m_st;
    QDateTime m_cas;
    // The clock read last, to the second, and its text as stored (see cas()).
    mutable qint64 m_sekunda = -1;
    mutable QDateTime m_casSekunde;
    mutable QByteArray m_casBesedilo;
    QSet<QString> m_sporoceno;
    // Read once per run: who may have something to undo or mark, so that the
    // others skip those statements.
    QSet<QString> m_zOdtegljaji, m_zDodatki, m_zPremijami, m_zKnjizbami;
    // Who has result rows in the run (those the calculation writes join them), by
    // the number as the database matches it (see kljucDelavca); a number it cannot
    // tell always runs the delete. Read under the run's lock: no other calculation
    // of the run writes meanwhile.
    QSet<QString> m_zRezultati;
    bool m_rezultatiVsi = false;
    bool imaRezultate(const QString &oznaka) const;
    void dodajRezultate(const QString &oznaka);
    bool m_imaVrsticeA = false;
    // The rows an advance copied into this run, by employee (kljucDelavca), read once
    // when the first employee needs them: the calculation of a final run never writes them.
    struct VrsticaA;
    QHash<QString, QList<VrsticaA>> m_vrsticeA;
    bool m_vrsticeAPrebrane = false;
    bool m_vrsticeAVse = false; // m_vrsticeA holds every employee's rows
    void preberiVrsticeA();
    bool m_steviloUr = false;
    QHash<QString, PrejsnjiMesec> m_prejsnji; // by employee
    QHash<QString, Money> m_fondEnote;        // unit -> hours fund of the previous month
    const PovratniKlici *m_klici = nullptr;
};

} // namespace payroll::calc
