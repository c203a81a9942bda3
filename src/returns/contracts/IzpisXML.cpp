#include "IzpisXML.h"

#include "DialogiObrazcev.h"
#include "Okna.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "frmOTISK.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace returns
{

namespace
{

namespace sp = rv::sporocilo;

} // namespace

IzpisXML::IzpisXML(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IzpisXML"));
    setWindowTitle(QStringLiteral("Priprava XML za uvoz v e-davke"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *g = new QGridLayout;
    auto vrstica = [&](int r, const char *oznaka, QWidget *w, int stolpec = 0) {
        g->addWidget(new QLabel(QString::fromUtf8(oznaka), this), r, stolpec);
        g->addWidget(w, r, stolpec + 1);
    };
    datum = rv::ui::datumskoPolje(this, QStringLiteral("datum"));
    vrstica(0, "Datum obračuna:", datum);

    auto *fObdobje = new QGroupBox(QStringLiteral("Obračun za obdobje :"), this);
    auto *go = new QHBoxLayout(fObdobje);
    Datumod = rv::ui::datumskoPolje(fObdobje, QStringLiteral("Datumod"));
    Datumdo = rv::ui::datumskoPolje(fObdobje, QStringLiteral("Datumdo"));
    go->addWidget(new QLabel(QStringLiteral("Od:"), fObdobje));
    go->addWidget(Datumod);
    go->addWidget(new QLabel(QStringLiteral("Do:"), fObdobje));
    go->addWidget(Datumdo);
    go->addStretch();

    auto *fRazlog = new QGroupBox(QStringLiteral("Razlog za krajše obdobje:"), this);
    auto *gr = new QHBoxLayout(fRazlog);
    razlog = besedilnoPolje(fRazlog, "razlog", 30);
    gr->addWidget(new QLabel(QStringLiteral("(Prijava/Odjava):"), fRazlog));
    gr->addWidget(razlog, 1);

    auto *fZadrzanost = new QGroupBox(QStringLiteral("Zadržanost od dela:"), this);
    auto *gz = new QGridLayout(fZadrzanost);
    DatumPrviDan = rv::ui::datumskoPolje(fZadrzanost, QStringLiteral("DatumPrviDan"));
    DatumPolnicasOD = rv::ui::datumskoPolje(fZadrzanost, QStringLiteral("DatumPolnicasOD"));
    DatumPolnicasDO = rv::ui::datumskoPolje(fZadrzanost, QStringLiteral("DatumPolnicasDO"));
    DatumKrajsicasOD = rv::ui::datumskoPolje(fZadrzanost, QStringLiteral("DatumKrajsicasOD"));
    DatumKrajsicasDO = rv::ui::datumskoPolje(fZadrzanost, QStringLiteral("DatumKrajsicasDO"));
    sifrazadrzanosti = besedilnoPolje(fZadrzanost, "sifrazadrzanosti", 30);
    sifrainvalidnosti = besedilnoPolje(fZadrzanost, "sifrainvalidnosti", 30);
    gz->addWidget(new QLabel(QStringLiteral("Prvi dan zadržanosti:"), fZadrzanost), 0, 0);
    gz->addWidget(DatumPrviDan, 0, 1);
    gz->addWidget(new QLabel(QStringLiteral("Zadržan za polni čas od:"), fZadrzanost), 1, 0);
    gz->addWidget(DatumPolnicasOD, 1, 1);
    gz->addWidget(new QLabel(QStringLiteral("Do:"), fZadrzanost), 1, 2);
    gz->addWidget(DatumPolnicasDO, 1, 3);
    gz->addWidget(new QLabel(QStringLiteral("Zadržan za krajši čas od:"), fZadrzanost), 2, 0);
    gz->addWidget(DatumKrajsicasOD, 2, 1);
    gz->addWidget(new QLabel(QStringLiteral("Do:"), fZadrzanost), 2, 2);
    gz->addWidget(DatumKrajsicasDO, 2, 3);
    gz->addWidget(new QLabel(QStringLiteral("Šifra zadržanosti:"), fZadrzanost), 3, 0);
    gz->addWidget(sifrazadrzanosti, 3, 1, 1, 3);
    gz->addWidget(new QLabel(QStringLiteral("Šifra invalidnosti:"), fZadrzanost), 4, 0);
    gz->addWidget(sifrainvalidnosti, 4, 1, 1, 3);

    auto *fPrijava = new QGroupBox(QStringLiteral("Datum prijave :"), this);
    auto *gp = new QHBoxLayout(fPrijava);
    Datumprijave = rv::ui::datumskoPolje(fPrijava, QStringLiteral("Datumprijave"));
    gp->addWidget(new QLabel(QStringLiteral("Od:"), fPrijava));
    gp->addWidget(Datumprijave);
    gp->addStretch();
    vrstadokumenta = besedilnoPolje(this, "vrstadokumenta", 0);
    vrstadokumenta->setFixedWidth(60);

    pripraviXML = new QPushButton(QStringLiteral("Pripravi &XML"), this);
    pripraviXML->setObjectName(QStringLiteral("pripraviXML"));
    Izpis = new QPushButton(QStringLiteral("&Izpiši"), this);
    Izpis->setObjectName(QStringLiteral("Izpis"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    connect(pripraviXML, &QPushButton::clicked, this, [this] { pripravi(false); });
    connect(Izpis, &QPushButton::clicked, this, [this] { pripravi(true); });
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);

    auto *dokument = new QHBoxLayout;
    dokument->addWidget(new QLabel(QStringLiteral("Vrsta dokum.:"), this));
    dokument->addWidget(vrstadokumenta);
    dokument->addStretch();
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(pripraviXML);
    gumbi->addWidget(Izpis);
    gumbi->addWidget(Preklici);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(fObdobje);
    v->addWidget(fRazlog);
    v->addWidget(fZadrzanost);
    v->addWidget(fPrijava);
    v->addLayout(dokument);
    v->addLayout(gumbi);

    const QList<QWidget *> vrstniRed = {datum,
                                        Datumod,
                                        Datumdo,
                                        razlog,
                                        DatumPrviDan,
                                        DatumPolnicasOD,
                                        DatumPolnicasDO,
                                        DatumKrajsicasOD,
                                        DatumKrajsicasDO,
                                        sifrazadrzanosti,
                                        sifrainvalidnosti,
                                        Datumprijave,
                                        vrstadokumenta,
                                        pripraviXML,
                                        Izpis,
                                        Preklici};
    for (int i = 1; i < vrstniRed.size(); ++i)
        setTabOrder(vrstniRed[i - 1], vrstniRed[i]);
    // The absence and registration boxes are reached by a click only.
    for (QLineEdit *e :
         {DatumPrviDan, DatumPolnicasOD, DatumPolnicasDO, DatumKrajsicasOD, DatumKrajsicasDO, Datumprijave})
        e->setFocusPolicy(Qt::ClickFocus);
    for (QWidget *w : vrstniRed)
        if (qobject_cast<QLineEdit *>(w))
            w->installEventFilter(this);

    predlagajDatume(QDate::currentDate());
    zub::citajFormo(this, false);
    datum->setFocus();
}

QList<QLineEdit *> IzpisXML::datumska() const
{
    return {datum,           Datumod,          Datumdo,          DatumPrviDan, DatumPolnicasOD,
            DatumPolnicasDO, DatumKrajsicasOD, DatumKrajsicasDO, Datumprijave};
}

void IzpisXML::predlagajDatume(const QDate &danes)
{
    const QDate zadnji = QDate(danes.year(), danes.month(), 1).addDays(-1);
    datum->setText(zadnji.toString(QStringLiteral("dd.MM.yyyy")));
    obdobjeIzDatuma();
    vrstadokumenta->setText(QStringLiteral("O"));
}

void IzpisXML::obdobjeIzDatuma()
{
    const QDate d = zub::beriDatum(datum->text(), zub::Dopolnitev::Da);
    if (!d.isValid())
        return;
    Datumdo->setText(datum->text());
    Datumod->setText(QDate(d.year(), d.month(), 1).toString(QStringLiteral("dd.MM.yyyy")));
}

PoljaOPSVZ IzpisXML::polja() const
{
    PoljaOPSVZ p;
    p.datum = datum->text();
    p.Datumod = Datumod->text();
    p.Datumdo = Datumdo->text();
    p.razlog = razlog->text();
    p.DatumPrviDan = DatumPrviDan->text();
    p.DatumPolnicasOD = DatumPolnicasOD->text();
    p.DatumPolnicasDO = DatumPolnicasDO->text();
    p.DatumKrajsicasOD = DatumKrajsicasOD->text();
    p.DatumKrajsicasDO = DatumKrajsicasDO->text();
    p.sifrazadrzanosti = sifrazadrzanosti->text();
    p.sifrainvalidnosti = sifrainvalidnosti->text();
    p.Datumprijave = Datumprijave->text();
    p.vrstadokumenta = vrstadokumenta->text();
    return p;
}

bool IzpisXML::eventFilter(QObject *o, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(o);
    const bool datumsko = box && datumska().contains(box);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (tipkeDialoga(this, k, box != vrstadokumenta))
            return true;
        if (datumsko && k->text() == QLatin1String(",")) {
            box->insert(QStringLiteral("."));
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && datumsko) {
        QTimer::singleShot(0, box, [box] { box->setSelection(0, 10); });
        if (box == DatumPrviDan)
            for (QLineEdit *d : {DatumPolnicasOD, DatumPolnicasDO, DatumKrajsicasOD, DatumKrajsicasDO})
                d->setFocusPolicy(Qt::StrongFocus);
    } else if (e->type() == QEvent::FocusOut && datumsko && isVisible()) {
        // The print and cancel buttons act on the texts as they stand.
        QWidget *kam = QApplication::focusWidget();
        if (kam == Izpis || kam == Preklici)
            return QWidget::eventFilter(o, e);
        if (!preveriDatumDavka(box))
            QTimer::singleShot(0, box, [box] { box->setFocus(); });
        else if (box == datum)
            obdobjeIzDatuma();
    }
    return QWidget::eventFilter(o, e);
}

void IzpisXML::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QWidget::mouseDoubleClickEvent(e);
}

void IzpisXML::pripravi(bool naTiskalnik)
{
    // Remembered texts never left their boxes: a box that is no date stops here.
    for (QLineEdit *d : datumska())
        if (d != datum && !preveriDatumDavka(d)) {
            d->setFocus();
            return;
        }
    rv::Session &s = rv::Session::current();
    IzidOPSVZ izid;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        izid = sestaviRSOPSVZ(*s.cnRV, *s.cnZub, polja());
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        sp::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    QApplication::restoreOverrideCursor();
    sp::pokaziIzid(izid, this);
    if (!izid.rs) {
        sp::naPolje(izid, this);
        return;
    }
    const QVariantList par(8, QString());
    db::Recordset *zapis = izid.rs.release();
    if (naTiskalnik) {
        predajIzpisu(QStringLiteral("POR_obracun"), std::unique_ptr<db::Recordset>(zapis), par);
    } else {
        predajXML(QStringLiteral("XML_OPSVZ"), std::unique_ptr<db::Recordset>(zapis), par);
    }
    zub::shraniFormo(this);
}

} // namespace returns
