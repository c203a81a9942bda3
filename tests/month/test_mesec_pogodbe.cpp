// A payment under a contract as the README enters it, through the windows, from the empty templates: the
// income group, the list of its taxes and contributions, the person in the employee register, the payment,
// and REK-2 filed from them with the tax in its box.

#include "MesecSkoziOkna.h"
#include "contracts/vrek2.h"

#include <QLabel>

namespace mesecokna
{

class PogodbaSkoziOkna : public MesecSkoziOkna
{
protected:
    // The README's rows of "Definiranje davkov in prispevkov": the group, the code, the name, the line
    // of REK-2, the account, the rate and the way it is calculated.
    struct Dajatev {
        const char *sifra, *naziv, *aop, *ziro, *procent, *tip;
    };
    static constexpr Dajatev kDajatve[] = {
        {"01", "Akontacija dohodnine", "201", "01100-8450000083", "25", "5"},
        {"02", "PIZ prejemnik", "203", "01100-8881000030", "15,5", "1"},
        {"03", "ZZ prejemnik", "204", "01100-8882000047", "6,36", "1"},
        {"04", "PIZ izplačevalec", "221", "01100-8881000030", "8,85", "2"},
        {"05", "Poškodbe pri delu", "222", "01100-8882000047", "0,53", "2"},
    };

    void seznami()
    {
        {
            SCOPED_TRACE("the income group of the contract");
            Sifrant *w = seznam("supinedoh", "sifdoh");
            ASSERT_NE(w, nullptr);
            ASSERT_NO_FATAL_FAILURE(vrstica(
                *w, {{"sifra", "20"}, {"Naziv", "Podjemna pogodba"}, {"sifraobr", "1501"}, {"REK", "1501"}}));
            zapri(w);
            EXPECT_EQ(beri(rv(), "SELECT sifraobr || '|' || REK FROM doh WHERE sifra = '20'"), "1501|1501");
        }
        SCOPED_TRACE("Definiranje davkov in prispevkov");
        Sifrant *w = seznam("prisprek2", "sifprisprek");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "ŠIFRANT PRISPEVKOV ZA DRUGA POGODBENA RAZMERJA");
        for (const Dajatev &d : kDajatve)
            ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"sd", "20"},
                                                 {"sifra", QString::fromLatin1(d.sifra)},
                                                 {"Naziv", QString::fromUtf8(d.naziv)},
                                                 {"aop", QString::fromLatin1(d.aop)},
                                                 {"ziro", QString::fromLatin1(d.ziro)},
                                                 {"procent", QString::fromLatin1(d.procent)},
                                                 {"tip", QString::fromLatin1(d.tip)}}));
        zapri(w);
        EXPECT_EQ(beri(rv(), "SELECT group_concat(sifra || '|' || aop || '|' || procent || '|' || tip, ',') "
                             "FROM (SELECT * FROM prisprek WHERE sd = '20' ORDER BY sifra)"),
                  "01|201|25.0|5,02|203|15.5|1,03|204|6.36|1,04|221|8.85|2,05|222|0.53|2")
            << vprasanja.join("\n").toStdString();
    }

    // The recipient in the employee register: what it will not save without (number, names, bank, account and
    // a date of entry), his tax number, and not active.
    void prejemnik()
    {
        SCOPED_TRACE("the recipient");
        glavno->akcija("zaposleni")->trigger();
        pump();
        auto *w = qobject_cast<vkadri *>(app::Okna::odprto("vkadri"));
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w);
        pump();
        QAction *novi = w->Gumbi->findChild<QAction *>("Novi");
        ASSERT_NE(novi, nullptr);
        QTest::mouseClick(w->Gumbi->widgetForAction(novi), Qt::LeftButton);
        pump();
        const QList<QPair<const char *, QString>> polja = {{"oznaka", "50"},
                                                           {"priimek", "Kovač"},
                                                           {"ime", "Tine"},
                                                           {"davcna", "10000050"},
                                                           {"razmerje", "N"},
                                                           {"Banka", "B1"},
                                                           {"tek_rac", "02010-0000000050"},
                                                           {"prihod", "01012012"}};
        for (const auto &[ime, t] : polja) {
            QWidget *p = w->polje(QString::fromLatin1(ime));
            ASSERT_NE(p, nullptr) << ime;
            vpisi(p, t);
        }
        QTest::mouseClick(w->shrani, Qt::LeftButton);
        pump();
        zapri(w);
        EXPECT_EQ(beri(rv(), "SELECT priimek || '|' || davcna FROM sifzaposleni WHERE oznaka = '50'"),
                  "Kovač|10000050")
            << vprasanja.join("\n").toStdString();
    }

    QPointer<returns::vrek2> placilo()
    {
        SCOPED_TRACE("the payment");
        QPointer<returns::vrek2> w = meni<returns::vrek2>("rek2", "vrek2");
        if (!w)
            return nullptr;
        auto del = [w](const char *ime) { return w->findChild<QWidget *>(QString::fromLatin1(ime)); };
        // A click at the box's left, its text selected over and typed, Tab out.
        auto vpisi = [](QWidget *p, const QString &t) {
            if (auto *c = qobject_cast<QComboBox *>(p))
                p = c->lineEdit();
            QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(4, p->height() / 2));
            pump();
            QTest::keyClick(p, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(p, t);
            QTest::keyClick(p, Qt::Key_Tab);
            pump();
        };
        vpisi(del("datumo"), "31012012");
        vpisi(del("datumi"), "05022012");
        vpisi(del("Zap"), "50");
        EXPECT_EQ(w->findChild<QLabel *>("NazivP")->text(), "Kovač Tine");
        vpisi(del("sd"), "20");
        EXPECT_EQ(qobject_cast<QLineEdit *>(del("vrstaizplacila"))->text(), "1501 Podjemna pogodba");
        vpisi(del("bruto"), "1000");
        vpisi(del("olajsava"), "10");
        vprasanja.clear();
        QTest::mouseClick(del("shrani"), Qt::LeftButton);
        pump();
        EXPECT_FALSE(w.isNull());
        EXPECT_TRUE(vprasanja.isEmpty()) << vprasanja.join("\n").toStdString();
        // 10 % of standardised costs leave a base of 900,00, taxed at 25 %; the contributions are taken
        // of the gross.
        EXPECT_EQ(beri(rv(),
                       "SELECT group_concat(sifra || ':' || printf('%.2f', znesek), ',') FROM (SELECT * "
                       "FROM rek2promet ORDER BY sifra)"),
                  "01:225.00,02:155.00,03:63.60,04:88.50,05:5.30");
        EXPECT_EQ(beri(rv(), "SELECT printf('%.2f|%.2f', normirani, neto) FROM rek2"), "100.00|556.40");
        return w;
    }
};

// The README's minimum of a contract payment files REK-2 with the tax in its box, with or without the
// per-person part.
TEST_F(PogodbaSkoziOkna, TheReadmesRowsFileREK2WithTheTaxInItsBox)
{
    ASSERT_NO_FATAL_FAILURE(podjetje());
    ASSERT_NO_FATAL_FAILURE(seznami());
    ASSERT_NO_FATAL_FAILURE(partnerji());
    ASSERT_NO_FATAL_FAILURE(prejemnik());
    const QPointer<returns::vrek2> w = placilo();
    ASSERT_FALSE(w.isNull());
    for (const bool irek : {false, true}) {
        SCOPED_TRACE(irek ? "with iREK" : "without iREK");
        auto *chk = w->findChild<QCheckBox *>("Chkirek");
        ASSERT_NE(chk, nullptr);
        if (chk->isChecked() != irek)
            QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(8, chk->height() / 2));
        ASSERT_EQ(chk->isChecked(), irek);
        vprasanja.clear();
        QTest::mouseClick(w->findChild<QPushButton *>("CMDxml"), Qt::LeftButton);
        pump();
        const QPointer<reporting::frmOXML> x =
            qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        ASSERT_FALSE(x.isNull()) << vprasanja.join("\n").toStdString();
        QApplication::setActiveWindow(x);
        pump();
        const QString pot = x->XMLpot->text() + x->XMLime->text();
        QFile::remove(pot);
        QTest::mouseClick(x->Commandtisk, Qt::LeftButton);
        pump();
        QFile f(pot);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pot.toStdString() << vprasanja.join("\n").toStdString();
        QXmlStreamReader r(f.readAll());
        std::map<QString, QString> polja;
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement) {
                const QString ime = r.name().toString();
                if (ime.startsWith(QLatin1String("AR22")) || ime.startsWith(QLatin1String("a2")) ||
                    ime == QLatin1String("a010XML") || ime == QLatin1String("a101") ||
                    ime == QLatin1String("AR2107"))
                    polja[ime] = r.readElementText();
            }
        ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
        EXPECT_EQ(polja["a010XML"], "1501");
        EXPECT_EQ(polja["a101"], "1000.00");
        EXPECT_EQ(polja["AR2107"], "900.00");
        // The tax on the line of the income-tax advance, the contributions on theirs.
        EXPECT_EQ(polja["AR2201c"], "225.00");
        EXPECT_EQ(polja["AR2201a"], "25.00");
        EXPECT_EQ(polja["AR2203c"], "155.00");
        EXPECT_EQ(polja["AR2204c"], "63.60");
        EXPECT_EQ(polja["AR2205c"], "443.60");
        EXPECT_EQ(polja["AR2221c"], "88.50");
        EXPECT_EQ(polja["AR2222c"], "5.30");
        if (!irek) {
            EXPECT_EQ(polja["a201c"], "225.00");
        }
    }
    zapri(w.data());
    EXPECT_EQ(napake, QStringList()) << "no window reported an error on the way";
}

} // namespace mesecokna
