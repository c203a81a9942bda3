#include "vdrugistroski.h"

#include "Session.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "zub_datum.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

vdrugistroski::vdrugistroski(QWidget *parent) : UrejevalnikZapisov(parent)
{
    setObjectName(QStringLiteral("vdrugistroski"));
    setWindowTitle(QStringLiteral("Vnos drugih stroškov dela"));

    auto *polja = new QWidget(this);
    auto *g = new QGridLayout(polja);
    g->setContentsMargins(0, 0, 0, 0);
    auto oznaka = [&](int vrsta, const char *napis, QWidget *w, int razpon = 1) {
        auto *lab = new QLabel(QString::fromUtf8(napis), polja);
        lab->setBuddy(w);
        g->addWidget(lab, vrsta, 0);
        g->addWidget(w, vrsta, 1, 1, razpon);
    };
    oznaka(0, "&Obračun dne:", datum(polja, QStringLiteral("datumo"), QStringLiteral("datumo")));
    Zap = new LookupCombo(polja);
    Zap->setObjectName(QStringLiteral("Zap"));
    Zap->setInsertPolicy(QComboBox::NoInsert);
    Zap->setCompleter(nullptr);
    Zap->setMinimumWidth(110);
    izbor(Zap, QStringLiteral("delavec"), true);
    oznaka(1, "&Zaposleni:", Zap);
    NazivP = new QLabel(polja);
    NazivP->setObjectName(QStringLiteral("NazivP"));
    NazivP->setMinimumWidth(260);
    g->addWidget(NazivP, 1, 2);
    oznaka(2, "&Vrsta izplačila:",
           besedilo(polja, QStringLiteral("vrstaizplacila"), QStringLiteral("opis"), 30, true), 2);
    oznaka(3, "&Datum izplačila:", datum(polja, QStringLiteral("datumi"), QStringLiteral("datumi")));
    oznaka(4, "&Bruto znesek:", znesek(polja, QStringLiteral("bruto"), QStringLiteral("brutoznesek"), 2, 2));
    oznaka(5, "&Neto znesek:", znesek(polja, QStringLiteral("neto"), QStringLiteral("netoznesek"), 2, 2));
    g->setColumnStretch(3, 1);
    connect(Zap, &LookupCombo::dropDown, this, &vdrugistroski::izborZaposlenega);

    zgradi({{QStringLiteral("delavec"), QStringLiteral("ŠTEVILKA"), 1000},
            {QStringLiteral("priimek"), QStringLiteral("Priimek"), 1800},
            {QStringLiteral("ime"), QStringLiteral("Ime"), 1400},
            {QStringLiteral("datumo"), QStringLiteral("Obračun"), 1200},
            {QStringLiteral("datumi"), QStringLiteral("Izplačilo"), 1200},
            {QStringLiteral("opis"), QStringLiteral("Vrsta izplačila"), 2800},
            {QStringLiteral("brutoznesek"), QStringLiteral("Bruto znesek"), 1400, 2, 2},
            {QStringLiteral("netoznesek"), QStringLiteral("Neto znesek"), 1400, 2, 2}},
           polja);
    shrani->setText(QStringLiteral(" &Shrani "));

    auto *meni = new QMenuBar(this);
    QMenu *dat = meni->addMenu(QStringLiteral("&Datoteka"));
    dat->setObjectName(QStringLiteral("mnuDatoteka"));
    dat->addAction(QStringLiteral("Iskanje"), this, [this] { Najdi(); })
        ->setObjectName(QStringLiteral("mnuisci"));
    dat->addAction(QStringLiteral("Sortiraj"), this, [this] { Sortiraj(); })
        ->setObjectName(QStringLiteral("mnusort"));
    dat->addAction(QStringLiteral("Filter"), this, [this] { Filtrira(); })
        ->setObjectName(QStringLiteral("mnufilter"));
    dat->addAction(QStringLiteral("&Zapri"), this, [this] { zapri_Click(); })
        ->setObjectName(QStringLiteral("mnuzapri"));
    meni->addAction(QStringLiteral("&Nov vnos"), this, [this] { Novaknjizba(); })
        ->setObjectName(QStringLiteral("mnunov"));
    meni->addAction(QStringLiteral("S&tari izpisi"))->setObjectName(QStringLiteral("mnustari"));
    static_cast<QVBoxLayout *>(layout())->setMenuBar(meni);

    QWidget *prej = polje(QStringLiteral("datumo"));
    for (QWidget *w :
         {static_cast<QWidget *>(Zap), polje(QStringLiteral("vrstaizplacila")),
          polje(QStringLiteral("datumi")), polje(QStringLiteral("bruto")), polje(QStringLiteral("neto")),
          static_cast<QWidget *>(shrani), static_cast<QWidget *>(opusti)}) {
        setTabOrder(prej, w);
        prej = w;
    }

    rv::Session &s = rv::Session::current();
    if (!s.cnRV)
        throw db::DbError(db::ErrClosed, QStringLiteral("Povezava z bazo ni odprta."));
    try {
        izborZaposlenih.open(zub::seznamZaposlenihSql(), s.cnRV.get());
    } catch (const db::DbError &) {
    }
    try {
        zub::odpriIskalni(iskZaposleni, *zub::iskanje(QStringLiteral("najdiZaposlenega")));
    } catch (const db::DbError &) {
    }
    rs.open(QStringLiteral("shape {Select * from drugistroski} append ({Select oznaka , Priimek , Ime FROM "
                           "sifzaposleni } as rsdel relate delavec to oznaka),any(rsdel.priimek) as priimek, "
                           "any(rsdel.ime) as ime "),
            s.cnRVshape ? s.cnRVshape.get() : s.cnRV.get(), db::adLockOptimistic, db::adCmdText);
    sortPolje = QStringLiteral("datumo");
    if (rs.recordCount() > 0) {
        rs.setSort(sortPolje);
        rs.moveLast();
    }
    povezi();
    Tabela->installEventFilter(this);
    if (rs.recordCount() == 0)
        Novaknjizba();
    resize(1000, 600);
}

bool vdrugistroski::najdiZaposlenega(const QString &stevilka)
{
    if (!iskZaposleni.isOpen() || praznoBesedilo(stevilka))
        return false;
    try {
        return zub::najdiZaposlenega(iskZaposleni, stevilka);
    } catch (const db::DbError &) {
        return false;
    }
}

bool vdrugistroski::preveriPolje(QWidget *w)
{
    if (w != Zap)
        return true;
    if (!najdiZaposlenega(Zap->currentText()))
        return false;
    NazivP->setText(zubs::vNiz(iskZaposleni.value(QStringLiteral("priimek"))) + QLatin1Char(' ') +
                    zubs::vNiz(iskZaposleni.value(QStringLiteral("ime"))));
    return true;
}

void vdrugistroski::poPremiku()
{
    if (!rs.isOpen() || rs.bof() || rs.eof() || rs.editMode() != db::adEditNone)
        return;
    const QString d = zubs::vNiz(rs.value(QStringLiteral("delavec")));
    if (d.isEmpty() || !najdiZaposlenega(d))
        NazivP->clear();
    else
        NazivP->setText(zubs::vNiz(iskZaposleni.value(QStringLiteral("priimek"))) + QLatin1Char(' ') +
                        zubs::vNiz(iskZaposleni.value(QStringLiteral("ime"))));
}

bool vdrugistroski::zapustiVrstico()
{
    opusti->setFocus(Qt::OtherFocusReason);
    return false;
}

void vdrugistroski::izborZaposlenega()
{
    if (!izborZaposlenih.isOpen())
        return;
    try {
        izborZaposlenih.setSort(QStringLiteral("Številka"));
        if (izborZaposlenih.recordCount() > 0) {
            izborZaposlenih.moveFirst();
            if (!izborZaposlenih.find(QStringLiteral("Številka >=") +
                                      zubs::sqlVrednost(Zap->currentText().trimmed()) + QLatin1Char(' ')))
                izborZaposlenih.moveFirst();
        }
    } catch (const db::DbError &) {
    }
    GridR &g = GridR::instance();
    g.rs = &izborZaposlenih;
    g.xcombo = Zap;
    g.xtext = NazivP;
    g.Xfield = QStringLiteral("Številka");
    g.Tfield.clear();
    g.Levo = false;
    g.placeUnder(Zap);
    g.maxh = GridR::toTwips(geometry().bottom());
    g.show();
}

void vdrugistroski::Novaknjizba()
{
    if (!rs.isOpen())
        return;
    // The list is shown whole before the new row begins: events go through, the window stays, and a
    // second "Novi" meanwhile is refused.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    if (!rs.eof() && !rs.bof()) {
        // A new row that has not got its calculation date yet is not replaced.
        if (rs.value(QStringLiteral("datumo")).isNull() &&
            !zub::beriDatum(besediloPolja(polje(QStringLiteral("datumo"))), zub::Dopolnitev::Da).isValid())
            return;
        if (urejanje() && !shraniVrstico())
            return;
        if (!rs.filter().isEmpty()) {
            rs.setFilter(QString());
            QCoreApplication::processEvents();
            if (rs.recordCount() > 0)
                rs.moveLast();
        }
        if (QString::compare(rs.sort(), QStringLiteral(" ")) > 0) {
            try {
                rs.setSort(QString());
                rs.requery();
            } catch (const db::DbError &) {
            }
            Tabela->setFocus(Qt::OtherFocusReason);
        }
    }
    for (const char *d : {"datumo", "datumi"})
        static_cast<QLineEdit *>(polje(QString::fromLatin1(d)))->clear();
    NazivP->setText(QStringLiteral(" "));
    rs.addNew();
    rs_MoveComplete();
    polje(QStringLiteral("datumo"))->setFocus(Qt::OtherFocusReason);
}

bool vdrugistroski::kontrola()
{
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return false;
    struct Pogoj {
        bool napaka;
        const char *sporocilo;
        const char *polje;
    };
    const Pogoj pogoji[] = {
        {praznoBesedilo(Zap->currentText()), "Vnesi številko zaposlenega!", "Zap"},
        {praznoBesedilo(besediloPolja(polje(QStringLiteral("vrstaizplacila")))), "Vnesi vrsto izplačila!",
         "vrstaizplacila"},
        {!zub::beriDatum(besediloPolja(polje(QStringLiteral("datumo"))), zub::Dopolnitev::Da).isValid(),
         "Vnesi datum obračuna!", "datumo"},
        {!zub::beriDatum(besediloPolja(polje(QStringLiteral("datumi"))), zub::Dopolnitev::Da).isValid(),
         "Vnesi datum izplačila!", "datumi"},
        {rs.value(QStringLiteral("brutoznesek")).isNull(), "Vnesi bruto vrednost!", "bruto"},
        {rs.value(QStringLiteral("netoznesek")).isNull(), "Vnesi neto vrednost!", "neto"},
    };
    for (const Pogoj &p : pogoji) {
        if (p.napaka) {
            sporoci(QString::fromUtf8(p.sporocilo), naslovNapakeZapisa, polje(QString::fromLatin1(p.polje)));
            return false;
        }
    }
    return zapisiVrstico();
}

void vdrugistroski::brisi()
{
    if (!rs.isOpen() || rs.eof() || rs.bof())
        return;
    m_brisanje = true;
    const int vrstica = rs.absolutePosition();
    try {
        if (rs.editMode() == db::adEditAdd) {
            rs.cancelUpdate();
        } else {
            if (rs.editMode() != db::adEditNone)
                rs.cancelUpdate();
            rs.deleteCurrent();
        }
        if (rs.recordCount() > 0)
            rs.setAbsolutePosition(std::clamp(vrstica, 1, rs.recordCount()));
    } catch (const db::DbError &) {
    }
    m_brisanje = false;
    rs_MoveComplete();
}

bool vdrugistroski::eventFilter(QObject *o, QEvent *e)
{
    if (o == Tabela && e->type() == QEvent::FocusIn && rs.isOpen() && !rs.eof() && urejanje()) {
        QTimer::singleShot(0, opusti, [this] { opusti->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    if ((o == Zap || o == Zap->lineEdit()) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) {
            izborZaposlenega();
            return true;
        }
    }
    return UrejevalnikZapisov::eventFilter(o, e);
}
