#include "OknoZaposlenih.h"

#include "Session.h"
#include "UrejanjePolj.h"
#include "Zaposleni.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/RecordsetModel.h"
#include "db/zub_najdi.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/RacunskoPolje.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using zaposleni::naslovNapakaZapisa;
using zaposleni::prazno;

// ---- the data control ----------------------------------------------------------

PodatkovniNadzor::PodatkovniNadzor(db::Recordset *rs, QWidget *parent) : QWidget(parent), m_rs(rs)
{
    setObjectName(QStringLiteral("Adoc1"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto gumb = [&](const QString &ime, const QString &napis) {
        auto *b = new QToolButton(this);
        b->setObjectName(ime);
        b->setText(napis);
        b->setFocusPolicy(Qt::NoFocus);
        l->addWidget(b);
        return b;
    };
    QToolButton *prvi = gumb(QStringLiteral("prvi"), QStringLiteral("|<"));
    QToolButton *nazaj = gumb(QStringLiteral("nazaj"), QStringLiteral("<"));
    m_napis = new QLabel(this);
    m_napis->setAlignment(Qt::AlignCenter);
    m_napis->setMinimumWidth(80);
    m_napis->setFrameShape(QFrame::StyledPanel);
    l->addWidget(m_napis, 1);
    QToolButton *naprej = gumb(QStringLiteral("naprej"), QStringLiteral(">"));
    QToolButton *zadnji = gumb(QStringLiteral("zadnji"), QStringLiteral(">|"));
    auto premik = [this](int kam) {
        auto *okno = qobject_cast<OknoZaposlenih *>(window());
        if (okno && okno->urejanje())
            return; // an open edit ends with Save or Cancel first
        try {
            if (kam == 0)
                m_rs->moveFirst();
            else if (kam == 1 && !m_rs->bof())
                m_rs->movePrevious();
            else if (kam == 2 && !m_rs->eof())
                m_rs->moveNext();
            else if (kam == 3)
                m_rs->moveLast();
            if (m_rs->eof() && m_rs->recordCount() > 0)
                m_rs->moveLast();
            if (m_rs->bof() && m_rs->recordCount() > 0)
                m_rs->moveFirst();
        } catch (const db::DbError &) {
        }
    };
    connect(prvi, &QToolButton::clicked, this, [premik] { premik(0); });
    connect(nazaj, &QToolButton::clicked, this, [premik] { premik(1); });
    connect(naprej, &QToolButton::clicked, this, [premik] { premik(2); });
    connect(zadnji, &QToolButton::clicked, this, [premik] { premik(3); });
}

QString PodatkovniNadzor::caption() const
{
    return m_napis->text();
}
void PodatkovniNadzor::setCaption(const QString &t)
{
    m_napis->setText(t);
}

// ---- construction ------------------------------------------------------------------

OknoZaposlenih::OknoZaposlenih(bool kratko, QWidget *parent) : QWidget(parent), m_kratko(kratko)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_posel = &rv::ui::PoselOkna::za(this);
    qApp->installEventFilter(this);
    auto *vstavi = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    vstavi->setContext(Qt::WindowShortcut);
    connect(vstavi, &QShortcut::activated, this, &OknoZaposlenih::Novaknjizba);
}

OknoZaposlenih::~OknoZaposlenih()
{
    qApp->removeEventFilter(this);
    // The grid's models go before the recordsets they show.
    if (Tabela)
        Tabela->setModel(nullptr);
    delete m_stolpci;
    delete m_model;
    zapriIzbirnikOkna(this);
}

OknoZaposlenih::Polje *OknoZaposlenih::najdi(QObject *o)
{
    auto it = m_indeks.constFind(o);
    return it == m_indeks.constEnd() ? nullptr : &m_polja[it.value()];
}

OknoZaposlenih::Polje &OknoZaposlenih::dodaj(QWidget *w, const QString &stolpec, Tipke t)
{
    Polje p;
    p.w = w;
    p.stolpec = stolpec;
    p.tipke = t;
    m_polja.append(p);
    m_indeks.insert(w, int(m_polja.size()) - 1);
    return m_polja.last();
}

QLineEdit *OknoZaposlenih::besedilo(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t,
                                    int maks)
{
    auto *e = new QLineEdit(stars);
    e->setObjectName(ime);
    if (maks > 0)
        e->setMaxLength(maks);
    if (ime == QLatin1String("tek_rac"))
        rv::ui::racunskoPolje(e);
    dodaj(e, stolpec, t);
    const int i = int(m_polja.size()) - 1;
    connect(e, &QLineEdit::textEdited, this, [this, i] { m_polja[i].spremenjeno = true; });
    return e;
}

QLineEdit *OknoZaposlenih::stevilo(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t,
                                   int decimalk, int izberi)
{
    QLineEdit *e = besedilo(stars, ime, stolpec, t);
    e->setAlignment(Qt::AlignRight);
    Polje &p = m_polja.last();
    p.decimalk = decimalk;
    p.izberi = izberi;
    return e;
}

QComboBox *OknoZaposlenih::seznam(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t,
                                  const QStringList &postavke)
{
    auto *c = new QComboBox(stars);
    c->setObjectName(ime);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(postavke);
    c->setCompleter(nullptr);
    dodaj(c, stolpec, t);
    const int i = int(m_polja.size()) - 1;
    connect(c, &QComboBox::editTextChanged, this, [this, i] {
        if (!m_nalaganje)
            m_polja[i].spremenjeno = true;
    });
    return c;
}

LookupCombo *OknoZaposlenih::koda(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t,
                                  int maks)
{
    auto *c = new LookupCombo(stars);
    c->setObjectName(ime);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    dodaj(c, stolpec, t).maks = maks;
    const int i = int(m_polja.size()) - 1;
    connect(c, &QComboBox::editTextChanged, this, [this, i] {
        if (!m_nalaganje)
            m_polja[i].spremenjeno = true;
    });
    connect(c, &LookupCombo::dropDown, this, [this, c] { odpriIzbor(c); });
    return c;
}

QCheckBox *OknoZaposlenih::potrditev(QWidget *stars, const QString &ime, const QString &stolpec, Tipke t,
                                     const QString &napis)
{
    auto *c = new QCheckBox(napis, stars);
    c->setObjectName(ime);
    dodaj(c, stolpec, t);
    const int i = int(m_polja.size()) - 1;
    connect(c, &QCheckBox::clicked, this, [this, i] { m_polja[i].spremenjeno = true; });
    return c;
}

QLineEdit *OknoZaposlenih::datum(QWidget *stars, const QString &ime)
{
    QLineEdit *e = datumskoPolje(this, stars, ime);
    Polje &p = dodaj(e, ime, E);
    p.datum = true;
    return e;
}

QPlainTextEdit *OknoZaposlenih::vecvrsticno(QWidget *stars, const QString &ime, const QString &stolpec,
                                            int maks)
{
    auto *e = new QPlainTextEdit(stars);
    e->setObjectName(ime);
    e->setTabChangesFocus(true);
    dodaj(e, stolpec, Brez).maks = maks;
    const int i = int(m_polja.size()) - 1;
    connect(e, &QPlainTextEdit::textChanged, this, [this, i, e, maks] {
        if (m_nalaganje)
            return;
        m_polja[i].spremenjeno = true;
        if (maks > 0 && e->toPlainText().size() > maks) {
            QString t = e->toPlainText().left(maks);
            e->setPlainText(t);
            e->moveCursor(QTextCursor::End);
        }
    });
    return e;
}

QLineEdit *OknoZaposlenih::naziv(QWidget *stars, const QString &ime)
{
    auto *e = new QLineEdit(stars);
    e->setObjectName(ime);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setMaxLength(30);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

QWidget *OknoZaposlenih::polje(const QString &ime) const
{
    const int oklepaj = ime.indexOf(QLatin1Char('('));
    if (oklepaj < 0)
        return findChild<QWidget *>(ime);
    const QString osnova = ime.left(oklepaj);
    const int indeks = ime.mid(oklepaj + 1).chopped(1).toInt();
    for (QWidget *w : findChildren<QWidget *>(osnova))
        if (w->property("index").toInt() == indeks)
            return w;
    return nullptr;
}

void OknoZaposlenih::predajShrani(QWidget *w)
{
    m_predajShrani[m_predajShrani[0] ? 1 : 0] = w;
}

// ---- binding -------------------------------------------------------------------------

QString OknoZaposlenih::besediloPolja(const QWidget *w) const
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->hasAcceptableInput() || e->inputMask().isEmpty() ? e->text() : e->displayText();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    return QString();
}

void OknoZaposlenih::nastaviBesedilo(QWidget *w, const QString &t)
{
    const bool prej = m_nalaganje;
    m_nalaganje = true;
    vpisiBesedilo(w, t);
    m_nalaganje = prej;
}

QStringList OknoZaposlenih::stanje() const
{
    QStringList t;
    for (const Polje &p : m_polja) {
        if (auto *c = qobject_cast<const QCheckBox *>(p.w.data()))
            t << (c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else
            t << besediloPolja(p.w.data());
    }
    return t;
}

void OknoZaposlenih::naloziPolje(Polje &p)
{
    p.spremenjeno = false;
    p.zavrnjeno = false;
    if (!p.vezano || !p.w)
        return;
    const QVariant v = rs.value(p.stolpec);
    if (p.datum) {
        // A date box is tied to its column while the column holds a date, and free (empty mask) otherwise.
        const QDate d = zubs::jePrazno(v) ? QDate() : rs.date(p.stolpec);
        nastaviBesedilo(p.w, d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
        return;
    }
    if (auto *c = qobject_cast<QCheckBox *>(p.w)) {
        const bool prej = m_nalaganje;
        m_nalaganje = true;
        c->setChecked(zubs::jePrazno(v) ? false : rs.flag(p.stolpec));
        m_nalaganje = prej;
        return;
    }
    QString t;
    if (p.decimalk >= 0 && !zubs::jePrazno(v))
        t = zubs::formatAmount(zubs::vZnesek(v), p.decimalk);
    else
        t = zubs::vNiz(v);
    nastaviBesedilo(p.w, t);
}

void OknoZaposlenih::naloziPolja()
{
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return;
    for (Polje &p : m_polja)
        naloziPolje(p);
}

void OknoZaposlenih::zapisiPolje(Polje &p)
{
    if (!p.spremenjeno || !p.vezano || p.datum || !p.w || rs.bof() || rs.eof())
        return;
    p.spremenjeno = false;
    QVariant v;
    if (auto *c = qobject_cast<QCheckBox *>(p.w)) {
        v = c->isChecked();
    } else {
        const QString t = besediloPolja(p.w);
        const int tip = rs.field(rs.fieldIndex(p.stolpec)).type;
        if (ado::isTextType(tip)) {
            if (!t.isEmpty())
                v = t;
        } else if (!t.trimmed().isEmpty()) {
            Money m;
            if (!Money::parse(t.trimmed(), &m))
                return; // the field's check keeps such a text from leaving
            v = m.toDouble();
        }
    }
    if (zubs::vNiz(v) == zubs::vNiz(rs.value(p.stolpec)) &&
        zubs::jePrazno(v) == zubs::jePrazno(rs.value(p.stolpec)))
        return;
    rs.setValue(p.stolpec, v);
}

void OknoZaposlenih::zapisiSpremenjena()
{
    for (Polje &p : m_polja)
        zapisiPolje(p);
}

bool OknoZaposlenih::urejanje() const
{
    if (rs.isOpen() && rs.editMode() != db::adEditNone)
        return true;
    for (const Polje &p : m_polja)
        if (p.spremenjeno && p.vezano)
            return true;
    return false;
}

void OknoZaposlenih::povezi()
{
    for (Polje &p : m_polja) {
        p.vezano = !p.stolpec.isEmpty() && rs.isOpen() && rs.hasField(p.stolpec);
        if (!p.vezano || !p.w)
            continue;
        // Text boxes take no more than their column holds, whatever their own limit.
        auto *e = qobject_cast<QLineEdit *>(p.w.data());
        const db::Field &f = rs.field(rs.fieldIndex(p.stolpec));
        if (e && !p.datum && ado::isTextType(f.type) && f.definedSize > 0 && f.definedSize < e->maxLength())
            e->setMaxLength(f.definedSize);
        if (qobject_cast<LookupCombo *>(p.w.data()) && p.maks < 0)
            p.maks = f.definedSize;
    }
}

// ---- opening -------------------------------------------------------------------------

void OknoZaposlenih::odpri()
{
    rv::Session &s = rv::Session::current();
    if (auto *b = findChild<QToolButton *>(QStringLiteral("Iscistranko")))
        connect(b, &QToolButton::clicked, this, &OknoZaposlenih::Iscistranko_Click);
    if (auto *b = findChild<QPushButton *>(QStringLiteral("Command5")))
        connect(b, &QPushButton::clicked, this, &OknoZaposlenih::Command5_Click);
    if (auto *c = findChild<QCheckBox *>(QStringLiteral("jeinvalidnadkvoto")))
        connect(c, &QCheckBox::clicked, this, [this](bool kljukica) {
            // Ticking makes the invalidity code 101, clearing it 0.
            const Money zelena = Money::fromInt(kljukica ? 101 : 0);
            if (!rs.isOpen() || rs.bof() || rs.eof() || !rs.hasField("invalid"))
                return;
            if (zubs::vZnesek(rs.value("invalid")) != zelena) {
                rs.setValue("invalid", zelena.toDouble());
                if (Polje *p = najdi(polje(QStringLiteral("invalid"))))
                    naloziPolje(*p);
            }
        });
    auto iskalni = [](db::Recordset &r, const char *ime) {
        try {
            zub::odpriIskalni(r, *zub::iskanje(QString::fromLatin1(ime)));
        } catch (const db::DbError &) {
            r.close(); // the field's check then has no table to ask
        }
    };
    // The number check asks the table itself; a seekable copy of every employee is not kept.
    if (s.brezIndeksa || s.sqlRV)
        iskalni(iskZaposleni, "najdiZaposlenega");
    iskalni(iskKraji, "najdiKraj");
    iskalni(iskRelacije, "najdiRelacijo");
    iskalni(iskPrisp, "najdiPrispevek");
    iskalni(iskOlajsave, "najdiOlajsavo");
    iskalni(iskPartner, "najdiPartnerja");
    iskalni(iskNalogi, "najdiNalog");
    iskalni(iskRazredi, "najdiRazred");
    iskalni(iskDavcne, "najdiIzpostavo");
    if (!m_kratko) {
        iskalni(iskObcine, "najdiObcino");
        iskalni(iskDrzave, "najdiDrzavo");
    }
    auto izbor = [](db::Recordset &r, const QString &sql, db::Connection *cn) {
        try {
            if (cn && cn->isOpen())
                r.open(sql, cn, db::adLockOptimistic, db::adCmdText);
        } catch (const db::DbError &) {
            r.close(); // its drop-down then shows no list
        }
    };
    izbor(izborPoste, QStringLiteral("SELECT POSTA as Pošta, Kraj from kraji"), s.cnPartner.get());
    osveziPoste = false;
    izbor(izborOlajsave, QStringLiteral("SELECT * from olajsave"), s.cnRV.get());
    osveziOlajsave = false;

    rs.open(QStringLiteral("Select * from sifzaposleni "), s.cnRV.get(), db::adLockOptimistic, db::adCmdText);
    sortPolje = QStringLiteral("oznaka");
    if (!rs.eof()) {
        // Just read: filtering and sorting the rows in hand equals reading them again.
        rs.setFilter(QStringLiteral("aktiven = #true# "));
        rs.setSort(sortPolje);
    }
    connect(&rs, &db::Recordset::moveComplete, this, &OknoZaposlenih::rs_MoveComplete);
    osveziMreze();
    povezi();

    izbor(izborPartner, QStringLiteral("SELECT  idepa as Šifra, Naziv, Kraj, Skupina from Partner"),
          s.cnPartner.get());
    izbor(izborNalogi, QStringLiteral("SELECT  nalog,opis,status from nalogi"), s.cnZub.get());
    if (m_kratko) {
        try {
            if (s.cnZub && s.cnZub->isOpen())
                m_maticni.open(QStringLiteral("SELECT  * from maticni"), s.cnZub.get(), db::adLockReadOnly,
                               db::adCmdText);
        } catch (const db::DbError &) {
        }
    }
    izbor(izborDavcne, QStringLiteral("SELECT  Sifra as Šifra, Naziv from davcne"), s.cnRV.get());
    if (!m_kratko) {
        izbor(izborObcine, QStringLiteral("SELECT  Sifra as Šifra, Ime_obcine as Naziv from obcine"),
              s.cnRV.get());
        izbor(izborDrzave, QStringLiteral("SELECT  Sifra as Šifra, Ime_drzave as Naziv from drzave"),
              s.cnRV.get());
    }
    izbor(izborRazredi, QStringLiteral("SELECT  Razred, Opis,Faktor from razredi"), s.cnRV.get());
    izbor(izborRelacije, QStringLiteral("SELECT  Relacija,Opis from relacije"), s.cnRV.get());

    if (m_kratko) {
        // The registration number is for sole proprietors, whose master row names the authority.
        bool priglasen = false;
        try {
            priglasen = m_maticni.isOpen() && !m_maticni.eof() && m_maticni.hasField("organ_priglasitve") &&
                        !zubs::jePrazno(m_maticni.value("organ_priglasitve"));
        } catch (const db::DbError &) {
        }
        for (const char *ime : {"regstev", "LabelRegstev"})
            if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(ime)))
                w->setVisible(priglasen);
        if (QWidget *w = findChild<QWidget *>(QStringLiteral("LabelOdlocba")))
            w->setVisible(!priglasen);
    }
    if (s.jeDopustVDnevih && m_dopustNapis)
        m_dopustNapis->setText(QStringLiteral("Dni dopusta"));
    rs_MoveComplete();
}

void OknoZaposlenih::rs_MoveComplete()
{
    if (rs.isOpen() && !rs.bof() && !rs.eof()) {
        try {
            naloziPolja();
            if (!m_kratko) {
                nazivKode(QStringLiteral("obcina"), QStringLiteral("obcinanaziv"), true);
                nazivKode(QStringLiteral("drzava"), QStringLiteral("drzavanaziv"), false);
                nazivKode(QStringLiteral("zobcina"), QStringLiteral("zobcinanaziv"), true);
                nazivKode(QStringLiteral("zdrzava"), QStringLiteral("zdrzavanaziv"), false);
                nazivKode(QStringLiteral("drzava_rojstva"), QStringLiteral("rdrzavanaziv"), false);
                auto kljukica = [&](const QString &ime, bool v) {
                    if (auto *c = qobject_cast<QCheckBox *>(polje(ime))) {
                        const QSignalBlocker b(c);
                        c->setChecked(v);
                    }
                };
                if (rs.hasField("invalid"))
                    kljukica(QStringLiteral("jeinvalidnadkvoto"),
                             zubs::vZnesek(rs.value("invalid")) == Money::fromInt(101));
                const int okvir = rs.hasField("ht") ? zaposleni::okvirIzHt(zubs::vNiz(rs.value("ht"))) : -1;
                for (int i = 0; i < 5; ++i)
                    kljukica(QStringLiteral("posebnipodatki(%1)").arg(i), i == okvir);
                const QString ido =
                    rs.hasField("davcna_upravao") ? zubs::vNiz(rs.value("davcna_upravao")) : QString();
                kljukica(QStringLiteral("davcnajeIDtujca"), prazno(ido.left(1)) ? false : ido.left(1) == "D");
            }
        } catch (const db::DbError &) {
        }
    }
    if (Adoc1 && rs.isOpen()) {
        // An empty list and a record being added have no position to show: they are named, as in the
        // code lists, never shown as the recordset's negative position codes.
        const int n = rs.recordCount();
        const int i = rs.absolutePosition();
        if (rs.editMode() == db::adEditAdd)
            Adoc1->setCaption(QStringLiteral("Nov zapis"));
        else if (n == 0)
            Adoc1->setCaption(QStringLiteral("Ni zapisov"));
        else
            Adoc1->setCaption(QString::number(std::max(0, i)) + QLatin1Char('/') + QString::number(n));
    }
    m_prikazano = stanje();
}

void OknoZaposlenih::nazivKode(const QString &stolpec, const QString &naziv, bool obcina)
{
    auto *box = qobject_cast<QLineEdit *>(polje(naziv));
    if (!box || !rs.hasField(stolpec))
        return;
    const QString koda = zubs::vNiz(rs.value(stolpec));
    QString ime;
    db::Recordset &isk = obcina ? iskObcine : iskDrzave;
    if (!prazno(koda) && isk.isOpen()) {
        const bool najden = obcina ? zub::najdiObcino(isk, koda) : zub::najdiDrzavo(isk, koda);
        if (najden)
            ime = zubs::vNiz(isk.value(obcina ? "ime_obcine" : "ime_drzave"));
    }
    box->setText(ime);
}

// ---- focus and keys ------------------------------------------------------------------

bool OknoZaposlenih::focusNextPrevChild(bool next)
{
    QWidget *f = QApplication::focusWidget();
    Polje *p = f && f->window() == this && !m_vPreverjanju ? najdi(f) : nullptr;
    if (!p)
        return QWidget::focusNextPrevChild(next);
    vrniFokus = false;
    if (!preveri(f))
        return true;
    // A check that wants the focus back (a bank that is no partner, a date that is no date) keeps it
    // here: its message box took the window's activation, and a focus moved now would land in the
    // next field once the window is active again.
    if (vrniFokus) {
        poOdhodu(f, *p);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

bool OknoZaposlenih::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->window() != this || m_zapiranje)
            return false;
        // The control the click gives the focus to.
        QWidget *cilj = w;
        while (cilj && cilj != this && !(cilj->focusPolicy() & Qt::ClickFocus) &&
               !qobject_cast<QTabBar *>(cilj))
            cilj = cilj->parentWidget();
        if (!cilj || cilj == this)
            return false;
        const bool vMrezo = cilj == Tabela || Tabela->isAncestorOf(cilj);
        // The field the click leaves: the one the focus left on its way here, else the focus.
        QWidget *f = m_zapusceno ? m_zapusceno.data() : QApplication::focusWidget();
        m_zapusceno = nullptr;
        // Checked as Tab and Enter check it, changed or not: a stored value may name a code
        // deleted from its list since.
        if (f && f != cilj && !f->isAncestorOf(cilj) && najdi(f) && cilj != opusti && cilj != zapri) {
            if (!zapusti(f))
                return true;
        }
        if (vMrezo && urejanje()) {
            opusti->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    Polje *p = najdi(o);
    if (o == Tabela && e->type() == QEvent::FocusIn && urejanje()) {
        QTimer::singleShot(0, opusti, [this] { opusti->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    if (!p)
        return QWidget::eventFilter(o, e);
    auto *w = static_cast<QWidget *>(o);
    switch (e->type()) {
    case QEvent::KeyPress:
        return tipka(w, *p, static_cast<QKeyEvent *>(e));
    case QEvent::FocusIn:
        pridobljenFokus(w, static_cast<QFocusEvent *>(e)->reason());
        break;
    case QEvent::FocusOut:
        izgubljenFokus(w, static_cast<QFocusEvent *>(e)->reason());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

bool OknoZaposlenih::tipka(QWidget *w, Polje &p, QKeyEvent *k)
{
    const QString ime = w->objectName();
    if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) && qobject_cast<LookupCombo *>(w) &&
        !(k->modifiers() & Qt::AltModifier)) {
        odpriIzbor(w);
        return true;
    }
    if (k->key() == Qt::Key_Insert)
        return false;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (p.tipke == Brez)
        return false;
    const QString t = k->text();
    const ushort koda = t.isEmpty() ? 0 : t.at(0).unicode();
    if ((p.tipke == N || p.tipke == Nt || p.tipke == C) && koda > 57)
        return true;
    if (enter) {
        RWINI1::posljiTipke(QStringLiteral("{tab}"));
        return true;
    }
    if (koda < 32)
        return false;
    // The typing limit of a code field, unless the typed key replaces a selection.
    if (p.maks > 0) {
        auto *c = qobject_cast<QComboBox *>(w);
        if (c && c->lineEdit() && !c->lineEdit()->hasSelectedText() && c->currentText().size() >= p.maks)
            return true;
    }
    QString nov;
    if (p.tipke == U && koda > 90) {
        const QString v = t.toUpper();
        if (v != t)
            nov = v;
    } else if (p.tipke == N && koda == 46) {
        nov = QStringLiteral(",");
    }
    if (nov.isEmpty())
        return false;
    // The replaced character passes the rules again and is let through unchanged.
    posljiZamenjano(w, k, nov);
    return true;
}

void OknoZaposlenih::pridobljenFokus(QWidget *w, Qt::FocusReason r)
{
    Polje *p = najdi(w);
    if (!p)
        return;
    m_zadnjePolje = w;
    pokaziStran(w);
    const QString ime = w->objectName();
    if (ime == QLatin1String("oznaka") && rs.isOpen() && rs.eof() && r != Qt::ActiveWindowFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (rs.isOpen() && rs.eof())
                Novaknjizba();
        });
    if ((ime == QLatin1String("solajsava") || ime == QLatin1String("oolajsava") ||
         ime == QLatin1String("polajsava")) &&
        osveziOlajsave) {
        try {
            izborOlajsave.requery();
        } catch (const db::DbError &) {
        }
        osveziOlajsave = false;
    }
    if (m_kratko && ime == QLatin1String("PostneStevilke") && osveziPoste) {
        try {
            izborPoste.requery();
        } catch (const db::DbError &) {
        }
        osveziPoste = false;
    }
    const int koliko = p->datum ? 10 : p->izberi;
    if (koliko > 0) {
        auto *e = qobject_cast<QLineEdit *>(w);
        QPointer<QLineEdit> ep = e;
        auto izberi = [ep, koliko] {
            if (ep && ep->hasFocus())
                ep->setSelection(0, std::min<int>(koliko, int(ep->displayText().size())));
        };
        if (e) {
            izberi();
            QTimer::singleShot(0, e, izberi); // a click places the cursor after the focus arrives
        }
    }
}

void OknoZaposlenih::pokaziStran(QWidget *w)
{
    // The window sends the focus into a field of a page not shown (a new employee's number, a field
    // the save check names): its page comes forward, so that what is typed next is seen where it goes.
    for (QWidget *s = w; s && s != this; s = s->parentWidget()) {
        QWidget *sklad = s->parentWidget();
        auto *zavihki = qobject_cast<QTabWidget *>(sklad ? sklad->parentWidget() : nullptr);
        if (zavihki && zavihki->indexOf(s) >= 0 && zavihki->currentWidget() != s)
            zavihki->setCurrentWidget(s);
    }
}

void OknoZaposlenih::izgubljenFokus(QWidget *w, Qt::FocusReason r)
{
    // A picker, a message box or another window took the focus: the field is not left.
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || m_zapiranje)
        return;
    Polje *p = najdi(w);
    if (!p)
        return;
    // Tab and Enter checked the field before the focus moved (focusNextPrevChild); a click or an
    // access letter moves it first: the field is checked, and only then written, when the click
    // arrives or once the focus has settled.
    QWidget *naprej = QApplication::focusWidget();
    if ((r == Qt::MouseFocusReason || r == Qt::ShortcutFocusReason) && (naprej == opusti || naprej == zapri))
        return; // unchecked, so not written: Cancel drops it, Save checks it first
    if ((r == Qt::MouseFocusReason || r == Qt::ShortcutFocusReason) && !m_vPreverjanju) {
        m_zapusceno = w;
        QPointer<QWidget> polje = w;
        QTimer::singleShot(0, this, [this, polje] {
            if (polje && m_zapusceno == polje) {
                m_zapusceno = nullptr;
                zapusti(polje);
            }
        });
        return;
    }
    if (!poOdhodu(w, *p))
        return;
    if (w == m_predajShrani[0] || w == m_predajShrani[1])
        QTimer::singleShot(0, shrani, [this] { shrani->setFocus(Qt::OtherFocusReason); });
}

bool OknoZaposlenih::zapusti(QWidget *w)
{
    Polje *p = najdi(w);
    if (!p || !isVisible())
        return true;
    if (!preveri(w)) {
        fokusKasneje(this, w);
        return false;
    }
    return poOdhodu(w, *p);
}

bool OknoZaposlenih::poOdhodu(QWidget *w, Polje &p)
{
    zapisiPolje(p);
    const QString ime = w->objectName();
    if (p.datum || ime == QLatin1String("Banka") || ime == QLatin1String("bankanak")) {
        if (vrniFokus) {
            vrniFokus = false;
            fokusKasneje(this, w);
            return false;
        }
    }
    if (ime == QLatin1String("Banka") && rs.isOpen() && !rs.eof() && rs.hasField("bankanak") &&
        zubs::jePrazno(rs.value("bankanak"))) {
        // An empty bank is copied as the empty text, never as Null.
        const QString banka = besediloPolja(w);
        rs.setValue("bankanak", QVariant(banka.isEmpty() ? QString(QLatin1String("")) : banka));
        if (QWidget *nak = polje(QStringLiteral("bankanak")))
            nastaviBesedilo(nak, banka);
    }
    return true;
}

bool OknoZaposlenih::preveriSpremenjena()
{
    const QWidget *zapusceno = m_zapusceno ? m_zapusceno.data() : QApplication::focusWidget();
    m_zapusceno = nullptr;
    for (int i = 0; i < m_polja.size(); ++i) {
        Polje &p = m_polja[i];
        if (!p.spremenjeno || !p.vezano || !p.w || !p.w->isEnabled() || (!p.zavrnjeno && p.w != zapusceno))
            continue;
        QPointer<QWidget> w = p.w;
        vrniFokus = false;
        const bool sprejeto = preveri(w);
        // A date that is no date is refused by a beep and the focus, not by the check's answer.
        if (!sprejeto || vrniFokus) {
            vrniFokus = false;
            if (w)
                w->setFocus(Qt::OtherFocusReason);
            return false;
        }
        zapisiPolje(m_polja[i]);
    }
    return true;
}

void OknoZaposlenih::closeEvent(QCloseEvent *e)
{
    m_zapiranje = true;
    QApplication::restoreOverrideCursor();
    // Any way of closing but "Zapri" discards an open edit without a question.
    try {
        if (rs.isOpen() && rs.editMode() != db::adEditNone)
            rs.cancelBatch();
    } catch (const db::DbError &) {
    }
    if (GridR::instance().isVisible())
        GridR::instance().close();
    e->accept();
}

bool OknoZaposlenih::imaNeshranjenZapis() const
{
    if (!rs.isOpen() || rs.bof() || rs.eof() || !urejanje())
        return false;
    // A stored employee's row is changed only by a value that differs (a field left, a grid cell); a row
    // begun and not typed into holds what the window put there, as "Opusti" counts it.
    return rs.editMode() == db::adEditInProgress || stanje() != m_prikazano;
}

bool OknoZaposlenih::zapriKljub(rv::ui::Zapiranje zakaj)
{
    if (!isVisible() || !imaNeshranjenZapis())
        return true;
    return rv::ui::zapriKljubNeshranjenemu(this, zakaj, windowTitle().trimmed());
}

bool OknoZaposlenih::opozoriNaUrejanje()
{
    if (!rs.isOpen() || rs.eof() || !urejanje())
        return false;
    rv::sporocilo::pokazi(
        QStringLiteral("Trenuten zapis še ni shranjen! \rIzberi najprej gumb SHRANI ali OPUSTI"),
        rv::sporocilo::Informacija, QStringLiteral("Opozorilo!"), this);
    return true;
}

void OknoZaposlenih::zapri_Click()
{
    if (opozoriNaUrejanje())
        return;
    m_posel->zapriPoCakajocih(windowTitle().trimmed());
}

void OknoZaposlenih::sporoci(const QString &besedilo, const QString &naslov)
{
    rv::sporocilo::pokazi(besedilo, rv::sporocilo::OK, naslov, this);
}

QGroupBox *OknoZaposlenih::okvir(const QString &ime, const QString &naslov, QWidget *stars, QGridLayout **g)
{
    auto *o = new QGroupBox(naslov, stars);
    o->setObjectName(ime);
    *g = new QGridLayout(o);
    (*g)->setContentsMargins(6, 4, 6, 4);
    (*g)->setHorizontalSpacing(6);
    (*g)->setVerticalSpacing(3);
    return o;
}

QVBoxLayout *OknoZaposlenih::zacniPostavitev(const QString &ime, const QString &naslov, QWidget **vrh,
                                             QWidget **dno)
{
    setObjectName(ime);
    setWindowTitle(naslov);
    auto *glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(6, 4, 6, 6);
    glavni->setSpacing(4);
    *vrh = new QWidget(this);
    *dno = new QWidget(this);
    zgradiSkupno(*vrh, *dno);
    return glavni;
}

void OknoZaposlenih::vrsticaPodNapisi(QGridLayout *g, QWidget *stars, const QStringList &napisi,
                                      const QList<QWidget *> &polja)
{
    for (int i = 0; i < polja.size(); ++i) {
        g->addWidget(new QLabel(napisi[i], stars), 0, i);
        g->addWidget(polja[i], 1, i);
    }
    g->setColumnStretch(1, 3);
    g->setColumnStretch(2, 2);
}

QLabel *napis(const QString &t, QWidget *stars, const QString &ime)
{
    auto *l = new QLabel(t, stars);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!ime.isEmpty())
        l->setObjectName(ime);
    return l;
}

void celica(QGridLayout *g, int vrsta, int stolpec, QLabel *l, QWidget *w, QWidget *gumb, QWidget *tretji)
{
    g->addWidget(l, vrsta, stolpec);
    if (!gumb && !tretji) {
        g->addWidget(w, vrsta, stolpec + 1);
        return;
    }
    auto *h = new QHBoxLayout;
    h->setSpacing(2);
    h->addWidget(w, 1);
    if (gumb)
        h->addWidget(gumb);
    if (tretji)
        h->addWidget(tretji, 2);
    g->addLayout(h, vrsta, stolpec + 1);
}

void celica(QGridLayout *g, int vrsta, int stolpec, const QString &t, QWidget *w, QWidget *gumb,
            QWidget *tretji)
{
    celica(g, vrsta, stolpec, napis(t, w->parentWidget()), w, gumb, tretji);
}
