#include "SeznamDialog.h"

#include "Fragmenti.h"
#include "Okna.h"
#include "Session.h"
#include "db/DbError.h"
#include "db/IskanjePartnerja.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/PoselOkna.h"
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
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace reports
{

namespace
{
QString nizPolja(const db::Recordset &rs, const char *ime)
{
    return rs.value(ime).isNull() ? QString() : rs.value(ime).toString();
}

db::Connection *povezava(VrstaObsega::Baza b)
{
    rv::Session &s = rv::Session::current();
    switch (b) {
    case VrstaObsega::Zub:
        return s.cnZub.get();
    case VrstaObsega::Partner:
        return s.cnPartner.get();
    case VrstaObsega::RV:
        break;
    }
    return s.cnRV.get();
}

// The box of a pair that holds the focus, or -1.
int indeksPolja(const SeznamDialog::Par &p, const QObject *o)
{
    for (int i = 0; i < 2; ++i)
        if (p.polje[i] && (p.polje[i] == o || p.polje[i]->lineEdit() == o))
            return i;
    return -1;
}
} // namespace

namespace
{
// A code list whose typed codes are checked by a keyed look-up.
VrstaObsega kodnaVrsta(const char *polje, const char *oznaka, const char *okvir, const QString &seznam,
                       const char *koda, const char *iskanje,
                       bool (*najdi)(db::Recordset &, const QVariant &),
                       std::function<QString(const db::Recordset &)> naziv,
                       VrstaObsega::Baza baza = VrstaObsega::RV)
{
    VrstaObsega k;
    k.polje = QString::fromUtf8(polje);
    k.oznaka = QString::fromUtf8(oznaka);
    k.okvir = QString::fromUtf8(okvir);
    // Employees stand in the first frame of every dialog, cost centres and pay types in the second.
    k.imeOkvirja = k.polje == u"Zap" ? QStringLiteral("Frame3") : QStringLiteral("Frame4");
    k.seznam = seznam;
    k.bazaSeznama = baza;
    k.koda = QString::fromUtf8(koda);
    k.iskanje = QString::fromUtf8(iskanje);
    k.najdi = najdi;
    k.naziv = std::move(naziv);
    return k;
}
} // namespace

const VrstaObsega &zaposleni()
{
    static const VrstaObsega v =
        kodnaVrsta("Zap", "NazivP", "Zaposleni:", zub::seznamZaposlenihSql(), "Številka", "najdiZaposlenega",
                   zub::najdiZaposlenega, [](const db::Recordset &rs) {
                       return nizPolja(rs, "priimek") + QLatin1Char(' ') + nizPolja(rs, "ime");
                   });
    return v;
}

const VrstaObsega &stroskovnaMesta(VrstaObsega::Baza seznamNa)
{
    auto izdelaj = [](VrstaObsega::Baza b) {
        return kodnaVrsta(
            "strm", "Nazivstrm", "Stroškovno mesto:", zub::seznamNalogovSql(), "nalog", "najdiNalog",
            zub::najdiNalog, [](const db::Recordset &rs) { return nizPolja(rs, "opis"); }, b);
    };
    static const VrstaObsega naZub = izdelaj(VrstaObsega::Zub);
    static const VrstaObsega naRV = izdelaj(VrstaObsega::RV);
    return seznamNa == VrstaObsega::RV ? naRV : naZub;
}

const VrstaObsega &vrstePlacila()
{
    static const VrstaObsega v =
        kodnaVrsta("vp", "Nazivvp", "Vrsta plačila:", "Select sifra,naziv FROM vp ", "sifra", "najdiVP",
                   zub::najdiVP, [](const db::Recordset &rs) { return nizPolja(rs, "Naziv"); });
    return v;
}

const VrstaObsega &dodatki()
{
    static const VrstaObsega v = [] {
        VrstaObsega k;
        k.polje = QStringLiteral("Idepa");
        k.oznaka = QStringLiteral("NazivP");
        k.okvir = QStringLiteral("Vrsta dodatka:");
        k.imeOkvirja = QStringLiteral("Frame3");
        k.seznam = QStringLiteral("Select sifra AS Šifra ,  Naziv FROM dodatki ");
        k.koda = QStringLiteral("Šifra");
        k.nazivStolpec = QStringLiteral("Naziv");
        k.dodatnaVisina = 500;
        k.omejiSirino = true;
        // The list has no groups: the whole text is searched as a code or a name.
        k.filtriraj = [](const QString &vpis) {
            QString t = vpis.trimmed();
            bool poSifri = !t.isEmpty() && t[0].isDigit();
            if (t.startsWith(QLatin1Char('#'))) {
                poSifri = true;
                t = t.mid(1).trimmed();
            } else if (t.startsWith(QLatin1Char('?'))) {
                t = t.mid(1).trimmed();
            }
            if (t <= QStringLiteral(" "))
                return FilterSeznama{};
            const QString s = poSifri ? QStringLiteral("Šifra") : QStringLiteral("naziv");
            return FilterSeznama{s + QStringLiteral(" >= ") + zubs::sqlVrednost(t), s};
        };
        return k;
    }();
    return v;
}

VrstaObsega partnerji(std::function<FilterSeznama(const QString &)> filtriraj)
{
    VrstaObsega k;
    k.polje = QStringLiteral("Idepa");
    k.oznaka = QStringLiteral("NazivP");
    k.okvir = QStringLiteral("Prejemnik:");
    k.imeOkvirja = QStringLiteral("Frame3");
    k.seznam = zub::seznamPartnerjevSql();
    k.bazaSeznama = VrstaObsega::Partner;
    k.koda = QStringLiteral("Šifra");
    k.nazivStolpec = QStringLiteral("Naziv");
    k.dodatnaVisina = 500;
    k.omejiSirino = true;
    k.filtriraj = std::move(filtriraj);
    return k;
}

FilterSeznama filterKodeAliNaziva(const QString &vpis)
{
    const rv::FilterIskanja f = rv::filterPartnerja(vpis, {});
    return {f.filter, f.sort};
}

const VrstaObsega &prejemniki()
{
    static const VrstaObsega v = partnerji(filterKodeAliNaziva);
    return v;
}

SeznamDialog::SeznamDialog(const Razporeditev &r, QWidget *parent) : QDialog(parent), m_r(r)
{
    setObjectName(r.ime);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(r.naslov);
    zgradi();
    odpriSezname();
}

SeznamDialog::~SeznamDialog()
{
    // The one drop-down list must not keep a list of a closed dialog.
    GridR &g = GridR::instance();
    for (const auto &p : m_pari)
        if (g.rs == p->seznam.get() && g.isVisible())
            g.close();
}

void SeznamDialog::zgradi()
{
    QFont pisava = font();
    pisava.setBold(true);
    setFont(pisava);
    auto *glavni = new QHBoxLayout(this);
    auto *levo = new QVBoxLayout;
    glavni->addLayout(levo, 1);

    for (const VrstaObsega &v : std::as_const(m_r.pari)) {
        auto p = std::make_shared<Par>();
        p->vrsta = &v;
        p->okvir = new QGroupBox(v.okvir, this);
        p->okvir->setObjectName(v.imeOkvirja);
        auto *g = new QGridLayout(p->okvir);
        const int n = v.enojno ? 1 : 2;
        for (int i = 0; i < n; ++i) {
            auto *c = new LookupCombo(p->okvir);
            c->setObjectName(v.polje);
            auto *lab = new QLabel(p->okvir);
            lab->setObjectName(v.oznaka);
            if (!v.enojno) {
                c->setProperty(zub::lastnostIndeks, i);
                lab->setProperty(zub::lastnostIndeks, i);
            }
            lab->setFrameStyle(QFrame::Box | QFrame::Plain);
            lab->setMinimumWidth(220);
            // A box is 1335 twips wide, as wide as a code needs.
            c->setFixedWidth(GridPicker::toPixels(1335) + 20);
            c->installEventFilter(this);
            c->lineEdit()->installEventFilter(this);
            connect(c, &LookupCombo::dropDown, this, [this, pp = p.get(), i] { odpriSeznam(*pp, i); });
            connect(c, &QComboBox::editTextChanged, c, [c](const QString &t) {
                // Letters are capitals, the code page's own too; digits stay.
                const QString v = t.toUpper();
                if (v != t) {
                    const int poz = c->lineEdit()->cursorPosition();
                    c->setEditText(v);
                    c->lineEdit()->setCursorPosition(poz);
                }
            });
            g->addWidget(c, i, 0);
            g->addWidget(lab, i, 1);
            p->polje[i] = c;
            p->naziv[i] = lab;
        }
        g->setColumnStretch(1, 1);
        if (!v.enojno && v.obseg)
            p->obseg = rv::ui::ObsegKod({p->polje[0], p->polje[1]}, {p->naziv[0], p->naziv[1]},
                                        [pp = p.get()](const QString &t) { return nazivKode(*pp, t); });
        levo->addWidget(p->okvir);
        m_pari.append(p);
    }

    if (m_r.datumOd || m_r.datumDo) {
        okvirDatum = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
        okvirDatum->setObjectName(QStringLiteral("Frame7"));
        auto *l = new QHBoxLayout(okvirDatum);
        auto dodajDatumOkvira = [&](const QString &ime, const QString &oznaka, bool preverjeno) {
            QLineEdit *e = preverjeno ? dodajDatum(ime, okvirDatum) : new QLineEdit(okvirDatum);
            if (!preverjeno) {
                e->setObjectName(ime);
                e->setInputMask(QStringLiteral("00.00.0000; "));
                e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
            }
            if (!oznaka.isEmpty()) {
                auto *lab = new QLabel(oznaka, okvirDatum);
                lab->setBuddy(e);
                l->addWidget(lab);
            }
            l->addWidget(e);
            l->addSpacing(12);
            return e;
        };
        const bool oznake = !m_r.datumDoProst;
        if (m_r.datumOd)
            Datumod =
                dodajDatumOkvira(QStringLiteral("Datumod"), oznake ? QStringLiteral("Od:") : QString(), true);
        if (m_r.datumDo)
            Datumdo = dodajDatumOkvira(QStringLiteral("Datumdo"), oznake ? QStringLiteral("Do:") : QString(),
                                       !m_r.datumDoProst);
        l->addStretch();
        levo->addWidget(okvirDatum);
    }

    m_lastna = new QVBoxLayout;
    levo->addLayout(m_lastna);

    if (!m_r.sort.isEmpty()) {
        okvirSort = new QGroupBox(QStringLiteral("Sort:"), this);
        okvirSort->setObjectName(QStringLiteral("Frame1"));
        auto *l = new QGridLayout(okvirSort);
        for (int i = 0; i < m_r.sort.size(); ++i) {
            auto *o = new QRadioButton(m_r.sort[i], okvirSort);
            o->setObjectName(QStringLiteral("Opsort"));
            o->setProperty(zub::lastnostIndeks, i);
            o->installEventFilter(this);
            l->addWidget(o, i / 2, i % 2);
            Opsort.append(o);
        }
        Opsort.first()->setChecked(true);
        if (m_r.padajoce) {
            Check1 = new QCheckBox(QStringLiteral("Padajoče"), okvirSort);
            Check1->setObjectName(QStringLiteral("Check1"));
            Check1->installEventFilter(this);
            l->addWidget(Check1, (int(Opsort.size()) + 1) / 2, 0);
        }
        levo->addWidget(okvirSort);
    }
    levo->addStretch();

    QFont navadna = pisava;
    navadna.setBold(false);
    Dodaj = new QPushButton(m_r.vRedu, this);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    auto *gumbi = new QVBoxLayout;
    for (QPushButton *b : {Dodaj, Preklici}) {
        b->setFont(navadna);
        b->setAutoDefault(false);
        gumbi->addWidget(b);
    }
    gumbi->addStretch();
    glavni->addLayout(gumbi);
    connect(Preklici, &QPushButton::clicked, this, &QDialog::close);
    connect(Dodaj, &QPushButton::clicked, this, &SeznamDialog::dodaj_Click);
}

void SeznamDialog::odpriSezname()
{
    for (const auto &p : std::as_const(m_pari)) {
        const VrstaObsega &v = *p->vrsta;
        db::Connection *cn = povezava(v.bazaSeznama);
        if (!cn)
            continue;
        try {
            p->seznam = std::make_unique<db::Recordset>();
            p->seznam->open(v.seznam, cn, db::adLockReadOnly);
            if (!v.iskanje.isEmpty()) {
                if (const zub::Iskanje *d = zub::iskanje(v.iskanje)) {
                    p->iskalni = std::make_unique<db::Recordset>();
                    zub::odpriIskalni(*p->iskalni, *d);
                }
            }
        } catch (const db::DbError &e) {
            // A list that cannot be read stays empty; the operator can still type.
            napakaBaze(e);
        }
    }
}

QLineEdit *SeznamDialog::dodajDatum(const QString &ime, QWidget *stars)
{
    auto *e = new QLineEdit(stars);
    e->setObjectName(ime);
    e->setInputMask(QStringLiteral("00.00.0000; "));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    e->installEventFilter(this);
    m_datumi.append(e);
    return e;
}

void SeznamDialog::dodajLastno(QWidget *w, bool enterNaprej)
{
    if (!enterNaprej)
        m_brezEnter.append(w);
    w->installEventFilter(this);
    // A field inside a frame of the dialog's own is placed with its frame.
    if (w->parentWidget() == this)
        m_lastna->addWidget(w);
    m_lastnaPolja.append(w);
}

bool SeznamDialog::jeDatumsko(const QObject *o) const
{
    for (const QLineEdit *e : m_datumi)
        if (e == o)
            return true;
    return false;
}

QDate SeznamDialog::doBrezDatuma(const QDate &od) const
{
    Q_UNUSED(od);
    return fragment::nicelniDatum();
}

QString SeznamDialog::besedilo(const QString &polje, int i)
{
    Par *p = par(polje);
    if (!p || i < 0 || i > 1 || !p->polje[i])
        return QString();
    return p->polje[i]->currentText();
}

int SeznamDialog::izbranSort() const
{
    for (int i = 0; i < Opsort.size(); ++i)
        if (Opsort[i]->isChecked())
            return i;
    return -1;
}

bool SeznamDialog::padajoce() const
{
    return Check1 && Check1->isChecked();
}

SeznamDialog::Obsegi SeznamDialog::obsegi(const QString &stolpecZap, const QString &stolpecStrm,
                                          const fragment::Obseg &obsegZap, const fragment::Obseg &obsegStrm)
{
    const QString z0 = besedilo(QStringLiteral("Zap"), 0), z1 = besedilo(QStringLiteral("Zap"), 1);
    const QString s0 = besedilo(QStringLiteral("strm"), 0), s1 = besedilo(QStringLiteral("strm"), 1);
    return {fragment::naslov(QStringLiteral(" Zaposleni"), z0, z1) +
                fragment::naslov(QStringLiteral(" STRM"), s0, s1),
            fragment::koda(stolpecZap, z0, z1, obsegZap), fragment::koda(stolpecStrm, s0, s1, obsegStrm)};
}

QString SeznamDialog::Obsegi::glava() const
{
    QString g = QStringLiteral(" ") + naslov;
    if (!fragment::prazno(g))
        g += fragment::crlf;
    return g;
}

QString SeznamDialog::pogojObdobja(const QString &stolpec) const
{
    if (!fragment::jeNicelni(m_doDatuma))
        return fragment::datumObdobje(stolpec, m_odDatuma, m_doDatuma);
    if (!fragment::jeNicelni(m_odDatuma))
        return fragment::datumEn(stolpec, m_odDatuma);
    return {};
}

QString SeznamDialog::naslovObdobja(const QString &brez) const
{
    if (!fragment::jeNicelni(m_doDatuma))
        return QStringLiteral("v obdobju od: ") + Datumod->displayText() + QStringLiteral(" do: ") +
               Datumdo->displayText() + QStringLiteral("  ");
    if (!fragment::jeNicelni(m_odDatuma))
        return QStringLiteral(" na dan: ") + Datumod->displayText() + QStringLiteral("  ");
    return brez;
}

void SeznamDialog::napakaBaze(const db::DbError &e)
{
    // The database's own text as it stands, on a line of its own.
    rv::sporocilo::pokazi(QStringLiteral("Napaka ") + QString::number(e.number()) +
                              QStringLiteral(" pri branju podatkov!") + QLatin1Char('\r') + e.description(),
                          rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
}

void SeznamDialog::naloziSpomin()
{
    // Tab order: the pairs, the dates, the buttons, the sort choice, the own fields;
    // a date box without handlers comes last, after "Prekliči".
    QList<QWidget *> red;
    for (const auto &p : std::as_const(m_pari))
        for (QWidget *w : p->polje)
            if (w)
                red.append(w);
    if (Datumod)
        red.append(Datumod);
    if (Datumdo && !m_r.datumDoProst)
        red.append(Datumdo);
    red << Dodaj << Preklici;
    if (Datumdo && m_r.datumDoProst)
        red.append(Datumdo);
    for (QRadioButton *o : std::as_const(Opsort))
        red.append(o);
    if (Check1)
        red.append(Check1);
    red.append(m_lastnaPolja);
    for (int i = 1; i < red.size(); ++i)
        setTabOrder(red[i - 1], red[i]);
    zub::citajFormo(this, false);
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

SeznamDialog::Par *SeznamDialog::par(const QString &polje)
{
    for (const auto &p : std::as_const(m_pari))
        if (p->vrsta->polje == polje)
            return p.get();
    return nullptr;
}

QDate SeznamDialog::datum(const QLineEdit *polje)
{
    if (!polje || prazno(polje->displayText()))
        return QDate();
    QString t = polje->displayText();
    t.remove(u' ');
    return zubs::parseDate(t);
}

bool SeznamDialog::preveriDatum(QLineEdit *polje)
{
    const QString dopolnjeno = zub::dopolniDatum(polje->displayText());
    if (dopolnjeno.trimmed().isEmpty())
        return true;
    QString t = dopolnjeno;
    t.remove(u' ');
    const QDate d = zubs::parseDate(t);
    if (!d.isValid())
        return false;
    polje->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

std::optional<QString> SeznamDialog::nazivKode(const Par &p, const QString &t)
{
    const VrstaObsega &v = *p.vrsta;
    if (!p.iskalni || !v.najdi)
        return std::nullopt;
    try {
        if (!v.najdi(*p.iskalni, t))
            return std::nullopt;
    } catch (const db::DbError &) {
        // A look-up that cannot run finds nothing: the code is refused as unknown.
        return std::nullopt;
    }
    return v.naziv ? v.naziv(*p.iskalni) : QString();
}

bool SeznamDialog::preveriObseg(Par &p, int i)
{
    const VrstaObsega &v = *p.vrsta;
    if (!v.najdi || !p.polje[i])
        return true;
    if (v.obseg && p.polje[1])
        return p.obseg.preveri(i);
    // A single box, or a pair without the range rule: a blank box passes, a code must be known.
    const QString t = p.polje[i]->currentText();
    if (prazno(t)) {
        if (v.obseg)
            p.naziv[i]->clear();
        return true;
    }
    const std::optional<QString> n = nazivKode(p, t);
    if (!n)
        return false;
    p.naziv[i]->setText(*n);
    return true;
}

void SeznamDialog::odpriSeznam(Par &p, int i)
{
    if (!p.seznam || !p.seznam->isOpen() || !p.polje[i])
        return;
    const VrstaObsega &v = *p.vrsta;
    QLineEdit *besedilo = p.polje[i]->lineEdit();
    try {
        if (v.filtriraj) {
            const FilterSeznama f = v.filtriraj(p.polje[i]->currentText());
            p.seznam->setFilter(f.filter);
            p.seznam->setSort(f.sort);
            if (p.seznam->recordCount() > 0)
                p.seznam->moveFirst();
        } else {
            p.seznam->setSort(v.koda);
            if (p.seznam->recordCount() > 0) {
                p.seznam->moveFirst();
                const QString t = besedilo->text().trimmed();
                // The typed text is a value in the criterion, quoted by the one quoting helper.
                if (!p.seznam->find(v.koda + QStringLiteral(" >= ") + zubs::sqlVrednost(t)))
                    p.seznam->moveFirst();
            }
        }
    } catch (const db::DbError &) {
        // The pick list then opens at its first row instead of the typed text.
    }
    GridR &g = GridR::instance();
    g.rs = p.seznam.get();
    g.xcombo = p.polje[i];
    g.Xfield = v.koda;
    g.xtext = p.naziv[i];
    g.Tfield = v.nazivStolpec;
    g.Levo = false;
    g.bindTabela();
    const QRect okno = GridPicker::screenTwips(this);
    const QRect polje = GridPicker::screenTwips(p.polje[i]);
    g.Top = polje.bottom() + 1 + 300;
    g.Left = polje.left() + 50;
    g.maxh = okno.bottom() + 1 + v.dodatnaVisina;
    g.maxw = v.omejiSirino ? okno.right() + 1 - 350 : 0;
    g.show();
}

void SeznamDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool SeznamDialog::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        for (const auto &p : std::as_const(m_pari)) {
            const int i = indeksPolja(*p, o);
            if (i < 0)
                continue;
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) {
                odpriSeznam(*p, i);
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                RWINI1::posljiTipke(QStringLiteral("{tab}"));
                return true;
            }
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        const bool datumsko = jeDatumsko(o);
        const bool izbira =
            (qobject_cast<QRadioButton *>(o) || qobject_cast<QCheckBox *>(o)) && !m_brezEnter.contains(o);
        if (rv::ui::premakniFokus(k, datumsko || izbira) || (datumsko && rv::ui::vejicaVPiko(o, k)))
            return true;
    } else if (e->type() == QEvent::FocusIn && jeDatumsko(o)) {
        rv::ui::izberiObVstopu(static_cast<QLineEdit *>(o), 10);
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving for "Prekliči", for the drop-down list or for another window checks nothing.
        if (!rv::ui::odhodPreveri(e, Preklici) || !isVisible())
            return QDialog::eventFilter(o, e);
        if (jeDatumsko(o)) {
            auto *polje = static_cast<QLineEdit *>(o);
            if (!preveriDatum(polje)) {
                QApplication::beep();
                rv::ui::vrniFokus(polje);
            }
        } else {
            for (const auto &p : std::as_const(m_pari)) {
                const int i = indeksPolja(*p, o);
                if (i < 0 || o != p->polje[i])
                    continue;
                if (!preveriObseg(*p, i)) {
                    QPointer<QComboBox> c = p->polje[i];
                    QTimer::singleShot(0, this, [c] {
                        if (c)
                            c->setFocus();
                    });
                }
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

void SeznamDialog::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QDialog::mouseDoubleClickEvent(e);
}

void SeznamDialog::dodaj_Click()
{
    // A builder lets events through while it reads: the dialog stays for the build's length, and the
    // program's end (or whatever closes every window) waits for it.
    rv::ui::PoselOkna &posel = rv::ui::PoselOkna::zaOkno(this);
    const auto delo = posel.zacni(windowTitle());
    if (!delo)
        return;
    const QDate prejOd = m_odDatuma, prejDo = m_doDatuma;
    if (Datumod) {
        const QDate od = datum(Datumod);
        if (!od.isValid()) {
            QApplication::beep();
            Datumod->setFocus();
            return;
        }
        m_odDatuma = od;
        const QDate doD = datum(Datumdo);
        m_doDatuma = doD.isValid() ? doD : doBrezDatuma(od);
    }
    QVariantList par(m_r.mejaPAR + 1);
    try {
        if (!napolniPAR(par)) {
            m_odDatuma = prejOd;
            m_doDatuma = prejDo;
            return;
        }
    } catch (const db::DbError &e) {
        // Nothing is handed over; the dialog stays open for another try.
        m_odDatuma = prejOd;
        m_doDatuma = prejDo;
        napakaBaze(e);
        return;
    }
    // The program ends: no report window opens for it.
    if (posel.izpuscen())
        return;
    reporting::frmOTISK::Vhod v{m_r.imeIzpisa, par};
    if (!m_r.pustiStran)
        v.vsakaNaSvojoStran = m_r.vsakNaSvojoStran;
    predPrikazom(v);
    app::Okna::odpri(QStringLiteral("frmOTISK"), v);
    zub::shraniFormo(this);
    close();
}

} // namespace reports
