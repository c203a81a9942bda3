#pragma once
// The report engine without its window: a report definition (an INI file of
// the reports folder) is run over its recordsets onto a drawing target, the
// printer or the preview's recording. The window "Izpis na tiskalnik" holds
// one of these, copies its controls into `okno` before a run and shows what
// the run reports; tests drive it directly.

#include "Preklic.h"
#include "Risanje.h"
#include "XmlIzraz.h"
#include "text/Cini.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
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

// Commands of a section line the body and the sections both read.
inline const QString sCurrentX = QStringLiteral("CurrentX");
inline const QString sCurrentY = QStringLiteral("CurrentY");
inline const QString sPrint = QStringLiteral("Print");
inline const QString sLine = QStringLiteral("Line");

class TiskTabele;
class SurovCilj;
class SurovoTiskanje;

// An error of a run that ends the print with the driver's message.
struct NapakaTiska : std::runtime_error {
    explicit NapakaTiska(const QString &opis) : std::runtime_error(opis.toStdString()) {}
};

class Izpis
{
public:
    static constexpr int StRS = 51;
    // The ranges a definition's sizing keys must keep: margins and offsets in
    // millimetres, the number of blocks or columns, and of parameters or variables.
    static constexpr double MejaRobaMm = 1000;
    static constexpr int MejaBlokov = 999;
    static constexpr int MejaStevila = 9999;

    explicit Izpis(rv::Session &seja);
    ~Izpis();
    Izpis(const Izpis &) = delete;
    Izpis &operator=(const Izpis &) = delete;

    // ---- What the caller sets --------------------------------------------------
    QString ImeIzpisa;
    // The caller's record: shared, so that a later build in the window that handed it over
    // cannot free it while this prints it.
    std::shared_ptr<db::Recordset> Rs0;
    bool Vsaknasvojostran = false;
    bool DOKBREZPOSTAVK = false;
    bool Nedovolistatus = false;
    bool faksTece = false;

    // The controls of the report window as they stand when a run starts.
    struct Okno {
        QString kopij = QStringLiteral("1");
        bool zbrano = false;
        QString stranod = QStringLiteral("1");
        QString strando = QStringLiteral("99999");
        QString tlrob = QStringLiteral("0");
        bool crte = false; // "črte med vrsticami"
        bool lezece = false;
        QString tiskalnik; // device name of the current printer
    } okno;
    QFont pisavaIzpisa{QStringLiteral("Arial"), 10};

    // ---- Definition --------------------------------------------------------------
    void nastaviDefinicijo(const QString &potDefinicije);
    const QString &potDefinicije() const { return m_potDefinicije; }
    QString kljuc(const QString &sekcija, const QString &kljuc) const;
    bool jeKljuc(const QString &sekcija, const QString &kljuc) const;
    // The leading number of a key ("." decimal point, blanks skipped; none: 0).
    double stevilo(const QString &sekcija, const QString &kljuc) const;
    // The same, required to lie within [najmanj, najvec]; otherwise a NapakaTiska
    // that names the definition, the key and its value.
    double steviloVObsegu(const QString &sekcija, const QString &kljuc, double najmanj, double najvec) const;
    int celoVObsegu(const QString &sekcija, const QString &kljuc, int najmanj, int najvec) const;
    // The numeric keys that size the run (margins, counts, slots), checked before
    // anything is drawn: the message for the first key out of its range, or empty.
    QString preveriKljuce() const;

    // The company record's columns for the placeholders of the sections.
    void naloziMaticni();
    QHash<QString, QVariant> maticni;

    // ---- Drawing target of a run -------------------------------------------------
    CiljRisanja *cilj = nullptr;
    QString vrstaIzhoda = QStringLiteral("PRINTER");
    SnemalniCilj *snemanje() const; // the target when it is the preview's recording
    int zgornjiRob = 0, leviRob = 0;
    double dolzinaStrani = 0;
    QString kodnaStran;
    double skalaX = 1, skalaY = 1;
    // Preview scales from the row font of the first table and the orientation.
    void skalePregleda(bool lezece);

    // ---- Hooks of the window -------------------------------------------------------
    std::function<void(db::Recordset *, const QString &)> napredekPokazi;
    std::function<void(const QString &)> napredekBesedilo;
    std::function<void()> napredekZapri;
    std::function<void()> dogodki;
    // The cancel of the run under way: the run's own progress window raises it, as does the closing
    // of its preview or reaching the last page asked for; a print lowers it when it starts. Another
    // window's job has a flag of its own.
    rv::Preklic preklic;
    // The printer's own copies: false when the printer refuses the count.
    std::function<bool(int)> kopijeTiskalnika;
    // The label dialog: shown for a record while VAR(0) reads "PARNAL".
    std::function<void()> parametriNalepke;
    // The fax driver's timer, started with every document of a fax run.
    std::function<void()> faksUra;
    // The printer driver's pass-through escape of the "GENERICXP" mode (the buffer
    // carries its length in its first two bytes), and the end of the driver's
    // document so far before printer codes go as a job of their own.
    std::function<void(const QByteArray &)> prehod;
    std::function<void()> koncajDokument;
    // Today, for the date placeholders (tests fix it).
    std::function<QDateTime()> ura = [] { return QDateTime::currentDateTime(); };

    // ---- A run ---------------------------------------------------------------------
    struct IzidTiska {
        bool napaka = false;
        QString opis; // the error's description
        // The text went raw to the spooler: the printer driver's own document is empty.
        bool surovo = false;
    };
    // Prepares and runs one print of the definition on `cilj`. An error is
    // caught and described when the definition's DEBUG is empty; otherwise it
    // is thrown on.
    IzidTiska tiskobr();

    // The start and the end of a run outside tiskobr (the exports): the definition
    // read afresh, and the recordsets and connections of the run released.
    void zacniTek();
    void koncajTek();

    // ---- Recordsets ------------------------------------------------------------------
    db::Recordset *RS(int n) const;
    void odpriNabor(int k);
    // A run reads each file's record sets under one read of it (db::Connection::Branje).
    struct Branja;
    std::unique_ptr<Branja> m_branja;
    void beri(const std::shared_ptr<db::Connection> &c);
    // Between records: a read that has lasted long enough is let go, also when no record set opens after it.
    void predah();
    void ODPRI_SQL(QString &sql, QString &cntip, int i);
    QString PARAMETRIVSQL(const QString &besedilo) const;

    // ---- Sections, expressions and pages ------------------------------------------------
    void SEKCIJA(const QString &sekcija, bool &PISIPOLJA);
    void SEKCIJA(const QString &sekcija)
    {
        bool p = true;
        SEKCIJA(sekcija, p);
    }
    void PARSET(const QString &sekcija);
    QString pretvori(const QString &besedilo) const;
    // The same for text that is printed or exported: a placeholder without a
    // value (no company record, an empty parameter) prints as nothing rather
    // than as its own name.
    QString pretvoriZaIzpis(const QString &besedilo) const;

private:
    QString pretvori(const QString &besedilo, bool praznoBrezVrednosti) const;

public:
    QVariant rspolje(const QString &izraz) const;
    bool pogoj(QString seznam, bool &nepolja, QString &sekcija) const;
    void NOVIFONT(QString spec, double faktor);
    void SETFONT();
    void DOKglava();
    bool Nova_stran(int vrstic, double &vrh, int blok);
    void NAREDI_NOVOSTRAN();
    bool TEST_NOVE_STRANI(double vrstic, int vrsta, double &vrh);
    void slika(QString lt);
    void RTFtisk(const QString &txt, int zkonec);
    void RTFtiskokvir(const QString &txt, double maxh, double maxw);
    // Printer codes of an escape line (T<i>E) by the definition's mode.
    void poslji_ESC(const QString &seznam);
    // Raw text straight into the line printer's job (a lone CR returns the head).
    void pisiSurovo(const QString &besedilo);
    void gltext(double dy0, QString st, int Vr, int c1, int c2, double fs, bool PODCRTANO);
    // Records a changed property or call on the target (recorded in a preview).
    void nastavi(const QString &ime, const QVariant &v);
    void klici(const QString &ime, const QVariant &v);

    // ---- State of a run -------------------------------------------------------------------
    // The run's parameters PAR(0)…, as the caller hands them (the report's definition
    // numbers them), and its variables VAR(0)…, which the run dimensions itself.
    QVariantList PAR = QVariantList(31);
    QVariantList VAR;
    int stevecStrani = 1;
    int stranNaStrani = 0;
    int natisnjenaStran = 0;
    bool zanka = false;
    bool genericNacin = false;
    bool genericXP = false;     // NACIN "GENERICXP": printer codes through the driver's pass-through
    bool genericAPI = false;    // NACIN "GENERICAPI" on the printer: text raw to the spooler
    bool genericAPIdef = false; // NACIN "GENERICAPI", in a preview too: one fixed font
    int vrsticNaStran = 66;     // GENVRSTIC
    // Raw lines written on the current page (0 outside the raw mode).
    int stevecVrstic() const;
    bool rtfVTeku = false;
    int stranod() const;
    int strando() const;
    // Pages outside the range asked for are drawn silently.
    void posodobiTiho();
    rv::Session &seja() const { return m_seja; }
    TiskTabele &telo() { return *m_telo; }

private:
    void DOKtisk();
    void dokument(bool &prvaStran, double &visinaGlave, bool &glava0Natisnjena);
    void prelomStrani();
    bool maPodatke();
    // A section's keys read and split once per definition: its lines are printed for every record.
    struct PisavaDef;
    struct VrsticaDef;
    struct SekcijaDef;
    std::shared_ptr<SekcijaDef> sekcijaDef(const QString &sekcija) const;
    void vrsticaSekcije(const VrsticaDef &d);
    void novaPisava(const PisavaDef &p, double faktor);
    // A recordset's statement as its keys give it, joined once per definition.
    struct NaborDef {
        bool prebran = false;
        QString rs, sql, cn, sort;
    };
    const NaborDef &naborDef(int k) const;
    // A PARSET section's parameters and filters, as (number, expression).
    struct ParsetDef {
        std::vector<std::pair<int, QString>> par, filter;
    };
    mutable QHash<QString, ParsetDef> m_parseti;
    void pozabiDefinicijo();
    db::Connection *povezava(const QString &cntip, bool &sqlStreznik, QString &iniGK);
    std::shared_ptr<db::Connection> deljenaPovezava(const QString &cntip, bool &sqlStreznik, QString &iniGK);

    rv::Session &m_seja;
    QString m_potDefinicije;
    Cini m_def;
    bool m_brezReza = false;
    mutable QHash<QString, QString> m_kljuci;
    mutable QHash<QString, bool> m_jeKljuci;
    mutable QHash<QString, QHash<QString, QString>> m_tocni; // the keys as the code spells them
    mutable QHash<QString, std::shared_ptr<SekcijaDef>> m_sekcijeDef;
    mutable std::array<NaborDef, StRS> m_nabori;
    QSet<QString> m_sekcije;
    std::array<db::Recordset *, StRS> m_rs{};
    std::array<std::unique_ptr<db::Recordset>, StRS> m_lastni;
    std::vector<std::unique_ptr<db::Connection>> m_povezave;
    std::unique_ptr<OkoljeIzraza> m_okolje;
    std::unique_ptr<TiskTabele> m_telo;
    bool m_glavaTece = false;
    std::unique_ptr<SurovoTiskanje> m_surovo, m_kode;
    std::unique_ptr<SurovCilj> m_surovCilj;
};

// "MED TISKOM JE PRIŠLO DO NAPAKE! " and the description.
QString sporociloNapakeTiska(const QString &opis);

} // namespace reporting
