#include "Sifrant.h"

#include "PrenosTabele.h"
#include "Session.h"
#include "SifrantDelegat.h"
#include "SifrantJedro.h"
#include "SifrantModel.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/GumbiOrodjarne.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace codelists
{

namespace sp = rv::sporocilo;

namespace
{
constexpr int twip = 15;

// The widest text a display format shows for the values its columns usually hold.
QString vzorec(const QString &oblika)
{
    if (oblika == oblika::Odstotek)
        return QStringLiteral("100,00");
    if (oblika == oblika::Zneski)
        return QStringLiteral("10.000,00");
    if (oblika == oblika::Datum)
        return QStringLiteral("00.00.0000");
    return QString();
}

// The list's grid: Tab and Backtab pass over the cells that take no typing (the names looked up beside
// a code), so that what the operator types next lands in a cell that takes it.
class TabelaSifranta : public QTableView
{
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction a, Qt::KeyboardModifiers m) override
    {
        const QModelIndex qt = QTableView::moveCursor(a, m);
        if (a != MoveNext && a != MovePrevious)
            return qt;
        return rv::ui::tabZaTipkanje(this, currentIndex(), qt, a == MoveNext);
    }
};

// An open cell editor (the grid's own state is not public).
bool urejaCelico(QTableView *t)
{
    for (QWidget *e : t->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            return true;
    return false;
}

} // namespace

Sifrant::Sifrant(Nastavitve nastavitve, std::unique_ptr<Razsiritev> razsiritev, QWidget *parent)
    : QMainWindow(parent), m_n(std::move(nastavitve)), m_razsiritev(std::move(razsiritev)),
      m_rs(std::make_unique<db::Recordset>())
{
    setObjectName(m_n.ime);
    setProperty("sekcijaForme", m_n.ime);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_n.naslov);
    zgradi();
    if (m_razsiritev)
        m_razsiritev->namesti(*this);
    odpri();
    m_brisanje = m_vnos;
    if (m_razsiritev)
        m_razsiritev->poOdprtju(*this);
}

Sifrant::~Sifrant()
{
    // The grid asks its model while the window's children are torn down, after these members are gone.
    if (Tabela)
        Tabela->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

Sifrant::Ukaz::Ukaz(Sifrant *okno, std::optional<rv::ui::PoselOkna::Delo> delo, bool zavrnjen)
    : m_okno(okno), m_delo(std::move(delo)), m_zavrnjen(zavrnjen)
{
    if (m_okno && m_delo)
        ++m_okno->m_ukazov;
}

Sifrant::Ukaz::Ukaz(Ukaz &&u) noexcept
    : m_okno(std::exchange(u.m_okno, nullptr)), m_delo(std::move(u.m_delo)), m_zavrnjen(u.m_zavrnjen)
{
}

Sifrant::Ukaz::~Ukaz()
{
    // The list's count goes first: the command's end may close the window, whose close stores a line
    // as a command of its own.
    if (m_okno && m_delo)
        --m_okno->m_ukazov;
    m_delo.reset();
}

Sifrant::Ukaz Sifrant::zacniUkaz(bool potreben)
{
    if (!potreben)
        return Ukaz(this, std::nullopt, false);
    rv::ui::PoselOkna &posel = rv::ui::PoselOkna::zaOkno(this);
    if (m_ukazov > 0)
        return Ukaz(this, std::optional<rv::ui::PoselOkna::Delo>(posel.pridruzi(windowTitle())), false);
    std::optional<rv::ui::PoselOkna::Delo> delo = posel.zacni(windowTitle());
    const bool zavrnjen = !delo;
    return Ukaz(this, std::move(delo), zavrnjen);
}

Sifrant::Ukaz Sifrant::pridruziUkaz()
{
    // A command of the window that calls the list's own (a re-read after its preparation) takes it in.
    rv::ui::PoselOkna &posel = rv::ui::PoselOkna::zaOkno(this);
    if (m_ukazov == 0 && posel.ukazTece())
        return Ukaz(this, std::optional<rv::ui::PoselOkna::Delo>(posel.pridruzi(windowTitle())), false);
    return zacniUkaz();
}

db::Connection *Sifrant::povezava() const
{
    if (m_n.lastnaPovezava)
        return m_n.lastnaPovezava;
    rv::Session &s = rv::Session::current();
    switch (m_n.baza) {
    case Baza::Zub:
        return s.cnZub.get();
    case Baza::Partner:
        return s.cnPartner.get();
    case Baza::RVshape:
        return s.cnRVshape ? s.cnRVshape.get() : s.cnRV.get();
    default:
        return s.cnRV.get();
    }
}

void Sifrant::zgradi()
{
    auto *central = new QWidget(this);
    auto *lay = new QVBoxLayout(central);
    lay->setContentsMargins(6, 4, 6, 2);
    lay->setSpacing(4);
    m_okvir = new QVBoxLayout;
    lay->addLayout(m_okvir);

    zgradiGumbe();
    if (m_n.meni)
        zgradiMeni();
    zgradiTabelo(central);
    lay->addWidget(Tabela, 1);
    zgradiPremike(central);
    lay->addWidget(Adoc1);
    setCentralWidget(central);
}

// The toolbar: the buttons every list has, or the list's own, with their pictures.
void Sifrant::zgradiGumbe()
{
    Gumbi = addToolBar(QStringLiteral("Gumbi"));
    Gumbi->setObjectName(QStringLiteral("Gumbi"));
    Gumbi->setMovable(false);
    Gumbi->setToolButtonStyle(Qt::ToolButtonIconOnly);
    struct G {
        const char *opis;
        QString namig;
        QStyle::StandardPixmap slika;
        bool locilo;
    };
    const QList<G> skupni = {
        {"Tiskanje", QStringLiteral("Tiskanje"), QStyle::SP_FileDialogDetailedView, true},
        {"Novi", m_n.namigNovi, QStyle::SP_FileIcon, false},
        {"Postavke", QStringLiteral("Postavke"), QStyle::SP_FileDialogListView, true},
        {"Iskanje", QStringLiteral("Iskanje"), QStyle::SP_FileDialogContentsView, false},
        {"Sortiranje", QStringLiteral("Sortiranje"), QStyle::SP_ArrowDown, false},
        {"Filtriranje", QStringLiteral("Filtriranje"), QStyle::SP_FileDialogInfoView, true},
        {"Brisanje", QStringLiteral("Brisanje"), QStyle::SP_TrashIcon, true},
        {"Word", m_n.namigWord, QStyle::SP_FileDialogStart, false},
        {"Excel", QStringLiteral("Prenos v excel"), QStyle::SP_FileDialogEnd, true},
        {"posodobi", QStringLiteral("Posodobi"), QStyle::SP_BrowserReload, true},
        {"Citapise", QStringLiteral("Čitanje-pisanje"), QStyle::SP_DialogApplyButton, false},
    };
    QList<Gumb> gumbi;
    for (const G &g : skupni) {
        const QString opis = QString::fromLatin1(g.opis);
        if (opis == QLatin1String("posodobi") && !m_n.posodobi)
            continue;
        if (opis == QLatin1String("Novi") && !m_n.meni && m_n.starejsa)
            continue;
        gumbi << Gumb{opis, g.namig, g.locilo, {}};
    }
    if (!m_n.gumbi.isEmpty())
        gumbi = m_n.gumbi;
    for (const Gumb &g : gumbi) {
        const QString opis = g.opis;
        QStyle::StandardPixmap slika = QStyle::SP_FileIcon;
        for (const G &s : skupni)
            if (opis == QLatin1String(s.opis))
                slika = s.slika;
        if (g.slika >= 0)
            slika = QStyle::StandardPixmap(g.slika);
        // The list buttons' shared pictures; the style's for a button of this list alone.
        const QIcon skupna = rv::ui::slikaGumba(opis);
        QAction *a =
            Gumbi->addAction(skupna.isNull() || g.slika >= 0 ? rv::ui::standardnaIkona(this, slika) : skupna,
                             g.napis.isEmpty() ? opis : g.napis);
        a->setObjectName(opis);
        a->setToolTip(g.namig);
        if (!g.napis.isEmpty())
            Gumbi->widgetForAction(a)->setProperty("napis", true);
        connect(a, &QAction::triggered, this, [this, opis] { gumb(opis); });
        if (opis == QLatin1String("Citapise"))
            m_citapise = a;
        if (g.locilo)
            Gumbi->addSeparator();
    }
    // Buttons that carry a caption show it beside the picture.
    for (QAction *a : Gumbi->actions())
        if (auto *b = qobject_cast<QToolButton *>(Gumbi->widgetForAction(a));
            b && b->property("napis").toBool())
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void Sifrant::zgradiMeni()
{
    mnu = menuBar()->addMenu(QStringLiteral("Š&ifrant"));
    mnu->setObjectName(QStringLiteral("mnu"));
    auto dodaj = [this](const char *ime, const QString &napis, auto f) {
        QAction *a = mnu->addAction(napis);
        a->setObjectName(QString::fromLatin1(ime));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    dodaj("mnutiskaj", QStringLiteral("Tiskanje"), [this] { tiskaj(); });
    dodaj("mnuisci", QStringLiteral("Iskanje"), [this] { Najdi(); });
    dodaj("mnusort", QStringLiteral("Sortiraj"), [this] { Sortiraj(); });
    dodaj("mnufilter", QStringLiteral("Filter"), [this] { Filtrira(); });
    QAction *storno = dodaj("mnustorno", QStringLiteral("Storniraj"), [] {});
    storno->setVisible(false);
    storno->setEnabled(false);
    m_mnuvnos = dodaj("mnuvnos", QStringLiteral("Vnos v tabelo"), [this] { preklopiVnos(); });
    m_mnuvnos->setCheckable(true);
    m_mnuvnos->setChecked(true);
    m_crta = mnu->addSeparator();
    m_crta->setObjectName(QStringLiteral("crta"));
    dodaj("mnuzapri", QStringLiteral("Zapri"), [this] { close(); });
}

void Sifrant::zgradiTabelo(QWidget *central)
{
    Tabela = new TabelaSifranta(central);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setItemDelegate(new SifrantDelegat(this));
    Tabela->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    Tabela->setSelectionBehavior(QAbstractItemView::SelectItems);
    Tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabela->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Tabela->verticalHeader()->setFixedWidth(18);
    Tabela->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    Tabela->installEventFilter(this);
    if (m_n.brisanjeVTabeli) {
        Tabela->viewport()->installEventFilter(this);
        connect(Tabela->verticalHeader(), &QHeaderView::sectionPressed, this, &Sifrant::oznaciVrstico);
        rv::ui::glavaVrsticeSama(Tabela);
    }
}

// The data control under the grid: first, previous, the record counter, next, last.
void Sifrant::zgradiPremike(QWidget *central)
{
    Adoc1 = new QWidget(central);
    Adoc1->setObjectName(QStringLiteral("Adoc1"));
    auto *nav = new QHBoxLayout(Adoc1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    auto premik = [this, nav](const char *ime, QStyle::StandardPixmap slika, auto f) {
        auto *b = new QToolButton(Adoc1);
        b->setObjectName(QString::fromLatin1(ime));
        b->setIcon(rv::ui::standardnaIkona(this, slika));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, f] {
            if (!m_rs->isOpen())
                return;
            // What the data layer refuses on the way is the data control's error, not the grid's.
            const QScopedValueRollback<bool> naGumbih(m_adoc, true);
            // A line being typed is stored before the move, as leaving it in the grid stores it;
            // one that cannot be stored keeps the cursor.
            if (m_model->jeNova(trenutnaVrstica()) && !koncajNovo())
                return;
            if (m_rs->recordCount() == 0)
                return;
            // A move stores an edit still pending on the row it leaves.
            const Ukaz ukaz = zacniUkaz(m_rs->editMode() != db::adEditNone);
            if (!ukaz)
                return;
            try {
                f();
            } catch (const db::DbError &e) {
                // The row left holds what could not be saved: it stays current, its edit kept.
                napakaPodatkov(e.description());
                return;
            }
            if (!m_rs->bof() && !m_rs->eof())
                Tabela->setCurrentIndex(m_model->index(m_rs->absolutePosition() - 1,
                                                       std::max(0, Tabela->currentIndex().column())));
        });
        nav->addWidget(b);
    };
    premik("prvi", QStyle::SP_MediaSkipBackward, [this] { m_rs->moveFirst(); });
    premik("prejsnji", QStyle::SP_MediaSeekBackward, [this] {
        m_rs->movePrevious();
        if (m_rs->bof())
            m_rs->moveFirst();
    });
    m_stevec = new QLabel(Adoc1);
    m_stevec->setObjectName(QStringLiteral("Zapis"));
    m_stevec->setAlignment(Qt::AlignCenter);
    nav->addWidget(m_stevec, 1);
    premik("naslednji", QStyle::SP_MediaSeekForward, [this] {
        m_rs->moveNext();
        if (m_rs->eof())
            m_rs->moveLast();
    });
    premik("zadnji", QStyle::SP_MediaSkipForward, [this] { m_rs->moveLast(); });
}

void Sifrant::odpri()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sortPolje = m_n.sortPolje;
    sqlSifranta = m_n.poizvedba;
    db::Connection *cn = povezava();
    try {
        if (!cn)
            throw db::DbError(db::ErrClosed, QStringLiteral("Povezava z bazo ni odprta."));
        m_rs->open(sqlSifranta, cn, db::adLockOptimistic, db::adCmdText);
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        sporoci(QStringLiteral("Šifranta ni mogoče odpreti.\r\n") + e.description(), sp::OK | sp::Kriticno,
                QStringLiteral("Napaka"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    m_iskalnik.nastaviPovezavo(cn);
    m_model = new SifrantModel(this, m_rs.get());
    if (m_n.brskanje) {
        m_vnos = false;
        m_model->nastaviVnos(false);
        if (m_mnuvnos)
            m_mnuvnos->setChecked(false);
        rv::ui::pokaziUrejanje(m_citapise, false);
    }
    m_opisi.assign(size_t(m_rs->isOpen() ? m_rs->fieldCount() : 0), nullptr);
    for (int i = 0; i < int(m_opisi.size()); ++i)
        for (const Stolpec &s : m_n.stolpci)
            if (s.polje.compare(m_rs->field(i).name, Qt::CaseInsensitive) == 0)
                m_opisi[size_t(i)] = &s;
    // Settings number columns as the grid shows them; the model's columns are
    // the query's fields, so the key-press sets are carried over to fields.
    if (!m_n.stolpci.isEmpty() && m_rs->isOpen()) {
        auto vPolja = [this](const QSet<int> &nabor) {
            QSet<int> out;
            for (int i : nabor)
                if (i >= 0 && i < m_n.stolpci.size())
                    out.insert(m_rs->fieldIndex(m_n.stolpci[i].polje));
            out.remove(-1);
            return out;
        };
        m_n.velike = vPolja(m_n.velike);
        m_n.vejica = vPolja(m_n.vejica);
        m_n.pika = vPolja(m_n.pika);
        m_n.dolzina = vPolja(m_n.dolzina);
        m_kljuc = std::max(0, m_rs->fieldIndex(m_n.stolpci[0].polje));
    }
    Tabela->setModel(m_model);
    nastaviStolpce();
    // The grid shows the columns in the settings' order.
    if (!m_n.stolpci.isEmpty() && m_rs->isOpen()) {
        QHeaderView *h = Tabela->horizontalHeader();
        for (int i = 0; i < m_n.stolpci.size(); ++i) {
            const int f = m_rs->fieldIndex(m_n.stolpci[i].polje);
            if (f >= 0 && h->visualIndex(f) != i)
                h->moveSection(h->visualIndex(f), i);
        }
    }
    if (m_n.spomin)
        zub::citajTabelo(this, Tabela);
    connect(Tabela->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur, const QModelIndex &prej) {
                if (cur.row() != prej.row())
                    m_dodana = -1;
                if (cur.row() != m_model->oznacena())
                    m_model->nastaviOznaceno(-1);
                if (m_razsiritev && cur.isValid() && cur.row() != prej.row())
                    m_razsiritev->predPremikom(*this);
                if (prej.isValid() && m_model->jeNova(prej.row()) && cur.row() != prej.row() && !m_vracam) {
                    // Leaving the line stores what it holds, as a command of the list: refused, the
                    // cursor stays where the operator was.
                    const Ukaz ukaz = zacniUkaz(m_model->imaNovo() && m_n.novaOstane);
                    if (!ukaz) {
                        vrniNa(prej);
                        return;
                    }
                    if (!m_model->zapustiNovo()) {
                        // A line that cannot be stored keeps the cursor, in the cell it lacks.
                        const int manjka = m_model->manjkajoce();
                        vrniNa(m_model->index(m_model->steviloZapisov(), manjka >= 0 ? manjka : m_kljuc));
                        return;
                    }
                }
                if (cur.isValid() && cur.row() < m_model->steviloZapisov() && !m_vracam) {
                    const bool premik = m_rs->absolutePosition() != cur.row() + 1;
                    // A move stores an edit still pending on the row it leaves.
                    const Ukaz ukaz = zacniUkaz(premik && m_rs->editMode() != db::adEditNone);
                    if (!ukaz) {
                        vrniNa(prej);
                        return;
                    }
                    try {
                        if (premik)
                            m_rs->setAbsolutePosition(cur.row() + 1);
                    } catch (const db::DbError &e) {
                        // The row left could not be saved: it stays current, in the grid as well.
                        napakaTabele(e.number(), e.description());
                        const int ostane = m_rs->absolutePosition();
                        if (ostane >= 1 && ostane != cur.row() + 1) {
                            Tabela->setCurrentIndex(m_model->index(ostane - 1, std::max(0, cur.column())));
                            return;
                        }
                    }
                }
                osveziStevec();
                if (m_razsiritev)
                    m_razsiritev->obPremiku(*this);
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { osveziStevec(); });
    connect(m_model, &SifrantModel::vrsticaDodana, this, [this](int r) { m_dodana = r; });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { razsiriStolpce(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { razsiriStolpce(); });
    connect(m_rs.get(), &db::Recordset::moveComplete, this, [this] {
        if (m_n.slediZapisu)
            slediZapisu();
        osveziStevec();
    });
    if (m_model->rowCount() > 0)
        Tabela->setCurrentIndex(m_model->index(0, 0));
    osveziStevec();
    QApplication::restoreOverrideCursor();
}

void Sifrant::nastaviStolpce()
{
    const QFontMetrics fm = Tabela->horizontalHeader()->fontMetrics();
    int lines = 1;
    int skupaj = 0;
    for (int i = 0; i < int(m_opisi.size()); ++i) {
        const Stolpec *s = m_opisi[size_t(i)];
        if ((!s && !m_n.stolpci.isEmpty()) || (s && s->skrit)) {
            Tabela->setColumnHidden(i, true);
            continue;
        }
        Tabela->setColumnHidden(i, false);
        // The design width, widened where the caption would be clipped.
        int sirina = s ? s->sirina / twip : 80;
        const QString naslov = m_model->headerData(i, Qt::Horizontal).toString();
        for (const QString &del : naslov.split(QLatin1Char('\n')))
            sirina = std::max(sirina, fm.horizontalAdvance(del) + 14);
        lines = std::max<int>(lines, int(naslov.count(QLatin1Char('\n'))) + 1);
        // Values are never clipped either: those the list holds, and the widest its format shows.
        sirina = std::max(sirina, static_cast<QAbstractItemView *>(Tabela)->sizeHintForColumn(i));
        if (s && !vzorec(s->oblika).isEmpty())
            sirina = std::max(sirina, Tabela->fontMetrics().horizontalAdvance(vzorec(s->oblika)) + 14);
        Tabela->setColumnWidth(i, sirina);
        skupaj += sirina;
    }
    Tabela->horizontalHeader()->setFixedHeight(fm.height() * lines + 8);
    const int w =
        std::min(1000, std::max({m_n.sirinaOkna / twip, skupaj + 60, Gumbi->sizeHint().width() + 40}));
    const int h = std::min(720, m_n.visinaOkna / twip + 40);
    resize(w, h);
}

void Sifrant::razsiriStolpce()
{
    // A value written later (a default, a recalculation) widens its column; nothing narrows one.
    int skupaj = 0;
    bool sirse = false;
    for (int i = 0; i < int(m_opisi.size()); ++i) {
        if (Tabela->isColumnHidden(i))
            continue;
        const int w = static_cast<QAbstractItemView *>(Tabela)->sizeHintForColumn(i);
        if (w > Tabela->columnWidth(i)) {
            Tabela->setColumnWidth(i, w);
            sirse = true;
        }
        skupaj += Tabela->columnWidth(i);
    }
    // The window follows, as far as the screen of 1024 points and its own rule of 1000 allow.
    const int najvec = std::min(1000, screen() ? screen()->availableGeometry().width() - 24 : 1000);
    if (sirse && skupaj + 60 > width() && width() < najvec)
        resize(std::min(najvec, skupaj + 60), height());
}

int Sifrant::stolpec(const QString &polje) const
{
    return m_rs->isOpen() ? m_rs->fieldIndex(polje) : -1;
}

const Stolpec *Sifrant::opis(int k) const
{
    return k >= 0 && k < int(m_opisi.size()) ? m_opisi[size_t(k)] : nullptr;
}

QAction *Sifrant::dodajUkaz(const QString &ime, const QString &napis)
{
    if (!mnu)
        return nullptr;
    auto *a = new QAction(napis, this);
    a->setObjectName(ime);
    mnu->insertAction(m_crta, a);
    return a;
}

int Sifrant::trenutnaVrstica() const
{
    const QModelIndex i = Tabela->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void Sifrant::osveziStevec()
{
    if (!m_stevec)
        return;
    // An empty list and the new-row line have no position to show: they are named instead.
    const int r = trenutnaVrstica();
    QString t;
    if (!m_rs->isOpen() || m_rs->recordCount() == 0)
        t = QStringLiteral("Ni zapisov");
    else if (m_model->jeNova(r))
        t = QStringLiteral("Nov zapis");
    else if (r >= 0 && r < m_model->steviloZapisov())
        t = QStringLiteral("Zapis: ") + QString::number(r + 1);
    else
        t = QStringLiteral("Zapis: ") + QString::number(std::max(1, m_rs->absolutePosition()));
    m_stevec->setText(t);
}

void Sifrant::slediZapisu()
{
    if (!m_rs->isOpen() || m_rs->bof() || m_rs->eof() || !Tabela->selectionModel())
        return;
    const int r = m_rs->absolutePosition() - 1;
    const int zdaj = trenutnaVrstica();
    // A row the model does not hold yet (a row being added, a re-read not yet shown) is placed by
    // the one who changed the rows; a line being typed stays until the operator leaves it.
    if (r == zdaj || r < 0 || r >= m_model->steviloZapisov() ||
        Tabela->verticalHeader()->count() != m_model->rowCount() ||
        (m_model->jeNova(zdaj) && m_model->imaNovo()))
        return;
    Tabela->setCurrentIndex(m_model->index(r, std::max(0, Tabela->currentIndex().column())));
}

void Sifrant::vrniNa(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    const QScopedValueRollback<bool> vracam(m_vracam, true);
    Tabela->setCurrentIndex(i);
}

QString Sifrant::zapis() const
{
    return m_stevec ? m_stevec->text() : QString();
}

void Sifrant::pisk()
{
    ++m_piski;
    QApplication::beep();
}

int Sifrant::sporoci(const QString &besedilo, int gumbi, const QString &naslov)
{
    return sp::pokazi(besedilo, gumbi, naslov, this);
}

void Sifrant::napakaPodatkov(const QString &opis)
{
    sporoci(QStringLiteral("ADO napaka:\r") + sp::opisNapake(opis), sp::OK | sp::Kriticno, QString());
    if (m_n.porociloKontrole)
        sporoci(sp::opisNapake(opis), sp::OK | sp::Kriticno, QString());
}

void Sifrant::napakaTabele(int stevilka, const QString &opis)
{
    if (m_adoc) {
        napakaPodatkov(opis);
        return;
    }
    sporoci(QStringLiteral("Napaka pri vnosu!  ") + QString::number(stevilka) + QStringLiteral("\r\n") + opis,
            sp::OK | sp::Kriticno, QStringLiteral("Tabela"));
}

bool Sifrant::preveriCelico(int k, const QVariant &v)
{
    const int vrstica = trenutnaVrstica();
    auto vrednost = [this, vrstica](int i) {
        return vrstica < 0 ? QVariant() : m_model->vrednost(vrstica, i);
    };
    Izid izid;
    if (m_n.brezPreverjanjaPrazne && m_rs->recordCount() == 0)
        return true;
    std::optional<Izid> lastno = m_razsiritev ? m_razsiritev->preveriCelico(*this, k, v) : std::nullopt;
    if (lastno) {
        izid = *lastno;
    } else {
        if (m_n.preveriPrazenKljuc && prazno(k == m_kljuc ? v : vrednost(m_kljuc)))
            izid.zavrni(m_n.prazenKljuc);
        const int tip = m_rs->field(k).type;
        double d = 0;
        const QString t = v.toString();
        const Stolpec *s = opis(k);
        const bool stevilcniKljuc =
            s && std::any_of(s->pravila.begin(), s->pravila.end(),
                             [](const Pravilo &p) { return p.vrsta == Pravilo::StevilcniKljuc; });
        if (ado::isNumericType(tip) && !t.trimmed().isEmpty() && !beriStevilo(t, &d) && !stevilcniKljuc) {
            izid.zavrni(niStevilo);
        } else if (s) {
            Izid p = preveriPravila(*s, m_n, v, vrednost, m_iskalnik);
            if (!p.sprejeto)
                izid.sprejeto = false;
            izid.pisk = izid.pisk || p.pisk;
            izid.sporocila << p.sporocila;
        }
        if (izid.sprejeto && m_razsiritev) {
            Izid p = m_razsiritev->dodatnoPreveri(*this, k, v);
            if (!p.sprejeto)
                izid.sprejeto = false;
            izid.sporocila << p.sporocila;
        }
    }
    for (const QString &s : izid.sporocila)
        sporoci(s, sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
    if (izid.pisk)
        pisk();
    zadnjaPovrnitev = !izid.sprejeto && izid.povrni;
    return izid.sprejeto;
}

void Sifrant::gumb(const QString &opis)
{
    if (m_razsiritev && m_razsiritev->ukaz(*this, opis))
        return;
    if (opis == QLatin1String("Novi")) {
        if (!m_n.noviAktiven)
            return;
        if (const Ukaz ukaz = zacniUkaz())
            Novi();
    } else if (opis == QLatin1String("Brisanje")) {
        if (const Ukaz ukaz = zacniUkaz())
            Brisi();
    } else if (opis == QLatin1String("Iskanje")) {
        Najdi();
    } else if (opis == QLatin1String("Sortiranje")) {
        Sortiraj();
    } else if (opis == QLatin1String("Filtriranje")) {
        Filtrira();
    } else if (opis == QLatin1String("Tiskanje")) {
        tiskaj();
    } else if (opis == QLatin1String("Citapise")) {
        preklopiVnos();
    } else if (opis == QLatin1String("Word")) {
        prenosWord();
    } else if (opis == QLatin1String("Excel")) {
        prenosExcel();
    }
}

void Sifrant::Novi()
{
    if (!m_rs->isOpen() || !m_model->vnos())
        return;
    const Ukaz ukaz = pridruziUkaz();
    if (!ukaz)
        return;
    if (urejaCelico(Tabela))
        Tabela->setFocus();
    const int zadnja = m_model->steviloZapisov();
    if (trenutnaVrstica() != zadnja) {
        if (m_rs->sort().trimmed().size() > 0) {
            try {
                m_rs->setSort(QString());
                m_rs->requery();
            } catch (const db::DbError &) {
            }
            m_model->osvezi();
        }
        Tabela->setFocus();
    }
    const QModelIndex nova = m_model->index(m_model->steviloZapisov(), m_kljuc);
    Tabela->setCurrentIndex(nova);
    Tabela->edit(nova);
}

void Sifrant::Filtrira()
{
    if (!m_rs->isOpen())
        return;
    ADORfilt::odpri(Tabela, m_rs.get(),
                    (m_n.filterSql.isEmpty() ? sqlSifranta : m_n.filterSql).trimmed() + QLatin1Char(' '),
                    m_n.filterKontekst, sortPolje, prednastaviFilter());
}

bool Sifrant::prednastaviFilter() const
{
    const QModelIndex i = Tabela->currentIndex();
    if (!i.isValid())
        return false;
    // A cell of the new-row line never typed into is Empty; a stored row without a value is Null.
    const QVariant v = m_model->vrednost(i.row(), i.column());
    const bool prazna = !v.isValid() && m_model->jeNova(i.row());
    const bool nic = !prazna && (!v.isValid() || v.isNull());
    return m_n.filterTudiPrazno ? !nic : !nic && !prazna;
}

void Sifrant::Najdi()
{
    if (!m_rs->isOpen() || !Tabela->currentIndex().isValid())
        return;
    ADOFind::odpri(Tabela, m_rs.get());
}

void Sifrant::Sortiraj()
{
    const QModelIndex i = Tabela->currentIndex();
    if (!m_rs->isOpen() || !i.isValid())
        return;
    try {
        sortPolje = m_rs->field(i.column()).name;
        m_rs->setSort(sortPolje);
    } catch (const db::DbError &) {
    }
    m_model->osvezi();
    Tabela->setCurrentIndex(m_model->index(0, i.column()));
}

void Sifrant::Brisi()
{
    const Ukaz ukaz = pridruziUkaz();
    if (!ukaz)
        return;
    if (m_razsiritev && m_razsiritev->brisi(*this))
        return;
    izbrisiTrenutno();
}

void Sifrant::oznaciVrstico(int vrstica)
{
    if (vrstica < 0 || vrstica >= m_model->steviloZapisov())
        return;
    if (m_model->jeNova(trenutnaVrstica()) && !koncajNovo())
        return;
    Tabela->setCurrentIndex(m_model->index(vrstica, std::max(0, Tabela->currentIndex().column())));
    if (trenutnaVrstica() == vrstica)
        m_model->nastaviOznaceno(vrstica);
    Tabela->setFocus(Qt::MouseFocusReason);
}

void Sifrant::izbrisiTrenutno()
{
    const int r = trenutnaVrstica();
    if (!m_rs->isOpen() || r < 0 || r >= m_model->steviloZapisov())
        return;
    const int k = std::max(0, Tabela->currentIndex().column());
    Tabela->setEnabled(false);
    try {
        m_rs->setAbsolutePosition(r + 1);
        m_rs->deleteCurrent();
        if (m_n.starejsa) {
            m_rs->moveNext();
            if (m_rs->eof() && m_rs->recordCount() > 0)
                m_rs->moveLast();
        }
    } catch (const db::DbError &e) {
        napakaTabele(e.number(), e.description());
    }
    Tabela->setEnabled(true);
    m_model->osvezi();
    const int n = m_model->steviloZapisov();
    if (m_model->rowCount() > 0)
        Tabela->setCurrentIndex(m_model->index(std::min(r, std::max(0, n - 1)), k));
    osveziStevec();
}

QString Sifrant::naslovTiska() const
{
    QString t = m_n.naslov;
    if (m_rs->isOpen() && !m_rs->filter().isEmpty() && m_rs->filter() != QLatin1String("0"))
        t += QStringLiteral("   ") + m_rs->filter();
    return t;
}

PrikazPolja Sifrant::prikazPolj() const
{
    return [this](const QString &polje) -> BesediloVrednosti {
        const int k = m_rs->fieldIndex(polje);
        const Stolpec *o = k >= 0 ? opis(k) : nullptr;
        if (!o)
            return {};
        const QString oblika = o->oblika;
        return [oblika](const QVariant &v, int tip) { return prikaz(v, oblika, tip); };
    };
}

void Sifrant::tiskaj()
{
    PrenosTabele p{naslovTiska(), m_rs.get(),
                   Tabela,        m_razsiritev ? m_razsiritev->skritaPolja() : QStringList(),
                   this,          prikazPolj()};
    tiskajTabelo(p);
}

void Sifrant::prenosWord()
{
    prenesiVWord({m_n.naslov, m_rs.get(), Tabela, m_razsiritev ? m_razsiritev->skritaPolja() : QStringList(),
                  this, prikazPolj()});
}

void Sifrant::prenosExcel()
{
    prenesiVExcel({m_n.naslov, m_rs.get(), Tabela, m_razsiritev ? m_razsiritev->skritaPolja() : QStringList(),
                   this, prikazPolj()});
}

void Sifrant::preklopiVnos()
{
    if (!m_rs->isOpen() || m_rs->recordCount() == 0 || m_model->jeNova(trenutnaVrstica()))
        return;
    m_vnos = !m_vnos;
    m_model->nastaviVnos(m_vnos);
    if (m_vnos)
        m_brisanje = true;
    if (!m_vnos) {
        try {
            m_rs->moveFirst();
        } catch (const db::DbError &) {
        }
        Tabela->setCurrentIndex(m_model->index(0, 0));
    }
    if (m_mnuvnos)
        m_mnuvnos->setChecked(m_vnos);
    rv::ui::pokaziUrejanje(m_citapise, m_vnos);
}

void Sifrant::ponovnoBeri()
{
    const Ukaz ukaz = pridruziUkaz();
    if (!ukaz)
        return;
    try {
        // A re-read shows what the database holds: an edit a failed write left pending is dropped.
        if (m_rs->editMode() != db::adEditNone)
            m_rs->cancelUpdate();
        m_rs->requery();
    } catch (const db::DbError &e) {
        napakaTabele(e.number(), e.description());
    }
    m_iskalnik.pozabi();
    m_model->osvezi();
    if (m_model->rowCount() > 0)
        Tabela->setCurrentIndex(m_model->index(0, 0));
}

bool Sifrant::eventFilter(QObject *o, QEvent *e)
{
    // A click into the grid's cells gives up the row marked at its selector.
    if (o == Tabela->viewport() && e->type() == QEvent::MouseButtonPress && m_model)
        m_model->nastaviOznaceno(-1);
    if (o == Tabela && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier && m_n.brisanjeVTabeli &&
            m_brisanje && !urejaCelico(Tabela)) {
            const int r = trenutnaVrstica();
            if (r >= 0 && r == m_model->oznacena() && r < m_model->steviloZapisov()) {
                if (const Ukaz ukaz = zacniUkaz())
                    izbrisiTrenutno();
                return true;
            }
        }
        if (k->key() == Qt::Key_Insert) {
            if (!(m_razsiritev || (m_n.insertNovi && m_n.noviAktiven)))
                return true;
            const Ukaz ukaz = zacniUkaz();
            if (!ukaz || (m_razsiritev && m_razsiritev->insert(*this)))
                return true;
            if (m_n.insertNovi && m_n.noviAktiven)
                Novi();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !urejaCelico(Tabela)) {
            // Enter moves to the next visible column, as Tab does, past the cells that take no typing.
            const QModelIndex i = Tabela->currentIndex();
            if (i.isValid()) {
                QHeaderView *h = Tabela->horizontalHeader();
                int v = h->visualIndex(i.column()) + 1;
                while (v < h->count() && h->isSectionHidden(h->logicalIndex(v)))
                    ++v;
                const QModelIndex urejljiva = rv::ui::celicaZaTipkanje(Tabela, i, true);
                if (v < h->count() &&
                    !(m_model->index(i.row(), h->logicalIndex(v)).flags() & Qt::ItemIsEditable) &&
                    urejljiva.isValid())
                    Tabela->setCurrentIndex(urejljiva);
                else if (v < h->count())
                    Tabela->setCurrentIndex(m_model->index(i.row(), h->logicalIndex(v)));
                else if (i.row() + 1 < m_model->rowCount())
                    Tabela->setCurrentIndex(m_model->index(i.row() + 1, m_kljuc));
                else if (m_model->jeNova(i.row()))
                    koncajNovo();
            }
            enterVMrezo();
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

bool Sifrant::zadnjaNaNovi(const QModelIndex &i) const
{
    if (!i.isValid() || !m_model->jeNova(i.row()))
        return false;
    const QHeaderView *h = Tabela->horizontalHeader();
    for (int v = h->visualIndex(i.column()) + 1; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            return false;
    return true;
}

bool Sifrant::koncajNovo()
{
    if (!m_model || !m_model->vnos() || !m_model->imaNovo() || !m_n.novaOstane)
        return true;
    const int r = m_model->steviloZapisov();
    const Ukaz ukaz = zacniUkaz();
    if (!ukaz)
        return false; // refused: the line and the cursor stay as they are
    if (m_model->zapustiNovo()) {
        // The stored row stands where the line was; the cursor goes on to the fresh line.
        Tabela->setCurrentIndex(m_model->index(m_model->steviloZapisov(), m_kljuc));
        return true;
    }
    const int manjka = m_model->manjkajoce();
    m_vracam = true;
    Tabela->setCurrentIndex(m_model->index(r, manjka >= 0 ? manjka : m_kljuc));
    m_vracam = false;
    Tabela->setFocus(Qt::OtherFocusReason);
    return false;
}

void Sifrant::enterVMrezo()
{
    // After moving on, the Enter itself reaches the grid, unless the list swallows it.
    if (!m_n.enterPogoltne && Tabela->currentIndex().isValid())
        emit Tabela->activated(Tabela->currentIndex());
}

void Sifrant::keyPressEvent(QKeyEvent *e)
{
    // Esc that no control took (an open cell editor takes its own) closes the list, which
    // is the one way to close the lists without a menu.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // On a new row being typed Esc first gives the row up, as the grid's own Esc does.
        if (m_model && m_model->jeNova(trenutnaVrstica()) && m_model->imaNovo())
            m_model->opustiNovo();
        else
            close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool Sifrant::zapriKljub(rv::ui::Zapiranje)
{
    // A new row typed but not stored is never dropped without a word.
    return koncajNovo();
}

void Sifrant::closeEvent(QCloseEvent *e)
{
    // The list's own rule on closing (an editor of its row still open) holds for its operator's close.
    if (!koncajNovo() || (m_razsiritev && !m_razsiritev->zapiranje(*this))) {
        e->ignore();
        return;
    }
    QApplication::restoreOverrideCursor();
    if (m_n.spomin)
        zub::shraniTabelo(this, Tabela);
    e->accept();
}

void Sifrant::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        obAktivirano();
}

void Sifrant::obAktivirano()
{
    if (m_razsiritev)
        m_razsiritev->obAktivaciji(*this);
}

void Sifrant::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (!m_prikazan) {
        m_prikazan = true;
        // Centred horizontally, near the top of the screen, its title bar inside it.
        if (QScreen *s = screen()) {
            const QRect r = s->availableGeometry();
            rv::ui::postavi(this, QPoint(r.x() + (r.width() - width()) / 2, r.y() + 200 / twip));
        }
    }
}

void Sifrant::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
}

} // namespace codelists
