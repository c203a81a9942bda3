#pragma once
// A window that holds the operator's work which a close from outside would drop without a word (input typed
// and not yet stored, a return built and not yet written) is asked before anything closes. The program's end
// and a company switch ask every window alike, before either closes one, and a window may keep itself open,
// and with it the program or the company in use.

#include <QString>

class QWidget;

namespace rv::ui
{

// What closes the windows from outside.
enum class Zapiranje { KonecPrograma, ZamenjavaPodjetja };

// The words of a question that ends with it: "Končam program" or "Zamenjam podjetje".
inline QString dejanjeZapiranja(Zapiranje zakaj)
{
    return zakaj == Zapiranje::KonecPrograma ? QStringLiteral("Končam program")
                                             : QStringLiteral("Zamenjam podjetje");
}

class PredZapiranjem
{
public:
    // Asks the operator when there is work to lose; false keeps the window as it is, and nothing closes.
    // True lets the window go, its work with it: its own close that follows asks no more about that work.
    virtual bool zapriKljub(Zapiranje zakaj) = 0;

protected:
    ~PredZapiranjem() = default;
};

// The question of a window whose record was typed into and not saved: "Trenuten zapis še ni shranjen!" and
// whether to go on without saving it (a destructive Yes). The window is brought forward first so that the
// operator sees what would be lost. True lets it go.
bool zapriKljubNeshranjenemu(QWidget *okno, Zapiranje zakaj, const QString &naslov);

} // namespace rv::ui
