#include "ui/ADORfilt.h"

#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/ADOFind.h"
#include "ui/Sporocilo.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

QPointer<ADORfilt> ADORfilt::s_instance;

namespace
{

bool prazno(const QString &t)
{
    return t.trimmed().isEmpty();
}

QComboBox *vnosnoPolje(QWidget *parent, const char *ime, const QString &besedilo = QString())
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(ime));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Completing a typed value to a remembered one would change the condition.
    c->setCompleter(nullptr);
    c->setEditText(besedilo);
    return c;
}

QPushButton *gumb(QWidget *parent, const char *ime, const QString &napis)
{
    auto *b = new QPushButton(napis, parent);
    b->setObjectName(QString::fromUtf8(ime));
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

} // namespace

void ADORfilt::pocistiStanje()
{
    filtSQL.fill(QString());
    filtStevilo.fill(0);
    for (auto &k : skladPogojev)
        k.fill(QString());
    for (auto &k : filtPogoji)
        k.fill(QString());
}

QAbstractItemView *ADORfilt::tabela() const
{
    return m_tabela;
}

db::Recordset *ADORfilt::rs() const
{
    return m_rs;
}

ADORfilt *ADORfilt::instance()
{
    if (!s_instance)
        s_instance = new ADORfilt;
    return s_instance;
}

bool ADORfilt::loaded()
{
    return !s_instance.isNull();
}

void ADORfilt::odpri(QAbstractItemView *tabela, db::Recordset *rs, const QString &poizvedba, int kontekst,
                     const QString &sort, std::optional<bool> prednastavi)
{
    if (!tabela || !tabela->model())
        return;
    // A grid whose rows were all filtered away has no current cell, yet the
    // operator must be able to reopen the filter and undo it.
    const bool brezVrstic = tabela->model()->rowCount() == 0 && tabela->model()->columnCount() > 0;
    const int stolpec = tabela->currentIndex().isValid() ? tabela->currentIndex().column()
                        : brezVrstic                     ? 0
                                                         : -1;
    if (stolpec < 0)
        return;
    ADORfilt *d = instance();
    // Adding to the list leaves the box's text as it was.
    const QString ime = d->ImePolja->currentText();
    for (int c = 0; c < tabela->model()->columnCount(); ++c)
        d->ImePolja->addItem(ADOFind::poljeStolpca(tabela, c));
    d->ImePolja->setEditText(ime);
    const QVariant v = tabela->currentIndex().data(Qt::EditRole);
    if (prednastavi.value_or(v.isValid() && !v.isNull()) && tabela->currentIndex().isValid()) {
        d->ImePolja->setCurrentText(ADOFind::poljeStolpca(tabela, stolpec));
        d->Isci->setCurrentText(tabela->currentIndex().data(Qt::DisplayRole).toString());
    }
    d->m_rs = rs;
    d->m_tabela = tabela;
    d->Label1->setText(poizvedba + QStringLiteral("WHERE "));
    d->ast = qint16(kontekst);
    d->SortFilter->setText(sort);
    d->show();
    d->raise();
    d->activateWindow();
}

ADORfilt::ADORfilt(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("ADORfilt"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Filter"));

    ImePolja = vnosnoPolje(this, "ImePolja");
    Operacija = vnosnoPolje(this, "Operacija", QStringLiteral("="));
    Isci = vnosnoPolje(this, "Isci");
    Logical = vnosnoPolje(this, "Logical", QStringLiteral("AND"));
    Logical->setEnabled(false);
    Sfilterbox = new QComboBox(this);
    Sfilterbox->setObjectName(QStringLiteral("Sfilterbox"));
    // Saved filters are long; the box keeps its width and the list shows them whole.
    Sfilterbox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Sfilterbox->setMinimumContentsLength(20);
    SortFilter = new QLineEdit(this);
    SortFilter->setObjectName(QStringLiteral("SortFilter"));
    SQLText = new QPlainTextEdit(this);
    SQLText->setObjectName(QStringLiteral("SQLText"));
    SQLText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label1 = new QLabel(QStringLiteral("SELECT * FROM Partnerji WHERE "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    OK = gumb(this, "OK", QStringLiteral("&V redu"));
    Nazaj = gumb(this, "Nazaj", QStringLiteral("&Brisi zadnji filter"));
    Posodobi = gumb(this, "Posodobi", QStringLiteral("Pos&odobi"));
    Prekliči = gumb(this, "Prekliči", QStringLiteral("&Prekliči"));
    ShraniFilter = gumb(this, "ShraniFilter", QStringLiteral("&Shrani filter"));
    DodajFilter = gumb(this, "DodajFilter", QStringLiteral("Dodaj shranjeni filter"));
    ZamenjajFilter = gumb(this, "ZamenjajFilter", QStringLiteral("Zamenjaj s shranjenim filtrom"));
    Command1 = gumb(this, "Command1", QStringLiteral("Odstrani "));
    DodajFilter->setEnabled(false);
    ZamenjajFilter->setEnabled(false);

    auto oznaka = [this](const QString &t, QWidget *za) {
        auto *l = new QLabel(t, this);
        l->setBuddy(za);
        return l;
    };
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    g->addWidget(oznaka(QStringLiteral("Ime polja:"), ImePolja), 0, 0);
    g->addWidget(ImePolja, 0, 1);
    g->addWidget(oznaka(QStringLiteral("Operacija:"), Operacija), 0, 2);
    g->addWidget(Operacija, 0, 3);
    g->addWidget(oznaka(QStringLiteral("Iskani niz:"), Isci), 1, 0);
    g->addWidget(Isci, 1, 1);
    g->addWidget(oznaka(QStringLiteral("Operator:"), Logical), 1, 2);
    g->addWidget(Logical, 1, 3);
    g->addWidget(oznaka(QStringLiteral("Shranjeni filtri:"), Sfilterbox), 2, 0);
    g->addWidget(Sfilterbox, 2, 1, 1, 3);
    g->addWidget(oznaka(QStringLiteral("Sort:"), SortFilter), 3, 0);
    g->addWidget(SortFilter, 3, 1, 1, 3);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(3, 1);

    auto *vrstaPogoja = new QHBoxLayout;
    vrstaPogoja->addWidget(Posodobi);
    vrstaPogoja->addWidget(Nazaj);
    vrstaPogoja->addStretch();
    auto *vrstaShranjenih = new QHBoxLayout;
    vrstaShranjenih->addWidget(ShraniFilter);
    vrstaShranjenih->addWidget(DodajFilter);
    vrstaShranjenih->addWidget(ZamenjajFilter);
    vrstaShranjenih->addWidget(Command1);
    vrstaShranjenih->addStretch();

    auto *okvir = new QGroupBox(QStringLiteral("SQL"), this);
    auto *vo = new QVBoxLayout(okvir);
    vo->addWidget(Label1);
    vo->addWidget(SQLText, 1);

    auto *vrstaKonec = new QHBoxLayout;
    vrstaKonec->addStretch();
    vrstaKonec->addWidget(OK);
    vrstaKonec->addWidget(Prekliči);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->addLayout(g);
    v->addLayout(vrstaPogoja);
    v->addLayout(vrstaShranjenih);
    v->addWidget(okvir, 1);
    v->addLayout(vrstaKonec);

    Isci->installEventFilter(this);
    Isci->lineEdit()->installEventFilter(this);
    connect(OK, &QPushButton::clicked, this, &ADORfilt::OK_Click);
    connect(Nazaj, &QPushButton::clicked, this, &ADORfilt::undo_filter);
    connect(Posodobi, &QPushButton::clicked, this, &ADORfilt::Posodobi_Click);
    connect(Prekliči, &QPushButton::clicked, this, &ADORfilt::Prekliči_Click);
    connect(ShraniFilter, &QPushButton::clicked, this, &ADORfilt::ShraniFilter_Click);
    connect(DodajFilter, &QPushButton::clicked, this, &ADORfilt::DodajFilter_Click);
    connect(ZamenjajFilter, &QPushButton::clicked, this, &ADORfilt::ZamenjajFilter_Click);
    connect(Command1, &QPushButton::clicked, this, &ADORfilt::Command1_Click);

    // 6795 x 5475 twips, centred on the screen; the condition and sort texts start empty.
    resize(std::max(453, sizeHint().width()), std::max(365 - 30, sizeHint().height()));
    if (QScreen *sc = screen()) {
        const QRect a = sc->availableGeometry();
        move(a.left() + (a.width() - width()) / 2, a.top() + (a.height() - height()) / 2);
    }
    SQLText->clear();
    SortFilter->clear();
}

int ADORfilt::kontekst() const
{
    // A number outside 0..30 would index past the per-context arrays.
    return std::clamp<int>(ast, 0, steviloKontekstov - 1);
}

QString ADORfilt::sestavi(int k, int doMesta) const
{
    QString t;
    for (int i = 0; i <= doMesta && i < mestSklada; ++i) {
        const QString &p = skladPogojev[size_t(k)][size_t(i)];
        // A number ends its condition without a blank; the next connective must not
        // run into it ("1000AND" is no criterion).
        if (!t.isEmpty() && !p.isEmpty() && !t.back().isSpace() && !p.front().isSpace())
            t += QLatin1Char(' ');
        t += p;
    }
    return t;
}

bool ADORfilt::skladPoln(int k)
{
    if (filtStevilo[size_t(k)] < mestSklada)
        return false;
    sporoci(QStringLiteral("Filter ima že %1 pogojev; več jih ni mogoče dodati.").arg(mestSklada),
            rv::sporocilo::OK, QStringLiteral("Filter"));
    return true;
}

void ADORfilt::SestaviSQLText()
{
    const int k = kontekst();
    int tip = -1;
    if (db::Recordset *rs = m_rs) {
        const int fi = rs->fieldIndex(ImePolja->currentText());
        if (fi >= 0)
            tip = rs->field(fi).type;
    }
    const QString niz = Isci->currentText();
    QString vrednost;
    bool jeTekst = false;
    switch (tip) {
    case ado::adDate:
    case ado::adBSTR:
        // A '#' typed into the value would close the literal early and let the rest
        // of the text read as further conditions; such a value is written between
        // apostrophes, which the criteria read exactly as a '#' literal.
        if (niz.contains(QLatin1Char('#'))) {
            QString t = niz;
            t.replace(QLatin1Char('\''), QStringLiteral("''"));
            vrednost = QLatin1Char('\'') + t + QLatin1Char('\'');
        } else {
            vrednost = QLatin1Char('#') + niz + QLatin1Char('#');
        }
        break;
    case 10: // adError
    case ado::adVariant:
    case ado::adChar:
    case ado::adWChar:
    case ado::adVarChar:
    case ado::adVarWChar: {
        QString t = niz;
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        vrednost = QLatin1Char('\'') + t + QLatin1Char('\'');
        jeTekst = true;
        break;
    }
    default: {
        bool ok = false;
        const double d = QLocale().toDouble(niz.trimmed(), &ok);
        if (ok)
            vrednost = (d < 0 ? QString() : QStringLiteral(" ")) + QString::number(d, 'g', 15);
        break;
    }
    }

    QString vez;
    if (prazno(SQLText->toPlainText()) || filtStevilo[size_t(k)] == 0)
        filtStevilo[size_t(k)] = 0;
    else
        vez = Logical->currentText() + QLatin1Char(' ');
    if (skladPoln(k))
        return;

    QString op = Operacija->currentText();
    if (op == QLatin1String("=")) {
        if (jeTekst) {
            op = QStringLiteral("Like");
            if (!vrednost.endsWith(QLatin1String("%'")))
                vrednost = vrednost.chopped(1) + QStringLiteral("%' ");
        }
    } else if (op == QLatin1String("==")) {
        op = QStringLiteral("=");
    }
    const int n = filtStevilo[size_t(k)];
    skladPogojev[size_t(k)][size_t(n)] = vez + QLatin1Char(' ') + ImePolja->currentText() + QLatin1Char(' ') +
                                         op + QLatin1Char(' ') + vrednost;
    SQLText->setPlainText(sestavi(k, n));
    filtStevilo[size_t(k)] = qint16(n + 1);
}

void ADORfilt::undo_filter()
{
    const int k = kontekst();
    const int n = filtStevilo[size_t(k)] - 1;
    if (n < 1) {
        brisi_filter();
        return;
    }
    filtStevilo[size_t(k)] = qint16(n);
    SQLText->setPlainText(sestavi(k, n - 1));
}

void ADORfilt::brisi_filter()
{
    SQLText->clear();
    filtStevilo[size_t(kontekst())] = 0;
    Logical->setEnabled(false);
    // The operator must now confirm the empty filter or cancel.
    m_drziSpredaj = true;
}

bool ADORfilt::PreveriSQL()
{
    db::Recordset *rs = m_rs;
    if (!rs)
        return false;
    const QString filter = rs->filter();
    const QString sort = rs->sort();
    try {
        rs->setFilter(SQLText->toPlainText().trimmed());
        if (!prazno(SortFilter->text()))
            rs->setSort(SortFilter->text());
        if (m_tabela)
            m_tabela->viewport()->update();
        return true;
    } catch (const db::DbError &) {
        try {
            if (rs->filter() != filter)
                rs->setFilter(filter);
            if (rs->sort() != sort)
                rs->setSort(sort);
        } catch (const db::DbError &) {
        }
        return false;
    }
}

int ADORfilt::sporoci(const QString &besedilo, int gumbi, const QString &naslov)
{
    m_vSporocilu = true;
    const int odg = rv::sporocilo::pokazi(besedilo, gumbi, naslov, this);
    m_vSporocilu = false;
    return odg;
}

void ADORfilt::OK_Click()
{
    if (PreveriSQL()) {
        m_drziSpredaj = false;
        auto &shranjeni = filtPogoji[size_t(kontekst())];
        for (int i = 0; i < mestShranjenih; ++i)
            shranjeni[size_t(i)] =
                i < shranjenihNajvec && i < Sfilterbox->count() ? Sfilterbox->itemText(i) : QString();
        deaktiviran();
        hide();
        return;
    }
    if (sporoci(QStringLiteral("Ali želiš popraviti filter?"), rv::sporocilo::DaNe,
                QStringLiteral("Filter vsebuje napako!")) == rv::sporocilo::Da)
        m_drziSpredaj = true;
    else
        Prekliči_Click();
}

void ADORfilt::Prekliči_Click()
{
    undo_filter();
    m_drziSpredaj = false;
    unload();
}

void ADORfilt::Posodobi_Click()
{
    Logical->setEnabled(true);
    SestaviSQLText();
}

void ADORfilt::dodajShranjeni(const QString &filter)
{
    Sfilterbox->addItem(filter);
    Sfilterbox->setCurrentIndex(Sfilterbox->count() - 1);
    ZamenjajFilter->setEnabled(true);
    DodajFilter->setEnabled(true);
}

void ADORfilt::ShraniFilter_Click()
{
    if (PreveriSQL() || sporoci(QStringLiteral("Ali ga vseeno želiš shraniti?"), rv::sporocilo::DaNe,
                                QStringLiteral("Filter vsebuje napako!")) == rv::sporocilo::Da)
        dodajShranjeni(SQLText->toPlainText());
}

void ADORfilt::DodajFilter_Click()
{
    // Nothing chosen would add an empty condition.
    if (Sfilterbox->currentIndex() < 0)
        return;
    const int k = kontekst();
    QString f = Sfilterbox->currentText();
    const QString besedilo = SQLText->toPlainText();
    if (prazno(besedilo))
        filtStevilo[size_t(k)] = 0; // as for a typed condition: a new stack
    else
        f = QLatin1Char(' ') + Logical->currentText() + QLatin1Char(' ') + f;
    if (skladPoln(k))
        return;
    const int n = filtStevilo[size_t(k)];
    skladPogojev[size_t(k)][size_t(n)] = f;
    SQLText->setPlainText(besedilo + f);
    filtStevilo[size_t(k)] = qint16(n + 1);
}

void ADORfilt::ZamenjajFilter_Click()
{
    if (Sfilterbox->currentIndex() < 0)
        return;
    const int k = kontekst();
    const QString f = Sfilterbox->currentText();
    SQLText->setPlainText(f);
    skladPogojev[size_t(k)][0] = f;
    filtStevilo[size_t(k)] = 1;
}

void ADORfilt::Command1_Click()
{
    const int i = Sfilterbox->currentIndex();
    if (i < 0)
        return;
    Sfilterbox->removeItem(i);
    Sfilterbox->setCurrentIndex(-1);
}

void ADORfilt::aktiviran()
{
    if (ast < 0 || ast >= steviloKontekstov) {
        m_vSporocilu = true;
        rv::sporocilo::napaka(9, QStringLiteral("ADORfilt"),
                              QStringLiteral("Številka konteksta filtra %1 ni med 0 in 30.").arg(ast), this);
        m_vSporocilu = false;
    }
    const int k = kontekst();
    Logical->setEnabled(filtStevilo[size_t(k)] != 0);
    SQLText->setPlainText(filtSQL[size_t(k)]);
    Sfilterbox->clear();
    for (const QString &f : filtPogoji[size_t(k)])
        if (!prazno(f))
            Sfilterbox->addItem(f);
    Sfilterbox->setCurrentIndex(-1);
    if (Sfilterbox->count() > 0) {
        ZamenjajFilter->setEnabled(true);
        DodajFilter->setEnabled(true);
    }
}

void ADORfilt::deaktiviran()
{
    if (m_drziSpredaj) {
        QPointer<ADORfilt> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible()) {
                self->raise();
                self->activateWindow();
            }
        });
    }
    filtSQL[size_t(kontekst())] = SQLText->toPlainText();
}

void ADORfilt::unload()
{
    m_unloading = true;
    close();
}

void ADORfilt::closeEvent(QCloseEvent *e)
{
    // Closing unloads without storing the condition text.
    m_unloading = true;
    QWidget::closeEvent(e);
}

bool ADORfilt::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (m_vrnitevPoSporocilu)
            m_vrnitevPoSporocilu = false;
        else if (!m_vSporocilu && !m_unloading)
            aktiviran();
        break;
    case QEvent::WindowDeactivate:
        if (m_vSporocilu)
            m_vrnitevPoSporocilu = true;
        else if (!m_unloading && isVisible())
            deaktiviran();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool ADORfilt::eventFilter(QObject *o, QEvent *e)
{
    if (o == Isci || o == Isci->lineEdit()) {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                SestaviSQLText();
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            const QString t = Isci->currentText();
            if (Isci->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
                Isci->addItem(t);
                if (Isci->currentText() != t)
                    Isci->setEditText(t);
            }
        }
    }
    return QWidget::eventFilter(o, e);
}
