#pragma once
// The builders of the REK-1 return, without any window: the record of boxes of
// the plain return and of the 2008 generation with its individual part (one row
// per recipient), the payroll-tax brackets and the old line-based return. Each
// section reads its sums once per return, grouped by code (and by employee for
// the individual part); amounts stay fixed-point from the read to the box.

#include "Money.h"
#include "rek1/Rek1Izbor.h"

#include <QDate>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace returns::rek1
{

struct Rek1Sifrant;
namespace pomoc
{
struct Vrstica;
}

// The boxes of the special contributions with boxes of their own, per code: rate, account, base
// and amount (a701a .. a705d).
struct PoljaPosebnega {
    QLatin1String sifra;
    const char *polja[4];
};
std::span<const PoljaPosebnega> poljaPosebnih();
namespace individualni
{
struct Oseba;
struct VsoteOsebe;
} // namespace individualni

// What the window hands the builders: the choice of lines, its run and its fields.
struct Rek1Vhod {
    Izbor izbor;
    // The run (`datumobr` of the run date): kind, description, payout and payment dates.
    QString vrstaObracuna = QStringLiteral("P");
    QVariant opis;
    QDate datumi, datump;
    // Fields of the window.
    QString VD, xmltip = QStringLiteral("O"), xmlVdok, placilo = QStringLiteral("1"),
                procentPrispevkov = QStringLiteral("100");
    QDate datumod1, datumdo1;
    QString par6;
    bool check1 = true, check2 = true;
    int zaokrObrazec = 2;
    // The payroll data are on SQL Server: statements with a run filter are rewritten for it.
    bool sqlRV = false;
    QString iniGK;
    // The company's `invalidsko` (old return only).
    bool invalidsko = false;
};

struct Rek1Klici {
    // Lets pending window events run.
    std::function<void()> dogodki;
    // The cancel flag of the progress window, tested before each employee record.
    std::function<bool()> prekinjeno;
    // Once before the individual part walks its records (their count), then before each record.
    std::function<void(int n)> zacetek;
    std::function<void(const QString &oznaka, int i, int n)> napredek;
    // A message for the operator: text, buttons and icon (rv::sporocilo's values), title.
    std::function<void(const QString &besedilo, int gumbi, const QString &naslov)> sporocilo;
    // Each statement with a run filter as it goes to the database, after any rewrite.
    std::function<void(const QString &sql)> poslano;
};

struct IzidRek1 {
    bool prekinjen = false; // the individual part stopped at a cancel
    bool ustavljen = false; // stopped at an empty tax number
    int prejemnikov = 0;    // recipient rows written
};

// The statement for the payroll back end: rewritten for SQL Server when `sqlRV`,
// as written otherwise. Bound values (`?`) pass the rewrite untouched.
QString zaBazo(QString sql, bool sqlRV, const QString &iniGK);

// "Rnd": to the return's decimals, halves to the even neighbour.
Money zaokrozi(Money m, int decimale);
// a × f rounded half to even to `decimale`, computed exactly.
Money zmnozi(Money a, Money f, int decimale);
// The text of a percentage field read as a number (leading blanks skipped,
// a point as decimal separator, reading stops at the first other character).
Money beriStevilo(const QString &besedilo);

class Rek1Gradnik
{
public:
    Rek1Gradnik(db::Connection &cn, Rek1Vhod vhod, Rek1Klici klici = {});
    ~Rek1Gradnik();

    // 155 fields, one row (the current row).
    std::unique_ptr<db::Recordset> sestaviRSREK1();
    // 243 fields; with `zAnalitiko` one row per recipient after the header.
    std::unique_ptr<db::Recordset> sestaviRSREK1_2008(bool zAnalitiko);
    // The payroll-tax boxes into the current row of a built record.
    void SESTAVIrsODIP(db::Recordset &rsREK);
    // The old line-based return.
    std::unique_ptr<db::Recordset> sestaviRS();

    const IzidRek1 &izid() const { return m_izid; }

private:
    struct Vsote;
    void dogodki();
    void sporoci(const QString &besedilo, int gumbi, const QString &naslov);
    // A text into a field, cut to the field's size with a warning naming the box.
    void pisi(db::Recordset &rs, const char *polje, const QString &besedilo);
    QString odrezi(const db::Recordset &rs, const char *polje, const QString &besedilo);
    QString filter(const QString &predpona, QVariantList &param) const;
    // A statement with a run filter, ready for the back end (see zaBazo).
    QString stavek(const QString &sql) const;
    void prehodVrstic(Vsote &v, bool z2008);
    void identifikacija(db::Recordset &rs, bool z2008);
    void dohodki(db::Recordset &rs, const Vsote &v, bool z2008);
    void davkiInStevila(db::Recordset &rs, const Vsote &v, bool z2008);
    void prispevkiDelojemalcev(db::Recordset &rs, bool z2008);
    void prispevkiDelodajalcev(db::Recordset &rs, bool z2008);
    void posebniPrispevki(db::Recordset &rs, bool z2008);
    void premije(db::Recordset &rs);
    // The individual part in its stages: the people of the run in tax-number order, each
    // person's sums, the walk that fills one row per recipient, the rows into the record.
    void analitika(db::Recordset &rs);
    std::vector<individualni::Oseba> osebeAnalitike();
    std::vector<individualni::VsoteOsebe> vsoteOseb(const std::vector<individualni::Oseba> &osebe);
    QList<QVector<QVariant>> vrsticePrejemnikov(const db::Recordset &rs,
                                                const std::vector<individualni::Oseba> &osebe,
                                                const std::vector<individualni::VsoteOsebe> &vsote);
    void beriSifrant();
    void beriVsotePoSifri();

    db::Connection &m_cn;
    Rek1Vhod m_vhod;
    Rek1Klici m_klici;
    IzidRek1 m_izid;
    std::unique_ptr<Rek1Sifrant> m_sif;
    QString m_a010, m_a011, m_a012, m_a010XML;
};

// A text cut to the size of the record's field `polje`, with a warning naming the box
// (through `sporocilo`) when it was longer.
QString odreziBesedilo(const db::Recordset &rs, const char *polje, const QString &besedilo,
                       const std::function<void(const QString &, int, const QString &)> &sporocilo);

// ---- The individual part's stages, each usable alone ---------------------------------

namespace individualni
{

// One person of the run as the individual part reads him.
struct Oseba {
    QString oznaka, davcna, davcnaUprava, ime, priimek, drzava, odlocba, ht;
    bool nerezident = false, detasiran = false;
    Money stopnja, invalid;
};
struct VrsticaOsebe {
    QString vp;
    Money vrednost, neizplacano;
};
struct SkupinaOsebe {
    QString sdoh;
    Money svrednost;
};
struct PosebniOsebe {
    QString sifra;
    Money vrednost, osnova;
};
struct DavekOsebe {
    Money procent, vrednost;
};
// A person's sums of the run, each read once per return grouped by person.
struct VsoteOsebe {
    std::vector<VrsticaOsebe> vrstice;                // by pay type
    std::vector<SkupinaOsebe> skupine;                // by income group, ascending
    std::vector<std::pair<QString, Money>> prispevki; // by contribution code, paid and unpaid
    DavekOsebe davek;
    std::vector<PosebniOsebe> posebni; // codes with `ben` "D", ascending
};
// The codes of the employee and of the employer contributions with their rates, in code order.
struct SeznamiPrispevkov {
    std::vector<std::pair<QString, Money>> delojemalcev, delodajalcev;
};
SeznamiPrispevkov seznamiPrispevkov(const Rek1Sifrant &sif);

// The contribution boxes of a recipient's row per code of the contribution list: the rate and the
// calculated amount; the employer's pension and health boxes also have a flat amount and its flag,
// written 0 and false.
struct PoljaPrispevka {
    QLatin1String sifra;
    const char *stopnja, *obracunano;
    const char *pavsal = nullptr, *brezStopnje = nullptr;
};
std::span<const PoljaPrispevka> poljaDelojemalca();
std::span<const PoljaPrispevka> poljaDelodajalca();
// The codes of the special contributions with the kind each gives the box aa101TP.
struct VrstaPosebnega {
    QLatin1String sifra;
    const char *vrsta;
};
std::span<const VrstaPosebnega> vrstePosebnih();

// The boxes of one recipient's row, a stage per part of the form. A recipient of several
// employee records (one tax number) passes each record through the stages into one row.
class Prejemnik
{
public:
    using Sporocilo = std::function<void(const QString &besedilo, int gumbi, const QString &naslov)>;
    // `delez`: the paid share of the contributions (1 for all), `zaokrozitev`: the form's decimals.
    Prejemnik(pomoc::Vrstica &vrstica, const Rek1Sifrant &sif, Money delez, int zaokrozitev,
              Sporocilo sporocilo = {});

    // The return's identification (a010 .. a012), the tax number, name, residence and flags.
    void identiteta(const Oseba &o, const QString &a010, const QString &a011, const QString &a012);
    // The bases of the pay lines that bear contributions, by kind of run and of benefit.
    void osnovePrispevkov(const std::vector<VrsticaOsebe> &vrstice, bool kPA);
    // The income groups into the form's five slots; a group without a form code or past
    // the fifth is named in a warning.
    void skupineDohodka(const std::vector<SkupinaOsebe> &skupine, const Oseba &o);
    void prispevkiDelojemalca(const std::vector<std::pair<QString, Money>> &moji,
                              const std::vector<std::pair<QString, Money>> &seznam);
    void davek(const DavekOsebe &d);
    // `regres`: the holiday-pay return (1090) moves the rate into the first box.
    void prispevkiDelodajalca(const std::vector<std::pair<QString, Money>> &moji,
                              const std::vector<std::pair<QString, Money>> &seznam, bool regres);
    // The special contributions of codes 80 to 84.
    void posebniPrispevki(const std::vector<PosebniOsebe> &posebni);

private:
    void pisi(const char *polje, const QString &besedilo);
    // The paid share of box `o` into box `p`.
    void odstotek(const char *o, const char *p);

    pomoc::Vrstica &m_vr;
    const Rek1Sifrant &m_sif;
    Money m_delez;
    int m_zaokrozitev;
    Sporocilo m_sporocilo;
};

} // namespace individualni

} // namespace returns::rek1
