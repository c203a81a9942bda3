#include "priprarek2.h"

#include "DialogiObrazcev.h"
#include "Izbirniki.h"
#include "Okna.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Obvestila.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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

QLineEdit *kodaPogodb(QWidget *oce, const char *ime, const char *privzeto)
{
    auto *e = besedilnoPolje(oce, ime, 5);
    e->setText(QString::fromLatin1(privzeto));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 5 + 16);
    return e;
}

} // namespace

priprarek2::priprarek2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("priprarek2"));
    setWindowTitle(QStringLiteral("PRIPRAVA PLAČILNIH NALOGOV - POGODBE"));
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    setAttribute(Qt::WA_DeleteOnClose);
    rv::Session &s = rv::Session::current();

    auto *fDatum = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    auto *hd = new QHBoxLayout(fDatum);
    Datumod = rv::ui::datumskoPolje(fDatum, QStringLiteral("Datumod"));
    hd->addWidget(Datumod);
    hd->addStretch();

    auto *sdKombo = new LookupCombo(this);
    connect(sdKombo, &LookupCombo::dropDown, this, [this] { izbirnikSd(); });
    sd = sdKombo;
    sd->setObjectName(QStringLiteral("sd"));
    sd->setEditable(true);
    sd->setInsertPolicy(QComboBox::NoInsert);
    sd->addItem(QString());
    for (const auto &r :
         s.cnRV->query(QStringLiteral("SELECT  distinct(sd) as sifra from prisprek ORDER BY sd")).rows)
        sd->addItem(r[0].toString());
    sd->setFixedWidth(90);
    vrstaizplacila = besedilnoPolje(this, "vrstaizplacila", 30);
    auto *vrsta = new QHBoxLayout;
    vrsta->addWidget(new QLabel(QStringLiteral("Vrsta dohodka:"), this));
    vrsta->addWidget(sd);
    vrsta->addWidget(vrstaizplacila, 1);

    auto *fRacuni = new QGroupBox(QStringLiteral("PLAČILA NA RAČUNE PREJEMNIKOV "), this);
    auto *gr = new QGridLayout(fRacuni);
    Check5 = new QCheckBox(QStringLiteral("Na račune zaposlenih"), fRacuni);
    Check5->setObjectName(QStringLiteral("Check5"));
    Check5->setChecked(true);
    vp3 = kodaPogodb(fRacuni, "vp3", "A3329");
    koda3 = kodaPogodb(fRacuni, "koda3", "GDSV");
    gr->addWidget(Check5, 0, 0, 1, 3);
    gr->addWidget(new QLabel(QStringLiteral("Vrsta posla/koda namena:"), fRacuni), 1, 0);
    gr->addWidget(vp3, 1, 1);
    gr->addWidget(koda3, 1, 2);
    Zap = okvirZaposlenih(fRacuni, "NazivZ");
    Zap->setTitle(QString());
    Zap->brezPreverjanja = [this] { return QApplication::focusWidget() == Preklici; };
    auto *oznake = new QVBoxLayout;
    oznake->addWidget(new QLabel(QStringLiteral("Od osebe:"), fRacuni));
    oznake->addWidget(new QLabel(QStringLiteral("Do osebe:"), fRacuni));
    gr->addLayout(oznake, 2, 0);
    gr->addWidget(Zap, 2, 1, 1, 3);

    auto *fPrisp = new QGroupBox(QStringLiteral("PLAČILNI NALOGI ZA PRISPEVKE IN DAVKE:"), this);
    auto *gp = new QGridLayout(fPrisp);
    Check7 = new QCheckBox(QStringLiteral("Za prispevke in davke"), fPrisp);
    Check7->setObjectName(QStringLiteral("Check7"));
    Check7->setChecked(true);
    vp5 = kodaPogodb(fPrisp, "vp5", "A5000");
    koda5 = kodaPogodb(fPrisp, "koda5", "PRCP");
    vp6 = kodaPogodb(fPrisp, "vp6", "A5200");
    koda6 = kodaPogodb(fPrisp, "koda6", "TAXS");
    gp->addWidget(Check7, 0, 0, 1, 3);
    gp->addWidget(new QLabel(QStringLiteral("Vrsta posla/koda -  prispevki:"), fPrisp), 1, 0);
    gp->addWidget(vp5, 1, 1);
    gp->addWidget(koda5, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Vrsta posla/koda namena - dohodnina:"), fPrisp), 2, 0);
    gp->addWidget(vp6, 2, 1);
    gp->addWidget(koda6, 2, 2);
    gp->setColumnStretch(3, 1);

    Dodaj = new QPushButton(QStringLiteral("&V redu "), this);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    connect(Dodaj, &QPushButton::clicked, this, &priprarek2::dodaj_Click);
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(Dodaj);
    gumbi->addWidget(Preklici);

    auto *v = new QVBoxLayout(this);
    v->addWidget(fDatum);
    v->addLayout(vrsta);
    v->addWidget(fRacuni);
    v->addWidget(fPrisp);
    v->addLayout(gumbi);

    for (QWidget *w : std::initializer_list<QWidget *>{
             Datumod, sd, sd->lineEdit(), vrstaizplacila, vp3, koda3, vp5, koda5, vp6, koda6, Check5, Check7,
             Zap->box[0], Zap->box[1], Zap->box[0]->lineEdit(), Zap->box[1]->lineEdit()})
        w->installEventFilter(this);
    setTabOrder(Datumod, sd);
    setTabOrder(sd, vrstaizplacila);
    setTabOrder(vrstaizplacila, Check5);
    setTabOrder(Check5, vp3);
    setTabOrder(vp3, koda3);
    setTabOrder(koda3, Zap->box[0]);
    setTabOrder(Zap->box[0], Zap->box[1]);
    setTabOrder(Zap->box[1], Check7);
    setTabOrder(Check7, vp5);
    setTabOrder(vp5, koda5);
    setTabOrder(koda5, vp6);
    setTabOrder(vp6, koda6);
    setTabOrder(koda6, Dodaj);
    setTabOrder(Dodaj, Preklici);
    Datumod->setFocus();

    zub::citajFormo(this, false);
    Zap->osvezi();
}

ParametriPripraveRek2 priprarek2::parametri() const
{
    ParametriPripraveRek2 p;
    p.datumo = zub::beriDatum(Datumod->text(), zub::Dopolnitev::Da);
    p.sd = sd->currentText();
    p.vrstaizplacila = vrstaizplacila->text();
    p.naRacune = Check5->isChecked();
    p.vp3 = vp3->text();
    p.koda3 = koda3->text();
    p.zapOd = Zap->od();
    p.zapDo = Zap->do_();
    p.prispevki = Check7->isChecked();
    p.vp5 = vp5->text();
    p.koda5 = koda5->text();
    p.vp6 = vp6->text();
    p.koda6 = koda6->text();
    return p;
}

bool priprarek2::preveriSd(bool sporoci)
{
    rv::Session &s = rv::Session::current();
    const QString t = sd->currentText();
    const bool obstaja =
        s.cnRV->scalar(QStringLiteral("SELECT COUNT(*) FROM prisprek WHERE sd = ?"), {t}).toInt() > 0;
    if (!obstaja && sporoci)
        sp::pokazi(QStringLiteral(" Vrsta dajatev ne obstaja v šifrantu !"), sp::OK, QStringLiteral("Napaka"),
                   this);
    const auto d = s.cnRV->query(QStringLiteral("SELECT Naziv FROM doh WHERE sifra = ?"), {t}).rows;
    // A kind without a name keeps the text the box holds.
    if (!d.isEmpty() && !zubs::vNiz(d.first()[0]).trimmed().isEmpty())
        vrstaizplacila->setText(zubs::vNiz(d.first()[0]).left(30));
    return obstaja;
}

bool priprarek2::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool kombo = o == sd || o == sd->lineEdit() || o == Zap->box[0] || o == Zap->box[1] ||
                           o == Zap->box[0]->lineEdit() || o == Zap->box[1]->lineEdit();
        if (kombo && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
            if (o == sd || o == sd->lineEdit())
                izbirnikSd();
            else
                Zap->izbirnik(o == Zap->box[0] || o == Zap->box[0]->lineEdit() ? 0 : 1);
            return true;
        }
        if (tipkeDialoga(this, k))
            return true;
        if (o == Datumod && k->text() == QLatin1String(",")) {
            Datumod->insert(QStringLiteral("."));
            return true;
        }
        // Codes are typed in capitals.
        auto *line = qobject_cast<QLineEdit *>(o);
        if (line && line != Datumod && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            k->text().size() == 1 && k->text().at(0).unicode() > 90 && k->text().at(0).isLower()) {
            line->insert(k->text().toUpper());
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && o == Datumod) {
        QTimer::singleShot(0, Datumod, [this] { Datumod->setSelection(0, 10); });
    } else if (e->type() == QEvent::FocusOut && isVisible() && QApplication::focusWidget() != Preklici) {
        if (o == Datumod && !preveriDatumDavka(Datumod))
            QTimer::singleShot(0, Datumod, [this] { Datumod->setFocus(); });
        else if (o == sd && !preveriSd(true))
            QTimer::singleShot(0, sd, [this] { sd->setFocus(); });
    }
    return QWidget::eventFilter(o, e);
}

void priprarek2::izbirnikSd()
{
    if (!m_skupine.isOpen()) {
        try {
            m_skupine.open(QStringLiteral("SELECT  distinct(sd) as sifra from prisprek"),
                           rv::Session::current().cnRV.get());
        } catch (const db::DbError &) {
            // No pick list when its rows cannot be read; the field keeps what was typed.
            return;
        }
    }
    employees::odpriIzbirnik(sd, m_skupine, QStringLiteral("sifra"));
}

void priprarek2::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    Zap->osvezi();
    QWidget::mouseDoubleClickEvent(e);
}

void priprarek2::dodaj_Click()
{
    // The window stays for the preparation's length (events go through it); the program's end waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    if (!(sd->currentText() >= QLatin1String(" "))) {
        QApplication::beep();
        sd->setFocus();
        return;
    }
    if (!zub::beriDatum(Datumod->text(), zub::Dopolnitev::Da).isValid()) {
        QApplication::beep();
        Datumod->setFocus();
        return;
    }
    // Values restored from window memory never left their boxes: checked again here.
    if (!preveriSd(true)) {
        sd->setFocus();
        return;
    }
    if (!Zap->preveriOba())
        return;
    rv::Session &s = rv::Session::current();
    const ParametriPripraveRek2 p = parametri();
    IzidPripraveRek2 izid;
    try {
        // A ledger connection of this preparation's own: the register window keeps its own.
        db::Connection gk;
        gk.open(s.iniGK);
        payments::RegisterVirmanov reg(gk, *s.cnZub, s.imeUporabnika);
        reg.odpri();
        PripravaPogodb priprava(*s.cnRV, s.cnPartner ? *s.cnPartner : *s.cnRV, reg.podjetje().davcna);
        priprava.naVrstico = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
        priprava.vprasaj = [this](const QString &besedilo) {
            return sp::pokazi(besedilo, sp::DaNe | sp::Vprasanje, QStringLiteral("Opozorilo"), this) ==
                   sp::Da;
        };
        Dodaj->setEnabled(false);
        izid = priprava.pripravi(p, reg);
    } catch (const db::DbError &e) {
        Dodaj->setEnabled(true);
        sp::pokazi(QStringLiteral("Plačilni nalogi niso pripravljeni.\n") + sp::opisNapake(e.description()),
                   sp::OK | sp::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    Dodaj->setEnabled(true);
    if (!izid.uspeh && !izid.odpovedano) {
        sp::pokazi(izid.sporocilo, sp::OK | sp::Kriticno, izid.naslov, this);
        return;
    }
    zub::shraniFormo(this);
    if (izid.prikaziRegister) {
        rv::ui::Obvestila::objavi(rv::ui::Sprememba::PlacilniNalogi);
        app::Okna::odpri(QStringLiteral("izpis_virmanov"));
    }
    close();
}

} // namespace returns
