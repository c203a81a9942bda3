#pragma once
// The windows the main menu opens, by name. Each subsystem registers a factory
// for its windows; the menu asks for a window by the name its command gives.
// Every window is a single instance: opening it again brings it to the front
// with its fields as they were.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

namespace app
{

class Okna
{
public:
    using Tovarna = std::function<QWidget *()>;

    static void registriraj(const QString &ime, Tovarna tovarna);

    // What a window is opened with (a group, a bank, a period, rows), each value by
    // its name; the window's header names what it takes. So a caller names the
    // window it opens, never its class.
    using Vhod = QVariantMap;
    // A new window and how it takes an input, made together where its class is known.
    struct OknoZVhodom {
        QWidget *okno = nullptr;
        std::function<void(const Vhod &)> sprejmi;
    };
    using TovarnaZVhodom = std::function<OknoZVhodom()>;
    static void registrirajZVhodom(const QString &ime, TovarnaZVhodom tovarna);
    // A window whose class takes its input by `void sprejmi(const Okna::Vhod &)`.
    template <class Okno> static OknoZVhodom zVhodom(Okno *okno)
    {
        return {okno, [okno](const Vhod &vhod) { okno->sprejmi(vhod); }};
    }
    static bool jeRegistrirano(const QString &ime);
    // The names of every registered window, in lower case, sorted.
    static QStringList imena();
    // Opens the single instance: creates it on first use (`pripravi` runs on a new
    // window before it is shown), shows it without an owner and activates it.
    // Returns nullptr when no window of that name exists in this build.
    static QWidget *odpri(const QString &ime, const std::function<void(QWidget *)> &pripravi = {});
    // Opens the window as above and hands it `vhod`, the open instance too. Returns
    // nullptr, opening nothing, when no window of that name takes an input.
    static QWidget *odpri(const QString &ime, const Vhod &vhod);
    // The open instance, or nullptr.
    static QWidget *odprto(const QString &ime);
    // Closes and forgets every open instance (company tests, exit).
    static void zapriVse();
    // Forgets all factories (tests).
    static void pocistiRegister();

    // Commands that are not windows (compaction, resets, imports), by the
    // control name of their menu entry.
    using Ukaz = std::function<void()>;
    static void registrirajUkaz(const QString &ime, Ukaz ukaz);
    static bool jeUkaz(const QString &ime);
    static bool izvedi(const QString &ime);

    // The report engine lives above the libraries that print through it: it
    // registers how a report is shown by its name, the caller having filled
    // the session's PAR. False when this build has no engine.
    using PrikazIzpisa = std::function<void(const QString &imeIzpisa)>;
    static void registrirajIzpise(PrikazIzpisa prikaz);
    static bool pokaziIzpis(const QString &imeIzpisa);
};

} // namespace app
