#pragma once
// "PRIPRAVA TEMELJNICE " and "Prenos v glavno knjigo": the voucher of a run,
// printed or handed to the posting window, which posts it on its own ledger
// connection.

#include "Temeljnica.h"
#include "ui/PoselOkna.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

class LookupCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace payments
{

// The voucher lines as the report engine's recordset (the ten fields).
std::unique_ptr<db::Recordset> temeljnicaRs(const QList<VrsticaTemeljnice> &vrstice);

class Izpis_tem : public QWidget
{
    Q_OBJECT
public:
    explicit Izpis_tem(QWidget *parent = nullptr);
    QLineEdit *Datumdo;
    QRadioButton *Option4, *Option3, *Option1, *Option2;
    QCheckBox *vpjisorazmerno, *Dodatkisorazmerno, *Prispevkisorazmerno, *podelavcih, *postrm;
    QPushButton *Preklici, *Dodaj, *prenesi;
    void dodaj_Click();
    void prenesi_Click();
    // The last build, for the tests.
    Temeljnica zadnja;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    // A double-click brings back the values of the last build, whatever day it was.
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // Busy while the voucher is built (its progress window lets events through).
    rv::ui::PoselOkna *m_posel = nullptr;
    void izpis(bool prenos);
};

class FrmGKPREN : public QWidget
{
    Q_OBJECT
public:
    explicit FrmGKPREN(QWidget *parent = nullptr);
    ~FrmGKPREN() override;
    LookupCombo *Temelj;
    QLineEdit *Datumdok;
    QPushButton *OKButton, *CancelButton;
    QList<VrsticaTemeljnice> RSg;
    // Opened with the voucher's rows to post.
    struct Vhod {
        QList<VrsticaTemeljnice> vrstice;
    };
    void sprejmi(const Vhod &vhod);
    void okbutton_Click();
    // The picker of the ledger's vouchers under `Temelj`.
    void odpriTemeljnice();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool datumVObdobju(const QDate &datum);
    std::unique_ptr<db::Recordset> m_temeljnice;
    // The window's own ledger connection; the register's stays as it is.
    std::unique_ptr<db::Connection> m_gk;
};

} // namespace payments
