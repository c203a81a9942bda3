// The put-back of a group of files whose putting in place a kill cut short: its notes read, a plan
// made from them and from what stands, the plan applied, the operator told, the notes dropped.

#include "CelaDatoteka.h"
#include "SkupinaDatotek.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <cerrno>

namespace paths
{

namespace
{

QMutex g_obnovljeneMutex;
QStringList g_obnovljene;

const QString kTujaOznaka =
    QStringLiteral("Datoteka %1 ni zapis tega programa o skupini datotek (tuja, prevelika ali ni navadna "
                   "datoteka); ničesar ni spremenila%2.");
const QString kNeustreznaOznaka =
    QStringLiteral("Oznaka %1 ne ustreza datotekam, ki stojijo (so bile medtem zamenjane ali oznaka ni zapis "
                   "tega programa); ničesar ni spremenila%2.");
const QString kOznakaDrugega =
    QStringLiteral("Datoteka %1 ni zapis tega uporabnika (njen lastnik je drug uporabnik); ničesar ni "
                   "spremenila in ostane, kjer je.");

} // namespace

namespace skupina
{

bool Nacrt::spremeni() const
{
    return std::any_of(koraki.cbegin(), koraki.cend(), [](const Korak &k) { return k.vrni || k.odstrani; });
}

Nacrt nacrtuj(const QList<ClanSkupine> &clani, const QList<Vidno> &vidno)
{
    Nacrt n;
    auto ima = [&](Vidno::Oznaka o) {
        return std::any_of(vidno.cbegin(), vidno.cend(), [&](const Vidno &v) { return v.oznaka == o; });
    };
    if (ima(Vidno::Zaklenjena))
        return n; // one held by someone else: the group is still at work
    n.kaj = Nacrt::Odlozi;
    if (ima(Vidno::Druga))
        return n; // another group's note, or one not of ours, beside a member
    if (ima(Vidno::Brez)) {
        // A member whose note is gone: the writer died while it wrote the notes (nothing placed yet)
        // or while it removed them (everything placed). Either way what stands is whole; only what
        // the writer kept aside or made goes, and a kept old file only beside a member that stands
        // as the writer found or placed it.
        n.kaj = Nacrt::Cela;
        for (const Vidno &v : vidno) {
            Nacrt::Korak k;
            k.odstraniStaro = v.shranjena && (v.pot == Vidno::Nova || v.pot == Vidno::Stara);
            k.odstraniZacasno = v.zacasna;
            n.koraki.append(k);
        }
        return n;
    }
    for (qsizetype i = 0; i < clani.size(); ++i) {
        const ClanSkupine &c = clani[i];
        const Vidno &v = vidno[i];
        Nacrt::Korak k;
        if (v.pot == Vidno::Nova) {
            // The new file took the place: the kept old file goes back, or with none it goes.
            if (!c.stara.isEmpty() && !v.shranjena) {
                n.koraki.clear();
                return n;
            }
            k.vrni = !c.stara.isEmpty();
            k.odstrani = c.stara.isEmpty();
        } else if (v.pot == Vidno::Stara || v.pot == Vidno::Shranjena ||
                   (v.pot == Vidno::Ni && c.stara.isEmpty())) {
            k.odstraniStaro = v.shranjena; // the old file stands: what was kept of it goes
        } else {
            n.koraki.clear();
            return n; // neither the file the writer placed nor the one it found
        }
        k.odstraniZacasno = v.zacasna;
        n.koraki.append(k);
    }
    n.kaj = Nacrt::Vrni;
    return n;
}

QStringList Obnova::koncaj()
{
    QStringList out;
    for (const QByteArray &n : std::as_const(oznake))
        if (const int koda = odstrani(n))
            out << QStringLiteral("Oznake %1 ni mogoče odstraniti: %2")
                       .arg(imeZaSporocilo(n), sistemska(koda));
    oznake.clear();
    zaklepi.clear();
    return out;
}

namespace
{

// The kept old file beside the file a set-aside note stands beside stays, and the note with it, until
// the operator has seen them: a start drops no kept old file that no note names, so the note keeps it.
// False when no kept old file stands there.
bool povejShranjeno(const QString &pot, Obnova &obnova)
{
    obnova.imenovane.insert(pot);
    struct stat s = {};
    if (!jeNavadna(QFile::encodeName(imeStarega(pot)), &s))
        return false;
    obnova.ohranjene.insert(pot);
    return true;
}

// A note set aside: named with `besedilo`; removed when it is a plain file or a link of ours (never
// what it points at) and no kept old file stands beside its file.
void povejTujo(const QString &oznaka, Obnova &obnova, const QString &besedilo = kTujaOznaka)
{
    const QByteArray pot = QFile::encodeName(oznaka);
    const QString datoteka = oznaka.chopped(kKoncnicaSkupine.size());
    const bool shranjena = povejShranjeno(datoteka, obnova);
    struct stat l = {};
    QString kaj;
    if (!shranjena && poglej(pot, &l) == 0 && (S_ISREG(l.st_mode) || S_ISLNK(l.st_mode))) {
        const int koda = odstrani(pot);
        kaj = koda == 0 ? QStringLiteral(" in je odstranjena")
                        : QStringLiteral("; ni je mogoče odstraniti: ") + sistemska(koda);
    }
    obnova.povedano << besedilo.arg(QDir::toNativeSeparators(oznaka), kaj);
    if (shranjena)
        obnova.povedano.last() +=
            QStringLiteral(" Ob datoteki %1 ostane njena prejšnja različica %2: zapis je bil morda prekinjen "
                           "na pol, zato datoteko preverite. Prejšnja različica in oznaka ostaneta, dokler "
                           "prejšnje različice ne odstranite sami.")
                .arg(QDir::toNativeSeparators(datoteka), QDir::toNativeSeparators(imeStarega(datoteka)));
}

// What stands of a member, as the plan needs it.
Vidno poglejClana(const ClanSkupine &c, Vidno::Oznaka oznaka)
{
    Vidno v;
    v.oznaka = oznaka;
    struct stat p = {}, s = {}, z = {};
    if (poglej(QFile::encodeName(c.pot), &p) != 0)
        v.pot = Vidno::Ni;
    else if (ustreza(c.nova, p))
        v.pot = Vidno::Nova;
    else if (ustreza(c.stara, p))
        v.pot = Vidno::Stara;
    else if (ustreza(c.shranjena, p))
        v.pot = Vidno::Shranjena;
    else
        v.pot = Vidno::Tuja;
    v.shranjena = jeNavadna(QFile::encodeName(imeStarega(c.pot)), &s) && ustreza(c.shranjena, s);
    // For a member whose own note is gone, only the very file the writer made.
    v.zacasna = jeNavadna(QFile::encodeName(c.zacasna), &z) && jeNas(z) &&
                (oznaka == Vidno::Enaka || ustreza(c.nova, z));
    return v;
}

// What the writer kept aside or left under its temporary name goes; what cannot is named.
QStringList odstraniOstanke(const QList<ClanSkupine> &clani, const Nacrt &nacrt)
{
    QStringList ostali;
    for (qsizetype i = 0; i < clani.size(); ++i) {
        const QByteArray staro = QFile::encodeName(imeStarega(clani[i].pot));
        const QByteArray zacasna = QFile::encodeName(clani[i].zacasna);
        if (const int koda = nacrt.koraki[i].odstraniStaro ? odstrani(staro) : 0)
            ostali << QStringLiteral(" Datoteke %1 ni mogoče odstraniti: %2.")
                          .arg(imeZaSporocilo(staro), sistemska(koda));
        if (const int koda = nacrt.koraki[i].odstraniZacasno ? odstrani(zacasna) : 0)
            ostali << QStringLiteral(" Datoteke %1 ni mogoče odstraniti: %2.")
                          .arg(imeZaSporocilo(zacasna), sistemska(koda));
    }
    return ostali;
}

// The renames and removals that put the old files back, in order; the first failure ends them
// (the next start goes on from there): 0 or its errno.
int uveljavi(const QList<ClanSkupine> &clani, const Nacrt &nacrt)
{
    int koda = 0;
    QSet<QString> mape;
    for (qsizetype i = 0; i < clani.size() && koda == 0; ++i) {
        const QByteArray pot = QFile::encodeName(clani[i].pot);
        if (nacrt.koraki[i].vrni)
            koda = preimenuj(QFile::encodeName(imeStarega(clani[i].pot)), pot);
        else if (nacrt.koraki[i].odstrani)
            koda = odstrani(pot);
        mape.insert(mapaPoti(clani[i].pot));
    }
    for (const QString &m : std::as_const(mape))
        sinhronizirajMapo(m, false);
    return koda;
}

} // namespace

void obnoviSkupino(const QString &oznaka, Obnova &obnova)
{
    QStringList &povedano = obnova.povedano;
    OdprtaOznaka &o = obnova.zaklepi.emplace_back();
    odpriOznako(oznaka, o);
    const QByteArray potOznake = QFile::encodeName(oznaka);
    switch (o.stanje) {
    case OdprtaOznaka::Ni:
    case OdprtaOznaka::Zaklenjena:
        return; // gone, or its writer (or another put-back) is still at work
    case OdprtaOznaka::Drugega:
        povedano << kOznakaDrugega.arg(QDir::toNativeSeparators(oznaka));
        return;
    case OdprtaOznaka::Prazna:
        // A writer killed before it wrote the note: nothing of the group was placed yet.
        if (const int koda = odstrani(potOznake))
            povedano << QStringLiteral("Prazne oznake %1 ni mogoče odstraniti: %2")
                            .arg(QDir::toNativeSeparators(oznaka), sistemska(koda));
        return;
    case OdprtaOznaka::Tuja:
    case OdprtaOznaka::Veljavna:
        break;
    }
    const auto clani = o.stanje == OdprtaOznaka::Veljavna ? razcleniOznako(o.vsebina, oznaka) : std::nullopt;
    if (!clani) {
        povejTujo(oznaka, obnova);
        return;
    }
    // Any member but the file beside this note is touched only when its own note holds the same
    // group byte for byte: a note planted in a shared folder cannot reach other files. The other
    // members' notes are held too (a put-back elsewhere then passes over them).
    QList<Vidno> vidno;
    QList<QByteArray> nase, prazne;
    for (const ClanSkupine &c : *clani) {
        obnova.imenovane.insert(c.pot);
        const QString n = imeOznake(c.pot);
        Vidno::Oznaka stanje = Vidno::Enaka;
        if (n != oznaka) {
            OdprtaOznaka &d = obnova.zaklepi.emplace_back();
            odpriOznako(n, d);
            stanje = d.stanje == OdprtaOznaka::Zaklenjena                               ? Vidno::Zaklenjena
                     : d.stanje == OdprtaOznaka::Veljavna && d.vsebina == o.vsebina     ? Vidno::Enaka
                     : d.stanje == OdprtaOznaka::Ni || d.stanje == OdprtaOznaka::Prazna ? Vidno::Brez
                                                                                        : Vidno::Druga;
            if (d.stanje == OdprtaOznaka::Prazna)
                prazne << QFile::encodeName(n);
        }
        if (stanje == Vidno::Enaka)
            nase << QFile::encodeName(n);
        vidno.append(poglejClana(c, stanje));
    }
    const Nacrt nacrt = nacrtuj(*clani, vidno);
    QStringList vsi;
    for (const ClanSkupine &c : *clani)
        vsi << QDir::toNativeSeparators(c.pot);
    switch (nacrt.kaj) {
    case Nacrt::Caka:
        return;
    case Nacrt::Odlozi:
        for (const QByteArray &n : std::as_const(nase))
            povejTujo(QFile::decodeName(n), obnova, kNeustreznaOznaka);
        return;
    case Nacrt::Cela:
        odstraniOstanke(*clani, nacrt);
        obnova.oznake << prazne;
        // A kept old file that still stands (not the writer's, or not removable) keeps its note, told
        // at every start, whatever became of the other members' notes: with the note gone, a later
        // start would take it for a leftover and drop the only copy of the old file.
        for (qsizetype i = 0; i < clani->size(); ++i) {
            const QByteArray n = QFile::encodeName(imeOznake((*clani)[i].pot));
            if (!nase.contains(n))
                continue;
            struct stat s = {};
            if (jeNavadna(QFile::encodeName(imeStarega((*clani)[i].pot)), &s))
                povejTujo(QFile::decodeName(n), obnova, kNeustreznaOznaka);
            else
                obnova.oznake << n;
        }
        return;
    case Nacrt::Vrni:
        break;
    }
    if (const int koda = uveljavi(*clani, nacrt)) {
        // Its notes stay, so that the next start tries again and tells again.
        povedano << QStringLiteral("Zapis datotek %1 je bil prekinjen, preden so bile vse na svojem mestu. "
                                   "Prejšnjih datotek ni bilo mogoče vrniti in oznake %2 ni bilo mogoče "
                                   "odstraniti: %3")
                        .arg(vsi.join(QStringLiteral(", ")), QDir::toNativeSeparators(oznaka),
                             sistemska(koda));
        return;
    }
    const QStringList ostali = odstraniOstanke(*clani, nacrt);
    povedano << (nacrt.spremeni()
                     ? QStringLiteral("Zapis datotek %1 je bil prekinjen, preden so bile vse na svojem "
                                      "mestu. Vrnjene so prejšnje datoteke; pripravite jih znova.")
                     : QStringLiteral("Zapis datotek %1 je bil prekinjen, preden je bila katera od njih "
                                      "zamenjana; prejšnje datoteke so ostale, kakršne so bile. "
                                      "Pripravite jih znova."))
                        .arg(vsi.join(QStringLiteral(", "))) +
                    ostali.join(QString());
    // The notes go last, while still held: each is this group's, beside one of its members.
    obnova.oznake << nase;
}

// A writer killed after it removed its group's notes and before it removed the old files it had
// kept, or after it kept them and before it wrote the notes. Only a plain file of ours that is no
// longer the standing file itself goes, or a second name of the standing file (nothing is lost with
// it); never one beside a note (a set-aside note stays beside the kept old file it named).
void odstraniOstaleStare(const QString &mapa, const QSet<QString> &imenovane)
{
    const QDir d(mapa);
    for (const QString &ime :
         d.entryList({QStringLiteral("*") + kKoncnicaStarega}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString staro = QDir::cleanPath(d.absoluteFilePath(ime));
        const QString pot = staro.chopped(kKoncnicaStarega.size());
        if (imenovane.contains(pot))
            continue;
        const QByteArray s8 = QFile::encodeName(staro);
        struct stat s = {}, p = {}, o = {};
        if (!jeNavadna(s8, &s) || !jeNavadna(QFile::encodeName(pot), &p) ||
            poglej(QFile::encodeName(imeOznake(pot)), &o) != ENOENT)
            continue;
        const bool isti = p.st_dev == s.st_dev && p.st_ino == s.st_ino;
        if (isti || (jeNas(s) && s.st_nlink == 1))
            odstrani(s8);
    }
}

QString obnoviPredPisanjem(const QString &cilj)
{
    odstraniOstaleZacasne(mapaPoti(cilj), cilj);
    const QString oznaka = imeOznake(cilj);
    struct stat l = {};
    if (poglej(QFile::encodeName(oznaka), &l) != 0)
        return QString();
    Obnova obnova;
    obnoviSkupino(oznaka, obnova);
    const QStringList ostale = obnova.koncaj();
    {
        const QMutexLocker zaklep(&g_obnovljeneMutex);
        g_obnovljene << obnova.povedano << ostale;
    }
    // The old file a set-aside note's writer kept is not dropped by this write: the operator was
    // told that it stays and should see it first.
    if (!obnova.ohranjene.contains(cilj))
        return QString();
    return QStringLiteral("Ob datoteki %1 stoji prejšnja različica %2 nedokončanega zapisa; datoteka ni "
                          "zapisana. Preverite ju, nato jo zapišite znova.")
        .arg(QDir::toNativeSeparators(cilj), QDir::toNativeSeparators(imeStarega(cilj)));
}

} // namespace skupina

QStringList obnoviPrekinjene(const QStringList &mape, const std::function<void(const QStringList &)> &povej)
{
    skupina::Obnova obnova;
    QSet<QString> videne;
    for (const QString &mapa : mape) {
        if (mapa.trimmed().isEmpty())
            continue;
        const QDir d(mapa);
        // Whatever kind of entry bears the name: a note that is not a plain file is named too.
        for (const QString &ime :
             d.entryList({QStringLiteral("*") + skupina::kKoncnicaSkupine},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const QString pot = QDir::cleanPath(d.absoluteFilePath(ime));
            if (videne.contains(pot))
                continue;
            videne.insert(pot);
            skupina::obnoviSkupino(pot, obnova);
        }
    }
    for (const QString &mapa : mape)
        if (!mapa.trimmed().isEmpty()) {
            skupina::odstraniOstaleStare(mapa, obnova.imenovane);
            skupina::odstraniOstaleZacasne(QDir(mapa).absolutePath());
        }
    QStringList out = obnova.povedano;
    if (povej && !out.isEmpty())
        povej(out);
    // A note that could not be removed (a folder the operator may not write) is told after it.
    if (const QStringList ostale = obnova.koncaj(); !ostale.isEmpty()) {
        if (povej)
            povej(ostale);
        out << ostale;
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
