#include "vdelavci.h"

#include "ui/GridR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

struct vdelavci::Polja {
    // Every field below, in the order Enter visits them (with the buttons and the grid between).
    QList<QWidget *> red;
    QWidget *oznaka = nullptr;
    QWidget *priimek = nullptr;
    QWidget *ime = nullptr;
    QLineEdit *emso = nullptr;
    QWidget *spol = nullptr;
    QWidget *razmerje = nullptr;
    QWidget *davcna = nullptr;
    QWidget *ulica = nullptr;
    QWidget *posta = nullptr;
    QWidget *kraj = nullptr;
    QWidget *telefon = nullptr;
    QWidget *relacija = nullptr;
    QWidget *izpostava = nullptr;
    QWidget *solajsava = nullptr;
    QWidget *oolajsava = nullptr;
    QWidget *polajsava = nullptr;
    QWidget *stopnja = nullptr;
    QWidget *krajsi = nullptr;
    QWidget *banka = nullptr;
    QWidget *tekRac = nullptr;
    QWidget *bankanak = nullptr;
    QWidget *razred = nullptr;
    QWidget *brutoura = nullptr;
    QWidget *dopust = nullptr;
    QWidget *brutolani = nullptr;
    QWidget *delMesto = nullptr;
    QWidget *dm = nullptr;
    QWidget *pog = nullptr;
    QWidget *strm = nullptr;
    QWidget *enota = nullptr;
    QWidget *izravnava = nullptr;
    QWidget *mednarodna = nullptr;
    QWidget *datOdl = nullptr;
    QWidget *pokzneskep = nullptr;
    QWidget *rojen = nullptr;
    QWidget *prihod = nullptr;
    QWidget *let = nullptr;
    QWidget *mes = nullptr;
    QWidget *odhod = nullptr;
    QLineEdit *prispevekben = nullptr;
    QLineEdit *invalid = nullptr;
    QWidget *regstev = nullptr;
    QWidget *izobrazba = nullptr;
    QWidget *ben = nullptr;
    QWidget *nerezident = nullptr;
    QWidget *drugi = nullptr;
    QWidget *check1 = nullptr;
    QWidget *aop = nullptr;
};

vdelavci::vdelavci(QWidget *parent) : OknoZaposlenih(true, parent)
{
    QWidget *vrh, *dno;
    QVBoxLayout *glavni =
        zacniPostavitev(QStringLiteral("vdelavci"), QStringLiteral("Vnos zaposlenih"), &vrh, &dno);

    auto *vrstica = new QWidget(this);
    auto *g0 = new QGridLayout(vrstica);
    g0->setContentsMargins(0, 0, 0, 0);
    QGridLayout *g2, *g3, *g1;
    QGroupBox *f2 = okvir("Frame2", QStringLiteral("Bivališče, dohodnina"), this, &g2);
    QGroupBox *f3 = okvir("Frame3", QString(), this, &g3);
    QGroupBox *f1 = okvir("Frame1", QString(), this, &g1);

    const Polja p = ustvariPolja(vrstica, f2, f3, f1);
    postaviVrstico(vrstica, g0, p);
    postaviBivalisce(g2, f2, p);
    postaviBanko(g3, f3, p);
    postaviOsebno(g1, f1, p);

    for (int i = 1; i < p.red.size(); ++i)
        setTabOrder(p.red[i - 1], p.red[i]);

    glavni->addWidget(vrh);
    glavni->addWidget(Tabela, 2);
    glavni->addWidget(vrstica);
    glavni->addWidget(f2);
    glavni->addWidget(f3);
    glavni->addWidget(f1);
    glavni->addWidget(dno);
    resize(GridPicker::toPixels(10740) + 190, 660);

    odpri();
}

// The fields, made in the order Enter visits them.
vdelavci::Polja vdelavci::ustvariPolja(QWidget *vrstica, QWidget *f2, QWidget *f3, QWidget *f1)
{
    Polja p;
    auto zap = [&](QWidget *w) {
        p.red << w;
        return w;
    };
    p.oznaka = zap(besedilo(vrstica, "oznaka", "oznaka", E, 6));
    p.priimek = zap(besedilo(vrstica, "priimek", "priimek", E, 30));
    p.ime = zap(besedilo(vrstica, "ime", "ime", E, 30));
    p.emso = besedilo(vrstica, "emso", "emso", U, 13);
    p.emso->setAlignment(Qt::AlignRight);
    zap(p.emso);
    p.spol = zap(seznam(vrstica, "spol", "spol", U, {"M", "Ž"}));
    p.razmerje = zap(seznam(vrstica, "razmerje", "razmerje", U, {"D", "N", "P", "Z"}));
    p.davcna = zap(besedilo(vrstica, "davcna", "davcna", U, 8));
    p.ulica = zap(besedilo(f2, "Ulica", "ulica", E, 30));
    p.posta = zap(koda(f2, "PostneStevilke", "posta", E));
    p.kraj = zap(koda(f2, "ImeKraja", "kraj", E));
    p.telefon = zap(besedilo(f2, "Telefon", "telefon", E, 15));
    p.relacija = zap(koda(f2, "relacija", "relacija", U));
    p.izpostava = zap(koda(f2, "davcna_upravai", "davcna_upravai", U));
    p.solajsava = zap(koda(f2, "solajsava", "solajsava", E));
    p.oolajsava = zap(koda(f2, "oolajsava", "oolajsava", E));
    p.polajsava = zap(koda(f2, "polajsava", "polajsava", E));
    p.stopnja = zap(stevilo(f2, "stopnjadohodnine", "stopnjadohodnine", N, 2));
    p.krajsi = zap(besedilo(f2, "skupina_prisotnost", "skupina_prisotnost", E, 3));
    p.banka = zap(koda(f3, "Banka", "banka", U, -1));
    p.tekRac = zap(besedilo(f3, "tek_rac", "tek_racun", E, 25));
    p.bankanak = zap(koda(f3, "bankanak", "bankanak", U, -1));
    p.razred = zap(koda(f3, "razred", "razred", U));
    p.brutoura = zap(stevilo(f3, "brutoura", "brutoura", N, 4));
    p.dopust = zap(stevilo(f3, "dopust", "dopust", Nt, 2));
    p.brutolani = zap(stevilo(f3, "brutolani", "brutolani", N, 4));
    p.delMesto = zap(besedilo(f3, "del_mesto", "del_mesto", U, 50));
    p.dm = zap(besedilo(f3, "dm", "dm", E));
    p.delMesto->setMinimumWidth(110);
    p.dm->setMaximumWidth(60);
    p.pog = zap(seznam(f3, "Pog", "pog", U, {"K", "I"}));
    p.strm = zap(koda(f3, "STRM", "STRM", U, 12));
    p.enota = zap(besedilo(f3, "usposobljenost", "usposobljenost", U));
    p.izravnava = zap(seznam(f3, "izravnava", "izravnava", U, {"D", "N"}));
    p.mednarodna = zap(besedilo(f3, "mednarodnaodlocba", "mednarodnaodlocba", U, 50));
    p.datOdl = zap(datum(f3, "datumodlocbe"));
    p.mednarodna->setMinimumWidth(110);
    p.pokzneskep = zap(stevilo(f3, "pokzneskep", "pokzneskep", N, 2));
    p.rojen = zap(datum(f1, "rojstni_datum"));
    p.prihod = zap(datum(f1, "prihod"));
    p.let = zap(stevilo(f1, "ddizven_podjetja_let", "ddizven_podjetja_let", E, -1));
    p.mes = zap(stevilo(f1, "ddizven_podjetja_mes", "ddizven_podjetja_mes", E, -1));
    p.odhod = zap(datum(f1, "odhod"));
    p.prispevekben = besedilo(f1, "prispevekben", "prispevekben", E);
    p.prispevekben->setFocusPolicy(Qt::ClickFocus);
    p.invalid = stevilo(f1, "invalid", "invalid", E, -1);
    zap(p.invalid);
    p.regstev = zap(besedilo(f1, "regstev", "regstev", E));
    p.izobrazba = zap(besedilo(f1, "izobrazba", "izobrazba", E, 10));
    p.red << shrani << opusti << zapri;
    p.ben = zap(potrditev(f1, "ben", "ben", C, QStringLiteral("Ben:")));
    p.nerezident = zap(potrditev(f2, "nerezident", "nerezident", Brez, QStringLiteral("Nerezident")));
    p.drugi =
        zap(potrditev(f2, "drugidelodajalec", "drugidelodajalec", Brez, QStringLiteral("Drugi delodajalec")));
    p.check1 = zap(potrditev(vrstica, "Check1", "detasiran", Brez, QStringLiteral("Detaširan")));
    p.red << Tabela;
    p.aop = zap(besedilo(f1, "Oznakaaop", "oznakaaop", Brez, 10));
    return p;
}

// The row under the grid: number, names, EMŠO, sex, activity, tax number.
void vdelavci::postaviVrstico(QWidget *vrstica, QGridLayout *g0, const Polja &p)
{
    vrsticaPodNapisi(g0, vrstica,
                     {"Številka:", "Priimek:", "Ime:", "Emšo:", "Spol:", "Akt.", "Davčna številka:"},
                     {p.oznaka, p.priimek, p.ime, p.emso, p.spol, p.razmerje, p.davcna});
    g0->addWidget(p.check1, 1, 7);
}

// "Bivališče, dohodnina".
void vdelavci::postaviBivalisce(QGridLayout *g2, QWidget *f2, const Polja &p)
{
    auto *vzdrzevani = new QPushButton(QStringLiteral("&Vzdrževani člani"), f2);
    vzdrzevani->setObjectName(QStringLiteral("Command5"));
    celica(g2, 0, 0, napis(QStringLiteral("Ulica:"), f2), p.ulica);
    celica(g2, 0, 2, napis(QStringLiteral("Pošta:"), f2), p.posta,
           gumbSifranta(f2, QStringLiteral("Poste"), QStringLiteral("sifposte"), &osveziPoste));
    celica(g2, 0, 4, napis(QStringLiteral("Kraj:"), f2), p.kraj);
    celica(g2, 1, 0, napis(QStringLiteral("Telefon:"), f2), p.telefon);
    celica(g2, 1, 2, napis(QStringLiteral("Relacija:"), f2), p.relacija,
           gumbSifranta(f2, QStringLiteral("Command2"), QStringLiteral("sifrelacije"), &osveziRelacije));
    celica(g2, 1, 4, napis(QStringLiteral("Davčna izpostava:"), f2), p.izpostava,
           gumbSifranta(f2, QStringLiteral("Command1"), QStringLiteral("sifdavcne"), &osveziDavcne));
    celica(g2, 2, 0, napis(QStringLiteral("Spl.olajšava:"), f2), p.solajsava);
    celica(g2, 2, 2, napis(QStringLiteral("Oseb.olajšava:"), f2), p.oolajsava);
    celica(g2, 2, 4, napis(QStringLiteral("Pos.olajšava:"), f2), p.polajsava,
           gumbSifranta(f2, QStringLiteral("gumbolajsave"), QStringLiteral("sifolajsave"), &osveziOlajsave));
    g2->addWidget(p.nerezident, 3, 1);
    g2->addWidget(p.drugi, 3, 2, 1, 2);
    celica(g2, 3, 4, napis(QStringLiteral("Fiks.% doh.:"), f2), p.stopnja);
    celica(g2, 4, 0, napis(QStringLiteral("Krajši čas:"), f2), p.krajsi);
    g2->addWidget(vzdrzevani, 4, 5);
}

// The bank, the pay class and the work place.
void vdelavci::postaviBanko(QGridLayout *g3, QWidget *f3, const Polja &p)
{
    auto *iscistranko = new QToolButton(f3);
    iscistranko->setObjectName(QStringLiteral("Iscistranko"));
    iscistranko->setText(QStringLiteral("…"));
    iscistranko->setToolTip(QStringLiteral("Poslovni partnerji"));
    g3->addWidget(new QLabel(QStringLiteral("Banka, kateri se posredujejo podatki in TRK delavca"), f3), 0, 0,
                  1, 4);
    auto *hb = new QHBoxLayout;
    hb->addWidget(p.banka, 1);
    hb->addWidget(iscistranko);
    hb->addWidget(p.tekRac, 2);
    g3->addLayout(hb, 1, 0, 1, 4);
    celica(g3, 1, 4, napis(QStringLiteral("Banka nakazila"), f3), p.bankanak);
    celica(g3, 2, 0, napis(QStringLiteral("Tarif.razred"), f3), p.razred,
           gumbSifranta(f3, QStringLiteral("Command3"), QStringLiteral("sifrazredi"), &osveziRazrede));
    celica(g3, 2, 2, napis(QStringLiteral("BOD/Uro"), f3), p.brutoura);
    m_dopustNapis = napis(QStringLiteral("Ur dopusta"), f3);
    celica(g3, 2, 4, m_dopustNapis, p.dopust);
    celica(g3, 3, 0, napis(QStringLiteral("Bruto lani"), f3), p.brutolani);
    celica(g3, 3, 2, napis(QStringLiteral("Delovno mesto:"), f3), p.delMesto, p.dm);
    celica(g3, 3, 4, napis(QStringLiteral("Kol./Indiv. pogodba:"), f3), p.pog);
    celica(g3, 4, 0, napis(QStringLiteral("Stroškovno mesto:"), f3), p.strm,
           gumbSifranta(f3, QStringLiteral("Command4"), QStringLiteral("sifNALogi"), nullptr));
    celica(g3, 4, 2, napis(QStringLiteral("Enota:"), f3), p.enota);
    celica(g3, 4, 4, napis(QStringLiteral("Izravnava:"), f3), p.izravnava);
    celica(g3, 5, 0,
           napis(QStringLiteral("Številka mednarodne odločbe, datum:"), f3, QStringLiteral("LabelOdlocba")),
           p.mednarodna, p.datOdl);
    celica(g3, 5, 4, napis(QStringLiteral("Indeks ref.:"), f3), p.pokzneskep);
    g3->setColumnStretch(1, 1);
    g3->setColumnStretch(3, 1);
    g3->setColumnStretch(5, 1);
}

// The dates of birth and service, and the disability and registration data.
void vdelavci::postaviOsebno(QGridLayout *g1, QWidget *f1, const Polja &p)
{
    celica(g1, 0, 0, napis(QStringLiteral("Rojen:"), f1), p.rojen);
    celica(g1, 0, 2, napis(QStringLiteral("Vstop:"), f1), p.prihod);
    celica(g1, 0, 4, napis(QStringLiteral("Leta prej"), f1), p.let);
    celica(g1, 0, 6, napis(QStringLiteral("Mes.prej"), f1), p.mes);
    celica(g1, 0, 8, napis(QStringLiteral("Izstop:"), f1), p.odhod);
    g1->addWidget(p.ben, 1, 0);
    g1->addWidget(p.prispevekben, 1, 1);
    celica(g1, 1, 2, napis(QStringLiteral("Inval."), f1), p.invalid);
    celica(g1, 1, 4, napis(QStringLiteral("Registerska št."), f1, QStringLiteral("LabelRegstev")), p.regstev);
    celica(g1, 1, 6, napis(QStringLiteral("Stopnja izobr."), f1), p.izobrazba);
    celica(g1, 1, 8, napis(QStringLiteral("Ozn. Aop:"), f1), p.aop);
}
