// The recalculations of the tariff classes (class values, hourly rates by the
// month's hours or by the work unit's hour fund) and of the commuting routes
// (daily amounts by days or by kilometres). Each runs as one unit of work: a
// failure leaves every row as it was.

#include "Izid.h"
#include "Money.h"
#include "Razsiritve.h"
#include "Session.h"
#include "SifrantModel.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SqliteFunctions.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace codelists
{

namespace sp = rv::sporocilo;

int celoStevilo(const QString &besedilo)
{
    static const QRegularExpression zacetek(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = zacetek.match(besedilo);
    if (!m.hasMatch())
        return 0;
    const double d = m.captured(1).toDouble();
    const double r = std::nearbyint(d); // the default rounding mode takes halves to even
    return std::abs(r) > 1e9 ? 0 : int(r);
}

namespace
{

// A quotient or product taken in floating point and rounded once, halves to even,
// as the recalculations of the classes, rates and daily amounts round.
double naDecimalke(double v, int decimalk)
{
    return db::roundHalfEven(v, decimalk);
}

// The boxes of a recalculation: Enter moves on to the next control and is
// swallowed; letters become capitals.
class TipkeKombo : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        auto *k = static_cast<QKeyEvent *>(e);
        auto *c = static_cast<QComboBox *>(o);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RWINI1::posljiTipke(QStringLiteral("{tab}"));
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && t[0].unicode() > 90 && t.toUpper() != t && c->lineEdit()) {
            c->lineEdit()->insert(t.toUpper());
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};

QComboBox *kombo(QWidget *parent, const char *ime, const QStringList &vrednosti)
{
    auto *c = new QComboBox(parent);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->installEventFilter(new TipkeKombo(c));
    c->setObjectName(QString::fromLatin1(ime));
    c->setEditable(true);
    c->addItems(vrednosti);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    c->setMinimumWidth(70);
    return c;
}

QPushButton *gumb(QWidget *parent, const char *ime, const QString &napis)
{
    auto *b = new QPushButton(napis, parent);
    b->setObjectName(QString::fromLatin1(ime));
    return b;
}

// Runs a recalculation of the list's rows in one transaction.
bool vTransakciji(Sifrant &s, db::Connection &cn, const std::function<void()> &delo)
{
    try {
        db::vTransakciji(cn, delo);
        return true;
    } catch (const db::DbError &e) {
        s.sporoci(QStringLiteral("Preračun ni uspel; podatki so ostali nespremenjeni.\r\n") + e.description(),
                  sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
        s.ponovnoBeri();
        return false;
    }
}

class Razredi : public Razsiritev
{
public:
    void namesti(Sifrant &s) override
    {
        auto *vrsta = new QWidget;
        auto *lay = new QHBoxLayout(vrsta);
        lay->setContentsMargins(0, 0, 0, 0);
        auto *c2 = gumb(vrsta, "Command2", QStringLiteral("Preračun vrednosti\nrazredov"));
        auto *f = new QGroupBox(QStringLiteral("Preračun urnih postavk"), vrsta);
        f->setObjectName(QStringLiteral("Frame1"));
        auto *fl = new QHBoxLayout(f);
        auto *l1 = new QLabel(QStringLiteral("Mesečno število ur:"), f);
        l1->setObjectName(QStringLiteral("Label1"));
        Mur = kombo(f, "Mur", {"160", "168", "176", "184"});
        auto *c1 = gumb(f, "Command1", QStringLiteral("Preračun"));
        fl->addWidget(l1);
        fl->addWidget(Mur);
        fl->addWidget(c1);
        auto *c3 = gumb(vrsta, "Command3", QStringLiteral("Preračun po\nenotah"));
        lay->addWidget(c2);
        lay->addWidget(f, 1);
        lay->addWidget(c3);
        s.okvir()->addWidget(vrsta);
        QObject::connect(c2, &QPushButton::clicked, &s, [this, &s] {
            if (const Sifrant::Ukaz ukaz = s.zacniUkaz())
                vrednostiRazredov(s);
        });
        QObject::connect(c1, &QPushButton::clicked, &s, [this, &s] {
            if (const Sifrant::Ukaz ukaz = s.zacniUkaz())
                urnePostavke(s);
        });
        QObject::connect(c3, &QPushButton::clicked, &s, [this, &s] {
            if (const Sifrant::Ukaz ukaz = s.zacniUkaz())
                poEnotah(s);
        });
    }

    void vrednostiRazredov(Sifrant &s)
    {
        KljucIskalnik &isk = s.iskalnik();
        if (isk.obstaja(QStringLiteral("najdiRazred"), QStringLiteral("0")) != KljucIskalnik::Najden ||
            isk.recordset(QStringLiteral("najdiRazred"))->value(QStringLiteral("vrednost")).isNull()) {
            s.sporoci(QStringLiteral("Osnova - tarifni razred '0' ne obstaja v šifrantu!"),
                      sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
            return;
        }
        const Money v = isk.recordset(QStringLiteral("najdiRazred"))->money(QStringLiteral("vrednost"));
        db::Recordset *rs = s.rs();
        if (!rs->isOpen() || rs->recordCount() == 0)
            return;
        vTransakciji(s, *s.povezava(), [&] {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                const QVariant f = rs->value(QStringLiteral("faktor"));
                rs->setValue(QStringLiteral("vrednost"),
                             f.isNull() ? QVariant() : QVariant(naDecimalke(f.toDouble() * v.toDouble(), 2)));
                rs->update();
            }
            rs->moveLast();
        });
        s.iskalnik().pozabi();
        s.model()->osvezi();
    }

    // The employed persons, with their class and work unit.
    static db::QueryResult zaposleni(db::Connection &cn)
    {
        return cn.query(QStringLiteral("Select Ident, razred, usposobljenost, priimek, ime from sifzaposleni "
                                       "where razmerje='D' ORDER BY oznaka"));
    }

    void urnePostavke(Sifrant &s)
    {
        if (Mur->currentText().isEmpty()) {
            s.sporoci(QStringLiteral("Za preračun urnih postavk je potreben vnos mesečnega števila ur!"),
                      sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
            return;
        }
        const int h = celoStevilo(Mur->currentText());
        if (h > 32767) {
            s.sporoci(QStringLiteral("Mesečno število ur je preveliko!"), sp::OK | sp::Kriticno,
                      QStringLiteral("Napaka"));
            return;
        }
        int n = 0;
        db::Connection &cn = *rv::Session::current().cnRV;
        KljucIskalnik &isk = s.iskalnik();
        const bool ok =
            h <= 0 || vTransakciji(s, cn, [&] {
                for (const auto &r : zaposleni(cn).rows) {
                    if (isk.obstaja(QStringLiteral("najdiRazred"), r[1]) != KljucIskalnik::Najden)
                        continue;
                    const QVariant vr =
                        isk.recordset(QStringLiteral("najdiRazred"))->value(QStringLiteral("vrednost"));
                    if (vr.isNull())
                        continue;
                    const double q = Money::fromVariant(vr).toDouble() / h;
                    Money b = Money::fromDouble(naDecimalke(q, 4));
                    if (b.toDouble() < q)
                        b += Money::fromRaw(1);
                    cn.execute(QStringLiteral("UPDATE sifzaposleni SET brutoura=? WHERE Ident=?"),
                               {b.toDouble(), r[0]});
                    ++n;
                }
            });
        if (ok)
            s.sporoci(QStringLiteral("Število preračunanih urnih postavk: ") + QString::number(n),
                      sp::OK | sp::Informacija, QStringLiteral("Opravilo je končano"));
    }

    void poEnotah(Sifrant &s)
    {
        db::Connection &cn = *rv::Session::current().cnRV;
        KljucIskalnik &isk = s.iskalnik();
        // The employees it cannot price are told (each with its icon) before the count.
        rv::Izid izid;
        using V = rv::Izid::Vrsta;
        const bool ok = vTransakciji(s, cn, [&] {
            for (const auto &r : zaposleni(cn).rows) {
                const QString kdo =
                    QStringLiteral("Za zaposlenega: ") + r[3].toString() + QLatin1Char(' ') + r[4].toString();
                if (r[2].isNull() || r[1].isNull() || r[1].toString().isEmpty()) {
                    izid.dodaj(V::Podatki, kdo + QStringLiteral(" izračun ni možen"),
                               QStringLiteral("Opozorilo"), sp::OK | sp::Opozorilo);
                    continue;
                }
                // A unit without an hour fund cannot give a rate: it counts as missing.
                if (isk.obstaja(QStringLiteral("najdiEnoto"), r[2]) != KljucIskalnik::Najden ||
                    Money::fromVariant(
                        isk.recordset(QStringLiteral("najdiEnoto"))->value(QStringLiteral("fond_ur")))
                            .raw() <= 0) {
                    izid.dodaj(V::Podatki, kdo + QStringLiteral(" ni fonda ur"), QStringLiteral("Napaka"),
                               sp::OK | sp::Kriticno);
                    continue;
                }
                const double f =
                    Money::fromVariant(
                        isk.recordset(QStringLiteral("najdiEnoto"))->value(QStringLiteral("fond_ur")))
                        .toDouble();
                if (isk.obstaja(QStringLiteral("najdiRazred"), r[1]) != KljucIskalnik::Najden) {
                    izid.dodaj(V::Podatki, kdo + QStringLiteral(" ni tarifnega razreda"),
                               QStringLiteral("Napaka"), sp::OK | sp::Kriticno);
                    continue;
                }
                const double v =
                    Money::fromVariant(
                        isk.recordset(QStringLiteral("najdiRazred"))->value(QStringLiteral("vrednost")))
                        .toDouble();
                cn.execute(QStringLiteral("UPDATE sifzaposleni SET brutoura=? WHERE Ident=?"),
                           {naDecimalke(v / f, 4), r[0]});
                ++izid.zapisov;
            }
        });
        if (!ok)
            return;
        izid.dodaj(V::Obvestilo,
                   QStringLiteral("Število preračunanih urnih postavk: ") + QString::number(izid.zapisov),
                   QStringLiteral("Opravilo je končano"), sp::OK | sp::Informacija);
        sp::pokaziIzid(izid, &s);
    }

    QComboBox *Mur = nullptr;
};

class Relacije : public Razsiritev
{
public:
    void namesti(Sifrant &s) override
    {
        auto *vrsta = new QWidget;
        auto *lay = new QHBoxLayout(vrsta);
        lay->setContentsMargins(0, 0, 0, 0);
        auto okvir = [&](const char *ime, const QString &naslov, const char *label, const QString &napis,
                         QComboBox *&c, const char *ck, const char *gumbIme) {
            auto *f = new QGroupBox(naslov, vrsta);
            f->setObjectName(QString::fromLatin1(ime));
            auto *fl = new QHBoxLayout(f);
            auto *l = new QLabel(napis, f);
            l->setObjectName(QString::fromLatin1(label));
            c = kombo(f, ck, {"20", "21", "22", "23"});
            auto *b = gumb(f, gumbIme, QStringLiteral("Preračun"));
            fl->addWidget(l);
            fl->addWidget(c);
            fl->addWidget(b);
            lay->addWidget(f);
            return b;
        };
        auto *c1 = okvir("Frame1", QStringLiteral("Preračun dnevnih zneskov iz mesečnih"), "Label1",
                         QStringLiteral("Število delovnih dni v mesecu:"), mdni, "mdni", "Command1");
        auto *c2 = okvir("Frame2", QStringLiteral("Preračun dnevnih zneskov iz kilometrov"), "Label2",
                         QStringLiteral("Znesek kilometrine:"), mkm, "mkm", "Command2");
        // The amount box takes a typed point as the decimal comma.
        QObject::connect(mkm->lineEdit(), &QLineEdit::textEdited, mkm, [this](const QString &t) {
            if (t.contains(QLatin1Char('.'))) {
                QString u = t;
                mkm->lineEdit()->setText(u.replace(QLatin1Char('.'), QLatin1Char(',')));
            }
        });
        s.okvir()->addWidget(vrsta);
        QObject::connect(c1, &QPushButton::clicked, &s, [this, &s] {
            if (const Sifrant::Ukaz ukaz = s.zacniUkaz())
                poDnevih(s);
        });
        QObject::connect(c2, &QPushButton::clicked, &s, [this, &s] {
            if (const Sifrant::Ukaz ukaz = s.zacniUkaz())
                poKilometrih(s);
        });
    }

    void preracunaj(Sifrant &s, const std::function<QVariant(db::Recordset &)> &dnevni)
    {
        db::Recordset *rs = s.rs();
        if (!vTransakciji(s, *s.povezava(), [&] {
                for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                    rs->setValue(QStringLiteral("znesekdan"), dnevni(*rs));
                    rs->update();
                }
                rs->moveLast();
            }))
            return;
        s.model()->osvezi();
        s.sporoci(QStringLiteral("Preračun je končan!"), sp::OK | sp::Informacija,
                  QStringLiteral("Opravljeno"));
    }

    void poDnevih(Sifrant &s)
    {
        if (mdni->currentText().isEmpty()) {
            s.sporoci(QStringLiteral("Za preračun je potreben vnos števila dni v mesecu!"),
                      sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
            return;
        }
        const int d = celoStevilo(mdni->currentText());
        if (d <= 0 || d > 32767 || !s.rs()->isOpen() || s.rs()->recordCount() == 0)
            return;
        preracunaj(s, [d](db::Recordset &rs) {
            return QVariant(naDecimalke(rs.money(QStringLiteral("znesekmes")).toDouble() / d, 2));
        });
    }

    void poKilometrih(Sifrant &s)
    {
        double c = 0;
        const QString t = mkm->currentText();
        if (!beriStevilo(t, &c) || t.contains(QLatin1Char('.'))) {
            s.sporoci(QStringLiteral("Za preračun je potreben vnos zneska kilometrine!"),
                      sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
            return;
        }
        const Money cena = Money::fromDouble(c);
        if (cena.raw() <= 0 || !s.rs()->isOpen() || s.rs()->recordCount() == 0)
            return;
        preracunaj(s, [cena](db::Recordset &rs) {
            return QVariant(rs.money(QStringLiteral("km")).times(cena).round(2).toDouble());
        });
    }

    QComboBox *mdni = nullptr;
    QComboBox *mkm = nullptr;
};

} // namespace

std::unique_ptr<Razsiritev> razsiritevRazredov()
{
    return std::make_unique<Razredi>();
}
std::unique_ptr<Razsiritev> razsiritevRelacij()
{
    return std::make_unique<Relacije>();
}

} // namespace codelists
