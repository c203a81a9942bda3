#include "sifpokpregled.h"

#include "PregledniSeznam.h"
#include "Session.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace returns::pension
{

namespace
{

using codelists::Izid;
using codelists::Sifrant;

class RazsiritevPremij : public codelists::Razsiritev
{
public:
    QLineEdit *Datum = nullptr;

    void namesti(Sifrant &s) override
    {
        auto *f = new QGroupBox(QStringLiteral("Datum obračuna:"), &s);
        f->setObjectName(QStringLiteral("Frame1"));
        auto *l = new QHBoxLayout(f);
        Datum = new QLineEdit(f);
        Datum->setObjectName(QStringLiteral("Datum"));
        Datum->setInputMask(QStringLiteral("99.99.9999; "));
        Datum->setFixedWidth(Datum->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
        Datum->setText(zubs::formatDate(QDate::currentDate()));
        l->addWidget(Datum);
        l->addStretch();
        s.okvir()->addWidget(f);
    }

    std::optional<Izid> preveriCelico(Sifrant &s, int k, const QVariant &v) override
    {
        if (k < 0 || s.rs()->field(k).name.compare(QLatin1String("placnik"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        Izid izid;
        const QString t = v.toString();
        if (t != QLatin1String("P") && t != QLatin1String("D"))
            izid.zavrni(QStringLiteral("Vnesi P - V breme podjetja ali D - V breme delavca!"));
        return izid;
    }

    // Insert goes past the last row, onto the new-row line while corrections are on.
    bool insert(Sifrant &s) override
    {
        employees::insertNaZadnjo(s, true);
        return true;
    }

    // The toolbar's delete is idle here: a premium goes only by the grid's own row deletion.
    bool ukaz(Sifrant &, const QString &opis) override { return opis == QLatin1String("Brisanje"); }

    void predShranjevanjem(Sifrant &s, db::Recordset &rs, bool, int) override
    {
        const auto &okno = static_cast<const sifpokpregled &>(s);
        try {
            if (rs.value("datum").isNull() || rs.value("datum").toString().isEmpty())
                rs.setValue(QStringLiteral("datum"), okno.datum());
            if (rs.value("placnik").isNull())
                rs.setValue(QStringLiteral("placnik"), QStringLiteral("P"));
        } catch (const db::DbError &) {
            // Defaults only: the row keeps what the operator entered.
        }
    }
};

} // namespace

QString sifpokpregled::ukazSeznama(const QDate &datum)
{
    return QStringLiteral("SHAPE {Select delavec,znesek,datum,placnik from odpp where datum=") +
           zubs::sqlDateLiteral(datum) +
           // The server joins texts with +; the connection rewrites the whole for it.
           (rv::Session::current().sqlRV
                ? QStringLiteral("}  append ( {select oznaka,priimek + ' ' + ime as pime from sifzaposleni } "
                                 "as rsp relate delavec to oznaka), any(rsp.pime) as pime")
                : QStringLiteral("}  append ( {select oznaka,priimek & ' ' & ime as pime from sifzaposleni } "
                                 "as rsp relate delavec to oznaka), any(rsp.pime) as pime"));
}

codelists::Nastavitve sifpokpregled::nastavitve()
{
    using namespace codelists;
    Nastavitve n;
    n.ime = QStringLiteral("sifpokpregled");
    n.naslov = QStringLiteral("PREGLED PREMIJ POKOJNINSKEGA ZAVAROVANJA");
    n.baza = Baza::RVshape;
    n.poizvedba = ukazSeznama(QDate::currentDate());
    n.stolpci = {
        stolpecOkna("delavec", "Zaposleni", 1000),
        stolpecOkna("pime", "Priimek in ime", 3000),
        stolpecOkna("znesek", "Znesek ", 1300, oblika::Zneski),
        stolpecOkna("placnik", "V breme", 900),
    };
    n.velike = {3};
    n.vejica = {2};
    n.dolzina = {0, 1};
    n.preveriPrazenKljuc = false;
    n.preveriVrstico = false;
    n.noviAktiven = false;
    n.brisanjeVTabeli = true;
    // Opened for reading whatever the date holds; the edit toggle (which needs rows) turns corrections on.
    n.brskanje = true;
    n.filterKontekst = 9;
    n.sirinaOkna = 7600;
    n.visinaOkna = 6000;
    return n;
}

sifpokpregled::sifpokpregled(QWidget *parent)
    : Sifrant(nastavitve(), std::make_unique<RazsiritevPremij>(), parent)
{
    Datum = static_cast<RazsiritevPremij *>(razsiritev())->Datum;
    Datum->installEventFilter(this);
}

QDate sifpokpregled::datum() const
{
    QString t = Datum->displayText();
    t.remove(u' ');
    return zubs::parseDate(t);
}

void sifpokpregled::odpri()
{
    const QDate d = datum();
    if (!d.isValid())
        return;
    sqlSifranta = ukazSeznama(d);
    try {
        rs()->open(sqlSifranta, povezava(), db::adLockOptimistic, db::adCmdText);
    } catch (const db::DbError &) {
        // A list that cannot be bound leaves the grid as it was.
    }
    ponovnoBeri();
}

bool sifpokpregled::eventFilter(QObject *o, QEvent *e)
{
    if (o == Datum) {
        if (e->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, Datum, [this] { Datum->setSelection(0, 10); });
        } else if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                RWINI1::posljiTipke(QStringLiteral("{tab}"));
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            const auto razlog = static_cast<QFocusEvent *>(e)->reason();
            if (razlog != Qt::ActiveWindowFocusReason && razlog != Qt::PopupFocusReason) {
                const QString dopolnjeno = zub::dopolniDatum(Datum->displayText());
                QString t = dopolnjeno;
                t.remove(u' ');
                const QDate d = zubs::parseDate(t);
                if (t.remove(u'.').isEmpty() || !d.isValid()) {
                    if (!t.isEmpty())
                        QApplication::beep();
                    QTimer::singleShot(0, Datum, [this] { Datum->setFocus(Qt::OtherFocusReason); });
                } else {
                    Datum->setText(zubs::formatDate(d));
                    Datum->setFocusPolicy(Qt::ClickFocus);
                    odpri();
                }
            }
        }
    }
    return Sifrant::eventFilter(o, e);
}

} // namespace returns::pension
