#include "pension/sifdohpokdisk.h"

#include "Paths.h"
#include "PregledniSeznam.h"
#include "Session.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "SistemskiRazlog.h"
#include "annual/Izpisdoh.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "pension/PokojninskiObrazec.h"
#include "text/zubs_text.h"
#include "ui/PoselOkna.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "zub_edavki.h"

#include "CelaDatoteka.h"
#include "ui/zub_forme.h"
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace returns::pension
{

class PremijeRazsiritev : public employees::LastnaTabela
{
public:
    PremijeRazsiritev()
        : LastnaTabela(
              QStringLiteral("virpn2.db"),
              QStringLiteral(
                  "CREATE TABLE premije (LL TEXT(2), FDAVCNA TEXT(8), NAZIV TEXT(20), MDZ TEXT(8), "
                  "ZDAVCNA TEXT(8), IME TEXT(20), znesek CURRENCY, prisp CURRENCY, datumkon TEXT(8), "
                  "datumizstop TEXT(8), ID INTEGER PRIMARY KEY)"))
    {
    }

    void namesti(codelists::Sifrant &s) override
    {
        Frame1 = new QGroupBox(QStringLiteral("Datoteka s podatki"));
        Frame1->setObjectName(QStringLiteral("Frame1"));
        auto *l = new QHBoxLayout(Frame1);
        ime = new QLineEdit(Frame1);
        ime->setObjectName(QStringLiteral("ime"));
        ime->setMinimumWidth(260);
        Command1 = employees::gumbOkvirja(QStringLiteral("Včitaj podatke"), "Command1", Frame1);
        Chkdisk = new QCheckBox(QStringLiteral("Dodaj k obstoječim"), Frame1);
        Chkdisk->setObjectName(QStringLiteral("Chkdisk"));
        Command2 = employees::gumbOkvirja(QStringLiteral("Pripravi VIRPN2"), "Command2", Frame1);
        Command3 = employees::gumbOkvirja(QStringLiteral("Izpiši vsebino"), "Command3", Frame1);
        LS = new QLabel(Frame1);
        LS->setObjectName(QStringLiteral("LS"));
        LS->setMinimumWidth(50);
        l->addWidget(ime, 1);
        l->addWidget(Command1);
        l->addWidget(Chkdisk);
        l->addWidget(Command2);
        l->addWidget(Command3);
        l->addWidget(LS);
        s.okvir()->addWidget(Frame1);
    }

    // The second start-date column only repeats the fourth.
    bool urejljivo(const codelists::Sifrant &, int, int k) const override { return k != 6; }

    // New, items, delete and the edit toggle of the toolbar do nothing here.
    bool ukaz(codelists::Sifrant &, const QString &opis) override
    {
        return opis == QLatin1String("Novi") || opis == QLatin1String("Postavke") ||
               opis == QLatin1String("Brisanje") || opis == QLatin1String("Citapise");
    }

    QGroupBox *Frame1 = nullptr;
    QLineEdit *ime = nullptr;
    QCheckBox *Chkdisk = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;
    QLabel *LS = nullptr;
};

codelists::Nastavitve sifdohpokdisk::nastavitve(db::Connection *vrstice)
{
    using namespace codelists;
    Nastavitve n;
    n.ime = QStringLiteral("sifdohpokdisk");
    n.naslov = QStringLiteral("PODATKI ZA DOHODNINO - DODATNO POKOJNINSKO ZAVAROVANJE");
    n.lastnaPovezava = vrstice;
    n.poizvedba = QStringLiteral("SELECT LL, FDAVCNA, NAZIV, MDZ, ZDAVCNA, IME, MDZ AS MDZ2, znesek, prisp, "
                                 "datumkon, datumizstop, ID FROM premije ORDER BY ID");
    n.stolpci = {stolpecOkna("LL", "LL", 450),
                 stolpecOkna("FDAVCNA", "Davčna (firma)", 1100),
                 stolpecOkna("NAZIV", "Naziv  (firma)", 2000),
                 stolpecOkna("MDZ", "Datum zac", 1000),
                 stolpecOkna("ZDAVCNA", "Davčna (zaposleni)", 1100),
                 stolpecOkna("IME", "Priimek in ime", 2000),
                 stolpecOkna("MDZ2", "Datum zac", 1000),
                 stolpecOkna("znesek", "Znesek premij", 1200, oblika::Zneski),
                 stolpecOkna("prisp", "Prispevki", 1200, oblika::Zneski),
                 stolpecOkna("datumkon", "Datumkon", 1000),
                 stolpecOkna("datumizstop", "Datum izstopa", 1000)};
    n.vejica = {7, 8};
    n.dolzina = {0, 1};
    n.preveriPrazenKljuc = false;
    n.preveriVrstico = false;
    n.brisanjeVTabeli = true;
    n.enterPogoltne = true;
    n.filterKontekst = 9;
    n.sirinaOkna = 14500;
    n.visinaOkna = 7000;
    return n;
}

sifdohpokdisk::sifdohpokdisk(QWidget *parent) : sifdohpokdisk(new PremijeRazsiritev, parent) {}

sifdohpokdisk::sifdohpokdisk(PremijeRazsiritev *r, QWidget *parent)
    : codelists::Sifrant(nastavitve(&r->m_cn), std::unique_ptr<codelists::Razsiritev>(r), parent), m_r(r)
{
    Frame1 = r->Frame1;
    ime = r->ime;
    Chkdisk = r->Chkdisk;
    Command1 = r->Command1;
    Command2 = r->Command2;
    Command3 = r->Command3;
    LS = r->LS;
    connect(Command1, &QPushButton::clicked, this, &sifdohpokdisk::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &sifdohpokdisk::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &sifdohpokdisk::Command3_Click);
    m_posel = new rv::ui::PoselZVhodi<Vhod>(this, [this](const Vhod &v) { vzemi(v); });
}

void sifdohpokdisk::izprazni()
{
    m_r->m_cn.execute(QStringLiteral("DELETE FROM premije"));
    m_dodano.clear();
    m_prispevki.clear();
}

void sifdohpokdisk::pisiVR(const QString &Zdavcna, const QString &FDAVCNA, const QString &Mnaziv,
                           const QString &MDZ, const QString &MLL, const QString &Mime, Money MZNESEK,
                           Money MPRISP, const QString &mdatumkon, const QString &mdatumizstop)
{
    db::Connection &cn = m_r->m_cn;
    const auto r =
        cn.query(
              QStringLiteral("SELECT ID, znesek, prisp FROM premije WHERE ZDAVCNA = ? ORDER BY ID LIMIT 1"),
              {Zdavcna})
            .rows;
    if (!r.isEmpty()) {
        cn.execute(QStringLiteral("UPDATE premije SET znesek = ?, prisp = ? WHERE ID = ?"),
                   {(Money::fromVariant(r.first()[1]) + MZNESEK).toVariant(),
                    (Money::fromVariant(r.first()[2]) + MPRISP).toVariant(), r.first()[0]});
    } else {
        cn.execute(
            QStringLiteral("INSERT INTO premije (LL, FDAVCNA, NAZIV, MDZ, ZDAVCNA, IME, znesek, prisp, "
                           "datumkon, datumizstop) VALUES (?,?,?,?,?,?,?,?,?,?)"),
            {MLL, FDAVCNA, Mnaziv, MDZ, Zdavcna, Mime, MZNESEK.toVariant(), MPRISP.toVariant(), mdatumkon,
             mdatumizstop});
    }
    QCoreApplication::processEvents();
}

void sifdohpokdisk::sprejmi(const Vhod &vhod)
{
    // A preparation handed while a build or an import runs waits for its end.
    m_posel->sprejmi(vhod);
}

void sifdohpokdisk::vzemi(const Vhod &vhod)
{
    ime->setText(vhod.datoteka);
    citajRS(vhod.od, vhod.doDatuma, vhod.zaposleni ? 1 : 0, vhod.podjetje ? 1 : 0);
}

void sifdohpokdisk::citajRS(const QDate &M_datumod, const QDate &M_datumdo, int Chkz, int Chkp)
{
    // A payer's premiums of a period are added once: a second run would double them.
    bool placnik[2] = {Chkz != 0, Chkp != 0};
    const QChar oznake[2] = {u'D', u'P'};
    for (int i = 0; i < 2; ++i) {
        if (!placnik[i])
            continue;
        for (const Dodano &d : std::as_const(m_dodano))
            if (d.placnik == oznake[i] && d.od <= M_datumdo && M_datumod <= d.doDatuma) {
                placnik[i] = false;
                sporoci((i == 0 ? QStringLiteral("Premije zaposlenih") : QStringLiteral("Premije podjetja")) +
                            QStringLiteral(" za obdobje od ") + zubs::formatDate(d.od) +
                            QStringLiteral(" do ") + zubs::formatDate(d.doDatuma) +
                            QStringLiteral(" so že dodane; ponovno jih ne dodajam."),
                        rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Opozorilo"));
                break;
            }
    }
    if (!placnik[0] && !placnik[1] && (Chkz != 0 || Chkp != 0))
        return;
    // Events go through between the persons: the window and its rows stay until the build has ended.
    // (A run is taken only while none runs.)
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    rv::Session &seja = rv::Session::current();
    Tabela->setEnabled(false);
    IzidPremij izid;
    PrispevkiDodani prispevki = m_prispevki;
    try {
        izid = zberiPremije(
            *seja.cnRV, *seja.cnZub, M_datumod, M_datumdo, placnik[0], placnik[1],
            [] { QCoreApplication::processEvents(); }, &prispevki);
    } catch (const db::DbError &e) {
        Tabela->setEnabled(true);
        napakaTabele(e.number(), e.description());
        return;
    }
    if (!izid.opravljeno()) {
        Tabela->setEnabled(true);
        rv::sporocilo::pokaziIzid(izid, this);
        return;
    }
    if (izid.brez46)
        sporoci(manjkaSifra("46", "Datum izstopa podjetja"), rv::sporocilo::OK | rv::sporocilo::Opozorilo,
                QStringLiteral("Opozorilo!"));
    for (const VrsticaVirpn2 &v : std::as_const(izid.vrstice))
        pisiVR(v.ZDAVCNA, v.FDAVCNA, v.NAZIV, v.MDZ, v.LL, v.IME, v.znesek, v.prisp, v.datumkon,
               v.datumizstop);
    for (int i = 0; i < 2; ++i)
        if (placnik[i])
            m_dodano << Dodano{oznake[i], M_datumod, M_datumdo};
    m_prispevki = prispevki;
    ponovnoBeri();
    Tabela->setEnabled(true);
}

QList<VrsticaVirpn2> sifdohpokdisk::vrstice()
{
    QList<VrsticaVirpn2> out;
    db::Recordset *r = rs();
    if (!r || r->recordCount() < 1)
        return out;
    r->moveFirst();
    while (!r->eof()) {
        VrsticaVirpn2 v;
        v.LL = zubs::vNiz(r->value("LL"));
        v.FDAVCNA = zubs::vNiz(r->value("FDAVCNA"));
        v.NAZIV = zubs::vNiz(r->value("NAZIV"));
        v.MDZ = zubs::vNiz(r->value("MDZ"));
        v.ZDAVCNA = zubs::vNiz(r->value("ZDAVCNA"));
        v.IME = zubs::vNiz(r->value("IME"));
        v.znesek = Money::fromVariant(r->value("znesek"));
        v.prisp = Money::fromVariant(r->value("prisp"));
        v.datumkon = zubs::vNiz(r->value("datumkon"));
        v.datumizstop = zubs::vNiz(r->value("datumizstop"));
        out << v;
        r->moveNext();
    }
    r->moveFirst();
    return out;
}

void sifdohpokdisk::Command2_Click()
{
    // Not from rows a build or an import is still adding: the helper refuses it meanwhile.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    rv::Session &seja = rv::Session::current();
    KodeVirpn2 kode;
    QString napaka;
    try {
        napaka = beriKodeVirpn2(*seja.cnRV, &kode);
    } catch (const db::DbError &e) {
        napaka = e.description();
    }
    if (!napaka.isEmpty()) {
        sporoci(napaka, rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("NAPAKA!"));
        return;
    }
    const QList<VrsticaVirpn2> v = vrstice();
    if (v.isEmpty())
        return;
    const IzidVirpn2 izid = sestaviVirpn2(v, kode);
    const auto neuspeh = [this](const QString &besedilo) {
        sporoci(besedilo, rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
    };
    if (!izid.opravljeno()) {
        if (izid.napacnaVrstica >= 0 && izid.napacnaVrstica < model()->rowCount())
            Tabela->setCurrentIndex(model()->index(izid.napacnaVrstica, 0));
        rv::sporocilo::pokaziIzid(izid, this);
        return;
    }
    // The file is replaced only once all its lines are on the disk.
    if (const QString razlog = paths::zapisiCelo(paths::host(ime->text()), izid.bajti); !razlog.isEmpty())
        return neuspeh(QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\n") + razlog);
    sporoci(QStringLiteral("Zapis datoteke je uspešno končan, sledi še zapis v ZIP datoteko."),
            rv::sporocilo::OK | rv::sporocilo::Informacija, QStringLiteral("Priprava podatkov"));
    // Before the income dialog was opened this session the package is named the way it names it.
    QString paket = seja.zipEDavki;
    if (paket.isEmpty())
        paket = paketVirpn2(PokojninskiObrazec::mapaPodjetja(), v.first().LL);
    zub::pripraviPaket(paths::host(paket), paths::host(ime->text()));
}

std::function<QString(const QString &)> &sifdohpokdisk::izbiraUvoza()
{
    static std::function<QString(const QString &)> izbira = employees::izbiraDatoteke(
        QStringLiteral("Uvoz datoteke VIRPN2.DAT"), QStringLiteral(" Datoteka za prenos (.dat) (*.dat)"));
    return izbira;
}

void sifdohpokdisk::Command1_Click()
{
    // One import or build at a time: a second press while one runs does nothing. Events go through
    // the choice and between the rows: the window and its rows stay until the import has ended.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    const QString pot = izbiraUvoza()(paths::host(zubs::imenik(ime->text())));
    // A cancelled choice ends the import before anything is asked.
    if (pot.isEmpty())
        return;
    if (employees::prekritiObstojece(*this, Chkdisk))
        izprazni();
    Tabela->setEnabled(false);
    QFile f(pot);
    if (f.open(QIODevice::ReadOnly)) {
        int prebranih = 0;
        const QList<VrsticaVirpn2> uvoz = citajVirpn2(f.readAll(), &prebranih);
        LS->setNum(prebranih);
        for (const VrsticaVirpn2 &v : uvoz)
            pisiVR(v.ZDAVCNA, v.FDAVCNA, v.NAZIV, v.MDZ, v.LL, v.IME, v.znesek, v.prisp, v.datumkon,
                   v.datumizstop);
    } else {
        sporoci(QStringLiteral("Pri branju datoteke je prišlo do napake!\r\n") + paths::razlogNaprave(f),
                rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
    }
    ponovnoBeri();
    Tabela->setEnabled(true);
}

void sifdohpokdisk::Command3_Click()
{
    annual::izpisDatoteke(ime->text());
}

} // namespace returns::pension
