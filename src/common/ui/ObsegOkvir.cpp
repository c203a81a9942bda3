#include "ui/ObsegOkvir.h"

#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "ui/GridR.h"
#include "ui/Izbirnik.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <utility>

namespace rv::ui
{

ObsegKod::ObsegKod(std::array<QComboBox *, 2> box, std::array<QLabel *, 2> naziv, Naziv iskanje)
    : m_box(box), m_naziv(naziv), m_iskanje(std::move(iskanje))
{
}

bool ObsegKod::pravila(int i) const
{
    return preveriObsegKod(m_box, m_naziv, i, m_iskanje);
}

bool ObsegKod::preveri(int i) const
{
    const int mimo = std::exchange(m_mimo, -1);
    // The focus goes back to the box that refused: this one had it only in passing.
    if (mimo == i && indeks(QApplication::focusWidget()) == 1 - i)
        return true;
    if (pravila(i))
        return true;
    zadrzi(i);
    return false;
}

void ObsegKod::zadrzi(int i) const
{
    // The other box has (or is about to lose) the focus that box i takes back.
    m_mimo = indeks(QApplication::focusWidget()) == 1 - i ? 1 - i : -1;
}

bool ObsegKod::preveriOba(bool samoOmogocena) const
{
    for (int i = 0; i < 2; ++i)
        if ((!samoOmogocena || m_box[i]->isEnabled()) && !pravila(i)) {
            QApplication::beep();
            zadrzi(i);
            m_box[i]->setFocus();
            return false;
        }
    return true;
}

int ObsegKod::indeks(const QObject *o) const
{
    for (int i = 0; i < 2; ++i)
        if (o && m_box[i] && (o == m_box[i] || o == m_box[i]->lineEdit()))
            return i;
    return -1;
}

ObsegOkvir::ObsegOkvir(const QString &naslov, const char *imeBox, const char *imeNaziv,
                       const QStringList &seznam, std::function<QString(const QString &)> naziv,
                       QWidget *parent)
    : QGroupBox(naslov, parent), m_naziv(std::move(naziv))
{
    auto *gl = new QGridLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto *kombo = new LookupCombo(this);
        connect(kombo, &LookupCombo::dropDown, this, [this, i] { izbirnik(i); });
        box[i] = kombo;
        box[i]->setObjectName(QString::fromLatin1(imeBox));
        box[i]->setProperty(zub::lastnostIndeks, i);
        box[i]->setEditable(true);
        box[i]->setInsertPolicy(QComboBox::NoInsert);
        box[i]->addItem(QString());
        box[i]->addItems(seznam);
        box[i]->setFixedWidth(110);
        box[i]->installEventFilter(this);
        box[i]->lineEdit()->installEventFilter(this);
        this->naziv[i] = new QLabel(this);
        this->naziv[i]->setObjectName(QString::fromLatin1(imeNaziv));
        this->naziv[i]->setProperty(zub::lastnostIndeks, i);
        this->naziv[i]->setFrameShape(QFrame::Box);
        this->naziv[i]->setMinimumWidth(230);
        gl->addWidget(box[i], i, 0);
        gl->addWidget(this->naziv[i], i, 1);
    }
    box[1]->setEnabled(false);
    m_obseg = ObsegKod({box[0], box[1]}, {this->naziv[0], this->naziv[1]},
                       [this](const QString &t) -> std::optional<QString> {
                           const QString n = m_naziv(t);
                           if (n.isNull())
                               return std::nullopt;
                           return n;
                       });
}

QString ObsegOkvir::od() const
{
    return box[0]->currentText();
}

QString ObsegOkvir::do_() const
{
    return box[1]->currentText();
}

ObsegKod::Naziv nazivZaposlenega()
{
    return [](const QString &t) -> std::optional<QString> {
        try {
            return zub::imeZaposlenega(*rv::Session::current().cnRV, t);
        } catch (const db::DbError &) {
            // A look-up that cannot run finds nothing: the code is refused as unknown.
            return std::nullopt;
        }
    };
}

ObsegKod::Naziv nazivNaloga()
{
    return [](const QString &t) -> std::optional<QString> {
        const auto &cn = rv::Session::current().cnZub;
        if (!cn)
            return std::nullopt;
        try {
            return zub::opisNaloga(*cn, t);
        } catch (const db::DbError &) {
            // A look-up that cannot run finds nothing: the code is refused as unknown.
            return std::nullopt;
        }
    };
}

bool ObsegOkvir::preveri(int i)
{
    return m_obseg.preveri(i);
}

bool ObsegOkvir::preveriOba()
{
    return m_obseg.preveriOba();
}

void ObsegOkvir::osvezi()
{
    box[1]->setEnabled(box[0]->currentText() > QStringLiteral(" "));
    for (int i = 0; i < 2; ++i)
        if (box[i]->currentText() > QStringLiteral(" "))
            naziv[i]->setText(m_naziv(box[i]->currentText()));
}

void ObsegOkvir::nastaviSeznam(const QString &sql, const QString &polje)
{
    try {
        m_seznam.open(sql, rv::Session::current().cnRV.get());
        m_polje = polje;
    } catch (const db::DbError &) {
        // Without its list the box keeps the combo's own.
    }
}

void ObsegOkvir::izbirnik(int i)
{
    if (!m_seznam.isOpen()) {
        box[i]->QComboBox::showPopup();
        return;
    }
    odpriIzbirnik(box[i], m_seznam, m_polje);
}

bool ObsegOkvir::jeBox(const QObject *o) const
{
    return m_obseg.indeks(o) >= 0;
}

bool ObsegOkvir::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Down || k == Qt::Key_PageDown)
            for (int i = 0; i < 2; ++i)
                if (o == box[i] || o == box[i]->lineEdit()) {
                    izbirnik(i);
                    return true;
                }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (auto *w = qobject_cast<QWidget *>(o))
                if (QWidget *naprej = w->nextInFocusChain())
                    naprej->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // The combo box holds the focus for its line edit; it alone validates.
    if (e->type() == QEvent::FocusOut && window()->isVisible() && !(brezPreverjanja && brezPreverjanja()))
        for (int i = 0; i < 2; ++i)
            if (o == box[i] && !preveri(i)) {
                QComboBox *c = box[i];
                QTimer::singleShot(0, c, [c] { c->setFocus(); });
            }
    return QGroupBox::eventFilter(o, e);
}

ObsegOkvir *okvirZaposlenih(QWidget *parent, const char *imeNaziv)
{
    rv::Session *seja = &rv::Session::current();
    QStringList zaposleni;
    for (const auto &r :
         seja->cnRV->query(zub::seznamZaposlenihSql() + QStringLiteral("ORDER BY oznaka")).rows)
        zaposleni << r[0].toString();
    auto *okvir = new ObsegOkvir(
        QStringLiteral("Zaposleni:"), "Zap", imeNaziv, zaposleni,
        [seja](const QString &t) { return zub::imeZaposlenega(*seja->cnRV, t).value_or(QString()); }, parent);
    okvir->nastaviSeznam(zub::seznamZaposlenihSql(), QStringLiteral("Številka"));
    return okvir;
}

ObsegOkvir *okvirNalogov(QWidget *parent, db::Connection *cn)
{
    QStringList nalogi;
    try {
        if (cn)
            for (const auto &r : cn->query(zub::seznamNalogovSql() + QStringLiteral("ORDER BY Nalog")).rows)
                nalogi << r[0].toString();
    } catch (const db::DbError &) {
        // A company without cost centres lists none.
    }
    return new ObsegOkvir(
        QStringLiteral("Stroškovno mesto:"), "strm", "Nazivstrm", nalogi,
        [cn](const QString &t) { return cn ? zub::opisNaloga(*cn, t).value_or(QString()) : QString(); },
        parent);
}

} // namespace rv::ui
