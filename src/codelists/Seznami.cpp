#include "Seznami.h"

#include "Razsiritve.h"
#include "Session.h"
#include "Sifrant.h"

namespace codelists
{

Pravilo kljuc(int najvec, const QString &podvojen)
{
    Pravilo p{Pravilo::KljucEnolicen};
    p.najvec = najvec;
    p.sporocilo = podvojen;
    return p;
}

Pravilo dolzina(int najvec, const QString &besedilo)
{
    Pravilo p{Pravilo::NajvecDolzina};
    p.najvec = najvec;
    p.dolzinaBesedilo = besedilo;
    return p;
}

Pravilo seznam(const QString &znaki, const QString &sporocilo)
{
    Pravilo p{Pravilo::VSeznamu};
    p.znaki = znaki;
    p.sporocilo = sporocilo;
    return p;
}

Pravilo obstaja(const QString &iskanje, const QString &sporocilo)
{
    Pravilo p{Pravilo::Obstaja};
    p.iskanje = iskanje;
    p.sporocilo = sporocilo;
    return p;
}

Stolpec stolpec(const QString &polje, const QString &naslov, int sirina, const QString &oblika,
                QList<Pravilo> pravila)
{
    Stolpec s;
    s.polje = polje;
    s.naslov = naslov;
    s.sirina = sirina;
    s.oblika = oblika;
    s.pravila = std::move(pravila);
    return s;
}

Stolpec stolpecOkna(const char *polje, const char *naslov, int sirina, const QString &oblika, bool gumb)
{
    Stolpec s;
    s.polje = QString::fromLatin1(polje);
    s.naslov = QString::fromUtf8(naslov);
    s.sirina = sirina;
    s.oblika = oblika;
    s.gumb = gumb;
    return s;
}

QSet<int> razen(int n, QSet<int> izjeme)
{
    QSet<int> s;
    for (int i = 0; i < n; ++i)
        if (!izjeme.contains(i))
            s.insert(i);
    return s;
}

namespace
{
const QList<Nastavitve> &vsi()
{
    static const QList<Nastavitve> l = [] {
        QList<Nastavitve> vse = seznamiOrganizacije() + seznamiPlac() + seznamiDavkov();
        for (Nastavitve &n : vse)
            n.novaOstane = true;
        return vse;
    }();
    return l;
}
} // namespace

Nastavitve nastavitveSeznama(const QString &ime)
{
    for (const Nastavitve &n : vsi())
        if (n.ime.compare(ime, Qt::CaseInsensitive) == 0)
            return n;
    return {};
}

QStringList imenaSeznamov()
{
    QStringList out;
    for (const Nastavitve &n : vsi())
        out << n.ime;
    return out;
}

Sifrant *ustvariSeznam(const QString &ime)
{
    Nastavitve n = nastavitveSeznama(ime);
    if (n.ime.isEmpty())
        return nullptr;
    std::unique_ptr<Razsiritev> r;
    if (n.ime == QLatin1String("sifuporabniki") || n.ime == QLatin1String("sifuporabnikiEVD")) {
        // The program code is the program's own constant, never operator input.
        const QString tip = n.ime == QLatin1String("sifuporabnikiEVD") ? QStringLiteral("EV")
                                                                       : rv::Session::current().kodaPrograma;
        n.poizvedba = QStringLiteral("Select * from uporabniki where tip='") + tip + QLatin1Char('\'');
        r = razsiritevUporabnikov(tip);
    } else if (n.ime == QLatin1String("sifskosnov")) {
        r = razsiritevSkupin(false);
    } else if (n.ime == QLatin1String("sifskprisp")) {
        r = razsiritevSkupin(true);
    } else if (n.ime == QLatin1String("sifrazredi")) {
        r = razsiritevRazredov();
    } else if (n.ime == QLatin1String("sifrelacije")) {
        r = razsiritevRelacij();
    } else if (n.ime == QLatin1String("sifNAL")) {
        r = razsiritevNalogov();
    } else if (n.ime == QLatin1String("siftem")) {
        r = razsiritevDeftem();
    } else if (n.ime == QLatin1String("sifprisprek")) {
        r = razsiritevPrisprek();
    } else if (n.ime == QLatin1String("sifdavek")) {
        r = razsiritevLestvice(QStringLiteral("davek"));
    } else if (n.ime == QLatin1String("sifdavekna")) {
        r = razsiritevLestvice(QStringLiteral("davekna"));
    } else if (n.ime == QLatin1String("sifolajsave")) {
        r = razsiritevOlajsav();
    }
    return new Sifrant(std::move(n), std::move(r));
}

} // namespace codelists
