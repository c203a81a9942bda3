#pragma once
// The review of posted lines: every pay line of every run with the employee's
// name, to be searched, sorted, filtered and printed; nothing is changed here.

#include "VrsticnaTabela.h"
#include "db/Recordset.h"

#include <QWidget>

class QAction;
class QLabel;
class QToolBar;

class frmpregpromet : public QWidget
{
    Q_OBJECT
public:
    explicit frmpregpromet(QWidget *parent = nullptr);
    ~frmpregpromet() override;

    void Novi() {}
    void Filtrira();
    void Najdi();
    void Sortiraj();
    void tiskanje();
    // The lines handed to a text document or a spreadsheet.
    void prenosWord();
    void prenosExcel();
    void preklopiVnos();

    db::Recordset rs;
    QString sql, sortPolje = QStringLiteral("delavec");
    payroll::VrsticnaTabela *Tabela;
    QToolBar *Gumbi;
    QLabel *Adoc1;
    QAction *mnuVnos;
    bool urejanje = true; // the edit switch ("Vnos v tabelo")

private:
    void prenos(bool word);
};
