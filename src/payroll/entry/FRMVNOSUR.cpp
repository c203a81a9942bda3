#include "FRMVNOSUR.h"

#include "Okna.h"
#include "PrenosTabele.h"
#include "Session.h"
#include "VhodiOken.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace payroll;

FRMVNOSUR::FRMVNOSUR(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FRMVNOSUR"));
    setWindowTitle(QStringLiteral("VNOS OBRAČUNSKIH PODATKOV"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_posel = &rv::ui::PoselOkna::za(this);
    zgradi();
    odpri();
}

FRMVNOSUR::~FRMVNOSUR()
{
    // The grids outlive the window's recordsets; their steps must not reach them while the window goes.
    for (VrsticnaTabela *t : {Tabela, Tabelavp, Tabeladod})
        t->model_()->cevovod = {};
    QApplication::restoreOverrideCursor();
}

void FRMVNOSUR::zgradi()
{
    QMenuBar *meni = zgradiMeni();
    zgradiGumbe();
    zgradiSamodejniVnos();

    auto *ldatum = new QLabel(QStringLiteral("&Obračunski datum:"), this);
    datum = new QLineEdit(this);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setInputMask(QStringLiteral("99.99.9999; "));
    datum->setMaximumWidth(datum->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    ldatum->setBuddy(datum);
    datum->installEventFilter(this);

    zgradiTabelo();
    nastaviTabeloVP();
    nastaviTabeloDod();
    QHBoxLayout *premiki = zgradiPremike();

    auto *zgoraj = new QHBoxLayout;
    auto *levo = new QVBoxLayout;
    auto *vrsticaDatum = new QHBoxLayout;
    vrsticaDatum->addWidget(ldatum);
    vrsticaDatum->addWidget(datum);
    vrsticaDatum->addStretch();
    levo->addStretch();
    levo->addLayout(vrsticaDatum);
    zgoraj->addLayout(levo, 0);
    zgoraj->addWidget(Frame1, 1);
    auto *desno = new QVBoxLayout;
    desno->addWidget(Command1);
    desno->addWidget(Posodobi);
    zgoraj->addLayout(desno);

    auto *glavaVP = new QHBoxLayout;
    glavaVP->addWidget(new QLabel(QStringLiteral("Podatki za obračun"), this));
    glavaVP->addStretch();
    glavaVP->addWidget(new QLabel(QStringLiteral("Število ur:"), this));
    glavaVP->addWidget(sure);
    auto *tabele = new QVBoxLayout;
    tabele->addLayout(glavaVP);
    tabele->addWidget(Tabelavp, 3);
    tabele->addWidget(new QLabel(QStringLiteral("Dodatki"), this));
    tabele->addWidget(Tabeladod, 2);
    auto *zaposleniL = new QVBoxLayout;
    zaposleniL->addWidget(new QLabel(QStringLiteral("Zaposleni"), this));
    zaposleniL->addWidget(Tabela);
    auto *sredina = new QHBoxLayout;
    sredina->addLayout(zaposleniL, 0);
    sredina->addLayout(tabele, 1);
    Tabela->setFixedWidth(250);
    Tabela->setColumnWidth(0, 60);
    Tabela->setColumnWidth(1, 100);
    Tabela->setColumnWidth(2, 66);

    auto *glavna = new QVBoxLayout(this);
    glavna->setMenuBar(meni);
    glavna->setContentsMargins(8, 4, 8, 6);
    glavna->addWidget(Gumbi);
    glavna->addLayout(zgoraj);
    glavna->addLayout(sredina, 1);
    glavna->addLayout(premiki);
    resize(1000, 640);
    setTabOrder(datum, Tabela);
    setTabOrder(Tabela, Tabelavp);
    setTabOrder(Tabelavp, Tabeladod);
    // The operator starts in the run date; leaving it binds the line grids.
    datum->setFocus(Qt::OtherFocusReason);
}

QMenuBar *FRMVNOSUR::zgradiMeni()
{
    auto *meni = new QMenuBar(this);
    QMenu *sifrant = meni->addMenu(QStringLiteral("Š&ifrant"));
    sifrant->addAction(QStringLiteral("Tiskanje"), this, &FRMVNOSUR::tiskanje);
    sifrant->addAction(QStringLiteral("Iskanje"), this, &FRMVNOSUR::Najdi);
    sifrant->addAction(QStringLiteral("Sortiraj"), this, &FRMVNOSUR::Sortiraj);
    sifrant->addAction(QStringLiteral("Filter"), this, &FRMVNOSUR::Filtrira);
    mnuVnos = sifrant->addAction(QStringLiteral("Vnos v tabelo"), this, &FRMVNOSUR::preklopiVnos);
    mnuVnos->setObjectName(QStringLiteral("mnuVnos"));
    mnuVnos->setCheckable(true);
    mnuVnos->setChecked(true);
    sifrant->addSeparator();
    sifrant->addAction(QStringLiteral("Zapri"), this, &QWidget::close);
    return meni;
}

// The tool bar and the two buttons beside the frame.
void FRMVNOSUR::zgradiGumbe()
{
    Gumbi = new QToolBar(this);
    Gumbi->setObjectName(QStringLiteral("Gumbi"));
    const struct {
        const char *opis, *namig;
        void (FRMVNOSUR::*akcija)();
    } gumbi[] = {
        {"Tiskanje", "Tiskanje", &FRMVNOSUR::tiskanje},
        {"Novi", "Novi", &FRMVNOSUR::Novi},
        {"Postavke", "Postavke", nullptr},
        {"Iskanje", "Iskanje", &FRMVNOSUR::Najdi},
        {"Sortiranje", "Sortiranje", &FRMVNOSUR::Sortiraj},
        {"Filtriranje", "Filtriranje", &FRMVNOSUR::Filtrira},
        {"Brisanje", "Brisanje", &FRMVNOSUR::brisiVrstico},
        {"Word", "Prenos v word", &FRMVNOSUR::prenosWord},
        {"Excel", "Prenos v excel", &FRMVNOSUR::prenosExcel},
        {"posodobi", "Posodobi", &FRMVNOSUR::posodobiVrstico},
        {"Citapise", "Čitanje-pisanje", &FRMVNOSUR::preklopiVnos},
    };
    for (const auto &g : gumbi) {
        QAction *a = Gumbi->addAction(QString::fromUtf8(g.opis));
        a->setObjectName(QString::fromUtf8(g.opis));
        a->setToolTip(QString::fromUtf8(g.namig));
        if (g.akcija)
            connect(a, &QAction::triggered, this, g.akcija);
        if (QByteArray(g.opis) == "Citapise") {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }

    Command1 = new QPushButton(QStringLiteral("Zapri"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Posodobi = new QPushButton(QStringLiteral("&Posodobi"), this);
    Posodobi->setObjectName(QStringLiteral("Posodobi"));
    connect(Posodobi, &QPushButton::clicked, this, &FRMVNOSUR::posodobiVrstico);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Pending line edits are saved before the window closes.
        for (VrsticnaTabela *t : {Tabelavp, Tabeladod})
            if (t->rs() && t->rs()->isOpen() && t->rs()->editMode() != db::adEditNone &&
                !jePrazen(t->rs()->text(t == Tabelavp ? QStringLiteral("vp") : QStringLiteral("sifra")))) {
                try {
                    t->rs()->update();
                } catch (const db::DbError &) {
                }
            }
        close();
    });
}

// "Samodejni vnos": the lines added to one employee or all of them.
void FRMVNOSUR::zgradiSamodejniVnos()
{
    Frame1 = new QGroupBox(QStringLiteral("Samodejni vnos"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    CMDminulo = new QPushButton(QStringLiteral("&Minulo delo"), Frame1);
    CMDminulo->setObjectName(QStringLiteral("CMDminulo"));
    Command3 = new QPushButton(QStringLiteral("&Stimulacije"), Frame1);
    Command3->setObjectName(QStringLiteral("Command3"));
    izravnava = new QPushButton(QStringLiteral("&Izravnaj ure"), Frame1);
    izravnava->setObjectName(QStringLiteral("izravnava"));
    letnaizravnava = new QCheckBox(QStringLiteral("&Letna izravnava"), Frame1);
    letnaizravnava->setObjectName(QStringLiteral("letnaizravnava"));
    auto *lur = new QLabel(QStringLiteral("&Ur:"), Frame1);
    urizravnave = new QLineEdit(Frame1);
    urizravnave->setObjectName(QStringLiteral("urizravnave"));
    urizravnave->setAlignment(Qt::AlignRight);
    urizravnave->setMaximumWidth(60);
    lur->setBuddy(urizravnave);
    Opavtovnos[0] = new QRadioButton(QStringLiteral("Dodaj iz&branemu"), Frame1);
    Opavtovnos[1] = new QRadioButton(QStringLiteral("Dodaj &vsem"), Frame1);
    for (int i = 0; i < 2; ++i) {
        Opavtovnos[i]->setObjectName(QStringLiteral("Opavtovnos"));
        Opavtovnos[i]->setProperty("index", i);
    }
    Opavtovnos[1]->setChecked(true);
    auto *fl = new QGridLayout(Frame1);
    fl->setContentsMargins(6, 4, 6, 4);
    fl->addWidget(CMDminulo, 0, 0);
    fl->addWidget(Command3, 1, 0);
    fl->addWidget(izravnava, 0, 1);
    fl->addWidget(letnaizravnava, 1, 1);
    auto *ure = new QHBoxLayout;
    ure->addWidget(lur);
    ure->addWidget(urizravnave);
    fl->addLayout(ure, 0, 2);
    fl->addWidget(Opavtovnos[0], 0, 3);
    fl->addWidget(Opavtovnos[1], 1, 3);
    connect(CMDminulo, &QPushButton::clicked, this, [this] { zaVse([this] { minulodelo(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { zaVse([this] { stimulacije(); }); });
    connect(izravnava, &QPushButton::clicked, this, [this] {
        auto eno = [this] { letnaizravnava->isChecked() ? izravnajleto() : izravnaj(); };
        if (!imaZaposlenega())
            return;
        if (Opavtovnos[0]->isChecked()) {
            eno();
            return;
        }
        if (rv::sporocilo::pokazi(QStringLiteral("Res želiš izvršiti izravno ?"), rv::sporocilo::OKPreklici,
                                  QStringLiteral("Pozor,pozor!"), this) != rv::sporocilo::Ok)
            return;
        if (!zaVse(eno))
            return;
        rv::sporocilo::pokazi(QStringLiteral("Izravnava je končana."), rv::sporocilo::OK,
                              QStringLiteral("Opravilo je končano."), this);
    });
}

// The employees' list on the left.
void FRMVNOSUR::zgradiTabelo()
{
    Tabela = new VrsticnaTabela(
        {{QStringLiteral("Številka"), QStringLiteral("oznaka"), StolpecTabele::Besedilo, false},
         {QStringLiteral("Priimek"), QStringLiteral("Priimek"), StolpecTabele::Besedilo, false},
         {QStringLiteral("Ime"), QStringLiteral("Ime"), StolpecTabele::Besedilo, false}},
        this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->model_()->nastaviDodajanje(false);
    Tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabela->model_()->cevovod.fokus = [this](bool dobil) {
        if (dobil)
            aktivnatabela = 1;
    };
    Tabela->model_()->cevovod.tipka = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Insert) {
            Novi();
            return true;
        }
        return false;
    };
}

// The hours' total, the record counter and the buttons that move through the employees.
QHBoxLayout *FRMVNOSUR::zgradiPremike()
{
    sure = new QLabel(QStringLiteral("0"), this);
    sure->setObjectName(QStringLiteral("sure"));
    Adoc1 = new QLabel(QStringLiteral("Zapis: "), this);
    Adoc1->setObjectName(QStringLiteral("Adoc1"));
    auto *premiki = new QHBoxLayout;
    const struct {
        const char *ime, *znak;
        void (db::Recordset::*premik)();
    } pr[] = {{"prvi", "|<", &db::Recordset::moveFirst},
              {"prejsnji", "<", &db::Recordset::movePrevious},
              {"naslednji", ">", &db::Recordset::moveNext},
              {"zadnji", ">|", &db::Recordset::moveLast}};
    for (const auto &p : pr) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(p.ime));
        b->setText(QString::fromLatin1(p.znak));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, p] {
            if (rs && rs->isOpen() && rs->recordCount() > 0) {
                (rs.get()->*p.premik)();
                if (rs->eof())
                    rs->moveLast();
                if (rs->bof())
                    rs->moveFirst();
            }
        });
        premiki->addWidget(b);
    }
    premiki->addWidget(Adoc1, 1);
    return premiki;
}

void FRMVNOSUR::odpri()
{
    rv::Session &s = rv::Session::current();
    try {
        rs = std::make_unique<db::Recordset>();
        connect(rs.get(), &db::Recordset::moveComplete, this, &FRMVNOSUR::rs_MoveComplete);
        rs->open(QStringLiteral("Select * from sifzaposleni where aktiven=true"), s.cnRV.get(),
                 db::adLockReadOnly, db::adCmdText);
        for (const char *ime : {"najdiVP", "najdiNalog", "najdiDodatek", "najdiLestvico", "najdiDELPROC"}) {
            db::Recordset *r = QByteArray(ime) == "najdiVP"         ? &rsvp
                               : QByteArray(ime) == "najdiNalog"    ? &rsnalogi
                               : QByteArray(ime) == "najdiDodatek"  ? &rsdodatki
                               : QByteArray(ime) == "najdiLestvico" ? &rslestvica
                                                                    : &rsdelproc;
            zub::odpriIskalni(*r, *zub::iskanje(QString::fromLatin1(ime)));
        }
        Tabela->nastaviRs(rs.get());
        rsvpseznam.open(QStringLiteral("Select * from vp "), s.cnRV.get(), db::adLockOptimistic,
                        db::adCmdText);
        rsdodseznam.open(QStringLiteral("Select * from dodatki "), s.cnRV.get(), db::adLockOptimistic,
                         db::adCmdText);
        rsnalseznam.open(QStringLiteral("Select nalog,opis from nalogi "), s.cnZub.get(),
                         db::adLockOptimistic, db::adCmdText);
    } catch (const db::DbError &e) {
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
    }
    aktivnatabela = 0;
    // Each opening starts on the last day of the month before; the date is neither remembered nor
    // taken from the list of runs.
    const QDate danes = fixedToday.isValid() ? fixedToday : QDate::currentDate();
    datum->setText(QDate(danes.year(), danes.month(), 1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
}

QDate FRMVNOSUR::datumObracuna() const
{
    return zub::beriDatum(datum->displayText(), zub::Dopolnitev::Da,
                          fixedToday.isValid() ? fixedToday : QDate::currentDate());
}

bool FRMVNOSUR::imaZaposlenega() const
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

payroll::ZaposleniVnosa FRMVNOSUR::zaposleni() const
{
    return imaZaposlenega() ? payroll::ZaposleniVnosa::izVrstice(*rs) : payroll::ZaposleniVnosa();
}

void FRMVNOSUR::rs_MoveComplete()
{
    if (!rs || !rs->isOpen())
        return;
    Adoc1->setText(QStringLiteral("Zapis: ") +
                   (imaZaposlenega() ? QString::number(rs->absolutePosition()) : QString()));
    povezitabele();
}

void FRMVNOSUR::povezitabele()
{
    skupajur = Money();
    if (!imaZaposlenega())
        return;
    const QDate d = datumObracuna();
    if (!d.isValid())
        return;
    rv::Session &s = rv::Session::current();
    const QString oznaka = rs->text(QStringLiteral("oznaka"));
    try {
        auto vp = std::make_unique<db::Recordset>();
        vp->open(
            QStringLiteral("select prometvp.*, (select naziv from vp where vp.sifra=prometvp.vp) as opisvp, "
                           "(select tip from vp where vp.sifra=prometvp.vp) as vptip from prometvp "
                           "where delavec=? and datumo=? order by vp"),
            s.cnRVshape.get(), db::adLockOptimistic, db::adCmdText, {oznaka, d});
        auto dod = std::make_unique<db::Recordset>();
        dod->open(QStringLiteral(
                      "select prometd.*, (select naziv from dodatki where dodatki.sifra=prometd.sifra) as "
                      "opisdod from prometd where delavec=? and datumo=? order by sifra"),
                  s.cnRVshape.get(), db::adLockOptimistic, db::adCmdText, {oznaka, d});
        Tabelavp->nastaviRs(vp.get());
        Tabeladod->nastaviRs(dod.get());
        rsprometvp = std::move(vp);
        rsprometd = std::move(dod);
    } catch (const db::DbError &e) {
        pokaziNapakoTabele(e.number(), e.description(), this);
        return;
    }
    osveziure();
}

void FRMVNOSUR::osveziure()
{
    skupajur = Money();
    if (rsprometvp && rsprometvp->isOpen()) {
        for (int idx : rsprometvp->viewRows()) {
            const auto &r = rsprometvp->rowAt(idx);
            if (r.values.value(rsprometvp->fieldIndex(QStringLiteral("vptip"))).toString() !=
                QLatin1String("D"))
                skupajur += Money::fromVariant(r.values.value(rsprometvp->fieldIndex(QStringLiteral("ur"))));
        }
    }
    QString t = skupajur.toSqlText(4);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    sure->setText(t.replace(QLatin1Char('.'), QLatin1Char(',')));
}

bool FRMVNOSUR::preveriDatum()
{
    const QString t =
        zub::dopolniDatum(datum->text(), fixedToday.isValid() ? fixedToday : QDate::currentDate());
    if (t.trimmed().isEmpty())
        return false;
    const QDate d = zub::beriDatum(t, zub::Dopolnitev::Ne);
    if (!d.isValid()) {
        QApplication::beep();
        return false;
    }
    datum->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    m_sprejetDatum = datum->text();
    povezitabele();
    // Once a date is accepted, Tab and Enter no longer come back to the box.
    datum->setFocusPolicy(Qt::ClickFocus);
    return true;
}

// Leaving the box by any means inside the window (Tab, Enter, a click into a
// list or a grid) checks the date; another window taking the activation or a
// menu opening is no leaving.
void FRMVNOSUR::obIzhoduIzDatuma(Qt::FocusReason razlog)
{
    if (m_zapiram || razlog == Qt::ActiveWindowFocusReason || razlog == Qt::PopupFocusReason || !isVisible())
        return;
    if (!m_sprejetDatum.isEmpty() && datum->text() == m_sprejetDatum)
        return;
    if (preveriDatum())
        return;
    // A refused date keeps the focus in the box, wherever the click went.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_zapiram && isVisible())
                datum->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

bool FRMVNOSUR::eventFilter(QObject *o, QEvent *e)
{
    if (o == datum) {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
                if (preveriDatum())
                    focusNextChild();
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            QMetaObject::invokeMethod(
                datum, [this] { datum->setSelection(0, 10); }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::FocusOut) {
            obIzhoduIzDatuma(static_cast<QFocusEvent *>(e)->reason());
        }
    }
    return QWidget::eventFilter(o, e);
}

void FRMVNOSUR::closeEvent(QCloseEvent *e)
{
    // Closing by the menu or the close box drops pending line edits, as the button "Zapri" does not.
    m_zapiram = true;
    for (VrsticnaTabela *t : {Tabela, Tabelavp, Tabeladod})
        t->model_()->cevovod.fokus = nullptr;
    QApplication::restoreOverrideCursor();
    e->accept();
}

bool FRMVNOSUR::imaNeshranjenoVrstico() const
{
    for (VrsticnaTabela *t : {Tabelavp, Tabeladod}) {
        // A cell typed into and not yet left holds its text in its open editor alone.
        for (const QLineEdit *e : t->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible() && e->isModified())
                return true;
        db::Recordset *r = t->rs();
        if (r && r->isOpen() && !r->bof() && !r->eof() && r->editMode() != db::adEditNone &&
            !jePrazen(r->text(t == Tabelavp ? QStringLiteral("vp") : QStringLiteral("sifra"))))
            return true;
    }
    return false;
}

bool FRMVNOSUR::zapriKljub(rv::ui::Zapiranje zakaj)
{
    if (!isVisible() || !imaNeshranjenoVrstico())
        return true;
    raise();
    activateWindow();
    namespace sp = rv::sporocilo;
    const QString kdo = imaZaposlenega() ? QStringLiteral(" zaposlenega ") + zaposleni().oznaka : QString();
    return sp::pokazi(QStringLiteral("Vnesena vrstica") + kdo + QStringLiteral(" še ni shranjena.\r") +
                          rv::ui::dejanjeZapiranja(zakaj) + QStringLiteral(" brez nje?"),
                      sp::DaNe | sp::Nevarno, windowTitle(), this) == sp::Da;
}

VrsticnaTabela *FRMVNOSUR::aktivna() const
{
    return aktivnatabela == 1   ? Tabela
           : aktivnatabela == 2 ? Tabelavp
           : aktivnatabela == 3 ? Tabeladod
                                : nullptr;
}

void FRMVNOSUR::Novi()
{
    // The move of the focus is settled before the new line; events go through, the window stays, and
    // a second "Novi" meanwhile is refused.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    if (aktivnatabela == 1) {
        Tabelavp->setFocus();
        QApplication::processEvents();
        aktivnatabela = 2;
    }
    if (aktivnatabela != 2 && aktivnatabela != 3)
        return;
    VrsticnaTabela *t = aktivna();
    db::Recordset *r = t->rs();
    if (!r || !r->isOpen())
        return;
    const QString kljuc = aktivnatabela == 2 ? QStringLiteral("vp") : QStringLiteral("sifra");
    if (!t->model_()->dodajanje()) {
        if (r->recordCount() > 0)
            t->setCurrentIndex(t->model_()->index(r->recordCount() - 1, 0));
        return;
    }
    if (r->editMode() != db::adEditNone && jePrazen(r->text(kljuc))) {
        t->setFocus();
        return;
    }
    posodobiVrstico();
    if (!jePrazen(r->sort()))
        r->setSort(QString());
    t->setFocus();
    t->setCurrentIndex(t->model_()->index(r->recordCount(), 0));
    t->scrollTo(t->currentIndex());
}

void FRMVNOSUR::posodobiVrstico()
{
    VrsticnaTabela *t = aktivnatabela == 2 ? Tabelavp : aktivnatabela == 3 ? Tabeladod : nullptr;
    if (!t)
        return;
    db::Recordset *r = t->rs();
    const QString kljuc = aktivnatabela == 2 ? QStringLiteral("vp") : QStringLiteral("sifra");
    if (r && r->isOpen() && !r->bof() && !r->eof() && !jePrazen(r->text(kljuc)) &&
        r->editMode() != db::adEditNone) {
        const int vrstica = r->absolutePosition() - 1;
        t->shraniVrstico();
        t->model_()->osvezi();
        t->setCurrentIndex(t->model_()->index(std::max(0, vrstica), std::max(0, t->currentIndex().column())));
    }
    Posodobi->setFocus();
    t->setFocus();
}

void FRMVNOSUR::brisiVrstico()
{
    VrsticnaTabela *t = aktivnatabela == 2 ? Tabelavp : aktivnatabela == 3 ? Tabeladod : nullptr;
    if (!t || !t->rs() || !t->rs()->isOpen() || t->rs()->recordCount() == 0)
        return;
    posodobiVrstico();
    db::Recordset *r = t->rs();
    const int vrstica = t->currentIndex().row();
    try {
        if (r->editMode() == db::adEditAdd)
            r->cancelUpdate();
        else if (!r->eof() && !r->bof()) {
            r->deleteCurrent();
            r->update();
        }
    } catch (const db::DbError &e) {
        pokaziNapakoTabele(e.number(), e.description(), this);
    }
    t->model_()->osvezi();
    const int n = r->recordCount();
    if (n > 0) {
        const int cilj = std::min(std::max(vrstica, 0), n - 1);
        // The recordset leaves the deleted line too, not only the grid: a line read next (a new
        // line's save, a check) must not meet a record that no longer exists.
        try {
            r->setAbsolutePosition(cilj + 1);
        } catch (const db::DbError &) {
        }
        t->setCurrentIndex(t->model_()->index(cilj, 0));
    }
    t->setFocus();
    if (aktivnatabela == 2)
        osveziure();
}

void FRMVNOSUR::Najdi()
{
    VrsticnaTabela *t = aktivna();
    if (!t || !t->rs() || !t->rs()->isOpen() || t->currentIndex().column() < 0)
        return;
    ADOFind::odpri(t, t->rs());
}

void FRMVNOSUR::Filtrira()
{
    if (!rs || !rs->isOpen())
        return;
    ADORfilt::odpri(Tabela, rs.get(), QStringLiteral("Select * from sifzaposleni where aktiven=true"), 6,
                    sortzap);
}

void FRMVNOSUR::Sortiraj()
{
    VrsticnaTabela *t = aktivna();
    if (!t || !t->rs() || !t->rs()->isOpen() || t->currentIndex().column() < 0)
        return;
    const QString polje = t->model_()->stolpci().at(t->currentIndex().column()).polje;
    (aktivnatabela == 1 ? sortzap : aktivnatabela == 2 ? sortvp : sortdod) = polje;
    try {
        t->rs()->setSort(polje);
    } catch (const db::DbError &) {
    }
    t->model_()->osvezi();
}

void FRMVNOSUR::tiskanje()
{
    VrsticnaTabela *t = aktivna();
    if (!t || !t->rs() || !t->rs()->isOpen())
        return;
    QString naslov;
    if (aktivnatabela == 1) {
        naslov = QStringLiteral("Zaposleni za obračun:") + datum->text();
    } else if (imaZaposlenega()) {
        naslov = rs->text(QStringLiteral("oznaka")) + QLatin1Char(' ') + rs->text(QStringLiteral("priimek")) +
                 QLatin1Char(' ') + rs->text(QStringLiteral("ime")) +
                 (aktivnatabela == 2 ? QStringLiteral(" podatki za obračun ") : QStringLiteral(" dodatki ")) +
                 datum->text();
    }
    // An open print window takes the new grid and title too; it takes a cursor of its own at once.
    const std::shared_ptr<db::Recordset> zapisi(std::shared_ptr<void>(), t->rs());
    app::Okna::odpri(QStringLiteral("frmTISK"), app::VhodTiskaMreze{naslov, zapisi, t, {}, std::nullopt, {}});
}

void FRMVNOSUR::prenos(bool word)
{
    // The transfers always take the employee list, whichever grid is active.
    if (!rs || !rs->isOpen())
        return;
    codelists::prenesi(word, {windowTitle(), rs.get(), Tabela, {}, this, {}});
}

void FRMVNOSUR::prenosWord()
{
    prenos(true);
}

void FRMVNOSUR::prenosExcel()
{
    prenos(false);
}

void FRMVNOSUR::preklopiVnos()
{
    if (!imaZaposlenega())
        return;
    const bool vklop = !Tabelavp->model_()->dodajanje();
    for (VrsticnaTabela *t : {Tabelavp, Tabeladod}) {
        t->model_()->nastaviDodajanje(vklop);
        t->setEditTriggers(vklop ? (QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                    QAbstractItemView::EditKeyPressed)
                                 : QAbstractItemView::NoEditTriggers);
    }
    mnuVnos->setChecked(vklop);
    if (QAction *a = Gumbi->findChild<QAction *>(QStringLiteral("Citapise")))
        a->setChecked(vklop);
}

bool FRMVNOSUR::zaVse(const std::function<void()> &opravilo)
{
    if (!imaZaposlenega())
        return false;
    rv::Session &s = rv::Session::current();
    if (Opavtovnos[0]->isChecked()) {
        try {
            opravilo();
        } catch (const db::DbError &e) {
            rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
        }
        return true;
    }
    // Events go through between the employees; the window and the connections stay until the unit of
    // work is committed or rolled back, which the program's end waits for. The rows walked are not
    // typed into meanwhile.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return false;
    posel->zakleniOkno();
    const int shranjen = rs->absolutePosition();
    // One unit of work: a failure leaves every employee as he was.
    try {
        db::Transakcija t(*s.cnRV);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QApplication::processEvents();
            opravilo();
        }
        t.potrdi();
    } catch (const db::DbError &e) {
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
    }
    rs->setAbsolutePosition(shranjen);
    return true;
}
