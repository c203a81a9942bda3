#include "Izpisdavka.h"

#include "DialogiObrazcev.h"
#include "Session.h"
#include "contracts/DavekRazredi.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace returns
{

Izpisdavka::Izpisdavka(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Izpisdavka"));
    setWindowTitle(QStringLiteral("IZPIS OBRAČUNA DAVKA NA IZPLAČANE PLAČE"));
    setAttribute(Qt::WA_DeleteOnClose);
    rv::Session &s = rv::Session::current();

    auto *okvirDatum = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    auto *dl = new QHBoxLayout(okvirDatum);
    Datumod = rv::ui::datumskoPolje(okvirDatum, QStringLiteral("Datumod"));
    Datumdo = rv::ui::datumskoPolje(okvirDatum, QStringLiteral("Datumdo"));
    dl->addWidget(Datumod);
    dl->addWidget(Datumdo);
    dl->addStretch();
    auto *okvirIzpl = new QGroupBox(QStringLiteral("Izplačilo dne:"), this);
    auto *il = new QHBoxLayout(okvirIzpl);
    mdatumizpl = rv::ui::datumskoPolje(okvirIzpl, QStringLiteral("mdatumizpl"));
    il->addWidget(mdatumizpl);
    il->addStretch();

    Zap = okvirZaposlenih(this);
    strm = okvirNalogov(this, s.cnRV.get());
    strm->nastaviSeznam(zub::seznamNalogovSql(), QStringLiteral("Nalog"));
    for (ObsegOkvir *o : {Zap, strm})
        o->brezPreverjanja = [this] { return QApplication::focusWidget() == Preklici; };
    QGroupBox *okvirZap = Zap;
    QGroupBox *okvirStrm = strm;

    auto *okvirSort = new QGroupBox(QStringLiteral("Sort:"), this);
    auto *sl = new QHBoxLayout(okvirSort);
    Opsort[0] = new QRadioButton(QStringLiteral("Naziv"), okvirSort);
    Opsort[1] = new QRadioButton(QStringLiteral("Številka"), okvirSort);
    for (int i = 0; i < 2; ++i) {
        Opsort[i]->setObjectName(QStringLiteral("Opsort"));
        Opsort[i]->setProperty(zub::lastnostIndeks, i);
        sl->addWidget(Opsort[i]);
    }
    Check1 = new QCheckBox(QStringLiteral("Padajoče"), okvirSort);
    Check1->setObjectName(QStringLiteral("Check1"));
    sl->addWidget(Check1);
    sl->addStretch();

    Dodaj = new QPushButton(QStringLiteral("&V redu"), this);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    connect(Dodaj, &QPushButton::clicked, this, [this] { dodaj_Click(); });
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);
    for (QLineEdit *e : {Datumod, mdatumizpl})
        e->installEventFilter(this);

    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(Dodaj);
    gumbi->addWidget(Preklici);
    auto *glavni = new QVBoxLayout(this);
    auto *datumi = new QHBoxLayout;
    datumi->addWidget(okvirDatum);
    datumi->addWidget(okvirIzpl);
    glavni->addLayout(datumi);
    glavni->addWidget(okvirZap);
    glavni->addWidget(okvirStrm);
    glavni->addWidget(okvirSort);
    glavni->addLayout(gumbi);

    filtrirajVse(this);
    zub::citajFormo(this, false);
    Zap->osvezi();
    strm->osvezi();
    preberiObracun();
}

void Izpisdavka::preberiObracun()
{
    const QDate d = zub::beriDatum(Datumod->text(), zub::Dopolnitev::Da);
    if (!d.isValid())
        return;
    const auto r = rv::Session::current()
                       .cnRV->query(QStringLiteral("Select datumi, tip FROM datumobr where datumo = ?"), {d})
                       .rows;
    if (r.isEmpty()) {
        mdatumizpl->clear();
        m_tip = QStringLiteral("P");
        return;
    }
    QDate izpl = r.first()[0].toDate();
    if (!izpl.isValid())
        izpl = QDate::fromString(r.first()[0].toString().left(10), Qt::ISODate);
    if (izpl.isValid())
        mdatumizpl->setText(izpl.toString(QStringLiteral("dd.MM.yyyy")));
    else
        mdatumizpl->clear();
    m_tip = zubs::vNiz(r.first()[1]);
}

bool Izpisdavka::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (tipkeDialogaZObsegi(this, o, k, {Zap, strm}))
            return true;
        if ((o == Datumod || o == mdatumizpl) && k->text() == QStringLiteral(",")) {
            static_cast<QLineEdit *>(o)->insert(QStringLiteral("."));
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && (o == Datumod || o == mdatumizpl)) {
        auto *box = static_cast<QLineEdit *>(o);
        QTimer::singleShot(0, box, [box] { box->setSelection(0, 10); });
    } else if (e->type() == QEvent::FocusOut && isVisible() && QApplication::focusWidget() != Preklici) {
        if (o == Datumod || o == mdatumizpl) {
            auto *box = static_cast<QLineEdit *>(o);
            const bool ok = preveriDatumDavka(box);
            if (box == Datumod)
                preberiObracun();
            if (!ok)
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    return QWidget::eventFilter(o, e);
}

void Izpisdavka::mouseDoubleClickEvent(QMouseEvent *)
{
    zub::citajFormo(this, true);
    preberiObracun();
}

void Izpisdavka::dodaj_Click()
{
    const QDate od = zub::beriDatum(Datumod->text(), zub::Dopolnitev::Da);
    if (!od.isValid()) {
        QApplication::beep();
        Datumod->setFocus();
        return;
    }
    if (!preveriDatumDavka(mdatumizpl)) {
        mdatumizpl->setFocus();
        return;
    }
    if (!Zap->preveriOba() || !strm->preveriOba())
        return;
    rv::Session &s = rv::Session::current();
    IzbiraDavka iz;
    iz.datumod = od;
    iz.mdatumizpl = mdatumizpl->displayText();
    iz.zapOd = Zap->od();
    iz.zapDo = Zap->do_();
    iz.strmOd = strm->od();
    iz.strmDo = strm->do_();
    iz.ureditev = Opsort[0]->isChecked() ? 0 : Opsort[1]->isChecked() ? 1 : -1;
    iz.padajoce = Check1->isChecked();
    const QVariantList par = parDavka(iz);
    VhodDavka v;
    v.pogoj = par[1].toString().mid(1);
    v.tipObracuna = m_tip;
    v.jeEUR = s.jeEUR;
    auto rs = zgradiZUro(this, [&] { return sestaviRS(*(s.cnRVshape ? s.cnRVshape : s.cnRV), v); });
    if (!rs)
        return;
    predajIzpisu(QStringLiteral("POR_obrdavka"), std::move(rs), par);
    zub::shraniFormo(this);
    close();
}

} // namespace returns
