#pragma once
// Raw printing for line printers: text and control codes go to the printer's
// queue as bytes, past the driver's drawing. The queue itself is a sink (CUPS
// with the raw option in the program, a list in tests).

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace reporting
{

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
    ~SurovoTiskanje();

    // Writes text into the open "POS" job (opening one first); a text with a
    // line feed counts one line; `konec` ends and hands over the job.
    void PisiSurovo(const QString &besedilo, bool konec);
    // Control codes as a job of their own ("KODE").
    void posljiKodeLocenoOpravilo(const QString &kode);
    // Ends an open job at the end of a document, so that nothing is held back.
    void zakljuci();

    int stevecVrstic = 0;
    bool odprto() const { return m_odprto; }

private:
    Ponor m_ponor;
    bool m_odprto = false;
    QByteArray m_bajti;
};

} // namespace reporting
