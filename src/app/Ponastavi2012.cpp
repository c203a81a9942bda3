#include "Ponastavi2012.h"

#include "FrmVEUR.h"
#include "Okna.h"
#include "Session.h"
#include "UvozPartnerjev.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QStringList>

namespace app
{

namespace
{

QVariant brezZneska()
{
    return QVariant();
}

int izvedi(db::Connection &cn, bool sqlServer, QString sql, const QVariantList &vrednosti = {})
{
    if (sqlServer)
        zubs::vSQLServer(sql, rv::Session::current().iniGK);
    return cn.execute(sql, vrednosti);
}

} // namespace

const std::vector<RazredDavka> &lestvica2012()
{
    static const std::vector<RazredDavka> l = {{7840.53, 16}, {15681.03, 27}, {99999999, 41}};
    return l;
}

const std::vector<Olajsava> &olajsave2012()
{
    static const std::vector<Olajsava> o = {
        {"01", "Splošna olajšava", "S", 3228.45, brezZneska()},
        {"02", "Splošna olajšava", "S", 6373.24, brezZneska()},
        {"03", "Splošna olajšava", "S", 4319.30, brezZneska()},
        {"09", "Variabilna olajšava (meje)", "S", 10622.06, 12288.26},
        {"11", "Osebna olajšava za 100% invalidnost", "O", 17261.82, brezZneska()},
        {"12", "Osebna olajšava starost nad 65 let", "O", 1389.39, brezZneska()},
        {"13", "Osebna olajšava od invalidnine", "O", brezZneska(), 13.5},
        {"21", "Olajšava za 1 vzdrževanega člana/otroka", "P", 2382.13, brezZneska()},
        {"22", "Olajšava za 2 vzdrževana otroka", "P", 4971.81, brezZneska()},
        {"23", "Olajšava za 3 vzdrževane otroke", "P", 9291.01, brezZneska()},
        {"24", "Olajšava za 4 vzdrževane otroke", "P", 15339.74, brezZneska()},
        {"25", "Olajšava za 5 vzdrževanih otrok", "P", 23117.98, brezZneska()},
        {"30", "Olajšava za 1 otroka s posebno nego", "P", 8631.48, brezZneska()},
        {"31", "Olajšava za 1 s posebno nego, 1 zdrav", "P", 11221.16, brezZneska()},
        {"32", "Olajšava za 2 otroka s posebno nego", "P", 17470.51, brezZneska()},
        {"41", "Olajšava za 1 otroka in 1 dr. člana", "P", 4764.26, brezZneska()},
        {"42", "Olajšava za 2 otroka in 1 dr. člana", "P", 7353.94, brezZneska()},
        {"99", "Olajšava zasebnik (s.p.)", "S", 99999999.0, brezZneska()},
    };
    return o;
}

QString sporociloPonastavitve(const IzidPonastavitve &izid)
{
    return QStringLiteral("Ponastavitev lestvic in olajšav 2012 je končana.\n"
                          "Tabela davek (davčna lestvica): odstranjenih vrstic: %1, zapisanih vrstic: %2.\n"
                          "Tabela olajsave (olajšave): odstranjenih vrstic: %3, zapisanih vrstic: %4.")
        .arg(izid.davekOdstranjenih)
        .arg(izid.davekZapisanih)
        .arg(izid.olajsaveOdstranjenih)
        .arg(izid.olajsaveZapisanih);
}

IzidPonastavitve zamenjajLestvico(db::Connection &cn, bool sqlServer,
                                  const std::vector<RazredDavka> &lestvica,
                                  const std::vector<Olajsava> &olajsave)
{
    IzidPonastavitve izid;
    // An emptied or half-written scale would be used silently by the next
    // calculation, so both tables change together or not at all.
    db::vTransakciji(cn, [&] {
        izid.davekOdstranjenih = izvedi(cn, sqlServer, QStringLiteral("DELETE * FROM DAVEK"));
        for (const RazredDavka &r : lestvica)
            izid.davekZapisanih +=
                izvedi(cn, sqlServer, QStringLiteral("INSERT INTO davek (zg_meja, procent) VALUES (?, ?)"),
                       {r.zg_meja, r.procent});
        izid.olajsaveOdstranjenih = izvedi(cn, sqlServer, QStringLiteral("DELETE * FROM OLAJSAVE"));
        for (const Olajsava &o : olajsave) {
            QStringList stolpci{QStringLiteral("sifra"), QStringLiteral("opis"), QStringLiteral("TIP")};
            QVariantList vrednosti{QString::fromUtf8(o.sifra), QString::fromUtf8(o.opis),
                                   QString::fromUtf8(o.TIP)};
            // Columns a row does not list keep what a new row of the table has.
            if (o.znesek.isValid()) {
                stolpci << QStringLiteral("znesek");
                vrednosti << o.znesek;
            }
            if (o.procent.isValid()) {
                stolpci << QStringLiteral("procent");
                vrednosti << o.procent;
            }
            izid.olajsaveZapisanih +=
                izvedi(cn, sqlServer,
                       QStringLiteral("INSERT INTO olajsave (%1) VALUES (%2)")
                           .arg(stolpci.join(QStringLiteral(", ")),
                                QStringList(stolpci.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                       vrednosti);
        }
    });
    return izid;
}

void ponastavi2012()
{
    namespace sp = rv::sporocilo;
    // The tables change under every command that reads them: refused while one runs, itself included,
    // before the question and after it (one may have started meanwhile).
    const auto zavrnjeno = [] {
        return Okna::zavrnjenoMedUkazom(QStringLiteral("Ponastavitve lestvic in olajšav ni mogoče izvesti"),
                                        QStringLiteral("jo izberite"), QStringLiteral("Pozor!"), nullptr);
    };
    if (zavrnjeno())
        return;
    if (sp::pokazi(
            QStringLiteral(
                "Spremenile se bodo davčne lestvice in celoten šifrant olajšav. Potrebno bo preveriti, "
                "ali uporabljate take šifre olajšav v podatkih zaposlenih!!! Morda bi bilo smiselno "
                "predhodno izpisati obstoječi šifrant. Res želite izvesti spremembo?"),
            sp::OKPreklici | sp::Nevarno, QStringLiteral("Pozor!")) != sp::Ok)
        return;
    if (zavrnjeno())
        return;
    rv::Session &s = rv::Session::current();
    // The wait cursor lets events through: the program's end waits for the tables' change.
    const auto posel = Okna::poselUkazov().zacni(QStringLiteral("Ponastavitev lestvic in olajšav 2012"));
    if (!posel)
        return;
    try {
        if (!s.cnRV || !s.cnRV->isOpen())
            throw db::DbError(db::ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
        zubs::uraVklop();
        const IzidPonastavitve izid = zamenjajLestvico(*s.cnRV, s.sqlRV, lestvica2012(), olajsave2012());
        zubs::uraIzklop();
        sp::pokazi(sporociloPonastavitve(izid), sp::OK | sp::Informacija,
                   QStringLiteral("Opravilo je končano."));
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        sp::pokazi(
            QStringLiteral("Ponastavitev lestvic in olajšav ni uspela, podatki so ostali nespremenjeni: ") +
                sp::opisNapake(e.description()),
            sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
    } catch (const std::exception &e) {
        zubs::uraIzklop();
        sp::pokazi(
            QStringLiteral("Ponastavitev lestvic in olajšav ni uspela, podatki so ostali nespremenjeni: ") +
                QString::fromLocal8Bit(e.what()),
            sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
    }
}

void registrirajUpravo()
{
    Okna::registrirajUkaz(QStringLiteral("ponastavi2012"), [] { ponastavi2012(); });
    Okna::registrirajUkaz(QStringLiteral("DBpart"), [] { DBpart(); });
    Okna::registriraj(QStringLiteral("FrmVEUR"), [] { return new FrmVEUR; });
}

} // namespace app
