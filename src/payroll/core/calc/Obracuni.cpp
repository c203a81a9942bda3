#include "Obracuni.h"

#include "IzracunPlace.h"
#include "db/Connection.h"

namespace payroll::calc
{

namespace
{
QDate predobracunTeka(db::Connection &cn, const QDate &datumo)
{
    const auto r = cn.query(QStringLiteral("SELECT predobracun FROM datumobr WHERE datumo = ?"), {datumo});
    if (r.rows.isEmpty())
        throw NapakaIzracuna(QStringLiteral("Na ta datum ni obračuna!"));
    QDate d = r.rows[0][0].toDate();
    if (!d.isValid())
        d = QDate::fromString(r.rows[0][0].toString().left(10), Qt::ISODate);
    if (!d.isValid())
        throw NapakaIzracuna(QStringLiteral("Obračun nima vpisanega predobračuna!"));
    return d;
}
} // namespace

int pripis_akontacije(db::Connection &cn, const QDate &datumo)
{
    const QDate prej = predobracunTeka(cn, datumo);
    return db::vTransakciji(cn, [&] {
        // A second copy replaces the first one.
        cn.execute(QStringLiteral("DELETE FROM prometvp WHERE datumo = ? AND tipobracuna = 'A'"), {datumo});
        cn.execute(QStringLiteral("DELETE FROM prometp WHERE datumo = ? AND tipobracuna = 'A'"), {datumo});
        const int n = cn.execute(
            QStringLiteral(
                "INSERT INTO prometvp (delavec, datumo, vp, ur, dni, procent, vrednost, osnova, neizplacano, "
                "urna, "
                "vnesenaurna, tock, vredtock, nalog, status, tipobracuna, sk_prisp, sk_za_doh, "
                "vneseluporabnik, "
                "datum_vnosa, uporabnik, datum_spremembe) "
                "SELECT delavec, ?, vp, ur, dni, procent, vrednost, osnova, neizplacano, urna, vnesenaurna, "
                "tock, "
                "vredtock, nalog, status, 'A', sk_prisp, sk_za_doh, vneseluporabnik, datum_vnosa, uporabnik, "
                "datum_spremembe FROM prometvp WHERE datumo = ? ORDER BY delavec, vp, kljuc"),
            {datumo, prej});
        cn.execute(
            QStringLiteral(
                "INSERT INTO prometp (delavec, datumo, sifra, tip, status, tipobracuna, osnova, vrednost, "
                "neplacano, procent, olajsava, ben, sk_za_doh, sk_prisp, nalog, obcina, uporabnik, "
                "datum_spremembe) "
                "SELECT delavec, ?, sifra, tip, status, 'A', osnova, vrednost, neplacano, procent, "
                "olajsava, ben, sk_za_doh, sk_prisp, nalog, obcina, uporabnik, datum_spremembe "
                "FROM prometp WHERE datumo = ?"),
            {datumo, prej});
        return n;
    });
}

int storno_pripisa(db::Connection &cn, const QDate &datumo)
{
    return db::vTransakciji(cn, [&] {
        const int n = cn.execute(
            QStringLiteral("DELETE FROM prometvp WHERE datumo = ? AND tipobracuna = 'A'"), {datumo});
        cn.execute(QStringLiteral("DELETE FROM prometp WHERE datumo = ? AND tipobracuna = 'A'"), {datumo});
        return n;
    });
}

bool imaKnjizeneOdtegljaje(db::Connection &cn, const QDate &datumo)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM prometo WHERE datumo = ?"), {datumo}).toLongLong() >
           0;
}

void brisiObracun(db::Connection &cn, const QDate &datumo)
{
    db::vTransakciji(cn, [&] {
        for (const char *t : {"prometvp", "prometd", "prometp", "prometo"})
            cn.execute(QStringLiteral("DELETE FROM %1 WHERE datumo = ?").arg(QLatin1String(t)), {datumo});
        cn.execute(QStringLiteral("DELETE FROM odpp WHERE datum = ?"), {datumo});
        cn.execute(QStringLiteral("DELETE FROM datumobr WHERE datumo = ?"), {datumo});
        return 0;
    });
}

void spremeniDatumObracuna(db::Connection &cn, const QDate &stari, const QDate &novi, bool tudiPodatke)
{
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM datumobr WHERE datumo = ?"), {novi}).toLongLong() > 0)
        throw NapakaIzracuna(QStringLiteral("Obračun s tem datumom že obstaja!"));
    db::vTransakciji(cn, [&] {
        cn.execute(QStringLiteral("UPDATE datumobr SET datumo = ? WHERE datumo = ?"), {novi, stari});
        if (tudiPodatke) {
            const QStringList tabele = cn.tableNames();
            for (const char *t : {"prometvp", "prometd", "prometp", "prometo", "strmprometvp", "strmprometd",
                                  "strmprometp", "strmprometo"})
                if (tabele.contains(QLatin1String(t), Qt::CaseInsensitive))
                    cn.execute(
                        QStringLiteral("UPDATE %1 SET datumo = ? WHERE datumo = ?").arg(QLatin1String(t)),
                        {novi, stari});
            cn.execute(QStringLiteral("UPDATE odpp SET datum = ? WHERE datum = ?"), {novi, stari});
        }
        return 0;
    });
}

QString brezKopijPredujma()
{
    return QStringLiteral("(COALESCE(tipobracuna, '') <> 'A' OR datumo IN "
                          "(SELECT datumo FROM datumobr WHERE UPPER(COALESCE(TIP, 'P')) = 'A'))");
}

} // namespace payroll::calc
