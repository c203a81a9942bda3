#include "M4Podatki.h"

#include "calc/Obracuni.h"

#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/SqliteFunctions.h"
#include "text/zubs_text.h"

#include <QHash>

namespace returns::pension
{

namespace
{

bool niPrazno(const QString &s)
{
    return s > QStringLiteral(" ");
}

QString kljucM4(const QVariant &v)
{
    return v.toString().toCaseFolded();
}

QString besediloCelice(const db::Cell &c)
{
    return c.kind == db::Cell::Text ? *c.s : c.toVariant().toString();
}

Money znesekCelice(const db::Cell &c)
{
    switch (c.kind) {
    case db::Cell::Null:
        return {};
    case db::Cell::Int:
        return Money::fromInt(c.i);
    case db::Cell::Real:
        return Money::fromDouble(c.d);
    default:
        return Money::fromVariant(c.toVariant());
    }
}

struct VrstaM4 {
    QString razred, tip;
};

struct VsoteM4 {
    Money redne, nadure, placa, nadomestilo, prispevki;
};

// Ten leading digits of a unit's name, when they read as a number above 0.
QString regstevEnote(db::Connection &cn, const QString &enota)
{
    const auto r = cn.query(QStringLiteral("SELECT Naziv FROM enote WHERE SIFRA = ?"), {enota}).rows;
    if (r.isEmpty())
        return {};
    const QString naziv = r.first().value(0).toString();
    if (naziv.size() <= 9 || db::basicVal(QStringView(naziv).left(10)) <= 0)
        return {};
    return naziv.left(10);
}

// The period's calculated lines summed per employee by the M-4 class of their pay type.
// The printed form (`zaPapir`) counts a blank class as regular work and leaves the unpaid part out.
QHash<QString, VsoteM4> vsoteVrstic(db::Connection &cn, const Pogoj &obdobje, bool zaPapir)
{
    QHash<QString, VrstaM4> vrste;
    for (const auto &r : cn.query(QStringLiteral("SELECT sifra, m4, TIP FROM vp")).rows)
        vrste.insert(kljucM4(r[0]), {r[1].toString().toUpper(), r[2].toString().toUpper()});
    // Summed under the employee number as stored, and merged by the number as compared after.
    QHash<QString, VsoteM4> poZapisu;
    const auto vrstice =
        cn.queryCells(QStringLiteral("SELECT delavec, vp, ur, vrednost, neizplacano FROM prometvp "
                                     "WHERE status = 'O' AND ") +
                          obdobje.sql,
                      obdobje.vrednosti);
    QString prejsnjiVp;
    const VrstaM4 *vrsta = nullptr;
    vrstice.table.forEachRow([&](const db::Cell *r) {
        const QString vp = besediloCelice(r[1]);
        if (vp != prejsnjiVp || !vrsta) {
            const auto it = vrste.constFind(vp.toCaseFolded());
            vrsta = it == vrste.cend() ? nullptr : &*it;
            prejsnjiVp = vp;
        }
        if (!vrsta)
            return;
        VsoteM4 &v = poZapisu[besediloCelice(r[0])];
        const Money ur = znesekCelice(r[2]);
        if (vrsta->razred == QLatin1String("R") || (zaPapir && vrsta->razred == QLatin1String(" "))) {
            if (vrsta->tip != QLatin1String("D"))
                v.redne += ur;
            v.placa += znesekCelice(r[3]);
            if (!zaPapir)
                v.placa += znesekCelice(r[4]);
        } else if (vrsta->razred == QLatin1String("P")) {
            v.nadure += ur;
            v.placa += znesekCelice(r[3]);
        } else if (vrsta->razred == QLatin1String("B")) {
            v.nadomestilo += ur;
        }
    });
    QHash<QString, VsoteM4> vsote;
    for (auto it = poZapisu.cbegin(); it != poZapisu.cend(); ++it) {
        VsoteM4 &v = vsote[it.key().toCaseFolded()];
        v.redne += it->redne;
        v.nadure += it->nadure;
        v.placa += it->placa;
        v.nadomestilo += it->nadomestilo;
    }
    return vsote;
}

// The period's contributions per employee: by code, or by rate when the company keys "%".
// The table leaves code 80 and counts the unpaid part; the printed form does the opposite.
QHash<QString, Money> vsotePrispevkov(db::Connection &cn, const Pogoj &obdobje, const QString &iniM4VP,
                                      bool zaPapir)
{
    const QString izbira =
        iniM4VP == QLatin1String("%")
            ? QStringLiteral("(PROCENT = 15.5 OR PROCENT = 8.85 OR sifra IN ('15', '16', '80'))")
            : QStringLiteral("sifra IN ('02', '06', '15', '16', '80')");
    QHash<QString, Money> poZapisu;
    const auto vrstice =
        cn.queryCells(QStringLiteral("SELECT delavec, sifra, vrednost, neplacano FROM prometp "
                                     "WHERE status = 'O' AND ") +
                          izbira + QStringLiteral(" AND ") + obdobje.sql,
                      obdobje.vrednosti);
    vrstice.table.forEachRow([&](const db::Cell *r) {
        if (zaPapir)
            poZapisu[besediloCelice(r[0])] += znesekCelice(r[2]);
        else if (besediloCelice(r[1]) < QLatin1String("80"))
            poZapisu[besediloCelice(r[0])] += znesekCelice(r[2]) + znesekCelice(r[3]);
    });
    QHash<QString, Money> prispevki;
    for (auto it = poZapisu.cbegin(); it != poZapisu.cend(); ++it)
        prispevki[it.key().toCaseFolded()] += *it;
    return prispevki;
}

// The insured period within the selection: entry and leaving inside it shorten it.
void zavarovanoObdobje(const QVariant &prihodV, const QVariant &odhodV, const QDate &odDatuma,
                       const QDate &doDatuma, QDate *od, QDate *doD)
{
    *od = odDatuma;
    *doD = doDatuma;
    const QDate prihod = datumM4(prihodV), odhod = datumM4(odhodV);
    if (prihod.isValid() && prihod > odDatuma && prihod <= doDatuma)
        *od = prihod;
    if (odhod.isValid() && odhod >= odDatuma && odhod < doDatuma)
        *doD = odhod;
}

// Every employee of the list with pay or compensation hours, with his sums and insured period.
template <typename F>
void zaZavarovance(const db::QueryResult &delavci, const QHash<QString, VsoteM4> &vsote,
                   const QDate &odDatuma, const QDate &konec, const std::function<void()> &obdelajDogodke,
                   F &&f)
{
    for (const auto &d : delavci.rows) {
        if (obdelajDogodke)
            obdelajDogodke();
        const QString kljuc = kljucM4(d[0]);
        const VsoteM4 v = vsote.value(kljuc);
        if (v.nadomestilo + v.placa <= Money())
            continue;
        QDate od, doD;
        zavarovanoObdobje(d[4], d[5], odDatuma, konec, &od, &doD);
        f(d, kljuc, v, od, doD);
    }
}

QString sqlZaposlenih(const Pogoj &p)
{
    return QStringLiteral("SELECT oznaka, priimek, ime, emso, prihod, odhod, usposobljenost, letoosnove "
                          "FROM sifzaposleni WHERE ") +
           p.sql + QStringLiteral(" ORDER BY priimek, oznaka");
}

} // namespace

QDate datumM4(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

Pogoj pogojObdobja(const IzborM4 &izbor)
{
    // An advance's rows copied into the salary run count once, under the advance.
    const QString enkrat = QStringLiteral(" AND ") + payroll::calc::brezKopijPredujma();
    if (izbor.doDatuma.isValid())
        return {QStringLiteral("datumo >= ? AND datumo <= ?") + enkrat, {izbor.odDatuma, izbor.doDatuma}};
    if (izbor.odDatuma.isValid())
        return {QStringLiteral("datumo = ?") + enkrat, {izbor.odDatuma}};
    return {QStringLiteral("true") + enkrat, {}};
}

Pogoj pogojZaposlenih(const IzborM4 &izbor)
{
    Pogoj p{QStringLiteral("true"), {}};
    // One value, or a range when the upper one is given too.
    const auto par = [&p](const QString &polje, const QString &od, const QString &doV) {
        if (!niPrazno(od))
            return;
        if (!niPrazno(doV)) {
            p.sql += QStringLiteral(" AND ") + polje + QStringLiteral(" = ?");
            p.vrednosti << od;
        } else {
            p.sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(polje);
            p.vrednosti << od << doV;
        }
    };
    par(QStringLiteral("oznaka"), izbor.zap0, izbor.zap1);
    if (niPrazno(izbor.enota)) {
        p.sql += QStringLiteral(" AND usposobljenost = ?");
        p.vrednosti << izbor.enota;
    }
    par(QStringLiteral("strm"), izbor.strm0, izbor.strm1);
    return p;
}

QString parObdobja(const IzborM4 &izbor)
{
    QString t = QStringLiteral("& status='O' ");
    if (izbor.doDatuma.isValid())
        t += QStringLiteral(" and  datumo>=") + zubs::sqlDateLiteral(izbor.odDatuma) +
             QStringLiteral(" and  datumo<=") + zubs::sqlDateLiteral(izbor.doDatuma);
    else if (izbor.odDatuma.isValid())
        t += QStringLiteral(" and  datumo= ") + zubs::sqlDateLiteral(izbor.odDatuma) + QLatin1Char(' ');
    return t;
}

QString parIzbora(const IzborM4 &izbor)
{
    const auto q = [](const QString &s) {
        return QLatin1Char('\'') + zubs::sqlBesedilo(s) + QLatin1Char('\'');
    };
    QString t = QStringLiteral("& true ");
    if (niPrazno(izbor.zap0))
        t += !niPrazno(izbor.zap1) ? QStringLiteral(" and  oznaka=") + q(izbor.zap0) + QStringLiteral("   ")
                                   : QStringLiteral(" and  oznaka>=") + q(izbor.zap0) +
                                         QStringLiteral(" and  oznaka<=") + q(izbor.zap1) + QLatin1Char(' ');
    if (niPrazno(izbor.enota))
        t += QStringLiteral(" and  usposobljenost=") + q(izbor.enota) + QLatin1Char(' ');
    if (niPrazno(izbor.strm0))
        t += !niPrazno(izbor.strm1) ? QStringLiteral(" and  strm=") + q(izbor.strm0) + QStringLiteral("   ")
                                    : QStringLiteral(" and strm>=") + q(izbor.strm0) +
                                          QStringLiteral(" and  strm<=") + q(izbor.strm1) + QLatin1Char(' ');
    return t;
}

double steviloNaZacetku(const QString &besedilo)
{
    return db::basicVal(besedilo);
}

IzidM4 sestaviRS_2009(db::Connection &cnRV, db::Connection &cnBranje, const IzborM4 &izbor,
                      const PodatkiM4 &podatki, const KlicM4 &klic)
{
    IzidM4 izid;
    const QDate konec = izbor.doDatuma.isValid() ? izbor.doDatuma : izbor.odDatuma;
    const int leto = konec.year();
    try {
        if (cnRV.scalar(QStringLiteral("SELECT COUNT(*) FROM m4 WHERE LETO = ?"), {leto}).toLongLong() > 0) {
            const QString vprasanje = QStringLiteral("Za leto ") + QLatin1Char(' ') + QString::number(leto) +
                                      QStringLiteral(" so podatki že pripravljeni. Res želiš ponoviti "
                                                     "pripraviti podatke?");
            if (!klic.vprasaj || !klic.vprasaj(vprasanje, QStringLiteral("Pozor!"))) {
                izid.stanje = rv::Izid::Stanje::Zavrnjeno;
                return izid;
            }
        }

        const Pogoj obdobje = pogojObdobja(izbor);
        const QHash<QString, VsoteM4> vsote = vsoteVrstic(cnBranje, obdobje, false);
        const QHash<QString, Money> prispevki = vsotePrispevkov(cnBranje, obdobje, podatki.iniM4VP, false);

        const Pogoj zaposleni = pogojZaposlenih(izbor);
        const auto delavci = cnBranje.query(sqlZaposlenih(zaposleni), zaposleni.vrednosti);

        const double tedenskiskladur = steviloNaZacetku(podatki.urTeden);
        const double letniskladur = steviloNaZacetku(podatki.urLeto);
        QHash<QString, QString> regstevEnot;
        db::Connection::Kept vstavi(QStringLiteral(
            "INSERT INTO m4 (LETO, tipvrstice, regstev, emso, priimek, ime, oznaka, tedenskiskladur, "
            "letniskladur, obdobjeod, obdobjedo, sturrednodelo, stNadur, znesekplacaosnova, znesekprispevek, "
            "sturnadomestilo1, letonadomestilo1) VALUES (?, 'O', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"));

        db::vTransakciji(cnRV, [&] {
            cnRV.execute(QStringLiteral("DELETE FROM m4 WHERE LETO = ?"), {leto});
            zaZavarovance(delavci, vsote, izbor.odDatuma, konec, klic.obdelajDogodke,
                          [&](const QVector<QVariant> &d, const QString &kljuc, const VsoteM4 &v,
                              const QDate &od, const QDate &doD) {
                              QString regstev = podatki.regstev;
                              if (podatki.poenotah) {
                                  const QString enota = d[6].toString();
                                  auto it = regstevEnot.constFind(enota);
                                  if (it == regstevEnot.cend())
                                      it = regstevEnot.insert(enota, regstevEnote(cnRV, enota));
                                  regstev = *it;
                              }
                              QVariant letonadomestilo1;
                              if (v.nadomestilo > Money()) {
                                  const int l = int(steviloNaZacetku(d[7].toString()));
                                  letonadomestilo1 = l != 0 ? l : leto - 1;
                              }
                              const QVariant vrednosti[] = {leto,
                                                            regstev,
                                                            d[3],
                                                            d[1],
                                                            d[2],
                                                            d[0],
                                                            tedenskiskladur,
                                                            letniskladur,
                                                            od,
                                                            doD,
                                                            v.redne.toVariant(),
                                                            v.nadure.toVariant(),
                                                            v.placa.toVariant(),
                                                            prispevki.value(kljuc).toVariant(),
                                                            v.nadomestilo.toVariant(),
                                                            letonadomestilo1};
                              db::Connection::BindRef vezi[std::size(vrednosti)];
                              for (size_t i = 0; i < std::size(vrednosti); ++i)
                                  vezi[i].variant = &vrednosti[i];
                              cnRV.execute(vstavi, vezi, int(std::size(vrednosti)));
                              ++izid.vrstic;
                          });
        });
    } catch (const db::DbError &e) {
        izid = rv::Izid::neuspel(e.description());
    }
    return izid;
}

QString dobaM4(const QDate &od, const QDate &doD)
{
    int mesecev = doD.month() - od.month();
    int dni = 31 - od.day();
    if (doD.addDays(1).month() == doD.month()) {
        --mesecev;
        dni += doD.day();
    }
    if (dni >= 30) {
        dni -= 30;
        ++mesecev;
    }
    const auto dve = [](int n) { return (QStringLiteral("00") + QString::number(n)).right(2); };
    return dve(mesecev) + QLatin1Char(' ') + dve(dni);
}

IzpisM4 sestaviRS(db::Recordset &rs, db::Connection &cnBranje, const IzborM4 &izbor, const QString &iniM4VP,
                  const std::function<void()> &obdelajDogodke)
{
    using namespace ado;
    rs.close();
    const struct {
        const char *ime;
        int tip, dolzina;
    } polja[] = {{"Zap", adInteger, 0},         {"ZapList", adInteger, 0},      {"List", adInteger, 0},
                 {"EMSO", adVarWChar, 13},      {"PRIIMEKIME", adVarWChar, 40}, {"USP", adVarWChar, 2},
                 {"OD", adVarWChar, 10},        {"ODDAN", adVarWChar, 2},       {"ODMESEC", adVarWChar, 2},
                 {"DO", adVarWChar, 10},        {"DODAN", adVarWChar, 2},       {"DOMESEC", adVarWChar, 2},
                 {"DOBA", adVarWChar, 5},       {"UR", adCurrency, 0},          {"NADUR", adCurrency, 0},
                 {"SIT", adCurrency, 0},        {"NADOM", adCurrency, 0},       {"PRISP", adCurrency, 0},
                 {"LETOOSNOVE", adVarWChar, 4}, {"LETOOSNOVELL", adVarWChar, 2}};
    for (const auto &p : polja)
        rs.appendField(QString::fromLatin1(p.ime), p.tip, p.dolzina);
    rs.openFabricated();

    const QDate konec = izbor.doDatuma.isValid() ? izbor.doDatuma : izbor.odDatuma;
    const Pogoj obdobje = pogojObdobja(izbor);
    const QHash<QString, VsoteM4> vsote = vsoteVrstic(cnBranje, obdobje, true);
    const QHash<QString, Money> prispevki = vsotePrispevkov(cnBranje, obdobje, iniM4VP, true);
    const Pogoj zaposleni = pogojZaposlenih(izbor);
    const auto delavci = cnBranje.query(sqlZaposlenih(zaposleni), zaposleni.vrednosti);

    IzpisM4 izid;
    int vrsticaNaListu = 0;
    const auto datum = [](const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    zaZavarovance(
        delavci, vsote, izbor.odDatuma, konec, obdelajDogodke,
        [&](const QVector<QVariant> &d, const QString &kljuc, const VsoteM4 &v, const QDate &od,
            const QDate &doD) {
            const bool celo = od == izbor.odDatuma && doD == konec;
            if (++vrsticaNaListu > 20) {
                vrsticaNaListu = 1;
                ++izid.zadnjiList;
            }
            const QString letoosnove = d[7].toString();
            rs.addNew();
            rs.setValue(QStringLiteral("Zap"), izid.oseb + 1);
            rs.setValue(QStringLiteral("ZapList"), vrsticaNaListu);
            rs.setValue(QStringLiteral("List"), izid.zadnjiList);
            rs.setValue(QStringLiteral("EMSO"), d[3].toString());
            rs.setValue(QStringLiteral("LETOOSNOVE"), letoosnove);
            rs.setValue(QStringLiteral("LETOOSNOVELL"), (QStringLiteral("--") + letoosnove).right(2));
            rs.setValue(QStringLiteral("PRIIMEKIME"), d[1].toString() + QLatin1Char(' ') + d[2].toString());
            rs.setValue(QStringLiteral("USP"), d[6].toString());
            rs.setValue(QStringLiteral("UR"), v.redne);
            rs.setValue(QStringLiteral("NADUR"), v.nadure);
            rs.setValue(QStringLiteral("SIT"), v.placa);
            rs.setValue(QStringLiteral("NADOM"), v.nadomestilo);
            rs.setValue(QStringLiteral("PRISP"), prispevki.value(kljuc));
            rs.setValue(QStringLiteral("OD"), datum(od));
            rs.setValue(QStringLiteral("DO"), datum(doD));
            rs.setValue(QStringLiteral("ODDAN"), celo ? QStringLiteral("--") : QString::number(od.day()));
            rs.setValue(QStringLiteral("ODMESEC"), celo ? QStringLiteral("--") : QString::number(od.month()));
            rs.setValue(QStringLiteral("DODAN"), celo ? QStringLiteral("--") : QString::number(doD.day()));
            rs.setValue(QStringLiteral("DOMESEC"),
                        celo ? QStringLiteral("--") : QString::number(doD.month()));
            rs.setValue(QStringLiteral("DOBA"), dobaM4(od, doD));
            rs.update();
            ++izid.oseb;
        });
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return izid;
}

} // namespace returns::pension
