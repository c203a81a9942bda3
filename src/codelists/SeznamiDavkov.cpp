// Settings of the tax and contribution lists.

#include "Seznami.h"
#include "SeznamiGradniki.h"

namespace codelists
{

namespace
{

Nastavitve lestvica(const QString &ime, const QString &naslov, const QString &tabela, const QString &iskanje)
{
    Nastavitve n = osnovaSeznama(ime, naslov, QStringLiteral("Select * from ") + tabela, "zg_meja", iskanje);
    Pravilo k{Pravilo::StevilcniKljuc};
    k.sporocilo = QStringLiteral("Zg.meja že obstaja v šifrantu!");
    k.pisk = true;
    n.stolpci = {stolpec("zg_meja", "Zgornja meja", 1365, oblika::Zneski, {k}),
                 stolpec("procent", "Procent", 1425, oblika::Zneski)};
    n.stolpci[0].poravnava = n.stolpci[1].poravnava = Qt::AlignRight;
    n.prazenKljuc = QStringLiteral("Zg meja ne sme biti prazna!");
    n.prazenKljucVrstica = QStringLiteral("Zgornja meja ne sme biti prazna!");
    n.podvojen = k.sporocilo;
    n.velike = {0, 1};
    n.vejica = {0, 1};
    return n;
}

} // namespace

QList<Nastavitve> seznamiDavkov()
{
    QList<Nastavitve> l;
    {
        Nastavitve n = osnovaSeznama("sifprisp", "ŠIFRANT PRISPEVKOV IN DAVKOV", "Select * from prisp ",
                                     "sifra", "najdiPrispevek");
        n.stolpci = {
            stolpec("sifra", "Šifra", 540, {}, {kljuc(2)}),
            stolpec("Naziv", "Naziv", 2910, {}, {dolzina(50)}),
            stolpec("ziro", "Žiro račun", 2580, {}, {dolzina(50)}),
            stolpec("procent", "Procent", 1230, oblika::Zneski),
            stolpec("tip", "Tip", 465, oblika::Velike,
                    {dolzina(1), seznam("123456", "Vnesi 1-iz bruta,2-na bruto,3-obč.iz bruta,4-obč.na bruto,"
                                                  "5-dohodnina,6-davek na plače")}),
            stolpec("ben", "Benef.", 615, oblika::Velike,
                    {seznam("DN ", "Vnesi D - prispevek za dobo s povečanjem/N običajni prispevek")}),
            stolpec("model", "Model", 615),
            stolpec("sklic", "Sklic", 2580),
        };
        n.stolpci[3].poravnava = Qt::AlignRight;
        n.velike = razen(8, {1});
        n.vejica = {3};
        n.dolzina = razen(8, {3});
        n.sirinaOkna = 12000;
        l << n;
    }
    {
        Nastavitve n =
            skupinaSeznama("sifskprisp", "SKUPINE PRISPEVKOV",
                           "SHAPE {Select sk_prisp.* from sk_prisp}  append ( {select * from prisp} as rsp "
                           "relate sifra_p to sifra), ANY(RSP.NAZIV) AS NAZ",
                           "najdiPrispevek",
                           {stolpec("sifra_p", "Šifra prispevka", 945, {}, {Pravilo{Pravilo::KljucObstaja}}),
                            stolpec("naz", "Naziv prispevka", 3165),
                            stolpec("placan", "Se plača", 555, {},
                                    {seznam("DN ", "Vnesi D-prispevek se plača/N-prispevek se ne plača ")}),
                            stolpec("sifra", "Skupina", 795)},
                           "Šifra prispevka ne sme biti prazna!");
        n.velike = {2};
        l << n;
    }
    {
        Nastavitve n = osnovaSeznama("sifprisprek", "ŠIFRANT PRISPEVKOV ZA DRUGA POGODBENA RAZMERJA",
                                     "Select * from prisprek ", "sifra", "najdiPRISPREK");
        Pravilo k{Pravilo::KompozitnoEnolicen};
        k.drugiStolpec = 0;
        k.najvec = 2;
        k.sporocilo = QStringLiteral("Ta šifra pri tej skupini že obstaja v šifrantu!");
        n.stolpci = {stolpec("sd", "Vrsta dohodka", 855, {}, {dolzina(2)}),
                     stolpec("sifra", "Šifra prispevka", 975, {}, {k}),
                     stolpec("Naziv", "Naziv", 2445, {}, {dolzina(30)}),
                     stolpec("aop", "AOP (REK)", 750, {}, {dolzina(5)}),
                     stolpec("aop1", "AOP (s.p.)", 525, {}, {dolzina(5)}),
                     stolpec("ziro", "Transakcijski račun", 2400, {}, {dolzina(20)}),
                     stolpec("procent", "Procent", 780, oblika::Zneski),
                     stolpec("model", "Model", 615, {}, {dolzina(2)}),
                     stolpec("sklic", "Sklic", 2580, {}, {dolzina(25)}),
                     stolpec("tip", "Tip", 465, oblika::Velike,
                             {dolzina(1), seznam("01257", "Vnesi 0-ne obračuna se,1-iz bruta,2-na bruto,"
                                                          "5-dohodnina,7-pavšal")}),
                     stolpec("zirosp", "Žiro račun (s.p)", 2400, {}, {dolzina(20)})};
        n.stolpci[4].skrit = true;
        n.stolpci[10].skrit = true;
        n.stolpci[6].poravnava = Qt::AlignRight;
        n.prazenKljuc = QStringLiteral("Škupina dajatev ne sme biti prazna!");
        n.prazenKljucVrstica = QStringLiteral("Skupina dajatev ne sme biti prazna!");
        n.velike = razen(11, {1});
        n.vejica = {6};
        n.dolzina = razen(11, {6});
        n.obveznaPolja = {QStringLiteral("sd"), QStringLiteral("sifra")};
        n.sirinaOkna = 12000;
        l << n;
    }
    {
        Nastavitve n =
            osnovaSeznama("sifdoh", "ŠIFRANT SKUPIN DOHODNINE", "Select * from doh ", "sifra", "najdiDOH");
        n.stolpci = {stolpec("sifra", "Šifra", 780, {}, {kljuc(2)}),
                     stolpec("Naziv", "Naziv", 3120, {}, {dolzina(50)}),
                     stolpec("sifraobr", "Šifra za dohodninski obrazec", 1275),
                     stolpec("REK", "Vrsta dohodka za REK obrazec", 1605)};
        n.velike = {0, 1};
        n.dolzina = {0, 1, 2, 3};
        n.vrsticGlave = 3;
        n.sirinaOkna = 7400;
        l << n;
    }
    {
        Nastavitve n = lestvica("sifdavek", "LESTVICA ZA DOHODNINO", "davek", "najdiDavek");
        l << n;
    }
    l << lestvica("sifdavekna", "DAVEK NA IZPLAČANE PLAČE", "davekna", "najdiDAVEKNA");
    {
        Nastavitve n = osnovaSeznama("sifolajsave", "ŠIFRANT DAVČNIH OLAJŠAV", "Select * from olajsave ",
                                     "sifra", "najdiOlajsavo");
        n.stolpci = {
            stolpec("sifra", "Šifra", 540, {}, {kljuc(2)}), stolpec("opis", "Opis", 3090, {}, {dolzina(50)}),
            stolpec("tip", "Tip", 420, {}, {seznam("SPO", "Vnesi S-splošna/O-osebna/P-Posebna olajšava!")}),
            stolpec("znesek", "Letni znesek", 1230, oblika::Zneski),
            stolpec("procent", "Procent", 1230, oblika::Zneski)};
        n.velike = razen(5, {1});
        n.vejica = {3, 4};
        n.dolzina = {0, 1, 2};
        n.sirinaOkna = 7200;
        l << n;
    }
    {
        Nastavitve n = osnovaSeznama("sifdavcne", "ŠIFRANT DAVČNIH IZPOSTAV", "Select * from davcne ",
                                     "sifra", "najdiIzpostavo");
        n.stolpci = {stolpec("sifra", "Šifra", 780, {}, {kljuc(6)}),
                     stolpec("Naziv", "Naziv", 3120, {}, {dolzina(50)})};
        n.velike = {0};
        n.dolzina = {0, 1};
        l << n;
    }
    return l;
}

} // namespace codelists
