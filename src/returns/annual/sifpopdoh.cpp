#include "annual/sifpopdoh.h"

#include "Izpislog.h"
#include "PregledniSeznam.h"
#include "Session.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "zub_datum.h"

#include <QApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <cfenv>
#include <cmath>

namespace returns::annual
{

namespace
{

class PopravekDohodnine : public codelists::Razsiritev, public QObject
{
public:
    void namesti(codelists::Sifrant &s) override
    {
        m_okno = &s;
        auto *f = employees::okvirVrste(QStringLiteral("Datum obračuna:"), "Frame1");
        Datum = employees::poljeDatuma("Datum", f);
        Datum->setText(reporting::kratkiDatum(QDate::currentDate()));
        Datum->installEventFilter(this);
        f->layout()->addWidget(Datum);
        employees::postaviNadTabelo(s, {f});
        // The window adds no rows: the calculation makes them.
        employees::onemogociUkaze(s, {"Novi", "Postavke", "Brisanje", "Citapise"});
    }

    std::optional<codelists::Izid> preveriCelico(codelists::Sifrant &s, int k, const QVariant &) override
    {
        const QString polje = s.rs()->field(k).name;
        codelists::Izid izid;
        // Names are locked, and the new-row line takes nothing: only the calculation adds rows.
        if (polje.compare(QLatin1String("delavec"), Qt::CaseInsensitive) == 0 ||
            polje.compare(QLatin1String("pime"), Qt::CaseInsensitive) == 0 ||
            s.model()->jeNova(s.trenutnaVrstica())) {
            izid.zavrni(QString());
            izid.povrni = true;
        }
        return izid;
    }

    void predShranjevanjem(codelists::Sifrant &s, db::Recordset &rs, bool, int k) override
    {
        const QString polje = s.rs()->field(k).name;
        if (polje.compare(QLatin1String("vrednost"), Qt::CaseInsensitive) == 0 ||
            polje.compare(QLatin1String("osnova"), Qt::CaseInsensitive) == 0) {
            if (const auto p = sifpopdoh::procent(rs.value("vrednost"), rs.value("osnova")))
                rs.setValue(QStringLiteral("procent"), *p);
        }
        rs.setValue(QStringLiteral("uporabnik"), rv::Session::current().uporabnikZapis);
        rs.setValue(QStringLiteral("datum_spremembe"), QDateTime::currentDateTime());
    }

    // Insert goes to the last row and leaves the cursor there: the new-row line takes nothing.
    bool insert(codelists::Sifrant &s) override
    {
        employees::insertNaZadnjo(s, false);
        return true;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != Datum)
            return QObject::eventFilter(o, e);
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                RWINI1::posljiTipke(QStringLiteral("{tab}"));
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, Datum, [d = Datum] { d->setSelection(0, 10); });
        } else if (e->type() == QEvent::FocusOut && !m_odpiram) {
            const auto razlog = static_cast<QFocusEvent *>(e)->reason();
            if (razlog == Qt::ActiveWindowFocusReason || razlog == Qt::PopupFocusReason)
                return false;
            QString t = zub::dopolniDatum(Datum->displayText());
            if (t.trimmed().isEmpty()) {
                QTimer::singleShot(0, Datum, [d = Datum] { d->setFocus(); });
                return false;
            }
            t.remove(u' ');
            const QDate d = zubs::parseDate(t);
            if (!d.isValid()) {
                QApplication::beep();
                QTimer::singleShot(0, Datum, [dd = Datum] { dd->setFocus(); });
                return false;
            }
            Datum->setText(reporting::kratkiDatum(d));
            Datum->setFocusPolicy(Qt::ClickFocus);
            m_odpiram = true;
            odpri();
            m_odpiram = false;
        }
        return QObject::eventFilter(o, e);
    }

    void odpri()
    {
        db::Recordset *rs = m_okno->rs();
        db::Connection *cn = m_okno->povezava();
        if (!rs || !cn)
            return;
        const QDate d = zub::beriDatum(Datum->displayText(), zub::Dopolnitev::Ne);
        if (!d.isValid())
            return;
        m_okno->model()->opustiNovo();
        employees::odpriSeznam(*m_okno, sifpopdoh::poizvedba(d), true);
    }

    QLineEdit *Datum = nullptr;

private:
    codelists::Sifrant *m_okno = nullptr;
    bool m_odpiram = false;
};

} // namespace

QString sifpopdoh::poizvedba(const QDate &datum)
{
    // The date is the window's own validated text, never typed characters.
    return QStringLiteral(
               "SHAPE {Select delavec,vrednost,osnova,procent,datumo,uporabnik,datum_spremembe from "
               "prometp where sifra='99' and datumo=datevalue('") +
           reporting::kratkiDatum(datum) +
           // The server joins texts with +; the connection rewrites the whole for it.
           (rv::Session::current().sqlRV
                ? QStringLiteral(
                      "')}  append ( {select oznaka,priimek + ' ' + ime as pime from sifzaposleni } "
                      "as rsp relate delavec to oznaka), any(rsp.pime) as pime")
                : QStringLiteral(
                      "')}  append ( {select oznaka,priimek & ' ' & ime as pime from sifzaposleni } "
                      "as rsp relate delavec to oznaka), any(rsp.pime) as pime"));
}

std::optional<double> sifpopdoh::procent(const QVariant &vrednost, const QVariant &osnova)
{
    const Money o = zubs::vZnesek(osnova);
    if (!(o > Money()))
        return std::nullopt;
    const double razmerje = zubs::vZnesek(vrednost).toDouble() / o.toDouble();
    const int prej = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double zaokrozeno = std::nearbyint(razmerje * 10000.0) / 10000.0;
    std::fesetround(prej);
    return zaokrozeno * 100.0;
}

codelists::Nastavitve sifpopdoh::nastavitve()
{
    codelists::Nastavitve n;
    n.ime = QStringLiteral("sifpopdoh");
    n.naslov = QStringLiteral("POPRAVEK OBRAČUNANE DOHODNINE");
    n.baza = codelists::Baza::RVshape;
    n.poizvedba = poizvedba(QDate::currentDate());
    n.stolpci = {codelists::stolpecOkna("delavec", "Zaposleni", 945),
                 codelists::stolpecOkna("pime", "Priimek in ime", 2925),
                 codelists::stolpecOkna("vrednost", "Znesek dohodnine", 1470, codelists::oblika::Zneski),
                 codelists::stolpecOkna("osnova", "Osnova", 1575, codelists::oblika::Zneski),
                 codelists::stolpecOkna("procent", "Procent", 1065, codelists::oblika::Zneski)};
    n.vejica = {2};
    n.noviAktiven = false;
    n.insertNovi = false;
    n.posodobi = false;
    n.preveriPrazenKljuc = false;
    n.preveriVrstico = false;
    n.brisanjeVTabeli = true;
    n.filterKontekst = 9;
    n.sirinaOkna = 8835;
    n.visinaOkna = 4605;
    return n;
}

sifpopdoh::sifpopdoh(QWidget *parent)
    : codelists::Sifrant(nastavitve(), std::make_unique<PopravekDohodnine>(), parent)
{
    Datum = static_cast<PopravekDohodnine *>(razsiritev())->Datum;
}

void sifpopdoh::odpri()
{
    static_cast<PopravekDohodnine *>(razsiritev())->odpri();
}

} // namespace returns::annual
