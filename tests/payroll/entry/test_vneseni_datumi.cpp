// A date typed into a masked box in short forms ("150324" shows as "15.03.24", "1503" as "15.03.")
// is taken as the date it names by every window of the data entry and the runs that reads one.

#include "TestPomoc.h"
#include "VnosFixture.h"
#include "calc/Obracun.h"
#include "entry/FRMVNOSUR.h"
#include "entry/PrenosPrometa.h"
#include "entry/avtomvp.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace
{

using testpomoc::pump;

class VneseniDatumi : public vnostest::VnosFixture
{
protected:
    void SetUp() override
    {
        VnosFixture::SetUp();
        zaposleni("0001", "Novak", true, "100", "A1");
    }
    void TearDown() override
    {
        delete okno.data();
        GridR::instance().close();
        s.cnPrenos.reset();
        VnosFixture::TearDown();
    }
    template <class T> T *odpri()
    {
        delete okno.data();
        auto *w = new T;
        okno = w;
        // Clicked and typed into once the window manager has made it the active window.
        EXPECT_TRUE(testpomoc::pokaziAktivno(w));
        pump();
        return w;
    }
    // A click into the box and the keys.
    static void vpisi(QLineEdit *polje, const QString &vneseno)
    {
        klikni(polje);
        polje->selectAll();
        QTest::keyClick(polje, Qt::Key_Delete);
        polje->home(false);
        QTest::keyClicks(polje, vneseno);
    }
    static void klikni(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
        pump();
    }
    // What a box shows once the window has taken it and the focus went on; empty while it is refused.
    static QString vzeto(QLineEdit *polje)
    {
        return QApplication::focusWidget() == polje ? QString() : polje->displayText();
    }
    // A run date of the lines of a table, as dd.mm.yyyy; empty without lines.
    QString datumVrstic(db::Connection &cn)
    {
        const QVariant v = cn.scalar("select max(datumo) from prometvp");
        return v.isNull() ? QString() : zubs::parseDate(v.toString().left(10)).toString("dd.MM.yyyy");
    }
    QPointer<QWidget> okno;
};

} // namespace

TEST_F(VneseniDatumi, AShortDateIsTakenAsTheDateItNames)
{
    const QString leto = QString::number(QDate::currentDate().year());
    QFile::copy(mapa + "/RV.MDB", mapa + "/VIR.MDB");
    const struct {
        const char *okno;
        bool dopolni; // the window completes a missing year
        std::function<QString(const QString &vneseno)> vnesi;
    } okna[] = {
        {"FRMVNOSUR", true,
         [&](const QString &v) {
             auto *w = odpri<FRMVNOSUR>();
             vpisi(w->datum, v);
             klikni(w->Tabela->viewport());
             return vzeto(w->datum);
         }},
        {"avtomvp", true,
         [&](const QString &v) {
             auto *w = odpri<avtomvp>();
             vpisi(w->Datumod, v);
             QTest::keyClick(w->Datumod, Qt::Key_Tab);
             pump();
             return vzeto(w->Datumod);
         }},
        // The transfer reads the date as typed when it is confirmed: the source's line of that date comes.
        {"PrenosPrometa", false,
         [&](const QString &v) {
             sql("delete from prometvp");
             s.cnPrenos = std::make_shared<db::Connection>();
             s.cnPrenos->openFile(mapa + "/VIR.MDB");
             s.cnPrenos->execute("delete from prometvp");
             s.cnPrenos->execute("insert into prometvp (delavec, datumo, vp, ur, nalog) values "
                                 "('0001','2024-03-15','01',160,'100')");
             auto *w = odpri<PrenosPrometa>();
             vpisi(w->mStrm, "100");
             vpisi(w->Datumobr, v);
             klikni(w->Potrdi);
             s.cnPrenos.reset();
             return datumVrstic(rv());
         }},
        // A new run takes the date typed for it, added by its access key while the box holds the focus.
        {"Obracun", true,
         [&](const QString &v) {
             sql("delete from datumobr");
             auto *w = odpri<Obracun>();
             vpisi(w->txtDatumo, v);
             // The access key presses the button as a shown click, a moment later.
             QTest::keyClick(w->txtDatumo, Qt::Key_D, Qt::AltModifier);
             EXPECT_TRUE(QTest::qWaitFor([&] { return !w->cmdDodaj->isDown(); }, 60000));
             const QVariant d = rv().scalar("select max(datumo) from datumobr");
             return d.isNull() ? QString() : zubs::parseDate(d.toString().left(10)).toString("dd.MM.yyyy");
         }},
    };
    const struct {
        const char *vneseno;
        QString datum;
        bool samoZDopolnitvijo;
    } oblike[] = {{"150324", "15.03.2024", false}, {"1503", "15.03." + leto, true}};
    for (const auto &o : okna)
        for (const auto &b : oblike) {
            if (b.samoZDopolnitvijo && !o.dopolni)
                continue;
            SCOPED_TRACE(std::string(o.okno) + " " + b.vneseno);
            EXPECT_EQ(o.vnesi(b.vneseno), b.datum);
        }
}
