#include "pordavka.h"

#include "DialogiObrazcev.h"
#include "Session.h"
#include "contracts/DavekRazredi.h"
#include "contracts/PoracunDavka.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace returns
{

pordavka::pordavka(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pordavka"));
    setWindowTitle(QStringLiteral("PORAČUN DAVKA NA IZPLAČANE PLAČE"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *okvirI = new QGroupBox(QStringLiteral("Datum obračuna I. izplačila:"), this);
    Datumod = rv::ui::datumskoPolje(okvirI, QStringLiteral("Datumod"));
    (new QHBoxLayout(okvirI))->addWidget(Datumod);
    auto *okvirII = new QGroupBox(QStringLiteral("Datum obračuna II. izplačila:"), this);
    Datumdo = rv::ui::datumskoPolje(okvirII, QStringLiteral("Datumdo"));
    (new QHBoxLayout(okvirII))->addWidget(Datumdo);
    auto *okvirDelez = new QGroupBox(QStringLiteral("Delež:"), this);
    auto *dl = new QHBoxLayout(okvirDelez);
    delez = new QLineEdit(QStringLiteral("1"), okvirDelez);
    delez->setObjectName(QStringLiteral("delez"));
    delez->setFixedWidth(80);
    dl->addWidget(new QLabel(QStringLiteral("1/"), okvirDelez));
    dl->addWidget(delez);
    for (QLineEdit *e : {Datumod, Datumdo, delez})
        e->installEventFilter(this);

    Zap = okvirZaposlenih(this);

    auto *opomba = new QGroupBox(QStringLiteral("Ne pozabi - Pomembno:"), this);
    auto *Label2 = new QLabel(
        QStringLiteral(
            "Za poračunani davek je potrebno popraviti plačilni nalog in temeljnico za glavno knjigo."),
        opomba);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    (new QVBoxLayout(opomba))->addWidget(Label2);

    poracun = new QPushButton(QStringLiteral("&Poračun"), this);
    poracun->setObjectName(QStringLiteral("poracun"));
    storno = new QPushButton(QStringLiteral("&Storno poračuna"), this);
    storno->setObjectName(QStringLiteral("storno"));
    Dodaj = new QPushButton(QStringLiteral("&Izpis"), this);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    connect(Dodaj, &QPushButton::clicked, this, [this] { dodaj_Click(); });
    Zap->brezPreverjanja = [this] { return QApplication::focusWidget() == Preklici; };
    connect(poracun, &QPushButton::clicked, this, [this] { poracun_Click(); });
    connect(storno, &QPushButton::clicked, this, [this] { storno_Click(); });
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);

    auto *datumi = new QHBoxLayout;
    datumi->addWidget(okvirI);
    datumi->addWidget(okvirII);
    datumi->addWidget(okvirDelez);
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(poracun);
    gumbi->addWidget(storno);
    gumbi->addWidget(Dodaj);
    gumbi->addWidget(Preklici);
    auto *glavni = new QVBoxLayout(this);
    glavni->addLayout(datumi);
    glavni->addWidget(Zap);
    glavni->addWidget(opomba);
    glavni->addLayout(gumbi);

    filtrirajVse(this);
    zub::citajFormo(this, false);
    Zap->osvezi();
}

bool pordavka::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && tipkeDialogaZObsegi(this, o, static_cast<QKeyEvent *>(e), {Zap}))
        return true;
    auto *box = qobject_cast<QLineEdit *>(o);
    if (!box)
        return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (box != delez && k->text() == QStringLiteral(",")) {
            box->insert(QStringLiteral("."));
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        const int n = box == delez ? 20 : 10;
        QTimer::singleShot(0, box, [box, n] { box->setSelection(0, n); });
    } else if (e->type() == QEvent::FocusOut && isVisible() && QApplication::focusWidget() != Preklici) {
        if (box == delez) {
            // A share that is no number becomes 0, so that the recalculation stops at its test.
            bool ok = false;
            const double x = QLocale().toDouble(delez->text().trimmed(), &ok);
            delez->setText(ok ? QLocale().toString(x, 'f', 2) : QStringLiteral("0"));
        } else if (!preveriDatumDavka(box)) {
            QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    return QWidget::eventFilter(o, e);
}

void pordavka::mouseDoubleClickEvent(QMouseEvent *)
{
    zub::citajFormo(this, true);
    Zap->osvezi();
}

void pordavka::poracun_Click()
{
    const QDate i = zub::beriDatum(Datumod->text(), zub::Dopolnitev::Da);
    const QDate ii = zub::beriDatum(Datumdo->text(), zub::Dopolnitev::Da);
    bool ok = false;
    const double x = QLocale().toDouble(delez->text().trimmed(), &ok);
    QLineEdit *napacno = !i.isValid() ? Datumod : !ii.isValid() ? Datumdo : (!ok || x == 0) ? delez : nullptr;
    if (napacno) {
        QApplication::beep();
        napacno->setFocus();
        return;
    }
    if (!Zap->preveriOba())
        return;
    rv::Session &s = rv::Session::current();
    VhodPoracuna v;
    v.datumI = i;
    v.datumII = ii;
    v.delez = x;
    v.zapOd = Zap->od();
    v.zapDo = Zap->do_();
    v.zaokrZnesek = s.zaokrZnesek;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        preracunajDavek(*(s.cnRVshape ? s.cnRVshape : s.cnRV), v);
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        rv::sporocilo::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    QApplication::restoreOverrideCursor();
    rv::sporocilo::pokazi(QStringLiteral("Poračun je opravljen"), rv::sporocilo::OK,
                          QStringLiteral("Opravilo je končano"), this);
}

void pordavka::storno_Click()
{
    QDate i;
    if (!preveriDatumInObseg(&i))
        return;
    if (rv::sporocilo::pokazi(QStringLiteral("Res želiš stornirati poračun davka?"),
                              rv::sporocilo::OKPreklici | rv::sporocilo::Nevarno, QStringLiteral("Pozor!"),
                              this) != rv::sporocilo::Ok)
        return;
    rv::Session &s = rv::Session::current();
    try {
        stornirajPoracun(*(s.cnRVshape ? s.cnRVshape : s.cnRV), i, Zap->od(), Zap->do_());
    } catch (const db::DbError &e) {
        rv::sporocilo::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    rv::sporocilo::pokazi(QStringLiteral("Poračun je izbrisan"), rv::sporocilo::OK,
                          QStringLiteral("Opravilo je končano"), this);
}

void pordavka::dodaj_Click()
{
    QDate i;
    if (!preveriDatumInObseg(&i))
        return;
    rv::Session &s = rv::Session::current();
    QVariantList par;
    auto rs = zgradiZUro(this, [&] {
        const auto r =
            s.cnRV->query(QStringLiteral("Select datumi FROM datumobr where datumo = ?"), {i}).rows;
        QDate izplacilo;
        if (!r.isEmpty()) {
            izplacilo = r.first()[0].toDate();
            if (!izplacilo.isValid())
                izplacilo = QDate::fromString(zubs::vNiz(r.first()[0]).left(10), Qt::ISODate);
        }
        par = parPoracuna(i, Zap->od(), Zap->do_(), izplacilo);
        VhodDavka v;
        v.pogoj = par[1].toString().mid(1);
        v.jeEUR = s.jeEUR;
        return sestaviRSporacuna(*(s.cnRVshape ? s.cnRVshape : s.cnRV), v);
    });
    if (!rs)
        return;
    predajIzpisu(QStringLiteral("POR_pordavka"), std::move(rs), par);
    zub::shraniFormo(this);
    close();
}

bool pordavka::preveriDatumInObseg(QDate *i)
{
    *i = zub::beriDatum(Datumod->text(), zub::Dopolnitev::Da);
    if (!i->isValid()) {
        QApplication::beep();
        Datumod->setFocus();
        return false;
    }
    return Zap->preveriOba();
}

} // namespace returns
