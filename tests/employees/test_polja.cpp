// The fields of the employee windows: typing, checks on leaving, pickers and check boxes.

#include "OknoFixture.h"

#include <QClipboard>

using namespace testsupport;

// What typing does in a field: (field, keys typed) -> the field's text.
TEST_F(OknoTest, KeyRulesOfFields)
{
    dodajZaposlenega("1", "Novak");
    odpri();
    struct Primer {
        const char *polje;
        QString tipke;
        QString besedilo;
    } primeri[] = {
        {"davcna", "abc", "ABC"},
        {"davcna", "č[7", "Č[7"},
        {"davcna", "123456789", "12345678"},
        {"brutoura", "12.5", "12,5"},
        {"brutoura", "12a", "12"},
        {"brutoura", "-3:@", "-3"},
        {"dopust", "12.5", "12.5"},
        {"letnidopust", "12.5", "12,5"},
        {"razred", "b1", "B1"},
        {"solajsava", "s1", "s1"},
        {"zdrzava", "si", "si"},
        {"STRM", "1234567890123", "123456789012"},
        {"priimek", "Šuštar", "Šuštar"},
        {"invalid", "12", ""},
    };
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.polje);
        QWidget *w = p(c.polje);
        for (QWidget *s = w; s; s = s->parentWidget())
            if (okno->SSTab1->indexOf(s) >= 0)
                okno->SSTab1->setCurrentWidget(s);
        w->setFocus(Qt::MouseFocusReason);
        pump(1);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->clear();
        else if (auto *cb = qobject_cast<QComboBox *>(w))
            cb->setEditText(QString());
        for (QChar z : c.tipke)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(z), Qt::NoModifier);
        EXPECT_EQ(besedilo(w), c.besedilo);
        okno->opusti->click();
        pump();
    }
    // Enter moves on; in the notes it starts a new line.
    okno->SSTab1->setCurrentIndex(0);
    p("priimek")->setFocus();
    QTest::keyClick(p("priimek"), Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), p("ime"));
    okno->SSTab1->setCurrentIndex(2);
    p("opombe")->setFocus();
    QTest::keyClick(p("opombe"), Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), p("opombe"));
}

// Leaving one of the leave fields keeps their sum: (stored total, this year,
// remainder), the field and the value typed -> the three afterwards.
TEST_F(OknoTest, LeaveFieldsKeepTheirSum)
{
    dodajZaposlenega("1", "Novak");
    odpri();
    struct Primer {
        int skupaj, letni, lanski;
        const char *polje;
        QString vpisano;
        int pSkupaj, pLetni, pLanski;
    } primeri[] = {
        {200, 0, 0, "letnidopust", "160", 200, 160, 40},
        {0, 0, 0, "letnidopust", "160", 160, 160, 0},
        {200, 160, 0, "lanskidopust", "30", 190, 160, 30},
        {0, 160, 0, "dopust", "150", 150, 160, -10},
    };
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.polje);
        session.cnRV->execute("UPDATE sifzaposleni SET dopust=?, letnidopust=?, lanskidopust=?",
                              {c.skupaj, c.letni, c.lanski});
        okno->rs.requery();
        pump();
        okno->SSTab1->setCurrentIndex(1);
        vpisiInZapusti(p(c.polje), c.vpisano);
        EXPECT_EQ(okno->rs.integer("dopust"), c.pSkupaj);
        EXPECT_EQ(okno->rs.integer("letnidopust"), c.pLetni);
        EXPECT_EQ(okno->rs.integer("lanskidopust"), c.pLanski);
        okno->opusti->click();
        pump();
    }
}

// Date boxes complete what was typed when they are left.
TEST_F(OknoTest, DateBoxesCompleteAndFree)
{
    dodajZaposlenega("1", "Novak");
    session.cnRV->execute("UPDATE sifzaposleni SET odhod='2024-06-30', rojstni_datum='1980-01-01'");
    odpri();
    const QDate danes = QDate::currentDate();
    struct Primer {
        const char *polje;
        QString tipke;
        QVariant stolpec; // what the row holds afterwards
    } primeri[] = {
        {"odhod", "1205", QDate(danes.year(), 5, 12)},
        {"odhod", "12", QDate(danes.year(), danes.month(), 12)},
        {"odhod", "12  2023", QDate(2023, danes.month(), 12)},
        {"odhod", "", QVariant()},
        {"rojstni_datum", "", QDate(1980, 1, 1)},
    };
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.polje + (" " + c.tipke.toStdString()));
        for (QWidget *s = p(c.polje); s; s = s->parentWidget())
            if (okno->SSTab1->indexOf(s) >= 0)
                okno->SSTab1->setCurrentWidget(s);
        vpisiInZapusti(p(c.polje), c.tipke);
        if (c.stolpec.isValid()) {
            EXPECT_EQ(okno->rs.date(c.polje), c.stolpec.toDate());
        } else {
            EXPECT_TRUE(zubs::jePrazno(okno->rs.value(c.polje)));
        }
        okno->opusti->click();
        pump();
    }
    okno->SSTab1->setCurrentIndex(0);
    vpisiInZapusti(p("odhod"), "1205");
    EXPECT_EQ(besedilo(p("odhod")), QDate(danes.year(), 5, 12).toString("dd.MM.yyyy"));
}

TEST_F(OknoTest, PickerOpensAtFirstCodeNotBelowTheText)
{
    dodajZaposlenega("1", "Novak");
    odpri();
    struct Primer {
        QString tipke;
        QString koda;
    } primeri[] = {{"15", "20"}, {"40", "10"}, {"", "10"}};
    for (const auto &c : primeri) {
        auto *razred = static_cast<QComboBox *>(p("razred"));
        razred->setFocus();
        razred->setEditText(c.tipke);
        QTest::keyClick(razred, Qt::Key_Down);
        pump(1);
        EXPECT_TRUE(GridR::instance().isVisible());
        EXPECT_EQ(razred->currentText(), c.koda) << c.tipke.toStdString();
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), okno.data()));
        okno->opusti->click();
        pump();
    }
    // Down arrow in a plain field opens nothing.
    p("priimek")->setFocus();
    QTest::keyClick(p("priimek"), Qt::Key_Down);
    pump(1);
    EXPECT_FALSE(GridR::instance().isVisible());
}

// The coded check boxes: what a row shows, and what ticking and leaving them writes.
TEST_F(OknoTest, CodedCheckBoxesShowAndWrite)
{
    dodajZaposlenega("1", "Prvi");
    dodajZaposlenega("2", "Drugi");
    session.cnRV->execute("UPDATE sifzaposleni SET invalid=101, ht='4', davcna_upravao='D' WHERE oznaka='1'");
    session.cnRV->execute("UPDATE sifzaposleni SET invalid=5, ht='7', davcna_upravao='d' WHERE oznaka='2'");
    odpri();
    auto kljuka = [&](const char *ime) { return static_cast<QCheckBox *>(p(ime))->isChecked(); };
    struct Primer {
        const char *oznaka;
        bool nadKvoto, okvir2, idTujca;
    } primeri[] = {{"1", true, true, true}, {"2", false, false, false}};
    for (const auto &c : primeri) {
        okno->rs.find(QStringLiteral("oznaka='%1'").arg(c.oznaka));
        pump(1);
        EXPECT_EQ(kljuka("jeinvalidnadkvoto"), c.nadKvoto) << c.oznaka;
        EXPECT_EQ(kljuka("posebnipodatki(2)"), c.okvir2) << c.oznaka;
        EXPECT_FALSE(kljuka("posebnipodatki(0)")) << c.oznaka;
        EXPECT_EQ(kljuka("davcnajeIDtujca"), c.idTujca) << c.oznaka;
    }
    EXPECT_EQ(okno->rs.integer("invalid"), 5); // shown, not rewritten
    okno->SSTab1->setCurrentIndex(1);
    auto *nadKvoto = static_cast<QCheckBox *>(p("jeinvalidnadkvoto"));
    nadKvoto->click();
    EXPECT_EQ(okno->rs.integer("invalid"), 101);
    nadKvoto->click();
    EXPECT_EQ(okno->rs.integer("invalid"), 0);
    okno->SSTab1->setCurrentIndex(2);
    auto *o1 = static_cast<QCheckBox *>(p("posebnipodatki(1)"));
    auto *o3 = static_cast<QCheckBox *>(p("posebnipodatki(3)"));
    o3->setFocus();
    o3->click();
    o1->click();
    QTest::keyClick(o3, Qt::Key_Tab);
    pump();
    EXPECT_EQ(okno->rs.text("ht"), "3");
    okno->SSTab1->setCurrentIndex(0);
    auto *id = static_cast<QCheckBox *>(p("davcnajeIDtujca"));
    id->setFocus();
    id->click();
    QTest::keyClick(id, Qt::Key_Tab);
    pump();
    EXPECT_EQ(okno->rs.text("davcna_upravao"), "D");
}

// Checks of the short window that differ or open a picker instead of a message.
TEST_F(OknoTest, ShortWindowChecksAndPickersOnUnknownCodes)
{
    dodajZaposlenega("1", "Prvi");
    kratko = new vdelavci;
    kratko->show();
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(kratko));
    pump();
    struct Primer {
        const char *polje;
        QString vrednost;
        bool izbor;  // the field's picker opened
        bool ostane; // the focus stayed in the field
    } primeri[] = {
        {"invalid", "abc", false, true},        {"invalid", "7", false, false},
        {"PostneStevilke", "9999", true, true}, {"PostneStevilke", "3000", false, false},
        {"solajsava", "ZZ", true, true},        {"tek_rac", "123", false, false},
    };
    for (const auto &c : primeri) {
        SCOPED_TRACE(std::string(c.polje) + " " + c.vrednost.toStdString());
        rv::sporocilo::pocistiZgodovino();
        QWidget *w = kratko->polje(c.polje);
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(kratko));
        w->setFocus(Qt::TabFocusReason);
        pump(1);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->selectAll();
        else if (auto *cb = qobject_cast<QComboBox *>(w))
            cb->lineEdit()->selectAll();
        QTest::keyClicks(w, c.vrednost);
        QTest::keyClick(w, Qt::Key_Tab);
        pump();
        EXPECT_EQ(GridR::instance().isVisible(), c.izbor);
        EXPECT_TRUE(rv::sporocilo::zgodovina().isEmpty());
        if (!c.izbor) {
            EXPECT_EQ(QApplication::focusWidget() == w, c.ostane);
        }
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), kratko.data()));
        kratko->opusti->click();
        pump();
    }
}

// The bank picker filters the partners by what is typed: (text) -> the partner numbers listed.
TEST_F(OknoTest, BankPickerFiltersByGroupCodeOrName)
{
    dodajZaposlenega("1", "Prvi");
    session.cnPartner->execute(
        "INSERT INTO partner (idepa, naziv, skupina) VALUES ('13', 'Dobavitelj', 'DOBAVITELJ')");
    odpri();
    struct Primer {
        QString tipke;
        QStringList sifre;
    } primeri[] = {
        {"", {"12", "15", "200", "13"}},
        {"13", {"13", "15", "200"}},
        {"?13", {"13", "15", "200"}},
        {"SKB", {"15"}},
        {"banke 13", {"15", "200"}},
        {"banke Abanka", {"200", "12", "15"}},
        {"#Abanka", {}},
    };
    auto *banka = static_cast<QComboBox *>(p("Banka"));
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.tipke.toStdString());
        banka->setFocus();
        banka->setEditText(c.tipke);
        QTest::keyClick(banka, Qt::Key_Down);
        pump(1);
        QStringList sifre;
        for (int i = 0; i < okno->izborPartner.recordCount(); ++i) {
            okno->izborPartner.setAbsolutePosition(i + 1);
            sifre << okno->izborPartner.text("Šifra");
        }
        EXPECT_EQ(sifre, c.sifre);
        EXPECT_TRUE(testpomoc::zapriIzbirnik(&GridR::instance(), okno.data()));
        okno->opusti->click();
        pump();
    }
}

// A code-list button opens its window and has the next picker of that list read it again.
TEST_F(OknoTest, CodeListButtonRereadsItsPickerList)
{
    app::Okna::registriraj("sifdrzave", [] { return new QWidget; });
    dodajZaposlenega("1", "Prvi");
    odpri();
    auto *gumb = okno->findChild<QToolButton *>("drzavez");
    ASSERT_TRUE(gumb);
    EXPECT_TRUE(gumb->isEnabled());
    EXPECT_FALSE(okno->findChild<QToolButton *>("obcine")->isEnabled()); // no such window in this build
    session.cnRV->execute("INSERT INTO drzave (sifra, ime_drzave) VALUES ('AT', 'Avstrija')");
    gumb->click();
    EXPECT_TRUE(okno->osveziDrzave);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(okno));
    okno->SSTab1->setCurrentIndex(1);
    auto *zdrzava = static_cast<QComboBox *>(p("drzava_rojstva"));
    zdrzava->setFocus();
    zdrzava->setEditText("A");
    QTest::keyClick(zdrzava, Qt::Key_Down);
    pump(1);
    EXPECT_FALSE(okno->osveziDrzave);
    EXPECT_EQ(zdrzava->currentText(), "AT");
    EXPECT_EQ(besedilo(p("rdrzavanaziv")), "Avstrija");
    GridR::instance().close();
    app::Okna::zapriVse();
    app::Okna::pocistiRegister();
}

TEST_F(OknoTest, LastFieldsHandTheFocusToSaveAndLeaveInDays)
{
    session.jeDopustVDnevih = true;
    dodajZaposlenega("1", "Prvi");
    odpri();
    EXPECT_TRUE(okno->findChildren<QLabel *>().end() !=
                std::find_if(okno->findChildren<QLabel *>().begin(), okno->findChildren<QLabel *>().end(),
                             [](QLabel *l) { return l->text() == "Dni dopusta"; }));
    struct Primer {
        int stran;
        const char *polje;
        Qt::Key tipka;
    } primeri[] = {{1, "dopust", Qt::Key_Tab},
                   {1, "dopust", Qt::Key_Backtab},
                   {3, "organizdajedeldovoljenja", Qt::Key_Backtab},
                   {0, "odhod", Qt::Key_Return}};
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.polje);
        okno->SSTab1->setCurrentIndex(c.stran);
        p(c.polje)->setFocus();
        pump(1);
        QTest::keyClick(p(c.polje), c.tipka);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), okno->shrani);
    }
}

TEST_F(OknoTest, LeavingAnEmptyBankCopiesTheEmptyTextIntoTheTransferBank)
{
    dodajZaposlenega("1", "Novak");
    odpri();
    okno->Novaknjizba();
    pump();
    // The bank is passed over first and typed at the end: the transfer bank keeps the empty text.
    for (const auto &[ime, t] : QList<QPair<const char *, QString>>{{"oznaka", "3"},
                                                                    {"priimek", "Zupan"},
                                                                    {"ime", "Jure"},
                                                                    {"Banka", ""},
                                                                    {"tek_rac", "02011-0012345678"},
                                                                    {"prihod", "01022024"}}) {
        vpisiInZapusti(p(ime), t);
        if (QString::fromLatin1(ime) == "Banka") {
            const QVariant nak = okno->rs.value("bankanak");
            EXPECT_FALSE(nak.isNull());
            EXPECT_EQ(nak.toString(), "");
        }
    }
    vpisiInZapusti(p("Banka"), "12");
    EXPECT_EQ(besedilo(p("bankanak")), "");
    okno->shrani->click();
    pump();
    EXPECT_EQ(session.cnRV
                  ->scalar("SELECT banka || '|' || typeof(bankanak) || '|' || bankanak FROM sifzaposleni "
                           "WHERE oznaka='3'")
                  .toString(),
              "12|text|");
}

// The account of both employee windows takes a pasted IBAN in its own form, or refuses it with a message.
TEST_F(OknoTest, APastedIbanInTheAccountIsConvertedOrRefused)
{
    dodajZaposlenega("1", "Novak");
    odpri();
    QWidget *w = p("tek_rac");
    for (QWidget *s = w; s; s = s->parentWidget())
        if (okno->SSTab1->indexOf(s) >= 0)
            okno->SSTab1->setCurrentWidget(s);
    auto *e = qobject_cast<QLineEdit *>(w);
    ASSERT_TRUE(e);
    const struct {
        const char *odlozisce, *besedilo;
        int sporocil;
    } primeri[] = {
        {"SI56 0123 4567 8901 234", "01234-5678901234", 0},
        {"HR12 1001 0051 8630 0016 0", "01234-5678901234", 1},
    };
    for (const auto &c : primeri) {
        SCOPED_TRACE(c.odlozisce);
        rv::sporocilo::pocistiZgodovino();
        w->setFocus(Qt::MouseFocusReason);
        pump(1);
        e->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.odlozisce));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        pump(1);
        EXPECT_EQ(e->text(), QString::fromUtf8(c.besedilo));
        EXPECT_EQ(rv::sporocilo::zgodovina().size(), c.sporocil);
    }
    okno->opusti->click();
    pump();
}
