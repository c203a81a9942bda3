#include "Zaslon.h"

#include "Izpis.h"
#include "Session.h"
#include "Tiskalniki.h"
#include "ui/Sporocilo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace reporting
{

Zaslon::Zaslon(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Zaslon"));
    setWindowTitle(QStringLiteral("Zaslonski pregled"));
    auto *l = new QVBoxLayout(this);
    auto *vrsta = new QHBoxLayout;
    Strani = new QScrollBar(Qt::Horizontal, this);
    Strani->setObjectName(QStringLiteral("Strani"));
    Strani->setRange(0, 0);
    Strani->setPageStep(1);
    Strani->setMinimumWidth(200);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(90);
    Comboprt = new QComboBox(this);
    Comboprt->setObjectName(QStringLiteral("Comboprt"));
    Natisni = new QPushButton(QStringLiteral("&Natisni stran"), this);
    Natisni->setObjectName(QStringLiteral("Natisni"));
    NatisniVse = new QPushButton(QStringLiteral("Natisni &celoten dokument"), this);
    NatisniVse->setObjectName(QStringLiteral("NatisniVse"));
    Zapri = new QPushButton(QStringLiteral("&Zapri"), this);
    Zapri->setObjectName(QStringLiteral("Zapri"));
    vrsta->addWidget(Strani, 1);
    vrsta->addWidget(Label1);
    vrsta->addWidget(Comboprt, 1);
    vrsta->addWidget(Natisni);
    vrsta->addWidget(NatisniVse);
    vrsta->addWidget(Zapri);
    l->addLayout(vrsta);
    okvir = new QScrollArea(this);
    Picture1 = new QLabel;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    okvir->setWidget(Picture1);
    okvir->setAlignment(Qt::AlignHCenter);
    okvir->setBackgroundRole(QPalette::Dark);
    l->addWidget(okvir, 1);
    resize(1000, 740);

    connect(Strani, &QScrollBar::valueChanged, this, [this](int v) { prikaziStran(v); });
    connect(Natisni, &QPushButton::clicked, this, [this] { natisni(Strani->value(), Strani->value()); });
    connect(NatisniVse, &QPushButton::clicked, this, [this] { natisni(1, int(pregledStrani.size()) - 1); });
    connect(Zapri, &QPushButton::clicked, this, &QWidget::close);
}

QImage Zaslon::slikaStrani(int p) const
{
    // 96 dots per inch at 100 %: 15 twips to a pixel.
    const double merilo = povecava / 15.0;
    QImage img(QSize(int(papir.width() * merilo + 0.5), int(papir.height() * merilo + 0.5)),
               QImage::Format_RGB32);
    img.fill(Qt::white);
    if (p < 1 || p >= pregledStrani.size())
        return img;
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    SlikarskiCilj cilj(painter, merilo, papir.height(), papir.width());
    predvajaj(pregledStrani.at(0), cilj);
    predvajaj(pregledStrani.at(p), cilj);
    return img;
}

void Zaslon::prikaziStran(int p)
{
    Label1->setText(QStringLiteral("Stran: %1").arg(p));
    const QImage img = slikaStrani(p);
    Picture1->setPixmap(QPixmap::fromImage(img));
    Picture1->resize(img.size());
}

bool Zaslon::natisni(int od, int doStrani)
{
    if (od < 1 || doStrani < od || doStrani >= pregledStrani.size())
        return false;
    QPrinter tiskalnik(QPrinter::HighResolution);
    QString pdf = datotekaPdf;
    if (!pripraviTiskalnik(tiskalnik, Comboprt->currentText(), Lezece, 0, pdf, QStringLiteral("izpis.pdf"),
                           this))
        return false;
    TiskalniCilj cilj(tiskalnik);
    if (!cilj.zacni()) {
        rv::sporocilo::pokazi(
            sporociloNapakeTiska(
                QStringLiteral("Tiskalnika \"%1\" ni mogoče odpreti.").arg(Comboprt->currentText())),
            rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        return false;
    }
    for (int p = od; p <= doStrani; ++p) {
        if (p > od)
            cilj.novaStran();
        predvajaj(pregledStrani.at(0), cilj);
        predvajaj(pregledStrani.at(p), cilj);
    }
    cilj.koncaj();
    if (tiskalnik.printerState() == QPrinter::Error) {
        rv::sporocilo::pokazi(sporociloNapakeTiska(QStringLiteral("Tiskalnik je zavrnil izpis.")),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        return false;
    }
    return true;
}

void Zaslon::closeEvent(QCloseEvent *e)
{
    // Closing the preview while pages are prepared stops the run between records.
    preklic.zahtevaj();
    QWidget::closeEvent(e);
}

} // namespace reporting
