#include "ObrazecOkno.h"

#include "Okna.h"
#include "Session.h"
#include "SifrantJedro.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "frmOXML.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace returns::stat
{

namespace
{

const QString kPrazenDatumStat = QStringLiteral("  .  .    ");

QDate datumBesedilaStat(const QString &besedilo)
{
    QString t = besedilo;
    t.remove(u' ');
    return zubs::parseDate(t);
}

LookupCombo *izbirnoPoljeStat(QWidget *stars, const char *ime, int indeks)
{
    auto *c = new LookupCombo(stars);
    c->setObjectName(QString::fromLatin1(ime));
    c->setProperty("index", indeks);
    c->setEditable(true);
    c->setMinimumWidth(100);
    c->setMaximumWidth(140);
    return c;
}

QLabel *nazivPoljaStat(QWidget *stars, const char *ime, int indeks)
{
    auto *l = new QLabel(stars);
    l->setObjectName(QString::fromLatin1(ime));
    l->setProperty("index", indeks);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(220);
    return l;
}

} // namespace

ObrazecOkno::ObrazecOkno(const QString &ime, const QString &naslov, QWidget *parent) : QDialog(parent)
{
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    setObjectName(ime);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(naslov);

    m_okvirZap = new QGroupBox(QStringLiteral("Zaposleni:"), this);
    auto *lZap = new QGridLayout(m_okvirZap);
    for (int i = 0; i < 2; ++i) {
        Zap[i] = izbirnoPoljeStat(m_okvirZap, "Zap", i);
        NazivP[i] = nazivPoljaStat(m_okvirZap, "NazivP", i);
        lZap->addWidget(Zap[i], i, 0);
        lZap->addWidget(NazivP[i], i, 1);
    }
    m_obsegZap = rv::ui::ObsegKod({Zap[0], Zap[1]}, {NazivP[0], NazivP[1]}, rv::ui::nazivZaposlenega());
    m_okvirStrm = new QGroupBox(QStringLiteral("Stroškovno mesto:"), this);
    auto *lStrm = new QGridLayout(m_okvirStrm);
    strm = izbirnoPoljeStat(m_okvirStrm, "strm", 0);
    Nazivstrm = nazivPoljaStat(m_okvirStrm, "Nazivstrm", 0);
    lStrm->addWidget(strm, 0, 0);
    lStrm->addWidget(Nazivstrm, 0, 1);
    m_okvirDatum = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    Datumod = rv::ui::datumskoPolje(m_okvirDatum, QStringLiteral("Datumod"));
    m_okvirIzpl = new QGroupBox(QStringLiteral("Izplačilo dne:"), this);
    mdatumizpl = rv::ui::datumskoPolje(m_okvirIzpl, QStringLiteral("mdatumizpl"));
    for (QGroupBox *o : {m_okvirDatum, m_okvirIzpl}) {
        auto *l = new QHBoxLayout(o);
        l->addWidget(o->findChild<QLineEdit *>());
        l->addStretch();
    }
    Dodaj = gumb("Dodaj", QStringLiteral("&V redu (IZPIS)"));
    Preklici = gumb("Preklici", QStringLiteral("&Prekliči"));
    rv::ui::oznaciPreklic(Preklici);
    m_okvirXml = new QGroupBox(QStringLiteral("Izvoz v XML formatu"), this);
    CMDxml = new QPushButton(QStringLiteral("Pripravi XML datoteko"), m_okvirXml);
    CMDxml->setObjectName(QStringLiteral("CMDxml"));
    CMDxml->setAutoDefault(false);
    (new QVBoxLayout(m_okvirXml))->addWidget(CMDxml);
    connect(Preklici, &QPushButton::clicked, this, &QDialog::close);
    for (int i = 0; i < 2; ++i)
        connect(Zap[i], &LookupCombo::dropDown, this,
                [this, i] { izberi(Zap[i], m_zaposleni, QStringLiteral("Številka")); });
    connect(strm, &LookupCombo::dropDown, this, [this] { izberi(strm, m_nalogi, QStringLiteral("nalog")); });
}

ObrazecOkno::~ObrazecOkno() = default;

QGridLayout *ObrazecOkno::postavitev()
{
    auto *mreza = new QGridLayout;
    mreza->addWidget(m_okvirZap, 0, 0, 1, 2);
    mreza->addWidget(m_okvirStrm, 1, 0, 1, 2);
    mreza->addWidget(m_okvirDatum, 2, 0);
    mreza->addWidget(m_okvirIzpl, 2, 1);
    auto *gumbi = new QHBoxLayout;
    gumbi->addWidget(Dodaj);
    gumbi->addStretch();
    gumbi->addWidget(Preklici);
    auto *l = new QVBoxLayout(this);
    l->addLayout(mreza);
    l->addLayout(gumbi);
    return mreza;
}

QLineEdit *ObrazecOkno::stevilskoPolje(QWidget *stars, const char *ime, int decimalk)
{
    auto *e = new QLineEdit(stars);
    e->setObjectName(QString::fromLatin1(ime));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000,00")) + 16);
    m_stevilska.insert(e, decimalk);
    return e;
}

QPushButton *ObrazecOkno::gumb(const char *ime, const QString &napis)
{
    auto *b = new QPushButton(napis, this);
    b->setObjectName(QString::fromLatin1(ime));
    b->setAutoDefault(false);
    return b;
}

void ObrazecOkno::vrstniRed(const QList<QWidget *> &polja)
{
    m_polja = polja;
    for (qsizetype i = 1; i < polja.size(); ++i)
        setTabOrder(polja[i - 1], polja[i]);
    for (QWidget *w : polja) {
        w->installEventFilter(this);
        if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }
}

void ObrazecOkno::odpriSezname()
{
    rv::Session &seja = rv::Session::current();
    try {
        m_zaposleni.open(zub::seznamZaposlenihSql(), seja.cnRV.get());
        if (seja.cnZub)
            m_nalogi.open(zub::seznamNalogovSql(), seja.cnZub.get());
    } catch (const db::DbError &) {
        // A list that cannot be read leaves its picker empty.
    }
}

QDate ObrazecOkno::datumOd() const
{
    return zub::beriDatum(Datumod->displayText(), zub::Dopolnitev::Ne);
}

bool ObrazecOkno::imaDatum()
{
    return rv::ui::zahtevanDatum(Datumod, zub::Dopolnitev::Ne).isValid();
}

void ObrazecOkno::preberiObracun()
{
    const QDate d = datumOd();
    if (!d.isValid())
        return;
    const QVariant izpl = izplaciloObracuna();
    const QDate datumi = izpl.metaType().id() == QMetaType::QDate ? izpl.toDate() : QDate();
    mdatumizpl->setText(datumi.isValid() ? zubs::formatDate(datumi) : kPrazenDatumStat);
}

QVariant ObrazecOkno::izplaciloObracuna() const
{
    const auto r =
        rv::Session::current()
            .cnRV->query(QStringLiteral("SELECT datumi FROM datumobr WHERE datumo = ?"), {datumOd()})
            .rows;
    if (r.isEmpty())
        return QStringLiteral(" ");
    const QDate d = zubs::parseDate(zubs::vNiz(r.first()[0]).left(10));
    return d.isValid() ? QVariant(d) : QVariant();
}

double ObrazecOkno::stevilo(const QLineEdit *e)
{
    double d = 0;
    return codelists::beriStevilo(e->text(), &d) ? d : 0;
}

void ObrazecOkno::natisni(const QString &porocilo, const QVariantList &par)
{
    app::Okna::odpri(QStringLiteral("frmOTISK"), reporting::frmOTISK::Vhod{porocilo, par, rsObrazec});
}

void ObrazecOkno::zapisiXml(const QString &definicija, const QVariantList &par)
{
    app::Okna::odpri(QStringLiteral("frmOXML"), reporting::frmOXML::Vhod{definicija, rsObrazec, par});
}

bool ObrazecOkno::gradi(const std::function<void()> &sestavi)
{
    // The window stays for the command's length (its progress window lets events through); the program's end
    // waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return false;
    zubs::uraVklop();
    try {
        sestavi();
    } catch (const std::exception &e) {
        zubs::uraIzklop();
        napakaGradnje(e);
        return false;
    }
    zubs::uraIzklop();
    return true;
}

void ObrazecOkno::napakaGradnje(const std::exception &e)
{
    QString opis = QString::fromUtf8(e.what());
    if (const auto *d = dynamic_cast<const db::DbError *>(&e))
        opis = d->description();
    rv::sporocilo::pokazi(QStringLiteral("Podatkov obrazca ni bilo mogoče pripraviti.\r\n") +
                              rv::sporocilo::opisNapake(opis),
                          rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
}

void ObrazecOkno::izberi(LookupCombo *polje, db::Recordset &seznam, const QString &kljuc)
{
    odpriIzbirnikNaKljucu(polje, seznam, kljuc, this);
}

bool ObrazecOkno::preveriStrm()
{
    const QString t = strm->currentText();
    if (t <= QStringLiteral(" ")) {
        Nazivstrm->clear();
        return true;
    }
    const auto &cn = rv::Session::current().cnZub;
    if (!cn)
        return false;
    const std::optional<QString> opis = zub::opisNaloga(*cn, t);
    if (!opis)
        return false;
    Nazivstrm->setText(*opis);
    return true;
}

bool ObrazecOkno::preveriDatum(QLineEdit *e)
{
    const QString dopolnjeno = zub::dopolniDatum(e->displayText());
    QString t = dopolnjeno;
    t.remove(u' ');
    if (t.remove(u'.').isEmpty())
        return true;
    const QDate datum = datumBesedilaStat(dopolnjeno);
    if (!datum.isValid()) {
        QApplication::beep();
        return false;
    }
    e->setText(zubs::formatDate(datum));
    if (e == Datumod)
        preberiObracun();
    return true;
}

bool ObrazecOkno::zapusti(QWidget *polje)
{
    try {
        if (polje == Zap[0] || polje == Zap[1])
            return m_obsegZap.preveri(polje == Zap[0] ? 0 : 1);
        if (polje == strm)
            return preveriStrm();
        if (polje == Datumod || polje == mdatumizpl)
            return preveriDatum(static_cast<QLineEdit *>(polje));
        if (auto *e = qobject_cast<QLineEdit *>(polje); e && m_stevilska.contains(e)) {
            double d = 0;
            e->setText(codelists::beriStevilo(e->text(), &d) ? zubs::formatAmount(d, m_stevilska.value(e))
                                                             : QStringLiteral("0"));
        }
    } catch (const db::DbError &) {
        // A check that cannot read its list keeps the focus in the field.
        return false;
    }
    return true;
}

bool ObrazecOkno::eventFilter(QObject *o, QEvent *e)
{
    QWidget *w = qobject_cast<QWidget *>(o);
    if (w && qobject_cast<QComboBox *>(w->parentWidget()))
        w = w->parentWidget();
    auto *kombo = qobject_cast<LookupCombo *>(w);
    auto *polje = qobject_cast<QLineEdit *>(w);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool jeZap = w == Zap[0] || w == Zap[1];
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (jeZap && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
            emit kombo->dropDown();
            return true;
        }
        if (w == strm && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown))
            return true;
        if (rv::ui::premakniFokus(k, kombo || polje))
            return true;
        if (kombo && rv::ui::velikaCrka(o, k))
            return true;
        if ((w == Datumod || w == mdatumizpl) && rv::ui::vejicaVPiko(o, k))
            return true;
    } else if (e->type() == QEvent::FocusIn && polje && o == w) {
        const int znakov = (w == Datumod || w == mdatumizpl) ? 10 : m_stevilska.contains(polje) ? 20 : 0;
        if (znakov > 0)
            rv::ui::izberiObVstopu(polje, znakov);
    } else if (e->type() == QEvent::FocusOut && w && o == w) {
        if (rv::ui::odhodPreveri(e, Preklici) && !GridR::instance().isVisible() && !zapusti(w))
            rv::ui::vrniFokus(w);
    }
    return QDialog::eventFilter(o, e);
}

void ObrazecOkno::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QDialog::mouseDoubleClickEvent(e);
}

} // namespace returns::stat
