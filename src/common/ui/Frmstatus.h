#pragma once
// The progress window of long operations. It follows the recordset the
// operation walks (every completed move sets the bar and lets pending events
// run) and its button "Prekini" raises the session's cancel flag `prekinjeno`,
// which the walking loop tests before each row.
//
// Protocol of a caller: move the recordset to its first row, setRs(), set the
// caption, hide Label2 and Label3, show() (which clears the flag), then loop
// while !eof and !prekinjeno: set Label1, let events run, do the row, moveNext.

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
    explicit Frmstatus(QWidget *parent = nullptr);
    ~Frmstatus() override;

    // The one progress window of the program, created on first use.
    static Frmstatus &instance();

    // The recordset whose moves the window follows until it closes.
    db::Recordset *rs() const;
    void setRs(db::Recordset *rs);

    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void rs_MoveComplete();
    void Command1_Click();
    void pustiRs();

    QPointer<db::Recordset> m_rs;
    QMetaObject::Connection m_premik;
};
