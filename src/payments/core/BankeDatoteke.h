#pragma once
// The salary files for the banks: the old NKBM diskette layout, the BANKART
// fixed-width file and the ZBSxml 2.2 mass-payment file. The writers take the
// gathered data and produce bytes; nothing here reads a window. Every file
// goes to a temporary name and replaces an older one only when complete.

#include "Izid.h"
#include "Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace db
{
class Connection;
}

namespace payments
{

// The company row as the bank files use it.
struct PodjetjeBanke {
    QString davcna, ziro, naziv, naslov, posta, kraj, pottkdis;
    bool eur = true;
};

// One employee of the selection: the amount is net pay plus supplements, not rounded.
struct DelavecBanke {
    QString oznaka, banka, priimek, ime, tekRacun, ulica, posta, kraj;
    bool nerezident = false;
    Money znesek;
};

// One posted deduction with its own payee.
struct OdtegljajBanke {
    QString delavec, prejemnik, stevilka, naziv, ziro, ulica, posta, kraj;
    Money vrednost;
};

struct PodatkiBanke {
    QDate datumo, datumi; // the first run of the range
    QList<DelavecBanke> delavci;
    QList<OdtegljajBanke> odtegljaji;
};

// One salary or deduction payment (the payment set's 28 fields, in order).
struct Placilo {
    QDate datumo;
    QString paket, oznaka, banka, vrstazapisa, idzapisa1, idzapisa2, oznakaknjizenja;
    QDate datum;
    Money znesek;
    QString oznakavalute, racunkomitenta, referencnastevilka, namen, sifranakazila, poravnalniracun, enota,
        vrstaposla, partija, sifraprejemkaizdatka, vrstainformacije, status, kodanamena, model2, modcifra2,
        pnaziv, pulica, pkraj;
};

// What the dialog chose.
struct IzbiraBanke {
    QDate od, do_;
    QString banka;           // partner code; blank: every bank
    bool poNakazilu = false; // select by `bankanak` (the old diskette) instead of `banka`
    bool neto = true, dodatki = true, odtegljaji = false;
};

// Reads the range's first run (by run date), the employees with their amounts
// and, when asked, the deductions with their payees. Returns an error text
// (empty when all went well).
// The payees come from the partner connection.
QString beriPodatkeBanke(db::Connection &cn, db::Connection &cnPartner, const IzbiraBanke &izbira,
                         PodatkiBanke *out);

// The file written (`datotek` counts the files put in place) with its notice, or the
// refusal of the data (kind Podatki) or the failure of the disk (kind Sistem) that stopped
// it, each as one message; the count and total of the payments, the payment set, the XML
// file's path.
struct IzidBanke : rv::Izid {
    int stevilo = 0;
    qint64 stotini = 0;
    QList<Placilo> placila;
    QString potXML;
};

// The whole NKBM file; `mopr` must be 2 characters.
IzidBanke nkbmBajti(const PodjetjeBanke &p, const PodatkiBanke &d, const QString &mopr, QByteArray *out);
IzidBanke zapisiNKBM(const PodjetjeBanke &p, const PodatkiBanke &d, const QString &mopr, const QString &pot);

struct NastavitveBankart {
    QString mopr = QStringLiteral("001"), paket = QStringLiteral("01"), pot;
    QDateTime cas;    // the clock of the header and trailer
    bool xml = false; // also the ZBSxml 2.2 file (the "Pripravi XML" button)
    QString delovniImenik;
};

// The BANKART file and the payment set; deductions only when the data hold them.
IzidBanke bankartBajti(const PodjetjeBanke &p, const PodatkiBanke &d, const NastavitveBankart &n,
                       QByteArray *out);
// The ZBSxml 2.2 file of a payment set, with its byte-order mark.
QByteArray zbs22Bajti(const PodjetjeBanke &p, const QList<Placilo> &placila, const QString &paket);
// Folder + "ZbsMnozicnaPlacila_" + tax number + ".xml".
QString potZbs22(const PodjetjeBanke &p, const QString &delovniImenik);
// The BANKART file, and with `n.xml` ("Pripravi XML") its ZBSxml 2.2 file beside it: both
// synced under temporary names, then put in place together (both new or both old).
IzidBanke zapisiBankart(const PodjetjeBanke &p, const PodatkiBanke &d, const NastavitveBankart &n);

} // namespace payments
