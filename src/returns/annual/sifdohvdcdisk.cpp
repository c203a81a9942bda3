#include "annual/sifdohvdcdisk.h"

#include "Paths.h"
#include "PregledniSeznam.h"
#include "Session.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "annual/DohodninaZapis.h"
#include "annual/Izpisdoh.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace returns::annual
{

namespace
{

QVariant besediloAliNull(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

} // namespace

class VDCRazsiritev : public employees::LastnaTabela
{
public:
    VDCRazsiritev()
        : LastnaTabela(
              QStringLiteral("vdc.db"),
              QStringLiteral(
                  "CREATE TABLE vdc (LL TEXT(2), FDAVCNA TEXT(8), ZAP INTEGER PRIMARY KEY, ZDAVCNA TEXT(8), "
                  "ZIME TEXT(20), ZPRIIMEK TEXT(20), DAVCNA TEXT(8), IME TEXT(20), PRIIMEK TEXT(20), "
                  "ODMESCA TEXT(2), DOMESCA TEXT(2), OZNAKA TEXT(20))"))
    {
    }

    void namesti(codelists::Sifrant &s) override
    {
        auto *vrsta = new QHBoxLayout;
        auto okvir = [](const QString &napis, const char *ime) {
            auto *g = new QGroupBox(napis);
            g->setObjectName(QString::fromLatin1(ime));
            return g;
        };
        Frame2 = okvir(QStringLiteral("Priprava podatkov"), "Frame2");
        auto *l2 = new QHBoxLayout(Frame2);
        auto *lab = new QLabel(QStringLiteral("Leto (LL):"), Frame2);
        lab->setObjectName(QStringLiteral("Label1"));
        leto = new QLineEdit(Frame2);
        leto->setObjectName(QStringLiteral("leto"));
        leto->setFixedWidth(leto->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        Command3 = employees::gumbOkvirja(QStringLiteral("Kreiraj podatke"), "Command3", Frame2);
        l2->addWidget(lab);
        l2->addWidget(leto);
        l2->addWidget(Command3);
        Frame1 = okvir(QStringLiteral("Datoteka s podatki"), "Frame1");
        auto *l1 = new QHBoxLayout(Frame1);
        IME = new QLineEdit(Frame1);
        IME->setObjectName(QStringLiteral("IME"));
        IME->setMinimumWidth(260);
        Chkdisk = new QCheckBox(QStringLiteral("Dodaj k obstoječim"), Frame1);
        Chkdisk->setObjectName(QStringLiteral("Chkdisk"));
        Command1 = employees::gumbOkvirja(QStringLiteral("Včitaj podatke"), "Command1", Frame1);
        Command2 = employees::gumbOkvirja(QStringLiteral("Pripravi VIRVDC.DAT"), "Command2", Frame1);
        Command4 = employees::gumbOkvirja(QStringLiteral("Izpis vsebine"), "Command4", Frame1);
        l1->addWidget(IME, 1);
        l1->addWidget(Chkdisk);
        l1->addWidget(Command1);
        l1->addWidget(Command2);
        l1->addWidget(Command4);
        vrsta->addWidget(Frame2);
        vrsta->addWidget(Frame1, 1);
        s.okvir()->addLayout(vrsta);
    }

    // A new row takes the next sequence number.
    void predShranjevanjem(codelists::Sifrant &, db::Recordset &rs, bool nova, int) override
    {
        if (nova && rs.value("ZAP").isNull())
            rs.setValue(QStringLiteral("ZAP"), naslednjiZap());
    }

    qint64 naslednjiZap()
    {
        return m_cn.scalar(QStringLiteral("SELECT coalesce(max(ZAP), 0) + 1 FROM vdc")).toLongLong();
    }

    void dodaj(const VrsticaVDC &v)
    {
        m_cn.execute(QStringLiteral("INSERT INTO vdc VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {v.LL, v.FDAVCNA, v.ZAP, v.ZDAVCNA, v.ZIME, v.ZPRIIMEK, v.DAVCNA, v.IME, v.PRIIMEK,
                      v.ODMESCA, v.DOMESCA, v.OZNAKA});
    }

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QLineEdit *leto = nullptr, *IME = nullptr;
    QCheckBox *Chkdisk = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
};

codelists::Nastavitve sifdohvdcdisk::nastavitve(db::Connection *vrstice)
{
    codelists::Nastavitve n;
    n.ime = QStringLiteral("sifdohvdcdisk");
    n.naslov = QStringLiteral(
        "PODATKI ZA DOHODNINO - podatki o uveljavljanju olajšave za vzdrževane družinske člane");
    n.lastnaPovezava = vrstice;
    // The sequence number last, so that the grid's columns keep the indexes of its captions.
    n.poizvedba =
        QStringLiteral("SELECT LL, FDAVCNA, ZDAVCNA, ZIME, ZPRIIMEK, DAVCNA, IME, PRIIMEK, ODMESCA, "
                       "DOMESCA, OZNAKA, ZAP FROM vdc ORDER BY ZAP");
    using codelists::stolpecOkna;
    n.stolpci = {stolpecOkna("LL", "LL", 450),
                 stolpecOkna("FDAVCNA", "Davčna (firma)", 1100),
                 stolpecOkna("ZDAVCNA", "Davčna (zaposleni)", 1100),
                 stolpecOkna("ZIME", "Ime zaposlenega", 1400),
                 stolpecOkna("ZPRIIMEK", "Priimek zaposlenega", 1500),
                 stolpecOkna("DAVCNA", "Davčna (vzdrževani)", 1100),
                 stolpecOkna("IME", "Ime vzdrževanega", 1400),
                 stolpecOkna("PRIIMEK", "Priimek vzdrževanega", 1500),
                 stolpecOkna("ODMESCA", "Od meseca", 650),
                 stolpecOkna("DOMESCA", "Do meseca", 650),
                 stolpecOkna("OZNAKA", "Oznaka (A1,A2,A3,A4,A5,B,C,D,E)", 1300)};
    n.velike = {10};
    n.dolzina = {0, 1};
    n.preveriPrazenKljuc = false;
    n.preveriVrstico = false;
    n.enterPogoltne = true;
    n.filterKontekst = 9;
    n.filterSql = QStringLiteral("Select * FROM maticni");
    n.sirinaOkna = 13000;
    n.visinaOkna = 7000;
    return n;
}

QString sifdohvdcdisk::privzetoLeto(const QDate &danes)
{
    return QString::number(danes.year() - 1).right(2);
}

QString sifdohvdcdisk::privzetaDatoteka(const QString &pottkdis, const QString &delovniImenik)
{
    return paths::mapaIzmenjave(pottkdis, delovniImenik) + QStringLiteral("VIRVDC.DAT");
}

sifdohvdcdisk::sifdohvdcdisk(QWidget *parent) : sifdohvdcdisk(new VDCRazsiritev, parent) {}

sifdohvdcdisk::sifdohvdcdisk(VDCRazsiritev *r, QWidget *parent)
    : codelists::Sifrant(nastavitve(&r->m_cn), std::unique_ptr<codelists::Razsiritev>(r), parent), m_r(r)
{
    Frame1 = r->Frame1;
    Frame2 = r->Frame2;
    leto = r->leto;
    IME = r->IME;
    Chkdisk = r->Chkdisk;
    Command1 = r->Command1;
    Command2 = r->Command2;
    Command3 = r->Command3;
    Command4 = r->Command4;
    leto->setText(privzetoLeto(QDate::currentDate()));
    rv::Session &seja = rv::Session::current();
    QString pottkdis;
    try {
        if (seja.cnZub)
            pottkdis = seja.cnZub->scalar(QStringLiteral("SELECT pottkdis FROM maticni")).toString();
    } catch (const db::DbError &) {
        // No company record: the working folder.
    }
    IME->setText(privzetaDatoteka(pottkdis, seja.delovniImenik));
    connect(Command1, &QPushButton::clicked, this, &sifdohvdcdisk::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &sifdohvdcdisk::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &sifdohvdcdisk::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &sifdohvdcdisk::Command4_Click);
}

void sifdohvdcdisk::ODPRIRS()
{
    m_r->m_cn.execute(QStringLiteral("DELETE FROM vdc"));
    ponovnoBeri();
}

void sifdohvdcdisk::dodaj(const QList<VrsticaVDC> &vrstice)
{
    for (const VrsticaVDC &v : vrstice)
        m_r->dodaj(v);
    ponovnoBeri();
}

void sifdohvdcdisk::Command3_Click()
{
    m_r->m_cn.execute(QStringLiteral("DELETE FROM vdc"));
    rv::Session &seja = rv::Session::current();
    if (!seja.cnRV)
        return ponovnoBeri();
    QVariant fdavcna;
    try {
        if (seja.cnZub) {
            const QVariant d = seja.cnZub->scalar(QStringLiteral("SELECT davcna FROM maticni"));
            fdavcna = d.isNull() ? QVariant() : QVariant(d.toString().right(8));
        }
    } catch (const db::DbError &) {
        // Read as missing: the file's check refuses a company tax number that is not 8 digits.
    }
    QList<VrsticaVDC> vrstice;
    qint64 stevec = 0;
    try {
        const auto vzd =
            seja.cnRV->query(QStringLiteral("select delavec, davcna, ime, priimek, odmesca, "
                                            "domesca, oznaka from vzdrzevani order by delavec,zap"));
        for (const auto &d : vzd.rows) {
            const auto z = seja.cnRV->query(
                QStringLiteral("SELECT davcna, ime, priimek FROM sifzaposleni WHERE oznaka=?"),
                {d[0].isNull() ? QString() : d[0].toString()});
            // A dependant whose employee is not on the list is passed over.
            if (z.rows.isEmpty())
                continue;
            VrsticaVDC v;
            v.LL = leto->text();
            v.FDAVCNA = fdavcna;
            v.ZAP = ++stevec;
            auto t = [](const QVariant &x) { return QVariant(x.isNull() ? QString() : x.toString()); };
            v.ZDAVCNA = t(z.rows[0][0]);
            v.ZIME = t(z.rows[0][1]);
            v.ZPRIIMEK = t(z.rows[0][2]);
            v.DAVCNA = t(d[1]);
            v.IME = t(d[2]);
            v.PRIIMEK = t(d[3]);
            v.ODMESCA = t(d[4]);
            v.DOMESCA = t(d[5]);
            v.OZNAKA = t(d[6]);
            vrstice << v;
        }
    } catch (const db::DbError &e) {
        napakaTabele(e.number(), e.description());
    }
    dodaj(vrstice);
}

void sifdohvdcdisk::Command2_Click()
{
    if (IME->text() <= QStringLiteral(" ")) {
        IME->setFocus();
        return;
    }
    db::Recordset *r = rs();
    if (!r || r->recordCount() < 1)
        return;
    QList<VrsticaVDC> vrstice;
    r->moveFirst();
    while (!r->eof()) {
        VrsticaVDC v;
        v.LL = besediloAliNull(r->value("LL"));
        v.FDAVCNA = besediloAliNull(r->value("FDAVCNA"));
        v.ZAP = r->value("ZAP").toLongLong();
        v.ZDAVCNA = besediloAliNull(r->value("ZDAVCNA"));
        v.ZIME = besediloAliNull(r->value("ZIME"));
        v.ZPRIIMEK = besediloAliNull(r->value("ZPRIIMEK"));
        v.DAVCNA = besediloAliNull(r->value("DAVCNA"));
        v.IME = besediloAliNull(r->value("IME"));
        v.PRIIMEK = besediloAliNull(r->value("PRIIMEK"));
        v.ODMESCA = besediloAliNull(r->value("ODMESCA"));
        v.DOMESCA = besediloAliNull(r->value("DOMESCA"));
        v.OZNAKA = besediloAliNull(r->value("OZNAKA"));
        vrstice << v;
        r->moveNext();
    }
    const IzidVDC izid = sestaviVIRVDC(vrstice);
    // A refused run writes nothing, so the file of an earlier run stays as it was.
    if (izid.opravljeno()) {
        QString opis;
        if (!shraniDatoteko(paths::host(IME->text()), izid.bajti, &opis)) {
            sporoci(QStringLiteral("Pri zapisu datoteke je prišlo do napake!\r\n") + opis, rv::sporocilo::OK,
                    QStringLiteral("Napaka"));
            return;
        }
    }
    for (const auto &z : izid.sporocila)
        sporoci(z.besedilo, z.gumbi, z.naslov);
    if (izid.opravljeno())
        sporoci(uspehVIRVDC(), rv::sporocilo::OK | rv::sporocilo::Informacija,
                QStringLiteral("Priprava podatkov"));
    const int vrstica = izid.opravljeno() ? 0 : izid.napacnaVrstica;
    if (vrstica >= 0 && vrstica < model()->rowCount()) {
        r->setAbsolutePosition(vrstica + 1);
        Tabela->setCurrentIndex(model()->index(vrstica, qMax(0, Tabela->currentIndex().column())));
    }
}

std::function<QString(const QString &)> &sifdohvdcdisk::izbiraUvoza()
{
    static std::function<QString(const QString &)> izbira = employees::izbiraDatoteke(
        QStringLiteral("Uvoz datoteke VIRVDC.DAT"), QStringLiteral(" Datoteka za prenos (.dat) (*.dat)"));
    return izbira;
}

void sifdohvdcdisk::Command1_Click()
{
    imeUvoza = izbiraUvoza()(IME->text());
    // A cancelled choice ends the import before anything is asked.
    if (imeUvoza.isEmpty())
        return;
    if (employees::prekritiObstojece(*this, Chkdisk))
        m_r->m_cn.execute(QStringLiteral("DELETE FROM vdc"));
    citajtxt();
}

void sifdohvdcdisk::citajtxt()
{
    Tabela->setEnabled(false);
    QList<VrsticaVDC> vrstice;
    QFile f(imeUvoza);
    if (imeUvoza > QStringLiteral(" ") && f.open(QIODevice::ReadOnly))
        vrstice = citajVIRVDC(f.readAll(), m_r->naslednjiZap() - 1);
    dodaj(vrstice);
    Tabela->setEnabled(true);
}

void sifdohvdcdisk::Command4_Click()
{
    izpisDatoteke(IME->text());
}

} // namespace returns::annual
