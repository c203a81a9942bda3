// Settings of the organisation lists: municipalities, countries, work units,
// job positions, cost centres, post offices, the chart of accounts, the voucher
// account settings, and the users.

#include "Seznami.h"

namespace codelists
{

namespace
{

Nastavitve osnovni(const QString &ime, const QString &naslov, const QString &tabela,
                   const QString &kljucPolje, const QString &iskanje, Baza baza = Baza::RV)
{
    Nastavitve n;
    n.ime = ime;
    n.naslov = naslov;
    n.baza = baza;
    n.poizvedba = QStringLiteral("Select * from ") + tabela + QLatin1Char(' ');
    n.sortPolje = kljucPolje;
    n.iskanje = iskanje;
    return n;
}

// The plain member: a code and a name of 50.
Nastavitve kodaInNaziv(const QString &ime, const QString &naslov, const QString &tabela,
                       const QString &iskanje, int najvec, const QString &nazivPolje, int sirinaNaziva)
{
    Nastavitve n = osnovni(ime, naslov, tabela, QStringLiteral("sifra"), iskanje);
    n.stolpci = {stolpec("sifra", "Šifra", 780, {}, {kljuc(najvec)}),
                 stolpec(nazivPolje, "Naziv", sirinaNaziva, {}, {dolzina(50)})};
    n.velike = {0};
    n.dolzina = {0, 1};
    return n;
}

Nastavitve uporabniki(const QString &ime, const QString &naslov)
{
    Nastavitve n;
    n.ime = ime;
    n.naslov = naslov;
    n.baza = Baza::Zub;
    n.sortPolje = QStringLiteral(" ");
    n.iskanje = QStringLiteral("najdiUporabnika");
    n.stolpci = {stolpec("uporabnik", "Uporabnik", 1845), stolpec("geslo", "Geslo", 2055, oblika::Geslo),
                 stolpec("nivo", "Nivo", 825), stolpec("blagajna", "Blagajna", 930),
                 stolpec("tip", "Tip", 555)};
    n.stolpci[3].skrit = true;
    n.stolpci[4].skrit = true;
    n.velike = {0, 1, 2, 3, 4};
    n.dolzina = {0, 1, 2, 3, 4};
    n.preveriVrstico = false;
    n.noviAktiven = false;
    n.insertNovi = false;
    n.namigNovi = QStringLiteral("Novi dokunet");
    n.filterKontekst = 9;
    n.sirinaOkna = 5805;
    return n;
}

Nastavitve sifenote()
{
    Nastavitve n = kodaInNaziv("sifenote", "ŠIFRANT DELOVNIH ENOT", "enote", "najdiEnoto", 2, "Naziv", 3060);
    n.stolpci << stolpec("fond_ur", "Fond ur", 1230, oblika::Zneski)
              << stolpec("fond_urpm", "Pret. mesec", 1230, oblika::Zneski);
    n.velike = {0, 2, 3};
    n.vejica = {2};
    n.dolzina = {0, 1, 3};
    n.sirinaOkna = 6885;
    return n;
}

Nastavitve sifdelovnamesta()
{
    Nastavitve n = osnovni("sifdelovnamesta", "ŠIFRANT DELOVNIH MEST", "proDM", "dm", "prodm.dm", Baza::Zub);
    n.stolpci = {stolpec("dm", "Šifra", 780, {}, {kljuc(10)}),
                 stolpec("opis", "Naziv", 3060, {}, {dolzina(50)}),
                 stolpec("cena", "Planska vrednost ure", 1230)};
    n.velike = {0, 2};
    n.vejica = {2};
    n.dolzina = {0, 1};
    n.filterTudiPrazno = true;
    n.sirinaOkna = 5985;
    return n;
}

// The centres' list, and the same list as the employee windows open it (sifNALogi).
QList<Nastavitve> sifNAL()
{
    Nastavitve n = osnovni("sifNAL", "Šifrant stroškovnih mest/delovnih nalogov", "nalogi", "nalog",
                           QString(), Baza::Zub);
    n.stolpci = {stolpec("nalog", "Nalog/strm", 1170),
                 stolpec("opis", "Opis", 3030),
                 stolpec("Faktor", "Faktor", 960, oblika::Faktor),
                 stolpec("Faktor2", "Faktor 2", 960, oblika::Faktor),
                 stolpec("Faktor3", "Faktor 3", 960, oblika::Faktor),
                 stolpec("Rezija", "Režija", 660, oblika::DaNe("NE")),
                 stolpec("izpis", "Izpis", 660, oblika::DaNe("DA")),
                 stolpec("procentuspeha", "% Uspeha", 960, oblika::Faktor),
                 stolpec("izdelek", "Matična številka", 1515)};
    n.stolpci[7].poravnava = Qt::AlignRight;
    // A centre typed here is open, so that the employees' and the pay lines' lists offer it, also in a
    // database whose table gives no default (a server's, or a file made before the template had one).
    n.privzete = {{"status", "O"}};
    n.vejica = {2, 3, 4, 5, 6, 7, 8};
    n.dolzina = {1};
    n.starejsa = true;
    n.meni = false;
    n.noviAktiven = false;
    n.insertNovi = false;
    n.preveriPrazenKljuc = false;
    n.preveriVrstico = false;
    n.spomin = false;
    n.filterKontekst = 3;
    n.sirinaOkna = 10185;
    n.visinaOkna = 5865;
    QList<Nastavitve> l{n};
    n.ime = QStringLiteral("sifNALogi");
    n.stolpci.clear();
    n.vejica.clear();
    n.dolzina = {};
    n.spomin = true;
    n.filterKontekst = 15;
    n.sirinaOkna = 7365;
    l << n;
    return l;
}

Nastavitve sifposte()
{
    Nastavitve n =
        osnovni("sifposte", "Šifrant poštnih številk", "kraji", "Posta", "najdiKraj", Baza::Partner);
    n.stolpci = {stolpec("Posta", "Pošta", 795, {}, {{Pravilo::KljucTihoEnolicen}}),
                 stolpec("Kraj", "Kraj", 3930)};
    n.dolzina = {0, 1};
    n.starejsa = true;
    n.meni = false;
    n.noviAktiven = false;
    n.insertNovi = false;
    n.preveriVrstico = false;
    // A place name before its post code is refused without a word.
    n.prazenKljuc.clear();
    n.filterKontekst = 5;
    n.sirinaOkna = 5415;
    return n;
}

Nastavitve sifkonti()
{
    Nastavitve n = osnovni("sifkonti", "Kontni načrt", "KONTI", "KONTO", "najdiKonto", Baza::Zub);
    Pravilo k = kljuc(8, QStringLiteral("Konto že obstaja v šifrantu!"));
    k.naprej = true;
    const QString dn = QStringLiteral("Vnesi D-da/N-ne");
    auto eno = [](const QString &znaki, const QString &s) {
        return QList<Pravilo>{dolzina(1), seznam(znaki, s)};
    };
    n.stolpci = {stolpec("Konto", "Konto", 780, {}, {k, {Pravilo::Nadrejeni}}),
                 stolpec("Naziv", "Naziv", 3225, {}, {dolzina(40)}),
                 stolpec("Stran", "Stran  O/N", 540, {}, eno("ON ", "Vnesi O-obe strani,N-ne knjiži se")),
                 stolpec("Saldakonti", "Sal D/N", 465, oblika::Velike, eno("DN ", dn)),
                 stolpec("devizni", "Dev D/N", 480, oblika::Velike, eno("DN ", dn)),
                 stolpec("strmnalog", "STM/NAL D/N", 915, oblika::Velike, eno("DN ", dn))};
    n.stolpci[3].poravnava = Qt::AlignHCenter;
    for (const char *p :
         {"vnosval", "vnosstevrac", "stevdokkljuc", "stevdokveza", "obol", "rez1", "rez2", "rez3"}) {
        Stolpec s = stolpec(p, p, 780, oblika::Velike);
        s.skrit = true;
        n.stolpci << s;
    }
    n.prazenKljuc = n.prazenKljucVrstica = QStringLiteral("Konto ne sme biti prazen!");
    n.podvojen = QStringLiteral("Konto že obstaja v šifrantu!");
    n.vrsticaTudiPrazna = true;
    n.velike = razen(14, {1});
    n.dolzina = razen(14, {});
    n.namigNovi = QStringLiteral("Novi konto");
    n.sirinaOkna = 8040;
    return n;
}

Nastavitve siftem()
{
    Nastavitve n = osnovni("siftem", "NASTAVITEV KONTOV ZA TEMELJNICO", "deftem", "vk", "najdiDEFTEM");
    const QString presega = QStringLiteral("Dolžina polja presegamaksimalno dolžino! ");
    Pravilo stevilo{Pravilo::SamoStevilke};
    stevilo.sporocilo = QStringLiteral("Šifra knjižbe mora biti število!");
    auto konto = [&] {
        // A line may post one side only (the voucher skips a side without an account) where the
        // look-up finds an empty account.
        return QList<Pravilo>{dolzina(8, presega),
                              obstaja("najdiKonto", QStringLiteral("Konto ne obstaja v šifrantu!"))};
    };
    auto postrm = [&] {
        return QList<Pravilo>{
            dolzina(1, presega),
            seznam("DN ", QStringLiteral("Vnesi D-Da,se knjiži po STRM/N- Ne knjiži se po STRM"))};
    };
    n.stolpci = {
        stolpec("sifra", "Šifra", 495, {}, {stevilo, kljuc(2, "Šifra knjižbe že obstaja v šifrantu!")}),
        stolpec("opis", "Opis", 2400, {}, {dolzina(30, presega)}),
        stolpec("vbreme", "V breme konta", 975, {}, konto()),
        stolpec("vbremepostrm", "Po Stm", 510, oblika::DN, postrm()),
        stolpec("vdobro", "V dobro konta", 900, {}, konto()),
        stolpec("vdobropostrm", "Po Stm", 525, oblika::DN, postrm()),
        stolpec("oznaka", "Oznaka", 900)};
    n.stolpci[2].gumb = true;
    n.stolpci[4].gumb = true;
    n.prazenKljuc = QStringLiteral("Šifra knjizbe ne sme biti prazna!");
    n.prazenKljucVrstica = QStringLiteral("Šifra knjižbe ne sme biti prazna!");
    n.podvojen = QStringLiteral("Šifra knjižbe že obstaja v šifrantu!");
    n.velike = razen(7, {1});
    n.dolzina = razen(7, {});
    n.noviAktiven = false;
    n.insertNovi = false;
    n.namigNovi = QStringLiteral("Novi dokunet");
    n.filterKontekst = 7;
    n.filterTudiPrazno = true;
    n.polnitev = {{QStringLiteral("vbremepostrm"), false}, {QStringLiteral("vdobropostrm"), false}};
    n.sirinaOkna = 7845;
    return n;
}

} // namespace

QList<Nastavitve> seznamiOrganizacije()
{
    QList<Nastavitve> l;
    l << kodaInNaziv("sifobcine", "ŠIFRANT OBČIN", "obcine", "najdiObcino", 5, "Ime_obcine", 3120);
    l << kodaInNaziv("sifdrzave", "ŠIFRANT DRŽAV", "drzave", "najdiDrzavo", 3, "ime_drzave", 3120);
    l << sifenote();
    l << sifdelovnamesta();
    l << sifNAL();
    l << sifposte();
    l << sifkonti();
    l << siftem();
    l << uporabniki("sifuporabniki", "Šifrant uporabnikov");
    l << uporabniki("sifuporabnikiEVD", "Šifrant uporabnikov Evidence prisotnosti");
    return l;
}

} // namespace codelists
