#pragma once
// A mail as the system's mail transport takes it: headers and MIME parts built
// by GMime, lines ending in LF.

#include "Izid.h"

#include <QByteArray>
#include <QString>

namespace zubs
{

struct PostniDopis {
    QString prejemnik; // one or more addresses, separated by "," or ";"; blank for none
    QString zadeva, telo;
    bool imaPriponko = false;
    QString imePriponke; // the file's bare name
    QByteArray priponka;
};

// The message built, or why not.
struct SestavljenMail : rv::Izid {
    QByteArray sporocilo;
};

// The message: the recipients in To, the subject and the plain-text body in
// UTF-8, the attachment in base64 under its file name. Refused (kind Vnos) when
// the recipient is no address (or one that reads as an option of a command);
// failed when the message cannot be written out.
SestavljenMail sestaviMail(const PostniDopis &dopis);

} // namespace zubs
