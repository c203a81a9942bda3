#include "BankeOkna.h"

#include "BankeSeznam.h"
#include "CelaDatoteka.h"
#include "IzbirnikPartnerjev.h"
#include "Okna.h"
#include "Paths.h"
#include "PoljaDatotek.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace payments
{

namespace
{

QLineEdit *bankeDatum(QWidget *oce, const char *ime)
{
    auto *e = new QLineEdit(oce);
    e->setObjectName(QString::fromLatin1(ime));
    rv::ui::oblikujDatumskoPolje(e);
    return e;
}

QLineEdit *bankePolje(QWidget *oce, const char *ime, const QString &besedilo, int maks = 0)
{
    auto *e = new QLineEdit(besedilo, oce);
    e->setObjectName(QString::fromLatin1(ime));
    if (maks > 0)
        e->setMaxLength(maks);
    return e;
}

// The last 15 digits of an account, as both bank files write it.
QString cifreRacuna(QStringView racun)
{
    QString c;
    for (qsizetype k = racun.size() - 1; k >= 0 && c.size() < 15; --k)
        if (racun.at(k).isDigit())
            c.prepend(racun.at(k));
    return c;
}

// What a bank file this window writes holds: the payout date of the BANKART header or of the XML
// package (invalid when the file is not one of them) and the accounts paid.
struct VsebinaBanke {
    QDate datum;
    QStringList racuni;
};

VsebinaBanke vsebinaDatoteke(const QString &pot, bool xml)
{
    VsebinaBanke v;
    QFile f(pot);
    if (!f.open(QIODevice::ReadOnly))
        return v;
    const QByteArray b = f.readAll();
    if (xml) {
        static const QRegularExpression datum(
            QStringLiteral("<DatumPaketa>(\\d{4}-\\d{2}-\\d{2})</DatumPaketa>"));
        static const QRegularExpression racun(
            QStringLiteral("<StevilkaRacunaPrejemnika>([^<]*)</StevilkaRacunaPrejemnika>"));
        const QString t = QString::fromUtf8(b);
        const auto m = datum.match(t);
        if (m.hasMatch())
            v.datum = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
        for (auto it = racun.globalMatch(t); it.hasNext();)
            v.racuni << cifreRacuna(it.next().capturedView(1));
        return v;
    }
    const polja::Postavitev &glava = polja::bankartGlava();
    const zubs::zapis::Polje &datum = glava.polje("DATUM");
    if (glava.beri(b, "VRSTA") != "90" || b.size() < datum.zacetek + datum.sirina)
        return v;
    v.datum = QDate::fromString(QStringLiteral("20") + QString::fromLatin1(glava.beri(b, "DATUM")),
                                QStringLiteral("yyyyMMdd"));
    const polja::Postavitev &placilo = polja::bankartPlacilo();
    for (const QByteArray &vrstica : b.split('\n'))
        if (placilo.beri(vrstica, "VRSTA") == "03")
            v.racuni << cifreRacuna(QString::fromLatin1(placilo.beri(vrstica, "PORAVNALNI")));
    return v;
}

QPushButton *bankeGumb(QWidget *oce, const char *ime, const QString &napis)
{
    auto *b = new QPushButton(napis, oce);
    b->setObjectName(QString::fromLatin1(ime));
    return b;
}

} // namespace

BankeOkno::BankeOkno(const QString &ime, const QString &naslov, int bank, const QString &okvirBank,
                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(ime);
    setWindowTitle(naslov);
    setAttribute(Qt::WA_DeleteOnClose);
    rv::Session &s = rv::Session::current();
    try {
        if (s.cnPartner)
            m_partnerji.open(zub::seznamPartnerjevSql(), s.cnPartner.get());
    } catch (const db::DbError &) {
        // The partner pick list stays empty when the partner file cannot be read.
    }
    auto *fBanka = new QGroupBox(okvirBank, this);
    fBanka->setObjectName(QStringLiteral("Frame3"));
    auto *g = new QGridLayout(fBanka);
    for (int i = 0; i < bank; ++i) {
        auto *c = new LookupCombo(fBanka);
        Idepa[i] = c;
        c->setObjectName(QStringLiteral("Idepa_%1").arg(i));
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10 + 40);
        connect(c, &LookupCombo::dropDown, this, [this, i] { odpriBanke(i); });
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        NazivP[i] = new QLabel(fBanka);
        NazivP[i]->setObjectName(QStringLiteral("NazivP_%1").arg(i));
        NazivP[i]->setFrameShape(QFrame::Box);
        NazivP[i]->setMinimumWidth(220);
        connect(c, &QComboBox::currentTextChanged, this, [this, i](const QString &t) {
            rv::Session &s = rv::Session::current();
            QString naziv;
            try {
                if (s.cnPartner)
                    naziv = zubs::vNiz(s.cnPartner->scalar(
                        QStringLiteral("SELECT Naziv FROM partner WHERE idepa = ?"), {t.trimmed()}));
            } catch (const db::DbError &) {
                // An unknown or unreadable code shows no name.
            }
            NazivP[i]->setText(naziv);
        });
        g->addWidget(c, i, 0);
        g->addWidget(NazivP[i], i, 1);
    }
    auto *fDatum = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    fDatum->setObjectName(QStringLiteral("Frame7"));
    auto *hd = new QHBoxLayout(fDatum);
    Datumod = bankeDatum(fDatum, "Datumod");
    Datumdo = bankeDatum(fDatum, "Datumdo");
    hd->addWidget(Datumod);
    hd->addWidget(Datumdo);
    auto *fIzpl = new QGroupBox(QStringLiteral("Za izplačilo"), this);
    fIzpl->setObjectName(QStringLiteral("Frame2"));
    auto *hi = new QHBoxLayout(fIzpl);
    Check1 = new QCheckBox(QStringLiteral("Neto"), fIzpl);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    Check2 = new QCheckBox(QStringLiteral("Dodatki"), fIzpl);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    hi->addWidget(Check1);
    hi->addWidget(Check2);
    Preklici = bankeGumb(this, "Preklici", QStringLiteral("&Prekliči"));
    rv::ui::oznaciPreklic(Preklici);
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);
    Datumod->installEventFilter(this);
    Datumdo->installEventFilter(this);
    // Both dates keep the rules of every date box; they act before the window's keys.
    rv::ui::nadzorujDatum(Datumod, Preklici);
    rv::ui::nadzorujDatum(Datumdo, Preklici);
    // A remembered end date belongs to the remembered start: a start typed anew empties it, so
    // that one typed date lists one run and not everything up to the old end.
    connect(Datumdo, &QLineEdit::textEdited, this, [this] { m_doVneseno = true; });
    connect(Datumod, &QLineEdit::textEdited, this, [this] {
        if (!m_doVneseno)
            Datumdo->clear();
    });
    Check1->installEventFilter(this);
    Check2->installEventFilter(this);

    m_postavitev = new QVBoxLayout(this);
    m_postavitev->addWidget(fBanka);
    auto *vrsta = new QHBoxLayout;
    vrsta->addWidget(fDatum);
    vrsta->addWidget(fIzpl);
    m_postavitev->addLayout(vrsta);
}

bool BankeOkno::obdobje(QDate *od, QDate *do_)
{
    *od = zub::beriDatum(Datumod->displayText(), zub::Dopolnitev::Ne);
    if (!od->isValid()) {
        QApplication::beep();
        Datumod->setFocus();
        return false;
    }
    *do_ = zub::beriDatum(Datumdo->displayText(), zub::Dopolnitev::Ne);
    if (!do_->isValid()) {
        *do_ = *od;
        Datumdo->setText(Datumod->text());
    }
    return true;
}

PodjetjeBanke BankeOkno::podjetje() const
{
    PodjetjeBanke p;
    rv::Session &s = rv::Session::current();
    p.eur = s.jeEUR;
    if (!s.cnZub)
        return p;
    const auto r = s.cnZub->query(
        QStringLiteral("SELECT davcna, ziro, Naziv, Naslov, posta, kraj, pottkdis FROM maticni"));
    if (r.rows.isEmpty())
        return p;
    const auto &v = r.rows.first();
    p.davcna = zubs::vNiz(v[0]);
    p.ziro = zubs::vNiz(v[1]);
    p.naziv = zubs::vNiz(v[2]);
    p.naslov = zubs::vNiz(v[3]);
    p.posta = zubs::vNiz(v[4]);
    p.kraj = zubs::vNiz(v[5]);
    p.pottkdis = zubs::vNiz(v[6]);
    return p;
}

IzidBanke BankeOkno::beri(const IzbiraBanke &iz, const QString &uvod, PodatkiBanke *d)
{
    // The field values are remembered before anything is read.
    zub::shraniFormo(this);
    rv::Session &s = rv::Session::current();
    IzidBanke i;
    try {
        if (const QString napaka = beriPodatkeBanke(*s.cnRV, s.cnPartner ? *s.cnPartner : *s.cnRV, iz, d);
            !napaka.isEmpty())
            static_cast<rv::Izid &>(i) = rv::Izid::zavrnjen(
                rv::Izid::Vrsta::Podatki, uvod + QStringLiteral("\r\n") + napaka, QStringLiteral("Napaka"));
    } catch (const db::DbError &e) {
        static_cast<rv::Izid &>(i) =
            rv::Izid::neuspel(uvod + QStringLiteral("\r\n") + e.description(), QStringLiteral("Napaka"));
    }
    return i;
}

void BankeOkno::koncaj(const IzidBanke &i)
{
    rv::sporocilo::pokaziIzid(i, this);
    close();
}

void BankeOkno::odpriBanke(int i)
{
    odpriPartnerje(Idepa[i], m_partnerji, iskanjeBanke(), NazivP[i]);
}

bool BankeOkno::bankaZnana(int i)
{
    // A blank box chooses every bank.
    const QString t = Idepa[i]->currentText().trimmed();
    if (t.isEmpty())
        return true;
    // The preparations pay the employees who carry the code as their bank, a partner or not: only a
    // code that can match nobody is a typo worth stopping.
    rv::Session &s = rv::Session::current();
    try {
        if (!s.cnPartner || !s.cnRV ||
            s.cnPartner->scalar(QStringLiteral("SELECT COUNT(*) FROM partner WHERE idepa = ?"), {t}).toInt() >
                0 ||
            s.cnRV->scalar(QStringLiteral("SELECT COUNT(*) FROM sifzaposleni WHERE banka = ?"), {t}).toInt() >
                0)
            return true;
    } catch (const db::DbError &) {
        // What cannot be read is not known to match nothing; the preparation tells its own error.
        return true;
    }
    rv::sporocilo::pokazi(QStringLiteral("Banka s številko %1 ne obstaja v šifrantu poslovnih partnerjev in "
                                         "je nima noben zaposleni!")
                              .arg(t),
                          rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
    return false;
}

bool BankeOkno::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && m_preveriBanke) {
        for (int i = 0; i < 2; ++i)
            if (Idepa[i] && o == Idepa[i] && Idepa[i]->isEnabled() && rv::ui::odhodPreveri(e, Preklici) &&
                !m_preveriPriPritisku.contains(QApplication::focusWidget()) &&
                !GridR::instance().isVisible() && !bankaZnana(i))
                // The typed code stays for the operator to mend.
                rv::ui::vrniFokus(Idepa[i]);
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        for (int i = 0; i < 2; ++i)
            if (QComboBox *c = Idepa[i]; c && (o == c || o == c->lineEdit())) {
                if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) {
                    odpriBanke(i);
                    return true;
                }
                // Bank codes are typed in capitals.
                const QString t = k->text();
                if (t.size() == 1 && t.at(0).unicode() > 'Z' && t.toUpper() != t) {
                    c->lineEdit()->insert(t.toUpper());
                    return true;
                }
            }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (qobject_cast<QLineEdit *>(o) && k->text() == QLatin1String(",")) {
            static_cast<QLineEdit *>(o)->insert(QStringLiteral("."));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void BankeOkno::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QWidget::mouseDoubleClickEvent(e);
}

Izpisspiska::Izpisspiska(QWidget *parent)
    : BankeOkno(QStringLiteral("Izpisspiska"), QStringLiteral("IZPIS SEZNAMOV ZA BANKE"), 2,
                QStringLiteral("Banka:"), parent)
{
    Dodaj = bankeGumb(this, "Dodaj", QStringLiteral("&V redu "));
    connect(Dodaj, &QPushButton::clicked, this, &Izpisspiska::dodaj_Click);
    auto *gumbi = new QHBoxLayout;
    gumbi->addWidget(Preklici);
    gumbi->addWidget(Dodaj);
    gumbi->addStretch();
    m_postavitev->addLayout(gumbi);
    zub::citajFormo(this, false);
}

void Izpisspiska::dodaj_Click()
{
    IzbiraSeznama iz;
    if (!obdobje(&iz.od, &iz.do_))
        return;
    iz.banka0 = Idepa[0]->currentText();
    iz.banka1 = Idepa[1]->currentText();
    iz.neto = Check1->isChecked();
    iz.dodatki = Check2->isChecked();
    rv::Session &s = rv::Session::current();
    try {
        if (s.cnRV) {
            const auto r = s.cnRV->query(
                QStringLiteral(
                    "SELECT datumi FROM datumobr WHERE datumo >= ? AND datumo <= ? ORDER BY datumo"),
                {iz.od, iz.do_});
            if (!r.rows.isEmpty())
                iz.datumi = r.rows.first()[0];
        }
    } catch (const db::DbError &) {
        // The list prints without the payout date when the run's row cannot be read.
    }
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{.izpis = QStringLiteral("POR_BANKE"),
                                               .par = parametriSeznama(iz),
                                               .vsakaNaSvojoStran = true});
    zub::shraniFormo(this);
    close();
}

Izpisdiskspiska::Izpisdiskspiska(QWidget *parent)
    : BankeOkno(QStringLiteral("Izpisdiskspiska"), QStringLiteral("PRIPRAVA DISKETE ZA  NKBM"), 1,
                QStringLiteral("Banka nakazila:"), parent)
{
    auto *g = new QGridLayout;
    mopr = bankePolje(this, "mopr", QStringLiteral("01"));
    const QString mapa = rv::Session::current().delovniImenik;
    Ime = bankePolje(this, "Ime", mapa + QStringLiteral("osdoh.txt"));
    g->addWidget(new QLabel(QStringLiteral("Oznaka prometa Plača(01), regres(19):"), this), 0, 0);
    g->addWidget(mopr, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ime datoteke:"), this), 1, 0);
    g->addWidget(Ime, 1, 1);
    m_postavitev->addLayout(g);
    Dodaj = bankeGumb(this, "Dodaj", QStringLiteral("&V redu "));
    connect(Dodaj, &QPushButton::clicked, this, &Izpisdiskspiska::dodaj_Click);
    auto *gumbi = new QHBoxLayout;
    gumbi->addWidget(Preklici);
    gumbi->addWidget(Dodaj);
    gumbi->addStretch();
    m_postavitev->addLayout(gumbi);
    mopr->installEventFilter(this);
    Ime->installEventFilter(this);
    zub::citajFormo(this, false);
}

void Izpisdiskspiska::dodaj_Click()
{
    IzbiraBanke iz;
    if (!obdobje(&iz.od, &iz.do_))
        return;
    iz.banka = Idepa[0]->currentText();
    if (!(iz.banka > QLatin1String(" "))) {
        QApplication::beep();
        Idepa[0]->setFocus();
        return;
    }
    iz.poNakazilu = true;
    iz.neto = Check1->isChecked();
    iz.dodatki = Check2->isChecked();
    PodatkiBanke d;
    IzidBanke i = beri(iz, QStringLiteral("Pri zapisu na disketo je prišlo do napake!"), &d);
    if (i.opravljeno())
        i = zapisiNKBM(podjetje(), d, mopr->text(), Ime->text());
    koncaj(i);
}

Izpisbankart::Izpisbankart(QWidget *parent)
    : BankeOkno(QStringLiteral("Izpisbankart"), QStringLiteral("Priprava elektronskih podatkov - BANKART"), 2,
                QStringLiteral("Banka, kateri se posredujejo podatki:"), parent)
{
    izpisodtegljajev = new QCheckBox(QStringLiteral("Vključi odtegljaje"), this);
    izpisodtegljajev->setObjectName(QStringLiteral("izpisodtegljajev"));
    mopr = bankePolje(this, "mopr", QStringLiteral("001"));
    stevilkapaketa = bankePolje(this, "stevilkapaketa", QStringLiteral("01"), 2);
    Ime = bankePolje(this, "Ime", QString());
    auto *g = new QGridLayout;
    g->addWidget(izpisodtegljajev, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Oznaka prometa Plača(001), regres(017):"), this), 1, 0);
    g->addWidget(mopr, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Številka paketa:"), this), 2, 0);
    g->addWidget(stevilkapaketa, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Ime datoteke:"), this), 3, 0);
    g->addWidget(Ime, 3, 1);
    m_postavitev->addLayout(g);
    GumbXML = bankeGumb(this, "GumbXML", QStringLiteral("&Pripravi XML"));
    Bankart = bankeGumb(this, "Bankart", QStringLiteral("&Priprav Bankart"));
    connect(GumbXML, &QPushButton::clicked, this, &Izpisbankart::gumbxml_Click);
    connect(Bankart, &QPushButton::clicked, this, &Izpisbankart::bankart_Click);
    auto *gumbi = new QHBoxLayout;
    gumbi->addWidget(Preklici);
    gumbi->addStretch();
    gumbi->addWidget(GumbXML);
    gumbi->addWidget(Bankart);
    m_postavitev->addLayout(gumbi);
    for (QWidget *w : {static_cast<QWidget *>(mopr), static_cast<QWidget *>(Ime)})
        w->installEventFilter(this);
    zub::citajFormo(this, false);
    // An unknown bank is refused where it is typed, not by the preparation's "no data"; a press of a
    // preparation checks it itself, once.
    m_preveriBanke = true;
    m_preveriPriPritisku = {GumbXML, Bankart};
    // Neither preparation reads the second bank: a bank typed there would be ignored without a sign.
    Idepa[1]->setEnabled(false);
    NazivP[1]->setEnabled(false);
    // The file of the company, whatever was remembered.
    Ime->setText(rv::Session::current().delovniImenik + QStringLiteral("DO") +
                 podjetje().davcna.trimmed().right(8) + QStringLiteral(".txt"));
    // A pair of bank files a kill left half in place goes back to its old files, and the
    // operator is told before preparing them again.
    const QStringList mape = {
        QFileInfo(paths::host(Ime->text().trimmed())).absolutePath(),
        QFileInfo(paths::host(potZbs22(podjetje(), rv::Session::current().delovniImenik))).absolutePath()};
    const QStringList prej = paths::vzemiObnovljene();
    auto povej = [this](const QStringList &obnovljene) {
        rv::sporocilo::pokazi(obnovljene.join(QStringLiteral("\r\n")), rv::sporocilo::Opozorilo,
                              QStringLiteral("BANKART"), this);
    };
    // Told before the notes go: a window killed before the box leaves them for the next start.
    if (paths::obnoviPrekinjene(mape, [&](const QStringList &t) { povej(t + prej); }).isEmpty() &&
        !prej.isEmpty())
        povej(prej);
}

void Izpisbankart::gumbxml_Click()
{
    pripravi(true);
}

void Izpisbankart::bankart_Click()
{
    pripravi(false);
}

void Izpisbankart::pripravi(bool xml)
{
    IzbiraBanke iz;
    if (!obdobje(&iz.od, &iz.do_))
        return;
    if (!bankaZnana(0)) {
        Idepa[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    iz.banka = Idepa[0]->currentText();
    iz.neto = Check1->isChecked();
    iz.dodatki = Check2->isChecked();
    iz.odtegljaji = izpisodtegljajev->isChecked();
    PodatkiBanke d;
    IzidBanke i = beri(iz, QStringLiteral("Pri zapisu podatkov je prišlo do napake!"), &d);
    if (i.opravljeno()) {
        rv::Session &s = rv::Session::current();
        NastavitveBankart n;
        n.mopr = mopr->text();
        n.paket = stevilkapaketa->text();
        n.pot = Ime->text();
        n.cas = QDateTime::currentDateTime();
        n.xml = xml;
        n.delovniImenik = s.delovniImenik;
        const PodjetjeBanke p = podjetje();
        // "Pripravi XML" writes the BANKART file and its XML beside it; files that hold another
        // payout's or another bank's payments are replaced only when the operator says so. Data
        // the writer refuses are told by the writer, with nothing asked.
        QByteArray bajti;
        if (const IzidBanke nova = bankartBajti(p, d, n, &bajti); nova.opravljeno()) {
            QStringList poti{paths::host(n.pot.trimmed())};
            if (xml && !nova.placila.isEmpty())
                poti << paths::host(potZbs22(p, s.delovniImenik));
            if (!smeZamenjati(poti, d.datumi, nova.placila))
                return;
        }
        i = zapisiBankart(p, d, n);
        if (!i.potXML.isEmpty())
            Ime->setText(i.potXML);
    }
    koncaj(i);
}

QStringList Izpisbankart::bankeRacunov(const QStringList &racuni) const
{
    // Employees' accounts name their bank; a deduction's payee account names the payee.
    QHash<QString, QString> banka;
    rv::Session &s = rv::Session::current();
    try {
        if (s.cnPartner)
            for (const auto &v : s.cnPartner->query(QStringLiteral("SELECT idepa, ziro FROM partner")).rows)
                banka.insert(cifreRacuna(zubs::vNiz(v[1])), zubs::vNiz(v[0]).trimmed());
        if (s.cnRV)
            for (const auto &v :
                 s.cnRV->query(QStringLiteral("SELECT banka, tek_racun FROM sifzaposleni")).rows)
                banka.insert(cifreRacuna(zubs::vNiz(v[1])), zubs::vNiz(v[0]).trimmed());
    } catch (const db::DbError &) {
        // Accounts that cannot be looked up are told as an unknown bank.
    }
    QStringList banke;
    for (const QString &r : racuni) {
        const QString b = banka.value(r, QStringLiteral("?"));
        if (!banke.contains(b))
            banke << b;
    }
    std::sort(banke.begin(), banke.end());
    return banke;
}

QString Izpisbankart::opisBank(const QStringList &banke) const
{
    if (banke.isEmpty())
        return QStringLiteral("brez plačil");
    QStringList opisi;
    rv::Session &s = rv::Session::current();
    for (const QString &b : banke) {
        if (b == QLatin1String("?")) {
            opisi << QStringLiteral("neznano banko");
            continue;
        }
        QString naziv;
        try {
            if (s.cnPartner)
                naziv = zubs::vNiz(s.cnPartner->scalar(
                                       QStringLiteral("SELECT Naziv FROM partner WHERE idepa = ?"), {b}))
                            .trimmed();
        } catch (const db::DbError &) {
            // The code alone names the bank.
        }
        opisi << (naziv.isEmpty() ? b : b + QStringLiteral(" (") + naziv + QLatin1Char(')'));
    }
    return (banke.size() == 1 ? QStringLiteral("za banko ") : QStringLiteral("za banke ")) +
           opisi.join(QStringLiteral(", "));
}

bool Izpisbankart::smeZamenjati(const QStringList &poti, const QDate &datumi, const QList<Placilo> &placila)
{
    QStringList racuni;
    for (const Placilo &pl : placila)
        racuni << cifreRacuna(pl.poravnalniracun);
    const QStringList nove = bankeRacunov(racuni);
    QStringList druge, obstojece;
    for (qsizetype k = 0; k < poti.size(); ++k) {
        if (!QFile::exists(poti[k]))
            continue;
        obstojece << poti[k];
        const VsebinaBanke v = vsebinaDatoteke(poti[k], k > 0);
        if (!v.datum.isValid()) {
            druge << QStringLiteral("Datoteka %1 že obstaja in ni datoteka tega izplačila.").arg(poti[k]);
            continue;
        }
        // The same payout for the same banks is prepared again; a file of no payments loses nothing.
        const QStringList prej = bankeRacunov(v.racuni);
        if (v.datum == datumi && (v.racuni.isEmpty() || prej == nove))
            continue;
        druge << QStringLiteral("Datoteka %1 že vsebuje plačila izplačila dne %2 %3.")
                     .arg(poti[k], zubs::formatDate(v.datum), opisBank(prej));
    }
    if (druge.isEmpty())
        return true;
    // One question for the files written together: they are replaced both or neither.
    const QString vprasanje = QStringLiteral("Ali %1 res želite nadomestiti s plačili izplačila dne %2 %3?")
                                  .arg(druge.size() == 1 ? QStringLiteral("jo") : QStringLiteral("ju"),
                                       zubs::formatDate(datumi), opisBank(nove));
    if (rv::sporocilo::pokazi(druge.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + vprasanje,
                              rv::sporocilo::DaNe | rv::sporocilo::Nevarno, QStringLiteral("BANKART"),
                              this) == rv::sporocilo::Da)
        return true;
    rv::sporocilo::pokazi((obstojece.size() == 1
                               ? QStringLiteral("Nič ni zapisano; ostala je prejšnja datoteka:")
                               : QStringLiteral("Nič ni zapisano; ostali sta prejšnji datoteki:")) +
                              QStringLiteral("\r\n") + obstojece.join(QStringLiteral("\r\n")),
                          rv::sporocilo::OK | rv::sporocilo::Informacija, QStringLiteral("BANKART"), this);
    return false;
}

} // namespace payments
