#include "Prijava.h"

#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zubs_sqlserver.h"
#include "ui/Sporocilo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <sodium.h>

namespace app
{

namespace
{
std::function<void(const QString &)> g_uporabiPravice;
std::function<void()> g_konec;
bool g_koncan = false;

QString normaliziraj(const QString &g)
{
    return g.trimmed().toCaseFolded();
}
} // namespace

void nastaviUporabnikaPravic(std::function<void(const QString &)> uporabi)
{
    g_uporabiPravice = std::move(uporabi);
}

void nastaviKonecPrograma(std::function<void()> konec)
{
    g_konec = std::move(konec);
}
bool jeProgramKoncan()
{
    return g_koncan;
}
void ponastaviKonecPrograma()
{
    g_koncan = false;
    g_konec = nullptr;
}

QString zgostiGeslo(const QString &geslo)
{
    if (sodium_init() < 0)
        throw db::DbError(1, QStringLiteral("Knjižnica za zaščito gesel se ni zagnala."));
    const QByteArray plain = normaliziraj(geslo).toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw db::DbError(1, QStringLiteral("Gesla ni mogoče zaščititi (premalo pomnilnika)."));
    return QString::fromLatin1(out);
}

bool preveriGeslo(const QString &vtipkano, const QString &shranjeno, bool *zastarelo)
{
    if (zastarelo)
        *zastarelo = false;
    if (shranjeno.startsWith(QLatin1String("$argon2"))) {
        if (sodium_init() < 0)
            return false;
        const QByteArray plain = normaliziraj(vtipkano).toUtf8();
        const QByteArray hash = shranjeno.toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), plain.constData(), plain.size()) == 0;
    }
    // A password still kept in clear: compared trimmed on the typed side, case ignored.
    const bool ok = vtipkano.trimmed().compare(shranjeno, Qt::CaseInsensitive) == 0;
    if (ok && zastarelo)
        *zastarelo = true;
    return ok;
}

} // namespace app

namespace zub
{

QString odreziNul(const QString &besedilo)
{
    const int i = besedilo.indexOf(QChar(0));
    return i < 0 ? besedilo : besedilo.left(i);
}

QString uporabnikWindows()
{
    return odreziNul(paths::windowsUserName());
}

bool vsePravice(const QString &nivo)
{
    return nivo == QLatin1String("00");
}

void nastaviPravice(const QString &nivo)
{
    rv::Session::current().nivoUporabnika = nivo;
    if (app::g_uporabiPravice)
        app::g_uporabiPravice(nivo);
}

void zapisiPrijavo()
{
    rv::Session &s = rv::Session::current();
    try {
        db::Recordset rs;
        rs.open(QStringLiteral("Select * from ulog where KLJUC = 0"), s.cnRV.get(), db::adLockOptimistic);
        rs.addNew();
        rs.setValue(QStringLiteral("uporabnik"), s.uporabnikZapis);
        rs.setValue(QStringLiteral("datum_vstopa"), QDateTime::currentDateTime());
        QString cs = s.iniRV;
        QString baza = s.iniRV.trimmed().isEmpty() ? QString() : zubs::imeBaze(cs);
        rs.setValue(QStringLiteral("odprta_baza"), s.delovniImenik + baza);
        rs.update();
        s.ulogKljuc = rs.integer(QStringLiteral("KLJUC"));
    } catch (const std::exception &) {
        s.ulogKljuc = 0;
        rv::sporocilo::pokazi(
            QStringLiteral("Za pravilno delovanje nove verzije programa je obvezna predhodna nadgradnja "
                           "podatkovne baze! Obrnite se na vzdrževalca preogramske opreme."),
            rv::sporocilo::Kriticno, QStringLiteral("Opozorilo"));
    }
}

void zapisiOdjavo()
{
    rv::Session &s = rv::Session::current();
    if (s.ulogKljuc <= 0)
        return;
    try {
        db::Recordset rs;
        rs.open(QStringLiteral("Select * from ulog where kljuc=?"), s.cnRV.get(), db::adLockOptimistic,
                db::adCmdText, {QVariant(s.ulogKljuc)});
        if (!rs.eof()) {
            rs.setValue(QStringLiteral("datum_izstopa"), QDateTime::currentDateTime());
            rs.update();
        }
    } catch (const std::exception &) {
        // The log-out time is not essential; the run ends regardless.
    }
}

namespace
{
// The end was asked and waits for the commands that ran.
bool g_caka = false;

void koncajProgram()
{
    // The commands that ran when the program's end was asked, and how each ended: each is added
    // at its end.
    static QList<rv::ui::PoselOkna::Stanje> tekli;
    if (g_caka)
        return;
    // The windows go first, while their connections are still open. A window whose command
    // still runs is let go: the command is cancelled through its own cancel (or waited for),
    // and the program ends once every such command has returned.
    app::Okna::zapriVse([](const rv::ui::PoselOkna::Stanje &t) { tekli.append(t); });
    if (rv::ui::PoselOkna::tece()) {
        g_caka = true;
        rv::ui::PoselOkna::poKoncuVseh([] {
            g_caka = false;
            koncajProgram();
        });
        return;
    }
    if (!tekli.isEmpty()) {
        QString besedilo = QStringLiteral("Program se zapira. Ukazi, ki so še tekli:");
        for (const rv::ui::PoselOkna::Stanje &t : std::as_const(tekli))
            besedilo += QStringLiteral("\r") + t.opis + QStringLiteral(": ") +
                        (!t.ostalo.isEmpty() ? t.ostalo
                         : t.prekinjen       ? QStringLiteral("prekinjeno")
                                             : QStringLiteral("dokončano"));
        tekli.clear();
        rv::sporocilo::pokazi(besedilo, rv::sporocilo::OK | rv::sporocilo::Informacija,
                              QStringLiteral("Konec"));
    }
    zapisiOdjavo();
    rv::Session &s = rv::Session::current();
    try {
        s.closeConnections();
    } catch (...) {
    }
    app::g_koncan = true;
    if (app::g_konec)
        app::g_konec();
    else
        QCoreApplication::exit(0);
}
} // namespace

bool izhod()
{
    // Asked once, before anything closes, as a company switch asks: what a window holds that the end
    // would drop.
    if (g_caka)
        return true;
    if (!app::Okna::smejoZapreti(rv::ui::Zapiranje::KonecPrograma))
        return false;
    koncajProgram();
    return true;
}

} // namespace zub
