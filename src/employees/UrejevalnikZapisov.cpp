#include "UrejevalnikZapisov.h"

#include "Okna.h"
#include "Session.h"
#include "UrejanjePolj.h"
#include "VhodiOken.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/RecordsetModel.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/GridR.h"
#include "ui/GumbiOrodjarne.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

constexpr int twip = 15;

// The grid of a record editor: amounts in their formats, and a cell changed in
// the grid (edit toggle on) stays a pending change of the row until it is saved.
class Mreza : public db::RecordsetModel
{
public:
    using db::RecordsetModel::RecordsetModel;
    QHash<int, QPair<int, int>> decimalke;
    QHash<int, QString> naslovi;

    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role == Qt::DisplayRole && decimalke.contains(i.column()) && recordset()) {
            const db::Recordset *rs = recordset();
            const QVariant v = rs->rowAt(rs->viewRows()[size_t(i.row())]).values.value(i.column());
            if (zubs::jePrazno(v))
                return QString();
            const auto [najmanj, najvec] = decimalke.value(i.column());
            QString t = zubs::formatAmount(zubs::vZnesek(v), najvec);
            // Decimals beyond the least shown only when they are not zero.
            while (najvec > najmanj && t.endsWith(QLatin1Char('0')) &&
                   t.size() - t.lastIndexOf(QLatin1Char(',')) - 1 > najmanj)
                t.chop(1);
            return t;
        }
        if (role == Qt::TextAlignmentRole && decimalke.contains(i.column()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return db::RecordsetModel::data(i, role);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && naslovi.contains(s))
            return naslovi.value(s);
        return db::RecordsetModel::headerData(s, o, role);
    }
    bool setData(const QModelIndex &i, const QVariant &value, int role) override
    {
        db::Recordset *rs = recordset();
        if (role != Qt::EditRole || !rs || !i.isValid())
            return false;
        try {
            if (rs->absolutePosition() != i.row() + 1)
                return false;
            QVariant v = value;
            const int tip = rs->field(i.column()).type;
            if (v.toString().isEmpty())
                v = QVariant();
            else if (ado::isNumericType(tip)) {
                Money m;
                if (!Money::parse(v.toString(), &m))
                    return false;
                v = m.toDouble();
            }
            rs->setValue(i.column(), v);
        } catch (const db::DbError &) {
            return false;
        }
        emit dataChanged(i, i);
        return true;
    }
};

} // namespace

UrejevalnikZapisov::UrejevalnikZapisov(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_posel = &rv::ui::PoselOkna::za(this);
    auto *vstavi = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    vstavi->setContext(Qt::WindowShortcut);
    connect(vstavi, &QShortcut::activated, this, [this] { Novaknjizba(); });
    // "Opusti" is the window's cancel button: Esc presses it.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { opusti_Click(); });
    connect(&rs, &db::Recordset::moveComplete, this, [this](int razlog) {
        if (razlog != db::adRsnRequery)
            rs_MoveComplete();
        else
            osveziStevec();
    });
}

UrejevalnikZapisov::~UrejevalnikZapisov()
{
    if (Tabela)
        Tabela->setModel(nullptr);
    delete m_model;
    zapriIzbirnikOkna(this);
}

void UrejevalnikZapisov::zgradi(const QList<Stolpec> &stolpci, QWidget *polja, QWidget *vrh)
{
    m_stolpci = stolpci;
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 4, 6, 6);
    Gumbi = new QToolBar(this);
    Gumbi->setObjectName(QStringLiteral("Gumbi"));
    // The pictures and tool tips are the shared ones of these descriptions.
    for (const char *g : {"Tiskanje", "Novi", "Postavke", "Iskanje", "Sortiranje", "Filtriranje", "Brisanje",
                          "Word", "Excel", "Posodobi", "Citapise"}) {
        const QString opis = QString::fromLatin1(g);
        QAction *a = Gumbi->addAction(opis);
        a->setObjectName(opis);
        a->setToolTip(rv::ui::namigGumba(opis));
        connect(a, &QAction::triggered, this, [this, opis] { Gumbi_ButtonClick(opis); });
    }
    rv::ui::pokaziUrejanje(Gumbi->findChild<QAction *>(QStringLiteral("Citapise")), m_popravki);
    Gumbi->addSeparator();
    zapri = Gumbi->addAction(QStringLiteral("Zapri"));
    zapri->setObjectName(QStringLiteral("zapri"));
    connect(zapri, &QAction::triggered, this, &UrejevalnikZapisov::zapri_Click);
    lay->addWidget(Gumbi);
    if (vrh)
        lay->addWidget(vrh);

    Tabela = new QTableView(this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabela->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Tabela->verticalHeader()->setFixedWidth(18);
    Tabela->installEventFilter(this);
    Tabela->viewport()->installEventFilter(this);
    lay->addWidget(Tabela, 1);

    Adoc1 = new QWidget(this);
    Adoc1->setObjectName(QStringLiteral("Adoc1"));
    auto *nav = new QHBoxLayout(Adoc1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    auto premik = [this, nav](const char *ime, const char *napis, int kam) {
        auto *b = new QToolButton(Adoc1);
        b->setObjectName(QString::fromLatin1(ime));
        b->setText(QString::fromLatin1(napis));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, kam] {
            const int n = rs.isOpen() ? rs.recordCount() : 0;
            if (n == 0)
                return;
            const int zdaj = rs.eof() || rs.bof() ? 0 : rs.absolutePosition() - 1;
            const int cilj = kam == 0 ? 0 : kam == 1 ? zdaj - 1 : kam == 2 ? zdaj + 1 : n - 1;
            premakni(std::clamp(cilj, 0, n - 1));
        });
        nav->addWidget(b);
    };
    premik("prvi", "|<", 0);
    premik("nazaj", "<", 1);
    m_stevec = new QLabel(Adoc1);
    m_stevec->setAlignment(Qt::AlignCenter);
    m_stevec->setFrameShape(QFrame::StyledPanel);
    nav->addWidget(m_stevec, 1);
    premik("naprej", ">", 2);
    premik("zadnji", ">|", 3);
    lay->addWidget(Adoc1);

    lay->addWidget(polja);
    auto *gumbiSpodaj = new QHBoxLayout;
    shrani = new QPushButton(this);
    shrani->setObjectName(QStringLiteral("shrani"));
    opusti = new QPushButton(QStringLiteral("&Opusti "), this);
    opusti->setObjectName(QStringLiteral("opusti"));
    gumbiSpodaj->addStretch(1);
    gumbiSpodaj->addWidget(shrani);
    gumbiSpodaj->addWidget(opusti);
    lay->addLayout(gumbiSpodaj);
    connect(shrani, &QPushButton::clicked, this, &UrejevalnikZapisov::shrani_Click);
    connect(opusti, &QPushButton::clicked, this, &UrejevalnikZapisov::opusti_Click);
    for (QPushButton *b : {shrani, opusti}) {
        b->installEventFilter(this);
        b->setAutoDefault(true); // Enter presses the focused button
    }
}

void UrejevalnikZapisov::povezi()
{
    auto *m = new Mreza(&rs, this);
    for (int i = 0; i < rs.fieldCount(); ++i) {
        for (const Stolpec &s : m_stolpci) {
            if (s.polje.compare(rs.field(i).name, Qt::CaseInsensitive) != 0)
                continue;
            m->naslovi.insert(i, s.naslov);
            if (s.decimalk >= 0)
                m->decimalke.insert(i, {s.decimalk, s.najvec});
        }
    }
    m_model = m;
    Tabela->setModel(m);
    QHeaderView *h = Tabela->horizontalHeader();
    for (int i = 0; i < rs.fieldCount(); ++i)
        Tabela->setColumnHidden(i, !m->naslovi.contains(i));
    for (int k = 0; k < m_stolpci.size(); ++k) {
        const int f = rs.fieldIndex(m_stolpci[k].polje);
        if (f < 0)
            continue;
        if (h->visualIndex(f) != k)
            h->moveSection(h->visualIndex(f), k);
        Tabela->setColumnWidth(f, std::max(m_stolpci[k].sirina / twip,
                                           h->fontMetrics().horizontalAdvance(m_stolpci[k].naslov) + 14));
    }
    connect(Tabela->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &zdaj, const QModelIndex &prej) {
                if (m_sinhroniziram || !zdaj.isValid() || (prej.isValid() && zdaj.row() == prej.row()))
                    return;
                if (!premakni(zdaj.row()) && prej.isValid()) {
                    // The row being changed stays the grid's row.
                    QTimer::singleShot(0, this, [this, prej] {
                        m_sinhroniziram = true;
                        Tabela->setCurrentIndex(prej);
                        m_sinhroniziram = false;
                    });
                }
            });
    for (Polje &p : m_polja) {
        auto *e = qobject_cast<QLineEdit *>(p.w.data());
        const int f = rs.fieldIndex(p.stolpec);
        // No more than the column holds, whatever the box's own limit.
        if (e && f >= 0 && p.vrsta == Polje::Besedilo && rs.field(f).definedSize > 0 &&
            rs.field(f).definedSize < e->maxLength() && ado::isTextType(rs.field(f).type))
            e->setMaxLength(rs.field(f).definedSize);
    }
    rs_MoveComplete();
}

// ---- fields ----------------------------------------------------------------------

UrejevalnikZapisov::Polje *UrejevalnikZapisov::najdi(QObject *o)
{
    for (Polje &p : m_polja)
        if (p.w == o)
            return &p;
    if (auto *e = qobject_cast<QLineEdit *>(o); e && qobject_cast<QComboBox *>(e->parentWidget()))
        return najdi(e->parentWidget());
    return nullptr;
}

UrejevalnikZapisov::Polje &UrejevalnikZapisov::dodaj(QWidget *w, const QString &stolpec, Polje::Vrsta v)
{
    Polje p;
    p.w = w;
    p.stolpec = stolpec;
    p.vrsta = v;
    m_polja.append(p);
    w->installEventFilter(this);
    return m_polja.last();
}

QLineEdit *UrejevalnikZapisov::besedilo(QWidget *stars, const QString &ime, const QString &stolpec, int maks,
                                        bool velike)
{
    auto *e = new QLineEdit(stars);
    e->setObjectName(ime);
    if (maks > 0)
        e->setMaxLength(maks);
    dodaj(e, stolpec, Polje::Besedilo).velike = velike;
    connect(e, &QLineEdit::textEdited, this, [this, e] {
        if (Polje *p = najdi(e))
            p->spremenjeno = true;
    });
    return e;
}

QLineEdit *UrejevalnikZapisov::znesek(QWidget *stars, const QString &ime, const QString &stolpec,
                                      int decimalk, int najvec, bool pika)
{
    QLineEdit *e = besedilo(stars, ime, stolpec, 0, false);
    e->setAlignment(Qt::AlignRight);
    Polje &p = m_polja.last();
    p.vrsta = Polje::Znesek;
    p.decimalk = decimalk;
    p.najvec = najvec;
    p.pika = pika;
    return e;
}

QLineEdit *UrejevalnikZapisov::datum(QWidget *stars, const QString &ime, const QString &stolpec)
{
    QLineEdit *e = datumskoPolje(this, stars, ime);
    dodaj(e, stolpec, Polje::Datum);
    connect(e, &QLineEdit::textEdited, this, [this, e] {
        if (Polje *p = najdi(e))
            p->spremenjeno = true;
    });
    return e;
}

void UrejevalnikZapisov::izbor(QComboBox *c, const QString &stolpec, bool velike)
{
    dodaj(c, stolpec, Polje::Izbor).velike = velike;
    if (c->lineEdit())
        c->lineEdit()->installEventFilter(this);
    connect(c, &QComboBox::editTextChanged, this, [this, c] {
        if (m_nalaganje)
            return;
        if (Polje *p = najdi(c))
            p->spremenjeno = true;
    });
}

QString UrejevalnikZapisov::besediloPolja(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->inputMask().isEmpty() ? e->text() : e->displayText();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    return QString();
}

void UrejevalnikZapisov::nastaviBesedilo(QWidget *w, const QString &t)
{
    const bool prej = m_nalaganje;
    m_nalaganje = true;
    vpisiBesedilo(w, t);
    m_nalaganje = prej;
}

void UrejevalnikZapisov::naloziPolje(Polje &p)
{
    p.spremenjeno = false;
    if (!p.w)
        return;
    const bool naVrstici = rs.isOpen() && !rs.bof() && !rs.eof() && rs.hasField(p.stolpec);
    const QVariant v = naVrstici ? rs.value(p.stolpec) : QVariant();
    QString t;
    if (p.vrsta == Polje::Datum) {
        const QDate d = zubs::jePrazno(v) ? QDate() : rs.date(p.stolpec);
        t = d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    } else if (p.vrsta == Polje::Znesek) {
        if (!zubs::jePrazno(v)) {
            t = zubs::formatAmount(zubs::vZnesek(v), p.najvec);
            while (p.najvec > p.decimalk && t.endsWith(QLatin1Char('0')) &&
                   t.size() - t.lastIndexOf(QLatin1Char(',')) - 1 > p.decimalk)
                t.chop(1);
        }
    } else {
        t = zubs::vNiz(v);
    }
    nastaviBesedilo(p.w, t);
}

void UrejevalnikZapisov::naloziPolja()
{
    for (Polje &p : m_polja)
        naloziPolje(p);
}

QStringList UrejevalnikZapisov::stanje() const
{
    QStringList t;
    for (const Polje &p : m_polja)
        t << besediloPolja(p.w.data());
    return t;
}

bool UrejevalnikZapisov::zapisiPolje(Polje &p)
{
    if (!p.spremenjeno || !p.w || !rs.isOpen() || rs.bof() || rs.eof() || !rs.hasField(p.stolpec))
        return true;
    const QString t = besediloPolja(p.w);
    QVariant v;
    if (p.vrsta == Polje::Datum) {
        // A date box writes a date; an empty box writes nothing.
        const QDate d = zub::beriDatum(t, zub::Dopolnitev::Da);
        if (!d.isValid())
            return zub::dopolniDatum(t).isEmpty();
        v = d;
    } else if (p.vrsta == Polje::Znesek) {
        if (!t.trimmed().isEmpty()) {
            Money m;
            if (!Money::parse(t.trimmed(), &m))
                return false;
            v = m.toDouble();
        }
    } else if (!t.isEmpty()) {
        v = t;
    }
    p.spremenjeno = false;
    const QVariant staro = rs.value(p.stolpec);
    if (zubs::jePrazno(v) == zubs::jePrazno(staro) && zubs::vNiz(v) == zubs::vNiz(staro))
        return true;
    rs.setValue(p.stolpec, v);
    if (m_model)
        Tabela->viewport()->update();
    return true;
}

bool UrejevalnikZapisov::zapisiPolja()
{
    bool ok = true;
    for (Polje &p : m_polja)
        if (!zapisiPolje(p))
            ok = false;
    return ok;
}

bool UrejevalnikZapisov::urejanje() const
{
    if (rs.isOpen() && rs.editMode() != db::adEditNone)
        return true;
    for (const Polje &p : m_polja)
        if (p.spremenjeno)
            return true;
    return false;
}

// ---- moves -------------------------------------------------------------------------

void UrejevalnikZapisov::osveziStevec()
{
    if (m_stevec)
        m_stevec->setText(rs.isOpen() ? QStringLiteral("Zapis: ") + QString::number(rs.absolutePosition())
                                      : QString());
}

void UrejevalnikZapisov::rs_MoveComplete()
{
    osveziStevec();
    if (!rs.isOpen())
        return;
    naloziPolja();
    if (Tabela && m_model && !rs.bof() && !rs.eof()) {
        const int r = rs.absolutePosition() - 1;
        if (Tabela->currentIndex().row() != r) {
            m_sinhroniziram = true;
            const int k = Tabela->currentIndex().isValid() ? Tabela->currentIndex().column()
                                                           : rs.fieldIndex(m_stolpci.value(0).polje);
            Tabela->setCurrentIndex(m_model->index(r, std::max(0, k)));
            m_sinhroniziram = false;
        }
    }
    poPremiku();
    m_prikazano = stanje();
}

bool UrejevalnikZapisov::premakni(int vrstica)
{
    if (!rs.isOpen() || vrstica < 0 || vrstica >= rs.recordCount())
        return false;
    if (!rs.eof() && !rs.bof() && rs.absolutePosition() == vrstica + 1)
        return true;
    // The row being changed is saved through the window's checks, or the move is refused.
    if (m_zavrnjeno || (urejanje() && !zapustiVrstico()))
        return false;
    try {
        rs.setAbsolutePosition(vrstica + 1);
    } catch (const db::DbError &) {
        return false;
    }
    return true;
}

// ---- saving, cancelling, closing ---------------------------------------------------

bool UrejevalnikZapisov::zapisiVrstico()
{
    rv::Session &s = rv::Session::current();
    const int vrstica = rs.currentRowIndex();
    const db::Recordset::Row prej = vrstica >= 0 ? rs.rowAt(vrstica) : db::Recordset::Row();
    try {
        if (rs.hasField(QStringLiteral("uporabnik")))
            rs.setValue(QStringLiteral("uporabnik"), s.uporabnikZapis);
        if (rs.hasField(QStringLiteral("datum_spremembe")))
            rs.setValue(QStringLiteral("datum_spremembe"), QDateTime::currentDateTime());
        rs.update();
    } catch (const db::DbError &e) {
        // The row stays in the window as the operator left it, unsaved.
        if (vrstica >= 0)
            rs.rowAt(vrstica) = prej;
        sporoci(QStringLiteral("Zapisa ni mogoče shraniti.\r") + e.description(),
                QStringLiteral("NAPAKA PRI DODAJANJU ZAPISA"));
        return false;
    }
    return true;
}

bool UrejevalnikZapisov::shraniVrstico()
{
    if (!rs.isOpen() || rs.eof() || rs.bof())
        return false;
    if (!zapisiPolja())
        return false;
    if (!kontrola())
        return false;
    naloziPolja();
    return true;
}

void UrejevalnikZapisov::shrani_Click()
{
    // Refused while a command of the window runs (its "Novi" saves the row itself).
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    QWidget *f = QApplication::focusWidget();
    if (m_zavrnjeno || (f && najdi(f) && !zapusti(f)))
        return;
    if (!shraniVrstico())
        return;
    rs_MoveComplete();
    Tabela->setFocus(Qt::OtherFocusReason);
}

void UrejevalnikZapisov::opusti_Click()
{
    for (Polje &p : m_polja)
        p.spremenjeno = false;
    napakaDatuma = false;
    m_zavrnjeno = false;
    opusti->setFocus(Qt::OtherFocusReason);
    try {
        if (rs.isOpen() && rs.editMode() != db::adEditNone) {
            rs.cancelUpdate();
            if (m_model)
                m_model->setRecordset(&rs);
            if (rs.recordCount() > 0)
                rs.moveLast();
        }
        if (rs.isOpen() && rs.recordCount() == 0) {
            rs.requery();
            if (m_model)
                m_model->setRecordset(&rs);
        }
    } catch (const db::DbError &) {
    }
    rs_MoveComplete();
    Tabela->setFocus(Qt::OtherFocusReason);
}

void UrejevalnikZapisov::zapri_Click()
{
    if (rs.isOpen() && !rs.eof() && urejanje()) {
        rv::sporocilo::pokazi(QStringLiteral("Trenuten zapis še ni shranjen! ") + QChar(13) +
                                  QStringLiteral("Izberi najprej gumb SHRANI ali OPUSTI"),
                              rv::sporocilo::Informacija, QStringLiteral("Opozorilo!"), this);
        return;
    }
    m_posel->zapriPoCakajocih(windowTitle());
}

bool UrejevalnikZapisov::imaNeshranjenZapis() const
{
    if (!rs.isOpen() || rs.bof() || rs.eof() || !urejanje())
        return false;
    // A stored row is changed only by a value that differs (a field left, a grid cell); a row begun and
    // not typed into holds nothing of the operator's.
    return rs.editMode() == db::adEditInProgress || stanje() != m_prikazano;
}

bool UrejevalnikZapisov::zapriKljub(rv::ui::Zapiranje zakaj)
{
    if (!isVisible() || !imaNeshranjenZapis())
        return true;
    return rv::ui::zapriKljubNeshranjenemu(this, zakaj, windowTitle());
}

void UrejevalnikZapisov::closeEvent(QCloseEvent *e)
{
    m_zapiranje = true;
    QApplication::restoreOverrideCursor();
    // However the window closes, a pending change of the row is dropped; nothing is written.
    try {
        if (rs.isOpen() && rs.editMode() != db::adEditNone)
            rs.cancelUpdate();
    } catch (const db::DbError &) {
    }
    e->accept();
}

void UrejevalnikZapisov::sporoci(const QString &besedilo, const QString &naslov, QWidget *fokus)
{
    rv::sporocilo::pokazi(besedilo, rv::sporocilo::OK, naslov, this);
    if (fokus)
        fokus->setFocus(Qt::OtherFocusReason);
}

// ---- toolbar -----------------------------------------------------------------------

void UrejevalnikZapisov::Gumbi_ButtonClick(const QString &opis)
{
    if (opis == QLatin1String("Iskanje"))
        Najdi();
    else if (opis == QLatin1String("Sortiranje"))
        Sortiraj();
    else if (opis == QLatin1String("Filtriranje"))
        Filtrira();
    else if (opis == QLatin1String("Tiskanje"))
        tiskanje();
    else if (opis == QLatin1String("Citapise"))
        Citapise();
    else if (opis == QLatin1String("Novi"))
        Novaknjizba();
    else if (opis == QLatin1String("Brisanje"))
        brisi();
}

void UrejevalnikZapisov::Najdi()
{
    // A find moves the list: a row being changed is saved or cancelled first.
    if (!Tabela->currentIndex().isValid() || Tabela->currentIndex().column() < 0 || urejanje())
        return;
    ADOFind::odpri(Tabela, &rs);
}

void UrejevalnikZapisov::Filtrira()
{
    if (!Tabela->currentIndex().isValid() || Tabela->currentIndex().column() < 0 || urejanje())
        return;
    ADORfilt::odpri(Tabela, &rs, QString(), 11, sortPolje);
}

void UrejevalnikZapisov::Sortiraj()
{
    const QModelIndex i = Tabela->currentIndex();
    if (!i.isValid() || i.column() < 0 || urejanje())
        return;
    try {
        sortPolje = rs.field(i.column()).name;
        rs.setSort(sortPolje);
    } catch (const db::DbError &) {
    }
    rs_MoveComplete();
}

void UrejevalnikZapisov::Citapise()
{
    if (!rs.isOpen() || rs.eof())
        return;
    m_popravki = !m_popravki;
    if (m_popravki) {
        Tabela->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    } else {
        Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
        premakni(0);
    }
    rv::ui::pokaziUrejanje(Gumbi->findChild<QAction *>(QStringLiteral("Citapise")), m_popravki);
}

void UrejevalnikZapisov::tiskanje()
{
    QString naslov = windowTitle();
    if (!rs.filter().isEmpty())
        naslov += QStringLiteral("   ") + rs.filter();
    if (!app::Okna::jeRegistrirano(QStringLiteral("frmTISK"))) {
        rv::sporocilo::pokazi(QStringLiteral("Funkcija še ni na voljo."), rv::sporocilo::Informacija,
                              QStringLiteral("Obvestilo"), this);
        return;
    }
    std::shared_ptr<db::Recordset> kopija = rs.clone();
    try {
        if (tiskSFiltrom()) {
            kopija->setFilter(rs.filter());
            kopija->setSort(rs.sort());
        }
    } catch (const db::DbError &) {
        return;
    }
    app::Okna::odpri(
        QStringLiteral("frmTISK"),
        app::VhodTiskaMreze{
            naslov, kopija, Tabela, {}, tiskLezece() ? std::optional<bool>(true) : std::nullopt, {}});
}

// ---- focus and keys ----------------------------------------------------------------

bool UrejevalnikZapisov::zapusti(QWidget *w)
{
    Polje *p = najdi(w);
    if (!p || m_vPreverjanju)
        return true;
    m_vPreverjanju = true;
    bool ok = true;
    if (p->vrsta == Polje::Datum) {
        const QString t = zub::dopolniDatum(besediloPolja(w));
        if (!t.isEmpty() && !zub::beriDatum(t, zub::Dopolnitev::Ne).isValid()) {
            QApplication::beep();
            napakaDatuma = true;
            ok = false;
        } else if (!t.isEmpty()) {
            nastaviBesedilo(w, t);
        }
    }
    if (ok)
        zapisiPolje(*p);
    if (ok && !preveriPolje(w))
        ok = false;
    m_vPreverjanju = false;
    return ok;
}

bool UrejevalnikZapisov::focusNextPrevChild(bool next)
{
    QWidget *f = QApplication::focusWidget();
    if (f && f->window() == this && najdi(f) && !m_vPreverjanju && !zapusti(f))
        return true;
    return QWidget::focusNextPrevChild(next);
}

bool UrejevalnikZapisov::tipka(QWidget *w, Polje &p, QKeyEvent *k)
{
    if (k->key() == Qt::Key_Insert || k->key() == Qt::Key_Escape)
        return false;
    const QString t = k->text();
    const ushort koda = t.isEmpty() ? 0 : t.at(0).unicode();
    if (p.vrsta == Polje::Znesek && koda > 57)
        return true;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        RWINI1::posljiTipke(QStringLiteral("{tab}"));
        return true;
    }
    if (koda < 32)
        return false;
    QString nov;
    if (p.velike && koda > 90 && t.toUpper() != t)
        nov = t.toUpper();
    else if (p.vrsta == Polje::Znesek && !p.pika && koda == 46)
        nov = QStringLiteral(",");
    if (nov.isEmpty())
        return false;
    posljiZamenjano(w, k, nov);
    return true;
}

bool UrejevalnikZapisov::eventFilter(QObject *o, QEvent *e)
{
    if ((o == Tabela || o == Tabela->viewport()) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Insert) {
            Novaknjizba();
            return true;
        }
    }
    Polje *p = najdi(o);
    if (!p)
        return QWidget::eventFilter(o, e);
    auto *w = qobject_cast<QWidget *>(o);
    if (qobject_cast<QComboBox *>(w ? w->parentWidget() : nullptr))
        w = w->parentWidget();
    switch (e->type()) {
    case QEvent::KeyPress:
        return tipka(qobject_cast<QWidget *>(o), *p, static_cast<QKeyEvent *>(e));
    case QEvent::FocusIn: {
        auto *le = qobject_cast<QLineEdit *>(o);
        const int koliko = p->vrsta == Polje::Datum ? 10 : p->vrsta == Polje::Znesek ? 20 : 0;
        if (le && koliko > 0) {
            QPointer<QLineEdit> ep = le;
            QTimer::singleShot(0, le, [ep, koliko] {
                if (ep && ep->hasFocus())
                    ep->setSelection(0, std::min<int>(koliko, int(ep->displayText().size())));
            });
        }
        break;
    }
    case QEvent::FocusOut: {
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || m_zapiranje || m_vPreverjanju)
            break;
        // Cancel and close leave a field without its checks.
        QWidget *nov = QApplication::focusWidget();
        if (nov == opusti || (w && w->isAncestorOf(nov)))
            break;
        if (p->vrsta == Polje::Datum && napakaDatuma)
            napakaDatuma = false;
        m_zavrnjeno = !zapusti(w);
        if (m_zavrnjeno)
            fokusKasneje(this, w);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}
