#pragma once
// The XML writer window "Zapis v XML formatu": lists the variants of an XML
// definition, proposes the output folder and file name, writes the file from
// the definition's recordsets and template, and mails it or shows it.

#include "Preklic.h"
#include "ui/PoselOkna.h"
#include "ui/PredZapiranjem.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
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
class Recordset;
}

namespace reporting
{

class frmOXML : public QWidget, public rv::ui::PredZapiranjem
{
    Q_OBJECT
    Q_PROPERTY(QString ImeIzpisa MEMBER ImeIzpisa)
public:
    explicit frmOXML(QWidget *parent = nullptr);
    ~frmOXML() override;

    // Opened through the window register with the definition and the recordset it writes
    // from (or none): the window shares it, so that a later build in the window that handed
    // it over cannot free it. The open instance takes a new run too.
    struct Vhod {
        QString izpis;
        std::shared_ptr<db::Recordset> zapis;
        // The run's parameters PAR(0)…; none: the writer's empty ones.
        QVariantList par;
    };
    // While a write or a send runs, or runs handed earlier wait, a new run waits behind them:
    // the window then stays open with it instead of closing.
    void sprejmi(const Vhod &vhod);

    // A write or a send runs (events go through meanwhile).
    bool zaseden() const { return m_posel->zaseden(); }
    // The program's end or a company switch while a run waits here unwritten asks whether to go on
    // without the file.
    bool zapriKljub(rv::ui::Zapiranje zakaj) override;

    // Set by the caller before the window is shown.
    QString ImeIzpisa;
    std::shared_ptr<db::Recordset> Rs0;
    // The run's parameters, as handed.
    QVariantList Parametri;
    QString Mailsubject, Mailbody;

    void Commandtisk_Click();
    // The driver: prepares the data and runs the template. True when the file
    // was written whole; false when nothing was written (no data, an error).
    bool XDOKtisk(const QString &imedat = QString());
    void Combotip_Click();

    QGroupBox *Frame2 = nullptr;
    QComboBox *Combotip = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *XMLpot = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *XMLime = nullptr;
    QCheckBox *Check1 = nullptr;
    QLineEdit *Eposta = nullptr;
    QPushButton *Commandtisk = nullptr;
    QPushButton *CommandCancel = nullptr;

    // The full path of the file of the last run.
    QString datotekaXML;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void vzemi(const Vhod &vhod);
    void nalozi();
    void shraniNastavitve();
    void posljiPoPosti();
    QString kljucDefinicije(const QString &sekcija, const QString &kljuc) const;
    bool m_nalozeno = false;
    QStringList imenaDefinicij;
    QString potDefinicije;
    QString datotekaXDF;
    QString m_kraj;
    bool m_imaKraj = false;
    bool m_neZapisano = false; // the last "Zapiši" could not write its file
    // The write or send running, the runs handed meanwhile, a close asked meanwhile.
    rv::ui::PoselZVhodi<Vhod> *m_posel = nullptr;
    // The cancel of the job under way (the write and its mail): raised by its own progress window
    // or by a close of the program meanwhile; each press of "Zapiši" starts with a new one.
    rv::Preklic m_preklic;
    // The job stopped on that cancel (the write left, the mail's program ended), its work undone.
    bool m_prekinjeno = false;
};

} // namespace reporting
