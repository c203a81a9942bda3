#include "zub_edavki.h"

#include "CelaDatoteka.h"
#include "Paths.h"
#include "PostaMime.h"
#include "Session.h"
#include "SistemskiRazlog.h"
#include "text/RWINI1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>
#include <QUrl>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/ioctl.h>
#include <unistd.h>

#include <zip.h>

namespace zub
{

namespace
{

const QString kCRLF = QStringLiteral("\r\n");

// Blank as everywhere in the program: empty or sorting at or before one blank.
bool jePrazno(const QString &s)
{
    return s.compare(QLatin1String(" ")) <= 0;
}

// libzip's reason: a system failure in Slovenian, libzip's own as it gives it.
QString razlogZip(zip_error_t *e)
{
    if (zip_error_system_type(e) == ZIP_ET_SYS)
        return paths::sistemskiRazlog(zip_error_code_system(e));
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

QString napakaZip(int koda)
{
    zip_error_t e;
    zip_error_init_with_code(&e, koda);
    const QString opis = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return opis;
}

bool pisiDelovno(const QString &pot, const QByteArray &bajti)
{
    QFile f(pot);
    return f.open(QIODevice::WriteOnly) && f.write(bajti) == bajti.size() && f.flush();
}

QString porociloNapake(const QString &arhiv, const QString &razlog)
{
    return QStringLiteral("Paketa za oddajo na E-DAVKE ni bilo mogoče pripraviti:\r") + arhiv +
           QLatin1Char('\r') + razlog;
}

} // namespace

bool kreirajZIP(const QString &pot)
{
    static const char prazen[22] = {0x50, 0x4B, 0x05, 0x06};
    QFile f(paths::host(pot));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(prazen, sizeof prazen) == qint64(sizeof prazen) && f.flush();
}

namespace
{

// The archive made aside from the old one (or from none) with the file put in, then
// written as a whole file: a failure or a kill leaves the old package, never a cut one.
bool paket(const QString &arhiv, const QString &datoteka, bool nov, QString &sporocilo)
{
    if (jePrazno(arhiv)) {
        sporocilo = porociloNapake(arhiv, QStringLiteral("Ime paketa ni podano."));
        return false;
    }
    const QString potArhiva = paths::host(arhiv);
    const QString potDatoteke = paths::host(datoteka);
    const QFileInfo podatki(potDatoteke);
    if (jePrazno(datoteka) || !podatki.isFile()) {
        sporocilo = porociloNapake(arhiv, QStringLiteral("Datoteke ") + datoteka + QStringLiteral(" ni."));
        return false;
    }
    if (!QFileInfo(potArhiva).absoluteDir().exists()) {
        sporocilo = porociloNapake(arhiv, QStringLiteral("Paketa ni mogoče ustvariti."));
        return false;
    }
    QByteArray staro;
    if (!nov && QFileInfo::exists(potArhiva)) {
        QFile f(potArhiva);
        if (!f.open(QIODevice::ReadOnly)) {
            sporocilo =
                porociloNapake(arhiv, QStringLiteral("Paketa ni mogoče odpreti: ") + paths::razlogNaprave(f));
            return false;
        }
        staro = f.readAll();
    }
    QFile vhod(potDatoteke);
    if (!vhod.open(QIODevice::ReadOnly)) {
        sporocilo =
            porociloNapake(arhiv, QStringLiteral("Datoteke ") + datoteka +
                                      QStringLiteral(" ni mogoče brati: ") + paths::razlogNaprave(vhod));
        return false;
    }
    const QByteArray vsebina = vhod.readAll();
    vhod.close();

    // libzip works on a private copy; only the finished bytes go to the package's place.
    QTemporaryDir delovnaMapa;
    const QString delovna = delovnaMapa.filePath(QStringLiteral("paket.zip"));
    if (!delovnaMapa.isValid() || (!staro.isEmpty() && !pisiDelovno(delovna, staro))) {
        sporocilo = porociloNapake(arhiv, QStringLiteral("Paketa ni mogoče ustvariti."));
        return false;
    }
    int koda = 0;
    zip_t *zip = zip_open(QFile::encodeName(delovna).constData(), ZIP_CREATE, &koda);
    if (!zip) {
        sporocilo = porociloNapake(arhiv, QStringLiteral("Paketa ni mogoče odpreti: ") + napakaZip(koda));
        return false;
    }
    zip_source_t *vir = zip_source_buffer(zip, vsebina.constData(), zip_uint64_t(vsebina.size()), 0);
    const QByteArray ime = podatki.fileName().toUtf8();
    // A second delivery of the same file replaces the entry instead of adding a twin.
    if (!vir || zip_file_add(zip, ime.constData(), vir, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        const QString razlog = razlogZip(zip_get_error(zip));
        if (vir)
            zip_source_free(vir);
        zip_discard(zip);
        sporocilo = porociloNapake(arhiv, QStringLiteral("Datoteke ni mogoče dodati v paket: ") + razlog);
        return false;
    }
    if (zip_close(zip) < 0) {
        const QString razlog = razlogZip(zip_get_error(zip));
        zip_discard(zip);
        sporocilo = porociloNapake(arhiv, QStringLiteral("Paketa ni mogoče zapisati: ") + razlog);
        return false;
    }
    QFile narejen(delovna);
    if (!narejen.open(QIODevice::ReadOnly)) {
        sporocilo = porociloNapake(arhiv, QStringLiteral("Paketa ni mogoče zapisati: ") +
                                              paths::razlogNaprave(narejen));
        return false;
    }
    const QByteArray bajti = narejen.readAll();
    narejen.close();
    if (const QString razlog = paths::zapisiCelo(potArhiva, bajti); !razlog.isEmpty()) {
        sporocilo = porociloNapake(arhiv, QStringLiteral("Paketa ni mogoče zapisati: ") + razlog);
        return false;
    }
    sporocilo = QStringLiteral("Pripravljen paket za oddajo na E-DAVKE:\r") + arhiv;
    return true;
}

} // namespace

bool pripraviPaket(const QString &arhiv, const QString &datoteka, QString &sporocilo)
{
    return paket(arhiv, datoteka, false, sporocilo);
}

bool pripraviNovPaket(const QString &arhiv, const QString &datoteka, QString &sporocilo)
{
    return paket(arhiv, datoteka, true, sporocilo);
}

QString xmlEscapeText(const QString &besedilo)
{
    QString s;
    s.reserve(besedilo.size());
    for (const QChar c : besedilo) {
        switch (c.unicode()) {
        case '&':
            s += QLatin1String("&amp;");
            break;
        case '<':
            s += QLatin1String("&lt;");
            break;
        case '>':
            s += QLatin1String("&gt;");
            break;
        default:
            s += c;
        }
    }
    return s;
}

QString xmlEscapeAttribute(const QString &besedilo)
{
    return xmlEscapeText(besedilo).replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

void XMLodpri(QTextStream &tok, const QString &tag, const QString &imenskiProstor)
{
    if (jePrazno(imenskiProstor))
        tok << '<' << tag << '>' << kCRLF;
    else
        tok << '<' << tag << " xmlns=\"" << xmlEscapeAttribute(imenskiProstor) << "\">" << kCRLF;
}

void XMLzapri(QTextStream &tok, const QString &tag)
{
    tok << "</" << tag << '>' << kCRLF;
}

void XMLpolje(QTextStream &tok, const QString &tag, const QString &vrednost)
{
    tok << '<' << tag << '>' << xmlEscapeText(vrednost) << "</" << tag << '>' << kCRLF;
}

QString cistiTRR(const QString &besedilo)
{
    // The last 15 digits, gathered from the end.
    QChar stevke[15];
    int n = 0;
    for (qsizetype i = besedilo.size() - 1; i >= 0 && n < 15; --i) {
        const QChar c = besedilo.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            stevke[14 - n++] = c;
    }
    return QString(stevke + 15 - n, n);
}

QString BICizTRR(const QString &racun)
{
    static const QHash<QString, QString> biki = {
        {"01", "BSLJSI2X"}, {"02", "LJBASI2X"}, {"03", "SKBASI2X"}, {"04", "KBMASI2X"}, {"05", "ABANSI2X"},
        {"06", "SBCESI2X"}, {"07", "GORESI2X"}, {"10", "BAKOSI2X"}, {"19", "SZKBSI2X"}, {"24", "KREKSI22"},
        {"25", "PROBSI2X"}, {"27", "FCTBSI2X"}, {"29", "BACXSI22"}, {"30", "SLBVSI2X"}, {"33", "HAABSI22"},
        {"34", "KSPKSI22"}, {"35", "BFKKSI22"}, {"37", "VSGKSI2K"}, {"38", "SIDRSI22"}, {"41", "KDBASI2X"},
        {"60", "HLONSI22"}, {"61", "HDELSI22"}, {"64", "HKVISI22"}, {"79", "KDDSSI22"}, {"90", "PBSLSI22"}};
    // Accounts kept at the central bank name the holder's bank in places nine and ten.
    const QString banka = racun.startsWith(QLatin1String("01000000")) ? racun.mid(8, 2) : racun.left(2);
    return biki.value(banka);
}

} // namespace zub

namespace zubs
{

namespace
{
const QString kSestavljalnik = QStringLiteral("xdg-email");
QString g_program = kSestavljalnik;
int g_cakanje = 15000;
// The transport may have to reach a server first.
constexpr int kCakanjePrenosa = 120000;

QString privzetiPrenos()
{
    return QStringLiteral("/usr/sbin/sendmail");
}
} // namespace

std::function<void()> &priSestavljanju()
{
    static std::function<void()> f;
    return f;
}

void nastaviPostniProgram(const QString &program, int cakanjeMs)
{
    g_program = program.isEmpty() ? kSestavljalnik : program;
    g_cakanje = cakanjeMs;
}

QString postniPrenos()
{
    QString ukaz;
    if (rv::Session::hasCurrent() && !rv::Session::current().potIni.isEmpty())
        ukaz = RWINI1::citajIni(QStringLiteral("PROGRAM"), QStringLiteral("sendmail"),
                                rv::Session::current().potIni)
                   .trimmed();
    return ukaz.isEmpty() ? privzetiPrenos() : ukaz;
}

namespace
{

// The transport's own words, cut to a few lines: a long trace would bury the message.
QString nekajVrstic(const QByteArray &izpis)
{
    QStringList vrstice;
    for (const QString &v : QString::fromLocal8Bit(izpis).split(QLatin1Char('\n')))
        if (!v.trimmed().isEmpty())
            vrstice << v.trimmed().left(200);
    if (vrstice.size() > 4)
        vrstice = vrstice.mid(0, 4) << QStringLiteral("...");
    return vrstice.isEmpty() ? QString() : QStringLiteral("\r") + vrstice.join(QLatin1Char('\r'));
}

// A failure of starting a program as Qt words it ("execvp: No such file or directory"): the
// system's reason in Slovenian.
QString razlogZagona(const QString &besedilo)
{
    const qsizetype i = besedilo.lastIndexOf(QLatin1String(": "));
    return paths::vSlovenscini(i >= 0 ? besedilo.mid(i + 2) : besedilo);
}

// Bytes the transport has not read yet from its end of the pipe.
int neprebrano(int fd)
{
    int n = 0;
    return ::ioctl(fd, FIONREAD, &n) == 0 ? n : 1;
}

// The transport's command as a list: the setting may add options of its own, and no shell reads it.
struct PostniUkaz {
    QString nastavitev;
    QString izvrsljiv; // empty when the setting names no program that runs here
    QStringList argumenti;
};

PostniUkaz postniUkaz()
{
    PostniUkaz u;
    u.nastavitev = postniPrenos();
    u.argumenti = QProcess::splitCommand(u.nastavitev);
    const QString program = u.argumenti.isEmpty() ? QString() : u.argumenti.takeFirst();
    const QString izvrsljiv =
        program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    const QFileInfo fi(izvrsljiv);
    if (!program.isEmpty() && fi.isFile() && fi.isExecutable())
        u.izvrsljiv = izvrsljiv;
    return u;
}

// The attachment's file on this system: empty when none is named or it is not there.
QString datotekaPriponke(const QString &priponka)
{
    if (priponka.compare(QLatin1String(" ")) <= 0)
        return {};
    const QFileInfo f(paths::host(priponka));
    return f.isFile() ? f.absoluteFilePath() : QString();
}

// The attachment's bytes into the message, when there is one; failed when it cannot be read.
rv::Izid preberiPriponko(const QString &datoteka, PostniDopis &dopis)
{
    if (datoteka.isEmpty())
        return {};
    const QFileInfo f(datoteka);
    QFile d(f.absoluteFilePath());
    if (!d.open(QIODevice::ReadOnly))
        return rv::Izid::neuspel(QStringLiteral("Priponke ni mogoče prebrati: ") + f.absoluteFilePath() +
                                 QStringLiteral("\r") + paths::razlogNaprave(d));
    dopis.priponka = d.readAll();
    if (d.error() != QFileDevice::NoError)
        return rv::Izid::neuspel(QStringLiteral("Priponke ni mogoče prebrati: ") + f.absoluteFilePath() +
                                 QStringLiteral("\r") + paths::razlogNaprave(d));
    dopis.imaPriponko = true;
    dopis.imePriponke = f.fileName();
    return {};
}

// A step's failure as the mail's result.
IzidPoste kotPosta(const rv::Izid &i)
{
    IzidPoste izid;
    static_cast<rv::Izid &>(izid) = i;
    return izid;
}

IzidPoste neuspelaPosta(const QString &opis, bool niPrenosa = false)
{
    IzidPoste izid = kotPosta(rv::Izid::neuspel(opis));
    izid.niPrenosa = niPrenosa;
    return izid;
}

// The transport started in a group of its own, reading the message from a pipe of ours: what it has
// read of it shows there, so that a transport that took it all is told from one that did not.
// `pisanje` is our end of the pipe.
IzidPoste zazeniPrenos(QProcess &proces, const PostniUkaz &u, int &pisanje)
{
    int cev[2];
    if (::pipe2(cev, O_CLOEXEC) != 0)
        return neuspelaPosta(QStringLiteral("Poštnega prenosa ni mogoče zagnati: ") + u.izvrsljiv +
                             QStringLiteral("\r") + paths::sistemskiRazlog(errno));
    ::fcntl(cev[1], F_SETFL, ::fcntl(cev[1], F_GETFL) | O_NONBLOCK);
    // A transport that ends without reading must fail the write, not end the program.
    struct sigaction prej = {};
    ::sigaction(SIGPIPE, nullptr, &prej);
    if (prej.sa_handler == SIG_DFL)
        ::signal(SIGPIPE, SIG_IGN);

    // The recipients come from the message's own To header (-t), never from the command line;
    // -i: a line of a single dot does not end the message.
    proces.setProgram(u.izvrsljiv);
    proces.setArguments(QStringList(u.argumenti) << QStringLiteral("-i") << QStringLiteral("-t"));
    proces.setStandardInputFile(QProcess::nullDevice());
    proces.setStandardOutputFile(QProcess::nullDevice());
    // A group of its own, so that a cancel ends whatever it started; our pipe as its input.
    const int branje = cev[0];
    proces.setChildProcessModifier([branje] {
        ::setpgid(0, 0);
        ::dup2(branje, STDIN_FILENO);
    });
    proces.start();
    ::close(cev[0]);
    if (!proces.waitForStarted()) {
        ::close(cev[1]);
        return neuspelaPosta(QStringLiteral("Poštnega prenosa ni mogoče zagnati: ") + u.izvrsljiv +
                                 QStringLiteral("\r") + razlogZagona(proces.errorString()),
                             true);
    }
    pisanje = cev[1];
    return {};
}

// How a mail program's wait ended.
enum class Cakanje { Koncal, Prekinjeno, Cas };

// A mail program waited for beside the caller's loop: `korak` runs at each turn, `cakaj` (the caller's
// loop) tells a cancel; at most `ms`. One that ended while the caller's loop ran has ended too.
Cakanje pocakajProgram(QProcess &proces, int ms, const std::function<bool()> &cakaj,
                       const std::function<void()> &korak = {})
{
    QElapsedTimer ura;
    ura.start();
    for (;;) {
        if (korak)
            korak();
        if (proces.state() == QProcess::NotRunning || proces.waitForFinished(20))
            return Cakanje::Koncal;
        if (cakaj && cakaj())
            return Cakanje::Prekinjeno;
        if (ura.elapsed() > ms)
            return Cakanje::Cas;
    }
}

// A program and whatever it started (its own group) end together.
void koncajSkupino(QProcess &proces, qint64 pid)
{
    ::kill(-pid_t(pid), SIGKILL);
    proces.kill();
    proces.waitForFinished(5000);
}

QString preklicanaPosta()
{
    return QStringLiteral("Pošta ni bila poslana: pošiljanje je preklicano.");
}

// How the hand-over went: whether the transport ended, was cancelled, and read the whole message.
struct PotekPrenosa {
    bool konec = false, prekinjeno = false, prevzeto = false;
};

// The message written into the pipe while the transport runs, until it ends, the operator cancels or
// the time is up; the pipe is closed after.
PotekPrenosa podajSporocilo(QProcess &proces, int pisanje, const QByteArray &sporocilo,
                            const std::function<bool()> &cakaj)
{
    PotekPrenosa p;
    qsizetype poslano = 0;
    const Cakanje konec = pocakajProgram(proces, kCakanjePrenosa, cakaj, [&] {
        if (pisanje >= 0) {
            while (poslano < sporocilo.size()) {
                const ssize_t r =
                    ::write(pisanje, sporocilo.constData() + poslano, size_t(sporocilo.size() - poslano));
                if (r <= 0)
                    break;
                poslano += r;
            }
            // All of it read: the end of the message follows.
            if (poslano == sporocilo.size() && neprebrano(pisanje) == 0) {
                ::close(pisanje);
                pisanje = -1;
                p.prevzeto = true;
            }
        }
    });
    p.konec = konec == Cakanje::Koncal;
    p.prekinjeno = konec == Cakanje::Prekinjeno;
    if (pisanje >= 0) {
        // Ended (or stopped) while the message was still in the pipe: what it read is all it took.
        p.prevzeto = poslano == sporocilo.size() && neprebrano(pisanje) == 0;
        ::close(pisanje);
    }
    return p;
}

// What the operator is told of a transport that ran: sent, refused, or taken and not confirmed.
IzidPoste izidPrenosa(QProcess &proces, qint64 pid, const PotekPrenosa &p)
{
    IzidPoste izid;
    izid.prevzeto = p.prevzeto;
    auto napaci = [&izid](const QString &opis) {
        static_cast<rv::Izid &>(izid) = rv::Izid::neuspel(opis);
        return izid;
    };
    const QString izpis = nekajVrstic(proces.readAllStandardError());
    const QString preveri = QStringLiteral(" Preden ga pošljete znova, preverite, ali je prispelo.");
    if (!p.konec) {
        koncajSkupino(proces, pid);
        const QString zakaj = p.prekinjeno
                                  ? QStringLiteral("pošiljanje je preklicano")
                                  : QStringLiteral("ni končal v %1 sekundah").arg(kCakanjePrenosa / 1000);
        izid.nepotrjeno = izid.prevzeto;
        if (izid.prevzeto)
            return napaci(
                QStringLiteral("Poštni prenos je sporočilo prevzel, ni pa potrdil, da ga je poslal (") +
                zakaj + QStringLiteral(").") + preveri);
        return napaci(QStringLiteral("Pošta ni bila poslana: ") + zakaj + QStringLiteral("."));
    }
    if (proces.exitStatus() != QProcess::NormalExit) {
        izid.nepotrjeno = izid.prevzeto;
        return napaci(
            QStringLiteral("Poštni prenos se je nepričakovano končal (signal %1); ").arg(proces.exitCode()) +
            (izid.prevzeto ? QStringLiteral("sporočilo je prevzel, ni pa potrdil, da ga je poslal.") + preveri
                           : QStringLiteral("pošta ni bila poslana.")) +
            izpis);
    }
    if (proces.exitCode() != 0)
        return napaci(
            QStringLiteral("Poštni prenos je zavrnil sporočilo (izhod %1).").arg(proces.exitCode()) + izpis);
    if (!izid.prevzeto)
        return napaci(
            QStringLiteral("Poštni prenos je končal, ne da bi prebral sporočilo; pošta ni bila poslana.") +
            izpis);
    izid.zapisov = 1;
    return izid;
}

// The attachment read and the message composed on a worker, while the caller's loop goes on: a large
// file takes seconds, and the progress window answers meanwhile. Nothing when the operator cancelled
// first; the worker then ends alone and its message is dropped.
std::optional<SestavljenMail> sestaviObStrani(PostniDopis dopis, const QString &datoteka,
                                              const std::function<bool()> &cakaj)
{
    struct Sestava {
        std::mutex m;
        std::condition_variable konec;
        std::optional<SestavljenMail> mail;
    };
    auto sestava = std::make_shared<Sestava>();
    const std::function<void()> pred = priSestavljanju();
    QThreadPool::globalInstance()->start([sestava, dopis = std::move(dopis), datoteka, pred]() mutable {
        if (pred)
            pred();
        SestavljenMail mail;
        if (const rv::Izid branje = preberiPriponko(datoteka, dopis); !branje.opravljeno())
            static_cast<rv::Izid &>(mail) = branje;
        else
            mail = sestaviMail(dopis);
        const std::lock_guard zaklep(sestava->m);
        sestava->mail = std::move(mail);
        sestava->konec.notify_all();
    });
    std::unique_lock zaklep(sestava->m);
    while (!sestava->konec.wait_for(zaklep, std::chrono::milliseconds(20),
                                    [&] { return sestava->mail.has_value(); })) {
        if (!cakaj)
            continue;
        zaklep.unlock();
        const bool prekinjeno = cakaj();
        zaklep.lock();
        if (prekinjeno && !sestava->mail)
            return std::nullopt;
    }
    return std::move(sestava->mail);
}

} // namespace

IzidPoste posljiMail(const QString &prejemnik, const QString &zadeva, const QString &telo,
                     const QString &priponka, const std::function<bool()> &cakaj)
{
    const PostniUkaz ukaz = postniUkaz();
    if (ukaz.izvrsljiv.isEmpty())
        return neuspelaPosta(
            QStringLiteral("Pošte ni mogoče poslati: na tem računalniku ni poštnega prenosa (") +
                ukaz.nastavitev +
                QStringLiteral(
                    ").\rUkaz prenosa je nastavitev sendmail v razdelku [PROGRAM] datoteke rv.ini."),
            true);

    PostniDopis dopis;
    dopis.prejemnik = prejemnik;
    dopis.zadeva = zadeva;
    dopis.telo = telo;
    const std::optional<SestavljenMail> mail =
        sestaviObStrani(std::move(dopis), datotekaPriponke(priponka), cakaj);
    if (!mail)
        return neuspelaPosta(preklicanaPosta());
    if (!mail->opravljeno())
        return kotPosta(*mail);

    QProcess proces;
    int pisanje = -1;
    if (IzidPoste zagon = zazeniPrenos(proces, ukaz, pisanje); !zagon.opravljeno())
        return zagon;
    const qint64 pid = proces.processId();
    return izidPrenosa(proces, pid, podajSporocilo(proces, pisanje, mail->sporocilo, cakaj));
}

rv::Izid odpriSestavljalnik(const QString &prejemnik, const QString &zadeva, const QString &telo,
                            const QString &priponka, const std::function<bool()> &cakaj)
{
    QStringList argumenti{QStringLiteral("--utf8"), QStringLiteral("--subject"), zadeva,
                          QStringLiteral("--body"), telo};
    if (priponka.compare(QLatin1String(" ")) > 0) {
        const QFileInfo f(paths::host(priponka));
        if (f.isFile())
            argumenti << QStringLiteral("--attach") << f.absoluteFilePath();
    }
    // As a mailto address the recipient can never be read as an option of the command.
    const QString komu = prejemnik.trimmed();
    if (!komu.isEmpty())
        argumenti << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(komu, "@,;+"));

    auto *proces = new QProcess;
    proces->setProgram(g_program);
    proces->setArguments(argumenti);
    proces->setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so that a cancel ends whatever it started.
    proces->setChildProcessModifier([] { ::setpgid(0, 0); });
    proces->start();
    if (!proces->waitForStarted()) {
        delete proces;
        return rv::Izid::neuspel(QStringLiteral("Poštnega programa ni mogoče zagnati: ") + g_program);
    }
    const qint64 pid = proces->processId();
    const Cakanje konec = pocakajProgram(*proces, g_cakanje, cakaj);
    if (konec == Cakanje::Cas) {
        // The mail client stays open with the composer; it outlives this call.
        QObject::connect(proces, &QProcess::finished, proces, &QObject::deleteLater);
        return rv::Izid();
    }
    rv::Izid izid;
    if (konec == Cakanje::Prekinjeno) {
        koncajSkupino(*proces, pid);
        izid = rv::Izid::neuspel(preklicanaPosta());
    } else if (proces->exitStatus() != QProcess::NormalExit || proces->exitCode() != 0) {
        izid = rv::Izid::neuspel(
            QStringLiteral("Poštni program je končal z napako (%1): ").arg(proces->exitCode()) +
            QString::fromLocal8Bit(proces->readAll()).trimmed());
    }
    delete proces;
    return izid;
}

} // namespace zubs
