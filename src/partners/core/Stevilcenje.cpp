#include "Stevilcenje.h"

#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"

namespace partners
{

namespace
{

// "Greater than a single blank": the program's test for a filled text.
bool izpolnjeno(const QString &s)
{
    return QString::compare(s, QStringLiteral(" ")) > 0;
}

bool samoStevke(const QString &s)
{
    if (s.isEmpty() || s.size() > 18)
        return false;
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// The look-up recordsets of the check, opened the way the windows open them.
struct Iskalni {
    db::Recordset rs;
    explicit Iskalni(const char *iskanje)
    {
        zub::odpriIskalni(rs, *zub::iskanje(QString::fromLatin1(iskanje)));
    }
};

} // namespace

bool partnerObstaja(db::Connection &cn, const QString &idepa)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM partner WHERE idepa = ?"), {idepa}).toInt() > 0;
}

QString sporociloKontrole(IzidKontrole izid)
{
    switch (izid) {
    case IzidKontrole::NiSkupine:
        return QStringLiteral("SKUPINA PARTNERJEV MORA BITI DEFINIRANA!");
    case IzidKontrole::SkupinaNeObstaja:
        return QStringLiteral("DEFINIRANA SKUPINA PARTNERJEV VEČ NE OBSTAJA!");
    case IzidKontrole::StevilcnaNeObstaja:
        return QStringLiteral("DEFINIRANA SKUPINA ZA ŠTEVILČENJE NE OBSTAJA!");
    case IzidKontrole::SifraObstaja:
        return QStringLiteral("Na vnešeni šifri že obstaja drug partner!!");
    case IzidKontrole::Sprejeto:
        break;
    }
    return {};
}

QString zadnjiStevca(const QVariant &zadnji)
{
    if (!zadnji.isValid() || zadnji.isNull())
        return QStringLiteral("0");
    const QString t = zadnji.toString().trimmed();
    return samoStevke(t) ? t : QStringLiteral("0");
}

QString naslednjaStevilka(const QString &zadnji)
{
    const QString naslednja = QString::number(zadnji.toLongLong() + 1);
    return naslednja.size() < zadnji.size() ? naslednja.rightJustified(int(zadnji.size()), QLatin1Char('0'))
                                            : naslednja;
}

IzidKontrole kontrola(db::Recordset &rsPart, const Kontrola &k)
{
    if (!izpolnjeno(k.skupina))
        return IzidKontrole::NiSkupine;
    const QVariant sifraVrstice = rsPart.value("idepa");
    const bool samodejno = !sifraVrstice.isValid() || sifraVrstice.isNull() || !izpolnjeno(k.stevilka) ||
                           k.stevilka == samodejnaSifra;
    if (samodejno) {
        Iskalni skupine("najdiSkupino");
        if (!zub::najdiSkupino(skupine.rs, k.skupina))
            return IzidKontrole::SkupinaNeObstaja;
        const QVariant stevilci = skupine.rs.value("stevilci");
        if (stevilci.isValid() && !stevilci.isNull() && izpolnjeno(stevilci.toString()) &&
            !zub::najdiSkupino(skupine.rs, stevilci.toString()))
            return IzidKontrole::StevilcnaNeObstaja;

        db::Connection *cn = rsPart.activeConnection();
        if (!cn)
            cn = rv::Session::current().cnPartner.get();
        if (!cn)
            throw db::DbError(db::ErrClosed, QStringLiteral("Povezava z bazo partnerjev ni odprta."));
        try {
            db::vTransakciji(*cn, [&] {
                // The look-up asks the table by key: no copy of the whole register is kept per save.
                QString zadnji = zadnjiStevca(skupine.rs.value("zadnji"));
                do
                    zadnji = naslednjaStevilka(zadnji);
                while (partnerObstaja(*cn, zadnji));
                // The optimistic check of this write parts two workstations numbering through one counter.
                skupine.rs.setValue(QStringLiteral("zadnji"), zadnji);
                skupine.rs.update();
                if (k.korak)
                    k.korak(KorakStevilcenja::PoStevcu);
                rsPart.setValue(QStringLiteral("idepa"), zadnji);
                try {
                    rsPart.update();
                } catch (...) {
                    // The row stays pending as the operator left it, to be numbered again.
                    rsPart.setValue(QStringLiteral("idepa"), sifraVrstice);
                    throw;
                }
            });
        } catch (...) {
            try {
                if (skupine.rs.editMode() != db::adEditNone)
                    skupine.rs.cancelUpdate();
            } catch (const db::DbError &) {
                // The numbering's own error is passed on; the look-up goes with this scope.
            }
            throw;
        }
        return IzidKontrole::Sprejeto;
    }
    if (k.novi) {
        db::Connection *cn =
            rsPart.activeConnection() ? rsPart.activeConnection() : rv::Session::current().cnPartner.get();
        if (cn && partnerObstaja(*cn, k.stevilka))
            return IzidKontrole::SifraObstaja;
    }
    return IzidKontrole::Sprejeto;
}

} // namespace partners
