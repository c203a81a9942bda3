#pragma once
// Faxing a report: the report is printed for the fax printer (a PDF handed to
// that printer's CUPS queue), then the fax program's dialog, once it comes to
// the front, gets the number, the subject and its commands as keystrokes,
// following the script of FAX.INI in the program folder. The desktop is
// reached through FaksOkolje (xdotool and lp in the program, a script in tests).

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace reporting
{

// The window in front: an identity to type into and its title.
struct OknoSpredaj {
    quint64 id = 0;
    QString naslov;
};

// What faxing needs of the desktop.
class FaksOkolje
{
public:
    virtual ~FaksOkolje() = default;
    // The installed printers in the system's order.
    virtual QStringList tiskalniki() = 0;
    // The window in front; none when there is none or it cannot be seen.
    virtual std::optional<OknoSpredaj> spredaj() = 0;
    // Types the keystroke text into that very window; false when it could not.
    virtual bool tipkaj(quint64 okno, const QString &tipke) = 0;
    // Hands the printed pages (a PDF file) to the fax printer's queue; false, with the reason, when refused.
    virtual bool oddaj(const QString &tiskalnik, const QString &dokument, const QString &pdf,
                       QString *napaka) = 0;
    // Lets window events run for about ms milliseconds.
    virtual void cakaj(int ms);
};

// The desktop of the program: CUPS printers, xdotool for the windows and keys, lp for the job.
class NamizjeFaks : public FaksOkolje
{
public:
    QStringList tiskalniki() override;
    std::optional<OknoSpredaj> spredaj() override;
    bool tipkaj(quint64 okno, const QString &tipke) override;
    bool oddaj(const QString &tiskalnik, const QString &dokument, const QString &pdf,
               QString *napaka) override;
};

// The desktop in use; tests put their own in its place.
FaksOkolje &faksOkolje();
void nastaviFaksOkolje(std::unique_ptr<FaksOkolje> okolje);

// xdotool's commands for a keystroke text: each item one call's arguments
// after "--window <id>" ("type" with its text, or "key" with its chord).
QList<QStringList> xdotoolUkazi(const QString &tipke);

// The local number of a fax number; OM receives the area code when the number carries one.
QString Pretvori_fax(const QString &fax, QString &OM);
// The area code (the number's own, else "062"), "{tab}" and the local number.
QString Pretvori_stevilko(const QString &fax);

// FAX.INI in the program folder.
QString datotekaFaks();

// The fax printer: its FAX.INI section and device name.
struct FaksTiskalnik {
    QString sekcija;
    QString tiskalnik;
    bool mehkiRTF = false;
};
// Chooses the fax printer for the printer chosen in the report window and
// remembers the choice as "FAX" of "IZBRANI"; none when no fax printer is installed.
std::optional<FaksTiskalnik> izberiFaksTiskalnik(const QString &izbraniTiskalnik);

// One try of driving the fax program's dialog.
enum class FaksKorak {
    Caka,       // the report window is still in front: try again later
    Vtipkano,   // the script was typed into the fax program's window
    NiOkna,     // the window with the expected title did not come: nothing was typed
    Prekinjeno, // the operator cancelled the wait
};
// The keystrokes go only into the window found in front (never into whatever
// comes there later); `prekinjeno` is asked during every wait.
FaksKorak KRMILI_FAX(quint64 oknoIzpisa, const QString &Mfax, const QString &ImeIzpisa,
                     const std::function<bool()> &prekinjeno);

} // namespace reporting
