#pragma once
// The windows the main menu opens, by name. Each subsystem registers a factory
// for its windows; the menu asks for a window by the name its command gives.
// Every window is a single instance: opening it again brings it to the front
// with its fields as they were.

#include "ui/PoselOkna.h"
#include "ui/PredZapiranjem.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeinfo>

namespace app
{

class Okna
{
public:
    using Tovarna = std::function<QWidget *()>;

    static void registriraj(const QString &ime, Tovarna tovarna);

    // What a window is opened with (a group, a bank, a period, rows) is one record
    // type the window declares as `Vhod` and takes by `void sprejmi(const Vhod &)`;
    // the registry hands it by that type. So a caller names the window it opens and
    // fills a struct: a misspelt member does not build, and a record of another type
    // opens nothing. A new window is shown, then handed its input, unless it takes it
    // before it is shown (`predPrikazom`: a window that loads what it shows as it opens;
    // a hidden open instance of it takes its input before it is shown again too).
    template <class V> struct OknoZVhodom {
        using Tip = V;
        QWidget *okno = nullptr;
        std::function<void(const V &)> sprejmi;
        bool predPrikazom = false;
    };
    // `tovarna` returns an OknoZVhodom<V>, made where the window's class is known.
    template <class F> static void registrirajZVhodom(const QString &ime, F tovarna)
    {
        using V = typename std::invoke_result_t<F &>::Tip;
        registrirajTip(ime, typeid(V), [t = std::move(tovarna)]() mutable -> Nosilec {
            OknoZVhodom<V> o = t();
            Sprejem s;
            if (o.sprejmi)
                s = [f = std::move(o.sprejmi)](const void *v) { f(*static_cast<const V *>(v)); };
            return {o.okno, std::move(s), o.predPrikazom};
        });
    }
    // A window whose class declares its input as `Vhod` and takes it by `sprejmi`; with
    // `static constexpr bool vhodPredPrikazom = true` a new one takes it before it is shown.
    template <class Okno> static OknoZVhodom<typename Okno::Vhod> zVhodom(Okno *okno)
    {
        bool pred = false;
        if constexpr (requires { Okno::vhodPredPrikazom; })
            pred = Okno::vhodPredPrikazom;
        return {okno, [okno](const typename Okno::Vhod &vhod) { okno->sprejmi(vhod); }, pred};
    }
    static bool jeRegistrirano(const QString &ime);
    // The names of every registered window, in lower case, sorted.
    static QStringList imena();
    // Opens the single instance: creates it on first use (`pripravi` runs on a new
    // window before it is shown), shows it without an owner and activates it.
    // Returns nullptr when no window of that name exists in this build.
    static QWidget *odpri(const QString &ime, const std::function<void(QWidget *)> &pripravi = {});
    // Opens the window as above and hands it `vhod`, the open instance too. Returns
    // nullptr, opening nothing, when no window of that name takes an input of type V.
    template <class V>
    requires(!std::is_invocable_v<const V &, QWidget *>) static QWidget *odpri(const QString &ime,
                                                                               const V &vhod)
    {
        return odpriZVhodom(ime, typeid(V), &vhod);
    }
    // The type of input the window of that name takes; nullptr when it takes none.
    static const std::type_info *tipVhoda(const QString &ime);
    // The open instance, or nullptr.
    static QWidget *odprto(const QString &ime);
    // Closes and forgets every open instance (company tests, exit). A window whose command runs
    // is not deleted under it: the command is cancelled through its own cancel where it has one,
    // else waited for, and the window goes at its end. `porocilo` is told how each such command
    // ended, at its end. (The main window's own commands too: their helper is let go as a window's is.)
    static void zapriVse(const rv::ui::PoselOkna::Porocilo &porocilo = {});

    // The one question of the program's end and of a company switch, asked before either closes a window:
    // every window on the screen that holds work a close would drop (`rv::ui::PredZapiranjem`: input typed
    // and not stored, a return built and not written) asks its operator. False at the first that keeps its
    // work, which is brought to the front; nothing has been closed then. A window whose command runs is
    // not asked: its helper waits for the command or cancels it.
    static bool smejoZapreti(rv::ui::Zapiranje zakaj);

    // A company switch keeps the windows on the screen but lets each show the company now open: before
    // the connections close, every window is asked as the program's end asks (`smejoZapreti`), then every
    // open window is closed as its operator closes it, and after the new company has opened each is opened
    // afresh, in its place, reading the new company's data. A window that stays open (its work kept)
    // refuses the switch: those closed before it are opened again on the company left, and nothing is
    // returned. A window handed an input (a record or a file of the company left) is closed after the
    // others and not opened again; one that holds no company data (property `lastnostBrezPodjetja` true,
    // the help) stays as it is.
    struct ZaprtoOkno {
        QString ime;
        QByteArray mesto;
        bool odpri = true;
    };
    static std::optional<QList<ZaprtoOkno>> zapriZaZamenjavo();
    static void odpriPoZamenjavi(const QList<ZaprtoOkno> &okna);
    static constexpr const char *lastnostBrezPodjetja = "brezPodatkovPodjetja";
    // Forgets all factories (tests).
    static void pocistiRegister();

    // Commands that are not windows (compaction, resets, imports), by the
    // control name of their menu entry.
    using Ukaz = std::function<void()>;
    static void registrirajUkaz(const QString &ime, Ukaz ukaz);
    static bool jeUkaz(const QString &ime);
    static bool izvedi(const QString &ime);
    // The busy helper of the main window's own commands that let events through (the compaction,
    // the resets, the import, a company's opening with its upgrades). They run on no window of the
    // registry's, so they are held on a hidden window of their own beside the main window: the
    // program's end waits for them and names them like a window's commands, and the main window
    // itself is never deleted by it. The hidden window goes at the end of the commands let go.
    static rv::ui::PoselOkna &poselUkazov();
    // A command that closes the connections (a company switch, the compaction, the archive) is
    // refused while another window's command works on them: the operator is told "`nemogoce`, dokler
    // v drugem oknu teče ukaz" and to `znova` once it has ended. True when refused. `lastni` is the
    // asking command's own helper, whose command is not another's.
    static bool zavrnjenoMedUkazom(const QString &nemogoce, const QString &znova, const QString &naslov,
                                   QWidget *stars, const rv::ui::PoselOkna *lastni = nullptr);

    // The report engine lives above the libraries that print through it: it
    // registers how a report is shown by its name with the run's parameters
    // PAR(0)…, numbered as the report's definition reads them. False when this
    // build has no engine.
    using PrikazIzpisa = std::function<void(const QString &imeIzpisa, const QVariantList &par)>;
    static void registrirajIzpise(PrikazIzpisa prikaz);
    static bool pokaziIzpis(const QString &imeIzpisa, const QVariantList &par);

    // A new window with how it takes its input, whatever its type (the templates above fill it).
    using Sprejem = std::function<void(const void *)>;
    struct Nosilec {
        QWidget *okno = nullptr;
        Sprejem sprejmi;
        bool predPrikazom = false;
    };

private:
    static void registrirajTip(const QString &ime, const std::type_info &tip,
                               std::function<Nosilec()> tovarna);
    static QWidget *odpriZVhodom(const QString &ime, const std::type_info &tip, const void *vhod);
};

} // namespace app
