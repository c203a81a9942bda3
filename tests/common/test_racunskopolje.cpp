// Account fields: a pasted IBAN is written in the field's own form or refused.

#include "TestPomoc.h"
#include "ui/RacunskoPolje.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

using rv::ui::IzIbana;

TEST(RacunskoPolje, WhatAnIbanBecomes)
{
    const struct {
        const char *besedilo;
        IzIbana::Izid izid;
        const char *racun;
    } primeri[] = {
        {"SI56 0123 4567 8901 234", IzIbana::Pretvorjen, "01234-5678901234"},
        {"si56012345678901234", IzIbana::Pretvorjen, "01234-5678901234"},
        {"  SI56-0510-0801-2345-678 ", IzIbana::Pretvorjen, "05100-8012345678"},
        {"SI56 0123 4567 8901 23", IzIbana::Zavrnjen, ""},      // a digit short
        {"SI56 0123 4567 8901 2345", IzIbana::Zavrnjen, ""},    // a digit over
        {"DE89 3704 0044 0532 0130 00", IzIbana::Zavrnjen, ""}, // another country
        {"SI12 0123 4567 8901 234", IzIbana::Zavrnjen, ""},     // no Slovenian check digits
        {"01234-5678901234", IzIbana::NiIban, ""},
        {"05 1234567890", IzIbana::NiIban, ""},
        {"Nova Ljubljanska banka", IzIbana::NiIban, ""},
        {"", IzIbana::NiIban, ""},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(p.besedilo);
        const IzIbana r = rv::ui::racunIzIbana(QString::fromUtf8(p.besedilo));
        EXPECT_EQ(r.izid, p.izid);
        EXPECT_EQ(r.racun.toStdString(), p.racun);
    }
}

// Every way an operator pastes: Ctrl+V, Shift+Insert, the context menu (the field's paste).
TEST(RacunskoPolje, APasteOfAnIbanIsConvertedOrRefusedWithAMessage)
{
    enum Kako { CtrlV, ShiftInsert, Meni };
    const struct {
        const char *odlozisce;
        Kako kako;
        const char *besedilo; // the field after the paste
        bool sporocilo;
        int najvec = 25; // the field's length limit
    } primeri[] = {
        {"SI56 0123 4567 8901 234", CtrlV, "01234-5678901234", false},
        {"SI56 0123 4567 8901 234", ShiftInsert, "01234-5678901234", false},
        {"SI56 0123 4567 8901 234", Meni, "01234-5678901234", false},
        {"DE89 3704 0044 0532 0130 00", CtrlV, "staro", true},
        {"DE89 3704 0044 0532 0130 00", Meni, "staro", true},
        {"SI56 0123 4567 8901 23", CtrlV, "staro", true},
        {"06000-0123456789", CtrlV, "06000-0123456789", false},
        {"06000-0123456789", Meni, "06000-0123456789", false},
        // A field shorter than the IBAN: the whole of it is read, not what the field kept.
        {"SI56 0123 4567 8901 234", Meni, "01234-5678901234", false, 20},
        {"SI56 0123 4567 8901 234", CtrlV, "01234-5678901234", false, 20},
    };
    for (const auto &p : primeri) {
        SCOPED_TRACE(std::string(p.odlozisce) + " / " + std::to_string(p.kako));
        rv::sporocilo::pocistiZgodovino();
        rv::sporocilo::nastaviScenarij(
            {[](const rv::sporocilo::Zahteva &) { return int(rv::sporocilo::Ok); }, {}});
        QLineEdit polje;
        polje.setMaxLength(p.najvec);
        rv::ui::racunskoPolje(&polje);
        polje.setText("staro");
        ASSERT_TRUE(testpomoc::pokaziAktivno(&polje));
        polje.selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(p.odlozisce));
        if (p.kako == CtrlV)
            QTest::keyClick(&polje, Qt::Key_V, Qt::ControlModifier);
        else if (p.kako == ShiftInsert)
            QTest::keyClick(&polje, Qt::Key_Insert, Qt::ShiftModifier);
        else
            polje.paste();
        EXPECT_EQ(polje.text().toStdString(), p.besedilo);
        const auto &z = rv::sporocilo::zgodovina();
        ASSERT_EQ(z.size(), p.sporocilo ? 1 : 0);
        if (p.sporocilo) {
            EXPECT_EQ(z[0].naslov, "Napačen vnos");
            EXPECT_EQ(z[0].besedilo, rv::ui::sporociloIban(QString::fromUtf8(p.odlozisce)));
            EXPECT_TRUE(z[0].besedilo.contains("xxxxx-xxxxxxxxxx"));
        }
        rv::sporocilo::ponastaviScenarij();
    }
}

} // namespace
