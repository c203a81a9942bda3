#include "Izpispodp.h"

#include "Fragmenti.h"
#include "Session.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace reports
{

namespace
{
Razporeditev razporeditevIzpispodp()
{
    Razporeditev r;
    r.ime = QStringLiteral("Izpispodp");
    r.naslov = QStringLiteral("IZPIS PODPISNE LISTE");
    r.datumOd = true;
    r.pari = {zaposleni(), stroskovnaMesta()};
    r.sort = {QStringLiteral("Naziv"), QStringLiteral("Številka"), QStringLiteral("Strm,naziv"),
              QStringLiteral("Strm,številka")};
    r.imeIzpisa = QStringLiteral("POR_podpis");
    r.mejaPAR = 6;
    r.vsakNaSvojoStran = true;
    return r;
}

const QString prazenDatum = QStringLiteral("  .  .    ");
} // namespace

Izpispodp::Izpispodp(QWidget *parent) : SeznamDialog(razporeditevIzpispodp(), parent)
{
    auto *Frame2 = new QGroupBox(QStringLiteral("Izplačilo dne:"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *l = new QHBoxLayout(Frame2);
    mdatumizpl = dodajDatum(QStringLiteral("mdatumizpl"), Frame2);
    l->addWidget(mdatumizpl);
    l->addStretch();
    lastnaPolja()->addWidget(Frame2);
    naloziSpomin();
    setTabOrder(Datumod, mdatumizpl);
    setTabOrder(mdatumizpl, Dodaj);
    poisciObracun();
}

bool Izpispodp::eventFilter(QObject *o, QEvent *e)
{
    if (o == Datumod && e->type() == QEvent::FocusOut) {
        const auto razlog = static_cast<QFocusEvent *>(e)->reason();
        // Leaving the run date proposes the run's payout date, after the box's own check
        // has completed it; an empty or refused date proposes nothing.
        if (razlog != Qt::ActiveWindowFocusReason && razlog != Qt::PopupFocusReason && isVisible()) {
            QPointer<Izpispodp> ta(this);
            QTimer::singleShot(0, this, [ta] {
                if (ta)
                    ta->poisciObracun();
            });
        }
    }
    return SeznamDialog::eventFilter(o, e);
}

void Izpispodp::poisciObracun()
{
    if (!datum(Datumod).isValid())
        return;
    rv::Session &s = rv::Session::current();
    QString sql = QStringLiteral("Select * FROM datumobr where datumo=datevalue('") +
                  zubs::sqlBesedilo(Datumod->displayText()) + QStringLiteral("')");
    if (s.sqlRV)
        zubs::vSQLServer(sql, s.iniGK);
    try {
        db::Recordset rs;
        rs.open(sql, s.cnRV.get(), db::adLockReadOnly);
        const QDate d = rs.eof() ? QDate() : rs.date("datumi");
        mdatumizpl->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : prazenDatum);
    } catch (const db::DbError &e) {
        napakaBaze(e);
    }
}

bool Izpispodp::napolniPAR(QVariantList &par)
{
    using namespace fragment;
    QString p1 = QStringLiteral("& true ");
    par[3] = mdatumizpl->displayText();
    par[5] = QStringLiteral("& ");
    par[6] = mesec(odDatuma());
    if (!jeNicelni(odDatuma()))
        p1 += datumEn(QStringLiteral("datumo"), odDatuma());
    const Obsegi o =
        obsegi(QStringLiteral("oznaka"), QStringLiteral("strm"), {false, QStringLiteral("Oznaka")});
    const Sort u = sort(izbranSort(), padajoce());
    par[0] = QStringLiteral(" ") + QStringLiteral(" Ureditev po: ") + u.beseda + crlf;
    par[1] = p1;
    par[2] = u.par;
    par[4] = QStringLiteral("& true ") + o.zaposleni + o.mesta;
    return true;
}

} // namespace reports
