#include "Virpn2.h"

#include "annual/UvozDohodnine.h"
#include "db/Connection.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include <algorithm>
#include <optional>

namespace returns::pension
{

QString manjkaSifra(const char *sifra, const char *ime)
{
    return QStringLiteral("V skupnih podatkih manjka šifra ") + QString::fromLatin1(sifra) +
           QStringLiteral(" - ") + QString::fromUtf8(ime) + QLatin1Char('!');
}

std::optional<VrednostOdpk> beriOdpk(db::Connection &cn, const char *sifra)
{
    const auto r = cn.query(QStringLiteral("SELECT vrednost, opisnipodatek, datum FROM odpk WHERE sifra = ?"),
                            {QString::fromLatin1(sifra)})
                       .rows;
    if (r.isEmpty())
        return std::nullopt;
    return VrednostOdpk{r.first()[0], r.first()[1], r.first()[2]};
}

namespace
{

// A stored date as YYYYMMDD; `prazno` when it holds none.
QString datum8(const QVariant &v, const QString &prazno)
{
    if (v.isNull())
        return prazno;
    QDate d = v.toDate();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : prazno;
}

qint64 celo(const QVariant &v)
{
    return Money::fromVariant(v).round(0, Money::Rounding::HalfEven).raw() / Money::Scale;
}

// Cents of an amount rounded to two decimals, half to even.
qint64 centi(Money m)
{
    return m.round(2, Money::Rounding::HalfEven).raw() / 100;
}

const QString nic = QStringLiteral("0"), presledek = QStringLiteral(" ");

using zubs::zapis::Polje;
constexpr auto D = zubs::zapis::Poravnava::Desno;
constexpr auto Z = zubs::zapis::Preveliko::Zavrni;

// The fields both records begin with: the year, the company and the line's number.
const QList<Polje> &zacetekVirpn2()
{
    static const QList<Polje> z{{"LL", 0, 2, D, '0'}, {"FDAVCNA", 2, 8, {}, ' ', Z}, {"ZAP", 10, 7, D, '0'}};
    return z;
}

} // namespace

const zubs::zapis::Postavitev &zapisVirpn2()
{
    static const zubs::zapis::Postavitev p(zacetekVirpn2(), {{"NAZIV", 17, 20},
                                                             {"PROSTO1", 37, 1},
                                                             {"MDZ", 38, 8},
                                                             {"ZDAVCNA", 46, 8, {}, ' ', Z},
                                                             {"IME", 54, 20},
                                                             {"PROSTO2", 74, 8},
                                                             {"ZNESEK", 82, 10, D, '0', Z},
                                                             {"PRISP", 92, 10, D, '0', Z},
                                                             {"DATUMKON", 102, 8, D, '0'},
                                                             {"DATUMIZSTOP", 110, 8, D, '0'}});
    return p;
}

const zubs::zapis::Postavitev &zapisVirpn2Konec()
{
    static const zubs::zapis::Postavitev p(zacetekVirpn2(), {{"NACRT", 17, 29},
                                                             {"RACUN", 46, 28},
                                                             {"ZAPOSLENIH", 74, 8, D, '0'},
                                                             {"ZNESEK", 82, 10, D, '0', Z},
                                                             {"PRISP", 92, 10, D, '0', Z},
                                                             {"ZAVAROVANIH", 102, 8, D, '0'},
                                                             {"KONEC", 110, 8, {}, ' ', {}, "99999999"}});
    return p;
}

QString beriKodeVirpn2(db::Connection &cn, KodeVirpn2 *kode)
{
    const struct {
        const char *sifra, *ime;
    } potrebne[] = {{"40", "Pokojninski načrt"},
                    {"42", "Številka posebnega računa"},
                    {"43", "Datum vstopa podjetja"},
                    {"44", "Povp.število zaposlenih"},
                    {"45", "Štev.zavarovanih"}};
    std::optional<VrednostOdpk> v[5];
    for (int i = 0; i < 5; ++i) {
        v[i] = beriOdpk(cn, potrebne[i].sifra);
        if (!v[i])
            return manjkaSifra(potrebne[i].sifra, potrebne[i].ime);
    }
    kode->nacrt = zubs::vNiz(v[0]->opisnipodatek).trimmed();
    kode->racun = zubs::vNiz(v[1]->opisnipodatek).trimmed();
    kode->vstop = datum8(v[2]->datum, QString(8, QLatin1Char(' ')));
    kode->zaposlenih = celo(v[3]->vrednost);
    kode->zavarovanih = celo(v[4]->vrednost);
    return QString();
}

IzidVirpn2 sestaviVirpn2(const QList<VrsticaVirpn2> &vrstice, const KodeVirpn2 &kode)
{
    IzidVirpn2 izid;
    if (vrstice.isEmpty())
        return izid;
    const auto zavrnjen = [&izid](const QString &besedilo) {
        static_cast<rv::Izid &>(izid) = rv::Izid::zavrnjen(rv::Izid::Vrsta::Podatki, besedilo,
                                                           QStringLiteral("Napaka"), rv::sporocilo::Kriticno);
    };
    const QString napaka = QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\n");
    // The authority reads the line number as a 16-bit count; the closing line takes 32,767.
    if (vrstice.size() > 32766) {
        zavrnjen(napaka + QStringLiteral("Datoteka ne sprejme več kot 32766 oseb."));
        return izid;
    }
    const QString LL = zubs::poravnajDesno(vrstice.first().LL, 2, nic);
    const zubs::zapis::Postavitev &oseba = zapisVirpn2(), &konec = zapisVirpn2Konec();
    qint64 skupajZnesek = 0, skupajPrisp = 0;
    QString besedilo;
    for (int i = 0; i < vrstice.size(); ++i) {
        const VrsticaVirpn2 &v = vrstice[i];
        const QString ime = v.IME.trimmed();
        const auto zavrni = [&](const QString &razlog) {
            zavrnjen(napaka + razlog);
            izid.napacnaVrstica = i;
            return izid;
        };
        // A short or long tax number would shift every following field of the line.
        const QString &fdavcna = v.FDAVCNA, &zdavcna = v.ZDAVCNA;
        if (fdavcna.size() != 8)
            return zavrni(QStringLiteral("Davčna številka podjetja (") + v.FDAVCNA +
                          QStringLiteral(") pri osebi ") + ime + QStringLiteral(" nima 8 znakov."));
        if (zdavcna.size() != 8)
            return zavrni(QStringLiteral("Davčna številka osebe ") + ime + QStringLiteral(" (") + v.ZDAVCNA +
                          QStringLiteral(") nima 8 znakov."));
        const qint64 znesek = centi(v.znesek), prisp = centi(v.prisp);
        // The amount would lose its leading digits.
        // A negative amount keeps its sign among the digits.
        const QString zneskaZ = QString::number(znesek), zneskaP = QString::number(prisp);
        if (!oseba.ustreza("ZNESEK", zneskaZ) || !oseba.ustreza("PRISP", zneskaP))
            return zavrni(QStringLiteral("Znesek osebe ") + ime + QStringLiteral(" presega 10 mest."));
        skupajZnesek += znesek;
        skupajPrisp += prisp;
        zubs::zapis::Zapis z(oseba);
        z.nastavi("LL", LL);
        z.nastavi("FDAVCNA", fdavcna);
        z.nastavi("ZAP", i + 1);
        z.nastavi("NAZIV", v.NAZIV);
        z.nastavi("MDZ", v.MDZ);
        z.nastavi("ZDAVCNA", zdavcna);
        z.nastavi("IME", ime);
        z.nastavi("ZNESEK", zneskaZ);
        z.nastavi("PRISP", zneskaP);
        z.nastavi("DATUMKON", QStringView(v.datumkon).trimmed());
        z.nastavi("DATUMIZSTOP", QStringView(v.datumizstop).trimmed());
        besedilo += z.vrstica() + QStringLiteral("\r\n");
    }
    const QString skupajZ = QString::number(skupajZnesek), skupajP = QString::number(skupajPrisp);
    if (!konec.ustreza("ZNESEK", skupajZ) || !konec.ustreza("PRISP", skupajP)) {
        zavrnjen(napaka + QStringLiteral("Skupni znesek presega 10 mest."));
        return izid;
    }
    zubs::zapis::Zapis z(konec);
    z.nastavi("LL", LL);
    z.nastavi("FDAVCNA", vrstice.first().FDAVCNA);
    z.nastavi("ZAP", qint64(vrstice.size() + 1));
    z.nastavi("NACRT", kode.nacrt);
    z.nastavi("RACUN", kode.racun);
    z.nastavi("ZAPOSLENIH", kode.zaposlenih);
    z.nastavi("ZNESEK", skupajZ);
    z.nastavi("PRISP", skupajP);
    z.nastavi("ZAVAROVANIH", kode.zavarovanih);
    besedilo += z.vrstica() + QStringLiteral("\r\n");
    izid.bajti = zubs::encodeWindows1250(besedilo);
    return izid;
}

QList<VrsticaVirpn2> citajVirpn2(const QByteArray &bajti, int *prebranih)
{
    QList<VrsticaVirpn2> vrstice;
    QString ostanek = zubs::decodeWindows1250(bajti);
    while (!ostanek.isEmpty()) {
        const QString l = zubs::vzemiVrstico(ostanek);
        if (prebranih)
            ++*prebranih;
        // The last line of the file is the closing one.
        const zubs::zapis::Postavitev &p = zapisVirpn2();
        if (ostanek.isEmpty() || p.beri(l, "ZDAVCNA").trimmed().isEmpty())
            continue;
        VrsticaVirpn2 v;
        v.LL = p.beri(l, "LL");
        v.FDAVCNA = p.beri(l, "FDAVCNA");
        v.NAZIV = p.beri(l, "NAZIV");
        v.MDZ = p.beri(l, "MDZ");
        v.ZDAVCNA = p.beri(l, "ZDAVCNA");
        v.IME = p.beri(l, "IME");
        v.znesek = annual::beriZnesekUvoza(p.beri(l, "ZNESEK"));
        v.prisp = annual::beriZnesekUvoza(p.beri(l, "PRISP"));
        v.datumkon = p.beri(l, "DATUMKON");
        v.datumizstop = p.beri(l, "DATUMIZSTOP");
        vrstice << v;
    }
    return vrstice;
}

namespace
{

// The parts of [od, doDatuma] that none of the periods covers, in date order.
QList<std::pair<QDate, QDate>> nepokritiDnevi(QList<std::pair<QDate, QDate>> pokriti, const QDate &od,
                                              const QDate &doDatuma)
{
    std::sort(pokriti.begin(), pokriti.end());
    QList<std::pair<QDate, QDate>> izid;
    QDate zacetek = od;
    for (const auto &[a, b] : std::as_const(pokriti)) {
        if (zacetek > doDatuma || a > doDatuma)
            break;
        if (b < zacetek)
            continue;
        if (a > zacetek)
            izid.append({zacetek, a.addDays(-1)});
        zacetek = b.addDays(1);
    }
    if (zacetek <= doDatuma)
        izid.append({zacetek, doDatuma});
    return izid;
}

} // namespace

IzidPremij zberiPremije(db::Connection &cnRV, db::Connection &cnZub, const QDate &od, const QDate &doDatuma,
                        bool zaposleni, bool podjetje, const std::function<void()> &obdelajDogodke,
                        PrispevkiDodani *dodani)
{
    IzidPremij izid;
    KodeVirpn2 kode;
    if (const QString napaka = beriKodeVirpn2(cnRV, &kode); !napaka.isEmpty()) {
        static_cast<rv::Izid &>(izid) = rv::Izid::zavrnjen(
            rv::Izid::Vrsta::Podatki, napaka, QStringLiteral("NAPAKA!"), rv::sporocilo::Kriticno);
        return izid;
    }
    const QString nicle = QStringLiteral("00000000");
    QString izstop = nicle;
    if (const auto k46 = beriOdpk(cnRV, "46"))
        izstop = datum8(k46->datum, nicle);
    else
        izid.brez46 = true;
    const auto maticni = cnZub.query(QStringLiteral("SELECT davcna, Naziv FROM maticni")).rows;
    const QString fdavcna = maticni.isEmpty() ? QString() : zubs::vNiz(maticni.first()[0]).right(8);
    const QString naziv =
        zubs::poravnajLevo(maticni.isEmpty() ? QString() : zubs::vNiz(maticni.first()[1]), 20, presledek);
    QString sql = QStringLiteral("SELECT delavec, SUM(znesek) FROM odpp WHERE datum >= ? AND datum <= ?");
    if (!zaposleni)
        sql += QStringLiteral(" AND placnik <> 'D'");
    if (!podjetje)
        sql += QStringLiteral(" AND placnik <> 'P'");
    sql += QStringLiteral(" GROUP BY delavec ORDER BY delavec");
    const auto premije = cnRV.query(sql, {od, doDatuma}).rows;
    const QString LL = QString::number(doDatuma.year()).right(2);
    for (const auto &p : premije) {
        if (obdelajDogodke)
            obdelajDogodke();
        const QString delavec = zubs::vNiz(p[0]);
        VrsticaVirpn2 v;
        v.LL = LL;
        v.FDAVCNA = fdavcna;
        v.NAZIV = naziv;
        v.znesek = Money::fromVariant(p[1]).round(2, Money::Rounding::HalfEven);
        // A contribution row without an unpaid part counts with its value.
        const QList<std::pair<QDate, QDate>> dnevi =
            dodani ? nepokritiDnevi(dodani->value(delavec), od, doDatuma)
                   : QList<std::pair<QDate, QDate>>{{od, doDatuma}};
        Money prisp;
        for (const auto &[zacetek, konec] : dnevi)
            prisp += Money::fromVariant(
                cnRV.scalar(QStringLiteral("SELECT SUM(vrednost + coalesce(neplacano, 0)) FROM prometp "
                                           "WHERE delavec = ? AND (sifra = '02' OR sifra = '06') AND "
                                           "datumo >= ? AND datumo <= ?"),
                            {delavec, zacetek, konec}));
        if (dodani)
            (*dodani)[delavec].append({od, doDatuma});
        v.prisp = prisp.round(2, Money::Rounding::HalfEven);
        v.datumizstop = izstop;
        const auto z = cnRV.query(QStringLiteral("SELECT davcna, priimek, ime, pokdatumzac, pokdatumkon FROM "
                                                 "sifzaposleni WHERE oznaka = ?"),
                                  {delavec})
                           .rows;
        if (z.isEmpty()) {
            // Premiums of a number without an employee: no tax number, so the writer names him.
            v.MDZ = kode.vstop;
            v.IME = zubs::poravnajLevo(delavec, 20, presledek);
            v.datumkon = nicle;
        } else {
            const auto &r = z.first();
            v.ZDAVCNA = zubs::vNiz(r[0]).right(8);
            v.IME = zubs::poravnajLevo(zubs::vNiz(r[1]).trimmed() + presledek + zubs::vNiz(r[2]).trimmed(),
                                       20, presledek);
            v.MDZ = datum8(r[3], kode.vstop);
            v.datumkon = datum8(r[4], nicle);
        }
        izid.vrstice << v;
    }
    return izid;
}

QString paketVirpn2(const QString &mapa, const QString &LL)
{
    return mapa + QStringLiteral("VIR") + zubs::poravnajDesno(LL, 2, nic) + QStringLiteral(".ZIP");
}

} // namespace returns::pension
