#include "PrenosZaposlenega.h"

#include "IskalnikEvidenc.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "text/RWINI1.h"
#include "zub_doba.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace employees
{

namespace
{

QString niz(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The folder of a company: blank is the program folder; a name whose first "\"
// stands beyond its third character is relative to the program folder.
QString mapaPodjetja(const QString &vrednost, const QString &program)
{
    if (praznoPolje(vrednost))
        return program;
    QString m = vrednost;
    if (!m.endsWith(QLatin1Char('\\')) && !m.endsWith(QLatin1Char('/')))
        m += QLatin1Char('\\');
    const int prvi = m.indexOf(QLatin1Char('\\'));
    if (!m.startsWith(QLatin1Char('/')) && prvi > 2)
        m = program + m;
    return m;
}

struct Vrstica {
    QStringList imena;
    QVector<QVariant> vrednosti;
    QVariant vrednost(const QString &ime) const
    {
        for (int i = 0; i < imena.size(); ++i)
            if (imena[i].compare(ime, Qt::CaseInsensitive) == 0)
                return vrednosti.value(i);
        return {};
    }
};

QList<Vrstica> beri(db::Connection &cn, const QString &sql, const QVariantList &par)
{
    const db::QueryResult r = cn.query(sql, par);
    QStringList imena;
    for (const auto &c : r.columns)
        imena << c.name;
    QList<Vrstica> out;
    for (const auto &v : r.rows)
        out.append({imena, v});
    return out;
}

// Adds a copy of `vir` to `tabela`: every column of the target read by name from
// the source, except the excluded names and identity columns; `nastavi` then
// overrides columns by name.
void kopiraj(db::Connection &cilj, const QString &tabela, const Vrstica &vir, const QSet<QString> &izvzeti,
             const QList<QPair<QString, QVariant>> &nastavi)
{
    const db::QueryResult opis = cilj.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela));
    QStringList stolpci;
    QVariantList vrednosti;
    QHash<QString, int> mesto;
    for (const auto &c : opis.columns) {
        if (c.autoIncrement || izvzeti.contains(c.name.toUpper()))
            continue;
        mesto.insert(c.name.toUpper(), int(stolpci.size()));
        stolpci << c.name;
        vrednosti << vir.vrednost(c.name);
    }
    for (const auto &[ime, v] : nastavi) {
        const auto it = mesto.constFind(ime.toUpper());
        if (it != mesto.constEnd()) {
            vrednosti[*it] = v;
        } else {
            stolpci << ime;
            vrednosti << v;
        }
    }
    QStringList oklepaji, vprasaji;
    for (const QString &s : stolpci) {
        oklepaji << QLatin1Char('[') + s + QLatin1Char(']');
        vprasaji << QStringLiteral("?");
    }
    cilj.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabela, oklepaji.join(QLatin1Char(',')), vprasaji.join(QLatin1Char(','))),
                 vrednosti);
}

} // namespace

QString skrijGeslo(const QString &povezava)
{
    QStringList deli = povezava.split(QLatin1Char(';'));
    for (QString &d : deli) {
        const int enacaj = d.indexOf(QLatin1Char('='));
        if (enacaj < 0)
            continue;
        const QString kljuc = d.left(enacaj).trimmed().toUpper();
        if (kljuc.contains(QLatin1String("PASSWORD")) || kljuc == QLatin1String("PWD"))
            d = d.left(enacaj + 1) + QStringLiteral("***");
    }
    return deli.join(QLatin1Char(';'));
}

QList<PodjetjeVira> napolniPodjetja(const QString &programskaMapa)
{
    QString program = programskaMapa;
    if (!program.endsWith(QLatin1Char('/')) && !program.endsWith(QLatin1Char('\\')))
        program += QLatin1Char('/');
    QList<PodjetjeVira> out;
    QDir d(program);
    const QStringList datoteke = d.entryList(QDir::Files, QDir::Unsorted);
    for (const QString &ime : datoteke) {
        if (!ime.startsWith(QStringLiteral("rv"), Qt::CaseInsensitive) ||
            !ime.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
            continue;
        const QString f = program + ime;
        const QString rv = RWINI1::citajIni(QStringLiteral("POTI"), QStringLiteral("rv"), f);
        if (praznoPolje(rv))
            continue;
        QString firma = RWINI1::citajIni(QStringLiteral("POTI"), QStringLiteral("firma"), f);
        if (firma.isEmpty())
            firma = RWINI1::citajIni(QStringLiteral("PROGRAM"), QStringLiteral("firma"), f);
        QString mapa = RWINI1::citajIni(QStringLiteral("POTI"), QStringLiteral("delovni imenik"), f);
        if (mapa.isEmpty())
            mapa = RWINI1::citajIni(QStringLiteral("PROGRAM"), QStringLiteral("delovni imenik"), f);
        mapa = mapaPodjetja(mapa, program);
        QString cn = rv;
        cn.replace(QStringLiteral("Data source=RV.MDB"),
                   QStringLiteral("Data source=") + mapa + QStringLiteral("RV.MDB"));
        out.append({firma, cn});
        if (out.size() == 51)
            break;
    }
    return out;
}

IzidPrenosaZaposlenega prenesiZaposlenega(db::Connection &virPovezava, db::Connection &cilj,
                                          const ZahtevaPrenosa &z)
{
    IzidPrenosaZaposlenega izid;
    // The company in use chosen as the source: one connection, one transaction (vDvehTransakcijah).
    db::Connection &vir =
        (!virPovezava.filePath().isEmpty() && virPovezava.filePath() == cilj.filePath()) ? cilj : virPovezava;

    const QList<Vrstica> zaposleni =
        beri(vir, QStringLiteral("SELECT * FROM sifzaposleni WHERE oznaka = ?"), {z.zap});
    if (zaposleni.isEmpty()) {
        static_cast<rv::Izid &>(izid) = rv::Izid::zavrnjen(
            rv::Izid::Vrsta::Vnos, QStringLiteral("Zaposlenega s tako številko ni v šifrantu!"),
            QStringLiteral("Napaka"), rv::sporocilo::Kriticno, QStringLiteral("Zap"));
        return izid;
    }
    if (!cilj.query(QStringLiteral("SELECT oznaka FROM sifzaposleni WHERE oznaka = ?"), {z.novizap})
             .rows.isEmpty()) {
        static_cast<rv::Izid &>(izid) = rv::Izid::zavrnjen(
            rv::Izid::Vrsta::Vnos, QStringLiteral("Zaposleni s tako številko že obstaja v šifrantu!"),
            QStringLiteral("Napaka"), rv::sporocilo::Kriticno, QStringLiteral("novizap"));
        return izid;
    }
    const Vrstica &zap = zaposleni.first();

    int leta = zap.vrednost(QStringLiteral("ddizven_podjetja_let")).toInt();
    int meseci = zap.vrednost(QStringLiteral("ddizven_podjetja_mes")).toInt();
    int dnevi = zap.vrednost(QStringLiteral("ddizven_podjetja_dni")).toInt();
    const QDate prihod = zap.vrednost(QStringLiteral("prihod")).toDate();
    // Without either date the prior service brought in stays as it was.
    if (prihod.isValid() && z.izstop.isValid()) {
        int l = leta, m = meseci, d = dnevi;
        try {
            zub::izracunajDobo(prihod, z.izstop, l, m, d);
            leta = l;
            meseci = m;
            dnevi = d;
        } catch (const db::DbError &) {
        }
    }

    QList<QPair<QString, QVariant>> nastavi = {
        {QStringLiteral("oznaka"), z.novizap},
        {QStringLiteral("prihod"), z.vstop},
        {QStringLiteral("razmerje"), QStringLiteral("D")},
        {QStringLiteral("aktiven"), true},
        {QStringLiteral("ddizven_podjetja_let"), leta},
        {QStringLiteral("ddizven_podjetja_mes"), meseci},
        {QStringLiteral("ddizven_podjetja_dni"), dnevi},
        {QStringLiteral("vneseluporabnik"), z.uporabnik},
        {QStringLiteral("datum_vnosa"), z.cas},
    };
    if (!praznoPolje(z.strm))
        nastavi.append({QStringLiteral("strm"), z.strm});

    QList<Vrstica> odtegljaji;
    if (z.odtegljaji)
        for (const Vrstica &o :
             beri(vir, QStringLiteral("SELECT * FROM odtegdel WHERE delavec = ?"), {z.zap}))
            if (niz(o.vrednost(QStringLiteral("aktiven"))) == QLatin1String("D"))
                odtegljaji << o;

    const QString razmerje = niz(zap.vrednost(QStringLiteral("razmerje")));
    const bool zaprt = zap.vrednost(QStringLiteral("odhod")).toDate().isValid() &&
                       (razmerje == QLatin1String("N") || razmerje.isEmpty());

    // This company commits first: the source closes the employee only once this company holds
    // them (the same file is one transaction).
    db::vDvehTransakcijah(vir, cilj, [&] {
        kopiraj(cilj, QStringLiteral("sifzaposleni"), zap,
                {QStringLiteral("KLJUC"), QStringLiteral("UPSIZE_TS"), QStringLiteral("OZNAKA"),
                 QStringLiteral("ODHOD"), QStringLiteral("IDENT")},
                nastavi);
        for (const Vrstica &o : odtegljaji) {
            kopiraj(cilj, QStringLiteral("odtegdel"), o,
                    {QStringLiteral("KLJUC"), QStringLiteral("UPSIZE_TS"), QStringLiteral("DELAVEC")},
                    {{QStringLiteral("DELAVEC"), z.novizap},
                     {QStringLiteral("vneseluporabnik"), z.uporabnik},
                     {QStringLiteral("datum_vnosa"), z.cas}});
            vir.execute(
                QStringLiteral("UPDATE odtegdel SET aktiven = 'N', uporabnik = ?, datum_spremembe = ? "
                               "WHERE KLJUC = ?"),
                {z.uporabnik, z.cas, o.vrednost(QStringLiteral("KLJUC"))});
        }
        if (z.izstop.isValid() && !zaprt)
            vir.execute(QStringLiteral("UPDATE sifzaposleni SET odhod = ?, razmerje = 'N', aktiven = ?, "
                                       "uporabnik = ?, datum_spremembe = ? WHERE oznaka = ?"),
                        {z.izstop, false, z.uporabnik, z.cas, z.zap});
    });
    izid.odtegljajev = int(odtegljaji.size());

    // Codes of the new row this company's lists lack.
    const QList<Vrstica> nov =
        beri(cilj, QStringLiteral("SELECT * FROM sifzaposleni WHERE oznaka = ?"), {z.novizap});
    if (!nov.isEmpty()) {
        IskalnikEvidenc isk;
        const Vrstica &r = nov.first();
        const QString banka = niz(r.vrednost(QStringLiteral("Banka")));
        const QString bankanak = niz(r.vrednost(QStringLiteral("bankanak")));
        const QString strm = niz(r.vrednost(QStringLiteral("strm")));
        const QString relacija = niz(r.vrednost(QStringLiteral("relacija")));
        const QString razred = niz(r.vrednost(QStringLiteral("razred")));
        const QString pozor = QStringLiteral("Pozor");
        // A code to mend warns (and beeps); a missing route or class is only an error to note.
        auto opozori = [&izid](const QString &besedilo, const QString &naslov, bool popravi) {
            izid.dodaj(rv::Izid::Vrsta::Podatki, besedilo, naslov,
                       popravi ? rv::sporocilo::Opozorilo : rv::sporocilo::Kriticno);
        };
        if (!praznoPolje(banka) && !isk.najdi(QStringLiteral("najdiPartnerja"), banka))
            opozori(QStringLiteral("Banka s številko ") + banka +
                        QStringLiteral(" ne obstaja v šifrantu poslovnih partnerjev. Popravi!"),
                    pozor, true);
        if (bankanak != banka && !praznoPolje(bankanak) &&
            !isk.najdi(QStringLiteral("najdiPartnerja"), bankanak))
            opozori(QStringLiteral("Banka nakazila s številko ") + bankanak +
                        QStringLiteral(" ne obstaja v šifrantu poslovnih partnerjev. Popravi!"),
                    pozor, true);
        if (!praznoPolje(strm) && !isk.najdi(QStringLiteral("najdiNalog"), strm))
            opozori(QStringLiteral("STRM ") + strm + QStringLiteral(" ne obstaja v šifrantu. Popravi!"),
                    pozor, true);
        if (!praznoPolje(relacija) && !isk.najdi(QStringLiteral("najdiRelacijo"), relacija))
            opozori(QStringLiteral("Relacija ") + relacija + QStringLiteral(" ne obstaja v šifrantu!"),
                    QStringLiteral("Napaka"), false);
        if (!praznoPolje(razred) && !isk.najdi(QStringLiteral("najdiRazred"), razred))
            opozori(QStringLiteral("Tarifni razred ") + razred + QStringLiteral(" ne obstaja v šifrantu!"),
                    QStringLiteral("Napaka"), false);
        for (const Vrstica &o : odtegljaji) {
            const QString prejemnik = niz(o.vrednost(QStringLiteral("prejemnik")));
            const QString sifra = niz(o.vrednost(QStringLiteral("sifra")));
            // Looked up even when empty, as the look-up answers for an empty code on this back end.
            if (!isk.najdi(QStringLiteral("najdiPartnerja"), prejemnik, true))
                opozori(QStringLiteral("Prejemnik odtegljaja s številko ") + prejemnik +
                            QStringLiteral(" ne obstaja v šifrantu poslovnih partnerjev. Popravi!"),
                        pozor, true);
            if (!isk.najdi(QStringLiteral("najdiOdteg"), sifra, true))
                opozori(QStringLiteral("Šifra odtegljaja ") + sifra +
                            QStringLiteral(" ne obstaja v šifrantu! Popravi!"),
                        pozor, true);
        }
    }
    return izid;
}

} // namespace employees
