// The yearly resets of the income-tax scale, the payroll-tax scale and the
// tax reliefs, with the statutory values they write.

#include "Ponastavi2012.h"
#include "Razsiritve.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "ui/Sporocilo.h"

#include <QAction>
#include <vector>

namespace codelists
{

namespace
{

using Vrstice = std::vector<std::pair<double, double>>;

const Vrstice &davek2011()
{
    static const Vrstice v = {{7634.4, 16}, {15268.77, 27}, {99999999, 41}};
    return v;
}

QVariant brez()
{
    return QVariant();
}

const std::vector<app::Olajsava> &olajsave2011()
{
    static const std::vector<app::Olajsava> o = {
        {"01", "Splošna olajšava", "S", 3143.57, brez()},
        {"02", "Splošna olajšava", "S", 6205.68, brez()},
        {"03", "Splošna olajšava", "S", 4205.74, brez()},
        {"09", "Variabilna olajšava (meje)", "S", 10342.80, 11965.20},
        {"11", "Osebna olajšava za 100% invalidnost", "O", 16808.00, brez()},
        {"12", "Osebna olajšava starost nad 65 let", "O", 1352.86, brez()},
        {"13", "Osebna olajšava od invalidnine", "O", brez(), 13.50},
        {"21", "Olajšava za 1 vzdrževanega člana/otroka", "P", 2319.50, brez()},
        {"22", "Olajšava za 2 vzdrževana otroka", "P", 4841.09, brez()},
        {"23", "Olajšava za 3 vzdrževane otroke", "P", 9046.73, brez()},
        {"24", "Olajšava za 4 vzdrževane otroke", "P", 14936.43, brez()},
        {"25", "Olajšava za 5 vzdrževanih otrok", "P", 22510.18, brez()},
        {"30", "Olajšava za 1 otroka s posebno nego", "P", 8404.56, brez()},
        {"31", "Olajšava za 1 s posebno nego, 1 zdrav", "P", 10926.15, brez()},
        {"32", "Olajšava za 2 otroka s posebno nego", "P", 17011.21, brez()},
        {"41", "Olajšava za 1 otroka in 1 dr. člana", "P", 4639.00, brez()},
        {"42", "Olajšava za 2 otroka in 1 dr. člana", "P", 7160.59, brez()},
        {"99", "Olajšava zasebnik (s.p.)", "S", 99999999.00, brez()},
    };
    return o;
}

void zapisiLestvico(db::Connection &cn, const QString &tabela, const Vrstice &v)
{
    cn.execute(QStringLiteral("DELETE FROM ") + tabela);
    for (const auto &[meja, procent] : v)
        cn.execute(QStringLiteral("INSERT INTO %1 (zg_meja, procent) VALUES (?, ?)").arg(tabela),
                   {meja, procent});
}

} // namespace

void ponastaviDavek(db::Connection &cn, int leto)
{
    Vrstice v;
    if (leto == 2012)
        for (const auto &r : app::lestvica2012())
            v.emplace_back(r.zg_meja, r.procent);
    else
        v = davek2011();
    db::vTransakciji(cn, [&] { zapisiLestvico(cn, QStringLiteral("davek"), v); });
}

void ponastaviDavekNa(db::Connection &cn, int leto, bool jeEUR)
{
    Vrstice v;
    if (leto == 2007)
        v = jeEUR ? Vrstice{{688.53, 0}, {1669.17, 2.3}, {3129.69, 4.7}, {99999999, 8.9}}
                  : Vrstice{{165000, 0}, {400000, 2.3}, {750000, 4.7}, {99999999, 8.9}};
    else if (leto == 2008)
        v = {{688.53, 0}, {1669.17, 1.1}, {3129.69, 2.3}, {99999999, 4.4}};
    else
        v = {{688.53, 0}, {1669.17, 0}, {3129.69, 0}, {99999999, 0}};
    db::vTransakciji(cn, [&] {
        zapisiLestvico(cn, QStringLiteral("davekna"), v);
        if (leto == 2009) {
            // The payroll tax ended in 2009: its contribution goes from the groups and the list.
            cn.execute(QStringLiteral("DELETE FROM sk_prisp where sifra_p='90'"));
            cn.execute(QStringLiteral("DELETE FROM prisp where sifra='90'"));
        }
    });
}

void ponastaviOlajsave(db::Connection &cn, int leto)
{
    const auto &vrstice = leto == 2012 ? app::olajsave2012() : olajsave2011();
    db::vTransakciji(cn, [&] {
        cn.execute(QStringLiteral("DELETE FROM olajsave"));
        for (const app::Olajsava &o : vrstice)
            cn.execute(QStringLiteral(
                           "INSERT INTO olajsave (sifra, opis, TIP, znesek, procent) VALUES (?, ?, ?, ?, ?)"),
                       {QString::fromUtf8(o.sifra), QString::fromUtf8(o.opis), QString::fromUtf8(o.TIP),
                        o.znesek, o.procent});
    });
}

namespace
{

// The reset items of a tax list's menu.
class Lestvica : public Razsiritev
{
public:
    explicit Lestvica(QString tabela) : m_tabela(std::move(tabela)) {}
    void namesti(Sifrant &s) override
    {
        auto dodaj = [&s](const char *ime, const char *napis, std::function<void(db::Connection &)> delo,
                          const QString &vprasanje = QString()) {
            QAction *a = s.dodajUkaz(QString::fromLatin1(ime), QString::fromUtf8(napis));
            QObject::connect(a, &QAction::triggered, &s, [&s, delo, vprasanje] {
                namespace sp = rv::sporocilo;
                // Refused before its question, as every command of the list is.
                const Sifrant::Ukaz ukaz = s.zacniUkaz();
                if (!ukaz)
                    return;
                if (!vprasanje.isEmpty() &&
                    s.sporoci(vprasanje, sp::OKPreklici | sp::Opozorilo, QStringLiteral("Pozor!")) != sp::Ok)
                    return;
                rv::Session &ses = rv::Session::current();
                try {
                    delo(*ses.cnRV);
                } catch (const db::DbError &e) {
                    s.sporoci(QStringLiteral("Ponastavitev ni uspela; šifrant je ostal nespremenjen.\r\n") +
                                  e.description(),
                              sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
                }
                s.ponovnoBeri();
            });
        };
        if (m_tabela == QLatin1String("davek")) {
            dodaj("mnuponastavi11", "Ponastavi vrednosti za leto 2011",
                  [](db::Connection &c) { ponastaviDavek(c, 2011); });
            dodaj("mnuponastavi12", "Ponastavi vrednosti za leto 2012",
                  [](db::Connection &c) { ponastaviDavek(c, 2012); });
        } else if (m_tabela == QLatin1String("davekna")) {
            dodaj("mnuponastavi", "Ponastavi davek za leto 2007",
                  [](db::Connection &c) { ponastaviDavekNa(c, 2007, rv::Session::current().jeEUR); });
            dodaj("mnuponastavi08", "Ponastavi davek za leto 2008",
                  [](db::Connection &c) { ponastaviDavekNa(c, 2008, true); });
            dodaj("mnuponastavi09", "Ponastavi davek za leto 2009",
                  [](db::Connection &c) { ponastaviDavekNa(c, 2009, true); });
        } else {
            const QString vprasanje = QStringLiteral("Spremenil se bo celoten šifrant olajšav. Potrebno bo "
                                                     "preveriti, ali uporabljate take šifre olajšav v "
                                                     "podatkih zaposlenih!!! Morda bi bilo smiselno "
                                                     "predhodno izpisati obstoječi šifrant. Res želite "
                                                     "izvesti spremembo?");
            dodaj(
                "mnuponastavi11", "Ponastavitev vrednosti za leto 2011",
                [](db::Connection &c) { ponastaviOlajsave(c, 2011); }, vprasanje);
            dodaj(
                "mnuponastavi12", "Ponastavitev vrednosti za leto 2012",
                [](db::Connection &c) { ponastaviOlajsave(c, 2012); }, vprasanje);
        }
    }

private:
    QString m_tabela;
};

} // namespace

std::unique_ptr<Razsiritev> razsiritevLestvice(const QString &tabela)
{
    return std::make_unique<Lestvica>(tabela);
}
std::unique_ptr<Razsiritev> razsiritevOlajsav()
{
    return std::make_unique<Lestvica>(QStringLiteral("olajsave"));
}

} // namespace codelists
