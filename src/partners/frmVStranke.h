#pragma once
// The partner editor: one partner of the partner list, edited in place on the
// list's own recordset. A save runs the check with automatic numbering and
// then writes the partner file for DOS programs.

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class PloscaRtf;

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace partners
{

class frmVStranke : public QWidget
{
    Q_OBJECT
public:
    explicit frmVStranke(QWidget *parent = nullptr);
    ~frmVStranke() override;

    // Handed by the list when it opens the editor (sprejmi); shared with the list.
    std::shared_ptr<db::Recordset> RsPart;
    bool Novi = false;
    QVariant oldrec;

    // The list's input: its recordset, a new entry or not, the row to return to when a new
    // entry is dropped, whether the code may not be changed and the caption; then the
    // current row is shown.
    struct Vhod {
        std::shared_ptr<db::Recordset> RsPart;
        bool Novi = false;
        QVariant oldrec;
        bool zaklenjenIdepa = false;
        QString naslov;
    };
    void sprejmi(const Vhod &vhod);
    // Shows the current row of RsPart.
    void nalozi();
    bool kontrola();
    void POSODOBI_ZAPIS();
    void Dodaj_Click();
    void Zapri_Click();
    void Preklici_Click();
    void Command2_Click();
    // "Posodobi" of the tab "Slike,...": the panel's content into OBJEKTI, then the row saved.
    void Command3_Click();
    PloscaRtf *ORTF = nullptr;
    // The folder MM\<number> under the program folder, made when the tab is selected.
    static QString mapaSlik(const QString &idepa);
    void kontrola_NASLOVA();
    void kontrola_DAVCNE();
    static QString velika_zacetnica(QString &besedilo);
    // Whether the code field is locked (an existing partner's code stays).
    bool zaklenjenIdepa = false;

    // The Intrastat code lists of the suite's other programs: their database
    // is named by no setting of this system, so the frame stays disabled.
    QString potIntra;
    void odpriIntra();
    // Prepares the list of an Intrastat field from its typed text (the drop-down's first step).
    db::Recordset *pripraviIntra(const QString &polje);
    // Whether a leaving Intrastat field may be left: a filled text must be a code of its list.
    bool preveriIntra(const QString &polje);
    bool intraOdprte = false;

    // The contract tab: filled from the contract row of the partner on every selection.
    void polnipogodbo();
    void Pposodobi_Click();
    void Ppreklici_Click();
    void Tipnaslova_Click(int moznost);
    int tipNaslova() const { return m_tipNaslova; }
    db::Recordset *pogodbe() const { return m_pogodbe.get(); }

    // The field of a column's control by its name (tests drive them).
    QWidget *polje(const QString &ime) const;
    QTabWidget *SSTab1 = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Polje {
        QWidget *w;
        QString stolpec;
        bool vezano = false;
    };
    void zgradi();
    QWidget *zgradiOsnovne();
    QWidget *zgradiDodatno();
    QWidget *zgradiIntra(QWidget *stars);
    QWidget *zgradiPogodbo();
    QWidget *zgradiSlike();
    bool stevilcen() const;
    void odpriIzbirPogodbe(QWidget *polje);
    bool preveriPostoPogodbe();
    void povezi();
    void naloziPolja();
    void shraniPolje(const Polje &p);
    void zapusceno(QWidget *w);
    void odpriSeznam(QWidget *w);
    bool preveriPosto();
    // A typed post code of `posta`: found, the place goes to `kraj`; else the focus stays and the list opens.
    bool preveriPosto(QComboBox *posta, const std::function<void(const QString &)> &kraj);
    bool preveriSkupino();
    void privzeteNull();
    void opozorilo(bool &opozorjeno, const QString &uvod, const QString &pogoj,
                   const QVariantList &vrednosti);
    void zakljuci();
    bool imaPolje(const char *ime) const;
    QString tekst(const QString &ime) const;

    QList<Polje> m_polja;
    bool m_nalagam = false;
    bool m_naslovOpozorjen = false;
    bool m_davcnaOpozorjena = false;
    bool m_zapiram = false;
    bool m_velike = false;
    bool m_osveziPoste = false;
    bool m_osveziSkupine = false;
    int m_zadnjaVrstica = -1;
    QMetaObject::Connection m_premik;
    std::unique_ptr<db::Recordset> m_poste, m_skupine, m_valute, m_iskKraji;
    QLabel *m_lblFunkcija2 = nullptr, *m_lblFunkcija3 = nullptr;
    QWidget *m_oddelki = nullptr;
    QWidget *m_intra = nullptr;
    QWidget *m_pogodba = nullptr;
    int m_tipNaslova = 2;
    std::unique_ptr<db::Recordset> m_pogodbe, m_partnerjiSeznam, m_nalogi;
    // The Intrastat lists' own file, opened beside a server company's connection (a server reaches
    // no file named in a statement); it outlives the recordsets below.
    std::shared_ptr<db::Connection> m_intraBaza;
    std::unique_ptr<db::Recordset> m_drzave, m_pogoj, m_lega, m_vrsteposla, m_transport, m_intrakonst;
};

} // namespace partners
