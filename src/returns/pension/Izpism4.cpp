#include "Izpism4.h"

#include "Okna.h"
#include "Session.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "pension/sifM4disk.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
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

namespace returns::pension
{

namespace
{

bool niPrazno4(const QString &s)
{
    return s > QStringLiteral(" ");
}

bool jePrazenDatum4(const QLineEdit *e)
{
    QString t = e->displayText();
    t.remove(u' ');
    t.remove(u'.');
    return t.isEmpty();
}

LookupCombo *izbirnoPolje4(QWidget *stars, const char *ime, int indeks = -1)
{
    auto *c = new LookupCombo(stars);
    c->setObjectName(QString::fromLatin1(ime));
    if (indeks >= 0)
        c->setProperty("index", indeks);
    c->setEditable(true);
    c->setMinimumWidth(90);
    c->setMaximumWidth(140);
    return c;
}

QLabel *oznaka4(QWidget *stars, const char *ime, int indeks = -1)
{
    auto *l = new QLabel(stars);
    l->setObjectName(QString::fromLatin1(ime));
    if (indeks >= 0)
        l->setProperty("index", indeks);
    l->setMinimumWidth(220);
    return l;
}

} // namespace

Izpism4::Izpism4(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Izpism4"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("IZPIS PODATKOV ZA M4"));
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;

    auto *fZap = new QGroupBox(QStringLiteral("Zaposleni:"), this);
    auto *fStrm = new QGroupBox(QStringLiteral("Stroškovno mesto:"), this);
    auto *lZap = new QGridLayout(fZap);
    auto *lStrm = new QGridLayout(fStrm);
    for (int i = 0; i < 2; ++i) {
        Zap[i] = izbirnoPolje4(fZap, "Zap", i);
        NazivP[i] = oznaka4(fZap, "NazivP", i);
        lZap->addWidget(Zap[i], i, 0);
        lZap->addWidget(NazivP[i], i, 1);
        strm[i] = izbirnoPolje4(fStrm, "strm", i);
        Nazivstrm[i] = oznaka4(fStrm, "Nazivstrm", i);
        lStrm->addWidget(strm[i], i, 0);
        lStrm->addWidget(Nazivstrm[i], i, 1);
    }
    Zap[1]->setEnabled(false);
    m_obsegZap = rv::ui::ObsegKod({Zap[0], Zap[1]}, {NazivP[0], NazivP[1]}, rv::ui::nazivZaposlenega());
    m_obsegStrm = rv::ui::ObsegKod({strm[0], strm[1]}, {Nazivstrm[0], Nazivstrm[1]}, rv::ui::nazivNaloga());
    auto *lEnota = new QHBoxLayout;
    auto *napisEnota = new QLabel(QStringLiteral("Enota:"), this);
    ENOTA = izbirnoPolje4(this, "ENOTA");
    NazivENOTE = oznaka4(this, "NazivENOTE");
    napisEnota->setBuddy(ENOTA);
    lEnota->addWidget(napisEnota);
    lEnota->addWidget(ENOTA);
    lEnota->addWidget(NazivENOTE, 1);

    auto *fSkupni = new QGroupBox(QStringLiteral("Skupni podatki:"), this);
    auto *lSkupni = new QGridLayout(fSkupni);
    const auto polje = [&](QLineEdit *&e, const char *ime, const QString &napis, int vrsta, int stolpec) {
        e = new QLineEdit(fSkupni);
        e->setObjectName(QString::fromLatin1(ime));
        auto *l = new QLabel(napis, fSkupni);
        l->setBuddy(e);
        lSkupni->addWidget(l, vrsta, stolpec);
        lSkupni->addWidget(e, vrsta, stolpec + 1);
    };
    polje(Regstev, "Regstev", QStringLiteral("Registrska številka zavezanca:"), 0, 0);
    polje(URteden, "URteden", QStringLiteral("Ur na teden:"), 1, 0);
    polje(Urleto, "Urleto", QStringLiteral("Letni sklad ur:"), 2, 0);
    poenotah = new QCheckBox(QStringLiteral("Reg.številke enot"), fSkupni);
    poenotah->setObjectName(QStringLiteral("poenotah"));
    lSkupni->addWidget(poenotah, 3, 1);
    polje(stranod, "stranod", QStringLiteral("Prvi list:"), 0, 2);
    polje(strando, "strando", QStringLiteral("Zadnji list:"), 1, 2);
    polje(stevilozav, "stevilozav", QStringLiteral("Skupno število zavarovancev:"), 2, 2);

    auto *fDatum = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    auto *lDatum = new QHBoxLayout(fDatum);
    for (auto [e, ime, napis] :
         {std::tuple{&Datumod, "Datumod", "Od:"}, std::tuple{&Datumdo, "Datumdo", "Do:"}}) {
        *e = new QLineEdit(fDatum);
        (*e)->setObjectName(QString::fromLatin1(ime));
        rv::ui::oblikujDatumskoPolje(*e);
        auto *l = new QLabel(QString::fromUtf8(napis), fDatum);
        l->setBuddy(*e);
        lDatum->addWidget(l);
        lDatum->addWidget(*e);
    }
    lDatum->addStretch();

    const auto gumb = [&](QPushButton *&b, const char *ime, const QString &napis) {
        b = new QPushButton(napis, this);
        b->setObjectName(QString::fromLatin1(ime));
        b->setAutoDefault(false);
    };
    gumb(izpis, "izpis", QStringLiteral("Stari Izpis"));
    gumb(Preklici, "Preklici", QStringLiteral("&Prekliči"));
    gumb(kreiraj, "kreiraj", QStringLiteral("&Pripravi podatke "));
    gumb(PregledM4, "PregledM4", QStringLiteral("&Pregled podatkov in priprava XML"));
    auto *gumbi = new QHBoxLayout;
    gumbi->addWidget(kreiraj);
    gumbi->addWidget(PregledM4);
    gumbi->addStretch();
    gumbi->addWidget(izpis);
    gumbi->addWidget(Preklici);

    auto *l = new QVBoxLayout(this);
    l->addWidget(fZap);
    l->addWidget(fStrm);
    l->addLayout(lEnota);
    l->addWidget(fSkupni);
    l->addWidget(fDatum);
    l->addLayout(gumbi);

    // Tab order as the fields are filled in.
    QWidget *vrstni[] = {Zap[0],  Zap[1],  strm[0],  strm[1],  ENOTA,   Regstev,
                         URteden, Urleto,  poenotah, stranod,  strando, stevilozav,
                         Datumod, Datumdo, izpis,    Preklici, kreiraj, PregledM4};
    for (size_t i = 1; i < std::size(vrstni); ++i)
        setTabOrder(vrstni[i - 1], vrstni[i]);
    for (QWidget *w : vrstni) {
        w->installEventFilter(this);
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }

    rv::Session &seja = rv::Session::current();
    try {
        zaposleni.open(zub::seznamZaposlenihSql(), seja.cnRV.get());
        enote.open(QStringLiteral("Select Sifra,Naziv FROM enote "), seja.cnRV.get());
        if (seja.cnZub)
            nalogi.open(zub::seznamNalogovSql(), seja.cnZub.get());
    } catch (const db::DbError &) {
        // A list that cannot be read leaves its picker empty.
    }
    for (int i = 0; i < 2; ++i) {
        connect(Zap[i], &LookupCombo::dropDown, this, [this, i] { izberi(Zap[i], zaposleni, "Številka"); });
        connect(strm[i], &LookupCombo::dropDown, this, [this, i] { izberi(strm[i], nalogi, "nalog"); });
    }
    connect(ENOTA, &LookupCombo::dropDown, this, [this] { izberi(ENOTA, enote, "SIFRA"); });
    connect(Preklici, &QPushButton::clicked, this, &QDialog::close);
    connect(kreiraj, &QPushButton::clicked, this, &Izpism4::kreiraj_Click);
    connect(PregledM4, &QPushButton::clicked, this, &Izpism4::PregledM4_Click);
    connect(izpis, &QPushButton::clicked, this, &Izpism4::Izpis_Click);

    zub::citajFormo(this, false);
    if (steviloNaZacetku(URteden->text()) == 0)
        URteden->setText(QStringLiteral("40"));
    if (seja.cnZub) {
        try {
            const QString app =
                seja.cnZub->scalar(QStringLiteral("SELECT enota_app FROM maticni")).toString();
            if (niPrazno4(app))
                Regstev->setText(app);
        } catch (const db::DbError &) {
            // Without the company's unit number the field keeps the operator's own.
        }
    }
    stranod->setText(QStringLiteral("1"));
    strando->clear();
    stevilozav->clear();
    Zap[1]->setEnabled(niPrazno4(Zap[0]->currentText()));
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

Izpism4::~Izpism4() = default;

IzborM4 Izpism4::izbor() const
{
    IzborM4 i;
    i.odDatuma = m_od;
    i.doDatuma = m_do;
    i.zap0 = Zap[0]->currentText();
    i.zap1 = Zap[1]->currentText();
    i.enota = ENOTA->currentText();
    i.strm0 = strm[0]->currentText();
    i.strm1 = strm[1]->currentText();
    return i;
}

void Izpism4::izberi(LookupCombo *polje, db::Recordset &seznam, const QString &kljuc)
{
    odpriIzbirnikNaKljucu(polje, seznam, kljuc, this);
}

bool Izpism4::preveriEnoto()
{
    const QString t = ENOTA->currentText();
    if (t.isEmpty())
        return true;
    const auto r = rv::Session::current()
                       .cnRV->query(QStringLiteral("SELECT Naziv FROM enote WHERE SIFRA = ?"), {t})
                       .rows;
    if (r.isEmpty())
        return false;
    const QString naziv = r.first()[0].toString();
    NazivENOTE->setText(naziv);
    if (naziv.size() > 9 && steviloNaZacetku(naziv.left(10)) > 0)
        Regstev->setText(naziv.left(10));
    return true;
}

bool Izpism4::preveriDatum(QLineEdit *e)
{
    if (rv::ui::dopolniDatumskoPolje(e) != rv::ui::StanjeDatuma::Napaka)
        return true;
    QApplication::beep();
    return false;
}

bool Izpism4::zapusti(QWidget *polje)
{
    try {
        for (int i = 0; i < 2; ++i) {
            if (polje == Zap[i])
                return m_obsegZap.preveri(i);
            if (polje == strm[i])
                return m_obsegStrm.preveri(i);
        }
        if (polje == ENOTA)
            return preveriEnoto();
        if (polje == Datumod || polje == Datumdo)
            return preveriDatum(static_cast<QLineEdit *>(polje));
    } catch (const db::DbError &) {
        // A check that cannot read its list keeps the focus in the field.
        return false;
    }
    return true;
}

bool Izpism4::preveriZapomnjene()
{
    if (!m_obsegZap.preveriOba() || !m_obsegStrm.preveriOba())
        return false;
    if (!zapusti(ENOTA)) {
        QApplication::beep();
        ENOTA->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool Izpism4::eventFilter(QObject *o, QEvent *e)
{
    QWidget *w = qobject_cast<QWidget *>(o);
    if (w && qobject_cast<QComboBox *>(w->parentWidget()))
        w = w->parentWidget();
    auto *kombo = qobject_cast<LookupCombo *>(w);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool jeZapStrm = kombo && kombo != ENOTA;
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (jeZapStrm && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
            emit kombo->dropDown();
            return true;
        }
        const bool enterPremakne = kombo || w == Regstev || w == URteden || w == Urleto || w == stevilozav ||
                                   w == Datumod || w == Datumdo;
        if (rv::ui::premakniFokus(k, enterPremakne))
            return true;
        if ((kombo || w == Regstev) && rv::ui::velikaCrka(o, k))
            return true;
        if ((w == Datumod || w == Datumdo) && rv::ui::vejicaVPiko(o, k))
            return true;
    } else if (e->type() == QEvent::FocusIn && (w == Datumod || w == Datumdo)) {
        rv::ui::izberiObVstopu(static_cast<QLineEdit *>(w), 10);
    } else if (e->type() == QEvent::FocusOut && w && o == w) {
        const bool vPicker = GridR::instance().isVisible();
        if (rv::ui::odhodPreveri(e, Preklici) && !vPicker && !zapusti(w))
            rv::ui::vrniFokus(w);
    }
    return QDialog::eventFilter(o, e);
}

void Izpism4::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QDialog::mouseDoubleClickEvent(e);
}

bool Izpism4::obdobje()
{
    const QDate od = rv::ui::zahtevanDatum(Datumod, zub::Dopolnitev::Ne);
    if (!od.isValid())
        return false;
    m_od = od;
    const QDate doD = zub::beriDatum(Datumdo->displayText(), zub::Dopolnitev::Ne);
    if (!jePrazenDatum4(Datumdo) && doD.isValid()) {
        m_do = doD;
    } else {
        m_do = od;
        Datumdo->setText(Datumod->text());
    }
    return true;
}

void Izpism4::kreiraj_Click()
{
    // The window stays for the build's length (events go through it); the program's end waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    if (!obdobje() || !preveriZapomnjene())
        return;
    rv::Session &seja = rv::Session::current();
    if (steviloNaZacetku(Urleto->text()) == 0)
        rv::sporocilo::pokazi(
            QStringLiteral(
                "Letnega sklada ur niste vnesli - potrebno bo dopolniti podatke ali ponoviti kreiranje!"),
            rv::sporocilo::Informacija, QStringLiteral("Opozorilo"), this);
    PodatkiM4 p;
    p.regstev = Regstev->text();
    p.poenotah = poenotah->isChecked();
    p.urTeden = URteden->text();
    p.urLeto = Urleto->text();
    p.iniM4VP = seja.iniM4VP;
    KlicM4 k;
    k.vprasaj = [this](const QString &besedilo, const QString &naslov) {
        return rv::sporocilo::pokazi(besedilo, rv::sporocilo::OKPreklici | rv::sporocilo::Nevarno, naslov,
                                     this) == rv::sporocilo::Ok;
    };
    k.obdelajDogodke = [] { QCoreApplication::processEvents(); };
    kreiraj->setEnabled(false);
    zubs::uraVklop();
    const IzidM4 izid =
        sestaviRS_2009(*seja.cnRV, seja.cnRVshape ? *seja.cnRVshape : *seja.cnRV, izbor(), p, k);
    zubs::uraIzklop();
    kreiraj->setEnabled(true);
    if (izid.stanje == rv::Izid::Stanje::Neuspelo)
        rv::sporocilo::pokazi(
            QStringLiteral("Podatkov za M4 ni bilo mogoče pripraviti; podatki leta so ostali "
                           "nespremenjeni.\r\n") +
                rv::sporocilo::opisNapake(izid.besedilo()),
            rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
    zub::shraniFormo(this);
    PregledM4_Click();
}

void Izpism4::PregledM4_Click()
{
    rv::Session &seja = rv::Session::current();
    QStringList leta;
    QString privzeto = QString::number(QDate::currentDate().year() - 1);
    try {
        for (const auto &r :
             seja.cnRV->query(QStringLiteral("select  distinct LETO from m4  ORDER BY LETO ")).rows) {
            const QString l = r.value(0).toString();
            if (l.trimmed().isEmpty())
                continue;
            leta << l;
            privzeto = l;
        }
    } catch (const db::DbError &) {
        // Without the stored years the list offers last year only.
    }
    zub::shraniFormo(this);
    const QString regstev = Regstev->text(), teden = URteden->text(), leto = Urleto->text();
    app::Okna::odpri(QStringLiteral("sifM4disk"), sifM4disk::Vhod{leta, privzeto, regstev, teden, leto});
}

void Izpism4::Izpis_Click()
{
    // The window stays for the build's length (events go through it); the program's end waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    if (!obdobje() || !preveriZapomnjene())
        return;
    rv::Session &seja = rv::Session::current();
    const IzborM4 i = izbor();
    QVariantList par(13);
    QString naslov = QStringLiteral(" ");
    if (niPrazno4(i.zap0))
        naslov += QStringLiteral(" Zaposleni") +
                  (!niPrazno4(i.zap1) ? QStringLiteral(": ") + i.zap0 + QStringLiteral("  ")
                                      : QStringLiteral(" od: ") + i.zap0 + QStringLiteral(" do: ") + i.zap1 +
                                            QStringLiteral("   "));
    if (niPrazno4(i.enota))
        naslov += QStringLiteral(" Enota: ") + i.enota + QStringLiteral("   ");
    if (niPrazno4(i.strm0))
        naslov += QStringLiteral(" STRM") +
                  (!niPrazno4(i.strm1) ? QStringLiteral(": ") + i.strm0 + QStringLiteral("  ")
                                       : QStringLiteral(" od: ") + i.strm0 + QStringLiteral(" do: ") +
                                             i.strm1 + QStringLiteral("   "));
    if (naslov.size() > 1)
        naslov += QStringLiteral("\r\n");
    par[0] = naslov;
    par[1] = parObdobja(i);
    par[2] = QStringLiteral("strm");
    QString datumi = QStringLiteral(" ");
    try {
        const QVariant v =
            seja.cnRV->scalar(QStringLiteral("SELECT Datumi FROM datumobr WHERE datumo = ?"), {m_od});
        if (!v.isNull())
            datumi = v.toString();
    } catch (const db::DbError &) {
        // The list prints without the payout date when the run's row cannot be read.
    }
    par[3] = datumi;
    par[4] = parIzbora(i);
    par[5] = QString();
    par[6] = QStringLiteral("v obdobju od: ") + Datumod->text() + QStringLiteral(" do: ") + Datumdo->text() +
             QStringLiteral("  ");

    // The print window shares the records: a new print here cannot free those it shows.
    const auto izpisM4 = std::make_shared<db::Recordset>();
    zubs::uraVklop();
    const IzpisM4 izid = sestaviRS(*izpisM4, seja.cnRVshape ? *seja.cnRVshape : *seja.cnRV, i, seja.iniM4VP,
                                   [] { QCoreApplication::processEvents(); });
    zubs::uraIzklop();
    bool jeStevilo = false;
    stevilozav->text().trimmed().toDouble(&jeStevilo);
    if (!jeStevilo) {
        stevilozav->setText(QString::number(izid.oseb));
        strando->setText(QString::number(izid.zadnjiList));
    }
    par[7] = Regstev->text();
    par[8] = URteden->text();
    par[9] = Urleto->text();
    par[10] = stranod->text();
    par[11] = strando->text();
    par[12] = stevilozav->text();
    app::Okna::odpri(QStringLiteral("frmOTISK"), reporting::frmOTISK::Vhod{.izpis = QStringLiteral("POR_M4"),
                                                                           .par = par,
                                                                           .zapis = izpisM4,
                                                                           .vsakaNaSvojoStran = true});
    zub::shraniFormo(this);
    close();
}

} // namespace returns::pension
