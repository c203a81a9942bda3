#include "ui/ADOFind.h"

#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "ui/Sporocilo.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

QPointer<ADOFind> ADOFind::s_instance;

namespace
{

const QString kDol = QStringLiteral("Dol");
const QString kGor = QStringLiteral("Gor");
const QString kZVrha = QStringLiteral("Z vrha navzdol");
const QString kZDna = QStringLiteral("Z dna navzgor");

// A field name that is not a plain name (a blank, a leading digit) goes in brackets,
// otherwise the criterion would read only part of it.
QString imeVPogoju(const QString &ime)
{
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_.]*$"));
    if (plain.match(ime).hasMatch() || ime.contains(u']'))
        return ime;
    return u'[' + ime + u']';
}

} // namespace

QAbstractItemView *ADOFind::tabela() const
{
    return m_tabela;
}

db::Recordset *ADOFind::rs() const
{
    return m_rs;
}

ADOFind *ADOFind::instance()
{
    if (!s_instance)
        s_instance = new ADOFind;
    return s_instance;
}

bool ADOFind::loaded()
{
    return !s_instance.isNull();
}

void ADOFind::odpri(QAbstractItemView *tabela, db::Recordset *rs, std::function<bool()> predPremikom)
{
    if (!tabela || tabela->currentIndex().column() < 0)
        return;
    ADOFind *d = instance();
    d->m_tabela = tabela;
    d->m_rs = rs;
    d->m_predPremikom = std::move(predPremikom);
    d->m_predPremikomTabela = tabela;
    d->IsciText->setEditText(QStringLiteral(" "));
    d->show();
    d->raise();
    d->activateWindow();
}

ADOFind::ADOFind(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("ADOFind"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Išči"));

    IsciText = new QComboBox(this);
    IsciText->setObjectName(QStringLiteral("IsciText"));
    IsciText->setEditable(true);
    // The used texts are remembered when the box loses the focus, not on Enter.
    IsciText->setInsertPolicy(QComboBox::NoInsert);
    // Completing "Nov" to a remembered "Novak" would search for something else.
    IsciText->setCompleter(nullptr);
    IsciText->setMinimumContentsLength(18);
    IsciText->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label1 = new QLabel(QStringLiteral("Poišči priimek:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Kriterij = new QComboBox(this);
    Kriterij->setObjectName(QStringLiteral("Kriterij"));
    Kriterij->addItems({kGor, kZVrha, kZDna, kDol});
    Label2 = new QLabel(QStringLiteral("Išči po:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    OK = new QPushButton(QStringLiteral("&Naslednji"), this);
    OK->setObjectName(QStringLiteral("OK"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    // Enter on a focused button presses it, so Enter, Enter searches.
    OK->setAutoDefault(true);
    Preklici->setAutoDefault(true);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(8, 6, 8, 6);
    g->setVerticalSpacing(4);
    g->addWidget(Label1, 0, 0, Qt::AlignRight);
    g->addWidget(IsciText, 0, 1);
    g->addWidget(OK, 0, 2);
    g->addWidget(Label2, 1, 0, Qt::AlignRight);
    g->addWidget(Kriterij, 1, 1);
    g->addWidget(Preklici, 1, 2);
    g->setColumnStretch(1, 1);

    IsciText->installEventFilter(this);
    IsciText->lineEdit()->installEventFilter(this);
    connect(OK, &QPushButton::clicked, this, &ADOFind::OK_Click);
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);

    // 6705 x 1140 twips, centred on the screen.
    resize(std::max(447, sizeHint().width()), std::max(76 - 30, sizeHint().height()));
    if (QScreen *sc = screen()) {
        const QRect a = sc->availableGeometry();
        move(a.left() + (a.width() - width()) / 2, a.top() + (a.height() - height()) / 2);
    }
}

bool ADOFind::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (m_vrnitevPoSporocilu)
            m_vrnitevPoSporocilu = false;
        else if (!m_vSporocilu)
            aktiviran();
        break;
    case QEvent::WindowDeactivate:
        if (m_vSporocilu)
            m_vrnitevPoSporocilu = true;
        else
            close(); // the operator went back to the list window
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool ADOFind::eventFilter(QObject *o, QEvent *e)
{
    if (o == IsciText || o == IsciText->lineEdit()) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                OK->setFocus(Qt::TabFocusReason);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            zapomniIskaniNiz();
        }
    }
    return QWidget::eventFilter(o, e);
}

void ADOFind::aktiviran()
{
    m_naslovStolpca.clear();
    if (m_tabela)
        m_naslovStolpca = naslovStolpca(m_tabela, m_tabela->currentIndex().column());
    setWindowTitle(QStringLiteral("Iskanje"));
    Label1->setText(m_naslovStolpca + QStringLiteral(" ="));
    Label2->setText(QStringLiteral("Išči:"));
    OK->setText(QStringLiteral("&Naslednji"));
    Preklici->setText(QStringLiteral("&Prekliči"));
    Kriterij->setCurrentText(kDol);
    IsciText->setFocus(Qt::ActiveWindowFocusReason);
    // Typing replaces the blank the caller put there.
    IsciText->lineEdit()->selectAll();
}

void ADOFind::zapomniIskaniNiz()
{
    const QString t = IsciText->currentText();
    if (IsciText->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        IsciText->addItem(t);
    // Adding the first entry makes it current; the box keeps showing what was typed.
    if (IsciText->currentText() != t)
        IsciText->setEditText(t);
}

int ADOFind::sporoci(const QString &besedilo, int gumbi, const QString &naslov)
{
    m_vSporocilu = true;
    const int odg = rv::sporocilo::pokazi(besedilo, gumbi, naslov, this);
    m_vSporocilu = false;
    return odg;
}

void ADOFind::neuporaben(const QString &TEKST)
{
    sporoci(QStringLiteral("Iskani niz \"%1\" ni primerna vrednost za stolpec %2.")
                .arg(TEKST.trimmed(), m_naslovStolpca.isEmpty() ? QStringLiteral("?") : m_naslovStolpca),
            rv::sporocilo::OK, QStringLiteral("Iskanje"));
}

std::optional<QString> ADOFind::kriterij(int adoType, const QString &DF, const QString &TEKST)
{
    const QString polje = imeVPogoju(DF);
    if (ado::isTextType(adoType)) {
        QString t = TEKST;
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        return polje + QStringLiteral(" LIKE '") + t + QStringLiteral("*'");
    }
    if (adoType == ado::adBoolean) {
        const QString prvi = TEKST.left(1).toUpper();
        if (prvi == QLatin1String("D") || prvi == QLatin1String("T"))
            return polje + QStringLiteral(" = TRUE");
        return polje + QStringLiteral(" = false ");
    }
    // The text goes in unquoted, so it must be one value: a number, a date, or a
    // #...# literal; blanks, brackets or quotes would let it end the criterion early.
    static const QRegularExpression enaVrednost(QStringLiteral("^(#[^#]*#|[^\\s()\\[\\]'#]+)$"));
    if (!enaVrednost.match(TEKST.trimmed()).hasMatch())
        return std::nullopt;
    return polje + QStringLiteral(" = ") + TEKST;
}

bool ADOFind::Isci(const QString &DF, const QString &TEKST, int KAM)
{
    db::Recordset *rs = m_rs;
    if (!rs)
        return false;
    const int fi = rs->fieldIndex(DF);
    if (fi < 0) {
        m_vSporocilu = true;
        rv::sporocilo::napaka(db::ErrUnknownField, QStringLiteral("ADOFind"),
                              QStringLiteral("Polje \"%1\" ne obstaja.").arg(DF), this);
        m_vSporocilu = false;
        return false;
    }
    const std::optional<QString> k = kriterij(rs->field(fi).type, DF, TEKST);
    if (!k) {
        neuporaben(TEKST);
        return false;
    }
    try {
        rs->find(*k, 1, KAM < 0 ? db::adSearchBackward : db::adSearchForward);
    } catch (const db::DbError &e) {
        // The criterion is checked before the recordset moves.
        if (e.number() == db::ErrBadCriteria) {
            neuporaben(TEKST);
        } else {
            m_vSporocilu = true;
            rv::sporocilo::napaka(e.number(), e.source(), e.description(), this);
            m_vSporocilu = false;
        }
        return false;
    }
    return true;
}

void ADOFind::OK_Click()
{
    db::Recordset *rs = m_rs;
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof()))
        return;
    // Moving off a row saves it: the window checks (and saves) an open edit first.
    if (m_predPremikom && m_predPremikomTabela && m_predPremikomTabela == m_tabela) {
        m_vSporocilu = true;
        const bool naprej = m_predPremikom();
        m_vSporocilu = false;
        if (!naprej)
            return;
    }
    // Where the recordset stood, to go back there when nothing is found.
    std::optional<db::Bookmark> bm;
    const bool bilPred = rs->bof();
    if (!rs->bof() && !rs->eof())
        bm = rs->bookmark();
    auto vrni = [&] {
        try {
            if (bm) {
                rs->setBookmark(*bm);
            } else if (bilPred) {
                rs->moveFirst();
                rs->movePrevious();
            } else {
                rs->moveLast();
                rs->moveNext();
            }
        } catch (const db::DbError &) {
        }
    };

    QString DF;
    if (m_tabela) {
        m_naslovStolpca = naslovStolpca(m_tabela, m_tabela->currentIndex().column());
        DF = poljeStolpca(m_tabela, m_tabela->currentIndex().column());
    }
    const QString TEKST = IsciText->currentText();
    const QString smer = Kriterij->currentText();
    bool uporaben = true;
    try {
        if (smer == kZVrha) {
            rs->moveFirst();
            uporaben = Isci(DF, TEKST, 1);
        } else if (smer == kZDna) {
            rs->moveLast();
            uporaben = Isci(DF, TEKST, -1);
        } else if (smer == kDol) {
            uporaben = Isci(DF, TEKST, 1);
        } else if (smer == kGor) {
            uporaben = Isci(DF, TEKST, -1);
        }
    } catch (const db::DbError &e) {
        m_vSporocilu = true;
        rv::sporocilo::napaka(e.number(), e.source(), e.description(), this);
        m_vSporocilu = false;
        uporaben = false;
    }
    if (!uporaben) {
        vrni();
    } else if (rs->bof() || rs->eof()) {
        sporoci(QStringLiteral("V bazi ni podobnega zapisa!"), rv::sporocilo::OK,
                QStringLiteral("Ne najdem!"));
        vrni();
    }
    activateWindow();
    OK->setFocus(Qt::OtherFocusReason);
}

QString ADOFind::naslovStolpca(const QAbstractItemView *tabela, int stolpec)
{
    if (!tabela || !tabela->model() || stolpec < 0)
        return QString();
    return tabela->model()->headerData(stolpec, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString ADOFind::poljeStolpca(const QAbstractItemView *tabela, int stolpec)
{
    if (!tabela || !tabela->model() || stolpec < 0)
        return QString();
    const QAbstractItemModel *m = tabela->model();
    int c = stolpec;
    while (const auto *p = qobject_cast<const QAbstractProxyModel *>(m)) {
        if (p->rowCount() > 0) {
            const QModelIndex src = p->mapToSource(p->index(0, c));
            if (src.isValid())
                c = src.column();
        }
        m = p->sourceModel();
        if (!m)
            return QString();
    }
    // A grid of its own columns names each column's field in the header's user role.
    const QString polje = m->headerData(c, Qt::Horizontal, Qt::UserRole).toString();
    if (!polje.isEmpty())
        return polje;
    if (const auto *rm = qobject_cast<const db::RecordsetModel *>(m)) {
        const db::Recordset *rs = rm->recordset();
        if (rs && rs->isOpen() && c < rs->fieldCount())
            return rs->field(c).name;
    }
    return naslovStolpca(tabela, stolpec);
}
