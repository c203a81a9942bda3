#pragma once
// The dialogs of the bank lists and files: "IZPIS SEZNAMOV ZA BANKE", the old
// NKBM diskette and the BANKART files. They share the run dates, the bank
// fields with their picker, "Neto"/"Dodatki" and the window memory.

#include "BankeDatoteke.h"

#include "db/Recordset.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace payments
{

class BankeOkno : public QWidget
{
    Q_OBJECT
public:
    QLineEdit *Datumod, *Datumdo;
    QComboBox *Idepa[2] = {nullptr, nullptr};
    QLabel *NazivP[2] = {nullptr, nullptr};
    QCheckBox *Check1, *Check2;
    QPushButton *Preklici;
    // The partner list under bank field i, filtered by what the field holds.
    void odpriBanke(int i);
    // The partner list the picker shows (its filter and sort as last set).
    const db::Recordset &partnerji() const { return m_partnerji; }

protected:
    BankeOkno(const QString &ime, const QString &naslov, int bank, const QString &okvirBank, QWidget *parent);
    // The start date checked (a beep without one); fills the end date.
    bool obdobje(QDate *od, QDate *do_);
    PodjetjeBanke podjetje() const;
    // Saves the fields and reads the data; an error comes back as the result.
    IzidBanke beri(const IzbiraBanke &iz, const QString &uvod, PodatkiBanke *d);
    void koncaj(const IzidBanke &i);
    // The code in bank box i is a partner or some employee's bank (a blank box every bank); else
    // the operator is told, the code named.
    bool bankaZnana(int i);
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    db::Recordset m_partnerji;
    QVBoxLayout *m_postavitev;
    // Bank codes are checked on leaving their box.
    bool m_preveriBanke = false;
    // Buttons whose press checks the bank codes itself: leaving a bank box for them checks nothing,
    // so that one press is refused once.
    QList<const QWidget *> m_preveriPriPritisku;

private:
    // The end date was typed since the window opened (not only remembered).
    bool m_doVneseno = false;
};

class Izpisspiska : public BankeOkno
{
    Q_OBJECT
public:
    explicit Izpisspiska(QWidget *parent = nullptr);
    QPushButton *Dodaj;
    void dodaj_Click();
};

class Izpisdiskspiska : public BankeOkno
{
    Q_OBJECT
public:
    explicit Izpisdiskspiska(QWidget *parent = nullptr);
    QLineEdit *mopr, *Ime;
    QPushButton *Dodaj;
    void dodaj_Click();
};

class Izpisbankart : public BankeOkno
{
    Q_OBJECT
public:
    explicit Izpisbankart(QWidget *parent = nullptr);
    QCheckBox *izpisodtegljajev;
    QLineEdit *mopr, *stevilkapaketa, *Ime;
    QPushButton *GumbXML, *Bankart;
    void gumbxml_Click();
    void bankart_Click();

private:
    void pripravi(bool xml);
    // Bank files (the BANKART file, then its XML) that hold another payout's or another bank's
    // payments (or that this window did not write) are replaced only when the operator says so, in
    // one question for them all; a No tells which files were kept.
    bool smeZamenjati(const QStringList &poti, const QDate &datumi, const QList<Placilo> &placila);
    // The banks (partner codes, "?" for an account of no known bank) that accounts are paid at.
    QStringList bankeRacunov(const QStringList &racuni) const;
    QString opisBank(const QStringList &banke) const;
};

} // namespace payments
