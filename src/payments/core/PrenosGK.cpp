#include "PrenosGK.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "text/zubs_text.h"
#include "zub_datum.h"

namespace payments
{

namespace
{

using Vrsta = rv::Izid::Vrsta;

QVariant kvecjemu(const QString &s)
{
    const QString t = s.trimmed();
    return t > QLatin1String(" ") ? QVariant(t) : QVariant();
}

} // namespace

IzidPrenosa prenesiVGlavnoKnjigo(db::Connection &cnGK, const QList<VrsticaTemeljnice> &vrstice,
                                 const QString &temeljnica, const QDate &datumKnj, bool eur)
{
    const QString st = temeljnica.trimmed();
    if (st.isEmpty())
        return rv::Izid::zavrnjen(Vrsta::Vnos, QStringLiteral("Temeljnica še ni definirana!"),
                                  QStringLiteral("Nepopolni podatki za prenos"));
    try {
        // The period is checked again here: the date box may never have been visited.
        const bool vObdobju = datumKnj.isValid() && zub::preveriObdobje(datumKnj, [&] {
                                  QList<zub::ObdobjeVrstica> out;
                                  cnGK.queryCells(QStringLiteral("SELECT Datumod, Datumdo FROM obdobje"))
                                      .table.forEachRow([&](const db::Cell *v) {
                                          out.append({v[0].toVariant(), v[1].toVariant()});
                                      });
                                  return out;
                              });
        if (!vObdobju)
            return rv::Izid::zavrnjen(Vrsta::Vnos, QStringLiteral("Datum ni znotraj knjžnega obdobja!"),
                                      QStringLiteral("Napačen datum"), rv::sporocilo::OK,
                                      QStringLiteral("Datumdok"));
    } catch (const db::DbError &e) {
        return rv::Izid::neuspel(e.description(), QStringLiteral("Napaka"));
    }
    IzidPrenosa izid;
    izid.dodaj(Vrsta::Obvestilo, QStringLiteral("PRENOS JE KONČAN"), QStringLiteral("PRENOS V GLAVNO KNJIGO"),
               rv::sporocilo::Informacija);
    if (vrstice.isEmpty())
        return izid;

    // The same lines posted once already under this number.
    int enakih = 0;
    for (const VrsticaTemeljnice &v : vrstice) {
        const QVariant n = cnGK.scalar(
            QStringLiteral(
                "SELECT COUNT(*) FROM promet WHERE temeljnica = ? AND Izvor = 'O' AND Dur = ? AND "
                "COALESCE(konto, '') = ? AND COALESCE(strm, '') = ? AND COALESCE(debet, 0) = ? AND "
                "COALESCE(kredit, 0) = ?"),
            {st, v.datum, v.konto.trimmed(), v.strm.trimmed(), v.breme.toDouble(), v.dobro.toDouble()});
        if (n.toLongLong() > 0)
            ++enakih;
    }
    if (enakih == vrstice.size())
        return rv::Izid::zavrnjen(
            Vrsta::Podatki, QStringLiteral("Temeljnica ") + st + QStringLiteral(" že vsebuje te vrstice."),
            QStringLiteral("PRENOS V GLAVNO KNJIGO"));

    const QString valuta = eur ? QStringLiteral("EUR") : QStringLiteral("SIT");
    try {
        db::vTransakciji(cnGK, [&] {
            if (cnGK.scalar(QStringLiteral("SELECT COUNT(*) FROM temelj WHERE temeljnica = ?"), {st})
                    .toLongLong() == 0)
                cnGK.execute(QStringLiteral(
                                 "INSERT INTO temelj (temeljnica, datum, debet, kredit) VALUES (?, ?, 0, 0)"),
                             {st, datumKnj});
            Money debet, kredit;
            for (const VrsticaTemeljnice &v : vrstice) {
                cnGK.execute(QStringLiteral(
                                 "INSERT INTO promet (konto, Dur, datumknj, opis, Status, temeljnica, strm, "
                                 "debet, Idepa, stevdok, tujavaluta, Tecaj, kredit, SITkredit, SITdebet, "
                                 "Izvor) VALUES (?, ?, ?, ?, 'P', ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 'O')"),
                             {v.konto.trimmed(), v.datum, datumKnj, v.opis.trimmed(), st, kvecjemu(v.strm),
                              v.breme.toDouble(), kvecjemu(zubs::vNiz(v.idepa)),
                              kvecjemu(zubs::vNiz(v.stevdok)), valuta, v.dobro.toDouble(), v.dobro.toDouble(),
                              v.breme.toDouble()});
                debet += v.breme;
                kredit += v.dobro;
                ++izid.vrstic;
            }
            cnGK.execute(QStringLiteral(
                             "UPDATE temelj SET debet = COALESCE(debet, 0) + ?, kredit = COALESCE(kredit, 0) "
                             "+ ? WHERE temeljnica = ?"),
                         {debet.toDouble(), kredit.toDouble(), st});
        });
    } catch (const db::DbError &e) {
        return rv::Izid::neuspel(QStringLiteral("Pri prenosu je prišlo do napake!\r\n") + e.description(),
                                 QStringLiteral("Napaka"));
    }
    return izid;
}

} // namespace payments
