#pragma once
// What a report window was handed: the parameters PAR(0)… of its run, and the
// print window itself as the registry holds it. For the suites that link the
// report engine.

#include "Okna.h"
#include "RegistracijaIzpisi.h"
#include "TestPomoc.h"
#include "frmOTISK.h"
#include "frmOXML.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QVariantList>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace testpomoc
{

// The print window the registry holds (shown, or hidden since it was closed); nullptr when none.
inline reporting::frmOTISK *oknoTiska()
{
    return qobject_cast<reporting::frmOTISK *>(app::Okna::odprto(QStringLiteral("frmOTISK")));
}

// The print window a test expects open; a failure when none is (the test then reads an empty one).
inline reporting::frmOTISK &tisk()
{
    if (reporting::frmOTISK *o = oknoTiska())
        return *o;
    ADD_FAILURE() << "the print window is not open";
    static QPointer<reporting::frmOTISK> prazno;
    if (!prazno)
        prazno = new reporting::frmOTISK;
    return *prazno;
}

// Opens the print window on a run as a caller does.
inline reporting::frmOTISK &tiskaj(const reporting::frmOTISK::Vhod &vhod)
{
    if (!app::Okna::jeRegistrirano(QStringLiteral("frmOTISK")))
        reporting::registrirajTisk();
    app::Okna::odpri(QStringLiteral("frmOTISK"), vhod);
    return tisk();
}
inline reporting::frmOTISK &tiskaj(const QString &ime, const QVariantList &par, bool faks = false)
{
    reporting::frmOTISK::Vhod v{ime, par};
    v.faks = faks;
    return tiskaj(v);
}

// The print window closed after an earlier report that left the page-break flag as given
// (an empty run: no report's name, parameters or record).
inline reporting::frmOTISK &tiskPoIzpisu(std::optional<bool> vsakaNaSvojoStran = std::nullopt)
{
    reporting::frmOTISK::Vhod v;
    v.vsakaNaSvojoStran = vsakaNaSvojoStran;
    reporting::frmOTISK &o = tiskaj(v);
    o.close();
    return o;
}

// The report the print window was handed last; empty when none is open.
inline QString imeTiska()
{
    const reporting::frmOTISK *o = oknoTiska();
    return o ? o->izpis().ImeIzpisa : QString();
}
inline bool tiskViden()
{
    const reporting::frmOTISK *o = oknoTiska();
    return o && o->isVisible();
}
inline void zapriTisk()
{
    if (reporting::frmOTISK *o = oknoTiska())
        o->close();
}

// Runs `sprozi`, a print that waits until the operator has closed the print window, and `pogled` (the
// operator's look at that window, ending with its close) once the window is on the screen, as the operator
// sees it before touching it. Should the window never come, `pogled` runs after a generous bound all the
// same, so that the print's wait ends and the test fails on what it sees. True when `pogled` ran.
inline bool obPrikazuTiska(const std::function<void()> &sprozi,
                           const std::function<void(reporting::frmOTISK &)> &pogled)
{
    QElapsedTimer ura;
    ura.start();
    return enkratMed(
        sprozi,
        [&ura] {
            const reporting::frmOTISK *o = oknoTiska();
            return (o && o->isVisible() && o->windowHandle() && o->windowHandle()->isExposed()) ||
                   ura.elapsed() > 60000;
        },
        [&pogled] { pogled(tisk()); });
}

// The print window's; a test may set them to see that nothing new was handed
// (without a window, a list of no run's).
inline QVariantList &parametriTiska()
{
    if (reporting::frmOTISK *o = oknoTiska())
        return o->izpis().PAR;
    static QVariantList nobeni;
    nobeni.clear();
    return nobeni;
}

// The open XML window's; empty when none is open.
inline QVariantList parametriXml()
{
    auto *w = qobject_cast<reporting::frmOXML *>(app::Okna::odprto(QStringLiteral("frmOXML")));
    return w ? w->Parametri : QVariantList();
}

} // namespace testpomoc
