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

    // Fields made in the order Enter visits them.
    QList<QWidget *> red;
    auto zap = [&](QWidget *w) {
        red << w;
        return w;
    };
    QWidget *oznaka = zap(besedilo(vrstica, "oznaka", "oznaka", E, 6));
    QWidget *priimek = zap(besedilo(vrstica, "priimek", "priimek", E, 30));
    QWidget *ime = zap(besedilo(vrstica, "ime", "ime", E, 30));
    QLineEdit *emso = besedilo(vrstica, "emso", "emso", U, 13);
    emso->setAlignment(Qt::AlignRight);
    zap(emso);
    QWidget *spol = zap(seznam(vrstica, "spol", "spol", U, {"M", "Ž"}));
    QWidget *razmerje = zap(seznam(vrstica, "razmerje", "razmerje", U, {"D", "N", "P", "Z"}));
    QWidget *davcna = zap(besedilo(vrstica, "davcna", "davcna", U, 8));
    QWidget *ulica = zap(besedilo(f2, "Ulica", "ulica", E, 30));
    QWidget *posta = zap(koda(f2, "PostneStevilke", "posta", E));
    QWidget *kraj = zap(koda(f2, "ImeKraja", "kraj", E));
    QWidget *telefon = zap(besedilo(f2, "Telefon", "telefon", E, 15));
    QWidget *relacija = zap(koda(f2, "relacija", "relacija", U));
    QWidget *izpostava = zap(koda(f2, "davcna_upravai", "davcna_upravai", U));
    QWidget *solajsava = zap(koda(f2, "solajsava", "solajsava", E));
    QWidget *oolajsava = zap(koda(f2, "oolajsava", "oolajsava", E));
    QWidget *polajsava = zap(koda(f2, "polajsava", "polajsava", E));
    QWidget *stopnja = zap(stevilo(f2, "stopnjadohodnine", "stopnjadohodnine", N, 2));
    QWidget *krajsi = zap(besedilo(f2, "skupina_prisotnost", "skupina_prisotnost", E, 3));
    QWidget *banka = zap(koda(f3, "Banka", "banka", U, -1));
    QWidget *tekRac = zap(besedilo(f3, "tek_rac", "tek_racun", E, 25));
    QWidget *bankanak = zap(koda(f3, "bankanak", "bankanak", U, -1));
    QWidget *razred = zap(koda(f3, "razred", "razred", U));
    QWidget *brutoura = zap(stevilo(f3, "brutoura", "brutoura", N, 4));
    QWidget *dopust = zap(stevilo(f3, "dopust", "dopust", Nt, 2));
    QWidget *brutolani = zap(stevilo(f3, "brutolani", "brutolani", N, 4));
    QWidget *delMesto = zap(besedilo(f3, "del_mesto", "del_mesto", U, 50));
    QWidget *dm = zap(besedilo(f3, "dm", "dm", E));
    delMesto->setMinimumWidth(110);
    dm->setMaximumWidth(60);
    QWidget *pog = zap(seznam(f3, "Pog", "pog", U, {"K", "I"}));
    QWidget *strm = zap(koda(f3, "STRM", "STRM", U, 12));
    QWidget *enota = zap(besedilo(f3, "usposobljenost", "usposobljenost", U));
    QWidget *izravnava = zap(seznam(f3, "izravnava", "izravnava", U, {"D", "N"}));
    QWidget *mednarodna = zap(besedilo(f3, "mednarodnaodlocba", "mednarodnaodlocba", U, 50));
    QWidget *datOdl = zap(datum(f3, "datumodlocbe"));
    mednarodna->setMinimumWidth(110);
    QWidget *pokzneskep = zap(stevilo(f3, "pokzneskep", "pokzneskep", N, 2));
    QWidget *rojen = zap(datum(f1, "rojstni_datum"));
    QWidget *prihod = zap(datum(f1, "prihod"));
    QWidget *let = zap(stevilo(f1, "ddizven_podjetja_let", "ddizven_podjetja_let", E, -1));
    QWidget *mes = zap(stevilo(f1, "ddizven_podjetja_mes", "ddizven_podjetja_mes", E, -1));
    QWidget *odhod = zap(datum(f1, "odhod"));
    QLineEdit *prispevekben = besedilo(f1, "prispevekben", "prispevekben", E);
    prispevekben->setFocusPolicy(Qt::ClickFocus);
    QLineEdit *invalid = stevilo(f1, "invalid", "invalid", E, -1);
    zap(invalid);
    QWidget *regstev = zap(besedilo(f1, "regstev", "regstev", E));
    QWidget *izobrazba = zap(besedilo(f1, "izobrazba", "izobrazba", E, 10));
    red << shrani << opusti << zapri;
    QWidget *ben = zap(potrditev(f1, "ben", "ben", C, QStringLiteral("Ben:")));
    QWidget *nerezident = zap(potrditev(f2, "nerezident", "nerezident", Brez, QStringLiteral("Nerezident")));
    QWidget *drugi =
        zap(potrditev(f2, "drugidelodajalec", "drugidelodajalec", Brez, QStringLiteral("Drugi delodajalec")));
    QWidget *check1 = zap(potrditev(vrstica, "Check1", "detasiran", Brez, QStringLiteral("Detaširan")));
    red << Tabela;
    QWidget *aop = zap(besedilo(f1, "Oznakaaop", "oznakaaop", Brez, 10));

    vrsticaPodNapisi(g0, vrstica,
                     {"Številka:", "Priimek:", "Ime:", "Emšo:", "Spol:", "Akt.", "Davčna številka:"},
                     {oznaka, priimek, ime, emso, spol, razmerje, davcna});
    g0->addWidget(check1, 1, 7);

    auto *vzdrzevani = new QPushButton(QStringLiteral("&Vzdrževani člani"), f2);
    vzdrzevani->setObjectName(QStringLiteral("Command5"));
    celica(g2, 0, 0, napis(QStringLiteral("Ulica:"), f2), ulica);
    celica(g2, 0, 2, napis(QStringLiteral("Pošta:"), f2), posta,
           gumbSifranta(f2, QStringLiteral("Poste"), QStringLiteral("sifposte"), &osveziPoste));
    celica(g2, 0, 4, napis(QStringLiteral("Kraj:"), f2), kraj);
    celica(g2, 1, 0, napis(QStringLiteral("Telefon:"), f2), telefon);
    celica(g2, 1, 2, napis(QStringLiteral("Relacija:"), f2), relacija,
           gumbSifranta(f2, QStringLiteral("Command2"), QStringLiteral("sifrelacije"), &osveziRelacije));
    celica(g2, 1, 4, napis(QStringLiteral("Davčna izpostava:"), f2), izpostava,
           gumbSifranta(f2, QStringLiteral("Command1"), QStringLiteral("sifdavcne"), &osveziDavcne));
    celica(g2, 2, 0, napis(QStringLiteral("Spl.olajšava:"), f2), solajsava);
    celica(g2, 2, 2, napis(QStringLiteral("Oseb.olajšava:"), f2), oolajsava);
    celica(g2, 2, 4, napis(QStringLiteral("Pos.olajšava:"), f2), polajsava,
           gumbSifranta(f2, QStringLiteral("gumbolajsave"), QStringLiteral("sifolajsave"), &osveziOlajsave));
    g2->addWidget(nerezident, 3, 1);
    g2->addWidget(drugi, 3, 2, 1, 2);
    celica(g2, 3, 4, napis(QStringLiteral("Fiks.% doh.:"), f2), stopnja);
    celica(g2, 4, 0, napis(QStringLiteral("Krajši čas:"), f2), krajsi);
    g2->addWidget(vzdrzevani, 4, 5);

    auto *iscistranko = new QToolButton(f3);
    iscistranko->setObjectName(QStringLiteral("Iscistranko"));
    iscistranko->setText(QStringLiteral("…"));
    iscistranko->setToolTip(QStringLiteral("Poslovni partnerji"));
    g3->addWidget(new QLabel(QStringLiteral("Banka, kateri se posredujejo podatki in TRK delavca"), f3), 0, 0,
                  1, 4);
    auto *hb = new QHBoxLayout;
    hb->addWidget(banka, 1);
    hb->addWidget(iscistranko);
    hb->addWidget(tekRac, 2);
    g3->addLayout(hb, 1, 0, 1, 4);
    celica(g3, 1, 4, napis(QStringLiteral("Banka nakazila"), f3), bankanak);
    celica(g3, 2, 0, napis(QStringLiteral("Tarif.razred"), f3), razred,
           gumbSifranta(f3, QStringLiteral("Command3"), QStringLiteral("sifrazredi"), &osveziRazrede));
    celica(g3, 2, 2, napis(QStringLiteral("BOD/Uro"), f3), brutoura);
    m_dopustNapis = napis(QStringLiteral("Ur dopusta"), f3);
    celica(g3, 2, 4, m_dopustNapis, dopust);
    celica(g3, 3, 0, napis(QStringLiteral("Bruto lani"), f3), brutolani);
    celica(g3, 3, 2, napis(QStringLiteral("Delovno mesto:"), f3), delMesto, dm);
    celica(g3, 3, 4, napis(QStringLiteral("Kol./Indiv. pogodba:"), f3), pog);
    celica(g3, 4, 0, napis(QStringLiteral("Stroškovno mesto:"), f3), strm,
           gumbSifranta(f3, QStringLiteral("Command4"), QStringLiteral("sifNALogi"), nullptr));
    celica(g3, 4, 2, napis(QStringLiteral("Enota:"), f3), enota);
    celica(g3, 4, 4, napis(QStringLiteral("Izravnava:"), f3), izravnava);
    celica(g3, 5, 0,
           napis(QStringLiteral("Številka mednarodne odločbe, datum:"), f3, QStringLiteral("LabelOdlocba")),
           mednarodna, datOdl);
    celica(g3, 5, 4, napis(QStringLiteral("Indeks ref.:"), f3), pokzneskep);
    g3->setColumnStretch(1, 1);
    g3->setColumnStretch(3, 1);
    g3->setColumnStretch(5, 1);

    celica(g1, 0, 0, napis(QStringLiteral("Rojen:"), f1), rojen);
    celica(g1, 0, 2, napis(QStringLiteral("Vstop:"), f1), prihod);
    celica(g1, 0, 4, napis(QStringLiteral("Leta prej"), f1), let);
    celica(g1, 0, 6, napis(QStringLiteral("Mes.prej"), f1), mes);
    celica(g1, 0, 8, napis(QStringLiteral("Izstop:"), f1), odhod);
    g1->addWidget(ben, 1, 0);
    g1->addWidget(prispevekben, 1, 1);
    celica(g1, 1, 2, napis(QStringLiteral("Inval."), f1), invalid);
    celica(g1, 1, 4, napis(QStringLiteral("Registerska št."), f1, QStringLiteral("LabelRegstev")), regstev);
    celica(g1, 1, 6, napis(QStringLiteral("Stopnja izobr."), f1), izobrazba);
    celica(g1, 1, 8, napis(QStringLiteral("Ozn. Aop:"), f1), aop);

    for (int i = 1; i < red.size(); ++i)
        setTabOrder(red[i - 1], red[i]);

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
