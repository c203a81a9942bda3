#pragma once
// The program's end ("Konec", or the main window closed) asked while a window's command lets events
// through: the command is cancelled through its own cancel or waited for, its window is not deleted
// under it and goes at its end, the program ends after it, and the operator is told what ended how.
// One table over every such command; each group of windows adds its rows in a file of its own
// (`INSTANTIATE_TEST_SUITE_P(<group>, KonecPrograma, ...)`), all run by the one test below.

#include "MesecFixture.h"
#include "MesecSkoziOkna.h"
#include "Okna.h"
#include "TestPomoc.h"
#include "VsaOkna.h"
#include "ui/Sporocilo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace konecprograma
{

namespace sp = rv::sporocilo;

class KonecPrograma;

// The window whose command is to run, readied as an operator readies it, and what starts the command
// (a click, a key).
struct Zacetek {
    QWidget *okno = nullptr;
    std::function<void()> sprozi;
    // The end is asked at the first turn at or after the row's at which this holds (none: at that turn).
    std::function<bool()> kdaj = {};
};

struct Ukaz {
    const char *ime; // the row's name in the test's name
    std::function<Zacetek(KonecPrograma &)> pripravi;
    const char *opis; // the command as the operator is told of it
    bool prekinjeno;  // ends through its own cancel; else it is waited for and runs to its end
    int obrat = 2;    // the turn of events inside the command at which the end is asked
    // How the command is told when it ended neither done nor cancelled (its work left waiting elsewhere).
    const char *izid = nullptr;
    // A message (its title) that the command's own end shows before its window goes.
    const char *sporociloNaKoncu = nullptr;
};

class KonecPrograma : public mesec::MesecFixture, public ::testing::WithParamInterface<Ukaz>
{
public:
    // A registered window opened as its menu opens it.
    QWidget *odpri(const char *ime)
    {
        QWidget *w = app::Okna::odpri(QString::fromLatin1(ime));
        EXPECT_TRUE(w) << ime;
        if (w) {
            EXPECT_TRUE(testpomoc::pocakajOkno(w)) << ime;
            testpomoc::pump();
        }
        return w;
    }
    // A registered window of type T opened as its menu opens it.
    template <class T> T *odpriKot(const char *ime)
    {
        auto *w = qobject_cast<T *>(odpri(ime));
        EXPECT_TRUE(w) << ime;
        return w;
    }
    // A button pressed by the mouse, as the command's start.
    static std::function<void()> klik(QAbstractButton *gumb)
    {
        return [gumb] { QTest::mouseClick(gumb, Qt::LeftButton); };
    }
    // A click into a box (a combo box's field), its text selected over, `t` typed and Tab out.
    static void vpisi(QWidget *w, const QString &t) { mesecokna::vpisi(w, t); }
    // How a row's questions are answered (none: as a bare Enter would); every message is noted either way.
    std::function<int(const sp::Zahteva &)> odgovor;
    // A question asked Yes or No answered Yes, the rest as a bare Enter would.
    static int da(const sp::Zahteva &z)
    {
        const int gumbi = z.gumbi & 7;
        return int(gumbi == sp::DaNe || gumbi == sp::DaNePreklici ? sp::Da : sp::Ok);
    }

    // Each file dialog the command opens is answered with a new name in `mapa` ("<ime><n>.<koncnica>") and
    // accepted, as the operator types a name and presses Save.
    void izberiDatoteko(const QString &mapa, const QString &ime, const QString &koncnica)
    {
        m_datoteka.stop();
        m_datoteka.disconnect();
        QObject::connect(&m_datoteka, &QTimer::timeout, [mapa, ime, koncnica, n = 0]() mutable {
            if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                d->selectFile(QDir(mapa).filePath(ime + QString::number(++n) + "." + koncnica));
                static_cast<QDialog *>(d)->accept();
            }
        });
        m_datoteka.start(10);
    }

    // The company's folder, for the files a row writes.
    QString mapa() const { return dir.path(); }

    // Every message the operator was shown, "<title>: <text>".
    QStringList obvestila;
    // What a row set up for its command and puts back after the test, with the row's own checks.
    std::function<void()> poTestu;

protected:
    void SetUp() override
    {
        MesecFixture::SetUp();
        if (HasFatalFailure())
            return;
        mesec(konec, akontacija);
        if (HasFatalFailure())
            return;
        testpomoc::registrirajVsaOkna();
        // Every question answered as a bare Enter would, every message noted.
        sp::nastaviScenarij({[this](const sp::Zahteva &z) {
                                 obvestila << z.naslov + ": " + z.besedilo;
                                 return odgovor ? odgovor(z) : int(sp::Ok);
                             },
                             {}});
    }

    void TearDown() override
    {
        if (poTestu)
            poTestu();
        MesecFixture::TearDown();
    }

private:
    QTimer m_datoteka;
};

// The same commands, their window closed by the operator during them (Esc, a dialog's reject or done,
// close): the command runs to its end, and the window goes after it.
class ZapiranjeMedUkazom : public KonecPrograma
{
};

// The rows of `vse` named in `imena`, in that order.
template <std::size_t N>
std::vector<Ukaz> izberiVrstice(const Ukaz (&vse)[N], std::initializer_list<const char *> imena)
{
    std::vector<Ukaz> v;
    for (const char *ime : imena)
        for (const Ukaz &u : vse)
            if (std::string(u.ime) == ime)
                v.push_back(u);
    return v;
}

inline void PrintTo(const Ukaz &u, std::ostream *os)
{
    *os << u.ime;
}

inline std::string imeVrstice(const ::testing::TestParamInfo<Ukaz> &i)
{
    return i.param.ime;
}

} // namespace konecprograma
