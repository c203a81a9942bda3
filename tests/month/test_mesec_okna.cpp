// A first month walked through the windows an operator uses, from the empty templates: every value is
// clicked and typed into the window that takes it, every command started by its menu entry or button.
// SQL only reads the results back. Each employee's net pay must be the same in every output.

#include "MesecSkoziOkna.h"

namespace mesecokna
{

void MesecSkoziOkna::podjetje()
{
    {
        // The company's, the banks' and the employees' post codes are checked against this list: it
        // comes first.
        SCOPED_TRACE("the post offices");
        Sifrant *w = seznam("poste", "sifposte");
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"Posta", "3310"}, {"Kraj", "Žalec"}}));
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"Posta", "1000"}, {"Kraj", "Ljubljana"}}));
        zapri(w);
        EXPECT_EQ(beri(partner(), "SELECT Kraj FROM kraji WHERE Posta = '3310'"), "Žalec");
        EXPECT_EQ(beri(partner(), "SELECT Kraj FROM kraji WHERE Posta = '1000'"), "Ljubljana");
    }
    SCOPED_TRACE("company data");
    EXPECT_EQ(glavno->akcija("podatkiopodjetju")->text(), "&Podatki o podjetju");
    auto *w = meni<Vmaticni>("podatkiopodjetju", "Vmaticni");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Matični podatki podjetja");
    vpisi(w->Naziv, "Šumi & Čož d.o.o.");
    vpisi(w->Naslov, "Žička cesta 5");
    // A known post code brings its place.
    vpisi(w->Postnestevilke, "3310");
    EXPECT_EQ(w->imekraja->currentText(), "Žalec");
    vpisi(w->davcna, "12345678");
    vpisi(w->maticna, "5012345000");
    vpisi(w->ziro, "12345-6789012345");
    // The payment file's full name: its folder takes the files for the banks and the tax authority.
    ASSERT_TRUE(QDir().mkpath(izmenjava()));
    vpisi(w->pottkdis, izmenjava() + "TKDIS.TXT");
    // The button the README names.
    EXPECT_EQ(w->Zapri->text(), "&Shrani in zapri");
    QTest::mouseClick(w->Zapri, Qt::LeftButton);
    pump();
    EXPECT_EQ(beri(zub(), "SELECT pottkdis FROM maticni"), izmenjava() + "TKDIS.TXT");
    EXPECT_EQ(beri(zub(), "SELECT Naziv FROM maticni"), "Šumi & Čož d.o.o.");
    EXPECT_EQ(beri(zub(), "SELECT ziro FROM maticni"), "12345-6789012345");
    EXPECT_EQ(beri(zub(), "SELECT posta || '|' || kraj FROM maticni"), "3310|Žalec");
    // The title bar shows the name; the "Datoteka" menu lists no company while the first is alone.
    EXPECT_TRUE(glavno->windowTitle().startsWith("Šumi & Čož d.o.o.")) << glavno->windowTitle().toStdString();
    for (const QAction *a : glavno->findChildren<QAction *>()) {
        if (a->objectName().startsWith("mnufirma_")) {
            EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
        }
    }

    // The tax scale and reliefs of 2012 from the "Datoteka" menu, after its warning.
    glavno->akcija("ponastavi2012")->trigger();
    pump();
    EXPECT_GT(rv().scalar("SELECT COUNT(*) FROM davek").toInt(), 0) << zadnje().toStdString();
    EXPECT_GT(rv().scalar("SELECT COUNT(*) FROM olajsave").toInt(), 0);
}

void MesecSkoziOkna::sifranti()
{
    {
        SCOPED_TRACE("cost centres");
        Sifrant *w = seznam("strm", "sifNAL");
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"nalog", "100"}, {"opis", "Uprava"}}));
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"nalog", "200"}, {"opis", "Proizvodnja"}}));
        zapri(w);
        EXPECT_EQ(zub().scalar("SELECT COUNT(*) FROM nalogi").toInt(), 2);
    }
    {
        SCOPED_TRACE("income groups");
        Sifrant *w = seznam("supinedoh", "sifdoh");
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(
            vrstica(*w, {{"sifra", "10"}, {"Naziv", "Plača"}, {"sifraobr", "1001"}, {"REK", "1001"}}));
        zapri(w);
        EXPECT_EQ(beri(rv(), "SELECT sifra || '|' || sifraobr || '|' || REK FROM doh"), "10|1001|1001");
    }
    {
        SCOPED_TRACE("contributions and the tax");
        Sifrant *w = seznam("prispevki", "sifprisp");
        ASSERT_NE(w, nullptr);
        // The README's set: each code is a kind of contribution, which decides its boxes on REK-1, iREK and
        // M-4; "Benef." N puts the employer's contributions on REK-1.
        const char *prispevki[][5] = {
            {"01", "ZZ delojemalec", "1", "6,36", "01100-8882000047"},
            {"02", "PIZ delojemalec", "1", "15,5", "01100-8881000030"},
            {"03", "Zaposlovanje delojemalec", "1", "0,14", "01100-8883000054"},
            {"04", "Starševsko varstvo delojemalec", "1", "0,1", "01100-8884000061"},
            {"05", "ZZ delodajalec", "2", "6,56", "01100-8882000047"},
            {"06", "PIZ delodajalec", "2", "8,85", "01100-8881000030"},
            {"07", "Zaposlovanje delodajalec", "2", "0,06", "01100-8883000054"},
            {"08", "Starševsko varstvo delodajalec", "2", "0,1", "01100-8884000061"},
            {"09", "Poškodbe pri delu", "2", "0,53", "01100-8882000047"}};
        for (const auto &p : prispevki)
            ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"sifra", QString::fromLatin1(p[0])},
                                                 {"Naziv", QString::fromUtf8(p[1])},
                                                 {"tip", QString::fromLatin1(p[2])},
                                                 {"procent", QString::fromLatin1(p[3])},
                                                 {"ben", "N"},
                                                 {"ziro", QString::fromLatin1(p[4])},
                                                 {"model", "19"}}));
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"sifra", "99"},
                                             {"Naziv", "Akontacija dohodnine"},
                                             {"tip", "5"},
                                             {"ziro", "01100-8450000083"},
                                             {"model", "19"}}));
        zapri(w);
        EXPECT_EQ(rv().scalar("SELECT COUNT(*) FROM prisp").toInt(), 10);
        EXPECT_EQ(beri(rv(), "SELECT tip || '|' || procent || '|' || ben FROM prisp WHERE sifra = '02'"),
                  "1|15.5|N");
    }
    {
        SCOPED_TRACE("the contribution group");
        Sifrant *w = seznam("skupprisp", "sifskprisp");
        ASSERT_NE(w, nullptr);
        auto *skp = w->findChild<QComboBox *>("Skp");
        ASSERT_NE(skp, nullptr);
        vpisi(skp, "01");
        for (const char *s : {"01", "02", "03", "04", "05", "06", "07", "08", "09"})
            ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"sifra_p", QString::fromLatin1(s)}}));
        zapri(w);
        EXPECT_EQ(rv().scalar("SELECT COUNT(*) FROM sk_prisp WHERE sifra = '01'").toInt(), 9);
    }
    {
        // The kinds of deductions come first, in the list the README names; "Način obračuna" 4 is a fixed
        // monthly amount.
        SCOPED_TRACE("the deduction kinds");
        Sifrant *w = seznam("odtegljaji", "sifodteg");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "ŠIFRANT ODTEGLJAJEV");
        ASSERT_NO_FATAL_FAILURE(vrstica(
            *w, {{"sifra", "01"}, {"Naziv", "Sindikalna članarina"}, {"tip", "4"}, {"olajsava", "N"}}));
        zapri(w);
        EXPECT_EQ(beri(rv(), "SELECT Naziv || '|' || tip || '|' || olajsava FROM odteg WHERE sifra = '01'"),
                  "Sindikalna članarina|4|N");
    }
    {
        SCOPED_TRACE("the pay type");
        Sifrant *w = seznam("vrsteprometov", "sifvp");
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"sifra", "01"},
                                             {"Naziv", "Redno delo"},
                                             {"ure_proc", "U"},
                                             {"procent", "100"},
                                             {"sk_za_doh", "10"},
                                             {"sk_prisp", "01"},
                                             {"tip", "R"}}));
        // A value pay type: its amount times its "%", which a new row opens with 100.
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"sifra", "20"},
                                             {"Naziv", "Nagrada"},
                                             {"ure_proc", "V"},
                                             {"sk_za_doh", "10"},
                                             {"sk_prisp", "01"},
                                             {"tip", "R"}}));
        zapri(w);
        const char *sql =
            "SELECT ure_proc || '|' || printf('%g', procent) || '|' || sk_za_doh || '|' || sk_prisp || "
            "'|' || tip FROM vp WHERE sifra = ?";
        EXPECT_EQ(beri(rv(), sql, {"01"}), "U|100|10|01|R");
        EXPECT_EQ(beri(rv(), sql, {"20"}), "V|100|10|01|R");
    }
}

void MesecSkoziOkna::partnerji()
{
    {
        SCOPED_TRACE("the partner group of the banks");
        Sifrant *w = seznam("Skupine", "sifskupine");
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(vrstica(*w, {{"skup", "BANKE"}, {"opis", "Banke"}}));
        zapri(w);
        EXPECT_EQ(partner().scalar("SELECT COUNT(*) FROM partskup").toInt(), 1);
    }
    SCOPED_TRACE("the employees' bank");
    Sifrant *w = seznam("Vnosstrank", "sifStranke");
    ASSERT_NE(w, nullptr);
    // A new partner, as the README says: the list's menu "Šifrant" > "Nov vnos".
    auto *mnu = w->findChild<QMenu *>("mnu");
    ASSERT_NE(mnu, nullptr);
    EXPECT_EQ(mnu->title().remove('&'), "Šifrant");
    auto *nov = mnu->findChild<QAction *>("mnunovi");
    ASSERT_NE(nov, nullptr);
    EXPECT_EQ(nov->text().remove('&'), "Nov vnos");
    nov->trigger();
    pump();
    auto *ed = qobject_cast<partners::frmVStranke *>(app::Okna::odprto("frmVStranke"));
    ASSERT_NE(ed, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(ed));
    pump();
    // The number stands at "<auto>", for the group's counter: the bank's own code is typed over it.
    auto *idepa = qobject_cast<QLineEdit *>(ed->polje("Idepa"));
    ASSERT_NE(idepa, nullptr);
    EXPECT_EQ(idepa->text(), "<auto>");
    auto *zavezanec = ed->findChild<QCheckBox *>("Zavezanec");
    ASSERT_NE(zavezanec, nullptr);
    EXPECT_EQ(zavezanec->text(), "Zavezanec za DDV");
    EXPECT_FALSE(zavezanec->isChecked());
    const QList<QPair<const char *, QString>> polja = {{"Idepa", "B1"},
                                                       {"Naziv", "Banka Šparovec d.d."},
                                                       {"skupina", "BANKE"},
                                                       {"Ulica", "Trg republike 2"},
                                                       {"PostneStevilke", "1000"},
                                                       {"ImeKraja", "Ljubljana"},
                                                       {"Ziro", "02010-0000000000"}};
    for (const auto &[ime, t] : polja) {
        QWidget *p = ed->polje(ime);
        ASSERT_NE(p, nullptr) << ime;
        vpisi(p, t);
        // Leaving the name makes the new partner liable to VAT, unless the box is unticked.
        if (QByteArray(ime) == "Naziv") {
            EXPECT_TRUE(zavezanec->isChecked());
        }
    }
    EXPECT_TRUE(zavezanec->isChecked());
    QPushButton *posodobi = ed->findChild<QPushButton *>("Dodaj");
    ASSERT_NE(posodobi, nullptr);
    EXPECT_EQ(posodobi->text().remove('&'), "Posodobi");
    QTest::mouseClick(posodobi, Qt::LeftButton);
    pump();
    QTest::mouseClick(ed->findChild<QPushButton *>("Zapri"), Qt::LeftButton);
    pump();
    zapri(w);
    EXPECT_EQ(beri(partner(),
                   "SELECT naziv || '|' || skupina || '|' || ziro || '|' || posta || '|' || kraj || '|' || "
                   "zavezanec FROM partner WHERE idepa = 'B1'"),
              "Banka Šparovec d.d.|BANKE|02010-0000000000|1000|Ljubljana|1");
}

void MesecSkoziOkna::zaposleni()
{
    SCOPED_TRACE("the employees");
    glavno->akcija("zaposleni")->trigger();
    pump();
    auto *w = qobject_cast<vkadri *>(app::Okna::odprto("vkadri"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testpomoc::aktiviraj(w));
    pump();
    // The tab a field lies on, as the README names it.
    auto zavihek = [](QWidget *p) {
        for (QWidget *z = p ? p->parentWidget() : nullptr; z; z = z->parentWidget())
            if (auto *t = qobject_cast<QTabWidget *>(z))
                for (int i = 0; i < t->count(); ++i)
                    if (t->widget(i)->isAncestorOf(p))
                        return t->tabText(i);
        return QString();
    };
    EXPECT_EQ(zavihek(w->polje("Oznakaaop")), "Dodatni podatki");
    EXPECT_EQ(zavihek(w->polje("skupina_prisotnost")), "Osnovni podatki");
    EXPECT_EQ(zavihek(w->polje("urtedensko")), "Delovno mesto,pogodba");
    for (const Oseba &o : kOsebe) {
        SCOPED_TRACE(o.oznaka);
        // "Novi" is a picture on the toolbar, named by its tool tip.
        QAction *novi = w->Gumbi->findChild<QAction *>("Novi");
        ASSERT_NE(novi, nullptr);
        auto *gumbNovi = qobject_cast<QToolButton *>(w->Gumbi->widgetForAction(novi));
        ASSERT_NE(gumbNovi, nullptr);
        EXPECT_EQ(gumbNovi->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_FALSE(novi->icon().isNull());
        EXPECT_EQ(novi->toolTip().trimmed(), "Novi");
        QTest::mouseClick(w->Gumbi->widgetForAction(novi), Qt::LeftButton);
        pump();
        const QList<QPair<const char *, QString>> polja = {{"oznaka", o.oznaka},
                                                           {"priimek", QString::fromUtf8(o.priimek)},
                                                           {"ime", QString::fromUtf8(o.ime)},
                                                           {"davcna", o.davcna},
                                                           {"razmerje", "D"},
                                                           {"prihod", "01032005"},
                                                           {"Ulica", "Savinjska 3"},
                                                           {"PostneStevilke", "3310"},
                                                           {"ImeKraja", "Žalec"},
                                                           {"brutoura", o.brutoura},
                                                           {"STRM", o.strm},
                                                           {"solajsava", "09"},
                                                           {"Banka", "B1"},
                                                           {"tek_rac", o.racun},
                                                           {"Oznakaaop", QStringLiteral("A") + o.oznaka}};
        for (const auto &[ime, t] : polja) {
            QWidget *p = w->polje(QString::fromLatin1(ime));
            ASSERT_NE(p, nullptr) << ime;
            if (QByteArray(ime) != "STRM") {
                vpisi(p, t);
                continue;
            }
            // The cost centre is left with the mouse for the relief the README names next: Tab would
            // enter the tax office, which the walk leaves empty and which SQL Server refuses empty.
            if (QByteArray(o.oznaka) != "1") {
                vpisiInKlikni(p, t, w->polje(QStringLiteral("solajsava")));
                continue;
            }
            // The cost centres typed into their list are offered by the field's list; the code is typed
            // and the field left with the mouse.
            odpriZavihek(p);
            QLineEdit *e = static_cast<QComboBox *>(p)->lineEdit();
            QTest::mouseClick(e, Qt::LeftButton);
            if (!e->hasFocus())
                e->setFocus(Qt::MouseFocusReason);
            pump();
            QTest::keyClick(e, Qt::Key_F4);
            pump();
            GridR &g = GridR::instance();
            ASSERT_TRUE(g.isVisible());
            ASSERT_TRUE(g.rs);
            EXPECT_EQ(g.rs->recordCount(), 2);
            QStringList ponujeni;
            for (int i = 0; g.Tabela && i < g.Tabela->model()->rowCount(); ++i)
                ponujeni << g.Tabela->model()->index(i, 0).data().toString().trimmed();
            EXPECT_EQ(ponujeni, (QStringList{"100", "200"}));
            // The operator closes the list once it is on the screen with the keys; the window manager gives
            // them back to the employee window (offscreen the test does), so that leaving each field further
            // on runs its check.
            ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, w));
            vpisiInKlikni(p, t, w->polje(QStringLiteral("solajsava")));
        }
        // The keys went into the employee window all along, so every field left ran its check.
        ASSERT_TRUE(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()))
            << qPrintable(testpomoc::kjeSoTipke());
        QTest::mouseClick(w->shrani, Qt::LeftButton);
        pump();
        EXPECT_EQ(beri(rv(),
                       "SELECT priimek || '|' || strm || '|' || banka || '|' || tek_racun || '|' || "
                       "solajsava FROM sifzaposleni WHERE oznaka = ?",
                       {QString::fromLatin1(o.oznaka)}),
                  QString::fromUtf8(o.priimek) + "|" + o.strm + "|B1|" + o.racun + "|09")
            << zadnje().toStdString();
    }
    EXPECT_EQ(rv().scalar("SELECT COUNT(*) FROM sifzaposleni").toInt(), 2);
    posnetek(w, "Mesec_vkadri");
    zapri(w);
}

void MesecSkoziOkna::obracun()
{
    SCOPED_TRACE("the advance and the salary run with their payout dates");
    auto *w = meni<Obracun>("obracuni", "Obracun");
    ASSERT_NE(w, nullptr);
    vpisi(w->txtDatumo, "15012012");
    // Tab brought the focus to the kind; its letter chooses it.
    ASSERT_TRUE(w->cboTip->hasFocus());
    QTest::keyClick(w->cboTip, Qt::Key_A);
    pump();
    EXPECT_EQ(w->cboTip->currentText(), "A");
    vpisi(w->txtOpis, "AKONTACIJA");
    // The payout date left with the mouse.
    vpisiInKlikni(w->txtDatumi, "18012012", w->txtDatump);
    vpisi(w->txtDatump, "18012012");
    // An advance takes no deductions: they are taken once, by the salary run.
    EXPECT_EQ(w->chkOdtegljaji->text(), "&Knjiži odtegljaje");
    ASSERT_TRUE(w->chkOdtegljaji->isChecked());
    QTest::mouseClick(w->chkOdtegljaji, Qt::LeftButton, {}, QPoint(8, w->chkOdtegljaji->height() / 2));
    EXPECT_FALSE(w->chkOdtegljaji->isChecked());
    QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
    pump();

    vpisi(w->txtDatumo, "31012012");
    // Tab brought the focus to the kind; Home chooses the first, the salary.
    ASSERT_TRUE(w->cboTip->hasFocus());
    QTest::keyClick(w->cboTip, Qt::Key_Home);
    pump();
    EXPECT_EQ(w->cboTip->currentText(), "P");
    vpisi(w->txtOpis, "PLAČA");
    vpisi(w->txtPppm, "168");
    vpisi(w->txtPredobracun, "15012012");
    vpisi(w->txtDatumi, "10022012");
    vpisi(w->txtDatump, "15022012");
    // Typed over the advance, the salary run's box starts ticked, as every new run's does.
    EXPECT_TRUE(w->chkOdtegljaji->isChecked());
    QTest::mouseClick(w->cmdDodaj, Qt::LeftButton);
    pump();
    EXPECT_EQ(beri(rv(), "SELECT group_concat(TIP || '|' || opis || '|' || datumi || '|' || datump || '|' || "
                         "odtegljaji, ',') FROM (SELECT * FROM datumobr ORDER BY datumo)"),
              "A|AKONTACIJA|2012-01-18|2012-01-18|N,P|PLAČA|2012-02-10|2012-02-15|D")
        << zadnje().toStdString();
    ASSERT_EQ(w->Tabela->rowCount(), 2);
    EXPECT_EQ(w->Tabela->item(1, 9)->text(), "10.02.2012");
}

void MesecSkoziOkna::vnos()
{
    SCOPED_TRACE("the month's hours: half in the advance, the rest in the salary run");
    auto *w = meni<FRMVNOSUR>("vnosplacil", "FRMVNOSUR");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), w->datum);
    const QDate danes = QDate::currentDate();
    EXPECT_EQ(w->datum->text(), QDate(danes.year(), danes.month(), 1).addDays(-1).toString("dd.MM.yyyy"))
        << "the last day of the month before, whatever the runs";
    const char *teki[][2] = {{"15012012", "80"}, {"31012012", "88"}};
    for (const auto &[datum, ur] : teki) {
        vpisi(w->datum, QString::fromLatin1(datum));
        ASSERT_TRUE(w->Tabelavp->rs() && w->Tabelavp->rs()->isOpen());
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                              w->Tabela->visualRect(w->Tabela->model()->index(i, 1)).center());
            pump();
            QTest::mouseClick(w->Tabelavp->viewport(), Qt::LeftButton, {}, QPoint(12, 8));
            pump();
            for (const char *t : {"01", ur}) {
                tipkeVFokus(QString::fromLatin1(t));
                QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
                pump();
                // The pay type's name stands beside its code at once.
                const int vrsta = w->Tabelavp->currentIndex().row();
                EXPECT_EQ(w->Tabelavp->model_()->besedilo(vrsta, 1), "Redno delo") << i;
            }
        }
        if (QByteArray(datum) == "31012012") {
            ASSERT_NO_FATAL_FAILURE(nagrada(*w));
        }
        // Leaving the grid for the employee list saves the line.
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                          w->Tabela->visualRect(w->Tabela->model()->index(0, 1)).center());
        pump();
    }
    EXPECT_EQ(beri(rv(),
                   "SELECT group_concat(delavec || ':' || datumo || ':' || vp || ':' || COALESCE(ur, '') || "
                   "':' || COALESCE(vrednost, ''), ',') FROM (SELECT * FROM prometvp ORDER BY datumo, "
                   "delavec, vp)"),
              "1:2012-01-15:01:80:,2:2012-01-15:01:80:,1:2012-01-31:01:88:,2:2012-01-31:01:88:,"
              "2:2012-01-31:20::150")
        << vprasanja.join("\n").toStdString();
    zapri(w);
}

// The second employee's bonus, a value pay type: its code, then the amount in "Znesek", the columns
// between passed with Enter; "Procent" shows the pay type's "%".
void MesecSkoziOkna::nagrada(FRMVNOSUR &w)
{
    SCOPED_TRACE("a bonus typed as an amount");
    payroll::VrsticnaTabela &t = *w.Tabelavp;
    const int vrsta = t.model_()->rowCount() - 1;
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualRect(t.model_()->index(vrsta, 0)).center());
    pump();
    ASSERT_EQ(t.currentIndex().row(), vrsta);
    tipkeVFokus("20");
    QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
    pump();
    EXPECT_EQ(t.model_()->headerData(t.currentIndex().column(), Qt::Horizontal).toString(), "Ur");
    EXPECT_EQ(t.model_()->besedilo(vrsta, 1), "Nagrada");
    EXPECT_EQ(t.model_()->headerData(3, Qt::Horizontal).toString(), "Procent");
    EXPECT_EQ(t.model_()->besedilo(vrsta, 3), "100,00");
    for (const char *naprej : {"Procent", "S.mesto", "Znesek"}) {
        QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
        pump();
        EXPECT_EQ(t.model_()->headerData(t.currentIndex().column(), Qt::Horizontal).toString(), naprej);
    }
    tipkeVFokus("150");
    QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Return);
    pump();
}

void MesecSkoziOkna::izracun()
{
    SCOPED_TRACE("the calculation: the advance, its copy into the salary run, the salary run");
    auto *w = meni<Obracun>("obracuni", "Obracun");
    ASSERT_NE(w, nullptr);
    auto vrsta = [&](int i) {
        QTest::mouseClick(w->Tabela->viewport(), Qt::LeftButton, {},
                          w->Tabela->visualRect(w->Tabela->model()->index(i, 0)).center());
        pump();
    };
    vrsta(0);
    vprasanja.clear();
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    pump();
    EXPECT_EQ(vprasanja, QStringList{"Obračuni | Obračunanih zaposlenih: 2"});
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(w));
    vrsta(1);
    vprasanja.clear();
    QTest::mouseClick(w->cmdPripis, Qt::LeftButton);
    pump();
    ASSERT_EQ(vprasanja.size(), 1);
    EXPECT_TRUE(vprasanja[0].startsWith("Obračuni | Pripisanih vrstic akontacije: "))
        << vprasanja[0].toStdString();
    vprasanja.clear();
    QTest::mouseClick(w->cmdObracun, Qt::LeftButton);
    pump();
    EXPECT_EQ(vprasanja, QStringList{"Obračuni | Obračunanih zaposlenih: 2"});
    EXPECT_EQ(w->Tabela->item(0, 7)->text(), "Da");
    EXPECT_EQ(w->Tabela->item(1, 7)->text(), "Da");
    w->resize(1000, 600);
    posnetek(w, "Mesec_Obracun");
    zapri(w);
}

void MesecSkoziOkna::izplacilne()
{
    SCOPED_TRACE("the payslips");
    for (const payroll::calc::NetoDelavca &d : payroll::calc::netoTeka(rv(), QDate(2012, 1, 31)))
        neto[d.oznaka] = d.neto() + d.dodatki;
    for (const payroll::calc::NetoDelavca &d : payroll::calc::netoTeka(rv(), QDate(2012, 1, 15)))
        predujem[d.oznaka] = d.neto() + d.dodatki;
    ASSERT_EQ(predujem.size(), 2u);
    ASSERT_EQ(neto.size(), 2u);
    // The bonus: its amount times the pay type's 100 %.
    EXPECT_EQ(beri(rv(),
                   "SELECT group_concat(status || ':' || printf('%.2f', vrednost)) FROM prometvp WHERE vp = "
                   "'20'"),
              "O:150.00");
    auto *w = meni<payments::Izpisizpl>("izplacilne_list", "Izpisizpl");
    ASSERT_NE(w, nullptr);
    vpisi(w->Datumod, "31012012");
    QTest::mouseClick(w->mdatumizpl, Qt::LeftButton);
    pump();
    EXPECT_EQ(w->mdatumizpl->text(), "10.02.2012") << "the run's payout date";
    QTest::mouseClick(w->Dodaj, Qt::LeftButton);
    pump();
    const QStringList strani = natisni("Mesec_izplacilne.pdf");
    ASSERT_EQ(strani.size(), 2) << vprasanja.join("\n").toStdString();
    int i = 0;
    for (const auto &[o, m] : neto) {
        const QString &s = strani[i++];
        EXPECT_TRUE(s.contains("Za izplačilo: " + zubs::formatAmount(m))) << o.toStdString() << "\n"
                                                                          << s.toStdString();
        EXPECT_TRUE(s.contains("Izplačilo dne: 10.02.2012")) << s.toStdString();
    }
}

// The payment-order file's records by the payee's account (its first 18 characters), the amounts in cents.
std::map<QString, Money> MesecSkoziOkna::beriTkdis(const QString &ime)
{
    std::map<QString, Money> vDatoteki;
    QFile f(ime);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ime.toStdString();
    const QStringList vrstice = zubs::decodeWindows1250(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    for (int i = 2; i < vrstice.size(); ++i)
        vDatoteki[vrstice[i].mid(0, 18).trimmed()] +=
            Money::fromRaw(vrstice[i].mid(135, 13).toLongLong() * (Money::Scale / 100));
    return vDatoteki;
}

void MesecSkoziOkna::virmani()
{
    // The advance's orders without contributions and tax, the final run's with them: those are
    // ordered once, on the month's whole.
    for (const char *datum : {"15012012", "31012012"}) {
        SCOPED_TRACE(datum);
        auto *w = meni<payments::pripra>("pripvir", "pripra");
        ASSERT_NE(w, nullptr);
        vpisi(w->Datumod, QString::fromLatin1(datum));
        const bool akontacija = QByteArray(datum) == "15012012";
        // The final run finds the box as the advance left it the same day: the clerk ticks it again.
        EXPECT_EQ(w->Check7->text(), "Priprava nalogov za prispevke in davke");
        EXPECT_EQ(w->Check7->isChecked(), akontacija);
        if (w->Check7->isChecked() == akontacija)
            QTest::mouseClick(w->Check7, Qt::LeftButton, {}, QPoint(8, w->Check7->height() / 2));
        EXPECT_EQ(w->Check7->isChecked(), !akontacija);
        vprasanja.clear();
        QTest::mouseClick(w->Dodaj, Qt::LeftButton);
        pump();
        // The register opens by itself on the new orders.
        auto *r = qobject_cast<payments::izpis_virmanov *>(app::Okna::odprto("izpis_virmanov"));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(r->windowTitle(), "IZBIRA IN IZPIS VIRMANOV");
        if (!akontacija)
            continue;
        // The advance's file under a name of its own, so that the final run's does not replace it.
        ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(r));
        pump();
        vpisi(r->Datpla[0], "18012012");
        vpisi(r->Datpla[1], "18012012");
        vpisi(r->tkdis, izmenjava() + "TKDISA.TXT");
        QTest::mouseClick(r->EP, Qt::LeftButton);
        pump();
        const std::map<QString, Money> vDatoteki = beriTkdis(izmenjava() + "TKDISA.TXT");
        for (const Oseba &o : kOsebe)
            EXPECT_EQ(vDatoteki.at(QString::fromLatin1(o.racun).remove('-')),
                      predujem.at(QString::fromLatin1(o.oznaka)))
                << o.oznaka;
        zapri(r);
    }
    // The final run's contribution and tax orders, one or more to each authority's account on the run's date
    // for contributions.
    for (const char *racun :
         {"01100-8881000030", "01100-8882000047", "01100-8883000054", "01100-8884000061", "01100-8450000083"})
        EXPECT_GT(gk().scalar("SELECT COUNT(*) FROM virmani WHERE zrdob = ? AND datum = ?",
                              {QString::fromLatin1(racun), QDate(2012, 2, 15)})
                      .toInt(),
                  0)
            << racun;
    std::map<QString, Money> naRacun;
    for (const auto &r : gk().query("SELECT zrdob, saldo FROM virmani").rows)
        naRacun[r[0].toString()] += Money::fromVariant(r[1]);
    for (const Oseba &o : kOsebe)
        EXPECT_EQ(naRacun[QString::fromLatin1(o.racun)], mesecno(o)) << o.oznaka << "\n"
                                                                     << vprasanja.join("\n").toStdString();
    // The month's contributions from gross, each ordered once.
    EXPECT_EQ(
        Money::fromVariant(gk().scalar("SELECT SUM(saldo) FROM virmani WHERE zrdob = ? AND datum = ?",
                                       {QStringLiteral("01100-8883000054"), QDate(2012, 2, 15)})),
        Money::fromVariant(rv().scalar("SELECT SUM(vrednost) FROM prometp WHERE datumo = ? AND sifra IN "
                                       "('03', '07') AND status = 'O'",
                                       {QDate(2012, 1, 31)})));
    // The employees are paid on each run's payout date, the contributions and the tax once, on the final
    // run's date for them.
    EXPECT_EQ(gk().scalar("SELECT COUNT(DISTINCT datum) FROM virmani WHERE zrdob = ?",
                          {QString::fromLatin1(kOsebe[0].racun)})
                  .toInt(),
              2);
    EXPECT_EQ(
        gk().scalar("SELECT MIN(datum) FROM virmani WHERE zrdob = ?", {QString::fromLatin1(kOsebe[0].racun)})
            .toDate(),
        QDate(2012, 1, 18));
    EXPECT_EQ(
        gk().scalar("SELECT MAX(datum) FROM virmani WHERE zrdob = ?", {QString::fromLatin1(kOsebe[0].racun)})
            .toDate(),
        QDate(2012, 2, 10));
    EXPECT_EQ(gk().scalar("SELECT group_concat(DISTINCT datum) FROM virmani WHERE zrdob = ?",
                          {QStringLiteral("01100-8881000030")})
                  .toDate(),
              QDate(2012, 2, 15));

    SCOPED_TRACE("TKDIS");
    auto *r = qobject_cast<payments::izpis_virmanov *>(app::Okna::odprto("izpis_virmanov"));
    if (!r)
        r = meni<payments::izpis_virmanov>("izpvir", "izpis_virmanov");
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(r));
    pump();
    // The orders of both dates go into the file, named in the company's data.
    vpisi(r->Datpla[0], "10022012");
    vpisi(r->Datpla[1], "15022012");
    const QString tkdis = izmenjava() + "TKDIS.TXT";
    EXPECT_EQ(r->tkdis->text(), tkdis);
    vprasanja.clear();
    QTest::mouseClick(r->EP, Qt::LeftButton);
    pump();
    ASSERT_FALSE(vprasanja.isEmpty());
    EXPECT_TRUE(vprasanja.last().startsWith("PRENOS JE KONČAN")) << vprasanja.join("\n").toStdString();
    std::map<QString, Money> vDatoteki = beriTkdis(tkdis);
    for (const Oseba &o : kOsebe)
        EXPECT_EQ(vDatoteki[QString::fromLatin1(o.racun).remove('-')], neto.at(QString::fromLatin1(o.oznaka)))
            << o.oznaka;
    zapri(r);
}

void MesecSkoziOkna::banka()
{
    SCOPED_TRACE("BANKART with the mass-payment XML");
    // The BANKART file by its own button, then the mass-payment XML by its own; the window
    // closes after each.
    auto *w = meni<payments::Izpisbankart>("bankart", "Izpisbankart");
    ASSERT_NE(w, nullptr);
    vpisi(w->Datumod, "31012012");
    vpisi(w->Idepa[0], "B1");
    const QString bankart = w->Ime->text();
    vprasanja.clear();
    QTest::mouseClick(w->Bankart, Qt::LeftButton);
    pump();
    ASSERT_EQ(vprasanja.size(), 1);
    EXPECT_EQ(vprasanja[0], QStringLiteral("Zapis na disketo | Zapis podatkov je uspešno končan"));
    w = meni<payments::Izpisbankart>("bankart", "Izpisbankart");
    ASSERT_NE(w, nullptr);
    const QPointer<QWidget> okno = w;
    vpisi(w->Datumod, "31012012");
    vpisi(w->Idepa[0], "B1");
    vprasanja.clear();
    QTest::mouseClick(w->GumbXML, Qt::LeftButton);
    pump();
    ASSERT_EQ(vprasanja.size(), 1);
    const QRegularExpressionMatch m =
        QRegularExpression("^BANKART \\| Datoteka z množičnimi plačili:(.*) je uspešno kreirana\\.\r\n"
                           "Datoteka BANKART:(.*) je uspešno kreirana\\.$")
            .match(vprasanja[0]);
    ASSERT_TRUE(m.hasMatch()) << vprasanja[0].toStdString();
    EXPECT_EQ(m.captured(1), izmenjava() + "ZbsMnozicnaPlacila_12345678.xml");
    EXPECT_EQ(m.captured(2), bankart);
    {
        QFile f(bankart);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << bankart.toStdString();
        const QList<QByteArray> v = f.readAll().split('\n');
        for (const Oseba &o : kOsebe) {
            const QByteArray racun = QByteArray(o.racun).replace("-", "");
            int najdeno = 0;
            for (const QByteArray &l : v)
                if (l.contains(racun) || l.contains(o.racun)) {
                    ++najdeno;
                    EXPECT_EQ(Money::fromRaw(l.mid(35, 15).toLongLong() * (Money::Scale / 100)),
                              neto.at(QString::fromLatin1(o.oznaka)))
                        << l.constData();
                }
            EXPECT_EQ(najdeno, 1) << o.oznaka;
        }
    }
    QFile x(m.captured(1));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    QXmlStreamReader r(x.readAll());
    std::map<QString, Money> vXml;
    QString racun;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement) {
            if (r.name() == QLatin1String("StevilkaRacunaPrejemnika"))
                racun = r.readElementText();
            else if (r.name() == QLatin1String("Znesek")) {
                Money z;
                EXPECT_TRUE(Money::parse(r.readElementText(), &z));
                vXml[racun] += z;
            }
        }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    for (const Oseba &o : kOsebe)
        EXPECT_EQ(vXml["SI56" + QString::fromLatin1(o.racun).remove('-')],
                  neto.at(QString::fromLatin1(o.oznaka)))
            << o.oznaka;
    zapri(okno);
}

void MesecSkoziOkna::rek1()
{
    {
        SCOPED_TRACE("the REK-1 print");
        auto *w = meni<returns::rek1::Izpisrek1>("rek1", "Izpisrek1");
        ASSERT_NE(w, nullptr);
        vpisi(w->Datumod, "31012012");
        EXPECT_EQ(w->mdatumizpl->displayText(), "10.02.2012") << "the run's payout date";
        EXPECT_EQ(w->Mdatumpri->displayText(), "15.02.2012") << "the run's payment date";
        QTest::mouseClick(w->Dodaj, Qt::LeftButton);
        pump();
        const QStringList strani = natisni("Mesec_REK1.pdf");
        ASSERT_FALSE(strani.isEmpty());
        Money vsota;
        for (const Oseba &o : kOsebe)
            vsota += mesecno(o);
        EXPECT_TRUE(strani.join("").contains(zubs::formatAmount(vsota)))
            << "a015: the month's net pay of all";
        QProcess p;
        p.start("pdftoppm", {"-f", "1", "-l", "1", "-r", "80", "-png", "-singlefile", pdf("Mesec_REK1.pdf"),
                             pdf("Mesec_REK1")});
        p.waitForFinished(30000);
    }
    SCOPED_TRACE("the individual part iREK");
    auto *w = meni<returns::rek1::Izpisrek1>("rek1", "Izpisrek1");
    ASSERT_NE(w, nullptr);
    const QPointer<QWidget> okno = w;
    vpisi(w->Datumod, "31012012");
    QTest::mouseClick(w->CMDxml, Qt::LeftButton);
    pump();
    auto *x = qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_NE(x, nullptr);
    // Proposed in the exchange folder.
    EXPECT_EQ(x->XMLpot->text(), izmenjava());
    const QString pot = izmenjava() + x->XMLime->text();
    QTest::mouseClick(x->Commandtisk, Qt::LeftButton);
    pump();
    xmlREK1 = pot;
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pot.toStdString() << vprasanja.join("\n").toStdString();
    // Each person's net: the income less the contributions and the tax withheld.
    QXmlStreamReader r(f.readAll());
    std::map<QString, Money> poDavcni;
    QString davcna;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement) {
            const QString ime = r.name().toString();
            if (ime == QLatin1String("A001"))
                davcna = r.readElementText();
            else if (ime == QLatin1String("A052") || ime == QLatin1String("A075P") ||
                     ime == QLatin1String("A091P")) {
                Money z;
                EXPECT_TRUE(Money::parse(r.readElementText(), &z));
                poDavcni[davcna] += ime == QLatin1String("A052") ? z : Money() - z;
            }
        }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    for (const Oseba &o : kOsebe)
        EXPECT_EQ(poDavcni[QString::fromLatin1(o.davcna)], mesecno(o)) << o.oznaka;
    zapri(okno);
}

void MesecSkoziOkna::temeljnica()
{
    {
        SCOPED_TRACE("the chart of accounts, parents first");
        Sifrant *w = seznam("kontni", "sifkonti");
        ASSERT_NE(w, nullptr);
        const char *konti[][2] = {{"2", "Obveznosti"},
                                  {"25", "Obveznosti do zaposlenih"},
                                  {"250", "Plače"},
                                  {"2500", "Neto plače"},
                                  {"26", "Obveznosti do države"},
                                  {"260", "Prispevki in davki"},
                                  {"2600", "Prispevki in akontacija"},
                                  {"4", "Stroški"},
                                  {"47", "Stroški dela"},
                                  {"470", "Plače"},
                                  {"4700", "Bruto plače"}};
        for (const auto &k : konti)
            ASSERT_NO_FATAL_FAILURE(vrstica(
                *w,
                {{"Konto", QString::fromLatin1(k[0])}, {"Naziv", QString::fromUtf8(k[1])}, {"Stran", "O"}}));
        zapri(w);
        EXPECT_EQ(zub().scalar("SELECT COUNT(*) FROM konti").toInt(), 11)
            << vprasanja.join("\n").toStdString();
    }
    {
        SCOPED_TRACE("the voucher's accounts");
        Sifrant *w = seznam("nastavitevkontov", "siftem");
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(vrstica(
            *w, {{"sifra", "04"}, {"opis", "Bruto plače"}, {"vbreme", "4700"}, {"vbremepostrm", "D"}}));
        ASSERT_NO_FATAL_FAILURE(
            vrstica(*w, {{"sifra", "20"}, {"opis", "Prispevki iz plač"}, {"vdobro", "2600"}}));
        ASSERT_NO_FATAL_FAILURE(vrstica(
            *w, {{"sifra", "21"}, {"opis", "Akontacija dohodnine"}, {"vdobro", "2600"}, {"oznaka", "99"}}));
        ASSERT_NO_FATAL_FAILURE(vrstica(
            *w, {{"sifra", "05"}, {"opis", "Neto plače"}, {"vdobro", "2500"}, {"vdobropostrm", "D"}}));
        ASSERT_NO_FATAL_FAILURE(vrstica(
            *w, {{"sifra", "30"}, {"opis", "Prispevki na plače"}, {"vbreme", "4700"}, {"vdobro", "2600"}}));
        // The advance's own codes; its contributions from gross go under "20" as well.
        ASSERT_NO_FATAL_FAILURE(vrstica(
            *w, {{"sifra", "11"}, {"opis", "Bruto akontacije"}, {"vbreme", "4700"}, {"vbremepostrm", "D"}}));
        ASSERT_NO_FATAL_FAILURE(vrstica(
            *w, {{"sifra", "15"}, {"opis", "Dohodnina akontacije"}, {"vdobro", "2600"}, {"oznaka", "99"}}));
        ASSERT_NO_FATAL_FAILURE(
            vrstica(*w, {{"sifra", "13"}, {"opis", "Neto akontacije"}, {"vdobro", "2500"}}));
        ASSERT_NO_FATAL_FAILURE(vrstica(
            *w,
            {{"sifra", "91"}, {"opis", "Prispevki na akontacijo"}, {"vbreme", "4700"}, {"vdobro", "2600"}}));
        zapri(w);
        EXPECT_EQ(rv().scalar("SELECT COUNT(*) FROM deftem").toInt(), 9)
            << vprasanja.join("\n").toStdString();
    }
    SCOPED_TRACE("the voucher, posted into the ledger");
    auto *w = meni<payments::Izpis_tem>("priptem", "Izpis_tem");
    ASSERT_NE(w, nullptr);
    const QPointer<QWidget> okno = w;
    vpisi(w->Datumdo, "31012012");
    // A line for each employee: his attendance code names him.
    if (!w->podelavcih->isChecked())
        QTest::mouseClick(w->podelavcih, Qt::LeftButton, {}, QPoint(8, w->podelavcih->height() / 2));
    EXPECT_TRUE(w->podelavcih->isChecked());
    vprasanja.clear();
    QTest::mouseClick(w->prenesi, Qt::LeftButton);
    pump();
    ASSERT_FALSE(w->zadnja.vrstice.isEmpty()) << vprasanja.join("\n").toStdString();
    Money breme, dobro;
    std::map<QString, Money> netoPoDelavcih;
    for (const payments::VrsticaTemeljnice &l : w->zadnja.vrstice) {
        breme += l.breme;
        dobro += l.dobro;
        if (l.konto == "2500")
            netoPoDelavcih[l.idepa.toString()] += l.dobro;
    }
    EXPECT_EQ(breme, dobro) << "the voucher balances";
    QStringList opis;
    for (const payments::VrsticaTemeljnice &l : w->zadnja.vrstice)
        opis << l.sifra + "|" + l.konto + "|" + l.strm + "|" + l.breme.toSqlText(2) + "|" +
                    l.dobro.toSqlText(2);
    SCOPED_TRACE(opis.join("\n").toStdString());
    for (const Oseba &o : kOsebe)
        EXPECT_EQ(netoPoDelavcih[QStringLiteral("A") + o.oznaka], neto.at(QString::fromLatin1(o.oznaka)))
            << o.oznaka;
    auto *p = qobject_cast<payments::FrmGKPREN *>(app::Okna::odprto("FrmGKPREN"));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(p));
    pump();
    vpisi(p->Temelj, "PL01");
    // The posting date proposed is today's; the clerk types the run's.
    EXPECT_EQ(p->Datumdok->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    vpisi(p->Datumdok, "31012012");
    QTest::mouseClick(p->OKButton, Qt::LeftButton);
    pump();
    ASSERT_FALSE(vprasanja.isEmpty());
    EXPECT_EQ(vprasanja.last(), "PRENOS V GLAVNO KNJIGO | PRENOS JE KONČAN")
        << vprasanja.join("\n").toStdString();
    EXPECT_EQ(gk().scalar("SELECT datum FROM temelj WHERE temeljnica = 'PL01'").toDate(), QDate(2012, 1, 31));
    for (const Oseba &o : kOsebe)
        EXPECT_EQ(
            Money::fromVariant(gk().scalar(
                "SELECT SUM(kredit) FROM promet WHERE temeljnica = 'PL01' AND konto = '2500' AND idepa = ?",
                {QStringLiteral("A") + o.oznaka})),
            neto.at(QString::fromLatin1(o.oznaka)))
            << o.oznaka;
    zapri(okno);

    SCOPED_TRACE("the advance's voucher, posted by its own codes");
    auto *a = meni<payments::Izpis_tem>("priptem", "Izpis_tem");
    ASSERT_NE(a, nullptr);
    const QPointer<QWidget> oknoA = a;
    vpisi(a->Datumdo, "15012012");
    if (!a->podelavcih->isChecked())
        QTest::mouseClick(a->podelavcih, Qt::LeftButton, {}, QPoint(8, a->podelavcih->height() / 2));
    vprasanja.clear();
    QTest::mouseClick(a->prenesi, Qt::LeftButton);
    pump();
    ASSERT_FALSE(a->zadnja.vrstice.isEmpty()) << vprasanja.join("\n").toStdString();
    Money bremeA, dobroA;
    std::map<QString, Money> predujemPoDelavcih;
    for (const payments::VrsticaTemeljnice &l : a->zadnja.vrstice) {
        bremeA += l.breme;
        dobroA += l.dobro;
        if (l.konto == "2500")
            predujemPoDelavcih[l.idepa.toString()] += l.dobro - l.breme;
    }
    EXPECT_EQ(bremeA, dobroA) << "the advance's voucher balances";
    for (const Oseba &o : kOsebe)
        EXPECT_EQ(predujemPoDelavcih[QStringLiteral("A") + o.oznaka],
                  predujem.at(QString::fromLatin1(o.oznaka)))
            << o.oznaka;
    auto *pa = qobject_cast<payments::FrmGKPREN *>(app::Okna::odprto("FrmGKPREN"));
    ASSERT_NE(pa, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(pa));
    pump();
    vpisi(pa->Temelj, "AK01");
    vpisi(pa->Datumdok, "15012012");
    QTest::mouseClick(pa->OKButton, Qt::LeftButton);
    pump();
    ASSERT_FALSE(vprasanja.isEmpty());
    EXPECT_EQ(vprasanja.last(), "PRENOS V GLAVNO KNJIGO | PRENOS JE KONČAN")
        << vprasanja.join("\n").toStdString();
    zapri(oknoA);
}

void MesecSkoziOkna::letno()
{
    SCOPED_TRACE("the annual income data and VIR.DAT");
    auto *w = meni<returns::annual::Izpisdoh>("podatkidoh", "Izpisdoh");
    ASSERT_NE(w, nullptr);
    const QPointer<QWidget> okno = w;
    vpisi(w->Datumod, "01012012");
    vpisi(w->Datumdo, "31122012");
    vprasanja.clear();
    ASSERT_TRUE(w->Command1->isEnabled());
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    pump();
    EXPECT_EQ(rv().scalar("SELECT COUNT(DISTINCT delavec) FROM dohodnina").toInt(), 2)
        << vprasanja.join("\n").toStdString();
    const QString vir = w->ime->text();
    EXPECT_EQ(vir, izmenjava() + "VIR.DAT");
    EXPECT_EQ(w->imevirodiv->text(), izmenjava() + "VIRODIV.DAT");
    QFile::remove(vir);
    QTest::mouseClick(w->disketa, Qt::LeftButton);
    pump();
    QFile f(vir);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << vir.toStdString() << "\n"
                                             << vprasanja.join("\n").toStdString();
    EXPECT_TRUE(QFile::exists(izmenjava() + "VIR12.ZIP")) << "the package beside it";
    const QStringList vrstice = zubs::decodeWindows1250(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // After the tax number, the name and the kind of income: the income, the standard costs, the
    // contributions and the tax, in cents.
    std::map<QString, Money> poDavcni;
    for (const QString &v : vrstice) {
        const QStringList zneski = v.mid(69).split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(zneski.size(), 4) << v.toStdString();
        auto centi = [&](int i) { return Money::fromRaw(zneski[i].toLongLong() * (Money::Scale / 100)); };
        poDavcni[v.mid(17, 8)] += centi(0) - centi(2) - centi(3);
    }
    for (const Oseba &o : kOsebe)
        EXPECT_EQ(poDavcni[QString::fromLatin1(o.davcna)], mesecno(o)) << o.oznaka << "\n"
                                                                       << vrstice.join("\n").toStdString();
    zapri(okno);
}

// M-4 of the year from the README's codes: the pension contributions are 02 and 06, which M-4 reads without
// a word in rv.ini.
void MesecSkoziOkna::m4()
{
    SCOPED_TRACE("M-4 from the README's contribution codes");
    EXPECT_TRUE(session.iniM4VP.isEmpty());
    auto *w = meni<returns::pension::Izpism4>("podM4", "Izpism4");
    ASSERT_NE(w, nullptr);
    const QPointer<QWidget> okno = w;
    vpisi(w->Datumod, "01012012");
    vpisi(w->Datumdo, "31122012");
    vpisi(w->Regstev, "1234567890");
    vpisi(w->Urleto, "2088");
    vprasanja.clear();
    QTest::mouseClick(w->kreiraj, Qt::LeftButton);
    pump();
    // By hand: the salary run takes the month's contributions on the month's gross, less the advance's.
    // 168 hours at 6,25 are 1.050,00: 15.5 % are 162,75, 8.85 % 92,925, which rounds half to even to 92,92;
    // 168 hours at 8,40 with the bonus of 150,00 are 1.561,20: 241,986 and 138,1662, so 241,99 and 138,17.
    auto znesek = [](const char *t) {
        Money m;
        EXPECT_TRUE(Money::parse(QString::fromLatin1(t), &m)) << t;
        return m;
    };
    const std::map<QString, Money> pokojninski = {{"1", znesek("255.67")}, {"2", znesek("380.16")}};
    std::map<QString, Money> vM4;
    for (const auto &r : rv().query("SELECT oznaka, znesekprispevek FROM m4 WHERE LETO = 2012").rows)
        vM4[r[0].toString()] += Money::fromVariant(r[1]);
    EXPECT_EQ(vM4, pokojninski) << vprasanja.join("\n").toStdString();

    SCOPED_TRACE("the review and the XML for the pension institute");
    QTest::mouseClick(w->PregledM4, Qt::LeftButton);
    pump();
    auto *p = qobject_cast<returns::pension::sifM4disk *>(app::Okna::odprto("sifM4disk"));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(p));
    pump();
    p->obAktivirano();
    pump();
    vprasanja.clear();
    QTest::mouseClick(p->Command1, Qt::LeftButton);
    pump();
    auto *x = qobject_cast<reporting::frmOXML *>(app::Okna::odprto("frmOXML"));
    ASSERT_NE(x, nullptr) << vprasanja.join("\n").toStdString();
    const QString pot = x->XMLpot->text() + x->XMLime->text();
    QFile::remove(pot);
    QTest::mouseClick(x->Commandtisk, Qt::LeftButton);
    pump();
    QFile f(pot);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pot.toStdString() << vprasanja.join("\n").toStdString();
    QXmlStreamReader r(f.readAll());
    QStringList prispevki;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Prispevek"))
            prispevki << r.readElementText();
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    prispevki.sort();
    EXPECT_EQ(prispevki, (QStringList{"255.67", "380.16"}));
    zapri(p);
    zapri(okno);
}

void MesecSkoziOkna::prviMesec()
{
    ASSERT_NO_FATAL_FAILURE(podjetje());
    ASSERT_NO_FATAL_FAILURE(sifranti());
    ASSERT_NO_FATAL_FAILURE(partnerji());
    ASSERT_NO_FATAL_FAILURE(zaposleni());
    ASSERT_NO_FATAL_FAILURE(obracun());
    ASSERT_NO_FATAL_FAILURE(vnos());
    ASSERT_NO_FATAL_FAILURE(izracun());
    ASSERT_NO_FATAL_FAILURE(izplacilne());
    ASSERT_NO_FATAL_FAILURE(virmani());
    ASSERT_NO_FATAL_FAILURE(banka());
    ASSERT_NO_FATAL_FAILURE(rek1());
    ASSERT_NO_FATAL_FAILURE(temeljnica());
    ASSERT_NO_FATAL_FAILURE(letno());
    EXPECT_EQ(napake, QStringList()) << "no window reported an error on the way";
}

TEST_F(MesecSkoziOkna, AFirstMonthTypedIntoTheWindowsPaysEachEmployeeTheSameEverywhere)
{
    ASSERT_NO_FATAL_FAILURE(prviMesec());
    ASSERT_NO_FATAL_FAILURE(m4());
    EXPECT_EQ(napake, QStringList()) << "no window reported an error on the way";
}

// The same month typed once with the company in database files and once with it on SQL Server, in one
// process: the files the windows wrote (the exchange folder's and the printed PDFs) byte for byte the
// same, what legitimately differs between two runs masked (see obanacina::primerjajDatoteke). Both runs
// are the one test's own, each on a company of its own, so that it holds in any order of the tests.
class MesecSkoziOknaVNacinu final : public MesecSkoziOkna
{
public:
    explicit MesecSkoziOknaVNacinu(bool streznik) : m_streznik(streznik) { SetUp(); }
    ~MesecSkoziOknaVNacinu() override { TearDown(); }
    // The month through the windows; the files it wrote copied into `mapa`.
    void datoteke(const QString &mapa)
    {
        ASSERT_NO_FATAL_FAILURE(prviMesec());
        ASSERT_TRUE(QDir().mkpath(mapa));
        for (const QFileInfo &f : QDir(izmenjava()).entryInfoList(QDir::Files))
            ASSERT_TRUE(QFile::copy(f.filePath(), mapa + "/" + f.fileName())) << f.fileName().toStdString();
        for (const char *ime : {"Mesec_izplacilne.pdf", "Mesec_REK1.pdf"})
            ASSERT_TRUE(QFile::copy(pdf(ime), mapa + "/" + ime)) << ime;
    }

protected:
    bool naStrezniku() const override { return m_streznik; }
    void TestBody() override {}

private:
    bool m_streznik;
};

TEST(MesecSkoziOknaVObehNacinih, TheWindowsWriteTheSameFilesOnBothBackEnds)
{
    QTemporaryDir koren;
    for (const bool streznik : {false, true}) {
        MesecSkoziOknaVNacinu m(streznik);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(m.datoteke(koren.filePath(streznik ? "streznik" : "datoteke")));
    }
    obanacina::primerjajDatoteke(koren.filePath("datoteke"), koren.filePath("streznik"), 8);
}

} // namespace mesecokna
