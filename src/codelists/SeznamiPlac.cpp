// Settings of the pay-item lists: pay types, base groups, the seniority scale,
// tariff classes, supplements, deduction kinds and commuting routes.

#include "Seznami.h"
#include "SeznamiGradniki.h"

namespace codelists
{

namespace
{

Nastavitve osnovaTabele(const QString &ime, const QString &naslov, const QString &tabela,
                        const QString &kljucPolje, const QString &iskanje)
{
    return osnovaSeznama(ime, naslov, QStringLiteral("Select * from ") + tabela + QLatin1Char(' '),
                         kljucPolje, iskanje);
}

} // namespace

QList<Nastavitve> seznamiPlac()
{
    QList<Nastavitve> l;
    {
        Nastavitve n = osnovaTabele("sifvp", "ŠIFRANT VRST PROMETOV", "vp", "sifra", "najdiVP");
        const QString dn = QStringLiteral("Vnesi D-da/N-ne");
        n.stolpci = {
            stolpec("sifra", "Šifra", 495, {}, {kljuc(2)}),
            stolpec("Naziv", "Naziv", 2610, {}, {dolzina(50)}),
            stolpec("ure_proc", "Obra čun", 510, oblika::Velike,
                    {seznam("UPNMSLVDT", "Vnesi U-ure/P-procent/V-vrednost/N-nadure/M-minulo delo/S-stalnost/"
                                         "L-min.del+stalnost")}),
            stolpec("procent", "%", 510, oblika::Odstotek),
            stolpec("sk_za_doh", "Doho dnina", 555, oblika::Velike,
                    {obstaja("najdiDOH", "Šifra za dohodnino ne obstaja v šifrantu ")}),
            stolpec("sk_osnove", "Osn ova", 435, oblika::Velike,
                    {obstaja("najdiSK_OSNOV", "Osnova ne obstaja v šifrantu")}),
            stolpec("sk_prisp", "Pris pevki", 555, oblika::Velike,
                    {obstaja("najdiSK_PRISP", "Skupina prispevkov ne obstaja v šifrantu")}),
            stolpec(
                "tip", "Vrsta prej.", 555, oblika::Velike,
                {seznam("RPDNFI",
                        "Vnesi R-režija/P-proizvodnja/D-dodatki/N-nadomestila/F-refundacija/I-invalidnina")}),
            stolpec("prehrana", "Preh rana", 555, oblika::DN, {seznam("DN", dn)}),
            stolpec("prevoz", "Pre voz", 450, oblika::DN, {seznam("DN", dn)}),
            stolpec("dopust", "Dop ust", 420, oblika::DN, {seznam("DN", dn)}),
            stolpec("bon", "Boni teta", 495, {},
                    {seznam("NBSMI ", "Vnesi B-boniteta/S-stroški nad uredbo vlade/M-razlika do min.plače/"
                                      "I-nepl.izostanek/N-ni neizplačano")}),
            stolpec(
                "pretmes", "Pret. mes.", 510, {},
                {seznam("TDRNP+ ", "Vnesi R-Osnova je redn.delo pret.mes./D-red.delo in dodatki/P-posamična "
                                   "nastavitev/N-Ni pret. mesec/T-Tekoči mesec + min.delo")}),
            stolpec("m4", "M4", 420, {},
                    {seznam("RNPB ",
                            "Vnesi R-redno delo/B-bolniške/P-delo preko del.časa/N-ne prikazuje se v M4")}),
            stolpec("tock", "Točk", 660, oblika::Odstotek),
            stolpec("osnova", "Vosn ovo", 495, oblika::DN),
            stolpec("urne", "/ure", 780),
            stolpec("aoprek", "Dod. ozn.", 555, oblika::Velike),
            stolpec("aopsp", "Sifra pov.", 555, oblika::Velike),
        };
        n.stolpci[3].poravnava = Qt::AlignHCenter;
        n.stolpci[14].poravnava = Qt::AlignHCenter;
        n.velike = razen(19, {1});
        n.vejica = {3};
        // A code typed past its two characters is refused by its cell check with a word, not cut
        // while typing ("100" would be stored as "10", another pay type).
        n.dolzina = razen(19, {0, 3});
        n.vrsticGlave = 2;
        n.privzete = {{"procent", 100.0}, {"ure_proc", "U"},  {"sk_za_doh", "10"}, {"sk_prisp", "01"},
                      {"tip", "R"},       {"prehrana", true}, {"prevoz", true},    {"dopust", false},
                      {"bon", "N"},       {"pretmes", "N"},   {"m4", "R"},         {"tock", 0.0}};
        n.sirinaOkna = 9945;
        l << n;
    }
    {
        Nastavitve n =
            skupinaSeznama("sifskosnov", "OSNOVE ZA PROCENTUALNA PLAČILA",
                           "SHAPE {Select * from sk_osnov}  append ( {select sifra,naziv from vp} as rsp "
                           "relate vp to sifra), ANY(RSP.NAZIV) AS NAZ",
                           "najdiVP",
                           {stolpec("vp", "Vrsta plačila", 945, {}, {Pravilo{Pravilo::KljucObstaja}}),
                            stolpec("naz", "Naziv vrste plačila, ki se všteva v osnovo", 3165),
                            stolpec("tip", "Tip", 555), stolpec("sifra", "Osnova", 795)},
                           "Šifra ne sme biti prazna!");
        n.stolpci[2].skrit = true;
        l << n;
    }
    {
        Nastavitve n =
            osnovaTabele("siflestvica", "LESTVICA ZA MINULO DELO", "lestvica", "let", "najdiLestvico");
        Pravilo k{Pravilo::StevilcniKljuc};
        k.sporocilo = QStringLiteral("Leta že obstajo!");
        n.stolpci = {stolpec("let", "Leta", 615, oblika::Celo, {k}),
                     stolpec("min_delo", "Procent za minulo delo", 1365),
                     stolpec("stalnost", "Procent za stalnost", 1425, oblika::Zneski)};
        n.prazenKljuc = n.prazenKljucVrstica = QStringLiteral("Leta ne smejo biti prazna!");
        n.podvojen = k.sporocilo;
        n.velike = {0, 2};
        n.vejica = {1, 2};
        n.dolzina = {0};
        n.sirinaOkna = 4170;
        l << n;
    }
    {
        Nastavitve n = osnovaTabele("sifrazredi", "TARIFNI RAZREDI", "razredi", "razred", "najdiRazred");
        n.stolpci = {stolpec("razred", "Razred", 1005, {}, {kljuc(6)}),
                     stolpec("opis", "Opis", 3060, {}, {dolzina(50)}),
                     stolpec("faktor", "Faktor", 975, oblika::Zneski),
                     stolpec("vrednost", "Vrednost", 1230, oblika::Zneski)};
        n.velike = {0, 2, 3};
        n.vejica = {2, 3};
        n.dolzina = {0, 1};
        n.brezPreverjanjaPrazne = true;
        n.sirinaOkna = 6795;
        l << n;
    }
    {
        Nastavitve n = osnovaTabele("sifdodatki", "ŠIFRANT DODATKOV", "dodatki", "sifra", "najdiDodatek");
        n.stolpci = {
            stolpec("sifra", "Šifra", 780, {}, {kljuc(2)}),
            stolpec("Naziv", "Naziv", 3060, {}, {dolzina(50)}),
            stolpec("na_dan", "Znesek na dan", 1230, oblika::Zneski),
            stolpec("izracun", "Način izrač.", 780, {},
                    {seznam("1234 ", "Vnesi način izračuna 1/2/3/4 (glej navodila) ali pusti prazno!")})};
        n.velike = {0, 2, 3};
        n.vejica = {2};
        n.dolzina = {0, 1, 3};
        n.sirinaOkna = 6300;
        l << n;
    }
    {
        Nastavitve n = osnovaTabele("sifodteg", "ŠIFRANT ODTEGLJAJEV", "odteg", "sifra", "najdiOdteg");
        n.stolpci = {
            stolpec("sifra", "Šifra", 780, {}, {kljuc(2)}),
            stolpec("Naziv", "Naziv", 3390, {}, {dolzina(50)}),
            stolpec(
                "tip", "Način obračuna", 930, oblika::Velike,
                {dolzina(1),
                 seznam("12345", "Vnesi 1-%od neta,2-kredit(obroki),3-kredit(osnova),4-znesek,5-%od bruta")}),
            stolpec("olajsava", "Olajšava", 975, oblika::Velike,
                    {dolzina(1), seznam("DNS ", "Vnesi S-samoprispevek/D-druga olajsava/N-ne")})};
        n.stolpci[3].poravnava = Qt::AlignHCenter;
        n.velike = {0, 2, 3};
        n.dolzina = {0, 1, 2, 3};
        n.privzete = {{"tip", "4"}, {"olajsava", "N"}};
        n.vrsticaTudiPrazna = true;
        n.sirinaOkna = 6615;
        l << n;
    }
    {
        Nastavitve n = osnovaTabele("sifrelacije", "ŠIFRANT RELACIJ PREVOZOV DELAVCEV", "relacije",
                                    "relacija", "najdiRelacijo");
        n.stolpci = {stolpec("relacija", "Šifra", 780, {}, {kljuc(4)}),
                     stolpec("opis", "Opis", 3060, {}, {dolzina(50)}),
                     stolpec("znesekmes", "Mesečni znesek", 1230, oblika::Zneski),
                     stolpec("znesekdan", "Znesek na dan", 1230, oblika::Zneski),
                     stolpec("km", "Število kilometrov", 1230, oblika::Zneski)};
        n.velike = {0, 2, 3, 4};
        n.vejica = {2, 3, 4};
        n.dolzina = {0, 1};
        n.polnitev = {{"znesekmes", 0.0}, {"znesekdan", 0.0}, {"km", 0.0}};
        n.sirinaOkna = 8880;
        l << n;
    }
    return l;
}

} // namespace codelists
