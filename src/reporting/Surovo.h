#pragma once
// Raw printing for line printers: text and control codes go to the printer's
// queue as bytes, past the driver's drawing. The queue itself is a sink (CUPS
// with the raw option in the program, a list in tests).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace reporting
{

class CiljRisanja;

// The printer's queue: takes one job of the named printer; false, with the
// reason, when the spooler or the printer refused it.
using Vrsta = std::function<bool(const QString &tiskalnik, const QString &dokument, const QByteArray &bajti,
                                 QString *napaka)>;
// CUPS with the raw option: `lp -d <printer> -t <document> -o raw`, the bytes on its input.
bool cupsSurovo(const QString &tiskalnik, const QString &dokument, const QByteArray &bajti, QString *napaka);
// The queue in use (CUPS); tests put a file or a list in its place.
Vrsta &vrstaTiskalnika();

// The single bytes of a text already converted by the definition's CP mode
// (one byte per character, Windows-1250).
QByteArray surovibajti(const QString &besedilo);
// The code string of an escape line: a numeric item is the character of that
// code (0 … 255), any other item is taken as text.
QString kodeIzSeznama(const QString &seznam);
// The pass-through buffer: length low byte, high byte, then the codes.
QByteArray prehodniMedpomnilnik(const QString &kode);

class SurovoTiskanje
{
public:
    // Receives one finished job: its document name ("POS" or "KODE") and bytes.
    using Ponor = std::function<void(const QString &dokument, const QByteArray &bajti)>;
    explicit SurovoTiskanje(Ponor ponor) : m_ponor(std::move(ponor)) {}
    // Jobs go to the named printer through the queue in use; a refused job is
    // kept in `napake` for the caller to report.
    explicit SurovoTiskanje(const QString &tiskalnik);
    ~SurovoTiskanje();

    // Writes text into the open "POS" job (opening one first); a text with a
    // line feed counts one line; `konec` ends and hands over the job.
    void PisiSurovo(const QString &besedilo, bool konec);
    // Control codes as a job of their own ("KODE").
    void posljiKodeLocenoOpravilo(const QString &kode);
    // Ends an open job at the end of a document, so that nothing is held back.
    void zakljuci();

    // Printer control codes by the definition's mode (NACIN): nothing on the
    // screen; "GENERICXP" passes over the rest of the page on the drawing
    // target and hands the pass-through buffer to `prehod`; "GENERICAPI"
    // writes them into the raw job and ends it; any other mode ends the
    // driver's document so far (`koncajDokument`) and sends them as a job "KODE".
    void PosljiKode(const QString &kode, bool konec, const QString &nacin, bool zaslon,
                    CiljRisanja *cilj = nullptr);
    std::function<void()> koncajDokument;
    std::function<void(const QByteArray &medpomnilnik)> prehod;

    int stevecVrstic = 0;
    bool odprto() const { return m_odprto; }
    // Jobs the spooler or the printer refused, with the reason.
    QStringList napake;

private:
    Ponor m_ponor;
    bool m_odprto = false;
    QByteArray m_bajti;
};

} // namespace reporting
