#include "sifM4disk.h"

#include "Okna.h"
#include "Session.h"
#include "SeznamPodCelico.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "frmOXML.h"
#include "pension/M4Podatki.h"
#include "pension/M4Pregled.h"
#include "ui/Gridt.h"
#include "ui/Sporocilo.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace returns::pension
{

namespace
{

namespace sp = rv::sporocilo;
using codelists::Izid;
using codelists::Sifrant;

QString seznamLeta(int leto)
{
    return QStringLiteral("Select * from m4 where leto=") + QString::number(leto);
}

// The frame's controls, made while the form is built and handed to the window after.
struct OkvirM4 {
    QComboBox *LETO = nullptr;
    QLineEdit *REGSTEV = nullptr;
    QLabel *urteden = nullptr, *Urleto = nullptr;
    QComboBox *Sifraprijave = nullptr, *paket = nullptr;
    QPushButton *izpis = nullptr, *Command1 = nullptr;
};

class RazsiritevM4 : public codelists::Razsiritev
{
public:
    OkvirM4 w;

    void namesti(Sifrant &s) override
    {
        auto *f = new QGroupBox(QStringLiteral("XML"), &s);
        f->setObjectName(QStringLiteral("Frame7"));
        auto *l = new QGridLayout(f);
        const auto napis = [&](const QString &t, QWidget *c, int vrsta, int stolpec) {
            auto *n = new QLabel(t, f);
            n->setBuddy(c);
            l->addWidget(n, vrsta, stolpec);
            l->addWidget(c, vrsta, stolpec + 1);
        };
        w.LETO = new QComboBox(f);
        w.LETO->setObjectName(QStringLiteral("LETO"));
        w.LETO->setEditable(true);
        w.REGSTEV = new QLineEdit(f);
        w.REGSTEV->setObjectName(QStringLiteral("REGSTEV"));
        w.urteden = new QLabel(f);
        w.urteden->setObjectName(QStringLiteral("urteden"));
        w.Urleto = new QLabel(f);
        w.Urleto->setObjectName(QStringLiteral("Urleto"));
        w.Sifraprijave = new QComboBox(f);
        w.Sifraprijave->setObjectName(QStringLiteral("Sifraprijave"));
        w.Sifraprijave->addItems(
            {QStringLiteral("0 Prijava podatkov"), QStringLiteral("1 Prijava sprememb podatkov"),
             QStringLiteral("2 Prijava podatkov o dopolnilnem delu"),
             QStringLiteral("4 Prijava podatkov o nadomestilih polače drugega  izplačevalca (JPS)"),
             QStringLiteral("7 Prijava sprememb podatkov o dopolniknem delu"),
             QStringLiteral("8 Prijava sprememb podatkov o nadomestilih plače drugega izplačevalca (JPS)")});
        w.Sifraprijave->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        w.Sifraprijave->setMinimumContentsLength(30);
        w.paket = new QComboBox(f);
        w.paket->setObjectName(QStringLiteral("paket"));
        w.paket->setEditable(true);
        for (int i = 1; i <= 10; ++i)
            w.paket->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        w.paket->setEditText(QStringLiteral("01"));
        w.izpis = new QPushButton(QStringLiteral("Izpiši podatke"), f);
        w.izpis->setObjectName(QStringLiteral("izpis"));
        w.Command1 = new QPushButton(QStringLiteral("Pripravi XML"), f);
        w.Command1->setObjectName(QStringLiteral("Command1"));
        napis(QStringLiteral("Leto:"), w.LETO, 0, 0);
        napis(QStringLiteral("Registrska številka dajalca:"), w.REGSTEV, 0, 2);
        napis(QStringLiteral("Tedenski sklad ur:"), w.urteden, 1, 0);
        napis(QStringLiteral("Letni sklad ur:"), w.Urleto, 1, 2);
        napis(QStringLiteral("Šifra prijave:"), w.Sifraprijave, 2, 0);
        napis(QStringLiteral("Številka paketa:"), w.paket, 2, 2);
        l->addWidget(w.izpis, 0, 4);
        l->addWidget(w.Command1, 1, 4);
        s.okvir()->addWidget(f);
    }

    void obAktivaciji(Sifrant &s) override
    {
        if (!prva)
            return;
        prva = false;
        auto &okno = static_cast<sifM4disk &>(s);
        okno.odpri();
        okno.Sifraprijave->setCurrentIndex(0);
    }

    std::optional<Izid> preveriCelico(Sifrant &s, int k, const QVariant &v) override
    {
        if (k < 0 || s.rs()->field(k).name.compare(QLatin1String("oznaka"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        Izid izid;
        const QString oznaka = v.toString();
        if (oznaka.isEmpty()) {
            s.sporoci(QStringLiteral("Vnesi številko zaposlenega!"), sp::OK, QStringLiteral("Napaka"));
            izid.sprejeto = false;
            izid.povrni = true;
        }
        QList<QVector<QVariant>> r;
        try {
            if (!oznaka.isEmpty())
                r = s.povezava()
                        ->query(
                            QStringLiteral("SELECT priimek, ime, emso FROM sifzaposleni WHERE oznaka = ?"),
                            {oznaka})
                        .rows;
        } catch (const db::DbError &) {
            // Read as not found: the message below names the employee as unknown.
        }
        if (r.isEmpty()) {
            s.sporoci(QStringLiteral("Zaposleni ne obstaja v šifrantu!"), sp::OK, QStringLiteral("Napaka"));
            izid.sprejeto = false;
            izid.povrni = true;
            return izid;
        }
        auto &okno = static_cast<sifM4disk &>(s);
        db::Recordset &rs = *s.rs();
        rs.setValue(QStringLiteral("priimek"), r.first()[0]);
        rs.setValue(QStringLiteral("ime"), r.first()[1]);
        rs.setValue(QStringLiteral("emso"), r.first()[2]);
        dopolni(okno, rs);
        return izid;
    }

    // A row goes only when the operator confirms it; the form's own delete does the rest.
    bool brisi(Sifrant &s) override
    {
        if (!s.rs()->isOpen() || s.trenutnaVrstica() < 0 ||
            s.trenutnaVrstica() >= s.model()->steviloZapisov())
            return true;
        return s.sporoci(QStringLiteral("Si prepričan, da želiš izbrisati zapis?"),
                         sp::DaNePreklici | sp::Nevarno, QStringLiteral("Opozorilo")) != sp::Da;
    }

    // The employee picker of the "Zaposleni" cell: a text starting with a digit or "#" looks
    // from that number on, any other text from that surname on; the picked employee's number,
    // names and EMŠO go into the row's first four columns.
    void gumbCelice(Sifrant &s, int k) override
    {
        QString t;
        bool odprt = false;
        for (QLineEdit *e : s.Tabela->viewport()->findChildren<QLineEdit *>()) {
            if (!e->isVisible())
                continue;
            t = e->text();
            odprt = true;
            // The typed search text is no value: the editor closes without storing it.
            QMetaObject::invokeMethod(
                s.Tabela, "closeEditor", Q_ARG(QWidget *, e),
                Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        }
        if (!odprt && s.Tabela->currentIndex().isValid())
            t = s.Tabela->currentIndex().data().toString();
        const bool poStevilki = t.startsWith(QLatin1Char('#')) || (!t.isEmpty() && t.at(0).isDigit());
        if (t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1Char('?')))
            t = t.mid(1);
        t = t.trimmed();
        const int ime = s.stolpec(QStringLiteral("ime")), priimek = s.stolpec(QStringLiteral("priimek")),
                  emso = s.stolpec(QStringLiteral("emso"));
        codelists::odpriSeznamPodCelico(
            s, k, zaposleni, s.povezava(), QStringLiteral("Select oznaka,priimek,ime,EMSO FROM sifzaposleni"),
            QStringLiteral("oznaka"), [&](db::Recordset &rs) {
                if (!t.isEmpty()) {
                    // The search text is a value in the criterion, quoted by the one quoting helper.
                    const QString polje = poStevilki ? QStringLiteral("oznaka") : QStringLiteral("priimek");
                    rs.setFilter(polje + QStringLiteral(" >= ") + zubs::sqlVrednost(t));
                    rs.setSort(polje);
                }
                Gridt &g = Gridt::instance();
                g.Tgridcol1 = std::max(0, ime);
                g.Tfield = QStringLiteral("IME");
                g.Tgridcol2 = std::max(0, priimek);
                g.TField2 = QStringLiteral("PRIIMEK");
                g.Tgridcol3 = std::max(0, emso);
                g.TField3 = QStringLiteral("EMSO");
                return true;
            });
    }
    std::unique_ptr<db::Recordset> zaposleni;

    // Editing is switched only from the menu; the toolbar's switch is idle in this window.
    bool ukaz(Sifrant &, const QString &opis) override { return opis == QLatin1String("Citapise"); }

    void predShranjevanjem(Sifrant &s, db::Recordset &rs, bool, int) override
    {
        auto &okno = static_cast<sifM4disk &>(s);
        if (rs.value("LETO").isNull())
            rs.setValue(QStringLiteral("LETO"), okno.leto());
        dopolni(okno, rs);
        if (rs.value("tipvrstice").isNull())
            rs.setValue(QStringLiteral("tipvrstice"), QStringLiteral("O"));
    }

private:
    static void dopolni(sifM4disk &okno, db::Recordset &rs)
    {
        if (rs.value("regstev").isNull())
            rs.setValue(QStringLiteral("regstev"), okno.REGSTEV->text());
        if (rs.value("tedenskiskladur").isNull())
            rs.setValue(QStringLiteral("tedenskiskladur"), steviloNaZacetku(okno.urteden->text()));
        if (rs.value("letniskladur").isNull())
            rs.setValue(QStringLiteral("letniskladur"), steviloNaZacetku(okno.Urleto->text()));
    }
    bool prva = true;
};

codelists::Stolpec stolpecM4(const char *polje, const char *naslov, int sirina, const QString &oblika = {})
{
    codelists::Stolpec s = codelists::stolpecOkna(polje, naslov, sirina, oblika);
    if (!oblika.isEmpty() && oblika != codelists::oblika::Datum)
        s.poravnava = Qt::AlignRight;
    return s;
}

} // namespace

codelists::Nastavitve sifM4disk::nastavitve()
{
    codelists::Nastavitve n;
    n.ime = QStringLiteral("sifM4disk");
    n.naslov = QStringLiteral("PODATKI ZA ZPIZ");
    n.baza = codelists::Baza::RV;
    // The year is set on the first activation; until then no row is read.
    n.poizvedba = seznamLeta(0);
    n.stolpci = {
        stolpecM4("oznaka", "Zaposleni", 975),
        stolpecM4("ime", "Ime", 1680),
        stolpecM4("Priimek", "Priimek", 1740),
        stolpecM4("EMSO", "EMŠO Zavarovanca", 1380),
        stolpecM4("regstev", "Reg.štev. Zavezanca", 1260),
        stolpecM4("tedenskiskladur", "Tedenski sklad  (ur)", 960),
        stolpecM4("letniskladur", "Letni sklad (ur)", 990),
        stolpecM4("obdobjeod", "9.  (B) PLAČA Obdobje od", 1065, codelists::oblika::Datum),
        stolpecM4("obdobjedo", "10. (B) PLAČA Obdobje do", 1050, codelists::oblika::Datum),
        stolpecM4("sturrednodelo", "11. (B) Število ur rednega dela", 1035, QStringLiteral("#.##0,00")),
        stolpecM4("stnadur", "12. (B) Število  nadur", 1050, QStringLiteral("0,00")),
        stolpecM4("znesekplacaosnova", "13.  (B)  Znesek plače oz. osnove (EUR)", 1155,
                  QStringLiteral("##,##0.00")),
        stolpecM4("znesekprispevek", "14. (B)  Znesek prispevka (EUR)", 1080, QStringLiteral("##,##0.00")),
        stolpecM4("sturnadomestilo1", "15. (C) Število ur nadomestila 1", 1260, QStringLiteral("0,00")),
        stolpecM4("letonadomestilo1", "16. (C) Leto osnove 1", 1035, QStringLiteral("###0")),
        stolpecM4("sturnadomestilo2", "17. (C)   Število ur nadomestila 2", 1260, QStringLiteral("0,00")),
        stolpecM4("letonadomestilo2", "18. (C) Leto osnove 2", 960, QStringLiteral("###0")),
        stolpecM4("DPobdobjeod", "19. (D) Obdobje od", 1065, codelists::oblika::Datum),
        stolpecM4("dpobdobjedo", "20. (D) Obdobje do", 1065, codelists::oblika::Datum),
        stolpecM4("trajanjedobe", "21. (D) Trajanje zav. dobe", 1035, QStringLiteral("##,##0.00")),
        stolpecM4("SIFRADOBE", "22. (D) Šifra dobe", 870),
        stolpecM4("znesekprispevkapovecanje", "23. (D)  Znesek prispevka - s povečanjem (EUR)", 1245,
                  QStringLiteral("##,##0.00")),
        stolpecM4("NPobdobjeod", "24. (E) Obdobje od (Nepl.)", 1065, codelists::oblika::Datum),
        stolpecM4("NPObdobjedo", "25. (E) Obdobje do (Nepl.)", 1065, codelists::oblika::Datum),
        stolpecM4("sturrednodeloneplacani", "26. (E) Število ur rednega dela", 1035,
                  QStringLiteral("##,##0.00")),
        stolpecM4("sturnadomestilaneplacani", "27. (E) Število ur nadomestila", 1200,
                  QStringLiteral("##,##0.00")),
        stolpecM4("Tipvrstice", "Tip", 600),
    };
    n.stolpci[0].gumb = true;
    n.velike = {26};
    n.vejica = {9, 10, 11, 12, 13, 14, 15, 16, 21, 24, 25};
    n.preveriPrazenKljuc = false;
    n.preveriVrstico = false;
    n.noviAktiven = false;
    n.filterKontekst = 9;
    n.sirinaOkna = 14500;
    n.visinaOkna = 8400;
    return n;
}

sifM4disk::sifM4disk(QWidget *parent) : Sifrant(nastavitve(), std::make_unique<RazsiritevM4>(), parent)
{
    const OkvirM4 &w = static_cast<RazsiritevM4 *>(razsiritev())->w;
    LETO = w.LETO;
    REGSTEV = w.REGSTEV;
    urteden = w.urteden;
    Urleto = w.Urleto;
    Sifraprijave = w.Sifraprijave;
    paket = w.paket;
    izpis = w.izpis;
    Command1 = w.Command1;
    connect(Command1, &QPushButton::clicked, this, &sifM4disk::Command1_Click);
    connect(izpis, &QPushButton::clicked, this, &sifM4disk::izpis_Click);
}

void sifM4disk::sprejmi(const Vhod &vhod)
{
    if (m_prevzeto)
        return;
    m_prevzeto = true;
    LETO->clear();
    LETO->addItems(vhod.leta);
    LETO->setEditText(vhod.leto);
    REGSTEV->setText(vhod.regstev);
    urteden->setText(vhod.tedenskiSklad);
    Urleto->setText(vhod.letniSklad);
}

int sifM4disk::leto() const
{
    return LETO->currentText().trimmed().toInt();
}

void sifM4disk::odpri()
{
    sqlSifranta = seznamLeta(leto());
    try {
        rs()->open(sqlSifranta, povezava(), db::adLockOptimistic, db::adCmdText);
    } catch (const db::DbError &) {
        // An unreadable list leaves the grid empty; the window stays usable.
    }
    ponovnoBeri();
}

void sifM4disk::Command1_Click()
{
    db::Recordset &r = *rs();
    if (!r.isOpen() || r.recordCount() == 0)
        return;
    sortPolje = QStringLiteral("emso,obdobjeod");
    IzidPripraveM4 izid;
    try {
        izid = ostevilciM4(r, [this](const QString &besedilo) {
            return sporoci(besedilo, sp::PrekiniPonoviPrezri, QStringLiteral("Opozorilo")) != sp::Prekini;
        });
    } catch (const db::DbError &e) {
        napakaTabele(e.number(), e.description());
        return;
    }
    ponovnoBeri();
    if (izid.prekinjeno)
        return;
    if (REGSTEV->text().trimmed().isEmpty()) {
        sporoci(QStringLiteral("Manjka registerska številka Dajalca podatkov - Podjetja. Vnesite in ponovite "
                               "pripravo XML!"),
                sp::OK, QStringLiteral("Napaka"));
        return;
    }
    QVariantList par(6);
    par[1] = QStringLiteral("& LETO=") + QString::number(leto());
    par[2] = REGSTEV->text();
    par[3] = izid.oseb;
    par[4] = Sifraprijave->currentText().left(1);
    par[5] = paketM4(REGSTEV->text(), QDate::currentDate(), paket->currentText());
    app::Okna::odpri(QStringLiteral("frmOXML"),
                     reporting::frmOXML::Vhod{QStringLiteral("XML_M4"), nullptr, par});
}

void sifM4disk::izpis_Click()
{
    QVariantList par(7);
    par[6] = LETO->currentText();
    try {
        if (rs()->isOpen())
            rs()->setSort(QStringLiteral("emso,obdobjeod"));
    } catch (const db::DbError &) {
        // The list prints in the order read.
    }
    ponovnoBeri();
    // The list may be faxed (the FAX button stays).
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{
                         .izpis = QStringLiteral("POR_ZPIZ"), .par = par, .zapis = deljenRs(), .faks = true});
}

} // namespace returns::pension
