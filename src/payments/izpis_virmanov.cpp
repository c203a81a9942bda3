#include "izpis_virmanov.h"

#include "Money.h"
#include "Okna.h"
#include "Paths.h"
#include "Preklic.h"
#include "RegisterVirmanov.h"
#include "Session.h"
#include "Virman.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "frmOTISK.h"
#include "frmTISK.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/DatumskoPolje.h"
#include "ui/GumbiOrodjarne.h"
#include "ui/Namizje.h"
#include "ui/Obvestila.h"
#include "ui/PoselOkna.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace payments
{

namespace
{

namespace sp = rv::sporocilo;

// The register's grid: nine columns with their captions, the amount as "###,##0.00".

class VirmaniModel : public db::RecordsetModel
{
public:
    using db::RecordsetModel::RecordsetModel;
    static const QStringList &polja()
    {
        static const QStringList p = {"virman", "Idepa", "dob1",  "datum", "saldo",
                                      "namen1", "zr",    "zrdob", "namen3"};
        return p;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const QStringList napisi = {"->",    "Dobav.",    "naziv",     "Datum",  "Znesek plačila",
                                           "Namen", "Iz ŽR/TRK", "Na ŽR/TRK", "Namen 3"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && recordset())
            for (int k = 0; k < polja().size(); ++k)
                if (polja()[k].compare(recordset()->field(section).name, Qt::CaseInsensitive) == 0)
                    return napisi[k];
        return db::RecordsetModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && recordset() &&
            recordset()->field(index.column()).name.compare(QLatin1String("saldo"), Qt::CaseInsensitive) ==
                0) {
            const QVariant v = db::RecordsetModel::data(index, Qt::EditRole);
            return zubs::isNullValue(v) ? QVariant() : QVariant(zubs::formatAmount(zubs::vZnesek(v)));
        }
        // The cells are edited as the text the grid shows, so a typed amount or date is read as typed.
        if (role == Qt::EditRole && recordset()) {
            const QVariant v = db::RecordsetModel::data(index, Qt::EditRole);
            return zubs::isNullValue(v) ? QString() : displayText(v, recordset()->field(index.column()).type);
        }
        return db::RecordsetModel::data(index, role);
    }
    // The mark is set by "&Izberi" and by selecting rows, which record who marked the order;
    // typed into the cell it would escape that record.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = db::RecordsetModel::flags(index);
        if (recordset() && index.isValid() &&
            recordset()->field(index.column()).name.compare(QLatin1String("virman"), Qt::CaseInsensitive) ==
                0)
            f &= ~Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // An amount or a date that the field cannot read is refused before it reaches the order.
        if (role == Qt::EditRole && recordset() && index.isValid()) {
            const int tip = recordset()->field(index.column()).type;
            const QString t = value.toString().trimmed();
            Money m;
            const bool napacno = !t.isEmpty() && ((ado::isNumericType(tip) && !Money::parse(t, &m)) ||
                                                  (ado::isDateType(tip) && !zubs::parseDate(t).isValid()));
            if (napacno) {
                emit editFailed(kNapacnaVrednost, QStringLiteral("Napačna vrednost: ") + t);
                return false;
            }
        }
        return db::RecordsetModel::setData(index, value, role);
    }
    static constexpr int kNapacnaVrednost = 13;
};

// Cells typed in the grid: letters become capitals except in "Dobav."; Enter saves the
// cell and moves on as a Tab does.
class VnosTabele : public QStyledItemDelegate
{
public:
    VnosTabele(QTableView *tabela, QObject *oce) : QStyledItemDelegate(oce), m_tabela(tabela) {}
    QWidget *createEditor(QWidget *oce, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(oce, o, i);
        const auto *m = qobject_cast<const db::RecordsetModel *>(i.model());
        const bool dobav =
            m && m->recordset() &&
            m->recordset()->field(i.column()).name.compare(QLatin1String("Idepa"), Qt::CaseInsensitive) == 0;
        if (w)
            w->setProperty("velike", !dobav);
        return w;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *le = qobject_cast<QLineEdit *>(o);
        if (le && e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            const QString t = k->text();
            if (le->property("velike").toBool() && !t.isEmpty() && t != t.toUpper() &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                le->insert(t.toUpper());
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Saved and closed by the delegate; the grid moves on once, not again for the same key.
                QStyledItemDelegate::eventFilter(o, e);
                naslednjaCelica(m_tabela);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

public:
    static void naslednjaCelica(QTableView *t)
    {
        QPointer<QTableView> p(t);
        QTimer::singleShot(0, t, [p] {
            if (!p)
                return;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(p, &tab);
        });
    }

private:
    QTableView *m_tabela;
};

QLineEdit *datumskoPolje(QWidget *oce, const QString &ime)
{
    auto *e = new QLineEdit(oce);
    e->setObjectName(ime);
    e->setInputMask(QStringLiteral("99.99.9999; "));
    e->setMaximumWidth(100);
    return e;
}

QDate datumPolja(const QLineEdit *e)
{
    return zub::beriDatum(e->text(), zub::Dopolnitev::Ne);
}

} // namespace

izpis_virmanov::izpis_virmanov(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("izpis_virmanov"));
    setWindowTitle(QStringLiteral("IZBIRA IN IZPIS VIRMANOV"));
    setAttribute(Qt::WA_DeleteOnClose);
    zgradi();
    // Orders prepared elsewhere while the register is open show at once.
    rv::ui::Obvestila::poslusaj(rv::ui::Sprememba::PlacilniNalogi, this, [this] { osvezi(); });
    rv::Session &s = rv::Session::current();
    // A connection of its own: another ledger window keeps its connection when this one closes.
    m_gk = std::make_shared<db::Connection>();
    try {
        m_gk->open(s.iniGK);
        // The reports of the register read the ledger through the session; a
        // connection already there stays, and one lent here stays with the session.
        if (!s.cnGK || !s.cnGK->isOpen()) {
            s.cnGK = m_gk;
            s.sqlGK = m_gk->isSqlServer();
        }
        m_reg = std::make_unique<RegisterVirmanov>(*m_gk, s.cnZub ? *s.cnZub : *m_gk, s.imeUporabnika);
        m_reg->odpri();
    } catch (const db::DbError &e) {
        m_reg.reset();
        sp::pokazi(QStringLiteral("Plačilnih nalogov ni mogoče odpreti.\n") + sp::opisNapake(e.description()),
                   sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    const QString predpona = RWINI1::citajIni(QStringLiteral("izpis_virmanov"), QStringLiteral("RefPredpona"),
                                              s.kodaPrograma + QStringLiteral("_FORME.INI"));
    RefPredpona->setCurrentText(predpona.isEmpty() ? QStringLiteral("SI") : predpona);
    napolniPanel();
    vezi();
}

izpis_virmanov::~izpis_virmanov()
{
    m_model = nullptr;
    m_reg.reset();
    // A connection lent to the session stays there: a ledger window opened meanwhile (the
    // voucher's posting) works through it, and would otherwise lose it in the middle of its work.
    m_gk.reset();
}

void izpis_virmanov::zgradi()
{
    zgradiGumbe();
    zgradiTabelo();
    QHBoxLayout *vrsta1 = zgradiPrikaz();
    QGroupBox *izpis = zgradiIzpis();

    // A way out that the mouse finds; Esc presses it wherever the focus is.
    Zapri = new QPushButton(QStringLiteral("&Zapri"), this);
    Zapri->setObjectName(QStringLiteral("Zapri"));
    rv::ui::oznaciPreklic(Zapri);
    connect(Zapri, &QPushButton::clicked, this, &QWidget::close);
    auto *vrsta2 = new QHBoxLayout;
    vrsta2->addStretch();
    vrsta2->addWidget(Zapri);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Gumbi);
    v->addWidget(Tabela, 1);
    v->addLayout(vrsta1);
    v->addWidget(izpis);
    v->addLayout(vrsta2);
    resize(1000, 640);
}

// The tool bar; its actions are told apart by their object names.
void izpis_virmanov::zgradiGumbe()
{
    Gumbi = new QToolBar(this);
    Gumbi->setObjectName(QStringLiteral("Gumbi"));
    const std::pair<const char *, const char *> akcije[] = {
        {"Tiskanje", "Tiskanje"}, {"Novi", "Novi virman"},        {"Postavke", "Postavke"},
        {"Iskanje", "Iskanje"},   {"Sortiranje", "Sortiranje"},   {"Filtriranje", "Filtriranje"},
        {"Brisanje", "Brisanje"}, {"Citapise", "Čitanje-pisanje"}};
    for (const auto &[ime, namig] : akcije) {
        QAction *a = Gumbi->addAction(QString::fromUtf8(ime));
        a->setObjectName(QString::fromLatin1(ime));
        a->setToolTip(QString::fromUtf8(namig));
    }
    QAction *tabela = Gumbi->addAction(QStringLiteral("Tiskanje (izpis tabele)"));
    tabela->setObjectName(QStringLiteral("mnutisk"));
    QAction *seznam = Gumbi->addAction(QStringLiteral("Izpis seznama"));
    seznam->setObjectName(QStringLiteral("mnuseznam"));
    connect(Gumbi, &QToolBar::actionTriggered, this, [this](QAction *a) {
        const QString o = a->objectName();
        if (o == QLatin1String("mnuseznam"))
            izpisSeznama();
        else if (o == QLatin1String("mnutisk"))
            tiskTabele();
        else if (o == QLatin1String("Novi"))
            novi();
        else if (o == QLatin1String("Postavke"))
            postavke();
        else if (o == QLatin1String("Brisanje"))
            brisanje();
        else if (o == QLatin1String("Tiskanje"))
            natisniVirman();
        else if (o == QLatin1String("Iskanje") && m_reg && Tabela->currentIndex().column() >= 0)
            ADOFind::odpri(Tabela, &m_reg->rs());
        else if (o == QLatin1String("Filtriranje") && m_reg && Tabela->currentIndex().column() >= 0)
            ADORfilt::odpri(Tabela, &m_reg->rs(), QString::fromLatin1(RegisterVirmanov::sqlSeznam), 14,
                            m_sort);
        else if (o == QLatin1String("Sortiranje") && m_reg && Tabela->currentIndex().column() >= 0) {
            // A sort that cannot be applied is passed over.
            try {
                m_sort = ADOFind::poljeStolpca(Tabela, Tabela->currentIndex().column());
                m_reg->rs().setSort(m_sort);
            } catch (const db::DbError &) {
            }
        } else if (o == QLatin1String("Citapise") && m_reg && !m_reg->rs().eof()) {
            const bool pisanje = Tabela->editTriggers() != QAbstractItemView::NoEditTriggers;
            Tabela->setEditTriggers(pisanje ? QAbstractItemView::NoEditTriggers
                                            : QAbstractItemView::EditKeyPressed |
                                                  QAbstractItemView::AnyKeyPressed);
            if (pisanje && m_reg->rs().recordCount() > 0)
                m_reg->rs().moveFirst();
            rv::ui::pokaziUrejanje(a, !pisanje);
        }
    });
}

void izpis_virmanov::zgradiTabelo()
{
    Tabela = new QTableView(this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click opens the editor; typing goes into the cell.
    Tabela->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    Tabela->setItemDelegate(new VnosTabele(Tabela, this));
    Tabela->installEventFilter(this);
    connect(Tabela, &QTableView::doubleClicked, this, [this] { postavke(); });
    // Rows selected by their record selectors are marked, as "&Izberi" marks one.
    Tabela->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // After the header has finished with the mouse: marking saves orders and reads the list again.
    const auto oznaci = [this] { QTimer::singleShot(0, this, [this] { oznaciIzbraneVrstice(); }); };
    connect(Tabela->verticalHeader(), &QHeaderView::sectionClicked, this, oznaci);
    Tabela->verticalHeader()->setMinimumWidth(16); // a record selector to click
    Adoc1 = new QLabel(QStringLiteral("Zapis: "), this);
    Adoc1->setObjectName(QStringLiteral("Adoc1"));
}

// "Prikaz virmanov" and the buttons that mark orders, in one row with the record counter.
QHBoxLayout *izpis_virmanov::zgradiPrikaz()
{
    auto *prikazi = new QGroupBox(QStringLiteral("Prikaz virmanov"), this);
    prikazi->setObjectName(QStringLiteral("Frame1"));
    auto *hp = new QHBoxLayout(prikazi);
    Option1 = new QRadioButton(QStringLiteral("Vsi"), prikazi);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Samo virmani izbrani za izpis"), prikazi);
    Option2->setObjectName(QStringLiteral("Option2"));
    hp->addWidget(Option1);
    hp->addWidget(Option2);
    connect(Option1, &QRadioButton::clicked, this, [this] {
        if (m_reg) {
            m_reg->seznamVsi();
            vezi();
        }
    });
    connect(Option2, &QRadioButton::clicked, this, &izpis_virmanov::izbrani);
    Command3 = new QPushButton(QStringLiteral("&Izberi"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command4 = new QPushButton(QStringLiteral("&Obrni izbor"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command2 = new QPushButton(QStringLiteral("Osveži"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command3, &QPushButton::clicked, this, &izpis_virmanov::izberi);
    connect(Command4, &QPushButton::clicked, this, &izpis_virmanov::obrniIzbor);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!m_reg)
            return;
        const int poz = m_reg->rs().absolutePosition();
        m_reg->rs().requery();
        if (poz > 0 && poz <= m_reg->rs().recordCount())
            m_reg->rs().setAbsolutePosition(poz);
    });
    auto *vrsta1 = new QHBoxLayout;
    vrsta1->addWidget(prikazi);
    vrsta1->addWidget(Command3);
    vrsta1->addWidget(Command4);
    vrsta1->addWidget(Command2);
    vrsta1->addStretch();
    vrsta1->addWidget(Adoc1);
    return vrsta1;
}

// The printing of the orders and the bank file's settings.
QGroupBox *izpis_virmanov::zgradiIzpis()
{
    auto *izpis =
        new QGroupBox(QStringLiteral("Izpis virmanov / Priprava za prenos po elektronski pošti "), this);
    izpis->setObjectName(QStringLiteral("Frame2"));
    auto *g = new QGridLayout(izpis);
    const char *napisi[] = {"Od:", "Do:", "Datum obdelave:"};
    for (int i = 0; i < 3; ++i) {
        Datpla[i] = datumskoPolje(izpis, QStringLiteral("Datpla_%1").arg(i));
        rv::ui::DatumskoPolje::nadzoruj(Datpla[i]);
        g->addWidget(new QLabel(QString::fromUtf8(napisi[i]), izpis), 0, i * 2);
        g->addWidget(Datpla[i], 0, i * 2 + 1);
    }
    medij = new QLineEdit(izpis);
    medij->setObjectName(QStringLiteral("medij"));
    medij->setMaximumWidth(80);
    g->addWidget(new QLabel(QStringLiteral("Številka medija:"), izpis), 0, 6);
    g->addWidget(medij, 0, 7);
    ComboZR = new QComboBox(izpis);
    ComboZR->setObjectName(QStringLiteral("ComboZR"));
    ComboZR->setEditable(true);
    ComboZR->setMinimumWidth(200);
    connect(ComboZR, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < m_datotekeZR.size())
            tkdis->setText(m_datotekeZR[i]);
    });
    g->addWidget(new QLabel(QStringLiteral("ŽR/TRK"), izpis), 1, 0);
    g->addWidget(ComboZR, 1, 1, 1, 3);
    tkdis = new QLineEdit(izpis);
    tkdis->setObjectName(QStringLiteral("tkdis"));
    g->addWidget(new QLabel(QStringLiteral("Zapis v datoteko:"), izpis), 1, 4);
    g->addWidget(tkdis, 1, 5, 1, 3);
    g->addWidget(zgradiFormat(izpis), 2, 0, 1, 3);
    RefPredpona = new QComboBox(izpis);
    RefPredpona->setObjectName(QStringLiteral("RefPredpona"));
    RefPredpona->setEditable(true);
    RefPredpona->addItems({QStringLiteral("SI"), QStringLiteral("RF")});
    RefPredpona->installEventFilter(this);
    auto *l7 = new QLabel(QStringLiteral("Predpona referenence:"), izpis);
    l7->setObjectName(QStringLiteral("Label7"));
    g->addWidget(l7, 2, 3, 1, 2);
    g->addWidget(RefPredpona, 2, 5);
    Command1 = new QPushButton(QStringLiteral("Izpis virmanov"), izpis);
    Command1->setObjectName(QStringLiteral("Command1"));
    Check2 = new QCheckBox(QStringLiteral("Kontrola vsakega virmana pred izpisom"), izpis);
    Check2->setObjectName(QStringLiteral("Check2"));
    Chkizbrani = new QCheckBox(QStringLiteral("Samo izbrani"), izpis);
    Chkizbrani->setObjectName(QStringLiteral("Chkizbrani"));
    EP = new QPushButton(QStringLiteral("Priprava datoteke"), izpis);
    EP->setObjectName(QStringLiteral("EP"));
    g->addWidget(Command1, 3, 0, 1, 2);
    g->addWidget(Check2, 3, 2, 1, 3);
    g->addWidget(Chkizbrani, 3, 5);
    g->addWidget(EP, 3, 6, 1, 2);
    connect(Command1, &QPushButton::clicked, this, &izpis_virmanov::izpisVirmanov);
    connect(EP, &QPushButton::clicked, this, &izpis_virmanov::pripravaDatoteke);
    return izpis;
}

QGroupBox *izpis_virmanov::zgradiFormat(QWidget *izpis)
{
    auto *format = new QGroupBox(QStringLiteral("Format datoteke"), izpis);
    format->setObjectName(QStringLiteral("Frame3"));
    auto *hf = new QHBoxLayout(format);
    OptionTKDIS = new QRadioButton(QStringLiteral("TKDIS"), format);
    OptionTKDIS->setObjectName(QStringLiteral("OptionTKDIS"));
    OptionTKDIS->setChecked(true);
    OptionXML = new QRadioButton(QStringLiteral("XML (ZBS)"), format);
    OptionXML->setObjectName(QStringLiteral("OptionXML"));
    hf->addWidget(OptionTKDIS);
    hf->addWidget(OptionXML);
    connect(OptionTKDIS, &QRadioButton::clicked, this, [this] { izberiFormat(false); });
    connect(OptionXML, &QRadioButton::clicked, this, [this] { izberiFormat(true); });
    return format;
}

void izpis_virmanov::napolniPanel()
{
    const Podjetje &p = m_reg->podjetje();
    const QDate zadnji = m_reg->zadnjiDatum();
    if (zadnji.isValid()) {
        Datpla[0]->setText(zadnji.toString(QStringLiteral("dd.MM.yyyy")));
        Datpla[1]->setText(zadnji.toString(QStringLiteral("dd.MM.yyyy")));
        Datpla[2]->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    }
    const QString st = zubs::vNiz(p.stmedija).trimmed();
    medij->setText(st.isEmpty() ? QStringLiteral("000") : st);
    QString datoteke = p.pottkdis.trimmed().isEmpty() ? QStringLiteral("TKDIS.TXT") : p.pottkdis;
    tkdis->setText(zubs::vzemiDel(datoteke));
    QString racuni = p.ziro.trimmed();
    QString zadnja = tkdis->text();
    m_datotekeZR.clear();
    while (!racuni.trimmed().isEmpty() && ComboZR->count() < 13) {
        ComboZR->addItem(zubs::vzemiDel(racuni));
        if (ComboZR->count() > 1 && !datoteke.trimmed().isEmpty())
            zadnja = zubs::vzemiDel(datoteke);
        m_datotekeZR << zadnja;
    }
    if (ComboZR->count() > 0)
        ComboZR->setCurrentIndex(0);
    if (tkdis->text().toUpper().contains(QLatin1String(".XML"))) {
        OptionXML->setChecked(true);
        izberiFormat(true);
    }
}

void izpis_virmanov::izberiFormat(bool xml)
{
    QString mapa = zubs::imenik(tkdis->text());
    if (!mapa.trimmed().isEmpty() && !mapa.endsWith(QLatin1Char('\\')) && !mapa.endsWith(QLatin1Char('/')))
        mapa += QLatin1Char('\\');
    tkdis->setText(mapa + (xml ? QStringLiteral("NalogiDomaci.xml") : QStringLiteral("TKDIS.TXT")));
}

void izpis_virmanov::vezi()
{
    if (!m_reg)
        return;
    if (!m_model) {
        m_model = new VirmaniModel(&m_reg->rs(), this);
        Tabela->setModel(m_model);
        m_model->attachView(Tabela);
        connect(m_model, &db::RecordsetModel::editFailed, this,
                [this](int stevilka, const QString &) { napakaTabele(stevilka); });
        connect(Tabela->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { osveziZapis(); });
    } else {
        m_model->setRecordset(&m_reg->rs());
    }
    const QStringList &polja = VirmaniModel::polja();
    db::Recordset &rs = m_reg->rs();
    for (int c = 0; c < rs.fieldCount(); ++c) {
        bool vidno = false;
        for (const QString &p : polja)
            vidno = vidno || p.compare(rs.field(c).name, Qt::CaseInsensitive) == 0;
        Tabela->setColumnHidden(c, !vidno);
    }
    // The column order of the printed list.
    for (int k = 0; k < polja.size(); ++k) {
        const int c = rs.fieldIndex(polja[k]);
        if (c >= 0)
            Tabela->horizontalHeader()->moveSection(Tabela->horizontalHeader()->visualIndex(c), k);
    }
    pokaziTekoci();
}

void izpis_virmanov::pokaziTekoci()
{
    if (!m_reg || !m_model)
        return;
    db::Recordset &rs = m_reg->rs();
    if (!rs.isOpen() || rs.bof() || rs.eof() || rs.absolutePosition() < 1) {
        Adoc1->setText(QStringLiteral("Zapis: "));
        return;
    }
    const int stolpec = rv::ui::stolpecIzbraneVrstice(Tabela);
    if (stolpec < 0)
        return;
    const QModelIndex i = m_model->index(rs.absolutePosition() - 1, stolpec);
    Tabela->setCurrentIndex(i);
    Tabela->scrollTo(i);
    osveziZapis();
}

void izpis_virmanov::osvezi()
{
    if (!m_reg)
        return;
    m_reg->seznamVsi();
    m_reg->rs().setSort(QStringLiteral("datum"));
    if (m_reg->rs().recordCount() > 0)
        m_reg->rs().moveLast();
    Option1->setChecked(true);
    vezi();
    const QDate zadnji = m_reg->zadnjiDatum();
    if (zadnji.isValid()) {
        Datpla[0]->setText(zadnji.toString(QStringLiteral("dd.MM.yyyy")));
        Datpla[1]->setText(zadnji.toString(QStringLiteral("dd.MM.yyyy")));
        Datpla[2]->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    }
}

void izpis_virmanov::izbrani()
{
    if (!m_reg)
        return;
    Option2->setChecked(true);
    m_reg->seznamIzbrani(datumPolja(Datpla[0]), datumPolja(Datpla[1]), Chkizbrani->isChecked());
    vezi();
}

void izpis_virmanov::razsiriObseg()
{
    const QDate d = m_reg->rs().date("datum");
    if (!d.isValid())
        return;
    const QDate od = datumPolja(Datpla[0]), do_ = datumPolja(Datpla[1]);
    if (!od.isValid() || d < od)
        Datpla[0]->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    if (!do_.isValid() || d > do_)
        Datpla[1]->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
}

// Every selected row not yet marked gets "->", is saved and widens the range; selecting never unmarks.
// The order that was current stays current.
void izpis_virmanov::oznaciIzbraneVrstice()
{
    if (!m_reg || !Tabela->selectionModel())
        return;
    db::Recordset &rs = m_reg->rs();
    const int prej = rs.absolutePosition();
    QList<int> vrstice;
    for (const QModelIndex &i : Tabela->selectionModel()->selectedRows())
        vrstice << i.row();
    std::sort(vrstice.begin(), vrstice.end());
    try {
        for (int v : std::as_const(vrstice)) {
            if (v < 0 || v >= rs.recordCount())
                continue;
            rs.setAbsolutePosition(v + 1);
            if (rs.text("virman") == QLatin1String("->"))
                continue;
            if (m_reg->izberi())
                Chkizbrani->setChecked(true);
            razsiriObseg();
        }
    } catch (const db::DbError &e) {
        sp::pokazi(sp::opisNapake(e.description()), sp::OK | sp::Kriticno, QStringLiteral("Napaka"), this);
    }
    if (prej > 0 && prej <= rs.recordCount())
        rs.setAbsolutePosition(prej);
    osveziZapis();
}

void izpis_virmanov::osveziZapis()
{
    if (!Adoc1)
        return;
    const int vrstica = Tabela->currentIndex().row();
    if (vrstica >= 0)
        Adoc1->setText(QStringLiteral("Zapis: ") + QString::number(vrstica + 1));
}

void izpis_virmanov::izberi()
{
    if (!m_reg || m_reg->rs().bof() || m_reg->rs().eof())
        return;
    try {
        if (m_reg->izberi())
            Chkizbrani->setChecked(true);
    } catch (const db::DbError &e) {
        sp::pokazi(sp::opisNapake(e.description()), sp::OK | sp::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    Tabela->setFocus();
    razsiriObseg();
}

void izpis_virmanov::obrniIzbor()
{
    if (!m_reg)
        return;
    Chkizbrani->setChecked(false);
    izbrani();
    db::Recordset &rs = m_reg->rs();
    if (rs.recordCount() == 0)
        return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        izberi();
    rs.moveFirst();
}

void izpis_virmanov::postavke()
{
    if (!m_reg || m_reg->rs().bof() || m_reg->rs().eof())
        return;
    auto *v = new Virman(*m_reg, false, this);
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->natisni = [this] { natisniVirman(); };
    v->show();
}

bool izpis_virmanov::prikaz()
{
    if (!m_reg)
        return false;
    // Each order waits in a dialog of its own while events go through: the register stays for the
    // walk's length, and the program's end stops the walk once the order on the screen is closed.
    const rv::Preklic preklic;
    auto delo = rv::ui::PoselOkna::zaOkno(this).zacni(windowTitle(), preklic.prekinitev());
    if (!delo)
        return false;
    db::Recordset &rs = m_reg->rs();
    while (!rs.eof()) {
        Virman v(*m_reg, false, this);
        v.Idepa->hide();
        v.Partnerji->hide();
        v.natisni = [this] { Tiskaj_virman(); };
        v.exec();
        if (preklic.zahtevan()) {
            delo->prekinjeno();
            return false;
        }
        rs.moveNext();
    }
    if (rs.recordCount() > 0)
        rs.moveLast();
    return true;
}

void izpis_virmanov::novi()
{
    if (!m_reg)
        return;
    if (!m_reg->novivir(QDate::currentDate())) {
        sp::pokazi(QStringLiteral("V podatkih o podjetju ni zapisa podjetja."), sp::OK | sp::Kriticno,
                   QStringLiteral("Napaka"), this);
        return;
    }
    auto *v = new Virman(*m_reg, true, this);
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->natisni = [this] { natisniVirman(); };
    v->show();
}

void izpis_virmanov::brisanje()
{
    if (!m_reg || m_reg->rs().bof() || m_reg->rs().eof())
        return;
    if (sp::pokazi(QStringLiteral("Ali res želite izbrisati izbrani virman?"), sp::DaNe | sp::Nevarno,
                   QStringLiteral("Brisanje"), this) != sp::Da)
        return;
    Tabela->setEnabled(false);
    db::Recordset &rs = m_reg->rs();
    try {
        rs.deleteCurrent();
        rs.moveNext();
        if (rs.eof() && rs.recordCount() > 0)
            rs.moveLast();
    } catch (const db::DbError &e) {
        sp::pokazi(QStringLiteral("Virmana ni bilo mogoče izbrisati.\n") + sp::opisNapake(e.description()),
                   sp::OK | sp::Kriticno, QStringLiteral("Brisanje"), this);
    }
    Tabela->setEnabled(true);
}

void izpis_virmanov::natisniVirman()
{
    if (const auto delo = rv::ui::PoselOkna::zaOkno(this).zacni(QStringLiteral("Izpis virmana")))
        Tiskaj_virman();
}

void izpis_virmanov::Tiskaj_virman()
{
    if (!m_reg || m_reg->rs().bof() || m_reg->rs().eof())
        return;
    const QVariantList par{QString(),
                           QStringLiteral("&  kljuc=") + QString::number(m_reg->rs().integer("KLJUC")),
                           Datpla[2]->text()};
    // No progress window for one order. The operator chose the printer at the first print; later
    // orders go straight to it, each when the print window takes it.
    auto *o = qobject_cast<reporting::frmOTISK *>(app::Okna::odpri(
        QStringLiteral("frmOTISK"),
        reporting::frmOTISK::Vhod{.izpis = QStringLiteral("DOK_VIRMAN"),
                                  .par = par,
                                  .brezNapredka = true,
                                  .dejanje = prvitisk ? reporting::frmOTISK::Dejanje::Pokazi
                                                      : reporting::frmOTISK::Dejanje::Tiskaj}));
    if (!o || !prvitisk)
        return;
    // The first print waits until the operator has closed the report window; other windows
    // keep working meanwhile. The register stays for the wait (part of the print's command):
    // the program's end lets it go once the report window has gone.
    const auto delo = rv::ui::PoselOkna::zaOkno(this).pridruzi(QStringLiteral("Izpis virmana"));
    QPointer<izpis_virmanov> jaz(this);
    QPointer<reporting::frmOTISK> okno(o);
    QEventLoop zanka;
    QTimer pogled;
    connect(&pogled, &QTimer::timeout, &zanka, [&] {
        if (!jaz || !okno || !okno->nalozeno())
            zanka.quit();
    });
    pogled.start(50);
    if (okno->nalozeno())
        zanka.exec();
    if (jaz)
        prvitisk = false;
}

void izpis_virmanov::izpisVirmanov()
{
    izbrani();
    if (!m_reg || m_reg->rs().eof())
        return;
    if (Check2->isChecked()) {
        m_reg->rs().moveFirst();
        prikaz();
        return;
    }
    // Dates go into the fragment as dates the statement reads back, never as typed text.
    const QDate od = datumPolja(Datpla[0]), do_ = datumPolja(Datpla[1]);
    const QVariantList par{QString(),
                           QStringLiteral("& datum>=") + zubs::sqlDateLiteral(od) +
                               QStringLiteral("  and datum<=") + zubs::sqlDateLiteral(do_) +
                               QLatin1Char(' ') +
                               (Chkizbrani->isChecked() ? QStringLiteral(" and virman='->' ") : QString()),
                           Datpla[2]->text()};
    app::Okna::pokaziIzpis(QStringLiteral("DOK_VIRMAN"), par);
}

void izpis_virmanov::tiskTabele()
{
    if (m_reg)
        reporting::frmTISK::natisniKopijo(Tabela, m_reg->rs(), QStringLiteral("VIRMANI"));
}

void izpis_virmanov::izpisSeznama()
{
    if (!m_reg)
        return;
    const QString od = Datpla[0]->text(), do_ = Datpla[1]->text();
    QString naslov = od != do_ ? QStringLiteral("za obdobje od: ") + od + QStringLiteral(" do: ") + do_
                               : QStringLiteral("VIRMANI za dan: ") + Datpla[2]->text();
    if (Chkizbrani->isChecked())
        naslov += QStringLiteral(" SAMO IZBRANI");
    db::Recordset &rs = m_reg->rs();
    const QString idepa = rs.bof() || rs.eof() ? QString() : zubs::vNiz(rs.value("Idepa"));
    const QVariantList par{naslov, idepa, Datpla[2]->text(),
                           QStringLiteral("& DATUM>=") + zubs::sqlDateLiteral(datumPolja(Datpla[0])) +
                               QStringLiteral(" AND DATUM<=") + zubs::sqlDateLiteral(datumPolja(Datpla[1])) +
                               (Chkizbrani->isChecked() ? QStringLiteral(" AND VIRMAN='->' ") : QString()),
                           ComboZR->currentText()};
    app::Okna::pokaziIzpis(QStringLiteral("POR_ZVIRMAN"), par);
}

void izpis_virmanov::pripravaDatoteke()
{
    if (!m_reg)
        return;
    NastavitveDatoteke n;
    n.racun = ComboZR->currentText();
    n.ime = tkdis->text();
    n.medij = medij->text();
    n.datumObdelave = Datpla[2]->text();
    n.refPredpona = RefPredpona->currentText();
    n.od = datumPolja(Datpla[0]);
    n.do_ = datumPolja(Datpla[1]);
    n.samoIzbrani = Chkizbrani->isChecked();
    n.eur = rv::Session::current().jeEUR;
    const bool xml = OptionXML->isChecked();
    if (!xml && Check2->isChecked() && n.racun.trimmed().size() >= 10 && !n.ime.trimmed().isEmpty()) {
        izbrani();
        m_reg->rs().moveFirst();
        // A walk that did not run to its end (the program ends) writes no file.
        if (!prikaz())
            return;
    }
    poDatoteki(xml ? m_reg->zapisiXML(n) : m_reg->pisiTKDIS(n), n, xml);
}

void izpis_virmanov::poDatoteki(const IzidDatoteke &izid, const NastavitveDatoteke &n, bool xml)
{
    if (!m_reg)
        return;
    // The list of the written orders (or of the one that stopped the file), as the file saw them;
    // a refused field of the panel read no order, and the list stays as it was.
    if (!izid.ima(rv::Izid::Vrsta::Vnos)) {
        m_reg->seznamIzbrani(n.od, n.do_, n.samoIzbrani);
        if (izid.datotek > 0 && m_reg->rs().recordCount() > 0)
            m_reg->rs().moveLast();
    }
    Option2->setChecked(true);
    vezi();
    if (izid.napacniKljuc > 0) {
        m_reg->rs().find(QStringLiteral("KLJUC = %1").arg(izid.napacniKljuc), 0, db::adSearchForward, 0);
        pokaziTekoci();
    }
    if (xml && !izid.medij.isEmpty())
        medij->setText(izid.medij);
    if (!izid.sporocila.isEmpty())
        sp::pokaziIzid(izid, this);
    else if (izid.datotek == 0)
        sp::pokazi(
            QStringLiteral("V izbranem obdobju ni virmanov za zapis.\r\nDatoteka ni bila pripravljena."),
            sp::Informacija, QStringLiteral("Priprava datoteke"), this);
}

int izpis_virmanov::piski() const
{
    int n = 0;
    for (const QLineEdit *d : Datpla)
        if (const auto *p = d->findChild<rv::ui::DatumskoPolje *>(QString(), Qt::FindDirectChildrenOnly))
            n += p->piski();
    return n;
}

void izpis_virmanov::napakaTabele(int stevilka)
{
    // A row the grid can no longer reach (it went from the list meanwhile) needs no word.
    if (stevilka == db::ErrNoCurrentRecord)
        return;
    sp::pokazi(QStringLiteral("NAPAKA PRI VNOSU "), sp::OK, QStringLiteral("Tabela"), this);
}

bool izpis_virmanov::eventFilter(QObject *o, QEvent *e)
{
    if (o == RefPredpona && e->type() == QEvent::FocusOut)
        RWINI1::pisiIniNiz(QStringLiteral("izpis_virmanov"), QStringLiteral("RefPredpona"),
                           rv::Session::current().kodaPrograma + QStringLiteral("_FORME.INI"),
                           RefPredpona->currentText());
    if (o == Tabela && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape && o == Tabela) {
            close();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            VnosTabele::naslednjaCelica(Tabela);
            return false;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace payments
