#include "annual/DohodninaZapis.h"

#include "CelaDatoteka.h"
#include "Paths.h"
#include "db/Connection.h"
#include "text/zubs_text.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"
#include "zub_edavki.h"

#include <QFile>

namespace returns::annual
{

QList<VrsticaDohodnine> beriDohodnino(db::Connection &cn, const QDate &od, const QDate &doDatuma,
                                      bool virodiv)
{
    const QString izbor =
        virodiv ? QStringLiteral("LEFT(VD,1)='5'") : QStringLiteral("(VD IS NULL OR LEFT(VD,1)<>'5')");
    const auto r = cn.query(QStringLiteral("SELECT DELAVEC, datumo, VD, davcna, rezident, ime, priimek, "
                                           "znesek, norm, prisp, doh, sam FROM dohodnina WHERE ") +
                                izbor +
                                QStringLiteral(" AND datumo>=? AND datumo<=? "
                                               "ORDER BY davcna, rezident, VD, datumo, DELAVEC"),
                            {od, doDatuma.isValid() ? doDatuma : od});
    QList<VrsticaDohodnine> vrstice;
    vrstice.reserve(r.rows.size());
    for (const auto &c : r.rows) {
        VrsticaDohodnine v;
        v.delavec = c[0].toString();
        v.datumo = c[1].toDate();
        v.vd = c[2];
        v.davcna = c[3];
        v.rezident = c[4];
        v.ime = c[5];
        v.priimek = c[6];
        v.znesek = c[7];
        v.norm = c[8];
        v.prisp = c[9];
        v.doh = c[10];
        v.sam = c[11];
        vrstice << v;
    }
    return vrstice;
}

void zapisiNicle(db::Connection &cn, const QList<VrsticaDohodnine> &vrstice)
{
    if (vrstice.isEmpty())
        return;
    db::vTransakciji(cn, [&] {
        // The row by the table's key (DELAVEC, VD, datumo), which the gathering keeps unique.
        for (const VrsticaDohodnine &v : vrstice)
            cn.execute(
                QStringLiteral("UPDATE dohodnina SET znesek=IIf(znesek IS NULL,0,znesek), "
                               "norm=IIf(norm IS NULL,0,norm), prisp=IIf(prisp IS NULL,0,prisp), "
                               "doh=IIf(doh IS NULL,0,doh), sam=IIf(sam IS NULL,0,sam) "
                               "WHERE DELAVEC=? AND datumo=? AND (VD=? OR (VD IS NULL AND ? IS NULL))"),
                {v.delavec, v.datumo, v.vd, v.vd});
    });
}

bool shraniDatoteko(const QString &pot, const QByteArray &bajti, QString *napaka)
{
    const QString razlog = paths::zapisiCelo(pot, bajti);
    if (napaka && !razlog.isEmpty())
        *napaka = razlog;
    return razlog.isEmpty();
}

QString izmenjalnaMapa(const QVariant &pottkdis, const QString &delovniImenik)
{
    return paths::mapaIzmenjave(zubs::vNiz(pottkdis), delovniImenik);
}

QString imePaketa(const QString &mapa, const QDate &datumdo)
{
    const QString leto = datumdo.isValid() ? QString::number(datumdo.year()).right(2) : QStringLiteral("08");
    return mapa + QStringLiteral("VIR") + leto + QStringLiteral(".ZIP");
}

namespace
{

// Builds one of the two files from the period's rows and puts it on the disk; the
// messages of a refusal or a failure are shown, each on the file's own error path.
bool zapisiDatoteko(db::Connection &cn, const NalogaDatoteke &n, bool virodiv)
{
    const QString davcna = davcnaPlacnika(n.davcnaPodjetja);
    const int leto = (n.doDatuma.isValid() ? n.doDatuma : n.od).year();
    auto napaka = [virodiv](const QString &opis) {
        rv::sporocilo::pokazi(virodiv ? napakaVIRODIV(opis) : napakaVIR(opis), rv::sporocilo::OK,
                              virodiv ? QStringLiteral("NAPAKA") : QStringLiteral("Napaka"));
    };
    IzidDatotekeDohodnine izid;
    try {
        const QList<VrsticaDohodnine> vrstice =
            davcna.isEmpty() ? QList<VrsticaDohodnine>() : beriDohodnino(cn, n.od, n.doDatuma, virodiv);
        izid = virodiv ? sestaviVIRODIV(vrstice, davcna, leto) : sestaviVIR(vrstice, davcna, leto);
        zapisiNicle(cn, izid.nicle);
    } catch (const std::exception &e) {
        napaka(QString::fromUtf8(e.what()));
        return false;
    }
    if (!izid.opravljeno()) {
        rv::sporocilo::pokaziIzid(izid);
        return false;
    }
    QString opis;
    if (!shraniDatoteko(n.datoteka, izid.bajti, &opis)) {
        napaka(opis);
        return false;
    }
    return true;
}

} // namespace

bool pripraviVIR(db::Connection &cn, const NalogaDatoteke &n)
{
    if (!zapisiDatoteko(cn, n, false))
        return false;
    rv::sporocilo::pokazi(uspehVIR(n.paket), rv::sporocilo::OK | rv::sporocilo::Informacija,
                          QStringLiteral("Priprava datoteke"));
    // Other returns add their files later; this run starts the package anew, built aside
    // and put over the old one, so that a failure or a kill never leaves an empty package.
    return zub::pripraviNovPaket(n.paket, n.datoteka);
}

bool pripraviVIRODIV(db::Connection &cn, const NalogaDatoteke &n)
{
    if (!zapisiDatoteko(cn, n, true))
        return false;
    rv::sporocilo::pokazi(QStringLiteral("Priprava datoteke VIRODIV.DAT je končana."),
                          rv::sporocilo::OK | rv::sporocilo::Informacija,
                          QStringLiteral("Priprava datoteke"));
    return true;
}

} // namespace returns::annual
