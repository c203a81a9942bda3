#include "DopustSeznam.h"

#include "DopustJedro.h"
#include "PregledniSeznam.h"
#include "Session.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "db/Recordset.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "ui/Sporocilo.h"

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>

namespace employees
{

codelists::Nastavitve DopustSeznam::nastavitve(bool poDnevih)
{
    const rv::Session &s = rv::Session::current();
    codelists::Nastavitve n;
    n.ime = poDnevih ? QStringLiteral("sifdopustdnevi") : QStringLiteral("sifdopust");
    n.naslov =
        poDnevih ? QStringLiteral("PORABLJEN DOPUST - po dnevih ") : QStringLiteral("PORABLJEN DOPUST ");
    n.baza = codelists::Baza::RVshape;
    n.poizvedba = poizvedbaDopusta(poDnevih, s.jeDopustVDnevih, s.sqlRV, QDate::currentDate().year());
    using codelists::stolpecOkna;
    const QString &zn = codelists::oblika::Zneski;
    if (poDnevih)
        n.stolpci = {stolpecOkna("oznaka", "Zaposleni", 1000), stolpecOkna("pime", "Priimek in ime", 3000),
                     stolpecOkna("dopust", "Dni dopusta", 1200, zn),
                     stolpecOkna("sur", "Porabljenih dni dopusta", 1500, zn),
                     stolpecOkna("ddopust", "Ostane dni ", 1200, zn)};
    else
        n.stolpci = {stolpecOkna("oznaka", "Zaposleni", 1000),
                     stolpecOkna("pime", "Priimek in ime", 3000),
                     stolpecOkna("dopustur", "Ur dopusta", 1100, zn),
                     stolpecOkna("dopustdni", "Dni dopusta", 1100, zn),
                     stolpecOkna("sur", "Porabljenih ur dopusta", 1400, zn),
                     stolpecOkna("sdni", "Porabljenih dni dopusta", 1400, zn),
                     stolpecOkna("sdopust", "Ostane ur ", 1100, zn),
                     stolpecOkna("ddopust", "Ostane dni ", 1100, zn)};
    n.velike = {2};
    n.noviAktiven = false;
    n.insertNovi = false;
    n.posodobi = false;
    n.preveriPrazenKljuc = false;
    n.filterKontekst = 9;
    n.sirinaOkna = poDnevih ? 8500 : 12500;
    n.visinaOkna = 7000;
    n.vrsticGlave = 2;
    return n;
}

void DopustSeznam::namesti(codelists::Sifrant &s)
{
    m_okno = &s;
    auto *f = okvirVrste(QStringLiteral("Leto"), "Frame1");
    Leto = new QComboBox(f);
    Leto->setObjectName(QStringLiteral("Leto"));
    Leto->setEditable(true);
    Leto->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 2001; i <= 2012; ++i)
        Leto->addItem(QString::number(i));
    Leto->setEditText(QString::number(QDate::currentDate().year()));
    Leto->setMinimumWidth(80);
    // The combo holds the focus and hands keys to its line edit past any filter there.
    Leto->installEventFilter(this);
    Leto->lineEdit()->installEventFilter(this);
    QObject::connect(Leto, &QComboBox::activated, &s, [this](int) { odpri(); });
    f->layout()->addWidget(Leto);
    postaviNadTabelo(s, {f});
    // The lists change no rows: the toolbar's row commands do nothing here.
    onemogociUkaze(s, {"Novi", "Postavke", "Brisanje", "Citapise"});
}

void DopustSeznam::poOdprtju(codelists::Sifrant &s)
{
    s.model()->nastaviVnos(false);
}

std::optional<codelists::Izid> DopustSeznam::preveriCelico(codelists::Sifrant &, int, const QVariant &)
{
    codelists::Izid izid;
    izid.sprejeto = false;
    return izid;
}

bool DopustSeznam::eventFilter(QObject *o, QEvent *e)
{
    // A message box of our own taking the focus is no leaving of the box.
    if (e->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason && !m_odpiram) {
        m_odpiram = true;
        odpri();
        m_odpiram = false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RWINI1::posljiTipke(QStringLiteral("{tab}"));
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && t.toUpper() != t) {
            Leto->lineEdit()->insert(t.toUpper());
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

void DopustSeznam::odpri()
{
    db::Recordset *rs = m_okno->rs();
    db::Connection *cn = m_okno->povezava();
    int leto = 0;
    if (!rs || !cn)
        return;
    if (!beriLeto(Leto->currentText(), &leto)) {
        m_okno->sporoci(QStringLiteral("Leto mora biti celo število!"),
                        rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
        return;
    }
    const rv::Session &s = rv::Session::current();
    odpriSeznam(*m_okno, poizvedbaDopusta(m_poDnevih, s.jeDopustVDnevih, s.sqlRV, leto));
}

} // namespace employees
