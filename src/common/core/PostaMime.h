#pragma once
// A mail as the system's mail transport takes it: headers and MIME parts built
// by GMime, lines ending in LF.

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

// The message: the recipients in To, the subject and the plain-text body in
// UTF-8, the attachment in base64 under its file name. False, with the reason,
// when the recipient is no address (or one that reads as an option of a command).
bool sestaviMail(const PostniDopis &dopis, QByteArray *sporocilo, QString *napaka);

} // namespace zubs
