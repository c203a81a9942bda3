// Smaller additions: the factor totals of the cost centres, the income-kind
// labels of the contract contributions, and the voucher settings' defaults.

#include "Money.h"
#include "Razsiritve.h"
#include "Session.h"
#include "SeznamPodCelico.h"
#include "SifrantModel.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QTableView>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <optional>

namespace codelists
{

namespace
{

class Nalogi : public Razsiritev
{
public:
    void namesti(Sifrant &s) override
    {
        auto *f = new QGroupBox(QStringLiteral("SEŠTEVKI FAKTORJEV"));
        f->setObjectName(QStringLiteral("Frame1"));
        auto *lay = new QHBoxLayout(f);
        const char *imena[] = {"F1", "F2", "F3"};
        for (int i = 0; i < 3; ++i) {
            auto *l = new QLabel(QStringLiteral("Faktor%1:").arg(i + 1), f);
            l->setObjectName(QStringLiteral("Label%1").arg(2 * i + 1));
            F[i] = new QLabel(f);
            F[i]->setObjectName(QString::fromLatin1(imena[i]));
            F[i]->setMinimumWidth(90);
            lay->addWidget(l);
            lay->addWidget(F[i]);
        }
        lay->addStretch(1);
        // The totals stand below the grid, above the record counter.
        if (auto *v = qobject_cast<QVBoxLayout *>(s.centralWidget()->layout()))
            v->insertWidget(v->indexOf(s.Adoc1), f);
    }
    void poOdprtju(Sifrant &) override { nastavibarve(); }
    void poShranjevanju(Sifrant &, int k) override
    {
        if (k >= 2 && k <= 4)
            nastavibarve();
    }
    // Each total is blue when it is exactly 1, red otherwise.
    void nastavibarve()
    {
        db::Connection *cn = rv::Session::current().cnZub.get();
        if (!cn)
            return;
        try {
            const auto r = cn->query(QStringLiteral("Select sum(faktor) AS FAKTOR, SUM(FAKTOR2) AS FAKTOR2, "
                                                    "SUM(FAKTOR3) AS FAKTOR3 from nalogi "));
            for (int i = 0; i < 3; ++i) {
                const Money m = r.rows.isEmpty() ? Money() : Money::fromVariant(r.rows[0].value(i));
                F[i]->setText(m.format(4, false));
                F[i]->setStyleSheet(m.raw() == Money::Scale ? QStringLiteral("color: rgb(0,0,255)")
                                                            : QStringLiteral("color: rgb(255,0,0)"));
            }
        } catch (const db::DbError &) {
        }
    }
    QLabel *F[3] = {};
};

class Prisprek : public Razsiritev
{
public:
    void namesti(Sifrant &s) override
    {
        auto *w = new QWidget;
        auto *lay = new QHBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        vrstadoh = new QLabel(w);
        vrstadoh->setObjectName(QStringLiteral("vrstadoh"));
        Vrstarek = new QLabel(w);
        Vrstarek->setObjectName(QStringLiteral("Vrstarek"));
        lay->addWidget(vrstadoh, 1);
        lay->addWidget(Vrstarek, 1);
        s.okvir()->addWidget(w);
    }
    void obPremiku(Sifrant &s) override
    {
        const int r = s.trenutnaVrstica();
        if (r < 0 || r >= s.model()->steviloZapisov())
            return;
        // Only a row of another income kind is looked up; a kind the income-tax
        // groups lack leaves the labels on the last one found.
        const QString sd = s.model()->vrednost(r, 0).toString();
        if (zadnjiSd && *zadnjiSd == sd)
            return;
        zadnjiSd = sd;
        if (s.iskalnik().obstaja(QStringLiteral("najdiDOH"), sd) == KljucIskalnik::Najden) {
            db::Recordset *d = s.iskalnik().recordset(QStringLiteral("najdiDOH"));
            vrstadoh->setText(d->text(QStringLiteral("Naziv")));
            Vrstarek->setText(d->text(QStringLiteral("REK")));
        }
    }
    std::optional<QString> zadnjiSd;
    void poOdprtju(Sifrant &s) override { obPremiku(s); }
    QLabel *vrstadoh = nullptr;
    QLabel *Vrstarek = nullptr;
};

// The account picker in the cells of the voucher settings: "#" and a number
// opens it on the first account not below the number, "?" and a text on the
// first name not below the text, anything else on the account number.
class Deftem : public Razsiritev
{
public:
    void gumbCelice(Sifrant &s, int k) override
    {
        QString t;
        for (QLineEdit *e : s.Tabela->viewport()->findChildren<QLineEdit *>()) {
            if (!e->isVisible())
                continue;
            t = e->text();
            // The typed search text is no value: the editor closes without storing it.
            QMetaObject::invokeMethod(
                s.Tabela, "closeEditor", Q_ARG(QWidget *, e),
                Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        }
        const bool poNazivu = t.startsWith(QLatin1Char('?'));
        if (t.startsWith(QLatin1Char('#')) || poNazivu)
            t = t.mid(1);
        db::Connection *cn = rv::Session::current().cnZub.get();
        if (!cn)
            return;
        odpriSeznamPodCelico(
            s, k, konti, cn,
            poNazivu ? QStringLiteral("Select Konto, Naziv from konti order by Naziv")
                     : QStringLiteral("Select Konto, Naziv from konti order by Konto"),
            QStringLiteral("Konto"), [&](db::Recordset &rs) {
                if (rs.recordCount() == 0)
                    return false;
                rs.moveFirst();
                // The search text is a value in the criterion, quoted by the one quoting helper.
                if (!t.trimmed().isEmpty() &&
                    !rs.find((poNazivu ? QStringLiteral("Naziv >= ") : QStringLiteral("Konto >= ")) +
                             zubs::sqlVrednost(t.trimmed())))
                    rs.moveLast();
                return true;
            });
    }
    std::unique_ptr<db::Recordset> konti;
};

} // namespace

std::unique_ptr<Razsiritev> razsiritevNalogov()
{
    return std::make_unique<Nalogi>();
}
std::unique_ptr<Razsiritev> razsiritevPrisprek()
{
    return std::make_unique<Prisprek>();
}
std::unique_ptr<Razsiritev> razsiritevDeftem()
{
    return std::make_unique<Deftem>();
}

} // namespace codelists
