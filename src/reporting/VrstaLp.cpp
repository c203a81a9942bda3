#include "VrstaLp.h"

#include <QProcess>

namespace reporting
{

bool oddajVrsti(const QStringList &argumenti, const QByteArray *vhod, QString *zakaj)
{
    auto neuspeh = [&](const QString &z) {
        *zakaj = z;
        return false;
    };
    QProcess lp;
    lp.start(QStringLiteral("lp"), argumenti);
    if (!lp.waitForStarted(10000))
        return neuspeh(QStringLiteral("Tiskalniške vrste (lp) ni mogoče zagnati."));
    if (vhod) {
        lp.write(*vhod);
        lp.closeWriteChannel();
    }
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        lp.waitForFinished(1000);
        return neuspeh(QStringLiteral("Tiskalniška vrsta se ne odziva."));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        return neuspeh(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
    return true;
}

} // namespace reporting
