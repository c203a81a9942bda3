// A payment under a contract as the README enters it, through the windows, from the empty templates: the
// income group, the list of its taxes and contributions, the person in the employee register, the payment,
// and REK-2 filed from them with the tax in its box.

#include "IzpisPdf.h"
#include "MesecSkoziOkna.h"
#include "XmlPomoc.h"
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
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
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

    // REK-2 of the payment's group and date written through "Pripravi XML", with or without its per-person
    // part; the file's name, empty when none was written.
    QString zapisiRek2(returns::vrek2 &w, bool irek)
    {
        auto *chk = w.findChild<QCheckBox *>("Chkirek");
        EXPECT_NE(chk, nullptr);
        if (!chk)
            return {};
        if (chk->isChecked() != irek)
            QTest::mouseClick(chk, Qt::LeftButton, {}, QPoint(8, chk->height() / 2));
        EXPECT_EQ(chk->isChecked(), irek);
        vprasanja.clear();
        QTest::mouseClick(w.findChild<QPushButton *>("CMDxml"), Qt::LeftButton);
        pump();
        const QPointer<reporting::frmOXML> x =
            qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
        EXPECT_FALSE(x.isNull()) << vprasanja.join("\n").toStdString();
        if (x.isNull())
            return {};
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(x));
        pump();
        const QString pot = x->XMLpot->text() + x->XMLime->text();
        QFile::remove(pot);
        QTest::mouseClick(x->Commandtisk, Qt::LeftButton);
        pump();
        EXPECT_TRUE(QFile::exists(pot)) << pot.toStdString() << vprasanja.join("\n").toStdString();
        return QFile::exists(pot) ? pot : QString();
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
        const QString pot = zapisiRek2(*w, irek);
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

// The README's contribution codes file every contribution in the box of its kind: REK-1's summary (its XML
// and its print), iREK per person, the orders in TKDIS, M-4, and REK-2 with its per-person part. By hand: the
// month's gross is 168 hours at 6,25 (1.050,00) and 168 hours at 8,40 with a bonus of 150,00 (1.561,20); a
// contribution is its rate of the month's gross, rounded half to even to the cent (8,85 % of 1.050,00 is
// 92,925, so 92,92; 0,53 % is 5,565, so 5,56); REK-1 and the orders add the two employees' amounts.
TEST_F(PogodbaSkoziOkna, TheReadmesCodesFileEachContributionInTheBoxOfItsKind)
{
    ASSERT_NO_FATAL_FAILURE(prviMesec());
    ASSERT_NO_FATAL_FAILURE(m4());
    ASSERT_NO_FATAL_FAILURE(seznami());
    ASSERT_NO_FATAL_FAILURE(prejemnik());
    const QPointer<returns::vrek2> w = placilo();
    ASSERT_FALSE(w.isNull());
    const QString rek2 = zapisiRek2(*w, true);
    zapri(w.data());
    ASSERT_FALSE(rek2.isEmpty());
    ASSERT_FALSE(xmlREK1.isEmpty());

    int osebREK1 = 0, osebREK2 = 0;
    const QList<xmlpomoc::Element> vREK1 = xmlpomoc::razcleni(xmlREK1, osebREK1);
    const QList<xmlpomoc::Element> vREK2 = xmlpomoc::razcleni(rek2, osebREK2);
    ASSERT_EQ(osebREK1, 2);
    ASSERT_EQ(osebREK2, 1);
    const QList<testpomoc::VrsticaPdf> natisnjeno = testpomoc::vrsticePdf(pdf("Mesec_REK1.pdf"));
    const std::map<QString, Money> vTkdis = beriTkdis(izmenjava() + "TKDIS.TXT");
    std::map<QString, Money> vM4;
    for (const auto &r : rv().query("SELECT oznaka, znesekprispevek FROM m4 WHERE LETO = 2012").rows)
        vM4[r[0].toString()] += Money::fromVariant(r[1]);

    // A box of a return; a person's box names the person's item (0 the first), -1 a box of the summary.
    struct Polje {
        const char *vir, *polje;
        int oseba;
        const char *vrsta, *vrednost;
    };
    const Polje polja[] = {
        // REK-1's summary: rate, account and amount of each kind.
        {"REK-1", "a501a", -1, "pension", "15.50"},
        {"REK-1", "a501b", -1, "pension", "01100-8881000030"},
        {"REK-1", "a501d", -1, "pension", "404.74"},
        {"REK-1", "a502a", -1, "health", "6.36"},
        {"REK-1", "a502b", -1, "health", "01100-8882000047"},
        {"REK-1", "a502d", -1, "health", "166.07"},
        {"REK-1", "a503a", -1, "unemployment", "0.14"},
        {"REK-1", "a503d", -1, "unemployment", "3.66"},
        {"REK-1", "a504a", -1, "parental protection", "0.10"},
        {"REK-1", "a504d", -1, "parental protection", "2.61"},
        {"REK-1", "a507d", -1, "the employee's total", "577.08"},
        {"REK-1", "a601a", -1, "employer's pension", "8.85"},
        {"REK-1", "a601b", -1, "employer's pension", "01100-8881000030"},
        {"REK-1", "a601d", -1, "employer's pension", "231.09"},
        {"REK-1", "a602a", -1, "employer's health", "6.56"},
        {"REK-1", "a602d", -1, "employer's health", "171.29"},
        {"REK-1", "a603a", -1, "injury at work", "0.53"},
        {"REK-1", "a603d", -1, "injury at work", "13.83"},
        {"REK-1", "a604a", -1, "employer's unemployment", "0.06"},
        {"REK-1", "a604d", -1, "employer's unemployment", "1.57"},
        {"REK-1", "a605a", -1, "employer's parental protection", "0.10"},
        {"REK-1", "a605d", -1, "employer's parental protection", "2.61"},
        {"REK-1", "a606d", -1, "the employer's total", "420.39"},
        // iREK, each person's boxes.
        {"iREK", "A071S", 0, "pension", "15.50"},
        {"iREK", "A071O", 0, "pension", "162.75"},
        {"iREK", "A071O", 1, "pension", "241.99"},
        {"iREK", "A072S", 0, "health", "6.36"},
        {"iREK", "A072O", 0, "health", "66.78"},
        {"iREK", "A072O", 1, "health", "99.29"},
        {"iREK", "A073S", 0, "parental protection", "0.10"},
        {"iREK", "A073O", 0, "parental protection", "1.05"},
        {"iREK", "A073O", 1, "parental protection", "1.56"},
        {"iREK", "A074S", 0, "unemployment", "0.14"},
        {"iREK", "A074O", 0, "unemployment", "1.47"},
        {"iREK", "A074O", 1, "unemployment", "2.19"},
        {"iREK", "A081S2", 0, "employer's pension", "8.85"},
        {"iREK", "A081O", 0, "employer's pension", "92.92"},
        {"iREK", "A081O", 1, "employer's pension", "138.17"},
        {"iREK", "A082S1", 0, "employer's health", "6.56"},
        {"iREK", "A082O", 0, "employer's health", "68.88"},
        {"iREK", "A082O", 1, "employer's health", "102.41"},
        {"iREK", "A083S", 0, "employer's parental protection", "0.10"},
        {"iREK", "A083O", 0, "employer's parental protection", "1.05"},
        {"iREK", "A083O", 1, "employer's parental protection", "1.56"},
        {"iREK", "A084S", 0, "employer's unemployment", "0.06"},
        {"iREK", "A084O", 0, "employer's unemployment", "0.63"},
        {"iREK", "A084O", 1, "employer's unemployment", "0.94"},
        {"iREK", "A085S", 0, "injury at work", "0.53"},
        {"iREK", "A085O", 0, "injury at work", "5.56"},
        {"iREK", "A085O", 1, "injury at work", "8.27"},
        // The orders of the final run in TKDIS, by the authority's account of each kind: the employee's and
        // the employer's together, injury at work with health.
        {"TKDIS", "011008881000030", -1, "pension", "635.83"},
        {"TKDIS", "011008882000047", -1, "health and injury at work", "351.19"},
        {"TKDIS", "011008883000054", -1, "unemployment", "5.23"},
        {"TKDIS", "011008884000061", -1, "parental protection", "5.22"},
        // M-4: each employee's pension contributions of the year, his own and the employer's.
        {"M-4", "1", -1, "pension", "255.67"},
        {"M-4", "2", -1, "pension", "380.16"},
        // REK-2 of the contract payment of 1.000,00 from the README's rows.
        {"REK-2", "AR2203c", -1, "pension", "155.00"},
        {"REK-2", "AR2204c", -1, "health", "63.60"},
        {"REK-2", "AR2221c", -1, "payer's pension", "88.50"},
        {"REK-2", "AR2222c", -1, "injury at work", "5.30"},
        {"REK-2", "A081S1", 0, "pension", "15.50"},
        {"REK-2", "A081O", 0, "pension", "155.00"},
        {"REK-2", "A082S1", 0, "health", "6.36"},
        {"REK-2", "A082O", 0, "health", "63.60"},
        {"REK-2", "A091O", 0, "income tax", "225.00"},
    };
    for (const Polje &p : polja) {
        SCOPED_TRACE(std::string(p.vir) + " " + p.polje + " " + p.vrsta);
        const QString vir = QString::fromLatin1(p.vir), polje = QString::fromLatin1(p.polje);
        QString dobljeno;
        if (vir == "REK-1" || vir == "iREK")
            dobljeno = xmlpomoc::najdi(vREK1, polje, p.oseba);
        else if (vir == "REK-2")
            dobljeno = xmlpomoc::najdi(vREK2, polje, p.oseba);
        else if (vir == "TKDIS")
            dobljeno = vTkdis.count(polje) ? vTkdis.at(polje).toSqlText(2) : QStringLiteral("<ni>");
        else
            dobljeno = vM4.count(polje) ? vM4.at(polje).toSqlText(2) : QStringLiteral("<ni>");
        EXPECT_EQ(dobljeno, QString::fromLatin1(p.vrednost));
    }

    // The printed REK-1 shows each box's amount beside its label.
    const struct {
        const char *polje, *naziv, *znesek;
    } vrstice[] = {
        {"501", "Pokojninsko", "404,74"}, {"502", "Zdravstveno", "166,07"}, {"503", "Zavarovanje", "3,66"},
        {"504", "Starševsko", "2,61"},    {"601", "Pokojninsko", "231,09"}, {"602", "Zdravstveno", "171,29"},
        {"603", "Poškodbe", "13,83"},     {"604", "Zavarovanje", "1,57"},   {"605", "Starševsko", "2,61"},
    };
    for (const auto &v : vrstice) {
        SCOPED_TRACE(v.polje);
        const auto it =
            std::find_if(natisnjeno.begin(), natisnjeno.end(), [&](const testpomoc::VrsticaPdf &l) {
                return !l.besede.isEmpty() && l.besede.first().besedilo == QLatin1String(v.polje);
            });
        ASSERT_NE(it, natisnjeno.end());
        const QStringList besede = it->besedilo().split(u' ');
        EXPECT_EQ(besede.value(1), QString::fromUtf8(v.naziv)) << it->besedilo().toStdString();
        EXPECT_EQ(besede.last(), QString::fromLatin1(v.znesek)) << it->besedilo().toStdString();
    }
    EXPECT_EQ(napake, QStringList()) << "no window reported an error on the way";
}

} // namespace mesecokna
