#pragma once
// The XML writer without its window: reads an XML definition (an INI file of
// the reports folder), opens its recordsets with the report parameters, and
// runs its template line by line into the output file. The window supplies
// the variant, the folder and the file name, and mails or shows the file
// only when a run reports it written.

#include "Izid.h"
#include "Preklic.h"
#include "db/DbError.h" // what pripravi() and the recordset calls throw
#include "text/Cini.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace rv
{
class Session;
}

namespace reporting
{

struct OkoljeIzraza;

class XmlPisec
{
public:
    static constexpr int StRS = 31;

    explicit XmlPisec(rv::Session &seja);
    ~XmlPisec();
    XmlPisec(const XmlPisec &) = delete;
    XmlPisec &operator=(const XmlPisec &) = delete;

    // The definition file (full path); every key is read from it.
    void nastaviDefinicijo(const QString &potDefinicije);
    QString kljuc(const QString &sekcija, const QString &kljuc) const;

    // The caller's recordset for the slots whose entry reads "RS0".
    db::Recordset *Rs0 = nullptr;
    // The company's place for "#KRAJ#" (empty when the company record has none).
    QString kraj;
    // The clock of the date and time placeholders; tests fix it.
    std::function<QDateTime()> ura = [] { return QDateTime::currentDateTime(); };

    // Prepares the data: VAR dimensioned to NVAR, slots opened, PARSET in LOOP
    // mode. False when a LOOP definition's recordset 0 is empty (nothing to
    // write). Throws on any error of the preparation.
    bool pripravi();

    // Lets the progress window's events run during a long template; its cancel
    // raises the run's flag `preklic` (the job's own, handed by the caller), which
    // the run tests on every line.
    std::function<void()> dogodki;
    rv::Preklic preklic;

    // Done when the file is in place; refused when the operator cancelled, failed on an
    // error of the run; either way with the description of what stopped it.
    struct Izid : rv::Izid {
        bool zapisano = false;   // the output file is complete and in place
        bool prekinjeno = false; // the operator cancelled the run
        bool datoteka = false;   // the output file could not be created or written (another folder may do)
    };
    // Runs the template into the output file. The file appears only when the
    // run completes; a failed or cancelled run leaves an earlier file of that
    // name as it was. Re-opening a recordset inside its own loop is refused,
    // since its loop would start again for ever.
    Izid XML_TELO(const QString &datotekaXDF, const QString &datotekaXML);

    // Substitutions and expressions, as the definitions use them.
    QString PARAMETRIVSQL(const QString &besedilo) const;
    QString pretvori(const QString &besedilo) const;    // template lines: values escaped for XML
    QString pretvoriSQL(const QString &besedilo) const; // SQL texts: data apostrophes doubled
    QVariant rspolje(const QString &izraz) const;
    void PARSET(const QString &sekcija);
    void ODPRIRS(int n);

    db::Recordset *rs(int n) const;
    // The run's parameters PAR(0)… as the caller hands them, and its variables VAR(0)….
    QVariantList PAR = QVariantList(31);
    QVariantList VAR;

private:
    enum class Cilj { Xml, Sql };
    QString zamenjaj(const QString &besedilo, Cilj cilj) const;
    // The text of one "#RS…#" value: its expression evaluated, formatted by `oblika`. Throws
    // when the value cannot be formatted; the placeholder then stays as it stands.
    QString vrednostPolja(const QString &izraz, const QString &oblika) const;
    // The same for a value already read.
    QString oblikujVrednost(const QVariant &x, const QString &oblika) const;
    // A value in the amounts' format "0.00" appended to `out`.
    static void dodajZnesek(QString &out, const QVariant &x);
    struct Vrstica;
    // A template line split once (`v` keeps its texts and placeholders): the same template
    // line always reaches the writer with the same text.
    void pripraviVrstico(const QString &besedilo, Vrstica &v) const;
    // A template line's bytes with its values and "\r\n" appended to `izlaz`, as pretvori() and the
    // file's encoding give them, unless its values left an element empty. The template's texts
    // are appended as bytes encoded once; `podatki` is a scratch text for the values.
    void dodajVrstico(QByteArray &izlaz, const QString &besedilo, Vrstica &v, bool utf8,
                      QString &podatki) const;
    // A plain field "RSn.NAME" of slot `slot`, its position kept in `nabor`, `indeks` and `najdeno`.
    QVariant poljeSlota(int slot, const QString &ime, const db::Recordset *&nabor, int &indeks,
                        QString &najdeno) const;
    bool jePOGOJ(QString &vrstica, Vrstica &v) const;
    void odpriSlot(int n);
    void ODPRI_SQL(const QString &sql, const QString &cntip, int n);
    db::Connection *povezava(const QString &cntip);
    QString sqlSlota(int n) const;

    rv::Session &m_seja;
    Cini m_def;
    std::array<db::Recordset *, StRS> m_rs{};
    std::array<std::unique_ptr<db::Recordset>, StRS> m_lastni;
    std::vector<std::unique_ptr<db::Connection>> m_povezave;
    std::unique_ptr<OkoljeIzraza> m_okolje;
};

// The output folder the writer proposes: the folder part of the company's
// exchange file `pottkdis`, as it stands; when it has none and is empty or holds
// "." or ",", the remembered folder (first list item); when that is blank too,
// the working folder.
QString xmlPredlaganaMapa(const QString &pottkdis, const QString &zapomnjena, const QString &delovniImenik);
// The output name: `imexml` when not blank, else the definition's file name
// with ".XML" in place of ".INI".
QString xmlPredlaganoIme(const QString &imeDefinicije, const QString &imexml);
// The folder and the name joined by one separator.
QString xmlPotDatoteke(const QString &mapa, const QString &ime);

// The slot of a control line ("<!#RS1.LOOP#-->") 0 … 10, or -1.
int xmlKontrola(const QString &vrstica, const QString &oblika);

} // namespace reporting
