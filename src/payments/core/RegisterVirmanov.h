#pragma once
// The register of payment orders: the table `virmani` of the ledger database
// as one class without widgets. It appends orders (`novivir`, the hand-over of
// prepared orders), rebuilds its list, keeps the output marks per user and
// writes the chosen orders as the bank's fixed-width file or as the domestic
// XML file. The register window and the preparations sit on top of it.

#include "Izid.h"
#include "Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace payments
{

// One prepared order as a builder hands it over.
struct PripravljenNalog {
    QString idepa, namen1, namen2, dob1, dob2, dob3, zrdob, model1, modcifra1;
    // Never set (a payee that was not found) stays empty in the register; an
    // empty text becomes the model "99".
    std::optional<QString> model2;
    QString modcifra2, sifra, kodanamena;
    Money saldo;
};

// The company master row as the register reads it.
struct Podjetje {
    bool obstaja = false;
    QString naziv, naslov, posta, kraj, ziro, pottkdis, davcna;
    QVariant stmedija;
    static Podjetje beri(db::Connection &cnZub);
};

// What the file button takes from the register's panel.
struct NastavitveDatoteke {
    QString racun;         // `ComboZR`, the payer's account
    QString ime;           // `tkdis`, the file's name
    QString medij;         // `medij`, the package number
    QString datumObdelave; // `Datpla(2)`, dd.mm.yyyy
    QString refPredpona = QStringLiteral("SI");
    QDate od, do_;
    bool samoIzbrani = false;
    bool eur = true;
};

// The orders an earlier preparation of a run handed over in some of its kinds.
struct PrejsnjaPriprava {
    QList<qlonglong> kljuci; // in the register and not yet in a file for the bank
    int vDatoteki = 0;       // already written into a file for the bank
    bool operator==(const PrejsnjaPriprava &) const = default;
};

// What a file button came to: its notice or the refusal (a field of the panel, an
// order's data, a package number used meanwhile) or the failure, the orders written
// (`zapisov`) into one file (`datotek`; none when the range holds no order).
struct IzidDatoteke : rv::Izid {
    Money skupaj;
    qlonglong napacniKljuc = 0; // the order that stopped the file
    QString medij;              // the package number the panel shows next
};

class RegisterVirmanov
{
public:
    RegisterVirmanov(db::Connection &cnGK, db::Connection &cnZub, const QString &uporabnik);
    ~RegisterVirmanov();
    RegisterVirmanov(const RegisterVirmanov &) = delete;
    RegisterVirmanov &operator=(const RegisterVirmanov &) = delete;

    // Clears the marks this user set (another user's stay), reads the company
    // row and lists every order by date, standing on the last one.
    void odpri();
    db::Recordset &rs() { return *m_rs; }
    db::Connection &cnGK() { return m_cnGK; }
    const Podjetje &podjetje() const { return m_podjetje; }
    // The date of the latest order (invalid when the register is empty).
    QDate zadnjiDatum() const;
    // Whether `virmani` has the purpose-code column (older ledgers lack it).
    bool imaKodoNamena() const { return m_kodaNamena; }

    // Appends a new, unsaved row with the company as payer; false (and no
    // row) when the company has no master row.
    bool novivir(const QDate &datum);
    // The hand-over: one saved order per prepared row, dated `datum`, written
    // straight into the table (the list is re-read by whoever shows it). The
    // caller owns the transaction. `kljuci` receives the new orders' keys.
    void prenesi(const QList<PripravljenNalog> &nalogi, const QDate &datum,
                 QList<qlonglong> *kljuci = nullptr);
    // Which run and kind of the preparation each order came from, and whether a file
    // for the bank took it (`virmani_priprava`; made when the ledger lacks it).
    void zagotoviPripravo();
    PrejsnjaPriprava prejsnjaPriprava(const QDate &datumo, const QList<int> &vrste);
    // The earlier set of the run's kinds goes: its orders, their marks and its record.
    void odstraniPripravo(const QDate &datumo, const QList<int> &vrste, const QList<qlonglong> &kljuci);
    void zabeleziPripravo(const QList<qlonglong> &kljuci, const QDate &datumo, int vrsta);
    // The orders went into a file for the bank: a preparation never replaces them.
    void oznaciVDatoteki(const QList<qlonglong> &kljuci);
    // Whether an order of the same date, payee's account, reference and amount as one of
    // `nalogi` is in the register already (the same payments prepared a second time).
    bool zeVsebuje(const QList<PripravljenNalog> &nalogi, const QDate &datum) const;
    // The payee's account as the hand-over stores it: trimmed, cut before its first blank.
    static QString racunPrejemnika(const QString &zrdob);

    // "Vsi" and "Samo virmani izbrani za izpis".
    void seznamVsi();
    void seznamIzbrani(const QDate &od, const QDate &do_, bool samoIzbrani);
    // "&Izberi": marks the current order "->" or unmarks it with " ";
    // returns whether it is marked now.
    bool izberi();

    // Fixed-width TKDIS file and ZBSxml 2.0 file of the orders from `od` to
    // `do_` (the marked ones only with `samoIzbrani`), by date and key.
    IzidDatoteke pisiTKDIS(const NastavitveDatoteke &n);
    IzidDatoteke zapisiXML(const NastavitveDatoteke &n);

    static QString fs(const QString &besedilo, int dolzina);
    static QString Trkfun(const QString &racun);
    static const char *const sqlSeznam;

private:
    void odpriSeznam(const QString &sql, const QVariantList &p);

    db::Connection &m_cnGK;
    db::Connection &m_cnZub;
    QString m_uporabnik;
    std::unique_ptr<db::Recordset> m_rs;
    Podjetje m_podjetje;
    bool m_kodaNamena = false;
    bool imaPripravo();
    int m_priprava = -1; // whether the ledger has `virmani_priprava` (-1: not looked yet)
};

} // namespace payments
