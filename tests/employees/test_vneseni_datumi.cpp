// A date typed into a masked box in short forms ("150324" shows as "15.03.24", "1503" as "15.03.")
// is taken as the date it names by the windows of the employees' records that read one (the transfer
// from another company has its own case beside its other tests).

#include "EvidenceBFixture.h"
#include "sifdelstrm.h"
#include "vdrugistroski.h"

#include <QPointer>
#include <functional>
#include <memory>

using testsupport::EvidenceBFixture;
using testsupport::pump;

namespace
{

class VneseniDatumi : public EvidenceBFixture
{
protected:
    void SetUp() override
    {
        EvidenceBFixture::SetUp();
        dodajZaposlenega("1", "Novak");
    }
    // What a box shows once the window has taken it and the focus went on; empty while it is refused.
    static QString vzeto(QWidget *polje) { return imaFokus(polje) ? QString() : prikaz(polje); }
};

TEST_F(VneseniDatumi, AShortDateIsTakenAsTheDateItNames)
{
    const QString leto = QString::number(QDate::currentDate().year());
    const struct {
        const char *okno;
        std::function<QWidget *()> ustvari;
        const char *polje;
        // What the window took, as dd.mm.yyyy.
        std::function<QString(QWidget *okno, QWidget *polje)> vzeto;
    } okna[] = {
        {"sifdelstrm", [] { return new sifdelstrm; }, "Datumod",
         [](QWidget *, QWidget *p) { return vzeto(p); }},
        // The record editor writes the date into its row as the operator leaves the box.
        {"vdrugistroski", [] { return new vdrugistroski; }, "datumo",
         [](QWidget *o, QWidget *p) {
             return imaFokus(p)
                        ? QString()
                        : static_cast<vdrugistroski *>(o)->rs.value("datumo").toDate().toString("dd.MM.yyyy");
         }},
    };
    const struct {
        const char *vneseno;
        QString datum;
    } oblike[] = {{"150324", "15.03.2024"}, {"1503", "15.03." + leto}, {"15032024", "15.03.2024"}};
    for (const auto &o : okna) {
        for (const auto &b : oblike) {
            SCOPED_TRACE(std::string(o.okno) + " " + b.vneseno);
            std::unique_ptr<QWidget> w(pokazi(o.ustvari()));
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            QWidget *polje = w->findChild<QWidget *>(o.polje);
            ASSERT_NE(polje, nullptr);
            vpisi(polje, b.vneseno);
            EXPECT_EQ(o.vzeto(w.get(), polje), b.datum);
            w->close();
            pump();
        }
    }
}

} // namespace
