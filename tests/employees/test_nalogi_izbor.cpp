// A cost centre typed into its code list is offered by the employee window's cost-centre picker.

#include "MrezaSifranta.h"
#include "Okna.h"
#include "OknoFixture.h"
#include "RegistracijaSifranti.h"
#include "Sifrant.h"
#include "SifrantModel.h"

#include "ui/GridR.h"

#include <QAbstractItemModel>
#include <QTableView>

using namespace testsupport;

namespace
{

QStringList prvaKolona(const GridR &g)
{
    QStringList t;
    const QAbstractItemModel *m = g.Tabela ? g.Tabela->model() : nullptr;
    for (int i = 0; m && i < m->rowCount(); ++i)
        t << m->index(i, 0).data().toString().trimmed();
    return t;
}

} // namespace

TEST_F(OknoTest, ACostCentreTypedIntoItsListIsOfferedToTheEmployee)
{
    app::Okna::pocistiRegister();
    codelists::registrirajOkna();
    auto *s = qobject_cast<codelists::Sifrant *>(app::Okna::odpri("sifNAL"));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(testpomoc::aktivirajPriUpravitelju(s));
    s->obAktivirano();
    pump();
    const int prej = s->model()->steviloZapisov();
    ASSERT_NO_FATAL_FAILURE(vnesiVMrezo(*s, -1, s->stolpec("nalog"), "500", "nalog"));
    ASSERT_NO_FATAL_FAILURE(vnesiVMrezo(*s, prej, s->stolpec("opis"), "Prodaja", "opis"));
    // Leaving the row stores it.
    s->Tabela->setCurrentIndex(s->model()->index(0, 0));
    pump();
    s->close();
    pump();

    dodajZaposlenega("1", "Novak");
    odpri();
    auto *strm = qobject_cast<QComboBox *>(p("STRM"));
    ASSERT_NE(strm, nullptr);
    // The open centre and the one just typed; the closed-for-posting and the summary ones are left out.
    QWidget *e = strm->lineEdit() ? static_cast<QWidget *>(strm->lineEdit()) : strm;
    QTest::mouseClick(e, Qt::LeftButton);
    if (!e->hasFocus())
        e->setFocus(Qt::MouseFocusReason);
    pump(1);
    QTest::keyClick(e, Qt::Key_F4);
    pump();
    GridR &g = GridR::instance();
    ASSERT_TRUE(g.isVisible());
    EXPECT_EQ(prvaKolona(g), (QStringList{"100", "300", "500"}));
    // Closed once the window manager has made it active, as the operator sees it: its activation may not
    // come after it has gone.
    ASSERT_TRUE(testpomoc::pocakajOkno(&g));
    g.close();
    pump();
    app::Okna::zapriVse();
    app::Okna::pocistiRegister();
    pump();
}

// The text typed into the cost centre is found as it stands: "%" and "_" are no wildcards, "[" opens no
// class (as it would on SQL Server).
TEST_F(OknoTest, TheCostCentrePickerFindsTheTypedTextAsItStands)
{
    db::Connection &z = testsupport::naDatoteki(*rv::Session::current().cnZub);
    z.execute("INSERT INTO nalogi (nalog, opis, status, zaprt) VALUES ('A[1]', 'Oklepaj', 'D', NULL), "
              "('1%0', 'Odstotek', 'D', NULL), ('1_0', 'Podčrtaj', 'D', NULL)");
    dodajZaposlenega("1", "Novak");
    odpri();
    auto *strm = qobject_cast<QComboBox *>(p("STRM"));
    ASSERT_NE(strm, nullptr);
    QWidget *e = strm->lineEdit() ? static_cast<QWidget *>(strm->lineEdit()) : strm;
    const struct {
        const char *vneseno;
        QStringList nalogi;
    } primeri[] = {{"[1]", {"A[1]"}}, {"%0", {"1%0"}}, {"_0", {"1_0"}}, {"10", {"100"}}};
    for (const auto &pr : primeri) {
        SCOPED_TRACE(pr.vneseno);
        QTest::mouseClick(e, Qt::LeftButton);
        if (!e->hasFocus())
            e->setFocus(Qt::MouseFocusReason);
        pump(1);
        strm->lineEdit()->selectAll();
        QTest::keyClicks(e, pr.vneseno);
        QTest::keyClick(e, Qt::Key_F4);
        pump();
        GridR &g = GridR::instance();
        ASSERT_TRUE(g.isVisible());
        QStringList l = prvaKolona(g), pricakovano = pr.nalogi;
        l.sort();
        pricakovano.sort();
        EXPECT_EQ(l, pricakovano);
        // The window manager gives the keys back to the employee window before the next text is typed.
        ASSERT_TRUE(testpomoc::zapriIzbirnik(&g, okno));
    }
    app::Okna::zapriVse();
    pump();
}
