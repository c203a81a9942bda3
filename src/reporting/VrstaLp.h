#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace reporting
{

// Hands a job to the print queue (`lp` with these arguments, `vhod` on its input when given) and waits for
// the queue to take it. False when it did not, with why in `zakaj` (our words, or the queue's own).
bool oddajVrsti(const QStringList &argumenti, const QByteArray *vhod, QString *zakaj);

} // namespace reporting
