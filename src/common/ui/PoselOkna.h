#pragma once
// The state of a window whose command lets events through (a calculation, a build, a print, a write,
// a call): the window is busy from the command's start to its end, so that nothing closes or deletes
// it under the command, and the command's end decides alone what the window does next (goes, closes,
// takes the run that waited, stays). The window registry and the program's end ask it by type.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace rv::ui
{

class PoselOkna : public QObject
{
    Q_OBJECT
public:
    // Made by the window it serves (a member or a child); it watches the window's close.
    explicit PoselOkna(QWidget *okno);
    ~PoselOkna() override;
    PoselOkna(const PoselOkna &) = delete;
    PoselOkna &operator=(const PoselOkna &) = delete;

    // The helper of a window; nullptr for a window that has none.
    static PoselOkna *od(const QWidget *okno);
    // The helper of the window that holds `w` (a grid, a box), made for it when it has none yet.
    static PoselOkna &zaOkno(QWidget *w);
    // The helper of exactly this window (one made before the window is shown as one, or a holder of
    // commands that is no window), made for it when it has none yet.
    static PoselOkna &za(QWidget *okno);

    class Delo;
    // Starts a command of the window: its scope, or none while a command of the window runs (the
    // second command is refused here, whichever button, menu or shortcut asked for it). `opis` names
    // the command to the operator; `preklic` cancels it as its own "Prekini" does (none: the command
    // is waited for).
    [[nodiscard]] std::optional<Delo> zacni(QString opis, std::function<void()> preklic = {});
    // A command that also runs inside another of its window (a save inside "Novi", a letter inside
    // "Izpiši vse", an upgrade inside the company's opening): it joins the one that runs and is part
    // of it (told with it, cancelled by its cancel); when none runs, it starts its own.
    [[nodiscard]] Delo pridruzi(QString opis, std::function<void()> preklic = {});
    // A command of its own that the code of a running command starts inside it (an upgrade inside the
    // company's opening): told apart under its own name, with its own cancel; never refused.
    [[nodiscard]] Delo vgnezdi(QString opis, std::function<void()> preklic = {});

    // Only the helper makes one (through zacni or pridruzi).
    class Kljuc
    {
        friend class PoselOkna;
        Kljuc() = default;
    };

    // One command's length: the window is busy until the scope ends, whichever way the command
    // returns. A scope that joined a running command ends nothing.
    class Delo
    {
    public:
        Delo(Kljuc, PoselOkna &posel, QString opis, std::function<void()> preklic, bool pridruzen);
        ~Delo();
        // Handed on whole: the scope moved from ends nothing.
        Delo(Delo &&d) noexcept;
        Delo(const Delo &) = delete;
        Delo &operator=(const Delo &) = delete;
        Delo &operator=(Delo &&) = delete;
        // Its cancel was asked for (the program ends, the window was closed); whether the command
        // stops on it is its own to say (prekinjeno).
        bool preklicZahtevan() const;
        // Said where the command stops on its cancel, its work left undone: the operator is told it
        // was cancelled. A command that ends otherwise (its cancel came after its last look at it)
        // is told done. Said in a joined scope, it holds for the command it joined.
        void prekinjeno();
        // Said where the command ends neither done nor cancelled (its work handed on and left
        // waiting): the operator is told `kako` in place of either.
        void ostalo(QString kako);
        // The whole window, its fields too, is off until the command's end (a walk over the rows
        // it shows, which a typed edit must not move).
        void zakleniOkno() const;
        // The command closes the connections every window works on (the compaction, the archive, a
        // company switch): until its end every other start of a command, in any window, is refused
        // with a word.
        void zapiraPovezave() const;
        // The connections it closed are open again before its end (the switch then opens the windows
        // on the new company, whose loads start commands of their own).
        void povezaveOdprte() const;

    private:
        PoselOkna &m_posel;
        QString m_opis;
        bool m_pridruzen; // joined (or moved from): its end is not the command's
        quint64 m_id = 0; // its own entry among the window's running commands
    };

    bool zaseden() const { return !m_dela.isEmpty(); }
    // A command runs (not only the hold of a run's action, which a command started meanwhile goes
    // before): a start is refused.
    bool ukazTece() const;
    // The window closes at the command's end (a print that has printed); the run that waits comes first.
    void zapriNaKoncu() { m_zapri = true; }
    // Lets the events that wait go through for the window's code: inside its running command, else
    // inside a command of its own named `opis`, so that a window letting events through is busy.
    void prepustiDogodke(const QString &opis);
    // The window's own close ("Zapri"): what waits is done first, inside a command named `opis`, and
    // the window closes at its end (a close asked during a command waits for that command's end).
    void zapriPoCakajocih(const QString &opis);
    bool zapiranjeNaKoncu() const { return m_zapri; }
    // The window's own close cancels its command too, then waits for its end (a call on the modem).
    bool zapiranjePrekine = false;
    // The window's commands (its buttons, menu items and shortcuts) are off while a command runs:
    // no second press, no other command.
    bool onemogociUkaze = false;

    // How a command of a window let go ended.
    struct Stanje {
        QString opis;
        bool prekinjen = false; // it stopped on its cancel (else it did its work)
        QString ostalo;         // how it ended when neither (see Delo::ostalo)
    };
    // Told of each command of a window let go, at the command's end.
    using Porocilo = std::function<void(const Stanje &)>;
    // The window goes for good (the program ends, every window is closed): its command is cancelled
    // through its own cancel where it has one, else waited for; the window is deleted at its end.
    // `porocilo` is told how each of its commands ended, when it has ended.
    void izpusti(Porocilo porocilo = {});
    bool izpuscen() const { return m_izpuscen; }

    // Some window's command runs; with `razen`, some window's other than that helper's.
    static bool tece(const PoselOkna *razen = nullptr);
    // Some window's command itself runs, not only the hold of a run's action (which holds no code on
    // the stack): code that knows no window of its own, called from inside a command, lets events
    // through only then.
    static bool ukazTeceKjerkoli();
    // `f` runs once no window's command runs any more (at once when none does).
    static void poKoncuVseh(std::function<void()> f);
    // While a command that closes the connections runs, what would work on them is refused: the
    // operator is told "`nemogoce`, dokler teče »...«" and to `znova` once it has ended. True when
    // refused. Every start of a command asks it (`naslov` is then the refused command's name).
    static bool zavrnjenoBrezPovezav(const QString &nemogoce, const QString &znova, const QString &naslov,
                                     QWidget *stars);

signals:
    // The window's last running command has ended and the window did what its end decided.
    void koncano();

protected:
    // The window's close while it is idle with runs waiting lets the run it shows go: the close is
    // refused and the next run is taken in its place, so no run handed by a caller is dropped with
    // the window (nor is the window closed and shown again). A close during a command waits for its end.
    bool eventFilter(QObject *o, QEvent *e) override;
    // The typed queue of runs: whether one waits, and taking the one that waited longest.
    virtual bool cakajo() const { return false; }
    virtual bool vzemiNaslednjega() { return false; }
    virtual void pozabiCakajoce() {}
    QWidget *okno() const { return m_okno; }
    // One waiting run is taken from the event loop, once for each end: an end that finds one taking
    // already on its way adds no second.
    void naslednji();

    // A run taken whose action (a print, a preview) is still to come holds the window busy until its
    // turn, so that the program's end lets it go with a word instead of deleting the window under it.
    void zadrziZaDejanje();
    // The action's turn. False when the window was let go meanwhile: the action, named `opis`, is
    // told cancelled and the window goes. Else the hold is lifted without an end of its own (a close
    // asked meanwhile is kept for the action's end), so that the action's own command is the one whose
    // end decides what follows.
    bool sprostiZaDejanje(const QString &opis);
    // After the action: one that ran no command of its own ends here as a command would.
    void poDejanju(quint64 koncevPred);
    // How many times the window's commands have all ended.
    quint64 koncev() const { return m_koncev; }

private:
    struct Tece {
        std::function<void()> preklic;
        bool dejanje = false;    // the hold of a run whose action is to come
        bool prekinjeno = false; // it stopped on its cancel
        quint64 id = 0;
        QString opis;
        bool zapiraPovezave = false;
        QString ostalo;
    };
    // The new scope's entry.
    quint64 zacetek(std::function<void()> preklic, QString opis = {});
    // Ends the scope whose entry is `id`; without one, the newest of its kind (a command's, or the
    // hold of a run's action).
    void koncaj(const QString &opis, bool dejanje = false, bool prekinjen = false, quint64 id = 0);
    void onemogoci();
    void preklici();
    // The window is no longer busy: its commands are on again.
    void sprosti();
    // Whatever would close or delete a window during its command (Esc, a dialog's reject or done,
    // close, a deletion asked meanwhile) is seen by one guard of the application, ahead of the
    // window's and the dialog's own handling, and is done at the command's end.
    class Straza;
    bool zadrzi(QEvent *e);

    QPointer<QWidget> m_okno;
    QList<Tece> m_dela;
    QList<QPointer<QObject>> m_onemogoceni;
    QPointer<QWidget> m_fokus; // the button pressed, its focus kept for the command's end
    bool m_zapri = false;
    bool m_ohraniZapri = false;
    bool m_izpuscen = false;
    bool m_preklican = false;
    bool m_zaklenjeno = false;
    bool m_vzemanje = false;
    bool m_zbrisi = false; // a deletion was asked during the command
    quint64 m_koncev = 0;
    Porocilo m_porocilo;
};

// The helper of a window that is handed runs (the registry's typed input): a run handed while a
// command runs, or while runs handed earlier still wait, waits behind them. One waiting run is taken at
// each end: a command's end, or the operator's close of the idle window (which lets the shown run go).
// A run to be shown stays until the operator acts; what a run asks (a print, a preview) is done once
// the window shows it, and its end takes the next. So a command keeps what it reads to its end and no
// run is lost, taken twice or overtaken.
template <class Vhod> class PoselZVhodi : public PoselOkna
{
public:
    // `vzemi` takes a run into the window; a run for which `zDejanjem` holds asks for more (a print),
    // which `izvedi` does once the window shows it.
    PoselZVhodi(QWidget *okno, std::function<void(const Vhod &)> vzemi,
                std::function<bool(const Vhod &)> zDejanjem = {},
                std::function<void(const Vhod &)> izvedi = {})
        : PoselOkna(okno), m_vzemi(std::move(vzemi)), m_zDejanjem(std::move(zDejanjem)),
          m_izvedi(std::move(izvedi))
    {
    }
    // How the operator is told of a run's action that the program's end dropped before it began
    // (none: the window's title).
    std::function<QString(const Vhod &)> opisDejanja;

    // True when the run was taken at once.
    bool sprejmi(const Vhod &vhod)
    {
        if (zaseden() || !m_cakajo.empty()) {
            m_cakajo.push_back(vhod);
            return false;
        }
        vzemi(vhod);
        return true;
    }
    bool cakajo() const override { return !m_cakajo.empty(); }
    // The run that waited longest, taken and shown, once no command runs; false when none is.
    bool vzemiNaslednjega() override
    {
        if (zaseden() || m_cakajo.empty() || izpuscen())
            return false;
        Vhod vhod(std::move(m_cakajo.front()));
        m_cakajo.pop_front();
        vzemi(vhod);
        if (QWidget *w = okno()) {
            // Shown as the registry shows a window it opens.
            w->show();
            w->raise();
            w->activateWindow();
        }
        return true;
    }

protected:
    void pozabiCakajoce() override { m_cakajo.clear(); }

private:
    void vzemi(const Vhod &vhod)
    {
        m_vzemi(vhod);
        if (!m_izvedi || !m_zDejanjem || !m_zDejanjem(vhod))
            return;
        // Done from the event loop, after the registry has shown the window; runs handed meanwhile wait.
        zadrziZaDejanje();
        QTimer::singleShot(0, this, [this, vhod] { izvedi(vhod); });
    }
    void izvedi(const Vhod &vhod)
    {
        // A command the operator started meanwhile goes first.
        if (ukazTece()) {
            connect(
                this, &PoselOkna::koncano, this,
                [this, vhod] { QTimer::singleShot(0, this, [this, vhod] { izvedi(vhod); }); },
                Qt::SingleShotConnection);
            return;
        }
        const QString opis = opisDejanja ? opisDejanja(vhod) : okno() ? okno()->windowTitle() : QString();
        if (!sprostiZaDejanje(opis))
            return;
        const quint64 pred = koncev();
        const QPointer<PoselOkna> ziv(this);
        m_izvedi(vhod);
        if (ziv)
            poDejanju(pred);
    }

    std::function<void(const Vhod &)> m_vzemi;
    std::function<bool(const Vhod &)> m_zDejanjem;
    std::function<void(const Vhod &)> m_izvedi;
    std::deque<Vhod> m_cakajo;
};

} // namespace rv::ui
