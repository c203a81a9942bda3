#pragma once
// The program's end ("Konec", or the main window closed) asked while a window's command lets events
// through, as the operator may ask it: the window must not be deleted under its command and the program
// must wait for it; once it has returned, the window goes and the program ends. What the operator is
// then told is the caller's to check.

#include "Prijava.h"
#include "TestPomoc.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testpomoc
{

struct KonecMed {
    QWidget *okno = nullptr;         // the window whose command runs
    std::function<void()> sprozi;    // starts the command (a click, a key, a call)
    int obrat = 1;                   // the turn of events inside the command at which the end is asked
    std::function<bool()> kdaj = {}; // or the first turn inside it at which this holds
};

// `konec` is the fixture's flag the program's end raises.
inline void konecMedUkazom(const KonecMed &k, const bool &konec)
{
    ASSERT_TRUE(k.okno && k.sprozi);
    const QPointer<QWidget> ziv(k.okno);
    bool vUkazu = false, vprasano = false, zivMed = false, konecMed = true;
    int obratov = 0;
    QTimer med;
    QObject::connect(&med, &QTimer::timeout, [&] {
        if (!vUkazu || vprasano || ++obratov < k.obrat || (k.kdaj && !k.kdaj()))
            return;
        vprasano = true;
        zub::izhod();
        zivMed = !ziv.isNull();
        konecMed = konec;
    });
    med.start(0);
    vUkazu = true;
    k.sprozi();
    vUkazu = false;
    med.stop();
    ASSERT_TRUE(vprasano) << "the command let events through " << obratov << " times";
    EXPECT_TRUE(zivMed) << "not deleted under its command";
    EXPECT_FALSE(konecMed) << "the program waits for the command";
    pump();
    EXPECT_TRUE(ziv.isNull()) << "the window went at the command's end";
    EXPECT_TRUE(konec) << "the program ended after the command";
}

} // namespace testpomoc
