#include "PripravaNalogov.h"

#include "IzplacilneListe.h"
#include "NalogZaposlenemu.h"
#include "Prispevki.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "text/zubs_text.h"

#include <QCoreApplication>
#include <QHash>

namespace payments
{

namespace
{

using payroll::calc::IzborNeta;

bool pripravaIzpolnjeno(const QString &s)
{
    return s > QLatin1String(" ");
}

// A partner or bank code "taken as a number": leading zeros fall away, a code
// that is no number gives 0.
QString kotStevilo(const QString &koda)
{
    const Money m = zubs::vZnesek(koda);
    if (m.raw() % Money::Scale == 0)
        return QString::number(m.raw() / Money::Scale);
    return zubs::vNiz(m.toDouble());
}

PripravljenNalog prazen(const QString &model1, const QString &modcifra1, const QString &sifra,
                        const QString &kodanamena, Money saldo)
{
    PripravljenNalog n;
    n.model1 = model1;
    n.modcifra1 = modcifra1;
    n.sifra = sifra;
    n.kodanamena = kodanamena;
    n.saldo = saldo;
    return n;
}

} // namespace

PripravaNalogov::PripravaNalogov(db::Connection &cnRV, db::Connection &cnPartner, const Podjetje &podjetje,
                                 int zaokrZnesek)
    : m_cnRV(cnRV), m_cnPartner(cnPartner), m_podjetje(podjetje), m_zaokr(zaokrZnesek)
{
}

void PripravaNalogov::odziv()
{
    if (m_odziv.isValid() && m_odziv.elapsed() < 40)
        return;
    QCoreApplication::processEvents();
    m_odziv.start();
}

QString PripravaNalogov::obdobje(const QDate &datum)
{
    return imeMeseca(datum.month()) + QStringLiteral("  ") + QString::number(datum.year());
}

bool PripravaNalogov::beriObracun(const QDate &datumo)
{
    const auto r = m_cnRV.query(
        QStringLiteral(
            "SELECT datumi, datump, opis, UPPER(COALESCE(TIP, 'P')) FROM datumobr WHERE datumo = ?"),
        {datumo});
    if (r.rows.isEmpty())
        return false;
    const auto &v = r.rows.first();
    m_datumo = datumo;
    m_datumi = zubs::parseDate(zubs::vNiz(v[0]).left(10));
    m_datump = zubs::parseDate(zubs::vNiz(v[1]).left(10));
    m_opis = zubs::vNiz(v[2]);
    m_tip = v[3].toString();
    m_obdobje = obdobje(datumo);
    m_letoMesec = datumo.toString(QStringLiteral("yyyyMM"));
    m_partnerji.clear();
    return true;
}

QString PripravaNalogov::brezA() const
{
    // Lines copied from the advance were paid with it.
    return m_tip == QLatin1String("A") ? QString()
                                       : QStringLiteral(" AND COALESCE(prometvp.tipobracuna, '') <> 'A'");
}

PripravaNalogov::Partner PripravaNalogov::partner(const QString &idepa)
{
    auto it = m_partnerji.constFind(idepa);
    if (it != m_partnerji.constEnd())
        return *it;
    Partner p;
    const auto r = m_cnPartner.query(
        QStringLiteral("SELECT Naziv, Ulica, Kraj, ziro FROM partner WHERE idepa = ?"), {idepa});
    if (!r.rows.isEmpty()) {
        const auto &v = r.rows.first();
        p.najden = true;
        p.naziv = zubs::vNiz(v[0]);
        p.ulica = zubs::vNiz(v[1]);
        p.kraj = zubs::vNiz(v[2]);
        p.ziro = zubs::vNiz(v[3]);
    }
    m_partnerji.insert(idepa, p);
    return p;
}

PripravljenNalog PripravaNalogov::nalogPrispevka(const payroll::Prispevek &pr, const QString &model1,
                                                 const QString &modcifra1, Money m,
                                                 const ParametriPriprave &p) const
{
    // A code's order: its name and the period stand as the payee; code 99 is the income tax.
    const bool dohodnina = pr.sifra.toString() == payroll::sifraPrispevka::Akontacija;
    PripravljenNalog n =
        prazen(model1, modcifra1, dohodnina ? p.vp6 : p.vp5, dohodnina ? p.koda6 : p.koda5, m);
    const QString naziv = zubs::vNiz(pr.naziv).left(30);
    n.namen1 = naziv + QLatin1Char(' ') + m_obdobje.left(3);
    n.dob1 = naziv;
    n.dob2 = QStringLiteral("za mesec ");
    n.dob3 = m_obdobje;
    n.zrdob = zubs::vNiz(pr.ziro);
    n.model2 = zubs::vNiz(pr.model);
    return n;
}

QHash<QString, Money> PripravaNalogov::vsotePoSifrah()
{
    QHash<QString, Money> vsote;
    for (const auto &v :
         m_cnRV
             .query(QStringLiteral("SELECT sifra, SUM(vrednost) FROM prometp WHERE status = 'O' AND "
                                   "datumo = ? GROUP BY sifra"),
                    {m_datumo})
             .rows)
        vsote.insert(v[0].toString(), zubs::vZnesek(v[1]));
    return vsote;
}

QString PripravaNalogov::davcneStevke() const
{
    const QString d = m_podjetje.davcna;
    return d.left(2).toUpper() == QLatin1String("SI") ? d.mid(2, 8) : d;
}

QList<PripravljenNalog> PripravaNalogov::sestavi_RS1(const ParametriPriprave &p)
{
    IzborNeta izbor;
    izbor.datumo = m_datumo;
    izbor.bankanak = p.banke;
    QList<PripravljenNalog> out;
    const QString namenNeto = (m_opis + QLatin1Char(' ') + m_obdobje).left(34);
    for (const auto &b : payroll::calc::poBankah(payroll::calc::netoTeka(m_cnRV, izbor))) {
        odziv();
        if (!pripravaIzpolnjeno(b.bankanak))
            continue;
        const Partner banka = partner(b.bankanak);
        if (!banka.najden)
            continue;
        auto dodaj = [&](const QString &modcifra1, const QString &namen, const QString &vp,
                         const QString &koda, Money m) {
            PripravljenNalog n = prazen(QStringLiteral("00"), modcifra1, vp, koda, m);
            n.idepa = kotStevilo(b.bankanak);
            n.namen1 = namen;
            n.dob1 = banka.naziv.left(30);
            n.dob2 = banka.ulica.left(30);
            n.dob3 = banka.kraj.left(30);
            n.zrdob = banka.ziro.left(16);
            n.model2 = banka.ziro.mid(17, 2);
            n.modcifra2 = banka.ziro.mid(20, 20);
            out.append(n);
        };
        if (p.matPosebejBanke) {
            if (p.neto && b.neto() > Money())
                dodaj(QStringLiteral("99-01"), namenNeto, p.vp1, p.koda1, b.neto());
            if (p.materialni && b.dodatki > Money())
                dodaj(QStringLiteral("99-02"), (QStringLiteral("Materialni str. ") + m_obdobje).left(34),
                      p.vp2, p.koda2, b.dodatki);
        } else {
            Money m;
            if (p.neto)
                m += b.neto();
            if (p.materialni)
                m += b.dodatki;
            if (m > Money())
                dodaj(QStringLiteral("99-03"), namenNeto, p.vp1, p.koda1, m);
        }
    }
    return out;
}

QList<PripravljenNalog> PripravaNalogov::sestavi_RS2(const ParametriPriprave &p)
{
    IzborNeta izbor;
    izbor.datumo = m_datumo;
    izbor.oznaka = p.zaposleni;
    izbor.podatki = true;
    const auto delavci = payroll::calc::netoTeka(m_cnRV, izbor);
    if (delavci.isEmpty())
        return {};
    // The disability allowances of the run, one sum per employee.
    QHash<QString, Money> invalidnine;
    if (p.matPosebej && p.neto)
        for (const auto &v :
             m_cnRV
                 .query(QStringLiteral(
                            "SELECT prometvp.delavec, SUM(prometvp.vrednost) FROM prometvp INNER JOIN vp "
                            "ON prometvp.vp = vp.sifra WHERE prometvp.status = 'O' AND prometvp.datumo = ? "
                            "AND vp.tip = 'I'") +
                            brezA() + QStringLiteral(" GROUP BY prometvp.delavec"),
                        {m_datumo})
                 .rows)
            invalidnine.insert(v[0].toString(), zubs::vZnesek(v[1]));
    QList<PripravljenNalog> out;
    out.reserve(delavci.size());
    const QString namenNeto = (m_opis + QLatin1Char(' ') + m_obdobje).left(34);
    for (const auto &d : delavci) {
        odziv();
        const QString rep =
            pripravaIzpolnjeno(d.oznakaaop) ? QLatin1Char('-') + d.oznakaaop + m_letoMesec : QString();
        if (p.poBankah && pripravaIzpolnjeno(d.bankanak))
            continue;
        auto dodaj = [&](PripravljenNalog &&n, const QString &namen) {
            n.idepa = kotStevilo(d.bankanak);
            n.namen1 = namen;
            izpolniPrejemnika(n, {d.priimek, d.ime, d.ulica, d.kraj, d.tekRacun},
                              [&]() -> std::optional<QString> {
                                  if (!pripravaIzpolnjeno(d.bankanak))
                                      return std::nullopt;
                                  const Partner b = partner(d.bankanak);
                                  if (!b.najden)
                                      return std::nullopt;
                                  return b.ziro.left(16);
                              });
            out.append(std::move(n));
        };
        Money neto = d.neto();
        if (p.matPosebej) {
            if (p.neto) {
                const Money iv = invalidnine.value(d.oznaka);
                if (d.bruto > Money() && iv > Money()) {
                    const Money razmerje = d.bruto.dividedBy(iv.toDouble());
                    const Money prispevki = (d.prispevki + d.neplacano)
                                                .dividedBy(razmerje.toDouble())
                                                .round(m_zaokr, Money::Rounding::HalfEven);
                    const Money delez = iv - prispevki;
                    if (delez > Money())
                        dodaj(
                            prazen(QStringLiteral("99"), QString(), QStringLiteral("A4329"), p.koda1, delez),
                            namenNeto);
                    neto -= delez;
                }
                if (neto > Money())
                    dodaj(prazen(QStringLiteral("00"), QStringLiteral("99-01") + rep, p.vp3, p.koda3, neto),
                          namenNeto);
            }
            if (p.materialni && d.dodatki > Money())
                dodaj(prazen(QStringLiteral("00"), QStringLiteral("99-02") + rep, p.vp4, p.koda4, d.dodatki),
                      (QStringLiteral("Materialni str. ") + m_obdobje).left(34));
        } else {
            Money m;
            if (p.neto)
                m += neto;
            if (p.materialni)
                m += d.dodatki;
            if (m > Money())
                dodaj(prazen(QStringLiteral("00"), QStringLiteral("99-03") + rep, p.vp3, p.koda3, m),
                      namenNeto);
        }
    }
    return out;
}

QList<PripravljenNalog> PripravaNalogov::sestavi_RS3(const ParametriPriprave &p)
{
    const QHash<QString, Money> vsote = vsotePoSifrah();
    QList<PripravljenNalog> out;
    const QString stevke = davcneStevke();
    const QString mes = m_obdobje.left(3);
    for (const payroll::Prispevek &pr : payroll::beriPrispevke(m_cnRV)) {
        odziv();
        const QString sifra = pr.sifra.toString();
        const Money m = vsote.value(sifra);
        if (m <= Money())
            continue;
        const QString tip = zubs::vNiz(pr.tip);
        const QString modcifra1 =
            (tip == payroll::tipPrispevka::IzBruta || tip == payroll::tipPrispevka::ObcinskiIzBruta)
                ? QStringLiteral("99-11")
            : tip == payroll::tipPrispevka::Dohodnina ? QStringLiteral("99-12")
            : (tip == payroll::tipPrispevka::NaBruto || tip == payroll::tipPrispevka::ObcinskiNaBruto)
                ? QStringLiteral("99-13")
                : QStringLiteral("99-14");
        PripravljenNalog n = nalogPrispevka(pr, QStringLiteral("00"), modcifra1, m, p);
        n.modcifra2 = stevke + QLatin1Char('-') + zubs::vNiz(pr.sklic);
        out.append(n);
    }
    return out;
}

QList<PripravljenNalog> PripravaNalogov::sestavi_RS3sp(const ParametriPriprave &p,
                                                       const QString &oznakaZasebnika)
{
    QList<PripravljenNalog> out;
    const QString stevke = davcneStevke();
    const QString mes = m_obdobje.left(3);
    // The sub-account orders: the owner's, then the other employees'.
    for (const bool lastnik : {true, false}) {
        const auto r = m_cnRV.query(
            QStringLiteral(
                "SELECT MAX(prisp.ziro), MAX(prisp.sklic), MAX(prisp.model), SUM(prometp.vrednost) FROM "
                "prisp INNER JOIN prometp ON prisp.sifra = prometp.sifra WHERE prisp.model <> '00' AND "
                "prometp.delavec ") +
                (lastnik ? QStringLiteral("= ?") : QStringLiteral("<> ?")) +
                QStringLiteral(" AND prometp.status = 'O' AND prometp.datumo = ? GROUP BY prisp.sklic"),
            {oznakaZasebnika, m_datumo});
        for (const auto &v : r.rows) {
            odziv();
            const Money m = zubs::vZnesek(v[3]).round(2, Money::Rounding::HalfEven);
            if (m <= Money())
                continue;
            QString del = zubs::vNiz(v[1]).trimmed();
            if (del.startsWith(QLatin1Char('\''))) {
                del = del.mid(1);
            } else if (const auto pomisljaj = del.indexOf(QLatin1Char('-')); pomisljaj > 0) {
                del = lastnik ? del.left(pomisljaj) : del.mid(pomisljaj + 1);
            }
            const QString zacetek = del.left(4);
            const bool pokojninsko = zacetek == (lastnik ? QLatin1String("2021") : QLatin1String("2031")) ||
                                     del == QLatin1String("44008");
            const bool zdravstveno = zacetek == (lastnik ? QLatin1String("2022") : QLatin1String("2032")) ||
                                     del == QLatin1String("45004");
            const QString oznaka = pokojninsko   ? QStringLiteral("Prisp.za inv.in pok.zav.")
                                   : zdravstveno ? QStringLiteral("Prisp.za zdr.in poškodbe")
                                                 : QStringLiteral("Prisp.za star.var.,zap.");
            PripravljenNalog n = prazen(QStringLiteral("99"), QString(), p.vp5, p.koda5, m);
            n.namen1 = oznaka + QLatin1Char(' ') + mes;
            n.dob1 = QStringLiteral("Plačilo prispevkov");
            n.dob2 = QStringLiteral("prehodni davčni");
            n.dob3 = QStringLiteral("podračun");
            n.zrdob = zubs::vNiz(v[0]);
            n.model2 = zubs::vNiz(v[2]);
            n.modcifra2 = pripravaIzpolnjeno(del) ? stevke + QLatin1Char('-') + del : stevke;
            out.append(n);
        }
    }
    // The codes with model "00", of every employee.
    const QHash<QString, Money> vsote = vsotePoSifrah();
    for (const payroll::Prispevek &pr : payroll::beriPrispevke(m_cnRV)) {
        if (zubs::vNiz(pr.model) != QLatin1String("00"))
            continue;
        odziv();
        const QString sifra = pr.sifra.toString();
        const Money m = vsote.value(sifra);
        if (m <= Money())
            continue;
        PripravljenNalog n = nalogPrispevka(pr, QStringLiteral("99"), QString(), m, p);
        const QString sklic = zubs::vNiz(pr.sklic);
        n.modcifra2 = sklic.startsWith(QLatin1Char('\''))
                          ? sklic.mid(1)
                          : (pripravaIzpolnjeno(sklic) ? stevke + QLatin1Char('-') + sklic : stevke);
        out.append(n);
    }
    return out;
}

QList<PripravljenNalog> PripravaNalogov::sestavi_RS4(const ParametriPriprave &p)
{
    const auto r =
        m_cnRV.query(QStringLiteral("SELECT MAX(stevilka), SUM(vrednost), MAX(sifra), MAX(prejemnik) "
                                    "FROM prometo WHERE status = 'O' AND datumo = ? GROUP BY prejemnik, "
                                    "sifra"),
                     {m_datumo});
    QList<PripravljenNalog> out;
    const QString mes = m_obdobje.left(3);
    for (const auto &v : r.rows) {
        odziv();
        const Money m = zubs::vZnesek(v[1]);
        const QString prejemnik = zubs::vNiz(v[3]);
        if (!pripravaIzpolnjeno(prejemnik) || m <= Money())
            continue;
        PripravljenNalog n = prazen(QStringLiteral("00"), QStringLiteral("99-05"), p.vp7, p.koda7, m);
        n.idepa = kotStevilo(prejemnik);
        const auto vrsta =
            m_cnRV.query(QStringLiteral("SELECT Naziv FROM odteg WHERE sifra = ?"), {zubs::vNiz(v[2])}).rows;
        n.namen1 = vrsta.isEmpty() ? QStringLiteral("Odtegljaj ") + mes
                                   : zubs::vNiz(vrsta.first()[0]).left(30) + QLatin1Char(' ') + mes;
        const Partner pr = partner(prejemnik);
        if (pr.najden) {
            n.dob1 = pr.naziv.left(30);
            n.dob2 = pr.ulica.left(30);
            n.dob3 = pr.kraj.left(30);
            n.zrdob = pr.ziro.left(16);
            if (pr.ziro.size() > 20) {
                const QString del = pr.ziro.mid(17).trimmed();
                n.model2 = del.size() < 2 ? QString(QLatin1String("")) : del.left(2);
                n.modcifra2 = del.size() < 2 ? QString() : del.mid(3);
            } else {
                const QString stevilka = zubs::vNiz(v[0]);
                if (stevilka.mid(2, 1) == QLatin1String(" ")) {
                    n.model2 = stevilka.left(2);
                    n.modcifra2 = stevilka.mid(3);
                } else {
                    n.model2 = QStringLiteral("00");
                    n.modcifra2 = stevilka;
                }
            }
        }
        out.append(n);
    }
    return out;
}

QList<PripravljenNalog> PripravaNalogov::sestavi_RSMAT(const ParametriPriprave &p)
{
    const Money m = zubs::vZnesek(m_cnRV.scalar(
        QStringLiteral("SELECT SUM(vrednost) FROM prometd WHERE status = 'O' AND datumo = ?"), {m_datumo}));
    if (m <= Money())
        return {};
    PripravljenNalog n = prazen(QStringLiteral("00"), QStringLiteral("99-10"), p.vp4, p.koda4, m);
    n.namen1 = QStringLiteral("MATERIALNI STROŠKI ") + m_obdobje.left(3);
    n.dob1 = m_podjetje.naziv.left(30);
    n.dob2 = m_podjetje.naslov.left(30);
    n.dob3 = m_podjetje.kraj.left(30);
    n.zrdob = m_podjetje.ziro.left(16);
    n.model2 = QStringLiteral("00");
    n.modcifra2 = QStringLiteral("99-08 ");
    return {n};
}

QList<PripravljenNalog> PripravaNalogov::sestavi_RSREF(const ParametriPriprave &p)
{
    const Money m = zubs::vZnesek(m_cnRV.scalar(
        QStringLiteral(
            "SELECT SUM(prometvp.vrednost) FROM prometvp INNER JOIN vp ON prometvp.vp = vp.sifra WHERE "
            "prometvp.status = 'O' AND prometvp.datumo = ? AND vp.tip = 'F'"),
        {m_datumo}));
    if (m <= Money())
        return {};
    PripravljenNalog n = prazen(QStringLiteral("00"), QStringLiteral("99-09"), p.vpref, p.kodaref, m);
    n.namen1 = QStringLiteral("REFUNDACIJE  ") + m_obdobje.left(3);
    n.dob1 = m_podjetje.naziv.left(30);
    n.dob2 = m_podjetje.kraj.left(30);
    n.dob3 = QString();
    n.zrdob = m_podjetje.ziro.left(16);
    n.model2 = QStringLiteral("00");
    n.modcifra2 = QStringLiteral("99-07 ");
    return {n};
}

IzidPriprave PripravaNalogov::pripravi(const ParametriPriprave &p, RegisterVirmanov &reg)
{
    using Vrsta = rv::Izid::Vrsta;
    IzidPriprave izid;
    // The result as it stands when the preparation stops.
    const auto zavrni = [&izid](Vrsta vrsta, const QString &besedilo, int znak, const QString &polje = {}) {
        static_cast<rv::Izid &>(izid) =
            rv::Izid::zavrnjen(vrsta, besedilo, QStringLiteral("Napaka"), znak, polje);
        return izid;
    };
    // The run date the operator typed has no run.
    if (!beriObracun(p.datumo))
        return zavrni(Vrsta::Vnos, QStringLiteral("Na ta datum ni obračuna!"), rv::sporocilo::OK,
                      QStringLiteral("Datumod"));
    if (!m_datumi.isValid())
        return zavrni(Vrsta::Podatki, QStringLiteral("Datum izplačila še ni definiran!"),
                      rv::sporocilo::Kriticno);
    struct Korak {
        bool vkljucen;
        QString naziv;
        std::function<QList<PripravljenNalog>()> sestavi;
        QDate datum;
    };
    const QDate datumPrispevkov = m_datump.isValid() ? m_datump : QDate::currentDate().addDays(6);
    QString zasebnik;
    if (p.prispevki) {
        const auto z =
            m_cnRV.query(QStringLiteral("SELECT oznaka FROM sifzaposleni WHERE razmerje = 'Z'")).rows;
        if (!z.isEmpty())
            zasebnik = z.first()[0].toString();
    }
    const Korak koraki[] = {
        {p.poBankah, QStringLiteral("Priprava nalogov po seznamih za banke"), [&] { return sestavi_RS1(p); },
         m_datumi},
        {p.naRacune, QStringLiteral("Priprava nalogov na račune zaposlenih"), [&] { return sestavi_RS2(p); },
         m_datumi},
        {p.prispevki, QStringLiteral("Priprava nalogov za prispevke in davke"),
         [&] { return zasebnik.isEmpty() ? sestavi_RS3(p) : sestavi_RS3sp(p, zasebnik); }, datumPrispevkov},
        {p.odtegljaji, QStringLiteral("Priprava nalogov za odtegljaje"), [&] { return sestavi_RS4(p); },
         m_datumi},
        {p.matGorDol, QStringLiteral("Mat. stroški gor/dol"), [&] { return sestavi_RSMAT(p); }, m_datumi},
        {p.refundacije, QStringLiteral("Refundacije"), [&] { return sestavi_RSREF(p); }, m_datumi},
    };
    db::Connection &gk = reg.cnGK();
    bool zadnjiPrazen = false, katerikoli = false;
    // The builders read the payroll only: they run before the ledger is locked, which
    // is then held just while one set takes the place of the other.
    struct Niz {
        int vrsta;
        QList<PripravljenNalog> nalogi;
        QDate datum;
    };
    QList<Niz> nizi;
    QList<int> vrste;
    QString korak;
    try {
        int vrsta = 0;
        for (const Korak &k : koraki) {
            ++vrsta;
            if (!k.vkljucen)
                continue;
            korak = k.naziv;
            nizi.append({vrsta, k.sestavi(), k.datum});
            vrste << vrsta;
            zadnjiPrazen = nizi.last().nalogi.isEmpty();
            katerikoli = true;
        }
        korak.clear();
        if (!vrste.isEmpty()) {
            reg.zagotoviPripravo();
            const QString obracun = m_datumo.toString(QStringLiteral("dd.MM.yyyy"));
            // The same run prepared twice would pay everyone twice.
            PrejsnjaPriprava prej = reg.prejsnjaPriprava(m_datumo, vrste);
            for (;;) {
                if (prej.vDatoteki > 0) {
                    return zavrni(Vrsta::Podatki,
                                  QStringLiteral(
                                      "Plačilni nalogi obračuna %1 izbranih vrst so že zapisani v datoteko "
                                      "za banko.\nDrugič jih ne pripravim, da ne bi bili plačani dvakrat; če "
                                      "jih je treba pripraviti znova, jih najprej izbrišite iz registra.")
                                      .arg(obracun),
                                  rv::sporocilo::Kriticno);
                }
                if (!prej.kljuci.isEmpty() &&
                    !(vprasaj &&
                      vprasaj(
                          QStringLiteral("Plačilni nalogi obračuna %1 izbranih vrst so že v registru in še "
                                         "niso zapisani v datoteko za banko.\nJih nadomestim z novimi? Če "
                                         "ne, se priprava ustavi in register ostane, kot je.")
                              .arg(obracun),
                          QStringLiteral("PRIPRAVA PLAČILNIH NALOGOV")))) {
                    izid.stanje = rv::Izid::Stanje::Zavrnjeno;
                    return izid;
                }
                // Another workstation may have prepared the run since: then it is asked again.
                const bool zamenjano = db::vTransakciji(gk, [&] {
                    const PrejsnjaPriprava zdaj = reg.prejsnjaPriprava(m_datumo, vrste);
                    if (!(zdaj == prej)) {
                        prej = zdaj;
                        return false;
                    }
                    reg.odstraniPripravo(m_datumo, vrste, prej.kljuci);
                    for (const Niz &n : nizi) {
                        QList<qlonglong> kljuci;
                        reg.prenesi(n.nalogi, n.datum, &kljuci);
                        reg.zabeleziPripravo(kljuci, m_datumo, n.vrsta);
                        izid.zapisov += int(n.nalogi.size());
                    }
                    return true;
                });
                if (zamenjano)
                    break;
            }
        }
    } catch (const db::DbError &e) {
        reg.seznamVsi();
        static_cast<rv::Izid &>(izid) = rv::Izid::neuspel(
            (korak.isEmpty() ? QStringLiteral("Plačilni nalogi niso pripravljeni.\n")
                             : QStringLiteral("Plačilni nalogi niso pripravljeni (%1).\n").arg(korak)) +
                e.description(),
            QStringLiteral("Napaka"), rv::sporocilo::Kriticno);
        return izid;
    }
    izid.prikaziRegister = !katerikoli || !zadnjiPrazen;
    return izid;
}

} // namespace payments
