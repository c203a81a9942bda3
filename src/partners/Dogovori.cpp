#include "Dogovori.h"

#include "Izpis_part.h"

#include "Okna.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/RecordsetModel.h"
#include "frmOTISK.h"
#include "sifStranke.h"
#include "text/Rtf.h"
#include "text/codepages.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/PloscaRtf.h"
#include "ui/Sporocilo.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace partners
{

namespace
{

// The grid's three columns under their captions; the other fields stay hidden.
class ModelDogovorov : public db::RecordsetModel
{
public:
    using db::RecordsetModel::RecordsetModel;
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && recordset() && section < columnCount()) {
            const QString ime = recordset()->field(section).name;
            if (ime.compare(QLatin1String("datum"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Datum");
            if (ime.compare(QLatin1String("Opis"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Opis");
            if (ime.compare(QLatin1String("Ur"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("Ur");
        }
        return db::RecordsetModel::headerData(section, o, role);
    }
};

void pokaziNapako(const db::DbError &e, QWidget *okno)
{
    rv::sporocilo::pokazi(rv::sporocilo::opisNapake(e.description()),
                          rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), okno);
}

} // namespace

Dogovori::Dogovori(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Dogovori"));
    setWindowTitle(QStringLiteral("Dogovori"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *srediste = new QWidget(this);
    setCentralWidget(srediste);
    okvirTabele = new QGroupBox(srediste);
    okvirTabele->setObjectName(QStringLiteral("okvirTabele"));
    Tabela = new QTableView(okvirTabele);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setSelectionBehavior(QAbstractItemView::SelectItems);
    Tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabela->verticalHeader()->setDefaultSectionSize(Tabela->fontMetrics().height() + 6);
    auto *tl = new QVBoxLayout(okvirTabele);
    tl->setContentsMargins(2, 2, 2, 2);
    tl->addWidget(Tabela);

    Novi = new QPushButton(QStringLiteral("&Nov dogovor"), srediste);
    Novi->setObjectName(QStringLiteral("Novi"));
    OK = new QPushButton(QStringLiteral("&Posodobi"), srediste);
    OK->setObjectName(QStringLiteral("OK"));
    Preklici = new QPushButton(QStringLiteral("P&rekliči"), srediste);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    auto *gumbi = new QVBoxLayout;
    gumbi->addWidget(Novi);
    gumbi->addWidget(OK);
    gumbi->addWidget(Preklici);
    gumbi->addStretch();
    auto *zgoraj = new QHBoxLayout;
    zgoraj->addWidget(okvirTabele, 1);
    zgoraj->addLayout(gumbi);

    auto *crta = new QFrame(srediste);
    crta->setFrameShape(QFrame::HLine);
    crta->setFrameShadow(QFrame::Sunken);

    Klavzula = new QGroupBox(srediste);
    Klavzula->setObjectName(QStringLiteral("Klavzula"));
    PloscaRtf::Moznosti m;
    m.predlogShrani = QStringLiteral("Dogovor.rtf");
    m.predShranjevanjem = [this] { OK_Click(); };
    plosca = new PloscaRtf(m, Klavzula);
    auto *kl = new QVBoxLayout(Klavzula);
    kl->setContentsMargins(2, 2, 2, 2);
    kl->addWidget(plosca);

    auto *lay = new QVBoxLayout(srediste);
    lay->addLayout(zgoraj, 2);
    lay->addWidget(crta);
    lay->addWidget(Klavzula, 3);

    QMenu *datoteka = menuBar()->addMenu(QStringLiteral("&Datoteka"));
    datoteka->setObjectName(QStringLiteral("Datoteka"));
    auto dodaj = [this, datoteka](const char *ime, const QString &napis, auto f) {
        QAction *a = datoteka->addAction(napis);
        a->setObjectName(QString::fromLatin1(ime));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    dodaj("NoviDogovor", QStringLiteral("Nov &dogovor"), [this] { NoviDogovor(); });
    dodaj("Natisni", QStringLiteral("&Natisni seznam dogovorov"), [this] { Natisni_Click(); });
    dodaj("mnutisk", QStringLiteral("Na&tisni izbrani dogovor"), [this] { mnutisk_Click(); });
    datoteka->addSeparator();
    dodaj("MenuZapri", QStringLiteral("&Zapri"), [this] { close(); });

    connect(Novi, &QPushButton::clicked, this, &Dogovori::NoviDogovor);
    connect(OK, &QPushButton::clicked, this, &Dogovori::OK_Click);
    connect(Preklici, &QPushButton::clicked, this, &Dogovori::Preklici_Click);
    plosca->RACTXT->installEventFilter(this);

    m_model = new ModelDogovorov(&rs, this);
    Tabela->setModel(m_model);
    // Another note becoming current in the grid writes the one left.
    connect(Tabela->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur, const QModelIndex &) {
                if (m_nalagam || !cur.isValid() || !rs.isOpen() || rs.absolutePosition() == cur.row() + 1)
                    return;
                prenesiBesedilo();
                try {
                    rs.updateBatch();
                } catch (const db::DbError &e) {
                    pokaziNapako(e, this);
                }
                try {
                    rs.setAbsolutePosition(cur.row() + 1);
                } catch (const db::DbError &) {
                    // A row the list no longer has is not stood on: the note shown stays current.
                }
            });
    connect(&rs, &db::Recordset::moveComplete, this, [this] {
        prikaziBesedilo();
        if (!naVrstici())
            return;
        const QModelIndex cur = Tabela->currentIndex();
        const int r = rs.absolutePosition() - 1;
        if (cur.row() != r) {
            m_nalagam = true;
            Tabela->setCurrentIndex(m_model->index(r, cur.isValid() ? cur.column() : rs.fieldIndex("datum")));
            m_nalagam = false;
        }
    });
    connect(m_model, &db::RecordsetModel::editFailed, this,
            [this](int, const QString &opis) { pokaziNapako(db::DbError(0, opis), this); });
    // Client area of 9420 by 6060 twips.
    resize(628, 404 + menuBar()->sizeHint().height());
}

bool Dogovori::event(QEvent *e)
{
    if (e->type() == QEvent::Show && !m_odprto)
        odpri();
    return QMainWindow::event(e);
}

bool Dogovori::naVrstici() const
{
    return rs.isOpen() && !rs.bof() && !rs.eof();
}

void Dogovori::odpri()
{
    m_odprto = true;
    rv::ui::postaviNaSredino(this);
    QString naziv;
    if (m_seznam && m_seznam->isOpen() && !m_seznam->bof() && !m_seznam->eof()) {
        m_partner = m_seznam->text("Idepa");
        naziv = m_seznam->text("Naziv");
    }
    okvirTabele->setTitle(m_partner + QStringLiteral("  ") + naziv);
    // Without a partner there is nothing to keep notes for.
    const bool partner = !m_partner.isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(Novi), static_cast<QWidget *>(OK),
                       static_cast<QWidget *>(Preklici), static_cast<QWidget *>(Klavzula)})
        w->setEnabled(partner);
    for (QAction *a : menuBar()->findChildren<QAction *>())
        if (a->objectName() != QLatin1String("MenuZapri") && !a->objectName().isEmpty())
            a->setEnabled(partner);
    try {
        rv::Session &s = rv::Session::current();
        if (!s.cnPartner || !s.cnPartner->isOpen())
            throw db::DbError(db::ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
        rs.open(QStringLiteral("Select * from dogovori where idepa=?  order by datum"), s.cnPartner.get(),
                db::adLockBatchOptimistic, db::adCmdUnknown, {m_partner});
    } catch (const db::DbError &e) {
        pokaziNapako(e, this);
    }
    m_model->setRecordset(&rs);
    for (int i = 0; i < m_model->columnCount(); ++i) {
        const QString ime = rs.field(i).name.toLower();
        Tabela->setColumnHidden(i, ime != QLatin1String("datum") && ime != QLatin1String("opis") &&
                                       ime != QLatin1String("ur"));
    }
    // "Datum" first, then "Opis" and "Ur", as the table holds them.
    Tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    if (rs.isOpen()) {
        Tabela->setColumnWidth(rs.fieldIndex("datum"), 150);
        Tabela->setColumnWidth(rs.fieldIndex("Opis"), 270);
        Tabela->setColumnWidth(rs.fieldIndex("Ur"), 60);
    }

    plosca->Polnifonte();
    plosca->zacetnaNastavitev();
    if (rs.isOpen() && rs.recordCount() > 0) {
        rs.moveFirst();
    } else if (partner && rs.isOpen()) {
        // The setting up puts the focus into the text box, which starts a note where there is none.
        NoviDogovor();
    }
    prikaziBesedilo();
    Tabela->setFocus();
}

void Dogovori::prikaziBesedilo()
{
    m_nalagam = true;
    QTextEdit *t = plosca->RACTXT;
    const QVariant v = naVrstici() ? rs.value("Text") : QVariant();
    const QString besedilo = v.isNull() ? QString() : v.toString();
    if (besedilo.isEmpty() || !rtf::fromRtf(zubs::encodeWindows1250(besedilo), t->document())) {
        t->clear();
        if (!besedilo.isEmpty())
            t->setPlainText(besedilo);
        plosca->privzetaOblika();
    }
    t->document()->setModified(false);
    m_nalagam = false;
}

void Dogovori::prenesiBesedilo()
{
    QTextDocument *d = plosca->RACTXT->document();
    if (!d->isModified() || !naVrstici())
        return;
    try {
        rs.setValue(QStringLiteral("Text"), zubs::decodeWindows1250(rtf::toRtf(*d)));
        rs.update();
        d->setModified(false);
    } catch (const db::DbError &e) {
        pokaziNapako(e, this);
    }
}

void Dogovori::koncajUrejanjeCelice()
{
    // A cell being typed into is taken over as Enter would take it.
    for (QWidget *ed : Tabela->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (ed->isVisible()) {
            QMetaObject::invokeMethod(Tabela, "commitData", Q_ARG(QWidget *, ed));
            QMetaObject::invokeMethod(
                Tabela, "closeEditor", Q_ARG(QWidget *, ed),
                Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        }
}

bool Dogovori::OK_Click()
{
    if (!rs.isOpen())
        return true;
    koncajUrejanjeCelice();
    prenesiBesedilo();
    try {
        rs.updateBatch();
        return true;
    } catch (const db::DbError &e) {
        pokaziNapako(e, this);
        return false;
    }
}

void Dogovori::NoviDogovor()
{
    if (!rs.isOpen() || m_partner.isEmpty())
        return;
    OK_Click();
    try {
        rs.addNew();
        rs.setValue(QStringLiteral("datum"), QDateTime::currentDateTime());
        rs.setValue(QStringLiteral("idepa"), m_partner);
        rs.update();
    } catch (const db::DbError &e) {
        pokaziNapako(e, this);
    }
}

void Dogovori::Preklici_Click()
{
    if (!rs.isOpen())
        return;
    // The cell being typed into and the box drop what they hold.
    for (QWidget *ed : Tabela->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (ed->isVisible())
            QMetaObject::invokeMethod(
                Tabela, "closeEditor", Q_ARG(QWidget *, ed),
                Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::RevertModelCache));
    plosca->RACTXT->document()->setModified(false);
    // The note stays current; a dropped new one leaves the last.
    const int poz = naVrstici() ? rs.absolutePosition() : -1;
    rs.cancelBatch();
    try {
        if (poz > 0 && poz <= rs.recordCount())
            rs.setAbsolutePosition(poz);
        else if (rs.recordCount() > 0)
            rs.moveLast();
    } catch (const db::DbError &) {
        // The row stood on went with the cancel: the note shown is the current one.
    }
    prikaziBesedilo();
}

QString Dogovori::faks() const
{
    // The list's current row while it is still this window's partner, else the partner's own row.
    if (m_seznam && m_seznam->isOpen() && !m_seznam->bof() && !m_seznam->eof() &&
        m_seznam->text("Idepa") == m_partner)
        return m_seznam->text("Fax");
    try {
        const QVariant v = rv::Session::current().cnPartner->scalar(
            QStringLiteral("SELECT Fax FROM partner WHERE idepa = ?"), {m_partner});
        return v.isNull() ? QString() : v.toString();
    } catch (const db::DbError &) {
        // No number to offer when the partner file cannot be read; the operator types one.
        return QString();
    }
}

void Dogovori::mnutisk_Click()
{
    // A note not yet written gets its key first.
    OK_Click();
    if (!naVrstici() || rs.value("KLJUC").isNull())
        return;
    const QString pogoj = QStringLiteral("& DOGOVORI.IDEPA='") + zubs::sqlBesedilo(m_partner) +
                          QStringLiteral("' AND DOGOVORI.KLJUC=") + QString::number(rs.integer("KLJUC"));
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{.izpis = QStringLiteral("DOK_DOG"),
                                               .par = {QVariant(), QVariant(), pogoj},
                                               .faks = true,
                                               .stevilkaFaksa = faks()});
}

void Dogovori::Natisni_Click()
{
    if (!app::Okna::odpri(QStringLiteral("Izpis_part"), Izpis_part::Vhod{m_partner}))
        niNaVoljo(this);
}

bool Dogovori::eventFilter(QObject *o, QEvent *e)
{
    if (o == plosca->RACTXT && e->type() == QEvent::FocusIn && !naVrstici())
        NoviDogovor();
    return QMainWindow::eventFilter(o, e);
}

void Dogovori::closeEvent(QCloseEvent *e)
{
    // Notes the database refuses stay on screen rather than being lost.
    if (!OK_Click()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

} // namespace partners
