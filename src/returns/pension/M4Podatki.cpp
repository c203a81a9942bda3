#include "M4Podatki.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqliteFunctions.h"

#include <QHash>

namespace returns::pension
{

namespace
{

bool niPrazno(const QString &s)
{
    return s > QStringLiteral(" ");
}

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

QString kljucM4(const QVariant &v)
{
    return v.toString().toCaseFolded();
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

} // namespace

Pogoj pogojObdobja(const IzborM4 &izbor)
{
    if (izbor.doDatuma.isValid())
        return {QStringLiteral("datumo >= ? AND datumo <= ?"), {izbor.odDatuma, izbor.doDatuma}};
    if (izbor.odDatuma.isValid())
        return {QStringLiteral("datumo = ?"), {izbor.odDatuma}};
    return {QStringLiteral("true"), {}};
}

Pogoj pogojZaposlenih(const IzborM4 &izbor)
{
    Pogoj p{QStringLiteral("true"), {}};
    if (niPrazno(izbor.zap0)) {
        if (!niPrazno(izbor.zap1)) {
            p.sql += QStringLiteral(" AND oznaka = ?");
            p.vrednosti << izbor.zap0;
        } else {
            p.sql += QStringLiteral(" AND oznaka >= ? AND oznaka <= ?");
            p.vrednosti << izbor.zap0 << izbor.zap1;
        }
    }
    if (niPrazno(izbor.enota)) {
        p.sql += QStringLiteral(" AND usposobljenost = ?");
        p.vrednosti << izbor.enota;
    }
    if (niPrazno(izbor.strm0)) {
        if (!niPrazno(izbor.strm1)) {
            p.sql += QStringLiteral(" AND strm = ?");
            p.vrednosti << izbor.strm0;
        } else {
            p.sql += QStringLiteral(" AND strm >= ? AND strm <= ?");
            p.vrednosti << izbor.strm0 << izbor.strm1;
        }
    }
    return p;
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
                izid.stanje = IzidM4::Preklicano;
                return izid;
            }
        }

        // The pay types' classes, and the period's lines and contributions read once, per employee.
        QHash<QString, VrstaM4> vrste;
        for (const auto &r : cnBranje.query(QStringLiteral("SELECT sifra, m4, TIP FROM vp")).rows)
            vrste.insert(kljucM4(r[0]), {r[1].toString().toUpper(), r[2].toString().toUpper()});

        const Pogoj obdobje = pogojObdobja(izbor);
        QHash<QString, VsoteM4> vsote;
        for (const auto &r : cnBranje
                                 .query(QStringLiteral("SELECT delavec, vp, ur, vrednost, neizplacano FROM "
                                                       "prometvp WHERE status = 'O' AND ") +
                                            obdobje.sql,
                                        obdobje.vrednosti)
                                 .rows) {
            const auto vrsta = vrste.constFind(kljucM4(r[1]));
            if (vrsta == vrste.cend())
                continue;
            VsoteM4 &v = vsote[kljucM4(r[0])];
            const Money ur = Money::fromVariant(r[2]);
            if (vrsta->razred == QLatin1String("R")) {
                if (vrsta->tip != QLatin1String("D"))
                    v.redne += ur;
                v.placa += Money::fromVariant(r[3]) + Money::fromVariant(r[4]);
            } else if (vrsta->razred == QLatin1String("P")) {
                v.nadure += ur;
                v.placa += Money::fromVariant(r[3]);
            } else if (vrsta->razred == QLatin1String("B")) {
                v.nadomestilo += ur;
            }
        }
        const QString izbiraPrispevkov =
            podatki.iniM4VP == QLatin1String("%")
                ? QStringLiteral("(PROCENT = 15.5 OR PROCENT = 8.85 OR sifra IN ('15', '16', '80'))")
                : QStringLiteral("sifra IN ('02', '06', '15', '16', '80')");
        QHash<QString, Money> prispevki;
        for (const auto &r :
             cnBranje
                 .query(QStringLiteral("SELECT delavec, sifra, vrednost, neplacano FROM prometp "
                                       "WHERE status = 'O' AND ") +
                            izbiraPrispevkov + QStringLiteral(" AND ") + obdobje.sql,
                        obdobje.vrednosti)
                 .rows) {
            // Code 80 is read with the others but is no contribution of the form.
            if (r[1].toString() < QLatin1String("80"))
                prispevki[kljucM4(r[0])] += Money::fromVariant(r[2]) + Money::fromVariant(r[3]);
        }

        const Pogoj zaposleni = pogojZaposlenih(izbor);
        const auto delavci =
            cnBranje.query(QStringLiteral("SELECT oznaka, priimek, ime, emso, prihod, odhod, usposobljenost, "
                                          "letoosnove FROM sifzaposleni WHERE ") +
                               zaposleni.sql + QStringLiteral(" ORDER BY priimek, oznaka"),
                           zaposleni.vrednosti);

        const double tedenskiskladur = steviloNaZacetku(podatki.urTeden);
        const double letniskladur = steviloNaZacetku(podatki.urLeto);
        QHash<QString, QString> regstevEnot;
        db::Connection::Kept vstavi(QStringLiteral(
            "INSERT INTO m4 (LETO, tipvrstice, regstev, emso, priimek, ime, oznaka, tedenskiskladur, "
            "letniskladur, obdobjeod, obdobjedo, sturrednodelo, stNadur, znesekplacaosnova, znesekprispevek, "
            "sturnadomestilo1, letonadomestilo1) VALUES (?, 'O', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"));

        cnRV.beginTrans();
        try {
            cnRV.execute(QStringLiteral("DELETE FROM m4 WHERE LETO = ?"), {leto});
            for (const auto &d : delavci.rows) {
                if (klic.obdelajDogodke)
                    klic.obdelajDogodke();
                const QString kljuc = kljucM4(d[0]);
                const VsoteM4 v = vsote.value(kljuc);
                if (v.nadomestilo + v.placa <= Money())
                    continue;
                QDate od = izbor.odDatuma, doD = konec;
                const QDate prihod = datumM4(d[4]), odhod = datumM4(d[5]);
                if (prihod.isValid() && prihod > izbor.odDatuma && prihod <= konec)
                    od = prihod;
                if (odhod.isValid() && odhod >= izbor.odDatuma && odhod < konec)
                    doD = odhod;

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
            }
            cnRV.commitTrans();
        } catch (...) {
            cnRV.rollbackTrans();
            throw;
        }
    } catch (const db::DbError &e) {
        izid.stanje = IzidM4::Napaka;
        izid.vrstic = 0;
        izid.napaka = e.description();
    }
    return izid;
}

} // namespace returns::pension
