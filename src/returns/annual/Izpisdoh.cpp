#include "annual/Izpisdoh.h"

#include "Izpislog.h"
#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "annual/DohodninaZapis.h"
#include "annual/ZbiranjeDohodnine.h"
#include "annual/sifdohdisk.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/Frmstatus.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace returns::annual
{

namespace
{

bool prazenIzpis(const QString &t)
{
    return t.isEmpty() || t == QLatin1String(" ");
}

// The name of an employee's or a cost centre's code through the window's look-up list.
rv::ui::ObsegKod::Naziv nazivKode(db::Recordset &isk, bool zaposleni)
{
    return [&isk, zaposleni](const QString &t) -> std::optional<QString> {
        bool najden = false;
        try {
            const char *ime = zaposleni ? "najdiZaposlenega" : "najdiNalog";
            if (!isk.isOpen())
                zub::odpriIskalni(isk, *zub::iskanje(QString::fromLatin1(ime)));
            najden = zaposleni ? zub::najdiZaposlenega(isk, t) : zub::najdiNalog(isk, t);
        } catch (const db::DbError &) {
            // A look-up that cannot run finds nothing: the code is refused as unknown.
            najden = false;
        }
        if (!najden)
            return std::nullopt;
        return zaposleni ? zubs::vNiz(isk.value("priimek")) + QLatin1Char(' ') + zubs::vNiz(isk.value("ime"))
                         : zubs::vNiz(isk.value("opis"));
    };
}

// A range of two boxes as the print's heading and condition tell it.
void obseg(const QString &od, const QString &doV, const QString &naslov, const QString &stolpec,
           const QString &enPresledek, QString *glava, QString *pogoj)
{
    if (prazenIzpis(od))
        return;
    // The box texts stay raw fragments of the report's statement; apostrophes are doubled.
    const QString a = zubs::sqlBesedilo(od), b = zubs::sqlBesedilo(doV);
    if (!prazenIzpis(doV)) {
        *glava +=
            naslov + QStringLiteral(" od: ") + od + QStringLiteral(" do: ") + doV + QStringLiteral("   ");
        *pogoj += QStringLiteral(" and ") + enPresledek + stolpec + QStringLiteral(">='") + a +
                  QStringLiteral("' and  ") + stolpec + QStringLiteral("<='") + b + QStringLiteral("' ");
    } else {
        *glava += naslov + QStringLiteral(": ") + od + QStringLiteral("  ");
        *pogoj += QStringLiteral(" and  ") + stolpec + QStringLiteral("='") + a + QStringLiteral("'   ");
    }
}

QPushButton *gumb(QDialog *okno, const QString &napis, const char *ime, QWidget *stars)
{
    auto *b = new QPushButton(napis, stars);
    b->setObjectName(QString::fromLatin1(ime));
    b->setAutoDefault(false);
    b->installEventFilter(okno);
    return b;
}

QGroupBox *okvir(QWidget *okno, const QString &napis, const char *ime, QWidget *stars)
{
    auto *f = new QGroupBox(napis, stars ? stars : okno);
    f->setObjectName(QString::fromLatin1(ime));
    return f;
}

} // namespace

Izpisdoh::Izpisdoh(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Izpisdoh"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("IZPIS PODATKOV ZA DOHODNINO"));
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    zgradiObdobje();
    zgradiObsege();
    ChkIM = new QCheckBox(QStringLiteral("Izključi prispevke od neizplačanih plačil"), this);
    ChkIM->setObjectName(QStringLiteral("ChkIM"));
    zgradiDatoteke();
    Dodaj = gumb(this, QStringLiteral("&Izpis"), "Dodaj", this);
    Preklici = gumb(this, QStringLiteral("&Prekliči"), "Preklici", this);
    postavi();
    povezi();
    beriPodjetje();
}

// The period of the run, with the gathering and the review.
void Izpisdoh::zgradiObdobje()
{
    Frame7 = okvir(this, QStringLiteral("Datum Obračuna :"), "Frame7", nullptr);
    auto *l7 = new QGridLayout(Frame7);
    auto datum = [&](const char *ime, const char *oznaka, const QString &napis, int vrsta) {
        auto *lab = new QLabel(napis, Frame7);
        lab->setObjectName(QString::fromLatin1(oznaka));
        auto *e = new QLineEdit(Frame7);
        e->setObjectName(QString::fromLatin1(ime));
        rv::ui::oblikujDatumskoPolje(e);
        e->installEventFilter(this);
        lab->setBuddy(e);
        l7->addWidget(lab, vrsta, 0);
        l7->addWidget(e, vrsta, 1);
        return e;
    };
    Datumod = datum("Datumod", "Label1", QStringLiteral("Od:"), 0);
    Datumdo = datum("Datumdo", "Label2", QStringLiteral("Do:"), 1);
    Command1 = gumb(this, QStringLiteral("Pripravi podatke"), "Command1", Frame7);
    Command3 = gumb(this, QStringLiteral("Pregled"), "Command3", Frame7);
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    l7->addWidget(Command1, 0, 2);
    l7->addWidget(Command3, 1, 2);
}

// The ranges of employees and cost centres, each code looked up in its list.
void Izpisdoh::zgradiObsege()
{
    auto par = [&](QGroupBox *f, const char *ime, LookupCombo **boxi, QLabel **nazivi, const char *naziv) {
        auto *g = new QGridLayout(f);
        for (int i = 0; i < 2; ++i) {
            boxi[i] = new LookupCombo(f);
            boxi[i]->setObjectName(QString::fromLatin1(ime));
            boxi[i]->setProperty(zub::lastnostIndeks, i);
            boxi[i]->setEditable(true);
            boxi[i]->setFixedWidth(boxi[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                                   40);
            boxi[i]->installEventFilter(this);
            boxi[i]->lineEdit()->installEventFilter(this);
            nazivi[i] = new QLabel(f);
            nazivi[i]->setObjectName(QString::fromLatin1(naziv));
            nazivi[i]->setProperty(zub::lastnostIndeks, i);
            nazivi[i]->setMinimumWidth(220);
            g->addWidget(boxi[i], i, 0);
            g->addWidget(nazivi[i], i, 1);
        }
    };
    Frame3 = okvir(this, QStringLiteral("Zaposleni:"), "Frame3", nullptr);
    par(Frame3, "Zap", Zap, NazivP, "NazivP");
    Frame4 = okvir(this, QStringLiteral("Stroškovno mesto:"), "Frame4", nullptr);
    par(Frame4, "strm", strm, Nazivstrm, "Nazivstrm");
    m_obsegZap = rv::ui::ObsegKod({Zap[0], Zap[1]}, {NazivP[0], NazivP[1]}, nazivKode(m_iskZaposleni, true));
    m_obsegStrm =
        rv::ui::ObsegKod({strm[0], strm[1]}, {Nazivstrm[0], Nazivstrm[1]}, nazivKode(m_iskNalogi, false));
    for (int zaposleni = 0; zaposleni < 2; ++zaposleni)
        for (int i = 0; i < 2; ++i) {
            LookupCombo *b = zaposleni ? Zap[i] : strm[i];
            connect(b, &LookupCombo::dropDown, this, [this, b, zaposleni] { izbor(b, zaposleni); });
        }
}

// The files for the tax authority.
void Izpisdoh::zgradiDatoteke()
{
    Frame1 = okvir(this, QStringLiteral("Priprava datotek za DURS"), "Frame1", nullptr);
    auto *l1 = new QVBoxLayout(Frame1);
    auto datoteka = [&](QGroupBox *f, QPushButton *pripravi, QLineEdit **polje, const char *ime,
                        QPushButton *izpis) {
        auto *h = new QHBoxLayout(f);
        *polje = new QLineEdit(f);
        (*polje)->setObjectName(QString::fromLatin1(ime));
        (*polje)->setMinimumWidth(260);
        h->addWidget(pripravi);
        h->addWidget(*polje, 1);
        h->addWidget(izpis);
        l1->addWidget(f);
    };
    Frame2 = okvir(this, QStringLiteral("Podatki o  izplačanih dohodkih (VIR.DAT) Format 2009, VIR09.ZIP"),
                   "Frame2", Frame1);
    disketa = gumb(this, QStringLiteral("Pripravi &VIR.DAT"), "disketa", Frame2);
    Command2 = gumb(this, QStringLiteral("Izpis vsebine"), "Command2", Frame2);
    datoteka(Frame2, disketa, &ime, "ime", Command2);
    Frame5 = okvir(this, QStringLiteral("Podatki o obrestih in dividendah (VIRODIV.DAT)"), "Frame5", Frame1);
    Command5 = gumb(this, QStringLiteral("&Pripravi VIRODIV.DAT"), "Command5", Frame5);
    Command6 = gumb(this, QStringLiteral("Izpis vsebine"), "Command6", Frame5);
    datoteka(Frame5, Command5, &imevirodiv, "imevirodiv", Command6);
    Frame6 = okvir(this, QStringLiteral("Vzdrževani člani (VIRVDC.DAT)"), "Frame6", Frame1);
    Command4 = gumb(this, QStringLiteral("Pripravi podatke za vzdrževane člane"), "Command4", Frame6);
    (new QHBoxLayout(Frame6))->addWidget(Command4);
    l1->addWidget(Frame6);
}

void Izpisdoh::postavi()
{
    auto *zgoraj = new QHBoxLayout;
    zgoraj->addWidget(Frame7);
    auto *obsegi = new QVBoxLayout;
    obsegi->addWidget(Frame3);
    obsegi->addWidget(Frame4);
    zgoraj->addLayout(obsegi, 1);
    auto *gumbi = new QVBoxLayout;
    gumbi->addWidget(Dodaj);
    gumbi->addWidget(Preklici);
    gumbi->addStretch();
    zgoraj->addLayout(gumbi);
    auto *l = new QVBoxLayout(this);
    l->addLayout(zgoraj);
    l->addWidget(ChkIM);
    l->addWidget(Frame1);
}

void Izpisdoh::povezi()
{
    connect(Preklici, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command1, &QPushButton::clicked, this, &Izpisdoh::Command1_Click);
    connect(disketa, &QPushButton::clicked, this, &Izpisdoh::disketa_Click);
    connect(Command5, &QPushButton::clicked, this, &Izpisdoh::Command5_Click);
    connect(Dodaj, &QPushButton::clicked, this, &Izpisdoh::Dodaj_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { izpisVsebine(true); });
    connect(Command6, &QPushButton::clicked, this, [this] { izpisVsebine(false); });
    connect(Command3, &QPushButton::clicked, this, &Izpisdoh::pregled);
    connect(Command4, &QPushButton::clicked, this, [] { app::Okna::odpri(QStringLiteral("sifdohvdcdisk")); });
}

// The company's tax number and exchange folder, the pick lists, and the fields as last left.
void Izpisdoh::beriPodjetje()
{
    rv::Session &seja = rv::Session::current();
    QVariant pottkdis;
    try {
        if (seja.cnZub) {
            const auto r = seja.cnZub->query(QStringLiteral("SELECT davcna, pottkdis FROM maticni"));
            if (!r.rows.isEmpty()) {
                m_maticni = r.rows[0][0];
                pottkdis = r.rows[0][1];
            }
        }
        if (seja.cnRV) {
            m_zaposleni.open(zub::seznamZaposlenihSql(), seja.cnRV.get());
            m_nalogi.open(zub::seznamNalogovSql(), seja.cnRV.get());
        }
    } catch (const db::DbError &) {
        // A list that cannot be read leaves its picker empty; the look-ups refuse every code.
    }
    zub::citajFormo(this, false);
    m_mapa = izmenjalnaMapa(pottkdis, seja.delovniImenik);
    ime->setText(m_mapa + QStringLiteral("VIR.DAT"));
    imevirodiv->setText(m_mapa + QStringLiteral("VIRODIV.DAT"));
    nastaviPaket();
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

Izpisdoh::~Izpisdoh() = default;

void Izpisdoh::nastaviPaket()
{
    rv::Session::current().zipEDavki =
        imePaketa(m_mapa, zub::beriDatum(Datumdo->displayText(), zub::Dopolnitev::Ne));
}

bool Izpisdoh::preveriDatum(QLineEdit *polje)
{
    const rv::ui::StanjeDatuma s = rv::ui::dopolniDatumskoPolje(polje);
    if (s == rv::ui::StanjeDatuma::Napaka) {
        if (polje == Datumod) {
            Command1->setEnabled(false);
            Command3->setEnabled(false);
        }
        return false;
    }
    if (s == rv::ui::StanjeDatuma::Datum) {
        Command1->setEnabled(true);
        Command3->setEnabled(true);
    }
    return true;
}

void Izpisdoh::izbor(LookupCombo *box, bool zaposleni)
{
    const int indeks = box->property(zub::lastnostIndeks).toInt();
    odpriIzbirnikNaKljucu(box, zaposleni ? m_zaposleni : m_nalogi,
                          zaposleni ? QStringLiteral("Številka") : QStringLiteral("nalog"), this,
                          zaposleni ? NazivP[indeks] : Nazivstrm[indeks]);
}

bool Izpisdoh::eventFilter(QObject *o, QEvent *e)
{
    auto *polje = qobject_cast<QLineEdit *>(o);
    LookupCombo *box = qobject_cast<LookupCombo *>(o);
    if (!box && polje)
        box = qobject_cast<LookupCombo *>(polje->parentWidget());
    const bool datum = o == Datumod || o == Datumdo;
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (box && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
            izbor(box, box->objectName() == QLatin1String("Zap"));
            return true;
        }
        if (rv::ui::premakniFokus(k, datum || box))
            return true;
        if (datum && rv::ui::vejicaVPiko(o, k))
            return true;
        if (box && polje && rv::ui::velikaCrka(o, k))
            return true;
    } else if (e->type() == QEvent::FocusIn && datum) {
        rv::ui::izberiObVstopu(static_cast<QLineEdit *>(o), 10);
    } else if (e->type() == QEvent::FocusOut && (datum || (box && o == box))) {
        // Leaving for "Prekliči", another window or the picker checks nothing.
        if (!rv::ui::odhodPreveri(e, Preklici) || GridR::instance().isVisible())
            return QDialog::eventFilter(o, e);
        if (datum && !preveriDatum(static_cast<QLineEdit *>(o))) {
            QApplication::beep();
            rv::ui::vrniFokus(static_cast<QLineEdit *>(o));
        } else if (box) {
            const rv::ui::ObsegKod &obseg =
                box->objectName() == QLatin1String("Zap") ? m_obsegZap : m_obsegStrm;
            if (!obseg.preveri(box->property(zub::lastnostIndeks).toInt()))
                rv::ui::vrniFokus(box);
        }
    }
    return QDialog::eventFilter(o, e);
}

void Izpisdoh::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Izpisdoh::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QDialog::mouseDoubleClickEvent(e);
}

bool Izpisdoh::obdobje(QDate *od, QDate *doDatuma)
{
    *od = rv::ui::zahtevanDatum(Datumod, zub::Dopolnitev::Ne);
    if (!od->isValid())
        return false;
    *doDatuma = zub::beriDatum(Datumdo->displayText(), zub::Dopolnitev::Ne);
    if (!doDatuma->isValid()) {
        *doDatuma = *od;
        Datumdo->setText(Datumod->displayText());
    }
    return true;
}

NastavitveZbiranja Izpisdoh::nastavitveZbiranja(const QDate &od, const QDate &doDatuma) const
{
    NastavitveZbiranja n;
    n.od = od;
    n.doDatuma = doDatuma;
    n.zapOd = Zap[0]->currentText();
    n.zapDo = Zap[1]->currentText();
    n.strmOd = strm[0]->currentText();
    n.strmDo = strm[1]->currentText();
    n.ChkIM = ChkIM->isChecked();
    n.uporabnik = rv::Session::current().uporabnikZapis;
    return n;
}

bool Izpisdoh::preveriObsege()
{
    // Remembered ranges are looked up again before they decide what is rebuilt or printed.
    return m_obsegStrm.preveriOba(true) && m_obsegZap.preveriOba(true);
}

void Izpisdoh::Command1_Click()
{
    // The window stays for the preparation's length; the program's end cancels it as "Prekini" does.
    const rv::Preklic preklic;
    auto posel = m_posel->zacni(windowTitle(), preklic.prekinitev());
    if (!posel)
        return;
    QDate od, doD;
    if (!obdobje(&od, &doD))
        return;
    if (!preveriObsege())
        return;
    rv::Session &seja = rv::Session::current();
    if (!seja.cnRV)
        return;
    // The dialog is off to the end, its fields too: the period and ranges gathered are those shown.
    posel->zakleniOkno();
    zubs::uraVklop();
    // The gathering's own window and cancel, whatever another window starts meanwhile.
    Frmstatus st(nullptr, preklic);
    st.setWindowTitle(QStringLiteral("Priprava podatkov"));
    st.Label2->hide();
    st.Label3->hide();
    st.show();
    const IzidZbiranja izid = sestaviRS(*seja.cnRV, nastavitveZbiranja(od, doD), [&](const QString &oznaka) {
        st.Label1->setText(QStringLiteral("Zaposleni: ") + oznaka);
        QApplication::processEvents();
        return !st.prekinjeno();
    });
    st.hide();
    zubs::uraIzklop();
    if (izid.stanje == IzidZbiranja::Stanje::Preklicano)
        posel->prekinjeno();
    for (const QString &s : izid.sporocila)
        rv::sporocilo::pokazi(s, rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("NAPAKA!"),
                              this);
    if (izid.stanje == IzidZbiranja::Stanje::Napaka)
        rv::sporocilo::pokazi(
            QStringLiteral("Pri pripravi podatkov je prišlo do napake, podatki obdobja so ostali "
                           "nespremenjeni!\r\n") +
                rv::sporocilo::opisNapake(izid.napaka),
            rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
    else if (izid.stanje == IzidZbiranja::Stanje::Koncano)
        // What the gathering made, also when it found nothing to gather.
        rv::sporocilo::pokazi(
            izid.vrstic > 0
                ? QStringLiteral("Priprava podatkov je končana.\r\nZaposlenih: %1, pripravljenih vrstic: %2")
                      .arg(izid.zaposlenih)
                      .arg(izid.vrstic)
                : QStringLiteral("Za izbrano obdobje ni podatkov o dohodkih.\r\nNobena vrstica ni bila "
                                 "pripravljena."),
            rv::sporocilo::Informacija, QStringLiteral("Priprava podatkov"), this);
}

void Izpisdoh::pripraviDatoteko(bool vir)
{
    QDate od, doD;
    if (!obdobje(&od, &doD))
        return;
    rv::Session &seja = rv::Session::current();
    zub::shraniFormo(this);
    if (!seja.cnRV)
        return;
    NalogaDatoteke n;
    n.od = od;
    n.doDatuma = doD;
    n.davcnaPodjetja = m_maticni;
    n.datoteka = paths::host((vir ? ime : imevirodiv)->text());
    n.paket = paths::host(seja.zipEDavki);
    if (vir)
        pripraviVIR(*seja.cnRV, n);
    else
        pripraviVIRODIV(*seja.cnRV, n);
}

void Izpisdoh::disketa_Click()
{
    nastaviPaket();
    pripraviDatoteko(true);
}

void Izpisdoh::pregled()
{
    sifdohdisk::Vhod vhod;
    vhod.od = zub::beriDatum(Datumod->displayText(), zub::Dopolnitev::Ne);
    vhod.doDatuma = zub::beriDatum(Datumdo->displayText(), zub::Dopolnitev::Ne);
    vhod.zacetnaMapa = [polje = QPointer<QLineEdit>(ime)] { return polje ? polje->text() : QString(); };
    // Handed before a new list is first shown (and read), and to one already open.
    const auto predaj = [&vhod](QWidget *w) {
        if (auto *s = qobject_cast<sifdohdisk *>(w))
            s->sprejmi(vhod);
    };
    predaj(app::Okna::odpri(QStringLiteral("sifdohdisk"), predaj));
}

void Izpisdoh::Command5_Click()
{
    pripraviDatoteko(false);
}

QVariantList Izpisdoh::parametri(const QDate &od, const QDate &doDatuma) const
{
    QString glava = QStringLiteral(" ");
    QString pogoj = QStringLiteral("& true ");
    obseg(Zap[0]->currentText(), Zap[1]->currentText(), QStringLiteral(" Zaposleni"),
          QStringLiteral("oznaka"), QStringLiteral(" "), &glava, &pogoj);
    obseg(strm[0]->currentText(), strm[1]->currentText(), QStringLiteral(" STRM"), QStringLiteral("strm"),
          QString(), &glava, &pogoj);
    if (glava > QLatin1String(" "))
        glava += QStringLiteral("\r\n");
    QVariantList par(6, QString());
    par[0] = glava;
    par[1] = QStringLiteral("& true  and  datumo>=datevalue('") + reporting::kratkiDatum(od) +
             QStringLiteral("') and  datumo<=datevalue('") + reporting::kratkiDatum(doDatuma) +
             QStringLiteral("')");
    par[2] = QStringLiteral("priimek");
    par[3] = doDatuma.year();
    par[4] = pogoj;
    return par;
}

void Izpisdoh::Dodaj_Click()
{
    QDate od, doD;
    if (!obdobje(&od, &doD))
        return;
    if (!preveriObsege())
        return;
    app::Okna::odpri(QStringLiteral("frmOTISK"), reporting::frmOTISK::Vhod{.izpis = QStringLiteral("POR_doh"),
                                                                           .par = parametri(od, doD),
                                                                           .vsakaNaSvojoStran = true});
    zub::shraniFormo(this);
    close();
}

void Izpisdoh::izpisVsebine(bool vir)
{
    // The report's picture line takes the name as written: a quoted name would find no file.
    izpisDatoteke(vir ? ime->text() : imevirodiv->text());
}

void izpisDatoteke(const QString &pot)
{
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{QStringLiteral("POR_diskdoh"), {QString(), pot}});
}

} // namespace returns::annual
