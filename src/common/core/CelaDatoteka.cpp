#include "CelaDatoteka.h"

#include "Okvare.h"
#include "Paths.h"
#include "SistemskiRazlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paths
{

namespace
{

QString sistemska(int koda)
{
    return sistemskiRazlog(koda);
}

// The folder's entry of a renamed file reaches the disk only with the folder's own sync.
int sinhronizirajMapo(const QString &mapa, bool stej = true)
{
    if (const int koda = stej ? okvare::stej(okvare::Vrsta::Sinhronizacija) : 0)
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

// The note beside each file of a group while the group is being put in place.
const QLatin1String kKoncnicaSkupine(".rv-skupina");
const QByteArray kGlavaSkupine("rv-skupina 1\n");

QString imeOznake(const QString &pot)
{
    return pot + kKoncnicaSkupine;
}

QMutex g_obnovljeneMutex;
QStringList g_obnovljene;

// A small file written whole and synced (the fault switch counts its write and sync);
// the errno of the failure, 0 when it stands.
int zapisiOznako(const QByteArray &pot, const QByteArray &vsebina)
{
    if (const int koda = okvare::stej(okvare::Vrsta::Pisanje))
        return koda;
    const int fd = ::open(pot.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int koda = 0;
    qsizetype zapisano = 0;
    while (koda == 0 && zapisano < vsebina.size()) {
        const ssize_t r = ::write(fd, vsebina.constData() + zapisano, size_t(vsebina.size() - zapisano));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            koda = r < 0 ? errno : ENOSPC;
        else
            zapisano += r;
    }
    if (koda == 0)
        koda = okvare::stej(okvare::Vrsta::Sinhronizacija);
    if (koda == 0 && ::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
        koda = errno;
    ::close(fd);
    if (koda != 0)
        ::unlink(pot.constData());
    return koda;
}

// One file of a group as its note names it.
struct ClanSkupine {
    QString pot, zacasna;
    bool imaStaro = false;
};

QList<ClanSkupine> beriOznako(const QString &oznaka)
{
    QFile f(oznaka);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    if (!b.startsWith(kGlavaSkupine))
        return {};
    QList<ClanSkupine> out;
    for (const QByteArray &v : b.mid(kGlavaSkupine.size()).split('\n')) {
        const QList<QByteArray> d = v.split('\t');
        if (d.size() < 3)
            continue;
        out.append({QFile::decodeName(d[0]), QFile::decodeName(d[2]), d[1] == "1"});
    }
    return out;
}

// Puts the old files of the group a note names back in place; the text for the operator,
// empty when the note names nothing (it is then only removed).
QString obnoviSkupino(const QString &oznaka)
{
    const QList<ClanSkupine> clani = beriOznako(oznaka);
    QStringList imena;
    for (const ClanSkupine &c : clani) {
        const QByteArray pot = QFile::encodeName(c.pot), staro = QFile::encodeName(imeStarega(c.pot));
        struct stat s = {}, p = {};
        if (::stat(staro.constData(), &s) == 0) {
            // Not yet replaced, the old name is the same file: only the second name goes.
            if (::stat(pot.constData(), &p) == 0 && p.st_dev == s.st_dev && p.st_ino == s.st_ino)
                ::unlink(staro.constData());
            else
                ::rename(staro.constData(), pot.constData());
        } else if (!c.imaStaro)
            ::unlink(pot.constData());
        if (!c.zacasna.isEmpty())
            ::unlink(QFile::encodeName(c.zacasna).constData());
        imena << QDir::toNativeSeparators(c.pot);
    }
    for (const ClanSkupine &c : clani)
        ::unlink(QFile::encodeName(imeOznake(c.pot)).constData());
    ::unlink(QFile::encodeName(oznaka).constData());
    for (const ClanSkupine &c : clani)
        sinhronizirajMapo(QFileInfo(c.pot).absolutePath(), false);
    if (imena.isEmpty())
        return {};
    return QStringLiteral("Zapis datotek %1 je bil prekinjen, preden so bile vse na svojem mestu. Vrnjene "
                          "so prejšnje datoteke; pripravite jih znova.")
        .arg(imena.join(QStringLiteral(", ")));
}

} // namespace

bool CelaDatoteka::open(OpenMode flags)
{
    // A group of this file that a kill cut short goes back to its old files first.
    const QString oznaka = imeOznake(fileName());
    if (QFile::exists(oznaka))
        if (const QString t = obnoviSkupino(oznaka); !t.isEmpty()) {
            const QMutexLocker zaklep(&g_obnovljeneMutex);
            g_obnovljene << t;
        }
    m_napaka = false;
    m_kratko = 0;
    if (!QSaveFile::open(flags)) {
        setErrorString(razlogNaprave(*this));
        return false;
    }
    // The temporary file's own name, so that a kill's leftovers can be cleared.
    char cilj[4096];
    const QByteArray fd = "/proc/self/fd/" + QByteArray::number(handle());
    const ssize_t n = ::readlink(fd.constData(), cilj, sizeof cilj - 1);
    m_zacasna = n > 0 ? QFile::decodeName(QByteArray(cilj, int(n))) : QString();
    return true;
}

// Straight to the system, a block at a time: a part of a block written (a disk that fills)
// is followed by the rest, and the failure of that keeps the system's reason.
qint64 CelaDatoteka::writeData(const char *data, qint64 len)
{
    if (m_napaka)
        return -1;
    const int fd = handle();
    if (fd < 0)
        return QSaveFile::writeData(data, len);
    qint64 zapisano = 0;
    while (zapisano < len) {
        ssize_t r = 0;
        if (m_kratko != 0) {
            errno = m_kratko;
            m_kratko = 0;
            r = -1;
        } else if (const int koda = okvare::stej(okvare::Vrsta::Pisanje)) {
            // As a disk that fills: part of the block reaches the file, the rest fails.
            const qint64 del = (len - zapisano) / 2;
            r = del > 0 ? ::write(fd, data + zapisano, size_t(del)) : -1;
            if (r > 0)
                m_kratko = koda;
            else
                errno = koda;
        } else {
            r = ::write(fd, data + zapisano, size_t(len - zapisano));
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            napakaSistema(r < 0 ? errno : ENOSPC);
            return -1;
        }
        zapisano += r;
    }
    return len;
}

bool CelaDatoteka::napakaSistema(int koda)
{
    m_napaka = true;
    setErrorString(sistemska(koda));
    return false;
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
        return napaka(errno != 0 ? systemError() : razlogNaprave(*this));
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
    if (const rv::Izid izid = postaviSkupaj({this}); !izid.opravljeno()) {
        setErrorString(izid.besedilo());
        return false;
    }
    return true;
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
    const QString razlog = vSlovenscini(f.errorString());
    f.opusti();
    // The engine always names a reason; an empty one must still not read as success.
    return razlog.isEmpty() ? QStringLiteral("Datoteke %1 ni mogoče zapisati.").arg(pot) : razlog;
}

rv::Izid postaviSkupaj(const QList<CelaDatoteka *> &datoteke)
{
    auto opustiVse = [&] {
        for (CelaDatoteka *d : datoteke)
            d->opusti();
    };
    for (CelaDatoteka *d : datoteke)
        if (!d->m_pripravljena || !d->isOpen()) {
            const QString razlog =
                d->errorString().isEmpty()
                    ? QStringLiteral("Datoteka %1 ni pripravljena.").arg(QFileInfo(d->fileName()).fileName())
                    : d->errorString();
            opustiVse();
            return rv::Izid::neuspel(razlog);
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
    // Files put in place one after another: a note beside each names the whole group, so
    // that a kill between the renames is undone by the next write of any of them.
    QList<QByteArray> oznake;
    auto odstraniOznake = [&] {
        for (const QByteArray &o : std::as_const(oznake))
            ::unlink(o.constData());
    };
    if (datoteke.size() > 1) {
        QByteArray vsebina = kGlavaSkupine;
        for (qsizetype i = 0; i < datoteke.size(); ++i)
            vsebina += QFile::encodeName(QFileInfo(datoteke[i]->fileName()).absoluteFilePath()) + '\t' +
                       (mesta[i].imaStaro ? "1" : "0") + '\t' + QFile::encodeName(datoteke[i]->m_zacasna) +
                       '\n';
        for (CelaDatoteka *d : datoteke) {
            const QByteArray o = QFile::encodeName(imeOznake(d->fileName()));
            if (const int koda = zapisiOznako(o, vsebina)) {
                odstraniOznake();
                for (const Mesto &m : std::as_const(mesta))
                    if (m.imaStaro)
                        ::unlink(m.staro.constData());
                opustiVse();
                return rv::Izid::neuspel(sistemska(koda));
            }
            oznake << o;
        }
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
            razlog = razlogNaprave(*d);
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
        odstraniOznake();
        opustiVse();
        return rv::Izid::neuspel(razlog);
    }
    // The notes go first: a kill after them leaves only old names, which the next write drops.
    odstraniOznake();
    for (const Mesto &m : mesta)
        if (m.imaStaro)
            ::unlink(m.staro.constData());
    rv::Izid izid;
    izid.datotek = int(datoteke.size());
    return izid;
}

QStringList obnoviPrekinjene(const QStringList &mape)
{
    QStringList out;
    QSet<QString> videne;
    for (const QString &mapa : mape) {
        if (mapa.trimmed().isEmpty())
            continue;
        const QDir d(mapa);
        for (const QFileInfo &fi : d.entryInfoList({QStringLiteral("*") + kKoncnicaSkupine}, QDir::Files)) {
            const QString pot = fi.absoluteFilePath();
            if (videne.contains(pot) || !QFile::exists(pot))
                continue;
            videne.insert(pot);
            if (const QString t = obnoviSkupino(pot); !t.isEmpty())
                out << t;
        }
    }
    return out;
}

QStringList vzemiObnovljene()
{
    const QMutexLocker zaklep(&g_obnovljeneMutex);
    QStringList out;
    out.swap(g_obnovljene);
    return out;
}

} // namespace paths
