#include "pripra.h"

#include "IzbirnikPartnerjev.h"
#include "Izbirniki.h"
#include "Okna.h"
#include "RegisterVirmanov.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"
#include "ui/DatumskoPolje.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/Obvestila.h"
#include "ui/PrikazIzida.h"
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
#include <QVBoxLayout>

namespace payments
{

namespace
{

namespace sp = rv::sporocilo;

QCheckBox *pripraKljukica(QWidget *oce, const char *ime, const char *napis, bool privzeto)
{
    auto *c = new QCheckBox(QString::fromUtf8(napis), oce);
    c->setObjectName(QString::fromLatin1(ime));
    c->setChecked(privzeto);
    return c;
}

QLineEdit *pripraKoda(QWidget *oce, const char *ime, const char *privzeto, int dolzina)
{
    auto *e = new QLineEdit(QString::fromLatin1(privzeto), oce);
    e->setObjectName(QString::fromLatin1(ime));
    e->setMaxLength(dolzina);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 5 + 16);
    return e;
}

// A row of a frame: the kind of business and the purpose code of one kind of order.
void vrstaKod(QGridLayout *g, int r, QWidget *oce, const char *napis, QLineEdit *vp, QLineEdit *koda)
{
    g->addWidget(new QLabel(QString::fromUtf8(napis), oce), r, 0);
    g->addWidget(vp, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Koda namena:"), oce), r, 2);
    g->addWidget(koda, r, 3);
}

} // namespace

pripra::pripra(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pripra"));
    setWindowTitle(QStringLiteral("PRIPRAVA PLAČILNIH NALOGOV"));
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    setAttribute(Qt::WA_DeleteOnClose);
    rv::Session &s = rv::Session::current();

    auto *zgoraj = new QHBoxLayout;
    zgoraj->addWidget(okvirDatuma());
    zgoraj->addWidget(okvirIzplacila());

    try {
        if (s.cnPartner)
            m_partnerji.open(zub::seznamPartnerjevSql(), s.cnPartner.get());
        if (s.cnRV)
            m_zaposleni.open(zub::seznamZaposlenihSql(), s.cnRV.get());
    } catch (const db::DbError &) {
        // The pick lists stay empty when their files cannot be read.
    }

    QGroupBox *fBanke = okvirBank();
    QGroupBox *fRacuni = okvirRacunov();
    QGroupBox *fPrisp = okvirPrispevkov();
    QGroupBox *fOdteg = okvirOdtegljajev();
    QGroupBox *fDrugo = okvirDrugo();
    QHBoxLayout *gumbi = vrstaGumbov();

    auto *levo = new QVBoxLayout;
    levo->addWidget(fBanke);
    levo->addWidget(fRacuni);
    auto *desno = new QVBoxLayout;
    desno->addWidget(fPrisp);
    desno->addWidget(fOdteg);
    desno->addWidget(fDrugo);
    desno->addStretch();
    auto *sredina = new QHBoxLayout;
    sredina->addLayout(levo);
    sredina->addLayout(desno);
    auto *v = new QVBoxLayout(this);
    v->addLayout(zgoraj);
    v->addLayout(sredina);
    v->addLayout(gumbi);

    // Up and Down move between the fields wherever the focus is (the bank fields take Down for their list).
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && w->window() == window())
            w->installEventFilter(this);
    Datumod->setFocus();

    zub::citajFormo(this, false);
    if (s.iniPripravavirmanov.trimmed() == QLatin1String("1")) {
        Check6->setChecked(false);
        Check9->setChecked(true);
    }
}

QGroupBox *pripra::okvirDatuma()
{
    auto *fDatum = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    auto *hd = new QHBoxLayout(fDatum);
    Datumod = new QLineEdit(fDatum);
    Datumod->setObjectName(QStringLiteral("Datumod"));
    rv::ui::DatumskoPolje::nadzoruj(Datumod);
    Datumdo = new QLineEdit(fDatum);
    Datumdo->setObjectName(QStringLiteral("Datumdo"));
    Datumdo->setInputMask(QStringLiteral("99.99.9999; "));
    Datumdo->hide();
    hd->addWidget(Datumod);
    hd->addStretch();
    return fDatum;
}

QGroupBox *pripra::okvirIzplacila()
{
    auto *fIzpl = new QGroupBox(QStringLiteral("Za izplačilo"), this);
    auto *hi = new QHBoxLayout(fIzpl);
    Check1 = pripraKljukica(fIzpl, "Check1", "Neto", true);
    Check2 = pripraKljukica(fIzpl, "Check2", "Mat.stroški", true);
    hi->addWidget(Check1);
    hi->addWidget(Check2);
    return fIzpl;
}

// A bank or employee field with its drop-down list.
QComboBox *pripra::kombo(QWidget *oce, const QString &ime)
{
    auto *c = new LookupCombo(oce);
    c->setObjectName(ime);
    c->installEventFilter(this);
    c->lineEdit()->installEventFilter(this);
    c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10 + 40);
    return c;
}

QGroupBox *pripra::okvirBank()
{
    auto *fBanke = new QGroupBox(QStringLiteral("PLAČILA PO SEZNAMIH ZA BANKE:"), this);
    auto *gb = new QGridLayout(fBanke);
    Check3 = pripraKljukica(fBanke, "Check3", "Priprava nalogov po seznamih za banke", false);
    gb->addWidget(Check3, 0, 0, 1, 4);
    for (int i = 0; i < 2; ++i) {
        Idepa[i] = kombo(fBanke, QStringLiteral("Idepa_%1").arg(i));
        NazivP[i] = new QLabel(fBanke);
        NazivP[i]->setObjectName(QStringLiteral("NazivP_%1").arg(i));
        gb->addWidget(new QLabel(i == 0 ? QStringLiteral("Od banke:") : QStringLiteral("Do banke:"), fBanke),
                      1 + i, 0);
        gb->addWidget(Idepa[i], 1 + i, 1);
        gb->addWidget(NazivP[i], 1 + i, 2, 1, 2);
    }
    NazivP[1]->hide();
    for (int i = 0; i < 2; ++i)
        connect(static_cast<LookupCombo *>(Idepa[i]), &LookupCombo::dropDown, this,
                [this, i] { izbirnikBanke(i); });
    vp1 = pripraKoda(fBanke, "vp1", "A4029", 5);
    koda1 = pripraKoda(fBanke, "koda1", "SALA", 4);
    Check4 = pripraKljukica(fBanke, "Check4", "Materialni stroški posebej", true);
    vp2 = pripraKoda(fBanke, "vp2", "A3229", 5);
    koda2 = pripraKoda(fBanke, "koda2", "SALA", 4);
    vrstaKod(gb, 3, fBanke, "Vrsta posla:", vp1, koda1);
    gb->addWidget(Check4, 4, 0, 1, 4);
    vrstaKod(gb, 5, fBanke, "Vrsta posla za mat.stroške:", vp2, koda2);
    return fBanke;
}

QGroupBox *pripra::okvirRacunov()
{
    auto *fRacuni = new QGroupBox(QStringLiteral("PLAČILA NA RAČUNE ZAPOSLENIH:"), this);
    auto *gr = new QGridLayout(fRacuni);
    Check5 = pripraKljukica(fRacuni, "Check5", "Priprava nalogov na račune zaposlenih", true);
    gr->addWidget(Check5, 0, 0, 1, 4);
    for (int i = 0; i < 2; ++i) {
        Zap[i] = kombo(fRacuni, QStringLiteral("Zap_%1").arg(i));
        NazivZ[i] = new QLabel(fRacuni);
        NazivZ[i]->setObjectName(QStringLiteral("NazivZ_%1").arg(i));
        gr->addWidget(
            new QLabel(i == 0 ? QStringLiteral("Od zaposl.:") : QStringLiteral("Do zaposl.:"), fRacuni),
            1 + i, 0);
        gr->addWidget(Zap[i], 1 + i, 1);
        gr->addWidget(NazivZ[i], 1 + i, 2, 1, 2);
    }
    NazivZ[1]->hide();
    for (int i = 0; i < 2; ++i)
        connect(static_cast<LookupCombo *>(Zap[i]), &LookupCombo::dropDown, this,
                [this, i] { izbirnikZaposlenih(i); });
    vp3 = pripraKoda(fRacuni, "vp3", "A4029", 5);
    koda3 = pripraKoda(fRacuni, "koda3", "SALA", 4);
    Check6 = pripraKljukica(fRacuni, "Check6", "Materialni stroški posebej", true);
    vp4 = pripraKoda(fRacuni, "vp4", "A3229", 5);
    koda4 = pripraKoda(fRacuni, "koda4", "SALA", 4);
    vrstaKod(gr, 3, fRacuni, "Vrsta posla:", vp3, koda3);
    gr->addWidget(Check6, 4, 0, 1, 4);
    vrstaKod(gr, 5, fRacuni, "Vrsta posla za mat.stroške:", vp4, koda4);
    return fRacuni;
}

QGroupBox *pripra::okvirPrispevkov()
{
    auto *fPrisp = new QGroupBox(QStringLiteral("PLAČILNI NALOGI ZA PRISPEVKE IN DAVKE:"), this);
    auto *gp = new QGridLayout(fPrisp);
    Check7 = pripraKljukica(fPrisp, "Check7", "Priprava nalogov za prispevke in davke", true);
    vp5 = pripraKoda(fPrisp, "vp5", "A5000", 5);
    koda5 = pripraKoda(fPrisp, "koda5", "PRCP", 4);
    vp6 = pripraKoda(fPrisp, "vp6", "A5200", 5);
    koda6 = pripraKoda(fPrisp, "koda6", "TAXS", 4);
    gp->addWidget(Check7, 0, 0, 1, 4);
    vrstaKod(gp, 1, fPrisp, "Vrsta posla:", vp5, koda5);
    vrstaKod(gp, 2, fPrisp, "Vrsta posla za dohodnino:", vp6, koda6);
    return fPrisp;
}

QGroupBox *pripra::okvirOdtegljajev()
{
    auto *fOdteg = new QGroupBox(QStringLiteral("PLAČILNI NALOGI ZA ODTEGLJAJE:"), this);
    auto *go = new QGridLayout(fOdteg);
    Check8 = pripraKljukica(fOdteg, "Check8", "Priprava nalogov za odtegljaje", true);
    vp7 = pripraKoda(fOdteg, "vp7", "A4011", 5);
    koda7 = pripraKoda(fOdteg, "koda7", "ANNY", 4);
    go->addWidget(Check8, 0, 0, 1, 4);
    vrstaKod(go, 1, fOdteg, "Vrsta posla:", vp7, koda7);
    return fOdteg;
}

QGroupBox *pripra::okvirDrugo()
{
    auto *fDrugo = new QGroupBox(this);
    auto *gd = new QGridLayout(fDrugo);
    Check9 = pripraKljukica(fDrugo, "Check9", "Mat. stroški gor/dol", false);
    Check10 = pripraKljukica(fDrugo, "Check10", "Refundacije", false);
    vpref = pripraKoda(fDrugo, "vpref", "A4329", 5);
    kodaref = pripraKoda(fDrugo, "kodaref", "REFU", 4);
    gd->addWidget(Check9, 0, 0);
    gd->addWidget(Check10, 1, 0);
    gd->addWidget(vpref, 1, 1);
    gd->addWidget(kodaref, 1, 2);
    return fDrugo;
}

QHBoxLayout *pripra::vrstaGumbov()
{
    Dodaj = new QPushButton(QStringLiteral("&V redu "), this);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    rv::ui::oznaciPreklic(Preklici);
    connect(Dodaj, &QPushButton::clicked, this, &pripra::dodaj_Click);
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(Dodaj);
    gumbi->addWidget(Preklici);
    return gumbi;
}

ParametriPriprave pripra::parametri() const
{
    ParametriPriprave p;
    p.datumo = zubs::parseDate(Datumod->text().trimmed());
    p.neto = Check1->isChecked();
    p.materialni = Check2->isChecked();
    p.poBankah = Check3->isChecked();
    p.banke = payroll::calc::Obseg::izPolj(Idepa[0]->currentText(), Idepa[1]->currentText());
    p.vp1 = vp1->text();
    p.koda1 = koda1->text();
    p.matPosebejBanke = Check4->isChecked();
    p.vp2 = vp2->text();
    p.koda2 = koda2->text();
    p.naRacune = Check5->isChecked();
    p.zaposleni = payroll::calc::Obseg::izPolj(Zap[0]->currentText(), Zap[1]->currentText());
    p.vp3 = vp3->text();
    p.koda3 = koda3->text();
    p.matPosebej = Check6->isChecked();
    p.vp4 = vp4->text();
    p.koda4 = koda4->text();
    p.prispevki = Check7->isChecked();
    p.vp5 = vp5->text();
    p.koda5 = koda5->text();
    p.vp6 = vp6->text();
    p.koda6 = koda6->text();
    p.odtegljaji = Check8->isChecked();
    p.vp7 = vp7->text();
    p.koda7 = koda7->text();
    p.matGorDol = Check9->isChecked();
    p.refundacije = Check10->isChecked();
    p.vpref = vpref->text();
    p.kodaref = kodaref->text();
    return p;
}

void pripra::dodaj_Click()
{
    // The window stays for the preparation's length (events go through it); the program's end waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    const ParametriPriprave p = parametri();
    if (!p.datumo.isValid()) {
        QApplication::beep();
        Datumod->setFocus();
        return;
    }
    rv::Session &s = rv::Session::current();
    IzidPriprave izid;
    try {
        // A ledger connection of this preparation's own: the register window keeps its own.
        db::Connection gk;
        gk.open(s.iniGK);
        RegisterVirmanov reg(gk, *s.cnZub, s.imeUporabnika);
        reg.odpri();
        PripravaNalogov priprava(*s.cnRV, s.cnPartner ? *s.cnPartner : *s.cnRV, reg.podjetje(),
                                 s.zaokrZnesek);
        priprava.vprasaj = [this](const QString &besedilo, const QString &naslov) {
            return sp::pokazi(besedilo, sp::DaNe | sp::Nevarno, naslov, this) == sp::Da;
        };
        Dodaj->setEnabled(false);
        izid = priprava.pripravi(p, reg);
        Dodaj->setEnabled(true);
    } catch (const db::DbError &e) {
        Dodaj->setEnabled(true);
        sp::pokazi(QStringLiteral("Plačilni nalogi niso pripravljeni.\n") + sp::opisNapake(e.description()),
                   sp::OK | sp::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    // Not run (or the earlier set kept: nothing to tell): the window stays for another choice,
    // on the run date when that was refused.
    if (!izid.opravljeno()) {
        sp::pokaziIzid(izid, this);
        sp::naPolje(izid, this);
        return;
    }
    zub::shraniFormo(this);
    // What the run made, whichever kind came last (with no kind ticked nothing ran).
    QString povzetek;
    if (izid.zapisov > 0)
        povzetek = QStringLiteral("Priprava plačilnih nalogov je končana.\r\nPripravljenih nalogov: %1")
                       .arg(izid.zapisov);
    else if (izid.prikaziRegister)
        povzetek =
            QStringLiteral("Nobena vrsta nalogov ni izbrana.\r\nNoben plačilni nalog ni bil pripravljen.");
    else
        povzetek = QStringLiteral("Za izbrane vrste nalogov ni podatkov.\r\nNoben plačilni nalog ni bil "
                                  "pripravljen.");
    sp::pokazi(povzetek, sp::Informacija, QStringLiteral("Priprava virmanov"), this);
    if (izid.prikaziRegister || izid.zapisov > 0) {
        rv::ui::Obvestila::objavi(rv::ui::Sprememba::PlacilniNalogi);
        app::Okna::odpri(QStringLiteral("izpis_virmanov"));
    }
    close();
}

void pripra::izbirnikBanke(int i)
{
    payments::odpriPartnerje(Idepa[i], m_partnerji, iskanjeBanke(), NazivP[i]);
}

void pripra::izbirnikZaposlenih(int i)
{
    employees::odpriIzbirnik(Zap[i], m_zaposleni, QStringLiteral("Številka"));
}

bool pripra::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)
            for (int i = 0; i < 2; ++i)
                if (o == Idepa[i] || o == Idepa[i]->lineEdit()) {
                    izbirnikBanke(i);
                    return true;
                }
        const bool polje = qobject_cast<QLineEdit *>(o) || qobject_cast<QComboBox *>(o);
        if (polje && o != Datumod && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        if (rv::ui::premakniFokus(k, false))
            return true;
    }
    return QWidget::eventFilter(o, e);
}

void pripra::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QWidget::mouseDoubleClickEvent(e);
}

} // namespace payments
