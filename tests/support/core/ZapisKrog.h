#pragma once
// A record of a fixed-width file written from values through its field table and
// read back through the same table, for the files' case tables.

#include "text/Zapis.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace zapiskrog
{

struct Primer {
    const char *ime; // the record's kind, for the failure's line
    const zubs::zapis::Postavitev *postavitev;
    QList<std::pair<const char *, QString>> vrednosti;
};

// Every written value comes back from its field and every other field holds its fixed
// content or its fill; the bytes read the same; a value one wider than a field that
// refuses is refused and leaves the record as it was, and one wider than a field that
// cuts is cut to the width; a count or an amount fits its digits up to all nines.
inline void preveri(const Primer &p)
{
    using namespace zubs::zapis;
    const Postavitev &t = *p.postavitev;
    Zapis z(t);
    for (const auto &[ime, v] : p.vrednosti)
        EXPECT_TRUE(z.nastavi(ime, v)) << p.ime << ' ' << ime;
    EXPECT_TRUE(z.vRedu()) << p.ime;
    const QString vrstica = z.vrstica();
    ASSERT_EQ(vrstica.size(), t.dolzina()) << p.ime;
    const QByteArray bajti = vrstica.toLatin1();
    for (const Polje &f : t.polja()) {
        const auto it = std::find_if(p.vrednosti.cbegin(), p.vrednosti.cend(),
                                     [&](const auto &v) { return qstrcmp(v.first, f.ime) == 0; });
        if (it != p.vrednosti.cend())
            EXPECT_EQ(t.vrednost(vrstica, f.ime), it->second) << p.ime << ' ' << f.ime;
        else
            EXPECT_EQ(t.beri(vrstica, f.ime),
                      f.stalno ? QString::fromLatin1(f.stalno) : QString(f.sirina, QLatin1Char(f.polnilo)))
                << p.ime << ' ' << f.ime;
        EXPECT_EQ(t.beri(bajti, f.ime), t.beri(vrstica, f.ime).toLatin1()) << p.ime << ' ' << f.ime;
    }
    const QString prazen = Zapis(t).vrstica();
    for (const Polje &f : t.polja()) {
        if (f.stalno)
            continue;
        const QString siroko(f.sirina + 1, QLatin1Char('7'));
        Zapis w(t);
        const bool sprejeto = w.nastavi(f.ime, siroko);
        EXPECT_EQ(t.ustreza(f.ime, siroko), false) << p.ime << ' ' << f.ime;
        if (f.preveliko == Preveliko::Zavrni) {
            EXPECT_FALSE(sprejeto) << p.ime << ' ' << f.ime;
            EXPECT_STREQ(w.zavrnjeno(), f.ime) << p.ime;
            EXPECT_EQ(w.vrstica(), prazen) << p.ime << ' ' << f.ime;
        } else {
            EXPECT_TRUE(sprejeto) << p.ime << ' ' << f.ime;
            EXPECT_EQ(t.beri(w.vrstica(), f.ime), QString(f.sirina, QLatin1Char('7')))
                << p.ime << ' ' << f.ime;
            EXPECT_EQ(w.vrstica().size(), t.dolzina()) << p.ime;
        }
        if (f.poravnava == Poravnava::Desno && f.polnilo == '0' && f.preveliko == Preveliko::Zavrni) {
            qint64 devetke = 0;
            for (int i = 0; i < f.sirina; ++i)
                devetke = devetke * 10 + 9;
            EXPECT_TRUE(t.ustreza(f.ime, devetke)) << p.ime << ' ' << f.ime;
            EXPECT_FALSE(t.ustreza(f.ime, devetke + 1)) << p.ime << ' ' << f.ime;
            EXPECT_FALSE(t.ustreza(f.ime, qint64(-1))) << p.ime << ' ' << f.ime;
            Zapis n(t);
            EXPECT_TRUE(n.nastavi(f.ime, devetke));
            EXPECT_EQ(t.beri(n.vrstica(), f.ime), QString(f.sirina, QLatin1Char('9')));
            EXPECT_FALSE(n.nastavi(f.ime, devetke + 1));
            EXPECT_FALSE(n.nastavi(f.ime, qint64(-1)));
        }
    }
}

} // namespace zapiskrog
