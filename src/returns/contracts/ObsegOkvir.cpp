#include "ObsegOkvir.h"

#include "Izbirniki.h"
#include "Okna.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "frmOXML.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace returns
{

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
}

QString ObsegOkvir::od() const
{
    return box[0]->currentText();
}

QString ObsegOkvir::do_() const
{
    return box[1]->currentText();
}

bool ObsegOkvir::preveri(int i)
{
    return rv::ui::preveriObsegKod({box[0], box[1]}, {naziv[0], naziv[1]}, i,
                                   [this](const QString &t) -> std::optional<QString> {
                                       const QString n = m_naziv(t);
                                       if (n.isNull())
                                           return std::nullopt;
                                       return n;
                                   });
}

bool ObsegOkvir::preveriOba()
{
    for (int i = 0; i < 2; ++i)
        if (!preveri(i)) {
            QApplication::beep();
            box[i]->setFocus();
            return false;
        }
    return true;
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
    employees::odpriIzbirnik(box[i], m_seznam, m_polje);
}

bool ObsegOkvir::jeBox(const QObject *o) const
{
    for (const QComboBox *b : box)
        if (o == b || o == b->lineEdit())
            return true;
    return false;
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
         seja->cnRV
             ->query(QStringLiteral("Select oznaka AS Številka , Priimek , Ime FROM sifzaposleni "
                                    "ORDER BY oznaka"))
             .rows)
        zaposleni << r[0].toString();
    auto *okvir = new ObsegOkvir(
        QStringLiteral("Zaposleni:"), "Zap", imeNaziv, zaposleni,
        [seja](const QString &t) {
            const auto r =
                seja->cnRV
                    ->query(QStringLiteral("SELECT priimek, ime FROM sifzaposleni WHERE oznaka = ?"), {t})
                    .rows;
            return r.isEmpty() ? QString() : zubs::vNiz(r[0][0]) + QLatin1Char(' ') + zubs::vNiz(r[0][1]);
        },
        parent);
    okvir->nastaviSeznam(QStringLiteral("Select oznaka AS Številka , Priimek , Ime FROM sifzaposleni "),
                         QStringLiteral("Številka"));
    return okvir;
}

QLineEdit *datumskoPoljeDavka(QWidget *lastnik, const char *ime)
{
    auto *e = new QLineEdit(lastnik);
    e->setObjectName(QString::fromLatin1(ime));
    e->setInputMask(QStringLiteral("99.99.9999; "));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    return e;
}

QLineEdit *besedilnoPolje(QWidget *lastnik, const char *ime, int dolzina)
{
    auto *e = new QLineEdit(lastnik);
    e->setObjectName(QString::fromLatin1(ime));
    if (dolzina > 0)
        e->setMaxLength(dolzina);
    return e;
}

bool preveriDatumDavka(QLineEdit *box)
{
    const QString dop = zub::dopolniDatum(box->text());
    if (QString(dop).remove(QLatin1Char('.')).trimmed().isEmpty())
        return true;
    const QDate d = QDate::fromString(dop, QStringLiteral("d.M.yyyy"));
    if (!d.isValid()) {
        QApplication::beep();
        return false;
    }
    box->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

bool tipkeDialoga(QWidget *dialog, const QKeyEvent *k, bool enter)
{
    if (k->key() == Qt::Key_Escape) {
        dialog->close();
        return true;
    }
    const bool nazaj = k->key() == Qt::Key_Up;
    const bool naprej =
        k->key() == Qt::Key_Down || (enter && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter));
    if (!nazaj && !naprej)
        return false;
    // The dialog moves the focus as Tab and Shift+Tab do.
    QKeyEvent tab(QEvent::KeyPress, nazaj ? Qt::Key_Backtab : Qt::Key_Tab,
                  nazaj ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(dialog, &tab);
    return true;
}

bool tipkeDialogaZObsegi(QWidget *dialog, const QObject *o, const QKeyEvent *k,
                         std::initializer_list<const ObsegOkvir *> obsegi)
{
    if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)
        for (const ObsegOkvir *obseg : obsegi)
            if (obseg->jeBox(o))
                return false;
    return tipkeDialoga(dialog, k, !qobject_cast<const QAbstractButton *>(o));
}

void filtrirajVse(QWidget *dialog)
{
    for (QWidget *w : dialog->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(dialog);
}

std::unique_ptr<db::Recordset> zgradiZUro(QWidget *okno,
                                          const std::function<std::unique_ptr<db::Recordset>()> &gradi)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = gradi();
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        rv::sporocilo::napaka(e.number(), e.source(), e.description(), okno);
        return nullptr;
    }
    QApplication::restoreOverrideCursor();
    return rs;
}

void predajIzpisu(const QString &ime, std::unique_ptr<db::Recordset> zapis, const QVariantList &par)
{
    reporting::frmOTISK &tisk = reporting::frmOTISK::okno();
    zapis->setParent(&tisk);
    tisk.Rs0 = zapis.release();
    reporting::frmOTISK::izpisi(ime, par, false);
}

void predajXML(const QString &ime, std::unique_ptr<db::Recordset> zapis)
{
    db::Recordset *rs = zapis.release();
    QWidget *okno = app::Okna::odpri(QStringLiteral("frmOXML"), [&](QWidget *w) {
        if (auto *x = qobject_cast<reporting::frmOXML *>(w)) {
            x->ImeIzpisa = ime;
            x->Rs0 = rs;
        }
    });
    if (auto *x = qobject_cast<reporting::frmOXML *>(okno)) {
        x->ImeIzpisa = ime;
        x->Rs0 = rs;
        // The writer keeps the record as long as it lives.
        rs->setParent(x);
    } else {
        delete rs;
    }
}

} // namespace returns
