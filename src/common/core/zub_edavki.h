#pragma once
// What the program hands to the e-Davki portal, to banks and to mail
// recipients: the ZIP package, XML text lines, account digits and the bank's
// BIC, and a file sent as the attachment of an e-mail.

#include "Izid.h"

#include <QString>
#include <functional>

class QTextStream;

namespace zub
{

// Writes the empty ZIP archive (the 22-byte end-of-central-directory record)
// at the path, replacing any file there. False when it could not be written.
bool kreirajZIP(const QString &pot);

// Puts the file into the archive under its bare name, creating the archive
// (kreirajZIP) when it is missing; an entry of that name is replaced, so the
// archive never holds it twice; on a failure the archive is left as it was.
// Returns whether the file went in; what to tell the operator ("Pripravljen
// paket za oddajo na E-DAVKE:" with the archive path, or the failure) goes to
// `sporocilo`. ui/zub_forme.h has the form that shows it.
bool pripraviPaket(const QString &arhiv, const QString &datoteka, QString &sporocilo);

// The same for a package that holds this file alone: whatever archive stands under the
// name is replaced, and only once the new one has reached the disk whole.
bool pripraviNovPaket(const QString &arhiv, const QString &datoteka, QString &sporocilo);

// Escapes element content (& < >) and attribute values (also ").
QString xmlEscapeText(const QString &besedilo);
QString xmlEscapeAttribute(const QString &besedilo);

// XML lines, each ending in CR LF, on the caller's stream (the caller sets its
// encoding, UTF-8 for every file of the program, and writes the declaration).
// A failure stays in the stream's status for the caller to test.
// "<tag>" or, with a namespace that is not blank, "<tag xmlns="ns">".
void XMLodpri(QTextStream &tok, const QString &tag, const QString &imenskiProstor);
// "</tag>".
void XMLzapri(QTextStream &tok, const QString &tag);
// "<tag>value</tag>" with the value escaped.
void XMLpolje(QTextStream &tok, const QString &tag, const QString &vrednost);

// The last 15 digits of an account number, in their order ("SI56 0510-0801-2345-678"
// gives "051008012345678").
QString cistiTRR(const QString &besedilo);
// The BIC of the account's bank from its bank code (the first two digits, or the
// ninth and tenth after "01000000"); an unknown code gives "".
QString BICizTRR(const QString &racun);

} // namespace zub

namespace zubs
{

// Sends a mail at once through the system's mail transport (the sendmail
// interface; the command is the key `sendmail` of [PROGRAM] in rv.ini,
// /usr/sbin/sendmail when it is not set): body and subject in UTF-8, the
// recipient when not blank, the file attached when it exists. Refused (kind Vnos)
// when the recipient is no address; failed (kind Sistem) when the computer has no
// transport (`niPrenosa` is then set), when the attachment cannot be read, or when
// the transport refuses the mail (its own words follow).
// The transport runs beside the caller's event loop: `cakaj` is called every few hundredths of
// a second while it works and returns true when the operator cancelled; a cancel, or a transport
// that does not end in two minutes, ends it with its whole process group. A transport that took
// the whole message and did not confirm it is told so (not as "not sent"), and one that ends
// without reading it as a failure.
struct IzidPoste : rv::Izid {
    bool niPrenosa = false;  // no transport here: the desktop's composer may be offered
    bool prevzeto = false;   // the transport read the whole message
    bool nepotrjeno = false; // ... and ended without confirming it (a hang, a cancel, a crash)
};
IzidPoste posljiMail(const QString &prejemnik, const QString &zadeva, const QString &telo,
                     const QString &priponka, const std::function<bool()> &cakaj = {});

// The transport's command as the setting gives it.
QString postniPrenos();

// The same mail handed to the desktop's composer (xdg-email) instead, for the
// operator to send. Failed (kind Sistem), with the reason, when it cannot be
// started or ends with an error. It runs beside the caller's loop as the transport
// does (`cakaj`); a cancel ends it with its process group and fails as a cancelled send.
rv::Izid odpriSestavljalnik(const QString &prejemnik, const QString &zadeva, const QString &telo,
                            const QString &priponka, const std::function<bool()> &cakaj = {});

// The composer's command and how long to wait for it (tests use a script); an
// empty program restores "xdg-email".
void nastaviPostniProgram(const QString &program, int cakanjeMs = 15000);

// Run on the worker that composes a mail, before it reads the attachment (the tests hold it there
// to see the caller's loop go on meanwhile); empty in the program.
std::function<void()> &priSestavljanju();

} // namespace zubs
