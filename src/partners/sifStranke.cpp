#include "sifStranke.h"

#include "DIALER.h"
#include "Okna.h"
#include "PrenosTabele.h"
#include "Session.h"
#include "Seznami.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "Stevilcenje.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "frmVStranke.h"
#include "text/zubs_text.h"
#include "ui/Obvestila.h"
#include "ui/Sporocilo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTime>
#include <QToolBar>

namespace partners
{

namespace sp = rv::sporocilo;
using codelists::Izid;
using codelists::Nastavitve;
using codelists::Sifrant;
using codelists::Stolpec;

namespace
{

const QString numericnoBranje = QStringLiteral("Select *  from partner ORDER BY VAL(IDEPA) ");
// ISNUMERIC takes "-", "$" or "1d2", which CAST then refuses and the list would not open: only codes
// of digits alone are read as numbers, the rest sort as 0 as VAL gives them.
const QString numericnoBranjeSql = QStringLiteral(
    "Select * from partner ORDER BY CASE WHEN LTRIM(RTRIM(IDEPA)) <> '' AND LTRIM(RTRIM(IDEPA)) "
    "NOT LIKE '%[^0-9]%' THEN CAST(IDEPA AS FLOAT) ELSE 0 END ");

bool prazen(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

void zakljuciNovVnos(Sifrant &w);

// While the editor the list opened is shown, the list's partner is being edited there
// and the list stays open.
class Urejanje : public QObject
{
public:
    explicit Urejanje(Sifrant &w) : QObject(&w), m_w(w) {}
    void spremljaj(QWidget *urejevalnik)
    {
        m_urejevalnik = urejevalnik;
        urejevalnik->installEventFilter(this);
        m_w.setProperty("Vazur", true);
    }
    // The editor the list opened, while it exists.
    frmVStranke *urejevalnik() const { return qobject_cast<frmVStranke *>(m_urejevalnik.data()); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && o == m_urejevalnik && !m_urejevalnik->isVisible())
            m_w.setProperty("Vazur", false);
        return false;
    }

private:
    Sifrant &m_w;
    QPointer<QWidget> m_urejevalnik;
};

// Keystrokes of the grid in browse mode go to the type-ahead search.
class Tipkanje : public QObject
{
public:
    Tipkanje(Sifrant &w, std::function<void(QChar)> znak) : QObject(&w), m_w(w), m_znak(std::move(znak)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The event type first: while the window is being destroyed its grid still gets hide events.
        if (e->type() != QEvent::KeyPress || o != m_w.Tabela || m_w.vnos())
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // Delete is no character typed (some keyboards give it the DEL character as text): it stays
        // the grid's row deletion.
        if (k->key() == Qt::Key_F5 || k->key() == Qt::Key_F3 || k->key() == Qt::Key_Delete ||
            k->text().isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        m_znak(k->text().at(0));
        return k->text().at(0).unicode() >= 32;
    }

private:
    Sifrant &m_w;
    std::function<void(QChar)> m_znak;
};

class Stranke : public codelists::Razsiritev
{
public:
    void namesti(Sifrant &w) override
    {
        m_w = &w;
        w.setProperty("Vazur", false);
        m_urejanje = new Urejanje(w);
        // The editor's edit ended, saved or dropped: the grid follows the recordset again.
        rv::ui::Obvestila::poslusaj(rv::ui::Sprememba::Partnerji, &w, [&w] {
            zakljuciNovVnos(w);
            w.Gumbi->setEnabled(true);
        });
        w.Tabela->installEventFilter(new Tipkanje(w, [this](QChar c) { isci(c); }));
        w.Tabela->horizontalHeader()->setSectionsClickable(true);
        // Column widths follow the rows the window shows, not every partner of a long register.
        w.Tabela->horizontalHeader()->setResizeContentsPrecision(30);
        QObject::connect(w.Tabela->horizontalHeader(), &QHeaderView::sectionClicked, &w,
                         [this](int k) { klikGlave(k); });
        zgradiMeni(w);
    }
    void poOdprtju(Sifrant &w) override
    {
        w.sortPolje = QStringLiteral("Idepa");
        w.Tabela->horizontalHeader()->setSectionsClickable(true);
    }
    bool ukaz(Sifrant &w, const QString &opis) override
    {
        if (opis == QLatin1String("Vnos")) {
            w.Gumbi->setEnabled(false);
            NovVnos(w);
        } else if (opis == QLatin1String("Postavke")) {
            Postavke(w);
        } else if (opis == QLatin1String("Tiskanje")) {
            if (naVrstici())
                w.tiskaj();
        } else if (opis == QLatin1String("Kuverta")) {
            odpriZRs(QStringLiteral("kuverta"));
        } else if (opis == QLatin1String("Dopis")) {
            odpriZRs(QStringLiteral("DOPISI"));
        } else if (opis == QLatin1String("Dogovori")) {
            odpriZRs(QStringLiteral("Dogovori"));
        } else if (opis == QLatin1String("Klici")) {
            KLICI(w);
        } else if (opis == QLatin1String("Word")) {
            codelists::prenesiVWord({QStringLiteral("Partnerji"), w.rs(), w.Tabela, {}, &w, w.prikazPolj()});
        } else if (opis == QLatin1String("Excel")) {
            codelists::prenesiVExcel({QStringLiteral("Partnerji"), w.rs(), w.Tabela, {}, &w, w.prikazPolj()});
        } else if (opis == QLatin1String("posodobi")) {
        } else {
            return false;
        }
        if (!m_nova)
            w.Gumbi->setEnabled(true);
        return true;
    }
    std::optional<Izid> preveriCelico(Sifrant &w, int k, const QVariant &v) override
    {
        Izid izid;
        izid.povrni = true;
        const int r = w.trenutnaVrstica();
        const bool nova = w.model()->jeNova(r);
        const int kljuc = w.stolpec(QStringLiteral("idepa"));
        if (k == kljuc) {
            // A stored partner's number never changes; a new one must not be taken.
            if (!nova || codelists::prazno(v) || najdenPartner(v.toString()))
                izid.zavrni({});
            return izid;
        }
        if (codelists::prazno(w.model()->vrednost(r, kljuc))) {
            izid.zavrni({});
            return izid;
        }
        return std::nullopt;
    }
    bool urejljivo(const Sifrant &w, int, int k) const override
    {
        return k != w.stolpec(QStringLiteral("idepa"));
    }
    void gumbCelice(Sifrant &w, int k) override
    {
        // "Zavezanec" flips in edit mode.
        if (!w.vnos() || k != w.stolpec(QStringLiteral("Zavezanec")))
            return;
        const int r = w.trenutnaVrstica();
        if (r < 0 || w.model()->jeNova(r))
            return;
        for (QLineEdit *e : w.Tabela->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                QMetaObject::invokeMethod(
                    w.Tabela, "closeEditor", Q_ARG(QWidget *, e),
                    Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        const QVariant v = w.model()->vrednost(r, k);
        w.model()->zapisi(r, k, QVariant(!(v.isValid() && !v.isNull() && v.toBool())));
    }
    void obAktivaciji(Sifrant &w) override
    {
        db::Recordset *rs = w.rs();
        if (rs->isOpen() && rs->recordCount() <= 0) {
            try {
                rs->requery();
            } catch (const db::DbError &) {
                // An empty list that cannot be read again stays empty.
            }
            w.model()->osvezi();
        }
        w.Tabela->setFocus();
        w.Gumbi->setEnabled(true);
    }
    bool brisi(Sifrant &w) override
    {
        if (naVrstici())
            brisiVrstico(w);
        return true;
    }
    void predPremikom(Sifrant &w) override
    {
        // Moving off a new partner abandons it: the row is never stored by the move.
        if (!m_nova || m_opuscam)
            return;
        frmVStranke *ed = m_urejanje->urejevalnik();
        if (!ed || !ed->Novi)
            return;
        m_opuscam = true;
        db::Recordset *rs = w.rs();
        m_nova = false;
        try {
            if (rs->editMode() != db::adEditNone)
                rs->cancelUpdate();
        } catch (const db::DbError &) {
            // The new row was never stored; its edit goes with the window.
        }
        ed->Novi = false;
        ed->close();
        w.Gumbi->setEnabled(true);
        m_opuscam = false;
        m_vrniVrstico = true;
    }
    void obPremiku(Sifrant &w) override
    {
        // The cancelled row's reset cleared the grid's cursor; it goes where the recordset went.
        if (!m_vrniVrstico)
            return;
        m_vrniVrstico = false;
        db::Recordset *rs = w.rs();
        if (!w.Tabela->currentIndex().isValid() && rs->isOpen() && !rs->bof() && !rs->eof())
            w.Tabela->setCurrentIndex(w.model()->index(rs->absolutePosition() - 1, 0));
    }
    bool zapiranje(Sifrant &w) override
    {
        if (w.property("Vazur").toBool()) {
            if (frmVStranke *ed = m_urejanje->urejevalnik()) {
                ed->raise();
                ed->activateWindow();
            }
            return false;
        }
        w.Gumbi->setEnabled(true);
        return true;
    }

    // The look-up asks the table itself, so partners stored meanwhile by others count too.
    bool najdenPartner(const QString &sifra)
    {
        try {
            db::Connection *cn = m_w->povezava();
            return !cn || partnerObstaja(*cn, sifra);
        } catch (const db::DbError &) {
            // When the file cannot say, the code is refused rather than stored twice.
            return true;
        }
    }
    bool naVrstici() const
    {
        db::Recordset *rs = m_w->rs();
        return rs->isOpen() && !rs->bof() && !rs->eof();
    }
    void odpriZRs(const QString &ime)
    {
        Sifrant &w = *m_w;
        QWidget *o = app::Okna::odpri(ime, app::VhodSeznama{w.deljenRs()});
        if (!o)
            niNaVoljo(&w);
    }
    void isci(QChar c)
    {
        Sifrant &w = *m_w;
        if (c.unicode() < 32) {
            m_buffer = QStringLiteral(" ");
            return;
        }
        const double zdaj = uraIskanja()();
        if (zdaj - m_zadnja > 1.0 || m_buffer == QLatin1String(" "))
            m_buffer = c;
        else
            m_buffer += c;
        db::Recordset *rs = w.rs();
        const QModelIndex i = w.Tabela->currentIndex();
        if (rs->isOpen() && rs->recordCount() > 0 && i.isValid()) {
            const db::Bookmark prej = rs->bookmark();
            try {
                QString b = m_buffer;
                b.replace(QLatin1Char('\''), QStringLiteral("''"));
                rs->moveFirst();
                if (!rs->find(rs->field(i.column()).name + QStringLiteral(" like '") + b +
                                  QStringLiteral("%'"),
                              0, db::adSearchForward) ||
                    rs->eof())
                    rs->setBookmark(prej);
            } catch (const db::DbError &) {
                // A search the list cannot run leaves the row where it was.
                try {
                    rs->setBookmark(prej);
                } catch (const db::DbError &) {
                    // The row stood on is gone: the list stays where the search left it.
                }
            }
            if (!rs->eof() && !rs->bof())
                w.Tabela->setCurrentIndex(w.model()->index(rs->absolutePosition() - 1, i.column()));
        }
        m_zadnja = zdaj;
    }
    void klikGlave(int k)
    {
        Sifrant &w = *m_w;
        if (k == w.stolpec(QStringLiteral("idepa"))) {
            beriStevilcno(w);
            return;
        }
        const int r = std::max(0, w.trenutnaVrstica());
        Sortiraj(w, k);
        w.Tabela->clearSelection();
        w.Tabela->setCurrentIndex(w.model()->index(std::min(r, w.model()->rowCount() - 1), k));
    }
    void zgradiMeni(Sifrant &w)
    {
        QMenu *m = w.menuBar()->addMenu(QStringLiteral("Š&ifrant"));
        m->setObjectName(QStringLiteral("mnu"));
        QMenu *tisk = m->addMenu(QStringLiteral("&Tiskanje"));
        tisk->setObjectName(QStringLiteral("mnutisk"));
        auto dodaj = [&w](QMenu *v, const char *ime, const QString &napis, auto f) {
            QAction *a = v->addAction(napis);
            a->setObjectName(QString::fromLatin1(ime));
            QObject::connect(a, &QAction::triggered, &w, f);
            return a;
        };
        dodaj(tisk, "mnutisktab", QStringLiteral("Izpis tabele"),
              [this] { m_w->gumb(QStringLiteral("Tiskanje")); });
        dodaj(tisk, "mnutiskpar", QStringLiteral("Izpis s parametri"), [this] {
            if (!app::Okna::odpri(QStringLiteral("Izpis_part")))
                niNaVoljo(m_w);
        });
        dodaj(tisk, "mnutiskkuv", QStringLiteral("Izpis naslovov"),
              [this] { m_w->gumb(QStringLiteral("Kuverta")); });
        dodaj(tisk, "mnutiskdop", QStringLiteral("Izpis dopisov"),
              [this] { m_w->gumb(QStringLiteral("Dopis")); });
        dodaj(m, "mnunovi", QStringLiteral("&Nov vnos"), [this] { NovVnos(*m_w); });
        dodaj(m, "mnupostavke", QStringLiteral("&Ažuriranje"), [this] {
            Postavke(*m_w);
        })->setShortcut(QKeySequence(Qt::Key_F5));
        dodaj(m, "mnuisci", QStringLiteral("Iskanje"), [this] {
            m_w->Najdi();
        })->setShortcut(QKeySequence(Qt::Key_F3));
        dodaj(m, "mnusort", QStringLiteral("Sortiranje"), [this] { Sortiraj(*m_w); });
        dodaj(m, "mnufilter", QStringLiteral("Filter"), [this] { filtriraj(); });
        dodaj(m, "mnuklic", QStringLiteral("Telefonski klic"), [this] { KLICI(*m_w); });
        dodaj(m, "mnudogovor", QStringLiteral("Dogovori"), [this] { odpriZRs(QStringLiteral("Dogovori")); });
        dodaj(m, "mnupretvori", QStringLiteral("Pretvorba davčnih v ID številke"),
              [this] { pretvoriDavcne(*m_w); });
        m->addSeparator();
        dodaj(m, "mnuzapri", QStringLiteral("Zapri"), [this] { m_w->close(); });
    }
    void filtriraj()
    {
        if (m_w->rs()->isOpen() && m_w->rs()->recordCount() > 0)
            m_w->Filtrira();
    }

    Sifrant *m_w = nullptr;
    Urejanje *m_urejanje = nullptr;
    bool m_nova = false;
    bool m_opuscam = false;
    bool m_vrniVrstico = false;
    QString m_buffer = QStringLiteral(" ");
    double m_zadnja = 0;
};

Stranke *stranke(const Sifrant &w)
{
    return dynamic_cast<Stranke *>(w.razsiritev());
}

// The editor takes its members from the list and shows the row; the list follows it while it is shown.
void pokaziUrejevalnik(Sifrant &w, bool novi, const QVariant &oldrec, const QString &naslov, bool zaklenjen)
{
    QWidget *ed = app::Okna::odpri(QStringLiteral("frmVStranke"),
                                   frmVStranke::Vhod{w.deljenRs(), novi, oldrec, zaklenjen, naslov});
    if (!ed)
        return;
    if (Stranke *s = stranke(w))
        s->m_urejanje->spremljaj(ed);
}

// The editor's edit is over: the new entry too; the grid follows the recordset.
void zakljuciNovVnos(Sifrant &w)
{
    Stranke *s = stranke(w);
    if (!s)
        return;
    s->m_nova = false;
    s->m_opuscam = true;
    w.model()->osvezi();
    db::Recordset *rs = w.rs();
    if (rs->isOpen() && !rs->bof() && !rs->eof())
        w.Tabela->setCurrentIndex(w.model()->index(rs->absolutePosition() - 1, 0));
    s->m_opuscam = false;
}

} // namespace

std::function<double()> &uraIskanja()
{
    static std::function<double()> ura = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
    return ura;
}

void niNaVoljo(QWidget *stars)
{
    sp::pokazi(QStringLiteral("Funkcija še ni na voljo."), sp::Informacija, QStringLiteral("Obvestilo"),
               stars);
}

void brisiVrstico(Sifrant &w)
{
    db::Recordset *rs = w.rs();
    const int r = w.trenutnaVrstica();
    if (!rs->isOpen() || r < 0 || r >= w.model()->steviloZapisov())
        return;
    const int k = std::max(0, w.Tabela->currentIndex().column());
    w.Tabela->setEnabled(false);
    try {
        rs->setAbsolutePosition(r + 1);
        rs->deleteCurrent();
        rs->moveNext();
        if (rs->eof() && rs->recordCount() > 0)
            rs->moveLast();
    } catch (const db::DbError &e) {
        // The partner stays; the operator must know why it was not deleted.
        rv::sporocilo::pokazi(QStringLiteral("Zapisa ni mogoče brisati.\r\n") + e.description(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), &w);
    }
    w.Tabela->setEnabled(true);
    w.model()->osvezi();
    if (rs->recordCount() > 0 && !rs->eof() && !rs->bof())
        w.Tabela->setCurrentIndex(w.model()->index(rs->absolutePosition() - 1, k));
}

bool novVnos(const Sifrant &w)
{
    Stranke *s = stranke(w);
    return s && s->m_nova;
}

void NovVnos(Sifrant &w)
{
    Stranke *s = stranke(w);
    db::Recordset *rs = w.rs();
    if (!s || !rs->isOpen() || !app::Okna::jeRegistrirano(QStringLiteral("frmVStranke"))) {
        niNaVoljo(&w);
        w.Gumbi->setEnabled(true);
        return;
    }
    QVariant oldrec;
    if (rs->recordCount() > 0 && !rs->bof() && !rs->eof())
        oldrec = rs->bookmark();
    try {
        if (rs->editMode() != db::adEditNone)
            rs->cancelUpdate();
        rs->addNew();
        rs->setValue(QStringLiteral("Idepa"), samodejnaSifra);
    } catch (const db::DbError &e) {
        w.napakaTabele(e.number(), e.description());
        w.Gumbi->setEnabled(true);
        return;
    }
    s->m_nova = true;
    s->m_opuscam = true;
    w.model()->osvezi();
    const int r = rs->absolutePosition() - 1;
    if (r >= 0)
        w.Tabela->setCurrentIndex(w.model()->index(r, 0));
    s->m_opuscam = false;
    pokaziUrejevalnik(w, true, oldrec, QStringLiteral("VNOS PODATKOV "), false);
}

void sprejmi(Sifrant &w, const app::VhodStrank &vhod)
{
    db::Recordset *rs = w.rs();
    if (!rs->isOpen())
        return;
    if (vhod.skupina) {
        try {
            rs->setFilter(QStringLiteral("Skupina like '*") + zubs::sqlBesedilo(*vhod.skupina) +
                          QStringLiteral("*'"));
        } catch (const db::DbError &) {
            // The partner list then shows every partner rather than those of the group.
        }
        w.model()->osvezi();
        if (w.model()->rowCount() > 0)
            w.Tabela->setCurrentIndex(w.model()->index(0, 0));
    }
    if (vhod.idepa) {
        const QString idepa = *vhod.idepa;
        try {
            if (!rs->find(QStringLiteral("idepa='") + zubs::sqlBesedilo(idepa) + QStringLiteral("'"), 0,
                          db::adSearchForward) &&
                rs->recordCount() > 0)
                rs->moveLast();
        } catch (const db::DbError &) {
            // The list then stays on its row.
        }
        // The grid's highlighted row follows the partner the list now stands on.
        if (!rs->bof() && !rs->eof())
            w.Tabela->setCurrentIndex(
                w.model()->index(rs->absolutePosition() - 1, std::max(0, w.Tabela->currentIndex().column())));
    }
}

void Postavke(Sifrant &w)
{
    Stranke *s = stranke(w);
    db::Recordset *rs = w.rs();
    if (!s || w.trenutnaVrstica() < 0 || !rs->isOpen() || rs->bof() || rs->eof())
        return;
    if (!app::Okna::jeRegistrirano(QStringLiteral("frmVStranke"))) {
        niNaVoljo(&w);
        return;
    }
    s->m_nova = false;
    pokaziUrejevalnik(w, false, rs->bookmark(), QStringLiteral("AŽURIRANJE PODATKOV "), true);
}

void Sortiraj(Sifrant &w, int stp)
{
    const QModelIndex i = w.Tabela->currentIndex();
    if (stp < 0)
        stp = i.isValid() ? i.column() : -1;
    if (stp < 0 || !w.rs()->isOpen())
        return;
    w.Tabela->setCurrentIndex(w.model()->index(std::max(0, i.row()), stp));
    w.Sortiraj();
}

void beriStevilcno(Sifrant &w)
{
    db::Recordset *rs = w.rs();
    const bool sql = rv::Session::current().sqlPartner;
    const int k = std::max(0, w.Tabela->currentIndex().column());
    try {
        db::Connection *cn = w.povezava();
        rs->close();
        w.sqlSifranta = numericnoBranje;
        rs->open(sql ? numericnoBranjeSql : numericnoBranje, cn, db::adLockOptimistic, db::adCmdText);
    } catch (const db::DbError &e) {
        w.napakaTabele(e.number(), e.description());
    }
    w.sortPolje.clear();
    w.model()->osvezi();
    if (w.model()->rowCount() > 0)
        w.Tabela->setCurrentIndex(w.model()->index(0, k));
}

void KLICI(Sifrant &w)
{
    db::Recordset *rs = w.rs();
    if (!rs->isOpen() || rs->bof() || rs->eof())
        return;
    auto besedilo = [rs](const char *polje) {
        const QVariant v = rs->value(polje);
        return prazen(v) ? QString() : v.toString();
    };
    DIALER::Vhod klic;
    for (const char *t : {"Telefon1", "Telefon2", "Telefon3"}) {
        const QString s = besedilo(t);
        if (QString::compare(s, QStringLiteral(" ")) > 0)
            klic.telefoni << s;
    }
    klic.firma = besedilo("Naziv");
    klic.oseba = besedilo("Konos1").trimmed() + QStringLiteral(", ") + besedilo("Konos2").trimmed() +
                 QStringLiteral(", ") + besedilo("Konos3").trimmed();
    klic.indat = QStringLiteral("IN.GSM");
    klic.outdat = QStringLiteral("OUT.GSM");
    QWidget *d = app::Okna::odpri(QStringLiteral("DIALER"), klic);
    if (!d) {
        niNaVoljo(&w);
        return;
    }
    d->show();
    d->raise();
}

void pretvoriDavcne(Sifrant &w)
{
    const int odg =
        w.sporoci(QStringLiteral("Izbrali ste avtomatsko pretvorno vseh davčnih številk v ID številke. "
                                 "Vsem 8 mestnim davčnim številkam se bo dodala predpona SI.\r"
                                 "Ste prepričani, da želite nadaljavati?"),
                  sp::DaNePreklici | sp::Vprasanje | sp::Nevarno, QStringLiteral("Opozorilo"));
    if (odg != sp::Da)
        return;
    db::Connection *cn = w.povezava();
    if (!cn)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // A number stored with trailing blanks is taken on both back ends alike (the server's len
        // ignores them) and written without them.
        if (cn->isSqlServer())
            cn->execute(QStringLiteral(
                "update partner set davst = 'SI' + rtrim(davst) where len(rtrim(davst)) = 8 "));
        else
            cn->execute(
                QStringLiteral("update partner set davst= 'SI' & rtrim(davst) where len(rtrim(davst))=8 "));
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        w.napakaTabele(e.number(), e.description());
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    w.ponovnoBeri();
    QApplication::restoreOverrideCursor();
}

Nastavitve nastavitvePartnerjev(const QString &ime, const QString &naslov, int sirinaOkna,
                                const QString &poizvedba, const QString &sortPolje, const QString &iskanje,
                                int filterKontekst)
{
    Nastavitve n;
    n.ime = ime;
    n.naslov = naslov;
    n.sirinaOkna = sirinaOkna;
    n.visinaOkna = 5250;
    n.baza = codelists::Baza::Partner;
    n.poizvedba = poizvedba;
    n.sortPolje = sortPolje;
    n.iskanje = iskanje;
    n.preveriPrazenKljuc = false;
    n.preveriVrstico = false;
    n.meni = false;
    // The grid deletes a row marked at its selector while editing allows it.
    n.brisanjeVTabeli = true;
    n.filterKontekst = filterKontekst;
    return n;
}

Sifrant *ustvariSifStranke()
{
    using codelists::stolpecOkna;
    Nastavitve n = nastavitvePartnerjev(QStringLiteral("sifStranke"), QStringLiteral("Poslovni partnerji"),
                                        8715, QStringLiteral("SELECT * FROM PARTNER "),
                                        QStringLiteral("Idepa"), QStringLiteral("najdiPartnerja"), 2);
    n.stolpci = {stolpecOkna("Idepa", "Šifra", 900),
                 stolpecOkna("Naziv", "Naziv", 2800),
                 stolpecOkna("Konos1", "Kontaktna oseba", 1500),
                 stolpecOkna("Ulica", "Ulica", 2000),
                 stolpecOkna("Posta", "Pošta", 700),
                 stolpecOkna("Kraj", "Kraj", 1500),
                 stolpecOkna("Ziro", "Žiro račun", 2200),
                 stolpecOkna("Davst", "Davčna številka", 1300),
                 stolpecOkna("Zavezanec", "Zavezanec", 900, codelists::oblika::DaNe(QString()), true),
                 stolpecOkna("Telefon1", "Telefon1", 1200),
                 stolpecOkna("Telefon2", "Telefon2", 1200),
                 stolpecOkna("Telefon3", "Telefon3", 1200),
                 stolpecOkna("Fax", "Fax", 1200),
                 stolpecOkna("Email", "Email", 1800),
                 stolpecOkna("Valuta", "Valuta", 600),
                 stolpecOkna("Skupina", "Skupina", 800),
                 stolpecOkna("Oznaka", "Oznaka", 800),
                 stolpecOkna("nacin", "Dekada", 700)};
    n.velike = {0, 14, 15};
    n.dolzina = codelists::razen(18, {});
    n.brskanje = true;
    n.porociloKontrole = true;
    // The editor, the letters and the envelopes move the list's partner.
    n.slediZapisu = true;
    n.gumbi = {
        {QStringLiteral("Tiskanje"), QStringLiteral("Tiskanje"), true, {}},
        {QStringLiteral("Kuverta"), QStringLiteral("Izpis naslovov"), false, {}, QStyle::SP_DirLinkIcon},
        {QStringLiteral("Dopis"), QStringLiteral("Izpis dopisov"), true, {}, QStyle::SP_FileLinkIcon},
        {QStringLiteral("Vnos"), QStringLiteral("Nova stranka"), false, {}},
        {QStringLiteral("Postavke"), QStringLiteral("Postavke"), true, {}},
        {QStringLiteral("Iskanje"), QStringLiteral("Iskanje"), false, {}},
        {QStringLiteral("Sortiranje"), QStringLiteral("Sortiranje"), false, {}},
        {QStringLiteral("Filtriranje"), QStringLiteral("Filtriranje"), true, {}},
        {QStringLiteral("Brisanje"), QStringLiteral("Brisanje"), true, {}},
        {QStringLiteral("posodobi"), QStringLiteral("Posodobi"), true, QStringLiteral("Posodobi")},
        {QStringLiteral("Word"), QStringLiteral("Prenos v word"), false, {}},
        {QStringLiteral("Excel"), QStringLiteral("Prenos v Excel"), true, {}},
        {QStringLiteral("Klici"), QStringLiteral("Kliči"), false, {}, QStyle::SP_MediaVolume},
        {QStringLiteral("Dogovori"), QStringLiteral("Dogovori"), true, {}, QStyle::SP_MessageBoxQuestion},
        {QStringLiteral("Citapise"), QStringLiteral("Čitanje-pisanje"), false, {}}};
    return new Sifrant(n, std::make_unique<Stranke>());
}

} // namespace partners
