#include "Stimulacija.h"

#include "Money.h"
#include "SifrantJedro.h"
#include "db/Connection.h"

#include <QHash>
#include <cmath>

namespace employees
{

bool beriDvig(const QString &besedilo, double *dvig)
{
    if (besedilo.trimmed().isEmpty())
        return false;
    return codelists::beriStevilo(besedilo.trimmed(), dvig);
}

double procentStimulacije(double tock, double povprecje, double dvig)
{
    double p = povprecje != 0 ? std::nearbyint(tock / povprecje * (povprecje + dvig)) : dvig;
    return p > 40 ? 40 : p;
}

int izracunajStimulacijo(db::Connection &cn, const QString &vp, double dvig)
{
    // The rows of the pay type of every active employee with a unit, read at once.
    const db::QueryResult r =
        cn.query(QStringLiteral("SELECT z.usposobljenost, d.KLJUC, d.tock FROM sifzaposleni z "
                                "INNER JOIN delproc d ON d.DELAVEC = z.oznaka "
                                "WHERE z.aktiven <> 0 AND z.usposobljenost > ' ' AND d.vp = ? "
                                "ORDER BY z.usposobljenost, z.oznaka"),
                 {vp});
    struct Vrstica {
        qlonglong kljuc;
        double tock;
    };
    QList<QString> enote;
    QHash<QString, QList<Vrstica>> poEnotah;
    for (const auto &v : r.rows) {
        const QString u = v.value(0).toString();
        if (!poEnotah.contains(u))
            enote << u;
        // Points left empty count as 0.
        poEnotah[u].append({v.value(1).toLongLong(), v.value(2).isNull() ? 0.0 : v.value(2).toDouble()});
    }
    int stevec = 0;
    db::vTransakciji(cn, [&] {
        for (const QString &u : enote) {
            const QList<Vrstica> &vrstice = poEnotah[u];
            Money vsota;
            for (const Vrstica &v : vrstice)
                vsota = vsota + Money::fromDouble(v.tock);
            const double povprecje =
                vrstice.isEmpty()
                    ? 0.0
                    : Money::fromDouble(vsota.toDouble() / double(vrstice.size())).round(2).toDouble();
            for (const Vrstica &v : vrstice) {
                cn.execute(QStringLiteral("UPDATE delproc SET procent = ? WHERE KLJUC = ?"),
                           {procentStimulacije(v.tock, povprecje, dvig), v.kljuc});
                ++stevec;
            }
        }
    });
    return stevec;
}

} // namespace employees
