#include "Meni.h"

namespace app
{

const QList<MeniVnos> &menijskaVrstica()
{
    static const QList<MeniVnos> m = {
        {"", "Datoteka", "&Datoteka", ""},
        {"", "Sifranti", "&Šifranti", ""},
        {"", "vnosi", "&Vnosi in obračun", ""},
        {"", "izpisi", "&Izpisi", ""},
        {"", "Pomoč", "&Pomoč", ""},
    };
    return m;
}

const QList<MeniVnos> &meniVnosi()
{
    static const QList<MeniVnos> m = {
        // Datoteka (the company entries and the exit are added by the main window)
        {"Datoteka", "vzdrževanje", "&Vzdrževanje", ""},
        {"Datoteka", "ponastavi2012", "Ponastavitev lestvic in olajšav 2012", ""},
        {"Datoteka", "izpis_prijav", "Izpis prijav", "Izpislog"},
        {"Datoteka", "zakljucki", "&Brisanje podatkov", "FrmOTV"},
        {"Datoteka", "DBpart", "&Včitanje partnerjev iz DOS", ""},
        {"Datoteka", "kadri", "Vnos delavcev-stari", "vdelavci"},
        {"Datoteka", "mnuPrenosprometa", "&Prenos prometa", "PrenosPrometa"},
        // Šifranti
        {"Sifranti", "zap", "&Podatki o zaposlenih", ""},
        {"zap", "zaposleni", "&Osnovni podatki zaposlenih", ""},
        {"zap", "procentizap", "&Stimulacije,ocenitve", "sifdelproc"},
        {"zap", "tarifni", "&Tarifni razredi", "sifrazredi"},
        {"zap", "uvozzap", "&Uvoz zaposlenih", "uvozdelavcev"},
        {"Sifranti", "krm", "&Krmiljenje obračuna", ""},
        {"krm", "vrsteprometov", "&Vrste prometov", "sifvp"},
        {"krm", "osnove", "&Osnove", "sifskosnov"},
        {"krm", "minulo", "&Minulo delo, stalnost", "siflestvica"},
        {"Sifranti", "pr", "&Prispevki in davki", ""},
        {"pr", "prispevki", "&Šifrant prispevkov", "sifprisp"},
        {"pr", "skupprisp", "Skupine &prispevkov", "sifskprisp"},
        {"pr", "supinedoh", "&Skupine dohodnine", "sifdoh"},
        {"pr", "lestvicadoh", "&Lestvica dohodnine", "sifdavek"},
        {"pr", "davekna", "&Davek na izplačane plače", "sifdavekna"},
        {"pr", "izpostave", "Šifrant davčnih &izpostav", "sifdavcne"},
        {"pr", "sirant_olajsav", "Šifrant davčnih &olajšav", "sifolajsave"},
        {"Sifranti", "do", "&Dodatki in odtegljaji", ""},
        {"do", "dodatki", "&Dodatki", "sifdodatki"},
        {"do", "odtegljaji", "&Odtegljaji", "sifodteg"},
        {"do", "ralacije", "&Relacije - prevozi", "sifrelacije"},
        {"Sifranti", "kontni", "&Kontni plan", "sifkonti"},
        {"Sifranti", "strm", "&Stroškovna mesta", "sifNAL"},
        {"Sifranti", "delovneenote", "Delovne enote", "sifenote"},
        {"Sifranti", "delm", "Delovna mesta", "sifdelovnamesta"},
        {"Sifranti", "mnuvzdrzecani", "&Vzdrževani člani", "sifvzdrzevani"},
        {"Sifranti", "Stranke", "&Banke in kreditodajalci", ""},
        {"Stranke", "Vnosstrank", "&Vnos in ažuriranje", "sifStranke"},
        {"Stranke", "Skupine", "&Skupine", "sifskupine"},
        {"Stranke", "poste", "&Pošte", "sifposte"},
        {"Stranke", "mnupartizp", "&Izpis", "Izpis_part", true},
        {"Sifranti", "podatkiopodjetju", "&Podatki o podjetju", "Vmaticni"},
        {"Sifranti", "mnuUporabniki", "&Uporabniki", "sifuporabniki"},
        {"Sifranti", "uporabnikiEVD", "Uporabniki Evidence prisotnosti", "sifuporabnikiEVD"},
        // Vnosi in obračun
        {"vnosi", "vnosplacil", "Vnos obračunskih &podatkov", "FRMVNOSUR"},
        {"vnosi", "vnosodt", "&Vnos odtegljajev", "vodtegljaji"},
        {"vnosi", "obracuni", "&Obračuni", "Obracun"},
        {"vnosi", "mnuPregledprometa", "Pregled prome&ta", "frmpregpromet"},
        {"vnosi", "neto_bruto", "Preračun iz &neta", "netobruto"},
        {"vnosi", "aplacila", "&Skupinski vnos plačil", "avtomvp"},
        {"vnosi", "adodatki", "Skupinski vnos dodatkov", "avtomdod"},
        {"vnosi", "avtomatskidvig", "Avtomatski dvig urnih postavk", "avtomdvig"},
        {"vnosi", "mnutelmo", "Prenos ur iz DN", "avtodnvp"},
        {"vnosi", "prenospris", "Prenos ur iz prisotnosti", "avtompris"},
        {"vnosi", "popdoh", "Popravek dohodnine", "sifpopdoh"},
        {"vnosi", "dodatno_pokojninsko", "Dodatno pokojninsko zav.", ""},
        {"dodatno_pokojninsko", "odpskupni", "Vnos skupnih podatkov", "sifpokskupni"},
        {"dodatno_pokojninsko", "odpzav", "Vnos podatkov zavarovancev", "vpok"},
        {"dodatno_pokojninsko", "Odppregled", "Pregled obračunanih podatkov", "sifpokpregled"},
        {"vnosi", "prejmki", "Izplačila po pogodbah", ""},
        {"prejmki", "rek2", "Vnos in izpis izplačil po pogodbah", "vrek2"},
        {"prejmki", "prisprek2", "Definiranje davkov in prispevkov", "sifprisprek"},
        {"prejmki", "virrek2", "Priprava virmanov ", "priprarek2"},
        {"vnosi", "drugistroski", "Drugi stroški", "vdrugistroski"},
        // Izpisi
        {"izpisi", "izplacilne_list", "&Izplačilne liste", "Izpisizpl", true},
        {"izpisi", "podpisna_lista", "&Podpisna lista", "Izpispodp", true},
        {"izpisi", "seznam", "&Seznam prejemkov ", "Izpissez", true},
        {"izpisi", "izpisi_obracuna", "Izpis obračuna", ""},
        {"izpisi_obracuna", "rek1", "REK1", "Izpisrek1", true},
        {"izpisi_obracuna", "ibracun_davka", "Obračun davka", "Izpisdavka", true},
        {"izpisi_obracuna", "poracun_davka", "Preračun davka na plače", "pordavka"},
        {"izpisi_obracuna", "obrazec_1", "Obrazec 1", "Izpisobr1", true},
        {"izpisi_obracuna", "pisiobrazec3", "Obrazec 3 (za regres)", "Izpisobr3", true},
        {"izpisi_obracuna", "rekapitulacija", "Rekapitulacija", "Izpisrekap", true},
        {"izpisi", "seznami", "Seznami nakazil za banke", ""},
        {"seznami", "seznamnakazil", "Izpis seznamov nakazil za banke", "Izpisspiska", true},
        {"seznami", "nakazilanadisketo", "Nakazila za NKBM (stari format)", "Izpisdiskspiska"},
        {"seznami", "bankart", "Nakazila za banke (Bankart)", "Izpisbankart"},
        {"seznami", "seznamodtegljajev", "Izpis seznamov odtegljajev", "Izpisodt", true},
        {"izpisi", "vir", "Virmani", ""},
        {"vir", "pripvir", "Priprava virmanov ", "pripra"},
        {"vir", "izpvir", "Izpis virmanov", "izpis_virmanov", true},
        {"izpisi", "letni", "Letni izpisi", ""},
        {"letni", "kartoni", "Letni kartoni delavcev", "Izpiskum", true},
        {"letni", "podatkidoh", "Podatki za dohodnino", "Izpisdoh", true},
        {"letni", "podM4", "Podatki za M4", "Izpism4", true},
        {"letni", "Izpisevidencezaposlenih", "Izpis Evidence o zaposlenih", "Izpisevidencezap", true},
        {"letni", "stroskidela", "Izpis stroškov dela po delavcih", "Izpisstroskovdela", true},
        {"izpisi", "drugo", "Druga poročila", ""},
        {"drugo", "ref", "Izpis plačil,refundacij", "Izpisref", true},
        {"drugo", "obr_pl", "OBR-PL", "Izpisobrpl", true},
        {"drugo", "prispzaref", "Izpis razčlenitve prispevkov", "Izpisprisp", true},
        {"drugo", "dopust", "Porabljen dopust- ure/dnevi", "sifdopust"},
        {"drugo", "dopustdnevi", "Porabljen dopust- dnevi", "sifdopustdnevi"},
        {"drugo", "izpdod", "Izpis dodatkov", "Izpisdod", true},
        {"drugo", "delitevstrm", "Delitev strm", "sifdelstrm"},
        {"izpisi", "izppok", "Izpisi pokojninskega zav.", ""},
        {"izppok", "seznampremij", "Seznam premij", "Izpispoksez", true},
        {"izppok", "pripravapok", "Priprava za pok. družbo", "Izpispokdruzba"},
        {"izppok", "disketapok", "Priprava za DURS", "Izpispokdavcna"},
        {"izpisi", "tem", "Temeljnica za Glavno knjigo", ""},
        {"tem", "priptem", "Priprava temeljnice", "Izpis_tem", true},
        {"tem", "nastavitevkontov", "Nastavitev kontov", "siftem"},
        {"izpisi", "obracunzasebnikov", "Obračun  prispevkov zasebnikov", "IzpisXML"},
        // Pomoč
        {"Pomoč", "TemePomoci", "&Teme pomoči", "frmBrowser"},
        {"Pomoč", "Vizitka", "&Vizitka", ""},
    };
    return m;
}

const QList<const char *> &vrstniRedPonovitve()
{
    static const QList<const char *> r = {
        "OBR-PL",
        "Obrazec 1",
        "Letni kartoni delavcev",
        "Izpis virmanov",
        "&Izplačilne liste",
        "Obračun davka",
        "Podatki za dohodnino",
        "Podatki za M4",
        "&Podpisna lista",
        "REK1",
        "Rekapitulacija",
        "&Seznam prejemkov ",
        "Izpis seznamov nakazil za banke",
        "Izpis seznamov odtegljajev",
        "&Izpis",
        "Izpis plačil,refundacij",
        "Izpis razčlenitve prispevkov",
        "Izpis dodatkov",
        "Seznam premij",
        "Priprava temeljnice",
        "Izpis stroškov dela po delavcih",
        "Izpis Evidence o zaposlenih",
        "Obrazec 3 (za regres)",
    };
    return r;
}

} // namespace app
