#include "Izpisrek1.h"

#include "Okna.h"
#include "Session.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "frmOXML.h"
#include "text/zubs_text.h"
#include "ui/Frmstatus.h"
#include "ui/GridR.h"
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

namespace returns::rek1
{

namespace sp = rv::sporocilo;

namespace
{
rv::Session &seja()
{
    return rv::Session::current();
}
const char *const maskaDatuma = "99.99.9999; ";

QLineEdit *poljeDatuma(const QString &ime, QWidget *p)
{
    auto *e = new QLineEdit(p);
    e->setObjectName(ime);
    e->setInputMask(QString::fromLatin1(maskaDatuma));
    e->setProperty("datum", true);
    return e;
}
bool izpolnjenoBesedilo(const QString &s)
{
    return s.compare(QStringLiteral(" ")) > 0;
}
QGroupBox *okvir(QWidget *okno, const QString &napis)
{
    return new QGroupBox(napis, okno);
}
QLabel *oznaka(const QString &t, QWidget *buddy, QWidget *p)
{
    auto *l = new QLabel(t, p);
    l->setBuddy(buddy);
    return l;
}
QString prikazDatuma(const QVariant &v)
{
    const QDate d = zubs::isNullValue(v) ? QDate() : zubs::parseDate(zubs::vNiz(v).left(10));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
} // namespace

std::shared_ptr<db::Recordset> &Izpisrek1::rsREK()
{
    static std::shared_ptr<db::Recordset> zapis;
    return zapis;
}

Izpisrek1::Izpisrek1(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Izpisrek1"));
    setWindowTitle(QStringLiteral("IZPIS REK1"));
    // Closed, it is gone: the next opening loads afresh (a first filing, whatever the last one was).
    setAttribute(Qt::WA_DeleteOnClose);
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    auto *glavni = new QVBoxLayout(this);
    zgradiDatume(glavni);
    zgradiObsege(glavni);
    zgradiKumulativo(glavni);
    zgradiVrsto(glavni);
    zgradiXml(glavni);
    zgradiGumbe(glavni);

    for (QLineEdit *e : {Datumod, Datumkum, mdatumizpl, Mdatumpri, datumod1, Datumdo1, izplacilo, placilo,
                         Procentprispevkov, xmlVdok})
        e->installEventFilter(this);
    for (QComboBox *c : {VD, xmltip}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    connect(Dodaj, &QPushButton::clicked, this, &Izpisrek1::dodaj_Click);
    connect(Command1, &QPushButton::clicked, this, &Izpisrek1::Command1_Click);
    connect(CMDxml, &QPushButton::clicked, this, &Izpisrek1::CMDxml_Click);
    connect(stari, &QPushButton::clicked, this, &Izpisrek1::stari_Click);

    // The pick lists, kept while the window is open.
    m_seznamZaposlenih = std::make_unique<db::Recordset>();
    m_seznamZaposlenih->open(zub::seznamZaposlenihSql(), seja().cnRV.get());
    if (seja().cnZub) {
        m_seznamNalogov = std::make_unique<db::Recordset>();
        m_seznamNalogov->open(zub::seznamNalogovSql(), seja().cnZub.get());
    }
    zub::citajFormo(this, false);
    Chkirek->setChecked(true);
    xmltip->setEditText(QStringLiteral("O"));
    xmlVdok->clear();
    m_datumDokumenta = datum(Datumod);
    preberiObracun();
}

// The run date and the payout dates.
void Izpisrek1::zgradiDatume(QVBoxLayout *glavni)
{
    auto *vrsta1 = new QHBoxLayout;
    auto *fDatum = okvir(this, QStringLiteral("Datum Obračuna:"));
    auto *lDatum = new QHBoxLayout(fDatum);
    Datumod = poljeDatuma(QStringLiteral("Datumod"), fDatum);
    Datumkum = poljeDatuma(QStringLiteral("Datumkum"), fDatum);
    Datumkum->setVisible(false);
    lDatum->addWidget(Datumod);
    lDatum->addWidget(Datumkum);
    vrsta1->addWidget(fDatum);
    auto *fIzpl = okvir(this, QStringLiteral("Izplačilo dne:"));
    auto *lIzpl = new QHBoxLayout(fIzpl);
    mdatumizpl = poljeDatuma(QStringLiteral("mdatumizpl"), fIzpl);
    Mdatumpri = poljeDatuma(QStringLiteral("Mdatumpri"), fIzpl);
    lIzpl->addWidget(mdatumizpl);
    lIzpl->addWidget(oznaka(QStringLiteral("Prispevki:"), Mdatumpri, fIzpl));
    lIzpl->addWidget(Mdatumpri);
    vrsta1->addWidget(fIzpl);
    glavni->addLayout(vrsta1);
}

// The ranges of employees and cost centres.
void Izpisrek1::zgradiObsege(QVBoxLayout *glavni)
{
    auto obseg = [&](const QString &napis, const QString &ime, const QString &imeNaziva, QComboBox **polja,
                     QLabel **nazivi) {
        auto *f = okvir(this, napis);
        auto *l = new QGridLayout(f);
        for (int i = 0; i < 2; ++i) {
            polja[i] = new QComboBox(f);
            polja[i]->setObjectName(ime);
            polja[i]->setProperty(zub::lastnostIndeks, i);
            polja[i]->setEditable(true);
            polja[i]->setMinimumWidth(110);
            polja[i]->installEventFilter(this);
            if (polja[i]->lineEdit())
                polja[i]->lineEdit()->installEventFilter(this);
            nazivi[i] = new QLabel(f);
            nazivi[i]->setObjectName(imeNaziva);
            nazivi[i]->setProperty(zub::lastnostIndeks, i);
            nazivi[i]->setMinimumWidth(200);
            l->addWidget(polja[i], i, 0);
            l->addWidget(nazivi[i], i, 1);
        }
        l->setColumnStretch(1, 1);
        glavni->addWidget(f);
    };
    obseg(QStringLiteral("Zaposleni:"), QStringLiteral("Zap"), QStringLiteral("NazivP"), Zap, NazivP);
    obseg(QStringLiteral("Stroškovno mesto:"), QStringLiteral("strm"), QStringLiteral("Nazivstrm"), strm,
          Nazivstrm);
    m_obsegZap = rv::ui::ObsegKod({Zap[0], Zap[1]}, {NazivP[0], NazivP[1]}, rv::ui::nazivZaposlenega());
    m_obsegStrm = rv::ui::ObsegKod({strm[0], strm[1]}, {Nazivstrm[0], Nazivstrm[1]}, rv::ui::nazivNaloga());
}

// A payout in several parts, and the share of the contributions paid.
void Izpisrek1::zgradiKumulativo(QVBoxLayout *glavni)
{
    auto *vrsta2 = new QHBoxLayout;
    auto *fKum = okvir(this, QStringLiteral("Kumulativa (Izplačilo v več delih)"));
    auto *lKum = new QHBoxLayout(fKum);
    izplacilo = new QLineEdit(QStringLiteral("1"), fKum);
    izplacilo->setObjectName(QStringLiteral("izplacilo"));
    izplacilo->setMaxLength(2);
    izplacilo->setMaximumWidth(40);
    datumod1 = poljeDatuma(QStringLiteral("datumod1"), fKum);
    Datumdo1 = poljeDatuma(QStringLiteral("Datumdo1"), fKum);
    lKum->addWidget(oznaka(QStringLiteral("Izplačilo:"), izplacilo, fKum));
    lKum->addWidget(izplacilo);
    lKum->addWidget(oznaka(QStringLiteral("Od:"), datumod1, fKum));
    lKum->addWidget(datumod1);
    lKum->addWidget(oznaka(QStringLiteral("Do:"), Datumdo1, fKum));
    lKum->addWidget(Datumdo1);
    vrsta2->addWidget(fKum);
    auto *fPro = okvir(this, QStringLiteral("% plač.dajatev"));
    auto *lPro = new QHBoxLayout(fPro);
    placilo = new QLineEdit(QStringLiteral("1"), fPro);
    placilo->setObjectName(QStringLiteral("placilo"));
    placilo->setMaxLength(2);
    placilo->setMaximumWidth(40);
    Procentprispevkov = new QLineEdit(QStringLiteral("100"), fPro);
    Procentprispevkov->setObjectName(QStringLiteral("Procentprispevkov"));
    Procentprispevkov->setMaximumWidth(70);
    lPro->addWidget(oznaka(QStringLiteral("Plačilo:"), placilo, fPro));
    lPro->addWidget(placilo);
    lPro->addWidget(oznaka(QStringLiteral("%"), Procentprispevkov, fPro));
    lPro->addWidget(Procentprispevkov);
    vrsta2->addWidget(fPro);
    glavni->addLayout(vrsta2);
}

// The income type and the supplementary pension premiums.
void Izpisrek1::zgradiVrsto(QVBoxLayout *glavni)
{
    auto *vrsta3 = new QHBoxLayout;
    auto *fVD = okvir(this, QStringLiteral("Vrsta dohodka"));
    auto *lVD = new QHBoxLayout(fVD);
    VD = new QComboBox(fVD);
    VD->setObjectName(QStringLiteral("VD"));
    VD->setEditable(true);
    VD->setMinimumWidth(280);
    VD->addItems({QStringLiteral("1001 PLAČA"),
                  QStringLiteral("1003 Jubiljena nagrada..."),
                  QStringLiteral("1089 Plača brez prispevkov"),
                  QStringLiteral("1090 Regres"),
                  QStringLiteral("1091 Plača dataširani delavci"),
                  QStringLiteral("1095 Izplačilo plač po sodni odločbi"),
                  QStringLiteral("1098 Poračun..."),
                  QStringLiteral("1100 Regres po sodni odločbi"),
                  QStringLiteral("1101"),
                  QStringLiteral("1102"),
                  QStringLiteral("1106"),
                  QStringLiteral("1107"),
                  QStringLiteral("1108"),
                  QStringLiteral("1110"),
                  QStringLiteral("1111"),
                  QStringLiteral("1112"),
                  QStringLiteral("1113"),
                  QStringLiteral("1118"),
                  QStringLiteral("1124"),
                  QStringLiteral("1127"),
                  QStringLiteral("1128"),
                  QStringLiteral("1150")});
    VD->setCurrentIndex(-1);
    VD->setEditText(QString());
    lVD->addWidget(VD);
    vrsta3->addWidget(fVD, 1);
    auto *fPok = okvir(this, QStringLiteral("Dodatno pokojninsko zavarovanje:"));
    auto *lPok = new QVBoxLayout(fPok);
    Check1 = new QCheckBox(QStringLiteral("Premije zaposlenih"), fPok);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    Check2 = new QCheckBox(QStringLiteral("Premije podjetja"), fPok);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    lPok->addWidget(Check1);
    lPok->addWidget(Check2);
    vrsta3->addWidget(fPok);
    glavni->addLayout(vrsta3);
}

// The XML file for e-Davki.
void Izpisrek1::zgradiXml(QVBoxLayout *glavni)
{
    auto *fXml = okvir(this, QStringLiteral("Izvoz v XML formatu  (E-DAVKI)"));
    auto *lXml = new QGridLayout(fXml);
    xmltip = new QComboBox(fXml);
    xmltip->setObjectName(QStringLiteral("xmltip"));
    xmltip->setEditable(true);
    xmltip->addItems({QStringLiteral("O"), QStringLiteral("A"), QStringLiteral("D")});
    xmltip->setMaximumWidth(60);
    xmlVdok = new QLineEdit(fXml);
    xmlVdok->setObjectName(QStringLiteral("xmlVdok"));
    Chkirek = new QCheckBox(QStringLiteral("Analitični podatki (iREK)"), fXml);
    Chkirek->setObjectName(QStringLiteral("Chkirek"));
    Chkner = new QCheckBox(QStringLiteral("Seznam Nerezidentov"), fXml);
    Chkner->setObjectName(QStringLiteral("Chkner"));
    CMDxml = new QPushButton(QStringLiteral("Pripravi XML"), fXml);
    CMDxml->setObjectName(QStringLiteral("CMDxml"));
    lXml->addWidget(oznaka(QStringLiteral("Tip dokumenta:"), xmltip, fXml), 0, 0);
    lXml->addWidget(xmltip, 0, 1);
    lXml->addWidget(oznaka(QStringLiteral("Vezni dokument:"), xmlVdok, fXml), 0, 2);
    lXml->addWidget(xmlVdok, 0, 3);
    lXml->addWidget(Chkirek, 1, 0, 1, 2);
    lXml->addWidget(Chkner, 1, 2);
    lXml->addWidget(CMDxml, 1, 3);
    glavni->addWidget(fXml);
}

void Izpisrek1::zgradiGumbe(QVBoxLayout *glavni)
{
    auto *gumbi = new QHBoxLayout;
    auto gumb = [this, gumbi](const QString &ime, const QString &napis) {
        auto *b = new QPushButton(napis, this);
        b->setObjectName(ime);
        gumbi->addWidget(b);
        return b;
    };
    Dodaj = gumb(QStringLiteral("Dodaj"), QStringLiteral("&Izpis REK1"));
    Command1 = gumb(QStringLiteral("Command1"), QStringLiteral("&Izpis Analitike po delavcih"));
    stari = gumb(QStringLiteral("stari"), QStringLiteral("&Stari REK"));
    glavni->addLayout(gumbi);
}

Izpisrek1::~Izpisrek1() = default;

QDate Izpisrek1::datum(QLineEdit *e) const
{
    return zub::beriDatum(e->displayText(), zub::Dopolnitev::Da);
}

void Izpisrek1::preberiObracun()
{
    m_prebranDatum = Datumod->displayText();
    mdatumizpl->clear();
    Mdatumpri->clear();
    const QDate d = datum(Datumod);
    if (!d.isValid())
        return;
    const db::QueryResult q = seja().cnRV->query(
        zaBazo(QStringLiteral("select datumi, datump, TIP, opis from datumobr where datumo=?"), seja().sqlRV,
               seja().iniGK),
        {d});
    if (q.rows.isEmpty()) {
        obracunNajden = false;
        opisObracuna = QStringLiteral(" ");
        opisRaw = QVariant();
        vrstaObracuna = QStringLiteral("P");
        datumiObracuna = datumpObracuna = QDate();
    } else {
        const QVector<QVariant> &r = q.rows.first();
        mdatumizpl->setText(prikazDatuma(r.value(0)));
        Mdatumpri->setText(prikazDatuma(r.value(1)));
        datumiObracuna = zubs::parseDate(zubs::vNiz(r.value(0)).left(10));
        datumpObracuna = zubs::parseDate(zubs::vNiz(r.value(1)).left(10));
        vrstaObracuna = zubs::vNiz(r.value(2));
        opisObracuna = zubs::vNiz(r.value(3));
        opisRaw = r.value(3);
        obracunNajden = true;
    }
    if (vrstaObracuna == QLatin1String("R"))
        VD->setEditText(QStringLiteral("1090 ") + opisObracuna);
    else if ((vrstaObracuna == QLatin1String("A") || vrstaObracuna == QLatin1String("P")) &&
             !izpolnjenoBesedilo(VD->currentText()))
        VD->setEditText(QStringLiteral("1001 ") + opisObracuna);
}

bool Izpisrek1::preveriDatum(QLineEdit *e)
{
    const QString t = zub::dopolniDatum(e->displayText());
    if (t.trimmed().isEmpty())
        return true;
    const bool vtipkano = e->isModified();
    e->setModified(false);
    const QDate d = zub::beriDatum(t, zub::Dopolnitev::Ne);
    bool ok = d.isValid();
    if (ok)
        e->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    else
        QApplication::beep();
    // Only a date typed anew re-reads its run and presets the kind of income again: the focus that
    // merely passes through the field (a box closed, the window activated) changes nothing.
    if (e == Datumod && (vtipkano || e->displayText() != m_prebranDatum)) {
        VD->setEditText(QString());
        if (ok)
            datumDokumenta(d);
        preberiObracun();
    }
    return ok;
}

void Izpisrek1::datumDokumenta(const QDate &d)
{
    // A correction and its linked document belong to the return of one month: the next month's run is
    // filed first, as every opening of the window starts. A date of the same month keeps them.
    if (m_datumDokumenta.isValid() &&
        (d.year() != m_datumDokumenta.year() || d.month() != m_datumDokumenta.month())) {
        xmltip->setEditText(QStringLiteral("O"));
        xmlVdok->clear();
    }
    m_datumDokumenta = d;
}

void Izpisrek1::odpriSeznam(QComboBox *polje, bool zaposleni, int i)
{
    db::Recordset *rs = zaposleni ? m_seznamZaposlenih.get() : m_seznamNalogov.get();
    if (!rs)
        return;
    const QString stolpec = zaposleni ? QStringLiteral("Številka") : QStringLiteral("nalog");
    rs->setSort(stolpec);
    if (rs->recordCount() > 0) {
        rs->moveFirst();
        if (!rs->find(stolpec + QStringLiteral(" >='") + zubs::sqlBesedilo(polje->currentText().trimmed()) +
                      QStringLiteral("' ")))
            rs->moveFirst();
    }
    GridR &g = GridR::instance();
    g.rs = rs;
    g.xcombo = polje;
    g.Xfield = stolpec;
    g.xtext = zaposleni ? NazivP[i] : Nazivstrm[i];
    g.bindTabela();
    g.Levo = false;
    g.maxh = GridR::toTwips(geometry().bottom());
    g.placeUnder(polje);
    g.show();
}

bool Izpisrek1::eventFilter(QObject *o, QEvent *e)
{
    QWidget *w = qobject_cast<QWidget *>(o);
    // The line edit of an editable combo box stands for its combo.
    if (w && qobject_cast<QComboBox *>(w->parentWidget()) && qobject_cast<QLineEdit *>(w))
        w = w->parentWidget();
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        for (int i = 0; i < 2; ++i) {
            for (bool zap : {true, false}) {
                QComboBox *c = zap ? Zap[i] : strm[i];
                if (w == c && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
                    odpriSeznam(c, zap, i);
                    return true;
                }
            }
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        if (k->key() == Qt::Key_Down && !qobject_cast<QComboBox *>(w)) {
            focusNextChild();
            return true;
        }
        if ((w == Procentprispevkov || (w && w->property("datum").toBool())) && rv::ui::vejicaVPiko(w, k))
            return true;
        const bool velike = w == izplacilo || w == placilo || w == xmltip || w == Zap[0] || w == Zap[1] ||
                            w == strm[0] || w == strm[1];
        if (velike && !k->text().isEmpty() && k->text().at(0).unicode() > 90 &&
            k->text() != k->text().toUpper()) {
            QKeyEvent vel(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper());
            QApplication::sendEvent(o, &vel);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && w && w->property("datum").toBool()) {
        auto *le = qobject_cast<QLineEdit *>(w);
        QMetaObject::invokeMethod(
            le, [le] { le->setSelection(0, 10); }, Qt::QueuedConnection);
    } else if (e->type() == QEvent::FocusIn && w == m_zadrzano) {
        m_zadrzano = nullptr;
    } else if (e->type() == QEvent::FocusOut && w && !GridR::instance().isVisible() &&
               (!m_zadrzano || m_zadrzano == w)) {
        // A field that refused its value takes the focus back; the field that had it
        // meanwhile is not checked, as the focus never really reached it.
        bool ok = true;
        if (w->property("datum").toBool()) {
            ok = preveriDatum(qobject_cast<QLineEdit *>(w));
        } else if (w == izplacilo || w == placilo || w == Procentprispevkov) {
            auto *le = qobject_cast<QLineEdit *>(w);
            bool stevilo = false;
            le->text().trimmed().toDouble(&stevilo);
            if (!stevilo && w != Procentprispevkov)
                le->setText(QStringLiteral("1"));
            // These fields end the entry: the print button is next.
            QMetaObject::invokeMethod(
                Dodaj, [this] { Dodaj->setFocus(); }, Qt::QueuedConnection);
        } else if (w == xmltip) {
            if (xmltip->currentText().isEmpty())
                xmltip->setEditText(QStringLiteral("O"));
            if (xmltip->currentText() == QLatin1String("O"))
                xmlVdok->clear();
            else
                QMetaObject::invokeMethod(
                    xmlVdok, [this] { xmlVdok->setFocus(); }, Qt::QueuedConnection);
        } else {
            for (int i = 0; i < 2; ++i) {
                if (w == Zap[i])
                    ok = m_obsegZap.preveri(i);
                else if (w == strm[i])
                    ok = m_obsegStrm.preveri(i);
            }
        }
        if (!ok) {
            m_zadrzano = w;
            QMetaObject::invokeMethod(
                w, [w] { w->setFocus(); }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(o, e);
}

void Izpisrek1::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Izpisrek1::mouseDoubleClickEvent(QMouseEvent *)
{
    zub::citajFormo(this, true);
    // The remembered document type and linked document come back with the date they were set for.
    m_datumDokumenta = datum(Datumod);
    VD->setEditText(QString());
    preberiObracun();
}

void Izpisrek1::closeEvent(QCloseEvent *e)
{
    zub::shraniFormo(this);
    QWidget::closeEvent(e);
}

const QVariantList &Izpisrek1::par() const
{
    return m_par;
}

QString Izpisrek1::zasebnik() const
{
    const db::QueryResult q = seja().cnRV->query(
        QStringLiteral("select oznaka from sifzaposleni where razmerje='Z' order by oznaka"));
    return q.rows.isEmpty() ? QString() : zubs::vNiz(q.rows.first().value(0));
}

Izbor Izpisrek1::izbor() const
{
    Izbor i;
    i.tip = vrstaObracuna;
    i.datum = datum(Datumod);
    i.kumOd = datum(Datumkum);
    i.zapOd = Zap[0]->currentText();
    i.zapDo = Zap[1]->currentText();
    i.strmOd = strm[0]->currentText();
    i.strmDo = strm[1]->currentText();
    i.zasebnik = zasebnik();
    i.premije = vrstaObracuna != QLatin1String("R");
    return i;
}

Rek1Vhod Izpisrek1::vhod(bool zaXml) const
{
    Rek1Vhod v;
    v.izbor = izbor();
    v.vrstaObracuna = vrstaObracuna;
    v.opis = opisRaw;
    v.datumi = datumiObracuna;
    v.datump = datumpObracuna;
    v.VD = VD->currentText();
    v.xmltip = xmltip->currentText();
    v.xmlVdok = xmlVdok->text();
    v.placilo = placilo->text();
    v.procentPrispevkov = Procentprispevkov->text();
    v.datumod1 = datum(datumod1);
    v.datumdo1 = datum(Datumdo1);
    v.par6 = zaXml ? QStringLiteral("   ") + QString::number(v.izbor.datum.year())
                   : besediloObdobja(v.izbor.datum);
    v.check1 = Check1->isChecked();
    v.check2 = Check2->isChecked();
    v.zaokrObrazec = seja().zaokrObrazec;
    v.sqlRV = seja().sqlRV;
    v.iniGK = seja().iniGK;
    return v;
}

Rek1Klici Izpisrek1::klici(Frmstatus &st)
{
    Rek1Klici k;
    k.dogodki = [] { QApplication::processEvents(); };
    k.prekinjeno = st.preklic().vprasanje();
    k.sporocilo = [this](const QString &b, int g, const QString &n) { sp::pokazi(b, g, n, this); };
    // The progress window follows a list of the employee records the individual part walks.
    auto seznam = std::make_shared<db::Recordset>();
    k.zacetek = [seznam, &st](int n) {
        seznam->appendField(QStringLiteral("oznaka"), ado::adVarWChar, 10);
        seznam->openFabricated();
        for (int i = 0; i < n; ++i) {
            seznam->addNew();
            seznam->update();
        }
        seznam->moveFirst();
        st.setRs(seznam.get());
        st.setWindowTitle(QStringLiteral("Priprava analitičnih podatkov "));
        st.Label2->setVisible(false);
        st.Label3->setVisible(false);
        st.show();
    };
    k.napredek = [seznam, &st](const QString &oznaka, int i, int) {
        if (i > 0 && !seznam->eof())
            seznam->moveNext();
        st.Label1->setText(QStringLiteral("Zaposleni: ") + oznaka);
    };
    return k;
}

bool Izpisrek1::gradi(const std::function<std::shared_ptr<db::Recordset>(Rek1Gradnik &)> &delo,
                      Rek1Gradnik &g, Frmstatus &st, rv::ui::PoselOkna::Delo &posel)
{
    zubs::uraVklop();
    try {
        rsREK() = delo(g);
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        if (st.isVisible())
            st.close();
        sp::napaka(e.number(), e.source(), e.description(), this);
        return false;
    }
    zubs::uraIzklop();
    if (st.isVisible())
        st.close();
    if (g.izid().prekinjen) {
        posel.prekinjeno();
        sp::pokazi(QStringLiteral("Priprava je bila prekinjena, obrazec ni bil izdelan."),
                   sp::OK | sp::Informacija, QStringLiteral("Opozorilo"), this);
        return false;
    }
    return true;
}

// A command of the window. The focus the operator left on the pressed button waits on the window itself
// for the command's length, so that a box's close or the window's activation puts it into no field
// (whose check would run when it is left); it comes back at the end unless the command put it elsewhere.
struct Izpisrek1::Ukaz {
    QPointer<Izpisrek1> okno;
    QPointer<QWidget> fokus;
    std::optional<rv::ui::PoselOkna::Delo> delo;
    ~Ukaz()
    {
        delo.reset();
        if (okno && fokus && okno->focusWidget() == okno.data() && fokus->isEnabled() && fokus->isVisible())
            fokus->setFocus(Qt::OtherFocusReason);
    }
};

std::unique_ptr<Izpisrek1::Ukaz> Izpisrek1::zacni(const rv::Preklic &preklic)
{
    const QPointer<QWidget> fokus = focusWidget();
    // The window stays for the build's length; the program's end cancels it as "Prekini" does.
    auto posel = m_posel->zacni(windowTitle(), preklic.prekinitev());
    if (!posel)
        return nullptr;
    auto u = std::make_unique<Ukaz>();
    u->okno = this;
    u->delo.emplace(std::move(*posel));
    if (fokus && !focusWidget()) {
        u->fokus = fokus;
        setFocus(Qt::OtherFocusReason);
    }
    if (!imaDatum(datum(Datumod)))
        return nullptr;
    return u;
}

bool Izpisrek1::imaDatum(const QDate &d)
{
    if (d.isValid())
        return true;
    QApplication::beep();
    Datumod->setFocus();
    return false;
}

void Izpisrek1::niObracuna()
{
    sp::pokazi(QStringLiteral("Na ta datum ni obračuna!"), sp::OK, QStringLiteral("Napaka"), this);
    Datumod->setFocus();
}

QVariantList Izpisrek1::parametri(const Rek1Vhod &v, bool tisk)
{
    QVariantList par(10);
    par[1] = v.izbor.par1();
    par[9] = v.izbor.par9();
    if (tisk)
        par[0] = QStringLiteral(" ");
    par[3] = mdatumizpl->displayText();
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    par[7] = opisObracuna;
    par[8] = izplacilo->text();
    par[6] = v.par6;
    m_par = par;
    return par;
}

void Izpisrek1::izpis(bool analitika)
{
    const rv::Preklic preklic;
    auto posel = zacni(preklic);
    if (!posel)
        return;
    zAnalitiko = analitika;
    if (analitika) {
        preberiObracun();
    } else if (!izpolnjenoBesedilo(opisObracuna)) {
        opisObracuna = vrstaObracuna == QLatin1String("R") ? QStringLiteral("REGRES")
                       : (vrstaObracuna == QLatin1String("A") || vrstaObracuna == QLatin1String("P"))
                           ? QStringLiteral("PLAČA")
                           : QStringLiteral("DRUGI OSEBNI PREJEMKI");
    }
    if (!obracunNajden) {
        niObracuna();
        return;
    }
    const Rek1Vhod v = vhod(false);
    const QVariantList par = parametri(v, true);
    Frmstatus st(nullptr, preklic);
    Rek1Gradnik g(*seja().cnRV, v, klici(st));
    const bool r8 = Chkirek->isChecked();
    if (!gradi(
            [&](Rek1Gradnik &gg) -> std::shared_ptr<db::Recordset> {
                return r8 ? gg.sestaviRSREK1_2008(analitika) : gg.sestaviRSREK1();
            },
            g, st, posel->delo.value()))
        return;
    rsREK()->moveFirst();
    app::Okna::odpri(
        QStringLiteral("frmOTISK"),
        reporting::frmOTISK::Vhod{analitika ? QStringLiteral("POR_rek1ana") : QStringLiteral("POR_rek1"), par,
                                  rsREK()});
    close();
}

void Izpisrek1::dodaj_Click()
{
    izpis(false);
}

void Izpisrek1::Command1_Click()
{
    izpis(true);
}

void Izpisrek1::CMDxml_Click()
{
    const rv::Preklic preklic;
    auto posel = zacni(preklic);
    if (!posel)
        return;
    if (xmltip->currentText() != QLatin1String("O")) {
        if (!izpolnjenoBesedilo(xmlVdok->text())) {
            sp::pokazi(QStringLiteral("Izbrali ste popravek dokumenta, Vezni dokument je obvezen!"),
                       sp::OK | sp::Kriticno, QStringLiteral("Opozorilo"), this);
            return;
        }
        sp::pokazi(QStringLiteral("Izbrali ste popravek dokumenta."), sp::OK | sp::Informacija,
                   QStringLiteral("Opozorilo"), this);
    } else {
        xmlVdok->clear();
    }
    obracunNajden = false;
    preberiObracun();
    if (!obracunNajden) {
        niObracuna();
        return;
    }
    // iREK takes its kind of income from the list alone (the run presets it for A, P and R only), and
    // the tax authority refuses a return without one: nothing is built or handed on.
    if (Chkirek->isChecked() && zubs::trimBlanks(VD->currentText()).isEmpty()) {
        sp::pokazi(QStringLiteral("Vrsta dohodka je obvezna!\r\nIzberite vrsto dohodka s seznama \"Vrsta "
                                  "dohodka\"."),
                   sp::OK | sp::Opozorilo, QStringLiteral("Opozorilo"), this);
        VD->setFocus(Qt::OtherFocusReason);
        return;
    }
    zAnalitiko = true;
    const Rek1Vhod v = vhod(true);
    const QVariantList par = parametri(v, false);
    Frmstatus st(nullptr, preklic);
    Rek1Gradnik g(*seja().cnRV, v, klici(st));
    const bool r8 = Chkirek->isChecked();
    if (!gradi(
            [&](Rek1Gradnik &gg) -> std::shared_ptr<db::Recordset> {
                auto rs = r8 ? gg.sestaviRSREK1_2008(true) : gg.sestaviRSREK1();
                rs->moveFirst();
                gg.SESTAVIrsODIP(*rs);
                return rs;
            },
            g, st, posel->delo.value()))
        return;
    const QString ime = r8                    ? QStringLiteral("XML_iREK1")
                        : Chkner->isChecked() ? QStringLiteral("XML_REK1NER")
                                              : QStringLiteral("XML_REK1");
    app::Okna::odpri(QStringLiteral("frmOXML"), reporting::frmOXML::Vhod{ime, rsREK(), par});
}

void Izpisrek1::stari_Click()
{
    const rv::Preklic preklic;
    auto posel = zacni(preklic);
    if (!posel)
        return;
    const QDate D = datum(Datumod);
    QVariantList par(8);
    par[1] = QStringLiteral("& true ");
    par[0] = QStringLiteral(" ");
    par[4] = QStringLiteral("& true ");
    par[5] = QStringLiteral("& ");
    const db::QueryResult q =
        seja().cnRV->query(zaBazo(QStringLiteral("Select Datumi,Opis,tip FROM datumobr where datumo=?"),
                                  seja().sqlRV, seja().iniGK),
                           {D});
    if (q.rows.isEmpty()) {
        niObracuna();
        return;
    }
    const QVector<QVariant> &r = q.rows.first();
    const QString tip = zubs::vNiz(r.value(2));
    const QDate izpl =
        zubs::isNullValue(r.value(0)) ? QDate() : zubs::parseDate(zubs::vNiz(r.value(0)).left(10));
    par[3] = izpl.isValid() ? QVariant(izpl) : QVariant();
    if (!zubs::jePrazno(r.value(1)))
        par[7] = zubs::vNiz(r.value(1));
    else
        par[7] = tip == QLatin1String("R")   ? QStringLiteral("REGRES")
                 : tip == QLatin1String("D") ? QStringLiteral("DRUGI OSEBNI PREJEMKI")
                                             : QStringLiteral("REDNO DELO IN NADOMESTILA");
    par[6] = besediloObdobja(D);
    Rek1Vhod v = vhod(false);
    v.izbor.sTipom = false;
    v.izbor.kumOd = QDate();
    v.izbor.zasebnik.clear();
    v.izbor.premije = true;
    v.vrstaObracuna = tip;
    if (seja().cnZub) {
        const db::QueryResult m = seja().cnZub->query(QStringLiteral("Select invalidsko from maticni "));
        v.invalidsko =
            !m.rows.isEmpty() && !zubs::isNullValue(m.rows[0].value(0)) && zubs::vLogicno(m.rows[0].value(0));
    }
    par[1] = v.izbor.par1();
    m_par = par;
    Frmstatus st(nullptr, preklic);
    Rek1Gradnik g(*seja().cnRV, v, klici(st));
    if (!gradi([](Rek1Gradnik &gg) -> std::shared_ptr<db::Recordset> { return gg.sestaviRS(); }, g, st,
               posel->delo.value()))
        return;
    rsREK()->moveFirst();
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{QStringLiteral("POR_rek_2004"), par, rsREK()});
    close();
}

} // namespace returns::rek1
