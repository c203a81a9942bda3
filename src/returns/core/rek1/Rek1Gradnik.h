#pragma once
// The builders of the REK-1 return, without any window: the record of boxes of
// the plain return and of the 2008 generation with its individual part (one row
// per recipient), the payroll-tax brackets and the old line-based return. Each
// section reads its sums once per return, grouped by code (and by employee for
// the individual part); amounts stay fixed-point from the read to the box.

#include "Money.h"
#include "rek1/Rek1Izbor.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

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
    void pisi(pomoc::Vrstica &r, const char *polje, const QString &besedilo);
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
    void analitika(db::Recordset &rs);
    void beriSifrant();
    void beriVsotePoSifri();

    db::Connection &m_cn;
    Rek1Vhod m_vhod;
    Rek1Klici m_klici;
    IzidRek1 m_izid;
    std::unique_ptr<Rek1Sifrant> m_sif;
    QString m_a010, m_a011, m_a012, m_a010XML;
};

} // namespace returns::rek1
