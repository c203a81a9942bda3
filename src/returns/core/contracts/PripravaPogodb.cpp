#include "PripravaPogodb.h"

#include "NalogZaposlenemu.h"
#include "Prispevki.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "text/zubs_text.h"

namespace returns
{

namespace
{

bool pripravaPogodbIzpolnjeno(const QString &s)
{
    return s > QLatin1String(" ");
}

// A bank code "read as a number and written as its digits": "0" when there is none.
QString stevkeBanke(const QVariant &bankanak)
{
    return QString::number(zubs::vZnesek(bankanak).raw() / Money::Scale);
}

} // namespace

QVariantList parPripraveRek2(const ParametriPripraveRek2 &p)
{
    QVariantList par(8, QString());
    QString placila = QStringLiteral("sd='") + zubs::sqlBesedilo(p.sd) + QStringLiteral("'");
    placila +=
        QStringLiteral(" and  datumo= datevalue('") + zubs::formatDate(p.datumo) + QStringLiteral("') ");
    QString zaposleni = QStringLiteral("true ");
    if (pripravaPogodbIzpolnjeno(p.zapOd)) {
        const QString od = zubs::sqlBesedilo(p.zapOd);
        if (!pripravaPogodbIzpolnjeno(p.zapDo)) {
            placila += QStringLiteral(" and  delavec='") + od + QStringLiteral("'   ");
            zaposleni += QStringLiteral(" and  oznaka='") + od + QStringLiteral("'   ");
        } else {
            const QString do_ = zubs::sqlBesedilo(p.zapDo);
            placila += QStringLiteral(" and  delavec>='") + od + QStringLiteral("' and  delavec<='") + do_ +
                       QStringLiteral("' ");
            zaposleni += QStringLiteral(" and  oznaka>='") + od + QStringLiteral("' and  oznaka<='") + do_ +
                         QStringLiteral("' ");
        }
    }
    par[1] = placila;
    par[7] = zaposleni;
    return par;
}

PripravaPogodb::PripravaPogodb(db::Connection &cnRV, db::Connection &cnPartner, const QString &davcnaPodjetja)
    : m_cnRV(cnRV), m_cnPartner(cnPartner), m_davcna(davcnaPodjetja)
{
}

QDate PripravaPogodb::datumPlacila(const QString &par1, const QDate &danes) const
{
    for (const auto &r : m_cnRV.query(QStringLiteral("Select datumi FROM rek2 where ") + par1).rows) {
        const QVariant &v = r[0];
        QDate d = v.toDate();
        if (!d.isValid())
            d = QDate::fromString(zubs::vNiz(v).left(10), Qt::ISODate);
        if (d.isValid())
            return d;
    }
    return danes;
}

QString PripravaPogodb::racunBanke(const QString &bankanak)
{
    const auto r =
        m_cnPartner.query(QStringLiteral("SELECT ziro FROM partner WHERE idepa = ?"), {bankanak.trimmed()})
            .rows;
    return r.isEmpty() ? QString() : zubs::vNiz(r.first()[0]).left(16);
}

QList<payments::PripravljenNalog> PripravaPogodb::sestavi_RS2(const ParametriPripraveRek2 &p,
                                                              const QVariantList &par)
{
    QList<payments::PripravljenNalog> nalogi;
    // One row per employee of the range with the sum of his selected payments.
    const auto vrstice =
        m_cnRV
            .query(QStringLiteral("select oznaka, bankanak, priimek, ime, Ulica, Kraj, tek_racun, "
                                  "(SELECT sum(neto) from rek2 where ") +
                   par.value(1).toString() +
                   QStringLiteral(" and rek2.delavec = sifzaposleni.oznaka) from sifzaposleni where ") +
                   par.value(7).toString())
            .rows;
    for (const auto &v : vrstice) {
        if (naVrstico)
            naVrstico();
        const Money znesek = zubs::vZnesek(v[7]);
        if (!(znesek > Money()))
            continue;
        payments::PripravljenNalog n;
        n.idepa = stevkeBanke(v[1]);
        n.namen1 = p.vrstaizplacila.left(30);
        n.namen2 = QStringLiteral(" ");
        payments::izpolniPrejemnika(
            n, {zubs::vNiz(v[2]), zubs::vNiz(v[3]), zubs::vNiz(v[4]), zubs::vNiz(v[5]), zubs::vNiz(v[6])},
            [&]() -> std::optional<QString> { return racunBanke(zubs::vNiz(v[1])); });
        n.model1 = QStringLiteral("99");
        n.modcifra1 = QStringLiteral("");
        n.sifra = p.vp3.left(5);
        n.kodanamena = p.koda3.left(4);
        n.saldo = znesek;
        nalogi << n;
    }
    return nalogi;
}

QList<payments::PripravljenNalog> PripravaPogodb::sestavi_RS3(const ParametriPripraveRek2 &p,
                                                              const QVariantList &par)
{
    QList<payments::PripravljenNalog> nalogi;
    // One row per contribution code of every group, with the sum of its selected rows.
    const auto vrstice =
        m_cnRV
            .query(QStringLiteral("select sifra, sd, naziv, ziro, sklic, model, (SELECT sum(znesek) from "
                                  "rek2promet where ") +
                   par.value(1).toString() +
                   QStringLiteral(" and rek2promet.sifra = prisprek.sifra and rek2promet.sd = prisprek.sd) "
                                  "from prisprek"))
            .rows;
    for (const auto &v : vrstice) {
        if (naVrstico)
            naVrstico();
        const Money znesek = zubs::vZnesek(v[6]);
        if (!(znesek > Money()))
            continue;
        const bool dohodnina = zubs::vNiz(v[0]) == payroll::sifraPrispevkaPogodbe::Akontacija;
        payments::PripravljenNalog n;
        n.idepa = QString();
        n.namen1 = zubs::vNiz(v[2]).left(30);
        n.dob1 = n.namen1;
        n.dob2 = QStringLiteral("");
        n.dob3 = QStringLiteral("");
        n.namen2 = p.vrstaizplacila.left(30);
        n.zrdob = zubs::vNiz(v[3]);
        n.modcifra1 = QStringLiteral("");
        n.model1 = QStringLiteral("99");
        n.model2 = zubs::vNiz(v[5]).left(3);
        n.modcifra2 = (m_davcna + QLatin1Char('-') + zubs::vNiz(v[4])).left(30);
        n.sifra = (dohodnina ? p.vp6 : p.vp5).left(5);
        n.kodanamena = (dohodnina ? p.koda6 : p.koda5).left(4);
        n.saldo = znesek;
        nalogi << n;
    }
    return nalogi;
}

IzidPripraveRek2 PripravaPogodb::pripravi(const ParametriPripraveRek2 &p, payments::RegisterVirmanov &reg,
                                          const QDate &danes)
{
    IzidPripraveRek2 izid;
    QVariantList par = parPripraveRek2(p);
    izid.datum = datumPlacila(par[1].toString(), danes);
    par[3] = izid.datum;
    QList<payments::PripravljenNalog> nalogi;
    bool katerikoli = false, zadnjiPrazen = false;
    for (const bool prejemniki : {true, false}) {
        if (!(prejemniki ? p.naRacune : p.prispevki))
            continue;
        const auto niz = prejemniki ? sestavi_RS2(p, par) : sestavi_RS3(p, par);
        nalogi += niz;
        katerikoli = true;
        zadnjiPrazen = niz.isEmpty();
    }
    if (!katerikoli)
        izid.prikaziRegister = m_cnRV.scalar(QStringLiteral("SELECT COUNT(*) FROM sifzaposleni")).toInt() > 0;
    else
        izid.prikaziRegister = !zadnjiPrazen;
    // The same payments prepared twice would be paid twice: the operator decides.
    if (!nalogi.isEmpty() && reg.zeVsebuje(nalogi, izid.datum) &&
        !(vprasaj &&
          vprasaj(QStringLiteral("Nalogi za ta izplačila so že v registru. Jih pripravim še enkrat?")))) {
        izid.odpovedano = true;
        izid.prikaziRegister = false;
        return izid;
    }
    db::Connection &gk = reg.cnGK();
    try {
        db::vTransakciji(gk, [&] { reg.prenesi(nalogi, izid.datum); });
    } catch (const db::DbError &e) {
        izid.naslov = QStringLiteral("Napaka");
        izid.sporocilo = QStringLiteral("Plačilni nalogi niso pripravljeni.\n") + e.description();
        izid.prikaziRegister = false;
        return izid;
    }
    izid.nalogov = int(nalogi.size());
    izid.uspeh = true;
    return izid;
}

} // namespace returns
