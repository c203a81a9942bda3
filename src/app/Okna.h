#pragma once
// The windows the main menu opens, by name. Each subsystem registers a factory
// for its windows; the menu asks for a window by the name its command gives.
// Every window is a single instance: opening it again brings it to the front
// with its fields as they were.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace app
{

class Okna
{
public:
    using Tovarna = std::function<QWidget *()>;

    static void registriraj(const QString &ime, Tovarna tovarna);
    static bool jeRegistrirano(const QString &ime);
    // The names of every registered window, in lower case, sorted.
    static QStringList imena();
    // Opens the single instance: creates it on first use (`pripravi` runs on a new
    // window before it is shown), shows it without an owner and activates it.
    // Returns nullptr when no window of that name exists in this build.
    static QWidget *odpri(const QString &ime, const std::function<void(QWidget *)> &pripravi = {});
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
