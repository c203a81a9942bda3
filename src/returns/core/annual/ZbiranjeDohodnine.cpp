#include "annual/ZbiranjeDohodnine.h"

#include "calc/Obracuni.h"

#include "db/Connection.h"
#include "text/zubs_text.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <optional>
#include <tuple>

namespace returns::annual
{

namespace
{

// An advance's lines and rows are copied into the salary run that follows it, so the same income
// stands under both dates: the year holds each amount once, under the run that paid it.
const QString kBrezKopijPredujma = QStringLiteral(" AND ") + payroll::calc::brezKopijPredujma();

bool prazenZbir(const QString &t)
{
    return t.isEmpty() || t == QLatin1String(" ");
}

bool vObsegu(const QString &vrednost, const QString &od, const QString &doV)
{
    if (prazenZbir(od))
        return true;
    if (prazenZbir(doV))
        return vrednost == od;
    return vrednost >= od && vrednost <= doV;
}

Money zaokrozi(const QVariant &v)
{
    return zubs::vZnesek(v).round(2, Money::Rounding::HalfEven);
}

struct VrsticaZbira {
    QString delavec, vd, opis, rezident, davcna, ime, priimek;
    QDate datumo;
    QVariant datump;
    Money znesek, norm, prisp, doh;
};

struct SkupinaDoh {
    QString sifraobr, naziv;
};

class Zbiralec
{
public:
    Zbiralec(db::Connection &cn, const NastavitveZbiranja &n) : m_cn(cn), m_n(n)
    {
        m_do = n.doDatuma.isValid() ? n.doDatuma : n.od;
        m_datumoddo = n.od.toString(QStringLiteral("ddMMyyyy")) + m_do.toString(QStringLiteral("ddMMyyyy"));
        for (const auto &r : cn.query(QStringLiteral("SELECT sifra, sifraobr, Naziv FROM doh")).rows)
            m_skupine.insert(zubs::vNiz(r[0]), {zubs::vNiz(r[1]), zubs::vNiz(r[2])});
        for (const auto &r : cn.query(QStringLiteral("SELECT datumo, datump FROM datumobr")).rows)
            m_obracuni.insert(r[0].toDate(), r[1]);
        izkljucitve();
    }

    void zaposleni(const QVector<QVariant> &z, IzidZbiranja &izid)
    {
        m_oznaka = zubs::vNiz(z[0]);
        m_priimek = zubs::vNiz(z[1]);
        m_ime = zubs::vNiz(z[2]);
        m_rezident = zubs::vLogicno(z[4]) ? QStringLiteral("N") : QStringLiteral("R");
        m_davcna = zubs::vNiz(z[5]).trimmed().right(8);

        QVariantList p{m_oznaka, m_n.od, m_do};
        QString sql =
            QStringLiteral("SELECT max(sk_za_doh), max(datumo), sum(vrednost+neizplacano) FROM prometvp "
                           "WHERE status='O' AND delavec=? AND datumo>=? AND datumo<=?") +
            kBrezKopijPredujma;
        for (const QString &vp : m_izlocenaVP) {
            sql += QStringLiteral(" AND vp<>?");
            p << vp;
        }
        for (const auto &r : m_cn.query(sql + QStringLiteral(" GROUP BY sk_za_doh, datumo"), p).rows) {
            const QString sdoh = zubs::vNiz(r[0]);
            const Money v = zubs::vZnesek(r[2]);
            if (sdoh > QLatin1String("0") && v > Money())
                zapisi_doh(sdoh, r[1].toDate(), v, Money(), Money(), izid);
        }
        prispevki(QStringLiteral("(tip='1' OR tip='3') AND sifra<>'15' AND sifra<>'16'"), false, izid);
        prispevki(QStringLiteral("tip='5'"), true, izid);
        pogodbe();
    }

    int zapisi()
    {
        const QDateTime zdaj = QDateTime::currentDateTime();
        for (const VrsticaZbira &v : std::as_const(m_vrstice))
            m_cn.execute(
                QStringLiteral("INSERT INTO dohodnina (DELAVEC, VD, datumo, datump, datumoddo, opis, znesek, "
                               "norm, prisp, doh, sam, rezident, davcna, ime, priimek, uporabnik, "
                               "datum_spremembe) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                {v.delavec, v.vd, v.datumo, v.datump, m_datumoddo, v.opis, v.znesek.toVariant(),
                 v.norm.toVariant(), v.prisp.toVariant(), v.doh.toVariant(), v.rezident, v.davcna, v.ime,
                 v.priimek, m_n.uporabnik, zdaj});
        return int(m_vrstice.size());
    }

private:
    void izkljucitve()
    {
        if (m_n.ChkIM)
            for (const auto &r :
                 m_cn.query(QStringLiteral("SELECT DISTINCT sk_prisp FROM vp WHERE bon='I' OR bon='M'")).rows)
                m_izlocenaSk << zubs::vNiz(r[0]);
        // Only the first pay type of each kind leaves the gross income.
        for (const char *bon : {"I", "M"}) {
            const auto r =
                m_cn.query(QStringLiteral("SELECT sifra FROM vp WHERE bon=?"), {QString::fromLatin1(bon)});
            if (!r.rows.isEmpty())
                m_izlocenaVP << zubs::vNiz(r.rows[0][0]);
        }
    }

    void prispevki(const QString &vrsta, bool davek, IzidZbiranja &izid)
    {
        QVariantList p{m_oznaka, m_n.od, m_do};
        QString sql =
            QStringLiteral("SELECT max(sk_za_doh), max(datumo), sum(vrednost+IIf(neplacano IS NULL,0,"
                           "neplacano)) FROM prometp WHERE status='O' AND delavec=? AND datumo>=? AND "
                           "datumo<=? AND ") +
            vrsta + kBrezKopijPredujma;
        for (const QString &sk : m_izlocenaSk) {
            sql += QStringLiteral(" AND sk_prisp<>?");
            p << sk;
        }
        for (const auto &r : m_cn.query(sql + QStringLiteral(" GROUP BY sk_za_doh, datumo"), p).rows) {
            QString sdoh = zubs::vNiz(r[0]);
            if (sdoh < QLatin1String("0"))
                sdoh = QStringLiteral("10");
            const Money v = zubs::vZnesek(r[2]);
            if (v > Money())
                zapisi_doh(sdoh, r[1].toDate(), Money(), davek ? Money() : v, davek ? v : Money(), izid);
        }
    }

    VrsticaZbira &vrstica(const QString &vd, const QDate &datumo, bool *nova)
    {
        const auto kljuc = std::make_tuple(m_oznaka, vd, datumo);
        auto it = m_kljuci.find(kljuc);
        *nova = it == m_kljuci.end();
        if (!*nova)
            return m_vrstice[it.value()];
        VrsticaZbira v;
        v.delavec = m_oznaka;
        v.vd = vd;
        v.datumo = datumo;
        v.rezident = m_rezident;
        v.davcna = m_davcna;
        v.ime = m_ime.left(20);
        v.priimek = m_priimek.left(20);
        m_kljuci.insert(kljuc, int(m_vrstice.size()));
        m_vrstice << v;
        return m_vrstice.last();
    }

    void zapisi_doh(const QString &sdoh, const QDate &dat, Money vrednost, Money prisp, Money doh,
                    IzidZbiranja &izid)
    {
        const auto skupina = m_skupine.constFind(sdoh);
        const QString oseba = m_priimek + QLatin1Char(' ') + m_ime;
        if (skupina == m_skupine.cend()) {
            izid.sporocila << QStringLiteral("ŠIFRA DOHODNINE (") + sdoh +
                                  QStringLiteral(
                                      ") ne obstaja v šifrantu! V PODATKIH SO NAPAKE - za zaposlenega: ") +
                                  oseba + QStringLiteral("  - DOHODEK BO MANJKAL !!!");
            return;
        }
        const auto obracun = m_obracuni.constFind(dat);
        if (obracun == m_obracuni.cend()) {
            const QString d = dat.toString(QStringLiteral("dd.MM.yy"));
            izid.sporocila << QStringLiteral("OBRAČUN NA DAN (") + d +
                                  QStringLiteral(
                                      ") ne obstaja v tabeli obračunov! V PODATKIH SO NAPAKE - datum: ") +
                                  d;
            return;
        }
        if (prazenZbir(skupina->sifraobr)) {
            izid.sporocila << QStringLiteral("ŠIFRA DOHODNINE (") + sdoh +
                                  QStringLiteral(
                                      ") nima podatka o šifri za obrazec! V PODATKIH SO NAPAKE - za "
                                      "zaposlenega: ") +
                                  oseba + QStringLiteral("  - DOHODEK BO MANJKAL !!!");
            return;
        }
        bool nova = false;
        VrsticaZbira &v = vrstica(skupina->sifraobr, dat, &nova);
        if (nova) {
            v.datump = obracun.value();
            v.opis = skupina->naziv;
        }
        v.znesek += vrednost.round(2, Money::Rounding::HalfEven);
        v.prisp += prisp.round(2, Money::Rounding::HalfEven);
        v.doh += doh.round(2, Money::Rounding::HalfEven);
    }

    void pogodbe()
    {
        const auto r =
            m_cn.query(QStringLiteral("SELECT max(sd), max(datumo), sum(znesek), sum(normirani), "
                                      "max(datumi) FROM rek2 WHERE delavec=? AND datumo>=? AND datumo<=? "
                                      "GROUP BY sd, datumo"),
                       {m_oznaka, m_n.od, m_do});
        for (const auto &g : r.rows) {
            const QString sd = zubs::vNiz(g[0]);
            const auto skupina = m_skupine.constFind(sd);
            if (!(zubs::vZnesek(g[2]) > Money()) || skupina == m_skupine.cend())
                continue;
            const QDate datumo = g[1].toDate();
            auto vsota = [&](const QString &vrsta) {
                return zaokrozi(
                    m_cn.scalar(QStringLiteral("SELECT sum(znesek) FROM rek2promet WHERE delavec=? AND "
                                               "datumo=? AND sd=? AND ") +
                                    vrsta,
                                {m_oznaka, datumo, sd}));
            };
            const Money prisp = vsota(QStringLiteral("(tip='1' OR tip='3')"));
            const Money doh = vsota(QStringLiteral("tip='5'"));
            const QString vd = prazenZbir(skupina->sifraobr) ? sd : skupina->sifraobr;
            bool nova = false;
            VrsticaZbira &v = vrstica(vd, datumo, &nova);
            if (nova) {
                v.datump = g[4];
                v.opis = skupina->naziv;
            }
            v.znesek += zaokrozi(g[2]);
            v.prisp += prisp;
            v.doh += doh;
            // Income of codes 2xxx carries no standardised costs.
            v.norm = vd.startsWith(QLatin1Char('2')) ? Money() : v.norm + zaokrozi(g[3]);
        }
    }

    db::Connection &m_cn;
    const NastavitveZbiranja &m_n;
    QDate m_do;
    QString m_datumoddo;
    QHash<QString, SkupinaDoh> m_skupine;
    QMap<QDate, QVariant> m_obracuni;
    QStringList m_izlocenaSk, m_izlocenaVP;
    QString m_oznaka, m_priimek, m_ime, m_rezident, m_davcna;
    QMap<std::tuple<QString, QString, QDate>, int> m_kljuci;
    QList<VrsticaZbira> m_vrstice;
};

} // namespace

bool OKPAR(const NastavitveZbiranja &n, const QString &TDELAVEC, const QString &TSTRM)
{
    return vObsegu(TDELAVEC, n.zapOd, n.zapDo) && vObsegu(TSTRM, n.strmOd, n.strmDo);
}

IzidZbiranja sestaviRS(db::Connection &cn, const NastavitveZbiranja &n,
                       const std::function<bool(const QString &)> &napredek)
{
    IzidZbiranja izid;
    const QDate doD = n.doDatuma.isValid() ? n.doDatuma : n.od;
    const bool vsi = prazenZbir(n.zapOd) && prazenZbir(n.strmOd);
    // The operator's cancel, thrown so that the gathering rolls back.
    struct Preklic {
    };
    try {
        db::vTransakciji(cn, [&] {
            Zbiralec z(cn, n);
            if (vsi)
                cn.execute(QStringLiteral("DELETE FROM dohodnina WHERE datumo>=? AND datumo<=?"),
                           {n.od, doD});
            const auto zaposleni =
                cn.query(QStringLiteral("SELECT oznaka, priimek, ime, strm, nerezident, davcna "
                                        "FROM sifzaposleni ORDER BY priimek, oznaka"));
            for (const auto &r : zaposleni.rows) {
                const QString oznaka = zubs::vNiz(r[0]);
                if (!OKPAR(n, oznaka, zubs::vNiz(r[3])))
                    continue;
                if (napredek && !napredek(oznaka))
                    throw Preklic{};
                // With a range, only the gathered employees' rows of the period are rebuilt.
                if (!vsi)
                    cn.execute(
                        QStringLiteral("DELETE FROM dohodnina WHERE DELAVEC=? AND datumo>=? AND datumo<=?"),
                        {oznaka, n.od, doD});
                z.zaposleni(r, izid);
                ++izid.zaposlenih;
            }
            izid.vrstic = z.zapisi();
        });
    } catch (const Preklic &) {
        izid.stanje = IzidZbiranja::Stanje::Preklicano;
    } catch (const std::exception &e) {
        izid = IzidZbiranja();
        izid.stanje = IzidZbiranja::Stanje::Napaka;
        izid.napaka = QString::fromUtf8(e.what());
    }
    return izid;
}

} // namespace returns::annual
