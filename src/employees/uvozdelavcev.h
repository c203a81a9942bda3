#pragma once
// The transfer of an employee from another company's payroll database
// ("UVOZ PODATKOV ZAPOSLENIH").

#include "PrenosZaposlenega.h"
#include "db/Recordset.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db
{
class Connection;
}

namespace employees
{

class uvozdelavcev : public QWidget
{
    Q_OBJECT
public:
    explicit uvozdelavcev(QWidget *parent = nullptr);
    ~uvozdelavcev() override;

    QComboBox *Podjetje = nullptr;
    QLabel *Lcn = nullptr;
    QGroupBox *Framezap = nullptr;
    QComboBox *Zap = nullptr;
    QLabel *NazivP = nullptr;
    QLineEdit *novizap = nullptr;
    QComboBox *strm = nullptr;
    QLabel *Nazivstrm = nullptr;
    QCheckBox *Check1 = nullptr;
    QLineEdit *Datumod = nullptr;
    QLineEdit *mdatumiz = nullptr;
    QPushButton *Dodaj = nullptr;
    QPushButton *Preklici = nullptr;

    // Fills the company list from the program INI files of the program folder.
    void Napolnipodjetja();
    // Opens the chosen company's employees as the source of the transfer.
    void odpribaze();
    // "&V redu": the transfer.
    void dodaj_Click();
    // The source company of list entry i (connection strings by list position).
    void izberiPodjetje(int i);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    bool preveriZap();
    bool preveriNovizap();
    bool preveriStrm();
    bool preveriDatum(QLineEdit *e);
    QDate datum(QLineEdit *e) const;
    void izbirnik(QComboBox *c);
    void pocisti();
    int sporoci(const QString &besedilo, int gumbi, const QString &naslov);

    QList<PodjetjeVira> m_podjetja;
    std::unique_ptr<db::Connection> m_vir;
    db::Recordset m_zaposleni; // the source's active employees, for the picker
    db::Recordset m_nalogi;    // cost centres, for the picker
    bool m_izbirnik = false;
    bool m_preverjam = false;
};

} // namespace employees
