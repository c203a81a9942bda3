#pragma once
// The body of a report: its blocks walk their recordsets record by record,
// run the block's sections, print one table row per record (or per row of
// the record's group), keep the "S"/"S2" totals, break pages with the
// headings repeated, and close each block with its rules and totals line.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

namespace db
{
class Recordset;
}

namespace reporting
{

class Izpis;

class TiskTabele
{
public:
    explicit TiskTabele(Izpis &izpis) : m_i(izpis) {}

    // The body section "TELO" or "KTELO".
    void DOKtelo(const QString &se);
    // False when the body must stop (page range used up, label dialog cancelled).
    bool blok(int n);

    void DOKPostaviSirine(const QString &sekcija);
    void dokfont(const QString &sekcija);
    void dokPolja(const QString &sekcija);
    double pt(const QString &besedilo, double X, double s, double sep);
    void SEPcrte(double dy);
    // The text printer's rule: the first item of HCRTA, its "-" as "=", across the table.
    void GENCRTA(const QString &hcrta);
    // Forgets what was read from the definition (a new definition or run).
    void pozabi();

    // Layout of the current block (twips; positions from the table's left edge).
    QVector<double> sirine, levo, desno, sredina;
    QVector<QString> naslovi;
    QVector<QVariant> vsote;
    double razmik = 0, leviRob = 0, desniRob = 0;
    int trenutniBlok = 0;
    bool vTelesu = false;
    double vrh = 0;
    double dnoVrstice = 0;
    int rezerviranihVrstic = 0;
    int ponovitev = 1;
    // The current record's group while its rows are walked.
    db::Recordset *grupa = nullptr;
    bool grupaTece = false;

private:
    struct Stolpec {
        QString izraz, oblika, da, ne, vsota;
        QString oblikaBrezPresledkov; // the format trimmed, as it is applied
        bool bool_ = false, imaObliko = false;
    };
    // The stages of a block: its columns placed, the progress shown, one record (false: the
    // block stops), the record's rows (its group's, if any), and the totals under the block.
    void postaviStolpce(const QString &polja);
    void pokaziNapredek(db::Recordset &rs);
    bool zapis(int n, db::Recordset &rs, const QString &polja, const QString &telo);
    void vrsticeZapisa(int n, db::Recordset &rs, const QString &telo);
    void vsoteBloka(int n, const QString &polja, const QString &telo);
    void vrstica(int n);
    void razcleni(int n);
    QString besediloCelice(const Stolpec &s, const QVariant &v) const;
    // A cell's text wrapped within its column when it would run past the right margin.
    QString vStolpec(const QString &besedilo, double X, double sirina) const;

    Izpis &m_i;
    QVector<Stolpec> m_stolpci;
    // A fields section's font (PF, PFL when printed across), split once per definition: it is set
    // again for every row.
    struct PisavaPolj {
        bool prazna = true;
        QString ime;
        double velikost = 0;
    };
    QHash<QString, PisavaPolj> m_pisavePolj[2];
    // A block's KONEC_STRANI ("rows[, rows near the end, records counted as near]"), split once per
    // definition: it is read for every record.
    struct KonecStrani {
        int vrstic = 6;
        bool blizuKonca = false;
        int vrsticNaKoncu = 0, zapisovNaKoncu = 10;
    };
    QHash<QString, KonecStrani> m_konciStrani;
    const KonecStrani &konecStrani(const QString &telo);
    // A fields section's headings (P<i>) split into their items, and its columns (P<i>D), once per
    // definition.
    QHash<QString, std::vector<QStringList>> m_naslovi;
    QHash<QString, QVector<Stolpec>> m_stolpciBlokov;
};

} // namespace reporting
