#include "vkadri.h"

#include "ui/GridR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

void mimo(std::initializer_list<QWidget *> polja)
{
    for (QWidget *w : polja)
        w->setFocusPolicy(Qt::ClickFocus);
}

} // namespace

vkadri::vkadri(QWidget *parent) : OknoZaposlenih(false, parent)
{
    QWidget *vrh, *dno;
    QVBoxLayout *glavni =
        zacniPostavitev(QStringLiteral("vkadri"), QStringLiteral("Vnos podatkov o zaposlenih "), &vrh, &dno);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *s1 = new QWidget;
    auto *s2 = new QWidget;
    auto *s3 = new QWidget;
    auto *s4 = new QWidget;
    SSTab1->addTab(s1, QStringLiteral("Osnovni podatki"));
    SSTab1->addTab(s2, QStringLiteral("Dodatni podatki"));
    SSTab1->addTab(s3, QStringLiteral("Delovno mesto,pogodba"));
    SSTab1->addTab(s4, QStringLiteral("Tujci - dodatno"));

    Vrstni v;
    v.red << Tabela;
    zgradiOsnovne(s1, v);
    zgradiDodatne(s2, v);
    zgradiDelovnoMesto(s3, v);
    zgradiTujce(s4, v);

    QList<QWidget *> &red = v.red;
    red << v.konec;
    for (int i = 1; i < red.size(); ++i)
        setTabOrder(red[i - 1], red[i]);
    for (QWidget *w : v.nazivi)
        w->setFocusPolicy(Qt::ClickFocus);

    glavni->addWidget(vrh);
    glavni->addWidget(Tabela, 2);
    glavni->addWidget(SSTab1, 5);
    glavni->addWidget(dno);
    resize(GridPicker::toPixels(11220) + 120, 720);

    odpri();
}

// "Osnovni podatki": fields made in the order Enter visits them.
void vkadri::zgradiOsnovne(QWidget *s1, Vrstni &v)
{
    QGridLayout *g0, *g1, *g2, *g3, *g5;
    auto *vrstica = new QWidget(s1);
    g0 = new QGridLayout(vrstica);
    g0->setContentsMargins(0, 0, 0, 0);
    QGroupBox *f2 = okvir("Frame2", QStringLiteral("Stalno bivališče"), s1, &g2);
    QGroupBox *f3 = okvir("Frame3", QStringLiteral("Podatki za izračun plače in dohodnino"), s1, &g3);
    QGroupBox *f5 = okvir("Frame5", QStringLiteral("Podatki za nakazilo plače "), s1, &g5);
    QGroupBox *f1 =
        okvir("Frame1", QStringLiteral("Vstop v podjetje, delovna doba pred vstopom, izstop "), s1, &g1);

    auto zap = [&](QWidget *w) {
        v.red << w;
        return w;
    };
    QWidget *oznaka = zap(besedilo(vrstica, "oznaka", "oznaka", E, 6));
    QWidget *priimek = zap(besedilo(vrstica, "priimek", "priimek", E, 30));
    QWidget *ime = zap(besedilo(vrstica, "ime", "ime", E, 30));
    QLineEdit *emso = besedilo(vrstica, "emso", "emso", U, 13);
    emso->setAlignment(Qt::AlignRight);
    zap(emso);
    QWidget *davcna = zap(besedilo(vrstica, "davcna", "davcna", U, 8));
    QCheckBox *nerezident =
        potrditev(vrstica, "nerezident", "nerezident", Brez, QStringLiteral("Nerezident"));
    QCheckBox *idTujca =
        potrditev(vrstica, "davcnajeIDtujca", QString(), Brez, QStringLiteral("DŠ je IDtujca"));
    mimo({nerezident, idTujca});
    QWidget *razmerje = zap(seznam(vrstica, "razmerje", "razmerje", U, {"D", "N", "P", "Z"}));
    QWidget *ulica = zap(besedilo(f2, "Ulica", "ulica", E, 30));
    QWidget *posta = zap(koda(f2, "PostneStevilke", "posta", E));
    QWidget *kraj = zap(koda(f2, "ImeKraja", "kraj", E));
    QWidget *telefon = zap(besedilo(f2, "Telefon", "telefon", E, 15));
    QWidget *relacija = zap(koda(f2, "relacija", "relacija", U));
    QWidget *obcina = zap(koda(f2, "obcina", "obcina", U));
    QWidget *drzava = zap(koda(f2, "drzava", "drzava", U));
    QWidget *drzavljanstvo = zap(besedilo(f2, "drzavljanstvo", "drzavljanstvo", U, 30));
    QWidget *pog = zap(seznam(f3, "Pog", "pog", U, {"K", "I"}));
    QWidget *razred = zap(koda(f3, "razred", "razred", U));
    QWidget *brutoura = zap(stevilo(f3, "brutoura", "brutoura", N, 4));
    QWidget *brutolani = zap(stevilo(f3, "brutolani", "brutolani", N, 4));
    QWidget *pokzneskep = zap(stevilo(f3, "pokzneskep", "pokzneskep", N, 2));
    QWidget *letoosnove = zap(besedilo(f3, "letoosnove", "letoosnove", E, 4));
    QWidget *strm = zap(koda(f3, "STRM", "STRM", U, 12));
    QWidget *izpostava = zap(koda(f3, "davcna_upravai", "davcna_upravai", U));
    QWidget *solajsava = zap(koda(f3, "solajsava", "solajsava", E));
    QWidget *oolajsava = zap(koda(f3, "oolajsava", "oolajsava", E));
    QWidget *polajsava = zap(koda(f3, "polajsava", "polajsava", E));
    QWidget *stopnja = zap(stevilo(f3, "stopnjadohodnine", "stopnjadohodnine", N, 2));
    QWidget *krajsi = zap(besedilo(f3, "skupina_prisotnost", "skupina_prisotnost", E, 3));
    QWidget *banka = zap(koda(f5, "Banka", "banka", U, -1));
    QWidget *tekRac = zap(besedilo(f5, "tek_rac", "tek_racun", E, 25));
    QWidget *bankanak = zap(koda(f5, "bankanak", "bankanak", U, -1));
    QWidget *prihod = zap(datum(f1, "prihod"));
    QWidget *let = zap(stevilo(f1, "ddizven_podjetja_let", "ddizven_podjetja_let", E, -1));
    QWidget *mes = zap(stevilo(f1, "ddizven_podjetja_mes", "ddizven_podjetja_mes", E, -1));
    QWidget *dni = zap(stevilo(f1, "ddizven_podjetja_dni", "ddizven_podjetja_dni", E, -1));
    QWidget *odhod = zap(datum(f1, "odhod"));
    v.red << shrani << opusti << zapri;

    QLineEdit *obcinanaziv = naziv(f2, "obcinanaziv");
    QLineEdit *drzavanaziv = naziv(f2, "drzavanaziv");
    QCheckBox *drugi = potrditev(f3, "drugidelodajalec", "drugidelodajalec", Brez,
                                 QStringLiteral("Podjetje je drugi delodajalec"));
    auto *vzdrzevani = new QPushButton(QStringLiteral("&Vzdrževani člani"), f3);
    vzdrzevani->setObjectName(QStringLiteral("Command5"));
    auto *iscistranko = new QToolButton(f5);
    iscistranko->setObjectName(QStringLiteral("Iscistranko"));
    iscistranko->setText(QStringLiteral("…"));
    iscistranko->setToolTip(QStringLiteral("Poslovni partnerji"));

    vrsticaPodNapisi(g0, vrstica, {"Številka:", "Priimek:", "Ime:", "Emšo:", "Davčna številka:", "Aktiven:"},
                     {oznaka, priimek, ime, emso, davcna, razmerje});
    g0->addWidget(nerezident, 0, 6);
    g0->addWidget(idTujca, 1, 6);

    celica(g1, 0, 0, QStringLiteral("Datum vstopa:"), prihod);
    celica(g1, 0, 2, QStringLiteral("Let prej"), let);
    celica(g1, 0, 4, QStringLiteral("Mes.prej"), mes);
    celica(g1, 0, 6, QStringLiteral("Dni prej"), dni);
    celica(g1, 0, 8, QStringLiteral("Datum Izstopa:"), odhod);

    celica(g2, 0, 0, QStringLiteral("Ulica:"), ulica);
    celica(g2, 0, 2, QStringLiteral("Pošta:"), posta,
           gumbSifranta(f2, QStringLiteral("Poste"), QStringLiteral("sifposte"), &osveziPoste));
    celica(g2, 1, 0, QStringLiteral("Kraj:"), kraj);
    celica(g2, 1, 2, QStringLiteral("Telefon:"), telefon);
    celica(g2, 2, 0, QStringLiteral("Relacija:"), relacija,
           gumbSifranta(f2, QStringLiteral("gumbrelacije"), QStringLiteral("sifrelacije"), &osveziRelacije));
    celica(g2, 2, 2, QStringLiteral("Občina:"), obcina,
           gumbSifranta(f2, QStringLiteral("obcine"), QStringLiteral("sifobcine"), &osveziObcine),
           obcinanaziv);
    celica(g2, 3, 0, QStringLiteral("Država:"), drzava,
           gumbSifranta(f2, QStringLiteral("drzave"), QStringLiteral("sifdrzave"), &osveziDrzave),
           drzavanaziv);
    celica(g2, 3, 2, QStringLiteral("Državljanstvo:"), drzavljanstvo);
    g2->setColumnStretch(1, 1);
    g2->setColumnStretch(3, 1);

    celica(g3, 0, 0, QStringLiteral("Kol./Indiv. pogodba:"), pog);
    celica(g3, 0, 2, QStringLiteral("Tarif.razred"), razred,
           gumbSifranta(f3, QStringLiteral("gumbrazredi"), QStringLiteral("sifrazredi"), &osveziRazrede));
    celica(g3, 0, 4, QStringLiteral("BOD/Uro"), brutoura);
    celica(g3, 1, 0, QStringLiteral("BOD/Uro-refundacije"), brutolani);
    celica(g3, 1, 2, QStringLiteral("Indeks za ref.:"), pokzneskep);
    celica(g3, 1, 4, QStringLiteral("Leto osnove:"), letoosnove);
    celica(g3, 2, 0, QStringLiteral("Stroškovno mesto:"), strm,
           gumbSifranta(f3, QStringLiteral("gumbnalogi"), QStringLiteral("sifNALogi"), nullptr));
    celica(g3, 2, 2, QStringLiteral("Davčna   izpostava"), izpostava,
           gumbSifranta(f3, QStringLiteral("gumbdavcne"), QStringLiteral("sifdavcne"), &osveziDavcne));
    celica(g3, 2, 4, QStringLiteral("Fiks.% doh.:"), stopnja);
    celica(g3, 3, 0, QStringLiteral("Splošna olajš. (rezidenti):"), solajsava);
    celica(g3, 3, 2, QStringLiteral("Osebna olajš. (starost):"), oolajsava);
    celica(g3, 3, 4, QStringLiteral("Posebna olajš.  (otroci):"), polajsava,
           gumbSifranta(f3, QStringLiteral("gumbolajsave"), QStringLiteral("sifolajsave"), &osveziOlajsave));
    g3->addWidget(drugi, 4, 0, 1, 2);
    celica(g3, 4, 2, QStringLiteral("Krajši čas     (ur tedensko):"), krajsi);
    g3->addWidget(vzdrzevani, 4, 5);

    g5->addWidget(new QLabel(QStringLiteral("Banka, kateri se posredujejo podatki in TRK delavca"), f5), 0, 0,
                  1, 3);
    g5->addWidget(banka, 1, 0);
    g5->addWidget(iscistranko, 1, 1);
    g5->addWidget(tekRac, 1, 2);
    g5->addWidget(new QLabel(QStringLiteral("Banka nakazila"), f5), 0, 3);
    g5->addWidget(bankanak, 1, 3);
    g5->setColumnStretch(2, 1);

    auto *l1 = new QVBoxLayout(s1);
    l1->setContentsMargins(4, 4, 4, 4);
    l1->setSpacing(3);
    l1->addWidget(vrstica);
    l1->addWidget(f1);
    l1->addWidget(f2);
    l1->addWidget(f3);
    l1->addWidget(f5);
    l1->addStretch(1);

    v.konec << obcinanaziv << drzavanaziv << drugi;
    v.nazivi << obcinanaziv << drzavanaziv;
}

// "Dodatni podatki"
void vkadri::zgradiDodatne(QWidget *s2, Vrstni &v)
{
    auto zap = [&](QWidget *w) {
        v.red << w;
        return w;
    };
    QGridLayout *g6, *g13, *g8, *g10, *g9;
    QGroupBox *f6 = okvir("Frame6", QStringLiteral("Osebni podatki "), s2, &g6);
    QGroupBox *f13 = okvir("Frame13", QStringLiteral("Začasno bivališče"), s2, &g13);
    QGroupBox *f8 =
        okvir("Frame8", QStringLiteral("Invalidnost, Dopolnilno delo - drugi delodajalec"), s2, &g8);
    QGroupBox *f10 = okvir("Frame10", QStringLiteral("Ostale posebnosti "), s2, &g10);
    QGroupBox *f9 = okvir("Frame9", QStringLiteral("Dopust"), s2, &g9);
    QWidget *rojen = zap(datum(f6, "rojstni_datum"));
    QWidget *rkraj = zap(besedilo(f6, "rojstni_kraj", "rojstni_kraj", E, 50));
    QWidget *rdrzava = zap(koda(f6, "drzava_rojstva", "drzava_rojstva", E));
    QLineEdit *rdrzavanaziv = naziv(f6, "rdrzavanaziv");
    QWidget *spol = zap(seznam(f6, "spol", "spol", U, {"M", "Ž"}));
    QWidget *regstev = zap(besedilo(f6, "regstev", "regstev", E));
    QWidget *zulica = zap(besedilo(f13, "zulica", "zulica", E, 30));
    QWidget *zposta = zap(koda(f13, "zposta", "zposta", E));
    QWidget *zkraj = zap(besedilo(f13, "zkraj", "zkraj", E, 30));
    QWidget *zobcina = zap(koda(f13, "zobcina", "zobcina", E));
    QLineEdit *zobcinanaziv = naziv(f13, "zobcinanaziv");
    QWidget *zdrzava = zap(koda(f13, "zdrzava", "zdrzava", E));
    QLineEdit *zdrzavanaziv = naziv(f13, "zdrzavanaziv");
    QWidget *jeinvalid = zap(potrditev(f8, "jeinvalid", "jeinvalid", E, QStringLiteral("Je invalid")));
    QWidget *stopnjaInv = zap(stevilo(f8, "stopnjainvalidnosti", "stopnjainvalidnosti", N, -1));
    QLineEdit *invalid = stevilo(f8, "invalid", "invalid", N, -1);
    invalid->setReadOnly(true);
    mimo({invalid});
    QWidget *opisInv = zap(besedilo(f8, "opisinvalidnosti", "opisinvalidnosti", E, 50));
    QWidget *upokojen =
        zap(potrditev(f8, "jeupokojen", "jeupokojen", E, QStringLiteral("Je delno upokojen")));
    QWidget *dopolnilno = zap(potrditev(f8, "dopolnilnodelo", "dopolnilnodelo", E,
                                        QStringLiteral("Opravlja dopolnilno delo pri drugem delodajalcu")));
    QWidget *ddIme = zap(besedilo(f8, "ddelodajalecime", "ddelodajalecime", E, 50));
    QWidget *ddMat = zap(besedilo(f8, "ddelodajalecmaticna", "ddelodajalecmaticna", E, 30));
    QWidget *ddUlica = zap(besedilo(f8, "ddelodajaleculica", "ddelodajaleculica", E, 30));
    QWidget *ddPosta = zap(koda(f8, "ddelodajalecposta", "ddelodajalecposta", E));
    QWidget *ddKraj = zap(besedilo(f8, "ddelodajaleckraj", "ddelodajaleckraj", E, 30));
    QWidget *nadKvoto =
        zap(potrditev(f8, "jeinvalidnadkvoto", QString(), E, QStringLiteral("Je invalid nad kvoto")));
    QWidget *izravnava = zap(seznam(f10, "izravnava", "izravnava", U, {"D", "N"}));
    QWidget *ben = zap(potrditev(f10, "ben", "ben", C, QStringLiteral("Beneficirana doba")));
    QWidget *prispevekben = zap(besedilo(f10, "prispevekben", "prispevekben", E));
    QWidget *aop = zap(besedilo(f10, "Oznakaaop", "oznakaaop", E, 10));
    QWidget *lanski = zap(stevilo(f9, "lanskidopust", "lanskidopust", N, 2));
    QWidget *letni = zap(stevilo(f9, "letnidopust", "letnidopust", N, 2));
    QWidget *dopust = zap(stevilo(f9, "dopust", "dopust", Nt, 2));
    predajShrani(dopust);

    celica(g6, 0, 0, QStringLiteral("Datum Rojstva:"), rojen);
    celica(g6, 0, 2, QStringLiteral("Kraj Rojstva:"), rkraj);
    celica(g6, 1, 0, QStringLiteral("Država Rojstva:"), rdrzava,
           gumbSifranta(f6, QStringLiteral("drzaver"), QStringLiteral("sifdrzave"), &osveziDrzave),
           rdrzavanaziv);
    celica(g6, 1, 2, QStringLiteral("Spol:"), spol);
    celica(g6, 2, 0, QStringLiteral("Registerska št."), regstev);
    g6->setColumnStretch(3, 1);
    celica(g13, 0, 0, QStringLiteral("Ulica:"), zulica);
    celica(g13, 0, 2, QStringLiteral("Pošta:"), zposta,
           gumbSifranta(f13, QStringLiteral("postez"), QStringLiteral("sifposte"), &osveziPoste));
    celica(g13, 0, 4, QStringLiteral("Kraj:"), zkraj);
    celica(g13, 1, 0, QStringLiteral("Občina:"), zobcina,
           gumbSifranta(f13, QStringLiteral("obcinez"), QStringLiteral("sifobcine"), &osveziObcine),
           zobcinanaziv);
    celica(g13, 1, 2, QStringLiteral("Država:"), zdrzava,
           gumbSifranta(f13, QStringLiteral("drzavez"), QStringLiteral("sifdrzave"), &osveziDrzave),
           zdrzavanaziv);
    g8->addWidget(jeinvalid, 0, 0, 1, 2);
    celica(g8, 0, 2, QStringLiteral("Stopnja invalidnosti:"), stopnjaInv);
    g8->addWidget(nadKvoto, 0, 4);
    g8->addWidget(invalid, 0, 5);
    celica(g8, 1, 0, QStringLiteral("Opis invalidnosti:"), opisInv);
    g8->addWidget(upokojen, 1, 2, 1, 2);
    g8->addWidget(dopolnilno, 1, 4, 1, 2);
    celica(g8, 2, 0, QStringLiteral("Drugi delodajalec:  "), ddIme);
    celica(g8, 2, 2, QStringLiteral("Matična številka:"), ddMat);
    celica(g8, 3, 0, QStringLiteral("Ulica:"), ddUlica);
    celica(g8, 3, 2, QStringLiteral("Pošta:"), ddPosta,
           gumbSifranta(f8, QStringLiteral("postedd"), QStringLiteral("sifposte"), &osveziPoste));
    celica(g8, 3, 4, QStringLiteral("Kraj:"), ddKraj);
    celica(g10, 0, 0, QStringLiteral("Izravnava ur:"), izravnava);
    g10->addWidget(ben, 0, 2);
    celica(g10, 0, 3, QStringLiteral("Šifra  prispevka:"), prispevekben);
    celica(g10, 0, 5, QStringLiteral("Dodatna šifra:"), aop);
    celica(g9, 0, 0, QStringLiteral("Ostanek lanskega dopusta:"), lanski);
    celica(g9, 0, 2, QStringLiteral("Letni dopust:"), letni);
    g9->addWidget(m_dopustNapis = napis(QStringLiteral("Skupaj ur dopusta:"), f9), 0, 4);
    g9->addWidget(dopust, 0, 5);
    auto *l2 = new QVBoxLayout(s2);
    l2->setContentsMargins(4, 4, 4, 4);
    for (QWidget *f : {f6, f13, f8, f10, f9})
        l2->addWidget(f);
    l2->addStretch(1);

    v.nazivi << rdrzavanaziv << zobcinanaziv << zdrzavanaziv;
}

// "Delovno mesto,pogodba"
void vkadri::zgradiDelovnoMesto(QWidget *s3, Vrstni &v)
{
    auto zap = [&](QWidget *w) {
        v.red << w;
        return w;
    };
    QGridLayout *g7, *g11;
    QGroupBox *f7 =
        okvir("Frame7", QStringLiteral("Delovno mesto, izobrazba, drugi podatki o pogodbi "), s3, &g7);
    QGroupBox *f11 = okvir("Frame11", QStringLiteral("Posebni podatki"), s3, &g11);
    QWidget *delMesto = zap(besedilo(f7, "del_mesto", "del_mesto", U, 50));
    QWidget *dm = zap(besedilo(f7, "dm", "dm", E));
    dm->setMaximumWidth(80);
    QWidget *enota = zap(besedilo(f7, "usposobljenost", "usposobljenost", U));
    QWidget *detasiran = zap(potrditev(f7, "detasiran", "detasiran", E, QStringLiteral("Detaširan")));
    QWidget *izobrazba = zap(besedilo(f7, "izobrazba", "izobrazba", E, 10));
    QWidget *izobrazbao = zap(besedilo(f7, "izobrazbao", "izobrazbao", E, 50));
    QWidget *strokovna =
        zap(besedilo(f7, "stopnjastrokovneusposobljenosti", "stopnjastrokovneusposobljenosti", E, 50));
    QWidget *poklic = zap(besedilo(f7, "poklicnaziv", "poklicnaziv", E, 50));
    QWidget *datPog = zap(datum(f7, "datumpogodbe"));
    QWidget *vrstaPog = zap(besedilo(f7, "vrstapogodbe", "vrstapogodbe", E, 50));
    QWidget *klavzula = zap(potrditev(f7, "konkurencnaklavzula", "konkurencnaklavzula", E,
                                      QStringLiteral("Ima konkurenčno klavzulo")));
    QWidget *delRazmerje = zap(seznam(f7, "delovnorazmerje", "delovnorazmerje", E, {"1", "2"}));
    QWidget *razlog = zap(besedilo(f7, "razlogzadolocencas", "razlogzadolocencas", E, 50));
    QWidget *razporeditev = zap(besedilo(f7, "razporeditevdelcasa", "razporeditevdelcasa", E, 50));
    QWidget *urTed = zap(stevilo(f7, "urtedensko", "urtedensko", N, -1, 10));
    QWidget *krajDela = zap(besedilo(f7, "krajdela", "krajdela", E, 50));
    QWidget *vzrok = zap(besedilo(f7, "vzrok_odhoda", "vzrok_odhoda", E, 50));
    QWidget *nacin = zap(besedilo(f7, "nacinprenehanja", "nacinprenehanja", E, 50));
    QWidget *opombe = zap(vecvrsticno(s3, "opombe", "opombe", 50));
    celica(g7, 0, 0, QStringLiteral("Delovno mesto:"), delMesto, nullptr, dm);
    celica(g7, 0, 2, QStringLiteral("Enota:"), enota, detasiran);
    celica(g7, 1, 0, QStringLiteral("Stopnja izobr."), izobrazba);
    celica(g7, 1, 2, QStringLiteral("Naziv izobrazbe:"), izobrazbao);
    celica(g7, 2, 0, QStringLiteral("Stopnja strokovne usposobljenosti:"), strokovna);
    celica(g7, 2, 2, QStringLiteral("Poklic:"), poklic);
    celica(g7, 3, 0, QStringLiteral("Datum pogodbe:"), datPog);
    celica(g7, 3, 2, QStringLiteral("Vrsta pogodbe:"), vrstaPog);
    g7->addWidget(klavzula, 4, 1);
    celica(g7, 4, 2, QStringLiteral("Delovno razmerje:"), delRazmerje, nullptr,
           new QLabel(QStringLiteral("1-nedoločen čas 2-določen čas"), f7));
    celica(g7, 5, 0, QStringLiteral("Razlog za določen čas:"), razlog);
    celica(g7, 5, 2, QStringLiteral("Razporeditev delovnega časa:"), razporeditev);
    celica(g7, 6, 0, QStringLiteral("Ur tedensko:"), urTed);
    celica(g7, 6, 2, QStringLiteral("Kraj dela:"), krajDela);
    celica(g7, 7, 0, QStringLiteral("Vzrok odhoda:"), vzrok);
    celica(g7, 7, 2, QStringLiteral("Način prenehanja delovnega razmerja:"), nacin);
    g7->setColumnStretch(1, 1);
    g7->setColumnStretch(3, 1);
    const char *posebni[] = {"Detaš.javni uslužbenec", "Na ladji dolge plovbe", "Sofinanciran (nad 55 let)",
                             "Sofinanciran (Vis.šola)", "Po predpisih PIZ"};
    for (int i = 0; i < 5; ++i) {
        QCheckBox *c = potrditev(f11, "posebnipodatki", QString(), Brez, QString::fromUtf8(posebni[i]));
        c->setProperty("index", i);
        g11->addWidget(c, 0, i);
        v.konec << c;
    }
    auto *l3 = new QVBoxLayout(s3);
    l3->setContentsMargins(4, 4, 4, 4);
    l3->addWidget(f7);
    l3->addWidget(f11);
    l3->addWidget(new QLabel(QStringLiteral("Opombe, dodatni podatki:"), s3));
    opombe->setMaximumHeight(60);
    l3->addWidget(opombe);
    l3->addStretch(1);
}

// "Tujci - dodatno"
void vkadri::zgradiTujce(QWidget *s4, Vrstni &v)
{
    auto zap = [&](QWidget *w) {
        v.red << w;
        return w;
    };
    QGridLayout *g14, *g12;
    QGroupBox *f14 = okvir(
        "Frame14", QStringLiteral("Davčne ugodnosti po mednarodni pogodbi  (če jih uveljavlja) "), s4, &g14);
    QGroupBox *f12 = okvir("Frame12", QStringLiteral("Delovno dovoljenje"), s4, &g12);
    QWidget *mednarodna = zap(besedilo(f14, "mednarodnaodlocba", "mednarodnaodlocba", U, 50));
    QWidget *druga = zap(besedilo(f14, "drugapogodba", "drugapogodba", U, 50));
    QWidget *datOdl = zap(datum(f14, "datumodlocbe"));
    QWidget *vrstaDov = zap(besedilo(f12, "vrstadeldovoljenja", "vrstadeldovoljenja", E, 50));
    QWidget *izdaja = zap(datum(f12, "datumizdajedeldovoljenja"));
    QWidget *iztek = zap(datum(f12, "datumiztekadeldovoljenja"));
    QWidget *stevDov = zap(besedilo(f12, "stevilkadeldovoljenja", "stevilkadeldovoljenja", E, 50));
    QWidget *organ = zap(besedilo(f12, "organizdajedeldovoljenja", "organizdajedeldovoljenja", E, 50));
    predajShrani(organ);
    celica(g14, 0, 0, QStringLiteral("Štev.mednarodne pogodbe:"), mednarodna);
    celica(g14, 0, 2, QStringLiteral("Datum:"), datOdl);
    celica(g14, 1, 0, QStringLiteral("Druga pogodba:"), druga);
    celica(g12, 0, 0, QStringLiteral("Vrsta delovnega dovoljenja:"), vrstaDov);
    celica(g12, 1, 0, QStringLiteral("Datum izdaje dovoljenja:"), izdaja);
    celica(g12, 1, 2, QStringLiteral("Datum izteka dovoljenja:"), iztek);
    celica(g12, 2, 0, QStringLiteral("Številka del. dovoljenja:"), stevDov);
    celica(g12, 3, 0, QStringLiteral("Organ izdaje dovoljenja:"), organ);
    g12->setColumnStretch(1, 1);
    g14->setColumnStretch(1, 1);
    auto *l4 = new QVBoxLayout(s4);
    l4->setContentsMargins(4, 4, 4, 4);
    l4->addWidget(f14);
    l4->addWidget(f12);
    l4->addStretch(1);
}
