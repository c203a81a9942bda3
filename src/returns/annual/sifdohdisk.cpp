#include "annual/sifdohdisk.h"

#include "Izpislog.h"
#include "Okna.h"
#include "PregledniSeznam.h"
#include "Session.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "SistemskiRazlog.h"
#include "annual/UvozDohodnine.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/Dbf.h"
#include "text/zubs_text.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace returns::annual
{

namespace
{

class PregledDohodnine : public codelists::Razsiritev
{
public:
    void namesti(codelists::Sifrant &s) override
    {
        m_okno = &s;
        Frame7 = employees::okvirVrste(QStringLiteral("Datum Obračuna :"), "Frame7");
        auto datum = [&](const char *ime, const char *oznaka, const QString &napis) {
            auto *lab = new QLabel(napis, Frame7);
            lab->setObjectName(QString::fromLatin1(oznaka));
            QLineEdit *e = employees::poljeDatuma(ime, Frame7);
            Frame7->layout()->addWidget(lab);
            Frame7->layout()->addWidget(e);
            return e;
        };
        Datumod = datum("Datumod", "Label1", QStringLiteral("Od:"));
        Datumdo = datum("Datumdo", "Label2", QStringLiteral("Do:"));
        Frame1 = employees::okvirVrste(QStringLiteral("Uvoz podatkov"), "Frame1");
        Chkdisk = new QCheckBox(QStringLiteral("Dodaj k obstoječim"), Frame1);
        Chkdisk->setObjectName(QStringLiteral("Chkdisk"));
        Command1 = employees::gumbOkvirja(QStringLiteral("Včitaj podatke"), "Command1", Frame1);
        Frame1->layout()->addWidget(Chkdisk);
        Frame1->layout()->addWidget(Command1);
        employees::postaviNadTabelo(s, {Frame7, Frame1});
        employees::onemogociUkaze(s, {"Novi", "Brisanje", "Citapise"});
    }

    void obAktivaciji(codelists::Sifrant &) override
    {
        if (m_prva) {
            m_prva = false;
            odpri();
        }
    }

    // No cell checks: every value is saved as typed.
    std::optional<codelists::Izid> preveriCelico(codelists::Sifrant &, int, const QVariant &) override
    {
        return codelists::Izid();
    }

    // Insert goes past the last row onto the new-row line; the sort stays and no cell is edited.
    bool insert(codelists::Sifrant &s) override
    {
        employees::insertNaZadnjo(s, true);
        return true;
    }

    void predShranjevanjem(codelists::Sifrant &, db::Recordset &rs, bool, int) override
    {
        const QDate od = zub::beriDatum(Datumod->displayText(), zub::Dopolnitev::Ne),
                    doD = zub::beriDatum(Datumdo->displayText(), zub::Dopolnitev::Ne);
        if (rs.value("datumoddo").isNull() && od.isValid() && doD.isValid())
            rs.setValue(QStringLiteral("datumoddo"),
                        od.toString(QStringLiteral("ddMMyyyy")) + doD.toString(QStringLiteral("ddMMyyyy")));
        for (const char *polje : {"datumo", "datump"})
            if (rs.value(polje).isNull() && doD.isValid())
                rs.setValue(QString::fromLatin1(polje), doD);
        for (const char *polje : {"znesek", "norm", "doh", "prisp", "sam"})
            if (rs.value(polje).isNull())
                rs.setValue(QString::fromLatin1(polje), Money().toVariant());
        rs.setValue(QStringLiteral("uporabnik"), rv::Session::current().uporabnikZapis);
        rs.setValue(QStringLiteral("datum_spremembe"), QDateTime::currentDateTime());
    }

    void odpri()
    {
        db::Recordset *rs = m_okno->rs();
        db::Connection *cn = m_okno->povezava();
        if (!rs || !cn)
            return;
        const QDate od = zub::beriDatum(Datumod->displayText(), zub::Dopolnitev::Ne);
        const QDate doD = zub::beriDatum(Datumdo->displayText(), zub::Dopolnitev::Ne);
        QString pogoj;
        // The period texts are the fields' own validated dates.
        if (doD.isValid() && od.isValid()) {
            pogoj = QStringLiteral(" datumo>=datevalue('") + reporting::kratkiDatum(od) +
                    QStringLiteral("') and  datumo<=datevalue('") + reporting::kratkiDatum(doD) +
                    QStringLiteral("')");
        } else if (od.isValid()) {
            pogoj =
                QStringLiteral(" datumo= datevalue('") + reporting::kratkiDatum(od) + QStringLiteral("') ");
            Datumdo->setText(Datumod->displayText());
        } else {
            // No period: an empty list rather than a statement that ends after "where".
            pogoj = QStringLiteral(" false ");
        }
        const QString sql = QStringLiteral("Select * from dohodnina where ") + pogoj;
        m_od = od;
        m_do = doD.isValid() ? doD : od;
        m_okno->model()->opustiNovo();
        employees::odpriSeznam(*m_okno, sql);
        Frame7->setEnabled(false);
    }

    QGroupBox *Frame7 = nullptr;
    QLineEdit *Datumod = nullptr;
    QLineEdit *Datumdo = nullptr;
    QGroupBox *Frame1 = nullptr;
    QCheckBox *Chkdisk = nullptr;
    QPushButton *Command1 = nullptr;
    QDate m_od, m_do; // the period of the list

private:
    codelists::Sifrant *m_okno = nullptr;
    bool m_prva = true;
};

} // namespace

codelists::Nastavitve sifdohdisk::nastavitve()
{
    codelists::Nastavitve n;
    n.ime = QStringLiteral("sifdohdisk");
    n.naslov = QStringLiteral("PODATKI ZA DOHODNINO");
    n.baza = codelists::Baza::RV;
    // The list is read at the first activation, for the period the dialog put in.
    n.poizvedba = QStringLiteral("Select * from dohodnina where false ");
    using codelists::stolpecOkna;
    namespace oblika = codelists::oblika;
    n.stolpci = {stolpecOkna("DELAVEC", "Zaposleni", 1200),
                 stolpecOkna("davcna", "Davčna štev.", 1515),
                 stolpecOkna("ime", "Ime", 1680),
                 stolpecOkna("priimek", "Priimek", 1740),
                 stolpecOkna("VD", "VD", 630),
                 stolpecOkna("opis", "Opis", 2985),
                 stolpecOkna("znesek", "Bruto  znesek", 1365, oblika::Zneski),
                 stolpecOkna("doh", "Znesek dohodnine", 1170, oblika::Zneski),
                 stolpecOkna("norm", "Normirani stroški", 1515, oblika::Zneski),
                 stolpecOkna("prisp", "Prispevki", 1200, oblika::Zneski),
                 stolpecOkna("sam", "Davek v tujini", 1200, oblika::Zneski),
                 stolpecOkna("rezident", "Rezident", 855),
                 stolpecOkna("datumo", "Datum", 1515, oblika::Datum),
                 stolpecOkna("datump", "Datum prispevkov", 1515, oblika::Datum)};
    n.vejica = {2};
    n.dolzina = {0, 1};
    n.preveriPrazenKljuc = false;
    n.preveriVrstico = false;
    n.insertNovi = false;
    n.brisanjeVTabeli = true;
    n.filterKontekst = 9;
    n.sirinaOkna = 12000;
    n.visinaOkna = 6000;
    return n;
}

sifdohdisk::sifdohdisk(QWidget *parent)
    : codelists::Sifrant(nastavitve(), std::make_unique<PregledDohodnine>(), parent)
{
    auto *r = static_cast<PregledDohodnine *>(razsiritev());
    Frame7 = r->Frame7;
    Datumod = r->Datumod;
    Datumdo = r->Datumdo;
    Frame1 = r->Frame1;
    Chkdisk = r->Chkdisk;
    Command1 = r->Command1;
    connect(Command1, &QPushButton::clicked, this, &sifdohdisk::Command1_Click);
}

void sifdohdisk::sprejmi(const Vhod &vhod)
{
    m_zacetnaMapa = vhod.zacetnaMapa;
    // A read list keeps its rows; the fields take the new period all the same, and rows saved from
    // now on are completed from them.
    Datumod->setText(zubs::formatDate(vhod.od));
    Datumdo->setText(zubs::formatDate(vhod.doDatuma));
}

std::function<QString(const QString &)> &sifdohdisk::izbiraUvoza()
{
    static std::function<QString(const QString &)> izbira =
        employees::izbiraDatoteke(QStringLiteral("Uvoz datoteke VIR.DAT/dbf"), QStringLiteral("*.*"));
    return izbira;
}

void sifdohdisk::Command1_Click()
{
    auto *r = static_cast<PregledDohodnine *>(razsiritev());
    db::Connection *cn = povezava();
    if (!cn || !r->m_od.isValid())
        return;
    const QString mapa = m_zacetnaMapa ? m_zacetnaMapa() : QString();
    const QString pot = izbiraUvoza()(mapa);
    // A cancelled choice ends the import before anything is asked or deleted.
    if (pot.isEmpty())
        return;
    IzidUvoza izid;
    QFile f(pot);
    const bool odprta = f.open(QIODevice::ReadOnly);
    const QByteArray bajti = odprta ? f.readAll() : QByteArray();
    const bool dbase = odprta && jeDbase(pot, bajti.left(4));
    dbf::Tabela t;
    if (dbase) {
        QString razlog;
        try {
            t.odpriVsebino(bajti);
        } catch (const db::DbError &e) {
            razlog = e.description();
        }
        // A refused table is named before the question, so the period's rows are never
        // deleted for a file that brings nothing.
        if (razlog.isEmpty())
            razlog = preveriDbase(t);
        if (!razlog.isEmpty()) {
            rv::sporocilo::pokaziIzid(IzidUvoza::zavrnjenUvoz(razlog), this);
            return;
        }
    }
    if (employees::prekritiObstojece(*this, Chkdisk)) {
        try {
            cn->execute(QStringLiteral("DELETE FROM dohodnina WHERE datumo>=? AND datumo<=?"),
                        {r->m_od, r->m_do});
        } catch (const std::exception &) {
            // The rows that could not be deleted stay; the import adds to them.
        }
    }
    if (!odprta) {
        izid.koncaj(paths::razlogNaprave(f));
    } else if (dbase) {
        izid = uvoziDbase(*cn, t, r->m_do, rv::Session::current().uporabnikZapis);
    } else
        izid = [&] {
            int preskok = 0;
            const QList<VrsticaUvoza> vrstice = citajBesediloVIR(bajti, &preskok);
            return uvoziVrstice(*cn, vrstice, r->m_do, rv::Session::current().uporabnikZapis, preskok);
        }();
    r->odpri();
    rv::sporocilo::pokaziIzid(izid, this);
}

void sifdohdisk::odpri()
{
    static_cast<PregledDohodnine *>(razsiritev())->odpri();
}

} // namespace returns::annual
