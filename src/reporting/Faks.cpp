#include "Faks.h"

#include "Paths.h"
#include "VrstaLp.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>

namespace reporting
{

namespace
{
const QString faksIzbrani = QStringLiteral("IZBRANI");

std::unique_ptr<FaksOkolje> &faksShramba()
{
    static std::unique_ptr<FaksOkolje> o = std::make_unique<NamizjeFaks>();
    return o;
}

// xdotool's name of a named key (Windows numbering as the keystroke texts use it).
QString faksImeTipke(int vk)
{
    static const QHash<int, QString> imena = {
        {3, QStringLiteral("Break")},        {8, QStringLiteral("BackSpace")},
        {9, QStringLiteral("Tab")},          {12, QStringLiteral("Clear")},
        {13, QStringLiteral("Return")},      {19, QStringLiteral("Pause")},
        {20, QStringLiteral("Caps_Lock")},   {27, QStringLiteral("Escape")},
        {32, QStringLiteral("space")},       {33, QStringLiteral("Prior")},
        {34, QStringLiteral("Next")},        {35, QStringLiteral("End")},
        {36, QStringLiteral("Home")},        {37, QStringLiteral("Left")},
        {38, QStringLiteral("Up")},          {39, QStringLiteral("Right")},
        {40, QStringLiteral("Down")},        {42, QStringLiteral("Print")},
        {45, QStringLiteral("Insert")},      {46, QStringLiteral("Delete")},
        {47, QStringLiteral("Help")},        {106, QStringLiteral("KP_Multiply")},
        {107, QStringLiteral("KP_Add")},     {109, QStringLiteral("KP_Subtract")},
        {110, QStringLiteral("KP_Decimal")}, {111, QStringLiteral("KP_Divide")},
        {144, QStringLiteral("Num_Lock")},   {145, QStringLiteral("Scroll_Lock")}};
    if (vk >= 96 && vk <= 105)
        return QStringLiteral("KP_%1").arg(vk - 96);
    if (vk >= 112 && vk <= 127)
        return QStringLiteral("F%1").arg(vk - 111);
    return imena.value(vk);
}

QString faksXdotool(const QStringList &argumenti, bool *ok)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumenti);
    *ok = p.waitForStarted(3000) && p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit &&
          p.exitCode() == 0;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(1000);
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Number conversion shared by both converters: the local number, the area code into OM.
QString faksPretvori(const QString &fax, QString &OM)
{
    static const QString dovoljeni = QStringLiteral("+()0123456789, ");
    QString r;
    for (QChar c : fax) {
        if (c == u'/') {
            OM = r;
            r.clear();
            c = u' ';
        }
        if (c > u'9' && r.size() >= 3)
            break;
        if (dovoljeni.contains(c))
            r += c;
    }
    r = r.trimmed();
    if (r.isEmpty())
        return QString();
    qsizetype zacetek = 0;
    if (r.contains(u'(')) {
        zacetek = 1;
        const qsizetype q = r.indexOf(u')', 1);
        if (q > 0) {
            OM = r.mid(1, q - 1);
            zacetek = q + 1;
        }
    }
    return r.mid(zacetek);
}

// Waits ms in short steps; false when the operator cancelled meanwhile.
bool faksPocakaj(int ms, const std::function<bool()> &prekinjeno)
{
    FaksOkolje &o = faksOkolje();
    for (int ostane = ms; ostane > 0; ostane -= 100) {
        if (prekinjeno && prekinjeno())
            return false;
        o.cakaj(qMin(100, ostane));
    }
    return !(prekinjeno && prekinjeno());
}

int faksCeloStevilo(const QString &t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

void FaksOkolje::cakaj(int ms)
{
    QElapsedTimer t;
    t.start();
    QCoreApplication::processEvents();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(qMax<qint64>(0, qMin<qint64>(10, ms - t.elapsed())));
    }
}

QStringList NamizjeFaks::tiskalniki()
{
    return QPrinterInfo::availablePrinterNames();
}

std::optional<OknoSpredaj> NamizjeFaks::spredaj()
{
    bool ok = false;
    const QString id = faksXdotool({QStringLiteral("getactivewindow")}, &ok);
    if (!ok || id.isEmpty())
        return std::nullopt;
    OknoSpredaj w;
    w.id = id.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    w.naslov = faksXdotool({QStringLiteral("getwindowname"), id}, &ok);
    return w;
}

bool NamizjeFaks::tipkaj(quint64 okno, const QString &tipke)
{
    for (const QStringList &ukaz : xdotoolUkazi(tipke)) {
        QStringList argumenti{ukaz.first(), QStringLiteral("--window"), QString::number(okno)};
        argumenti += ukaz.mid(1);
        bool ok = false;
        faksXdotool(argumenti, &ok);
        if (!ok)
            return false;
    }
    return true;
}

bool NamizjeFaks::oddaj(const QString &tiskalnik, const QString &dokument, const QString &pdf,
                        QString *napaka)
{
    QString zakaj;
    if (oddajVrsti({QStringLiteral("-d"), tiskalnik, QStringLiteral("-t"), dokument, pdf}, nullptr, &zakaj))
        return true;
    if (napaka)
        *napaka = zakaj;
    return false;
}

FaksOkolje &faksOkolje()
{
    return *faksShramba();
}

void nastaviFaksOkolje(std::unique_ptr<FaksOkolje> okolje)
{
    faksShramba() = okolje ? std::move(okolje) : std::make_unique<NamizjeFaks>();
}

QList<QStringList> xdotoolUkazi(const QString &tipke)
{
    QList<QStringList> ukazi;
    bool shift = false, ctrl = false, alt = false;
    QString besedilo;
    auto izpljuni = [&] {
        if (!besedilo.isEmpty())
            ukazi.append({QStringLiteral("type"), QStringLiteral("--"), besedilo});
        besedilo.clear();
    };
    auto akord = [&](const QString &tipka, bool sShiftom) {
        izpljuni();
        QString a;
        if (ctrl)
            a += QStringLiteral("ctrl+");
        if (alt)
            a += QStringLiteral("alt+");
        if (sShiftom)
            a += QStringLiteral("shift+");
        ukazi.append({QStringLiteral("key"), QStringLiteral("--"), a + tipka});
    };
    for (const keys::KeyStroke &k : keys::parse(tipke)) {
        if (k.vk == keys::VkShift || k.vk == keys::VkControl || k.vk == keys::VkAlt) {
            (k.vk == keys::VkShift ? shift : k.vk == keys::VkControl ? ctrl : alt) = k.press;
            continue;
        }
        if (!k.press)
            continue;
        if (k.vk) {
            const QString ime = faksImeTipke(k.vk);
            if (!ime.isEmpty())
                akord(ime, shift);
        } else if (ctrl || alt) {
            akord(k.ch.toLower(), shift);
        } else {
            besedilo += k.ch;
        }
    }
    izpljuni();
    return ukazi;
}

QString Pretvori_fax(const QString &fax, QString &OM)
{
    return faksPretvori(fax, OM);
}

QString Pretvori_stevilko(const QString &fax)
{
    QString om = QStringLiteral("062");
    const QString lokalna = faksPretvori(fax, om);
    return om + QStringLiteral("{tab}") + lokalna;
}

QString datotekaFaks()
{
    return paths::programFolder() + QStringLiteral("/FAX.INI");
}

std::optional<FaksTiskalnik> izberiFaksTiskalnik(const QString &izbraniTiskalnik)
{
    const QString ini = datotekaFaks();
    const QString tk = QStringLiteral("TISKALNIK");
    FaksTiskalnik f;
    f.sekcija = izbraniTiskalnik;
    f.tiskalnik = RWINI1::citajIni(f.sekcija, tk, ini);
    if (!f.tiskalnik.isEmpty()) {
        RWINI1::pisiIniNiz(faksIzbrani, QStringLiteral("FAX"), ini, f.tiskalnik);
    } else {
        f.sekcija = RWINI1::citajIni(faksIzbrani, QStringLiteral("FAX"), ini);
        f.tiskalnik = RWINI1::citajIni(f.sekcija, tk, ini);
    }
    f.mehkiRTF = !RWINI1::citajIni(f.sekcija, QStringLiteral("SOFTRTF"), ini).trimmed().isEmpty();
    const QStringList sistemski = faksOkolje().tiskalniki();
    if (!f.tiskalnik.trimmed().isEmpty() && sistemski.contains(f.tiskalnik))
        return f;
    for (const QString &ime : sistemski) {
        if (!ime.toUpper().contains(QStringLiteral("FAX")))
            continue;
        const QString p = RWINI1::citajIni(ime, tk, ini);
        if (p.trimmed().isEmpty())
            continue;
        RWINI1::pisiIniNiz(faksIzbrani, QStringLiteral("FAX"), ini, p);
        return FaksTiskalnik{ime, ime,
                             !RWINI1::citajIni(ime, QStringLiteral("SOFTRTF"), ini).trimmed().isEmpty()};
    }
    return std::nullopt;
}

FaksKorak KRMILI_FAX(quint64 oknoIzpisa, const QString &Mfax, const QString &ImeIzpisa,
                     const std::function<bool()> &prekinjeno)
{
    FaksOkolje &o = faksOkolje();
    std::optional<OknoSpredaj> w = o.spredaj();
    if (!w || w->id == oknoIzpisa)
        return FaksKorak::Caka;

    const QString ini = datotekaFaks();
    const QString F = RWINI1::citajIni(faksIzbrani, QStringLiteral("FAX"), ini);
    QString H = RWINI1::citajIni(faksIzbrani, QStringLiteral("omrezna"), ini);
    if (H.isEmpty())
        H = QStringLiteral("02");
    QString A = H;
    const QString N = Pretvori_fax(Mfax, A);
    if (A == H)
        A.clear();

    const QString T = F.trimmed().isEmpty() ? QString() : RWINI1::citajIni(F, QStringLiteral("Okno"), ini);
    if (T.trimmed().isEmpty()) {
        if (!faksPocakaj(3000, prekinjeno))
            return FaksKorak::Prekinjeno;
    } else {
        // The title as the desktop gives it to a 30-character buffer.
        auto ujema = [&T](const std::optional<OknoSpredaj> &okno) {
            return okno && okno->naslov.left(29).startsWith(T);
        };
        int K = faksCeloStevilo(RWINI1::citajIni(F, QStringLiteral("sek"), ini));
        if (K == 0)
            K = 15;
        while (K > 0 && !ujema(w)) {
            --K;
            if (!faksPocakaj(1000, prekinjeno))
                return FaksKorak::Prekinjeno;
            w = o.spredaj();
        }
        // Keys typed into some other window could do anything there: nothing is typed.
        if (!ujema(w))
            return FaksKorak::NiOkna;
    }
    if (!faksPocakaj(0, prekinjeno))
        return FaksKorak::Prekinjeno;
    const quint64 cilj = w->id;
    auto tipkaj = [&](const QString &t) { return t.isEmpty() || o.tipkaj(cilj, t); };

    if (F.trimmed().isEmpty()) {
        if (!tipkaj(QStringLiteral("%N")) || !tipkaj(Mfax + QStringLiteral("{TAB}{TAB}{TAB}") +
                                                     Pretvori_stevilko(Mfax) + QStringLiteral("%N")))
            return FaksKorak::NiOkna;
        o.cakaj(0);
        if (!tipkaj(QStringLiteral("%E%N")) || !tipkaj(ImeIzpisa + QStringLiteral("%N")))
            return FaksKorak::NiOkna;
        if (!faksPocakaj(1000, prekinjeno))
            return FaksKorak::Prekinjeno;
        if (!tipkaj(QStringLiteral("{Enter}")))
            return FaksKorak::NiOkna;
        return FaksKorak::Vtipkano;
    }

    const int NT = faksCeloStevilo(RWINI1::citajIni(F, QStringLiteral("NT"), ini));
    for (int i = 1; i <= NT; ++i) {
        QString L = RWINI1::citajIni(F, QStringLiteral("T%1").arg(i), ini);
        if (L.startsWith(QStringLiteral("SLEEP"))) {
            zubs::vzemiDel(L);
            // A missing or unreadable wait waits nothing.
            if (!faksPocakaj(qMax(0, faksCeloStevilo(L)), prekinjeno))
                return FaksKorak::Prekinjeno;
        } else {
            L.replace(QStringLiteral("#FAX#"), Mfax);
            L.replace(QStringLiteral("#PFAX#"), A + N);
            L.replace(QStringLiteral("#OMREZNA#"), A);
            L.replace(QStringLiteral("#PREDMET#"), ImeIzpisa);
            if (!tipkaj(L))
                return FaksKorak::NiOkna;
            o.cakaj(0);
        }
        if (!faksPocakaj(100, prekinjeno))
            return FaksKorak::Prekinjeno;
    }
    return FaksKorak::Vtipkano;
}

} // namespace reporting
