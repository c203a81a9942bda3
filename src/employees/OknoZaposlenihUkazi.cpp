// The list of employees (grid, shown employees, record-move control), the
// toolbar's commands and the buttons that open other windows.

#include "OknoZaposlenih.h"
#include "PrenosTabele.h"
#include "PrikazIzpisa.h"

#include "Okna.h"
#include "Session.h"
#include "VhodiOken.h"
#include "Zaposleni.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/RecordsetModel.h"
#include "text/zubs_text.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/GridR.h"
#include "ui/GumbiOrodjarne.h"
#include "ui/Sporocilo.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace
{

struct StolpecMreze {
    const char *napis;
    const char *polje;
    int sirina; // twips
    int oblika; // 0 as stored, 1 "0", 2 "###,##0.00"
};
const StolpecMreze kStolpci[] = {
    {"ŠTEVILKA", "oznaka", 885, 0},   {"Priimek", "priimek", 1950, 0},    {"Ime", "ime", 1425, 0},
    {"Kraj", "kraj", 1905, 0},        {"Ulica", "ulica", 2235, 0},        {"Akt.", "razmerje", 405, 0},
    {"Strm", "strm", 1200, 0},        {"Rojen", "rojstni_datum", 825, 0}, {"Vstop", "prihod", 900, 0},
    {"Tar.razred", "razred", 945, 0}, {"Dopust", "dopust", 1080, 1},      {"Olajšava", "olajsava", 960, 2},
    {"BOD/Uro", "brutoura", 960, 2},
};
constexpr int kSteviloStolpcev = int(sizeof(kStolpci) / sizeof(kStolpci[0]));

// The grid's thirteen columns over the recordset's fields, with their captions
// and formats; edits in the grid go into the current row like edits in the fields.
// While the grid may be edited, a new-row line under the last row begins a new
// employee with what is typed into it.
class StolpciZaposlenih : public QAbstractProxyModel
{
public:
    using NovaVrstica = std::function<bool(const QString &polje, const QVariant &v)>;

    StolpciZaposlenih(db::RecordsetModel *vir, db::Recordset *rs, NovaVrstica nova, QObject *parent)
        : QAbstractProxyModel(parent), m_rs(rs), m_novaVrstica(std::move(nova))
    {
        setSourceModel(vir);
        connect(vir, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(vir, &QAbstractItemModel::modelReset, this, [this] {
            izracunaj();
            endResetModel();
        });
        connect(vir, &QAbstractItemModel::dataChanged, this, [this] {
            const int n = rowCount();
            if (n > 0)
                emit dataChanged(index(0, 0), index(n - 1, kSteviloStolpcev - 1));
        });
        izracunaj();
    }
    void izracunaj()
    {
        for (int i = 0; i < kSteviloStolpcev; ++i)
            m_vir[i] = m_rs->isOpen() ? m_rs->fieldIndex(QString::fromLatin1(kStolpci[i].polje)) : -1;
    }
    int rowCount(const QModelIndex &p = {}) const override
    {
        return p.isValid() ? 0 : sourceModel()->rowCount() + (m_nova ? 1 : 0);
    }
    bool jeNova(int vrstica) const { return m_nova && vrstica == sourceModel()->rowCount(); }
    void nastaviNovo(bool da)
    {
        if (da == m_nova)
            return;
        const int n = sourceModel()->rowCount();
        if (da) {
            beginInsertRows({}, n, n);
            m_nova = true;
            endInsertRows();
        } else {
            beginRemoveRows({}, n, n);
            m_nova = false;
            endRemoveRows();
        }
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : kSteviloStolpcev; }
    QModelIndex index(int r, int c, const QModelIndex &p = {}) const override
    {
        return p.isValid() ? QModelIndex() : createIndex(r, c);
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    // Every cell edits itself (the new-row line has no source cell to ask).
    QModelIndex buddy(const QModelIndex &i) const override { return i; }
    QModelIndex mapToSource(const QModelIndex &i) const override
    {
        if (!i.isValid() || m_vir[i.column()] < 0 || i.row() >= sourceModel()->rowCount())
            return {};
        return sourceModel()->index(i.row(), m_vir[i.column()]);
    }
    QModelIndex mapFromSource(const QModelIndex &s) const override
    {
        if (!s.isValid())
            return {};
        for (int i = 0; i < kSteviloStolpcev; ++i)
            if (m_vir[i] == s.column())
                return index(s.row(), i);
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < kSteviloStolpcev)
            return QString::fromUtf8(kStolpci[s].napis);
        return {};
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        // The new-row line is empty text, edited as text.
        if (i.isValid() && jeNova(i.row()))
            return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(QString()) : QVariant();
        const QModelIndex s = mapToSource(i);
        if (!s.isValid())
            return {};
        if (role == Qt::DisplayRole && kStolpci[i.column()].oblika != 0) {
            const QVariant v = s.data(Qt::EditRole);
            if (zubs::jePrazno(v))
                return QString();
            return zubs::formatAmount(zubs::vZnesek(v), kStolpci[i.column()].oblika == 1 ? 0 : 2);
        }
        return s.data(role);
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        if (i.isValid() && jeNova(i.row()))
            return m_vir[i.column()] >= 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                          : Qt::ItemIsEnabled;
        const QModelIndex s = mapToSource(i);
        return s.isValid() ? sourceModel()->flags(s) : Qt::ItemIsEnabled;
    }
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        if (role != Qt::EditRole || m_vir[i.column()] < 0)
            return false;
        if (jeNova(i.row())) {
            // Nothing typed begins nothing.
            if (v.toString().isEmpty() || !m_novaVrstica)
                return false;
            // Begun once the grid has closed its editor: the new row re-reads the grid.
            QTimer::singleShot(
                0, this, [this, polje = m_rs->field(m_vir[i.column()]).name, v] { m_novaVrstica(polje, v); });
            return true;
        }
        try {
            if (m_rs->absolutePosition() != i.row() + 1)
                m_rs->setAbsolutePosition(i.row() + 1);
            QVariant vrednost = v;
            if (vrednost.typeId() == QMetaType::QString && vrednost.toString().isEmpty())
                vrednost = QVariant();
            m_rs->setValue(m_vir[i.column()], vrednost);
        } catch (const db::DbError &) {
            return false;
        }
        emit dataChanged(i, i);
        return true;
    }

private:
    db::Recordset *m_rs;
    NovaVrstica m_novaVrstica;
    bool m_nova = false;
    int m_vir[kSteviloStolpcev];
};

} // namespace

void OknoZaposlenih::zgradiSkupno(QWidget *vrh, QWidget *dno)
{
    // Toolbar: every button is known by its Description.
    Gumbi = new QToolBar(vrh);
    Gumbi->setObjectName(QStringLiteral("Gumbi"));
    Gumbi->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 3px; }"));
    static const char *const gumbi[][2] = {
        {"Tiskanje", "Tiskanje"},       {"Kuverta", "Kuverta"},      {"Novi", "Novi "},
        {"Postavke", "Postavke"},       {"Iskanje", "Iskanje"},      {"Sortiranje", "Sortiranje"},
        {"Filtriranje", "Filtriranje"}, {"Brisanje", "Brisanje"},    {"Word", "Prenos v word"},
        {"Excel", "Prenos v excel"},    {"Izpis", "Izpis podatkov"}, {"Citapise", "Čitanje-pisanje"},
    };
    for (const auto &g : gumbi) {
        const QString opis = QString::fromUtf8(g[0]);
        QAction *a = Gumbi->addAction(opis);
        a->setObjectName(opis);
        a->setData(opis);
        a->setToolTip(QString::fromUtf8(g[1]));
        connect(a, &QAction::triggered, this, [this, a] { Gumbi_ButtonClick(a->data().toString()); });
    }
    for (QToolButton *b : Gumbi->findChildren<QToolButton *>())
        b->setFocusPolicy(Qt::NoFocus);
    // The list opens for browsing.
    rv::ui::pokaziUrejanje(Gumbi->findChild<QAction *>(QStringLiteral("Citapise")), m_dovoliPopravke);

    auto *okvir = new QGroupBox(QStringLiteral("Prikazani zaposleni"), vrh);
    okvir->setObjectName(QStringLiteral("Frame4"));
    auto *ol = new QHBoxLayout(okvir);
    ol->setContentsMargins(6, 0, 6, 0);
    auto *skupina = new QButtonGroup(this);
    const char *moznosti[] = {"Aktivni", "Neaktivni", "Vsi"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(moznosti[i]), okvir);
        Option1[i]->setObjectName(QStringLiteral("Option1"));
        Option1[i]->setProperty("index", i);
        skupina->addButton(Option1[i], i);
        ol->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);
    connect(skupina, &QButtonGroup::idClicked, this, [this, skupina](int i) {
        static int prej = 0;
        if (urejanje()) {
            skupina->button(prej)->setChecked(true);
        } else {
            prej = i;
        }
        prikazani(i);
    });

    zapri = new QPushButton(QStringLiteral("Zapri"), vrh);
    zapri->setObjectName(QStringLiteral("zapri"));
    connect(zapri, &QPushButton::clicked, this, &OknoZaposlenih::zapri_Click);

    // The toolbar and the close button on one row, the choice of shown employees under them.
    auto *vl = new QVBoxLayout(vrh);
    vl->setContentsMargins(0, 0, 4, 0);
    vl->setSpacing(0);
    auto *prva = new QHBoxLayout;
    prva->addWidget(Gumbi, 1);
    prva->addWidget(zapri);
    auto *druga = new QHBoxLayout;
    druga->addWidget(okvir);
    druga->addStretch(1);
    vl->addLayout(prva);
    vl->addLayout(druga);

    Tabela = new QTableView(this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabela->setTabKeyNavigation(false);
    Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabela->verticalHeader()->setDefaultSectionSize(Tabela->fontMetrics().height() + 4);
    Tabela->verticalHeader()->setMinimumSectionSize(Tabela->fontMetrics().height() + 4);
    Tabela->verticalHeader()->hide();

    Adoc1 = new PodatkovniNadzor(&rs, dno);
    opusti = new QPushButton(QStringLiteral("&Opusti "), dno);
    opusti->setObjectName(QStringLiteral("opusti"));
    shrani = new QPushButton(QStringLiteral("&Shrani "), dno);
    shrani->setObjectName(QStringLiteral("shrani"));
    connect(opusti, &QPushButton::clicked, this, &OknoZaposlenih::opusti_Click);
    connect(shrani, &QPushButton::clicked, this, &OknoZaposlenih::shrani_Click);
    for (QPushButton *b : {opusti, shrani, zapri})
        b->setAutoDefault(true);
    auto *dl = new QHBoxLayout(dno);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->addStretch(1);
    dl->addWidget(Adoc1);
    dl->addSpacing(20);
    dl->addWidget(opusti);
    dl->addWidget(shrani);
}

void OknoZaposlenih::osveziMreze()
{
    auto *stari = m_model;
    auto *stariStolpci = m_stolpci;
    QItemSelectionModel *staraIzbira = Tabela->selectionModel();
    m_model = new db::RecordsetModel(&rs, this);
    auto *stolpci = new StolpciZaposlenih(
        m_model, &rs, [this](const QString &polje, const QVariant &v) { return novaIzMreze(polje, v); },
        this);
    stolpci->nastaviNovo(m_dovoliPopravke);
    m_stolpci = stolpci;
    Tabela->setModel(m_stolpci);
    delete staraIzbira;
    delete stariStolpci;
    delete stari;
    // The designed widths, yet never too narrow for a whole date.
    const int datum = Tabela->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 10;
    for (int i = 0; i < kSteviloStolpcev; ++i) {
        const bool jeDatum = i == 7 || i == 8;
        Tabela->setColumnWidth(i, std::max(GridPicker::toPixels(kStolpci[i].sirina), jeDatum ? datum : 0));
    }
    // The grid's current row and the list's current row follow each other.
    connect(Tabela->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur, const QModelIndex &) {
                if (!cur.isValid() || m_nalaganje || !rs.isOpen() || cur.row() >= m_model->rowCount())
                    return;
                if (rs.absolutePosition() != cur.row() + 1 && !urejanje()) {
                    try {
                        rs.setAbsolutePosition(cur.row() + 1);
                    } catch (const db::DbError &) {
                    }
                }
            });
    connect(&rs, &db::Recordset::moveComplete, Tabela, [this] {
        const int pos = rs.isOpen() ? rs.absolutePosition() : -1;
        if (pos < 1 || !Tabela->model())
            return;
        const QModelIndex cur = Tabela->currentIndex();
        const bool prej = m_nalaganje;
        m_nalaganje = true;
        Tabela->setCurrentIndex(Tabela->model()->index(pos - 1, cur.isValid() ? cur.column() : 0));
        m_nalaganje = prej;
    });
    Tabela->setEditTriggers(m_dovoliPopravke
                                ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
}

QToolButton *OknoZaposlenih::gumbSifranta(QWidget *stars, const QString &ime, const QString &okno,
                                          bool *zastavica)
{
    auto *b = new QToolButton(stars);
    b->setObjectName(ime);
    b->setText(QStringLiteral("…"));
    b->setToolTip(QStringLiteral("Šifrant"));
    b->setEnabled(app::Okna::jeRegistrirano(okno));
    connect(b, &QToolButton::clicked, this, [okno, zastavica] {
        app::Okna::odpri(okno);
        if (zastavica)
            *zastavica = true;
    });
    return b;
}

void OknoZaposlenih::nedostopno(const QString &)
{
    rv::sporocilo::pokazi(QStringLiteral("Funkcija še ni na voljo."), rv::sporocilo::Informacija,
                          QStringLiteral("Obvestilo"), this);
}

void OknoZaposlenih::Gumbi_ButtonClick(const QString &opis)
{
    if (opis == QLatin1String("Tiskanje"))
        tiskanje();
    else if (opis == QLatin1String("Kuverta")) {
        // The list is the window's own: the envelope closes when it goes.
        const std::shared_ptr<db::Recordset> seznam(std::shared_ptr<void>(), &rs);
        if (!app::Okna::odpri(QStringLiteral("kuvertadel"), app::VhodSeznama{seznam}))
            nedostopno(QStringLiteral("kuvertadel"));
    } else if (opis == QLatin1String("Novi"))
        Novaknjizba();
    else if (opis == QLatin1String("Iskanje"))
        Najdi();
    else if (opis == QLatin1String("Sortiranje"))
        Sortiraj();
    else if (opis == QLatin1String("Filtriranje"))
        Filtrira();
    else if (opis == QLatin1String("Brisanje"))
        brisiZaposlenega();
    else if (opis == QLatin1String("Word") || opis == QLatin1String("Excel"))
        prenos(opis);
    else if (opis == QLatin1String("Izpis"))
        Izpis_podatkov();
    else if (opis == QLatin1String("Citapise"))
        Citapise();
}

void OknoZaposlenih::Najdi()
{
    // Moving away from an open edit would store it unchecked: Save or Cancel first.
    if (Tabela->currentIndex().column() < 0 || opozoriNaUrejanje())
        return;
    // A search moves off the current row: an edit begun since is checked and saved
    // as the Save button does, or the search waits where a check failed.
    ADOFind::odpri(Tabela, &rs, [this] { return predPremikom(); });
}

bool OknoZaposlenih::novaIzMreze(const QString &polje, const QVariant &v)
{
    if (!m_dovoliPopravke || !rs.isOpen())
        return false;
    // A new employee is begun as "Novi" begins it (an open edit is checked and saved
    // first); the typed value goes into his row and he is finished in the fields.
    Novaknjizba();
    if (rs.bof() || rs.eof() || rs.editMode() != db::adEditAdd)
        return false;
    try {
        rs.setValue(polje, v);
    } catch (const db::DbError &e) {
        sporoci(e.description(), QStringLiteral("Napaka"));
        return false;
    }
    for (Polje &p : m_polja)
        if (p.vezano && p.stolpec.compare(polje, Qt::CaseInsensitive) == 0)
            naloziPolje(p);
    return true;
}

bool OknoZaposlenih::predPremikom()
{
    if (!rs.isOpen() || !urejanje())
        return true;
    shrani_Click();
    return !urejanje();
}

void OknoZaposlenih::Sortiraj()
{
    const int stolpec = Tabela->currentIndex().column();
    if (stolpec < 0 || urejanje())
        return;
    try {
        sortPolje = ADOFind::poljeStolpca(Tabela, stolpec);
        rs.setSort(sortPolje);
    } catch (const db::DbError &) {
    }
    rs_MoveComplete();
}

void OknoZaposlenih::Filtrira()
{
    if (Tabela->currentIndex().column() < 0 || opozoriNaUrejanje())
        return;
    ADORfilt::odpri(Tabela, &rs, QString(), 11, sortPolje);
}

void OknoZaposlenih::Izpis_podatkov()
{
    QVariantList par{QStringLiteral(" "), QVariant(), QVariant()};
    if (Option1[0]->isChecked()) {
        par[0] = QStringLiteral(" Aktivni zaposleni ");
        par[1] = QStringLiteral("& and razmerje='D'");
    } else if (Option1[1]->isChecked()) {
        par[0] = QStringLiteral(" Neaktivni ");
        par[1] = QStringLiteral("& and razmerje='N'");
    } else {
        par[0] = QStringLiteral(" ");
        par[1] = QStringLiteral("&  ");
    }
    par[2] = rs.sort().isEmpty() ? QStringLiteral("oznaka") : rs.sort();
    // The report engine lives above this library: it shows the register by its name.
    employees::pokaziIzpis(QStringLiteral("POR_ZAPOSLENI"), par, this);
}

void OknoZaposlenih::tiskanje()
{
    QString naslov = windowTitle();
    if (!rs.filter().isEmpty())
        naslov += QStringLiteral("   ") + rs.filter();
    if (!app::Okna::jeRegistrirano(QStringLiteral("frmTISK"))) {
        nedostopno(QStringLiteral("frmTISK"));
        return;
    }
    // The rows of the grid in its order, in a list of their own that the print closes.
    auto kopija = std::make_shared<db::Recordset>();
    try {
        kopija->open(rs.source(), rs.activeConnection(), db::adLockReadOnly, db::adCmdText);
        kopija->setFilter(rs.filter());
        kopija->setSort(rs.sort());
    } catch (const db::DbError &) {
        return;
    }
    app::Okna::odpri(QStringLiteral("frmTISK"), app::VhodTiskaMreze{naslov, kopija, Tabela, {}, true, {}});
}

void OknoZaposlenih::prenos(const QString &kam)
{
    const bool word = kam == QLatin1String("Word");
    if (!codelists::imaPrenos(word)) {
        nedostopno(kam);
        return;
    }
    const codelists::PrenosTabele p{windowTitle(), &rs, Tabela, {}, this, {}};
    if (word)
        codelists::prenesiVWord(p);
    else
        codelists::prenesiVExcel(p);
}

void OknoZaposlenih::Citapise()
{
    if (!rs.isOpen() || rs.eof() || opozoriNaUrejanje())
        return;
    m_dovoliPopravke = !m_dovoliPopravke;
    if (!m_dovoliPopravke && !urejanje())
        rs.moveFirst();
    Tabela->setEditTriggers(m_dovoliPopravke
                                ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    static_cast<StolpciZaposlenih *>(m_stolpci)->nastaviNovo(m_dovoliPopravke);
    rv::ui::pokaziUrejanje(Gumbi->findChild<QAction *>(QStringLiteral("Citapise")), m_dovoliPopravke);
    Tabela->viewport()->update();
}

void OknoZaposlenih::Iscistranko_Click()
{
    // The partner list opens on the employee's bank.
    const QString banka = static_cast<QComboBox *>(polje(QStringLiteral("Banka")))->currentText();
    app::VhodStrank vhod;
    if (!zaposleni::prazno(banka))
        vhod.idepa = banka;
    if (!app::Okna::odpri(QStringLiteral("sifStranke"), vhod)) {
        nedostopno(QStringLiteral("sifStranke"));
        return;
    }
    osveziPartnerje = true;
}

void OknoZaposlenih::Command5_Click()
{
    QWidget *w = app::Okna::odpri(QStringLiteral("sifvzdrzevani"));
    if (!w) {
        nedostopno(QStringLiteral("sifvzdrzevani"));
        return;
    }
    const QString stevilka = static_cast<QLineEdit *>(polje(QStringLiteral("oznaka")))->text();
    for (QComboBox *z : w->findChildren<QComboBox *>(QStringLiteral("Zap")))
        if (z->property("index").toInt() == 0)
            z->setEditText(stevilka);
    bool preklici = false;
    QMetaObject::invokeMethod(w, "zap_Validate", Q_ARG(int, 0), Q_ARG(bool *, &preklici));
}
