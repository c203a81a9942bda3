#pragma once
// The grid print window "Izpis na tiskalnik": a list window hands over its
// grid and records and a title through the window register; the
// operator chooses the printer (or a PDF file), the orientation and the font,
// and "Tiskaj" prints the table and closes the window.

#include "Mreza.h"
#include "VhodiOken.h"

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractItemView;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QKeyEvent;
class QPushButton;
class QRadioButton;

namespace db
{
class Recordset;
}

namespace reporting
{

class frmTISK : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Naslov READ naslov WRITE nastaviNaslov)
    Q_PROPERTY(bool Lezece READ lezece WRITE nastaviLezece)
public:
    explicit frmTISK(QWidget *parent = nullptr);
    ~frmTISK() override;

    // A list window's grid print: a copy of its records as the grid lists them (filter and
    // sort), which the print closes, under `naslov` followed by the filter when there is one.
    static void natisniKopijo(QAbstractItemView *tabela, const db::Recordset &rs, const QString &naslov);

    // The entry of the printer list that writes a PDF file.
    static inline const QString PdfVnos = QStringLiteral("PDF datoteka");
    // Asks for the PDF file's name (empty: cancelled); tests replace it.
    static std::function<QString(QWidget *, const QString &predlog)> &izbiraPdf();
    // Asks for a font (false: cancelled); tests replace it.
    static std::function<bool(QWidget *, QFont &)> &izbiraPisave();

    QString naslov() const;
    void nastaviNaslov(const QString &t);
    bool lezece() const;
    void nastaviLezece(bool l);
    // Takes the grid and the records a list window hands over, with the title; a new
    // request replaces those of the last one. A new window takes them before it shows.
    using Vhod = app::VhodTiskaMreze;
    static constexpr bool vhodPredPrikazom = true;
    void sprejmi(const Vhod &vhod);
    // The window's own cursor over the rows handed over, and the grid they came from.
    const db::Recordset *zapis() const { return m_rs.get(); }
    QAbstractItemView *tabela() const;

    void Commandtisk_Click();
    void Command1_Click();

    QFont pf{QStringLiteral("Arial CE"), 10};
    QLineEdit *Naslov = nullptr;
    QComboBox *Comboprt = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Pokoncno = nullptr;
    QRadioButton *Lezece = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Commandtisk = nullptr;
    QPushButton *CommandCancel = nullptr;

    // The file the last print wrote when it went to PDF.
    QString zadnjiPdf;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    Mreza m_mreza;
    std::unique_ptr<db::Recordset> m_rs;
    QPointer<QAbstractItemView> m_tabela;
};

} // namespace reporting
