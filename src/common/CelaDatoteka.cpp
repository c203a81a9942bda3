#include "CelaDatoteka.h"

#include "Okvare.h"
#include "Paths.h"

#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace paths
{

namespace
{

QString sistemska(int koda)
{
    errno = koda;
    return systemError();
}

// The folder's entry of a renamed file reaches the disk only with the folder's own sync.
int sinhronizirajMapo(const QString &mapa)
{
    if (const int koda = okvare::stej(okvare::Vrsta::Sinhronizacija))
        return koda;
    const int fd = ::open(QFile::encodeName(mapa).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder that cannot be opened for it (some shares) is synced by its server
    int koda = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        koda = errno;
    ::close(fd);
    return koda;
}

QString imeStarega(const QString &pot)
{
    return pot + QStringLiteral(".rv-prej");
}

} // namespace

qint64 CelaDatoteka::writeData(const char *data, qint64 len)
{
    if (const int koda = okvare::stej(okvare::Vrsta::Pisanje)) {
        m_napaka = true;
        setErrorString(sistemska(koda));
        return -1;
    }
    return QSaveFile::writeData(data, len);
}

bool CelaDatoteka::napaka(const QString &razlog)
{
    opusti();
    setErrorString(razlog);
    return false;
}

void CelaDatoteka::opusti()
{
    m_pripravljena = false;
    if (!isOpen())
        return;
    cancelWriting();
    QSaveFile::commit(); // with the writing cancelled it only removes the temporary file
}

bool CelaDatoteka::pripravi()
{
    if (m_napaka)
        return napaka(errorString());
    if (!isOpen())
        return napaka(errorString());
    errno = 0;
    if (!flush()) {
        // The engine keeps no reason of its own for a short write: take the system's.
        return napaka(errno != 0 ? systemError() : errorString());
    }
    // QSaveFile syncs too, but goes on when the sync fails: a full share shows only here.
    int koda = okvare::stej(okvare::Vrsta::Sinhronizacija);
    if (koda == 0 && ::fdatasync(handle()) != 0 && errno != EINVAL && errno != EROFS)
        koda = errno;
    if (koda != 0)
        return napaka(sistemska(koda));
    m_pripravljena = true;
    return true;
}

bool CelaDatoteka::postavi()
{
    QString razlog;
    if (postaviSkupaj({this}, &razlog))
        return true;
    setErrorString(razlog);
    return false;
}

bool CelaDatoteka::commit()
{
    return pripravi() && postavi();
}

QString zapisiCelo(const QString &pot, const QByteArray &bajti)
{
    CelaDatoteka f(pot);
    if (f.open(QIODevice::WriteOnly) && f.write(bajti) == bajti.size() && f.commit())
        return QString();
    const QString razlog = f.errorString();
    f.opusti();
    // The engine always names a reason; an empty one must still not read as success.
    return razlog.isEmpty() ? QStringLiteral("Datoteke %1 ni mogoče zapisati.").arg(pot) : razlog;
}

bool postaviSkupaj(const QList<CelaDatoteka *> &datoteke, QString *napaka)
{
    auto opustiVse = [&] {
        for (CelaDatoteka *d : datoteke)
            d->opusti();
    };
    for (CelaDatoteka *d : datoteke)
        if (!d->m_pripravljena || !d->isOpen()) {
            if (napaka)
                *napaka = d->errorString().isEmpty() ? QStringLiteral("Datoteka %1 ni pripravljena.")
                                                           .arg(QFileInfo(d->fileName()).fileName())
                                                     : d->errorString();
            opustiVse();
            return false;
        }
    // Each old file keeps a second name until all new ones stand, so that a failure half-way
    // can put the old ones back (on a file system without such names it stays a single step).
    struct Mesto {
        QByteArray pot, staro;
        bool imaStaro = false, postavljena = false;
    };
    QList<Mesto> mesta;
    for (CelaDatoteka *d : datoteke) {
        Mesto m;
        m.pot = QFile::encodeName(d->fileName());
        m.staro = QFile::encodeName(imeStarega(d->fileName()));
        ::unlink(m.staro.constData());
        m.imaStaro = ::link(m.pot.constData(), m.staro.constData()) == 0;
        mesta.append(m);
    }
    auto vrniStare = [&] {
        for (Mesto &m : mesta) {
            if (m.postavljena) {
                if (m.imaStaro)
                    ::rename(m.staro.constData(), m.pot.constData());
                else
                    ::unlink(m.pot.constData());
            } else if (m.imaStaro) {
                ::unlink(m.staro.constData());
            }
        }
    };
    QString razlog;
    for (qsizetype i = 0; i < datoteke.size() && razlog.isEmpty(); ++i) {
        CelaDatoteka *d = datoteke[i];
        if (const int koda = okvare::stej(okvare::Vrsta::Preimenovanje)) {
            razlog = sistemska(koda);
            break;
        }
        if (!d->QSaveFile::commit()) {
            razlog = d->errorString();
            break;
        }
        d->m_pripravljena = false;
        mesta[i].postavljena = true;
    }
    if (razlog.isEmpty()) {
        QSet<QString> mape;
        for (CelaDatoteka *d : datoteke)
            mape.insert(QFileInfo(d->fileName()).absolutePath());
        for (const QString &mapa : std::as_const(mape))
            if (const int koda = sinhronizirajMapo(mapa)) {
                razlog = sistemska(koda);
                break;
            }
    }
    if (!razlog.isEmpty()) {
        vrniStare();
        opustiVse();
        if (napaka)
            *napaka = razlog;
        return false;
    }
    for (const Mesto &m : mesta)
        if (m.imaStaro)
            ::unlink(m.staro.constData());
    return true;
}

} // namespace paths
