#include "ui/Frmstatus.h"

#include "db/Recordset.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Frmstatus::Frmstatus(QWidget *parent, rv::Preklic preklic) : QDialog(parent), m_preklic(std::move(preklic))
{
    setObjectName(QStringLiteral("Frmstatus"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto okvirjena = [this](const QString &ime) {
        auto *l = new QLabel(this);
        l->setObjectName(ime);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Two of them side by side with their gap fit the window's width.
        l->setMinimumWidth(176);
        return l;
    };
    Label2 = okvirjena(QStringLiteral("Label2"));
    Label3 = okvirjena(QStringLiteral("Label3"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimumHeight(25);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(217);
    // A long text (a file name) wraps inside the window instead of widening it past the screen.
    Label1->setWordWrap(true);
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Label1->setMinimumHeight(Label1->fontMetrics().lineSpacing() * 2 + 2);

    Command1 = new QPushButton(QStringLiteral("Prekini"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Frmstatus::Command1_Click);

    auto *oznake = new QHBoxLayout;
    oznake->addWidget(Label2);
    oznake->addSpacing(32);
    oznake->addWidget(Label3);
    auto *spodaj = new QHBoxLayout;
    spodaj->addWidget(Label1, 1);
    spodaj->addWidget(Command1);

    auto *postavitev = new QVBoxLayout(this);
    postavitev->setContentsMargins(8, 16, 8, 10);
    postavitev->setSpacing(14);
    postavitev->addLayout(oznake);
    postavitev->addWidget(ProgressBar1);
    postavitev->addLayout(spodaj);

    setMinimumWidth(409);
    resize(409, sizeHint().height());
}

Frmstatus::~Frmstatus() = default;

db::Recordset *Frmstatus::rs() const
{
    return m_rs;
}

void Frmstatus::setRs(db::Recordset *rs)
{
    pustiRs();
    m_rs = rs;
    if (rs)
        m_premik = connect(rs, &db::Recordset::moveComplete, this, &Frmstatus::rs_MoveComplete);
}

void Frmstatus::pustiRs()
{
    disconnect(m_premik);
    m_rs = nullptr;
}

void Frmstatus::hideEvent(QHideEvent *event)
{
    // Closed by the button, the close box, Esc or the caller: no more moves arrive,
    // and an opening again by the same job finds the window as it was first built.
    if (!event->spontaneous()) {
        pustiRs();
        ProgressBar1->setValue(0);
        Label1->clear();
        Label2->setVisible(true);
        Label3->setVisible(true);
    }
    QDialog::hideEvent(event);
}

void Frmstatus::rs_MoveComplete()
{
    if (!m_rs)
        return;
    if (m_rs->eof()) {
        close();
        return;
    }
    const int polozaj = m_rs->absolutePosition();
    const int stevilo = m_rs->recordCount();
    if (polozaj >= 1 && stevilo > 0)
        ProgressBar1->setValue(int(qint64(polozaj) * 100 / stevilo));
    // A click on "Prekini" is taken here, between two rows.
    QApplication::processEvents();
}

void Frmstatus::Command1_Click()
{
    m_preklic.zahtevaj();
    close();
}
