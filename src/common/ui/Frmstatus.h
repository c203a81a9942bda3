#pragma once
// The progress window of a long job. It follows the recordset the job walks
// (every completed move sets the bar and lets pending events run) and its
// button "Prekini" raises the job's own cancel flag, which the job's loop tests
// before each row.
//
// Each job makes its own window (on its stack, or held for its whole length,
// without a parent) and keeps it to its end: a job started meanwhile in another
// window opens a window of its own, so neither takes the other's progress over,
// and a cancel pressed in one is never seen nor lowered by the other. The flag
// starts lowered with the window; opening the window again leaves it as it is.
//
// Protocol of a caller: move the recordset to its first row, setRs(), set the
// caption, hide Label2 and Label3, show(), then loop while !eof and
// !prekinjeno(): set Label1, let events run, do the row, moveNext.

#include "Preklic.h"
#include "db/Recordset.h" // rs() converts the QPointer inline, which needs the whole type

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

class Frmstatus : public QDialog
{
    Q_OBJECT
public:
    // `preklic`: the job's flag where its cores hold it already; a new one otherwise.
    explicit Frmstatus(QWidget *parent = nullptr, rv::Preklic preklic = {});
    ~Frmstatus() override;

    // The job's cancel flag: raised by "Prekini" (or by whoever ends the job from outside).
    const rv::Preklic &preklic() const { return m_preklic; }
    bool prekinjeno() const { return m_preklic.zahtevan(); }

    // The recordset whose moves the window follows until it closes.
    db::Recordset *rs() const;
    void setRs(db::Recordset *rs);

    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void rs_MoveComplete();
    void Command1_Click();
    void pustiRs();

    const rv::Preklic m_preklic;
    QPointer<db::Recordset> m_rs;
    QMetaObject::Connection m_premik;
};
