// Files put in place together, stage by stage: the group held, the old files kept aside, the notes
// written, the new files placed, the folders synced, the notes and the kept files dropped. A failure
// at any stage goes through the one undo.

#include "CelaDatoteka.h"
#include "SkupinaDatotek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace paths
{

using namespace skupina;

namespace
{

// A copy of the old file under its kept name, written whole and synced: 0 with `*shranjena` what
// identifies it, or the errno of the failure (and nothing under the name).
int kopirajStaro(const QByteArray &pot, const QByteArray &staro, QByteArray *shranjena)
{
    const int vhod = ::open(pot.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (vhod < 0)
        return errno;
    struct stat s = {};
    if (poglejOdprto(vhod, &s) != 0 || !S_ISREG(s.st_mode)) {
        const int koda = S_ISREG(s.st_mode) ? errno : EINVAL;
        ::close(vhod);
        return koda;
    }
    const int izhod = ::open(staro.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (izhod < 0) {
        const int koda = errno;
        ::close(vhod);
        return koda;
    }
    int koda = 0;
    std::vector<char> buf(64 * 1024);
    for (bool konec = false; koda == 0 && !konec;) {
        const ssize_t r = ::read(vhod, buf.data(), buf.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            koda = errno;
        konec = r == 0;
        for (ssize_t z = 0; koda == 0 && r > 0 && z < r;) {
            if ((koda = okvare::stej(okvare::Vrsta::Pisanje)) != 0)
                break;
            const ssize_t w = ::write(izhod, buf.data() + z, size_t(r - z));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                koda = w < 0 ? errno : ENOSPC;
            else
                z += w;
        }
    }
    if (koda == 0)
        koda = okvare::stej(okvare::Vrsta::Sinhronizacija);
    if (koda == 0 && ::fdatasync(izhod) != 0 && errno != EINVAL && errno != EROFS)
        koda = errno;
    struct stat k = {};
    if (koda == 0) {
        ::fchmod(izhod, s.st_mode & 07777);
        if (poglejOdprto(izhod, &k) == 0)
            *shranjena = istovetnost(k);
        else
            koda = errno;
    }
    ::close(izhod);
    ::close(vhod);
    if (koda != 0)
        ::unlink(staro.constData());
    return koda;
}

// The old file kept aside under its kept name: a second name of it, or where the file system gives
// none a copy of its own. 0 with `*shranjena` what identifies the kept file, or the errno of the
// failure (of what stands in the way when the name cannot be taken). Only while the group is held:
// what stands under the kept name then is no live writer's.
int shraniStaro(const QByteArray &pot, const QByteArray &staro, QByteArray *shranjena)
{
    const int odstranjeno = ::unlink(staro.constData()) == 0 || errno == ENOENT ? 0 : errno;
    int koda = okvare::stej(okvare::Vrsta::Povezava);
    if (koda == 0 && okvare::brezPovezav())
        koda = EPERM;
    if (koda == 0 && ::link(pot.constData(), staro.constData()) != 0)
        koda = errno;
    if (koda == 0) {
        struct stat s = {};
        if (const int k = poglej(staro, &s))
            return k;
        *shranjena = istovetnost(s);
        return 0;
    }
    koda = kopirajStaro(pot, staro, shranjena);
    return koda == EEXIST && odstranjeno != 0 ? odstranjeno : koda;
}

} // namespace

// The writer of a group (or of one file); each stage tells why it failed, or nothing.
class PisecSkupine
{
public:
    explicit PisecSkupine(const QList<CelaDatoteka *> &datoteke);
    ~PisecSkupine() { spusti(); }
    rv::Izid postavi();

private:
    struct Mesto {
        CelaDatoteka *d = nullptr;
        QByteArray pot, staro, oznaka;
        ClanSkupine clan;
        int fd = -1; // the held note
        bool postavljena = false;
    };
    QString pripravljene() const;
    QString drzi();
    QString shrani();
    QString zapisiOznake();
    QString postaviNove();
    QString sinhroniziraj();
    QString odstraniOznake();
    void odstraniShranjene();
    bool razveljavi();
    rv::Izid neuspeh(const QString &razlog);
    void spusti();
    bool skupina() const { return m_mesta.size() > 1; }
    QList<Mesto> m_mesta; // in the caller's order, the order its every writer holds them in
};

PisecSkupine::PisecSkupine(const QList<CelaDatoteka *> &datoteke)
{
    for (CelaDatoteka *d : datoteke) {
        Mesto m;
        m.d = d;
        m.clan.pot = d->m_cilj;
        m.clan.zacasna = d->m_zacasna;
        m.pot = QFile::encodeName(d->m_cilj);
        m.staro = QFile::encodeName(imeStarega(d->m_cilj));
        m.oznaka = QFile::encodeName(imeOznake(d->m_cilj));
        m_mesta.append(m);
    }
}

QString PisecSkupine::pripravljene() const
{
    for (const Mesto &m : m_mesta)
        if (!m.d->m_pripravljena || !m.d->isOpen())
            return m.d->errorString().isEmpty() ? QStringLiteral("Datoteka %1 ni pripravljena.")
                                                      .arg(QFileInfo(m.d->fileName()).fileName())
                                                : m.d->errorString();
    return QString();
}

// The note of each file held, empty, before anything else is touched: a second writer of any of
// them (on this workstation or another) is refused before it touches a kept old file. A note of a
// group a kill cut short is put back first.
QString PisecSkupine::drzi()
{
    for (int poskus = 0; poskus < 3; ++poskus) {
        QByteArray prejsnja;
        for (Mesto &m : m_mesta) {
            bool prazna = true;
            const int koda = zakleniOznako(m.oznaka, &m.fd, &prazna);
            // A single file whose note's name something else holds is written unheld, as it was; beside
            // another user's note (his cut group, his kept old file under our kept name) it is refused as
            // a group is: his start puts his files back.
            if (koda != 0 && koda != EBUSY && koda != EEXIST && !skupina())
                return QString();
            if (koda != 0) {
                const QString pot = imeZaSporocilo(m.pot);
                return koda == EBUSY
                           ? QStringLiteral("Datoteko %1 ta trenutek zapisuje ali vrača drug program; "
                                            "poskusite znova.")
                                 .arg(pot)
                       : koda == EEXIST
                           ? QStringLiteral("Ob datoteki %1 stoji oznaka drugega uporabnika (%2); "
                                            "datoteke niso zapisane.")
                                 .arg(pot, imeZaSporocilo(m.oznaka))
                           : sistemska(koda);
            }
            if (!prazna) {
                prejsnja = m.pot;
                break;
            }
        }
        if (prejsnja.isEmpty())
            return QString();
        // Only the empty notes this writer made go; the cut group's note is the put-back's.
        for (Mesto &m : m_mesta)
            if (m.fd >= 0 && m.pot != prejsnja) {
                odstrani(m.oznaka, okvare::Vrsta::Odstranitev);
                ::close(m.fd);
                m.fd = -1;
            }
        spusti();
        if (const QString razlog = obnoviPredPisanjem(QFile::decodeName(prejsnja)); !razlog.isEmpty())
            return razlog;
    }
    return QStringLiteral("Datoteko %1 ta trenutek zapisuje ali vrača drug program; poskusite znova.")
        .arg(imeZaSporocilo(m_mesta.first().pot));
}

// Each old file kept aside under <file>.rv-prej until all new ones stand, so that a failure half-way
// puts it back: a second name of it, or where the file system gives none (some shares) a copy of its
// own. One that can be kept neither way refuses the files before anything is replaced.
QString PisecSkupine::shrani()
{
    for (Mesto &m : m_mesta) {
        struct stat s = {};
        if (poglejOdprto(m.d->handle(), &s) == 0)
            m.clan.nova = istovetnost(s);
        if (poglej(m.pot, &s) != 0)
            continue;
        m.clan.stara = istovetnost(s);
        if (const int koda = shraniStaro(m.pot, m.staro, &m.clan.shranjena))
            return QStringLiteral(
                       "Prejšnje datoteke %1 ni mogoče shraniti kot %2 (%3); datoteke niso zapisane.")
                .arg(imeZaSporocilo(m.pot), imeZaSporocilo(m.staro), sistemska(koda));
    }
    return QString();
}

// A note beside each file names the whole group (and what identifies each file it may touch) before
// anything is replaced, so that a kill at any later step is undone by the next write or start.
QString PisecSkupine::zapisiOznake()
{
    if (!skupina())
        return QString(); // a single file is replaced by one rename: nothing to put back
    QList<ClanSkupine> clani;
    for (const Mesto &m : std::as_const(m_mesta))
        clani << m.clan;
    const QByteArray vsebina = sestaviOznako(clani);
    for (const Mesto &m : std::as_const(m_mesta)) {
        if (const int koda = zapisiOznako(m.fd, vsebina))
            return sistemska(koda);
    }
    return QString();
}

QString PisecSkupine::postaviNove()
{
    for (Mesto &m : m_mesta) {
        if (const int koda = okvare::stej(okvare::Vrsta::Preimenovanje))
            return sistemska(koda);
        if (const int koda = m.d->naMesto())
            return sistemska(koda);
        m.d->m_pripravljena = false;
        m.postavljena = true;
    }
    return QString();
}

QString PisecSkupine::sinhroniziraj()
{
    QSet<QString> mape;
    for (const Mesto &m : std::as_const(m_mesta))
        mape.insert(mapaPoti(m.clan.pot));
    for (const QString &mapa : std::as_const(mape))
        if (const int koda = sinhronizirajMapo(mapa))
            return sistemska(koda);
    return QString();
}

// The first note goes first: once it is gone, a start takes the group for whole and keeps it; while
// all stand, it takes the group for cut and would put the old files back over files told written. So
// a group whose first note cannot go is undone and refused. The kept old files go while the other
// notes are still held (a second writer cannot hold the group meanwhile and keep its own old files
// under the same names); a note that stays after them is the start's. A single file's note holds
// nothing: its kept old file goes first.
QString PisecSkupine::odstraniOznake()
{
    if (skupina()) {
        if (const int koda = odstrani(m_mesta.first().oznaka, okvare::Vrsta::Odstranitev))
            return QStringLiteral("Oznake %1 ni mogoče odstraniti (%2); datoteke niso zapisane.")
                .arg(imeZaSporocilo(m_mesta.first().oznaka), sistemska(koda));
        m_mesta.first().oznaka.clear();
    }
    odstraniShranjene();
    // Only the notes this writer holds: a single file written unheld leaves what bears the name.
    for (const Mesto &m : std::as_const(m_mesta))
        if (!m.oznaka.isEmpty() && m.fd >= 0)
            odstrani(m.oznaka, okvare::Vrsta::Odstranitev);
    spusti();
    return QString();
}

// The kept old files go, each only while it is the very file kept (one that stays is dropped by a
// start once no note names it).
void PisecSkupine::odstraniShranjene()
{
    for (Mesto &m : m_mesta) {
        struct stat s = {};
        if (!m.clan.shranjena.isEmpty() && jeNavadna(m.staro, &s) && ustreza(m.clan.shranjena, s))
            odstrani(m.staro, okvare::Vrsta::Odstranitev);
        m.clan.shranjena.clear();
    }
}

// The one undo: each placed file's old file back in its place (or the new file gone where there was
// none), then the kept old files and the notes go. False when a placed file could not be taken back:
// everything then stays as it is, the notes with it, for the next start to put back.
bool PisecSkupine::razveljavi()
{
    bool vrnjene = true;
    for (Mesto &m : m_mesta) {
        if (!m.postavljena)
            continue;
        const int koda = !m.clan.shranjena.isEmpty() ? preimenuj(m.staro, m.pot)
                         : m.clan.stara.isEmpty()    ? odstrani(m.pot)
                                                     : 0;
        if (koda != 0)
            vrnjene = false;
        else if (!m.clan.shranjena.isEmpty())
            m.clan.shranjena.clear(); // back under its name
        m.postavljena = koda != 0;
    }
    if (!vrnjene)
        return false;
    QSet<QString> mape;
    for (const Mesto &m : std::as_const(m_mesta))
        mape.insert(mapaPoti(m.clan.pot));
    for (const QString &mapa : std::as_const(mape))
        sinhronizirajMapo(mapa, false);
    odstraniShranjene();
    for (const Mesto &m : std::as_const(m_mesta))
        if (m.fd >= 0)
            odstrani(m.oznaka, okvare::Vrsta::Odstranitev);
    return true;
}

rv::Izid PisecSkupine::neuspeh(const QString &razlog)
{
    QString besedilo = razlog;
    const bool vrnjene = razveljavi();
    if (!vrnjene && !skupina()) {
        besedilo += QStringLiteral(" Prejšnje datoteke ni bilo mogoče vrniti: na mestu datoteke %1 je morda "
                                   "že nova.")
                        .arg(imeZaSporocilo(m_mesta.first().pot));
    } else if (!vrnjene) {
        QStringList poti;
        for (const Mesto &m : std::as_const(m_mesta))
            poti << imeZaSporocilo(m.pot);
        besedilo += QStringLiteral(" Prejšnjih datotek ni bilo mogoče vrniti, zato so datoteke %1 morda "
                                   "zapisane le deloma; oznake ob njih ostanejo, da jih vrne naslednji zagon "
                                   "ali zapis.")
                        .arg(poti.join(QStringLiteral(", ")));
    }
    spusti();
    for (Mesto &m : m_mesta)
        m.d->opusti();
    return rv::Izid::neuspel(besedilo);
}

void PisecSkupine::spusti()
{
    for (Mesto &m : m_mesta)
        if (m.fd >= 0) {
            ::close(m.fd);
            m.fd = -1;
        }
}

rv::Izid PisecSkupine::postavi()
{
    if (const QString razlog = pripravljene(); !razlog.isEmpty()) {
        for (Mesto &m : m_mesta)
            m.d->opusti();
        return rv::Izid::neuspel(razlog);
    }
    for (QString (PisecSkupine::*stopnja)() :
         {&PisecSkupine::drzi, &PisecSkupine::shrani, &PisecSkupine::zapisiOznake, &PisecSkupine::postaviNove,
          &PisecSkupine::sinhroniziraj, &PisecSkupine::odstraniOznake})
        if (const QString razlog = (this->*stopnja)(); !razlog.isEmpty())
            return neuspeh(razlog);
    rv::Izid izid;
    izid.datotek = int(m_mesta.size());
    return izid;
}

rv::Izid postaviSkupaj(const QList<CelaDatoteka *> &datoteke)
{
    return PisecSkupine(datoteke).postavi();
}

} // namespace paths
