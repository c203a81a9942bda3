#include "vrek2.h"

#include "DialogiObrazcev.h"
#include "Izbirniki.h"
#include "Okna.h"
#include "Session.h"
#include "contracts/ObracunPogodbe.h"
#include "contracts/Rek2Izhod.h"
#include "contracts/Rek2Zapis.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/RecordsetModel.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "frmTISK.h"
#include "text/zubs_text.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/GridR.h"
#include "ui/GumbiOrodjarne.h"
#include "ui/Namizje.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace returns
{

namespace
{

const QString naslovKontrole = QStringLiteral("NAPAKA PRI DODAJANJU ZAPISA");

struct StolpecPogodb {
    const char *naslov;
    const char *polje;
    enum { Besedilo, Datum, Znesek } oblika;
};

const StolpecPogodb stolpciPogodb[] = {
    {"ŠTEVILKA", "delavec", StolpecPogodb::Besedilo},
    {"Priimek", "priimek", StolpecPogodb::Besedilo},
    {"Ime", "ime", StolpecPogodb::Besedilo},
    {"Obračun", "datumo", StolpecPogodb::Datum},
    {"Izplačilo", "datumi", StolpecPogodb::Datum},
    {"Dajatve", "sd", StolpecPogodb::Besedilo},
    {"Vrsta izplačila", "vrstaizplacila", StolpecPogodb::Besedilo},
    {"Bruto znesek", "znesek", StolpecPogodb::Znesek},
    {"Neto znesek", "neto", StolpecPogodb::Znesek},
};

// The grid's nine columns over the recordset's fields, with their display formats.
class ModelPogodb : public db::RecordsetModel
{
public:
    using db::RecordsetModel::RecordsetModel;

    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(std::size(stolpciPogodb));
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.column() >= columnCount())
            return {};
        const StolpecPogodb &s = stolpciPogodb[index.column()];
        const int polje = recordset()->fieldIndex(s.polje);
        if (polje < 0)
            return {};
        const QVariant v = db::RecordsetModel::data(this->index(index.row(), polje), Qt::EditRole);
        if (role == Qt::TextAlignmentRole && s.oblika == StolpecPogodb::Znesek)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return role == Qt::EditRole ? v : QVariant();
        if (v.isNull())
            return QString();
        switch (s.oblika) {
        case StolpecPogodb::Datum: {
            const QDate d =
                v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
            return d.isValid() ? d.toString(QStringLiteral("d.M.yy")) : v.toString();
        }
        case StolpecPogodb::Znesek:
            return zubs::formatAmount(Money::fromVariant(v), 2);
        default:
            return v.toString();
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && section >= 0 && section < columnCount()) {
            if (role == Qt::DisplayRole)
                return QString::fromUtf8(stolpciPogodb[section].naslov);
            // The find and filter dialogs take a column's field from here.
            if (role == Qt::UserRole)
                return QString::fromLatin1(stolpciPogodb[section].polje);
        }
        return db::RecordsetModel::headerData(section, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // The looked-up names are not the entry's own fields.
        const bool svoje = qstrcmp(stolpciPogodb[index.column()].polje, "priimek") != 0 &&
                           qstrcmp(stolpciPogodb[index.column()].polje, "ime") != 0;
        return pisanje && svoje ? f | Qt::ItemIsEditable : f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || index.column() >= columnCount() || !(flags(index) & Qt::ItemIsEditable))
            return false;
        const int polje = recordset()->fieldIndex(stolpciPogodb[index.column()].polje);
        if (polje < 0 || !db::RecordsetModel::setData(this->index(index.row(), polje), value, role))
            return false;
        emit dataChanged(index, index);
        return true;
    }
    // "Citapise": the grid edits the entries in place when true.
    bool pisanje = false;
    // The RecordsetModel asks for its own columns by index; they stay reachable for it.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? QModelIndex() : createIndex(row, column);
    }
};

bool jePrazno(const QString &s)
{
    return s.trimmed().isEmpty();
}

QDate datumIz(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.toDate().isValid())
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QLineEdit *novoPolje(QWidget *lastnik, const char *ime)
{
    auto *e = new QLineEdit(lastnik);
    e->setObjectName(QString::fromLatin1(ime));
    return e;
}

QLineEdit *datumskoPolje(QWidget *lastnik, const char *ime)
{
    auto *e = novoPolje(lastnik, ime);
    e->setInputMask(QStringLiteral("99.99.9999; "));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    return e;
}

} // namespace

vrek2::vrek2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vrek2"));
    setWindowTitle(QStringLiteral("Vnos izplačil po pogodbi"));
    m_posel = &rv::ui::PoselOkna::za(this);
    setAttribute(Qt::WA_DeleteOnClose);
    rv::Session &s = rv::Session::current();
    db::Connection *cn = s.cnRVshape ? s.cnRVshape.get() : s.cnRV.get();

    rs = std::make_unique<db::Recordset>();
    rs->open(QStringLiteral("shape {Select * from rek2} ") +
                 QStringLiteral("append ({Select oznaka , Priimek , Ime FROM sifzaposleni } as rsdel relate "
                                "delavec to oznaka),") +
                 QStringLiteral("any(rsdel.priimek) as priimek, any(rsdel.ime) as ime "),
             cn, db::adLockOptimistic);
    imaOpis = rs->hasField(QStringLiteral("opis"));
    sortPolje = QStringLiteral("datumo");

    QMenuBar *meni = zgradiMeni();
    zgradiGumbe();

    Tabela = new QTableView(this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabela->verticalHeader()->setDefaultSectionSize(Tabela->fontMetrics().height() + 6);
    Tabela->installEventFilter(this);

    zgradiPolja();
    QFormLayout *obrazec = zgradiObrazec();
    QFormLayout *zneski = zgradiZneske();

    Frame2 = new QGroupBox(QStringLiteral("Opis"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *opisL = new QVBoxLayout(Frame2);
    opisL->addWidget(opis);
    Frame2->setVisible(imaOpis);

    QVBoxLayout *gumbiDesno = zgradiGumbeDesno();

    auto *levo = new QVBoxLayout;
    levo->addLayout(obrazec);
    levo->addWidget(Frame2);
    levo->addStretch();
    auto *spodaj = new QHBoxLayout;
    spodaj->addLayout(levo, 3);
    spodaj->addLayout(zneski, 3);
    spodaj->addLayout(gumbiDesno, 1);
    auto *glavni = new QVBoxLayout(this);
    glavni->setMenuBar(meni);
    glavni->addWidget(Gumbi);
    glavni->addWidget(Tabela, 1);
    glavni->addLayout(spodaj);
    setTabOrder(Zap, sd);
    setTabOrder(sd, vrstaizplacila);
    setTabOrder(vrstaizplacila, datumo);
    setTabOrder(datumo, datumi);
    setTabOrder(datumi, bruto);
    setTabOrder(bruto, olajsava);
    setTabOrder(olajsava, osnova);
    setTabOrder(osnova, prejemek2);
    setTabOrder(prejemek2, neto);
    setTabOrder(neto, opis);
    resize(960, 640);

    connect(rs.get(), &db::Recordset::moveComplete, this, [this](int reason) { prikazi(reason); });
    if (rs->recordCount() == 0) {
        rs->addNew();
    } else {
        rs->setSort(sortPolje);
        rs->moveLast();
    }
    model = new ModelPogodb(rs.get(), this);
    Tabela->setModel(model);
    model->attachView(Tabela);
    const int sirine[] = {70, 110, 100, 70, 70, 60, 170, 100, 100};
    for (int i = 0; i < int(std::size(sirine)); ++i)
        Tabela->setColumnWidth(i, sirine[i]);
    prikazi(db::adRsnMove);
    prikaziPolja();
}

QMenuBar *vrek2::zgradiMeni()
{
    auto *meni = new QMenuBar(this);
    QMenu *datoteka = meni->addMenu(QStringLiteral("Datoteka"));
    datoteka->addAction(QStringLiteral("Nov vnos"), this, [this] { Novaknjizba(); });
    datoteka->addAction(QStringLiteral("Iskanje"), this, [this] { Najdi(); });
    datoteka->addAction(QStringLiteral("Sortiraj"), this, [this] { Sortiraj(); });
    datoteka->addAction(QStringLiteral("Filter"), this, [this] { Filtrira(); });
    QAction *mnustari = datoteka->addAction(QStringLiteral("Izpis obračuna"));
    mnustari->setObjectName(QStringLiteral("mnustari"));
    connect(mnustari, &QAction::triggered, this, [this] { izhod(int(IzhodREK2::Obracun)); });
    datoteka->addSeparator();
    datoteka->addAction(QStringLiteral("&Zapri"), this, [this] { zapri(); });
    return meni;
}

void vrek2::zgradiGumbe()
{
    Gumbi = new QToolBar(this);
    Gumbi->setObjectName(QStringLiteral("Gumbi"));
    const struct {
        const char *opis, *namig;
    } gumbi[] = {{"Tiskanje", "Tiskanje"},       {"Novi", "Novi "},
                 {"Postavke", "Postavke"},       {"Iskanje", "Iskanje"},
                 {"Sortiranje", "Sortiranje"},   {"Filtriranje", "Filtriranje"},
                 {"Brisanje", "Brisanje"},       {"Word", "Prenos v word"},
                 {"Excel", "Prenos v excel"},    {"posodobi", "Posodobi"},
                 {"Citapise", "Čitanje-pisanje"}};
    for (const auto &g : gumbi) {
        QAction *a = Gumbi->addAction(QString::fromUtf8(g.opis));
        a->setObjectName(QString::fromUtf8(g.opis));
        a->setToolTip(QString::fromUtf8(g.namig));
    }
    connect(Gumbi->findChild<QAction *>(QStringLiteral("Novi")), &QAction::triggered, this,
            [this] { Novaknjizba(); });
    connect(Gumbi->findChild<QAction *>(QStringLiteral("Brisanje")), &QAction::triggered, this,
            [this] { brisiZapis(); });
    connect(Gumbi->findChild<QAction *>(QStringLiteral("Iskanje")), &QAction::triggered, this,
            [this] { Najdi(); });
    connect(Gumbi->findChild<QAction *>(QStringLiteral("Sortiranje")), &QAction::triggered, this,
            [this] { Sortiraj(); });
    connect(Gumbi->findChild<QAction *>(QStringLiteral("Filtriranje")), &QAction::triggered, this,
            [this] { Filtrira(); });
    connect(Gumbi->findChild<QAction *>(QStringLiteral("Tiskanje")), &QAction::triggered, this,
            [this] { tiskTabele(); });
    connect(Gumbi->findChild<QAction *>(QStringLiteral("Citapise")), &QAction::triggered, this,
            [this] { citajPisi(); });
    // The entries open for browsing.
    rv::ui::pokaziUrejanje(Gumbi->findChild<QAction *>(QStringLiteral("Citapise")), false);
}

// The entry's fields, with the employees and the contribution groups to choose from.
void vrek2::zgradiPolja()
{
    rv::Session &s = rv::Session::current();
    auto *zapKombo = new LookupCombo(this);
    connect(zapKombo, &LookupCombo::dropDown, this, [this] { izbirnik(Zap); });
    Zap = zapKombo;
    Zap->setObjectName(QStringLiteral("Zap"));
    Zap->setEditable(true);
    Zap->setInsertPolicy(QComboBox::NoInsert);
    Zap->setMinimumWidth(90);
    for (const auto &r : s.cnRV->query(zub::seznamZaposlenihSql() + QStringLiteral("ORDER BY oznaka")).rows)
        Zap->addItem(r[0].toString());
    NazivP = new QLabel(this);
    NazivP->setObjectName(QStringLiteral("NazivP"));
    NazivP->setMinimumWidth(220);
    auto *sdKombo = new LookupCombo(this);
    connect(sdKombo, &LookupCombo::dropDown, this, [this] { izbirnik(sd); });
    sd = sdKombo;
    sd->setObjectName(QStringLiteral("sd"));
    sd->setEditable(true);
    sd->setInsertPolicy(QComboBox::NoInsert);
    for (const auto &r :
         s.cnRV->query(QStringLiteral("SELECT  distinct(sd) as sifra from prisprek ORDER BY sd")).rows)
        sd->addItem(r[0].toString());
    vrstaizplacila = novoPolje(this, "vrstaizplacila");
    datumo = datumskoPolje(this, "datumo");
    datumi = datumskoPolje(this, "datumi");
    bruto = novoPolje(this, "bruto");
    olajsava = novoPolje(this, "olajsava");
    osnova = novoPolje(this, "osnova");
    prejemek2 = novoPolje(this, "prejemek2");
    neto = novoPolje(this, "neto");
    opis = novoPolje(this, "opis");
    for (QLineEdit *e : {bruto, olajsava, osnova, prejemek2, neto}) {
        e->setMinimumWidth(110);
        e->setAlignment(Qt::AlignRight);
    }
    for (QWidget *w : {static_cast<QWidget *>(Zap), static_cast<QWidget *>(sd)})
        w->installEventFilter(this);
    Zap->lineEdit()->installEventFilter(this);
    sd->lineEdit()->installEventFilter(this);
    for (QLineEdit *e : {vrstaizplacila, datumo, datumi, bruto, olajsava, osnova, prejemek2, neto, opis})
        e->installEventFilter(this);
}

QFormLayout *vrek2::zgradiObrazec()
{
    auto *obrazec = new QFormLayout;
    auto *vrsticaZap = new QHBoxLayout;
    vrsticaZap->addWidget(Zap);
    vrsticaZap->addWidget(NazivP, 1);
    auto vrsticaObrazca = [&](const char *oznaka, QWidget *w) {
        auto *l = new QLabel(QString::fromUtf8(oznaka), this);
        l->setBuddy(w);
        obrazec->addRow(l, w);
    };
    obrazec->addRow(new QLabel(QStringLiteral("Delavec:"), this), vrsticaZap);
    vrsticaObrazca("Skupina dajatev:", sd);
    vrsticaObrazca("Vrsta izplačila:", vrstaizplacila);
    vrsticaObrazca("Obračun dne:", datumo);
    vrsticaObrazca("Datum izplačila:", datumi);
    return obrazec;
}

QFormLayout *vrek2::zgradiZneske()
{
    auto *zneski = new QFormLayout;
    auto dodajZnesek = [&](const char *oznaka, QWidget *w) {
        auto *l = new QLabel(QString::fromUtf8(oznaka), this);
        l->setBuddy(w);
        l->setWordWrap(true);
        // A wrapped caption keeps the height of all its lines in the form's narrow column.
        l->setMinimumWidth(130);
        l->setMinimumHeight(l->heightForWidth(130));
        zneski->addRow(l, w);
    };
    dodajZnesek("Bruto znesek:", bruto);
    dodajZnesek("% normiranih str.:", olajsava);
    dodajZnesek("Pavšalni prispevek:", osnova);
    dodajZnesek("Dohodek, od katerega se ne odtegne davčni odtegljaj", prejemek2);
    dodajZnesek("Neto znesek:", neto);
    return zneski;
}

// The buttons on the right, with the XML export's frame.
QVBoxLayout *vrek2::zgradiGumbeDesno()
{
    shrani = new QPushButton(QStringLiteral("&Obračunaj in Shrani "), this);
    shrani->setObjectName(QStringLiteral("shrani"));
    opustiGumb = new QPushButton(QStringLiteral("&Opusti "), this);
    opustiGumb->setObjectName(QStringLiteral("opusti"));
    zapriGumb = new QPushButton(QStringLiteral("Zapri"), this);
    zapriGumb->setObjectName(QStringLiteral("zapri"));
    connect(shrani, &QPushButton::clicked, this, [this] { obracunajInShrani(); });
    connect(opustiGumb, &QPushButton::clicked, this, [this] { opusti(); });
    connect(zapriGumb, &QPushButton::clicked, this, [this] { zapri(); });

    Command2 = new QPushButton(QStringLiteral("&Izpiši obračun "), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("&Izpiši individ podatke"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    dodaj = new QPushButton(QStringLiteral("&Izpiši REK "), this);
    dodaj->setObjectName(QStringLiteral("dodaj"));
    auto *xmlOkvir = new QGroupBox(QStringLiteral("Izvoz v XML formatu  (E-DAVKI)"), this);
    xmlOkvir->setObjectName(QStringLiteral("Frame1"));
    CMDxml = new QPushButton(QStringLiteral("Pripravi XML"), xmlOkvir);
    CMDxml->setObjectName(QStringLiteral("CMDxml"));
    Chkirek = new QCheckBox(QStringLiteral("Analitični podatki (iREK)"), xmlOkvir);
    Chkirek->setObjectName(QStringLiteral("Chkirek"));
    auto *xmlL = new QVBoxLayout(xmlOkvir);
    xmlL->addWidget(Chkirek);
    xmlL->addWidget(CMDxml);
    connect(Command2, &QPushButton::clicked, this, [this] { izhod(int(IzhodREK2::Obracun)); });
    connect(Command1, &QPushButton::clicked, this, [this] { izhod(int(IzhodREK2::Individualni)); });
    connect(dodaj, &QPushButton::clicked, this, [this] { izhod(int(IzhodREK2::Rek)); });
    connect(CMDxml, &QPushButton::clicked, this, [this] { izhod(int(IzhodREK2::Xml)); });

    auto *gumbiDesno = new QVBoxLayout;
    gumbiDesno->addWidget(shrani);
    gumbiDesno->addWidget(opustiGumb);
    gumbiDesno->addWidget(Command2);
    gumbiDesno->addWidget(Command1);
    gumbiDesno->addWidget(dodaj);
    gumbiDesno->addWidget(xmlOkvir);
    gumbiDesno->addStretch();
    gumbiDesno->addWidget(zapriGumb);
    return gumbiDesno;
}

vrek2::~vrek2() = default;

bool vrek2::urejanje() const
{
    return rs && rs->isOpen() && !rs->eof() && !rs->bof() && rs->editMode() != db::adEditNone;
}

void vrek2::prikazi(int reason)
{
    if (reason == db::adRsnRequery || (rs->recordCount() == 0 && rs->editMode() != db::adEditAdd))
        return;
    if (urejanje() && rs->editMode() != db::adEditAdd)
        return;
    prikaziPolja();
}

void vrek2::prikaziPolja()
{
    prikazujem = true;
    const bool ima = !rs->eof() && !rs->bof();
    auto besedilo = [&](const char *polje) { return ima ? zubs::vNiz(rs->value(polje)) : QString(); };
    auto znesek = [&](const char *polje) {
        const QVariant v = ima ? rs->value(polje) : QVariant();
        return v.isNull() ? QString() : zubs::formatNumber(Money::fromVariant(v), 2);
    };
    auto datum = [&](const char *polje) {
        const QDate d = ima ? datumIz(rs->value(polje)) : QDate();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    Zap->setEditText(besedilo("delavec"));
    sd->setEditText(besedilo("sd"));
    vrstaizplacila->setText(besedilo("vrstaizplacila"));
    datumo->setText(datum("datumo"));
    datumi->setText(datum("datumi"));
    bruto->setText(znesek("znesek"));
    olajsava->setText(znesek("olajsava"));
    osnova->setText(znesek("osnova"));
    prejemek2->setText(znesek("prejemek2"));
    neto->setText(znesek("neto"));
    if (imaOpis)
        opis->setText(besedilo("opis"));
    for (QLineEdit *e : {Zap->lineEdit(), sd->lineEdit(), vrstaizplacila, datumo, datumi, bruto, olajsava,
                         osnova, prejemek2, neto, opis})
        e->setModified(false);
    napolniNaziv();
    m_prikazano = stanje();
    prikazujem = false;
}

QStringList vrek2::stanje() const
{
    QStringList t{Zap->currentText(), sd->currentText()};
    for (const QLineEdit *e :
         {vrstaizplacila, datumo, datumi, bruto, olajsava, osnova, prejemek2, neto, opis})
        t << e->text();
    return t;
}

bool vrek2::imaNeshranjenZapis() const
{
    if (!rs || !rs->isOpen() || rs->eof() || rs->bof())
        return false;
    // A stored entry is changed by a field left or a grid cell; a field typed into and not yet left is on
    // the screen alone; an entry begun and not typed into holds nothing of the operator's.
    return rs->editMode() == db::adEditInProgress || stanje() != m_prikazano;
}

bool vrek2::zapriKljub(rv::ui::Zapiranje zakaj)
{
    if (!isVisible() || !imaNeshranjenZapis())
        return true;
    return rv::ui::zapriKljubNeshranjenemu(this, zakaj, windowTitle());
}

void vrek2::napolniNaziv()
{
    const QString delavec = Zap->currentText().trimmed();
    QString naziv;
    if (!delavec.isEmpty()) {
        naziv = zub::imeZaposlenega(*rv::Session::current().cnRV, delavec).value_or(QString());
    }
    NazivP->setText(naziv);
}

void vrek2::vpisi(const QString &polje, const QVariant &vrednost)
{
    if (prikazujem || !rs->isOpen())
        return;
    if (rs->editMode() == db::adEditNone && (rs->eof() || rs->bof()))
        return;
    rs->setValue(polje, vrednost);
}

// Sends a field's typed text into the entry; amounts that do not read as numbers stay as they were.
static QVariant znesekPolja(const QLineEdit *e)
{
    Money m;
    if (e->text().trimmed().isEmpty())
        return QVariant();
    return Money::parse(e->text(), &m) ? m.toVariant() : QVariant();
}

bool vrek2::preveriDatum(QLineEdit *box)
{
    if (jePrazno(QString(zub::dopolniDatum(box->text())).remove(QLatin1Char('.'))))
        return true;
    const QDate d = zub::beriDatum(box->text(), zub::Dopolnitev::Da);
    if (!d.isValid()) {
        QApplication::beep();
        napacenDatum = true;
        return false;
    }
    box->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    vpisi(box == datumo ? QStringLiteral("datumo") : QStringLiteral("datumi"), d);
    return true;
}

void vrek2::predizpolni()
{
    if (rs->eof() || rs->bof() || datumIz(rs->value("datumo")).isNull())
        return;
    rv::Session &s = rv::Session::current();
    const auto r = s.cnRVshape
                       ->query(QStringLiteral("Select osnova, olajsava from rek2 where sd=? and datumo < ? "
                                              "order by datumo"),
                               {zubs::vNiz(rs->value("sd")), datumIz(rs->value("datumo"))})
                       .rows;
    if (r.isEmpty())
        return;
    const auto &zadnja = r.last();
    if (rs->value("osnova").isNull())
        rs->setValue(QStringLiteral("osnova"), zubs::vZnesek(zadnja[0]));
    if (rs->value("olajsava").isNull())
        rs->setValue(QStringLiteral("olajsava"), zubs::vZnesek(zadnja[1]));
    rs->update();
    prikaziPolja();
}

bool vrek2::preveriZap()
{
    const QString t = Zap->currentText().trimmed();
    if (t.isEmpty())
        return false;
    const bool najden =
        rv::Session::current()
            .cnRV->scalar(QStringLiteral("SELECT COUNT(*) FROM sifzaposleni WHERE oznaka = ?"), {t})
            .toInt() > 0;
    if (najden) {
        vpisi(QStringLiteral("delavec"), t);
        napolniNaziv();
    }
    return najden;
}

void vrek2::preveriSd()
{
    const QString t = sd->currentText().trimmed();
    rv::Session &s = rv::Session::current();
    if (s.cnRV->scalar(QStringLiteral("SELECT COUNT(*) FROM prisprek WHERE sd = ?"), {t}).toInt() == 0)
        rv::sporocilo::pokazi(QStringLiteral(" Vrsta dajatev ne obstaja v šifrantu !"), rv::sporocilo::OK,
                              QStringLiteral("Napaka"), this);
    vpisi(QStringLiteral("sd"), t);
    const auto d = s.cnRV->query(QStringLiteral("SELECT REK, Naziv FROM doh WHERE sifra = ?"), {t}).rows;
    if (!d.isEmpty()) {
        vrstaizplacila->setText(zubs::vNiz(d[0][0]) + QLatin1Char(' ') + zubs::vNiz(d[0][1]));
        vpisi(QStringLiteral("vrstaizplacila"), vrstaizplacila->text());
    }
}

bool vrek2::eventFilter(QObject *o, QEvent *e)
{
    QWidget *polje = qobject_cast<QWidget *>(o);
    if (o == Zap->lineEdit())
        polje = Zap;
    else if (o == sd->lineEdit())
        polje = sd;
    if (o == Tabela) {
        if (e->type() == QEvent::FocusIn && urejanje()) {
            QTimer::singleShot(0, opustiGumb, [this] { opustiGumb->setFocus(); });
        } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Insert) {
            Novaknjizba();
            return true;
        }
        return QWidget::eventFilter(o, e);
    }
    auto *line = qobject_cast<QLineEdit *>(o);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Insert) {
            Novaknjizba();
            return true;
        }
        if ((polje == Zap || polje == sd) && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
            izbirnik(static_cast<QComboBox *>(polje));
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (line && (line == bruto || line == prejemek2 || line == neto) && !k->text().isEmpty() &&
            k->text().at(0).isPrint()) {
            const QChar c = k->text().at(0);
            if (c == QLatin1Char('.')) {
                line->insert(QStringLiteral(","));
                return true;
            }
            if (c > QLatin1Char('9'))
                return true;
        }
    } else if (e->type() == QEvent::FocusIn && line) {
        const int n = (line == datumo || line == datumi) ? 10 : 20;
        QTimer::singleShot(0, line, [line, n] { line->setSelection(0, n); });
    } else if (e->type() == QEvent::FocusOut && polje) {
        QWidget *kam = QApplication::focusWidget();
        // Leaving for the cancel or close button does not validate, as there is nothing to keep.
        if (kam == opustiGumb || kam == zapriGumb || !isVisible() || prikazujem)
            return QWidget::eventFilter(o, e);
        if (polje == datumo || polje == datumi) {
            auto *box = static_cast<QLineEdit *>(polje);
            if (!napacenDatum)
                preveriDatum(box);
            if (napacenDatum) {
                napacenDatum = false;
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            } else if (box == datumi) {
                predizpolni();
            }
        } else if (polje == Zap) {
            if (Zap->lineEdit()->isModified() ||
                Zap->currentText().trimmed() != zubs::vNiz(rs->value("delavec")) ||
                Zap->currentText().trimmed().isEmpty()) {
                if (!preveriZap())
                    QTimer::singleShot(0, Zap, [this] { Zap->setFocus(); });
            }
        } else if (polje == sd) {
            if (sd->currentText().trimmed() != zubs::vNiz(rs->value("sd")))
                preveriSd();
        } else if (line && line->isModified()) {
            static const QHash<QString, QString> stolpec = {
                {QStringLiteral("bruto"), QStringLiteral("znesek")},
                {QStringLiteral("olajsava"), QStringLiteral("olajsava")},
                {QStringLiteral("osnova"), QStringLiteral("osnova")},
                {QStringLiteral("prejemek2"), QStringLiteral("prejemek2")},
                {QStringLiteral("neto"), QStringLiteral("neto")}};
            if (stolpec.contains(line->objectName()))
                vpisi(stolpec.value(line->objectName()), znesekPolja(line));
            else
                vpisi(line->objectName(), line->text());
            line->setModified(false);
        }
    }
    return QWidget::eventFilter(o, e);
}

void vrek2::Novaknjizba()
{
    if (!rs->eof() && !rs->bof()) {
        if (rs->editMode() != db::adEditNone && datumIz(rs->value("datumo")).isNull() &&
            rs->editMode() == db::adEditAdd)
            return;
        if (rs->editMode() == db::adEditNone && datumIz(rs->value("datumo")).isNull())
            return;
        if (rs->editMode() != db::adEditNone)
            rs->update();
        if (!rs->filter().isEmpty()) {
            rs->setFilter(QString());
            rs->moveLast();
        }
        if (!jePrazno(rs->sort())) {
            rs->setSort(QString());
            rs->requery();
        }
    }
    rs->addNew();
    prikaziPolja();
    NazivP->setText(QStringLiteral(" "));
    datumo->setFocus();
}

bool vrek2::kontrola()
{
    auto napaka = [this](const char *besedilo, QWidget *w) {
        rv::sporocilo::pokazi(QString::fromUtf8(besedilo), rv::sporocilo::OK, naslovKontrole, this);
        w->setFocus();
        return false;
    };
    if (jePrazno(Zap->currentText()))
        return napaka("Vnesi številko zaposlenega!", Zap);
    if (jePrazno(vrstaizplacila->text()))
        return napaka("Vnesi vrsto izplačila!", vrstaizplacila);
    if (jePrazno(sd->currentText()))
        return napaka("Vnesi skupino dajatev!", sd);
    if (!zub::beriDatum(datumo->text(), zub::Dopolnitev::Da).isValid())
        return napaka("Vnesi datum obračuna!", datumo);
    if (rs->value("znesek").isNull())
        return napaka("Vnesi bruto vrednost!", bruto);
    const rv::Session &s = rv::Session::current();
    rs->setValue(QStringLiteral("uporabnik"), s.uporabnikZapis);
    rs->setValue(QStringLiteral("datum_spremembe"), QDateTime::currentDateTime());
    rs->update();
    return true;
}

void vrek2::obracunajInShrani()
{
    // What is typed but not yet left counts, as the button takes the focus without validation.
    if (!rs->eof() && !rs->bof()) {
        if (Zap->currentText().trimmed() != zubs::vNiz(rs->value("delavec")))
            vpisi(QStringLiteral("delavec"), Zap->currentText().trimmed());
        if (sd->currentText().trimmed() != zubs::vNiz(rs->value("sd")))
            vpisi(QStringLiteral("sd"), sd->currentText().trimmed());
        const struct {
            QLineEdit *e;
            const char *stolpec;
            bool znesek;
        } polja[] = {{vrstaizplacila, "vrstaizplacila", false},
                     {bruto, "znesek", true},
                     {olajsava, "olajsava", true},
                     {osnova, "osnova", true},
                     {prejemek2, "prejemek2", true},
                     {opis, "opis", false}};
        for (const auto &p : polja)
            if (p.e->isModified() && (p.e != opis || imaOpis)) {
                vpisi(QString::fromLatin1(p.stolpec), p.znesek ? znesekPolja(p.e) : QVariant(p.e->text()));
                p.e->setModified(false);
            }
        for (QLineEdit *box : {datumo, datumi}) {
            const QDate d = zub::beriDatum(box->text(), zub::Dopolnitev::Da);
            if (d.isValid() && d != datumIz(rs->value(box == datumo ? "datumo" : "datumi")))
                vpisi(box == datumo ? QStringLiteral("datumo") : QStringLiteral("datumi"), d);
        }
    }
    try {
        if (!kontrola())
            return;
        const qint64 id = rs->integer("Id");
        rv::Session &s = rv::Session::current();
        izracunajPlacilo(*s.cnRVshape, id, s.uporabnikZapis);
        rs->requery();
        if (!rs->find(QStringLiteral("Id = %1").arg(id)))
            rs->moveLast();
        prikaziPolja();
        Tabela->setFocus();
    } catch (const db::DbError &e) {
        rv::sporocilo::napaka(e.number(), e.source(), e.description(), this);
    }
}

void vrek2::opusti()
{
    napacenDatum = false;
    opustiGumb->setFocus();
    try {
        if (urejanje() || rs->editMode() == db::adEditAdd) {
            rs->cancelUpdate();
            if (rs->recordCount() > 0)
                rs->moveLast();
        }
        if (rs->recordCount() == 0)
            rs->requery();
    } catch (const db::DbError &) {
        // Cancel goes on whatever the recordset says.
    }
    prikaziPolja();
    Tabela->setFocus();
}

void vrek2::brisiZapis()
{
    if (rs->recordCount() == 0)
        return;
    brisemZapis = true;
    if (rs->eof() || rs->bof() || rs->value("Id").isNull()) {
        brisemZapis = false;
        return;
    }
    try {
        // The entry and its calculated rows go together or not at all.
        db::Connection &cn = *rs->activeConnection();
        const qint64 id = rs->integer("Id");
        db::vTransakciji(cn, [&] {
            cn.execute(QStringLiteral("DELETE FROM rek2promet WHERE idrek2 = ?"), {id});
            rs->deleteCurrent();
        });
    } catch (const db::DbError &e) {
        // The entry stays; the operator must know why it was not deleted.
        rv::sporocilo::pokazi(QStringLiteral("Zapisa ni mogoče brisati.\r\n") + e.description(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        prikaziPolja();
        brisemZapis = false;
        return;
    }
    try {
        rs->moveNext();
        if (rs->eof() && rs->recordCount() > 0)
            rs->moveLast();
        if (rs->recordCount() == 0)
            Novaknjizba();
    } catch (const db::DbError &) {
        // The entry is gone; a move that fails leaves the window where the list stands.
    }
    prikaziPolja();
    brisemZapis = false;
}

bool vrek2::zapri()
{
    if (urejanje()) {
        rv::sporocilo::pokazi(
            QStringLiteral("Trenuten zapis še ni shranjen! \rIzberi najprej gumb SHRANI ali OPUSTI"),
            rv::sporocilo::OK | rv::sporocilo::Informacija, QStringLiteral("Opozorilo!"), this);
        return false;
    }
    m_posel->zapriPoCakajocih(windowTitle());
    return true;
}

void vrek2::closeEvent(QCloseEvent *e)
{
    QApplication::restoreOverrideCursor();
    if (rs && rs->isOpen() && rs->editMode() != db::adEditNone) {
        try {
            rs->cancelUpdate();
        } catch (const db::DbError &) {
            // The window closes; what was not saved is dropped either way.
        }
    }
    e->accept();
}

void vrek2::izhod(int kateri)
{
    // The window stays for the build's length (events go through it); the program's end waits.
    const auto posel = m_posel->zacni(QStringLiteral("REK-2"));
    if (!posel)
        return;
    const auto kaj = IzhodREK2(kateri);
    const QDate d = zub::beriDatum(datumo->text(), zub::Dopolnitev::Da);
    if (!d.isValid()) {
        QApplication::beep();
        datumo->setFocus();
        return;
    }
    rv::Session &s = rv::Session::current();
    if (kaj == IzhodREK2::Xml) {
        const QString koda = zubs::vNiz(
            s.cnRV->scalar(QStringLiteral("SELECT REK FROM doh WHERE sifra = ?"), {sd->currentText()}));
        bool stevilo = false;
        koda.trimmed().toDouble(&stevilo);
        if (jePrazno(koda) || !stevilo) {
            rv::sporocilo::pokazi(QStringLiteral("NEDEFINIRANA ALI NAPAČNA VRSTA DOHODKA (") + koda +
                                      QStringLiteral(") V ŠIFRANTU: PRISPEVKI IN DAVKI - SKUPINE DOHODNINE"),
                                  rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Opozorilo"),
                                  this);
            return;
        }
    }
    const bool ima = !rs->eof() && !rs->bof();
    const QString vrsta = ima ? zubs::vNiz(rs->value("sd")) : QString();
    const qint64 id = ima ? rs->integer("Id") : 0;
    bool organ = false;
    if (kaj == IzhodREK2::Obracun && s.cnZub) {
        const auto m = s.cnZub->query(QStringLiteral("Select organ_priglasitve from maticni")).rows;
        organ = !m.isEmpty() && !m.first()[0].isNull();
    }
    const QVariantList par = parREK2(kaj, vrsta, id, d, organ);
    if (kaj == IzhodREK2::Obracun) {
        app::Okna::odpri(QStringLiteral("frmOTISK"),
                         reporting::frmOTISK::Vhod{QStringLiteral("POR_rek2pog"), par});
        return;
    }
    VhodREK2 v;
    v.pogoj = par[1].toString().mid(1);
    v.vrstaizplacila = ima ? zubs::vNiz(rs->value("vrstaizplacila")) : QString();
    v.datumi = ima ? rs->value("datumi") : QVariant();
    v.sd = sd->currentText();
    v.obdobje = par[7].toString();
    v.odDatuma = d;
    v.zaokrObrazec = s.zaokrObrazec;
    v.naVrstico = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    IzidREK2 izid;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (Chkirek->isChecked())
            izid = sestaviRSREK_2008(*s.cnRVshape, v);
        else
            izid.rs = oldsestaviRSREK(*s.cnRVshape, v);
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        rv::sporocilo::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    QApplication::restoreOverrideCursor();
    rv::sporocilo::pokaziIzid(izid, this);
    std::unique_ptr<db::Recordset> rek = std::move(izid.rs);
    const QStringList &manjkajoci = izid.manjkajoci;
    // A return the builder stopped on is neither printed nor written.
    if (!rek)
        return;
    if (kaj == IzhodREK2::Xml && !manjkajoci.isEmpty()) {
        // A per-person item without its person fails the authority's schema: no file is made.
        rv::sporocilo::pokazi(QStringLiteral("Prejemnika izplačila ni v šifrantu zaposlenih: ") +
                                  manjkajoci.join(QStringLiteral(", ")) +
                                  QStringLiteral(".\rDatoteka XML z analitičnimi podatki ni pripravljena."),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    if (kaj == IzhodREK2::Xml) {
        predajXML(Chkirek->isChecked() ? QStringLiteral("XML_iREK2") : QStringLiteral("XML_REK2"),
                  std::move(rek), par);
        return;
    }
    predajIzpisu(kaj == IzhodREK2::Individualni ? QStringLiteral("POR_REK2ana")
                                                : QStringLiteral("POR_pogrek"),
                 std::move(rek), par);
    close();
}

void vrek2::izbirnik(QComboBox *kombo)
{
    // The person list and the group list, each opened when first asked for.
    db::Recordset &seznam = kombo == Zap ? rsSeznamZap : rsSkupine;
    if (!seznam.isOpen()) {
        try {
            seznam.open(kombo == Zap ? zub::seznamZaposlenihSql()
                                     : QStringLiteral("SELECT  distinct(sd) as sifra from prisprek"),
                        rv::Session::current().cnRV.get());
        } catch (const db::DbError &) {
            // No pick list when its rows cannot be read; the field keeps what was typed.
            return;
        }
    }
    employees::odpriIzbirnik(kombo, seznam,
                             kombo == Zap ? QStringLiteral("Številka") : QStringLiteral("sifra"));
}

void vrek2::Najdi()
{
    ADOFind::odpri(Tabela, rs.get(), [this] { return !urejanje(); });
}

void vrek2::Filtrira()
{
    ADORfilt::odpri(Tabela, rs.get(), QString(), 11, sortPolje);
}

void vrek2::Sortiraj()
{
    const QModelIndex i = Tabela->currentIndex();
    if (!i.isValid())
        return;
    try {
        sortPolje = QString::fromLatin1(stolpciPogodb[i.column()].polje);
        rs->setSort(sortPolje);
    } catch (const db::DbError &) {
        // An order the recordset cannot take leaves it as it was.
    }
}

void vrek2::tiskTabele()
{
    reporting::frmTISK::natisniKopijo(Tabela, *rs, windowTitle());
}

void vrek2::citajPisi()
{
    if (rs->eof())
        return;
    auto *m = static_cast<ModelPogodb *>(model);
    m->pisanje = !m->pisanje;
    Tabela->setEditTriggers(m->pisanje
                                ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    if (!m->pisanje && rs->recordCount() > 0)
        rs->moveFirst();
    rv::ui::pokaziUrejanje(Gumbi->findChild<QAction *>(QStringLiteral("Citapise")), m->pisanje);
    Tabela->viewport()->update();
}

bool vrek2::pisanjeVTabeli() const
{
    return static_cast<const ModelPogodb *>(model)->pisanje;
}

} // namespace returns
