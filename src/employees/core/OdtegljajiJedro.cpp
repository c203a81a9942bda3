#include "OdtegljajiJedro.h"

#include "IskalnikEvidenc.h"
#include "db/Connection.h"

#include <cmath>

namespace employees::odtegljaji
{

namespace
{
bool jePrazno(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}
} // namespace

bool sklicPravilen(const QString &sklic)
{
    if (sklic.size() > 25)
        return false;
    return sklic.size() <= 22 || (sklic.size() > 2 && sklic[2] == QLatin1Char(' '));
}

bool sklicUstrezaModelu(const QString &sklic)
{
    // The files take the reference trimmed: its model is the first two characters when a blank
    // follows them, else 00.
    const QString t = sklic.trimmed();
    const bool zModelom = t.size() > 2 && t[2] == QLatin1Char(' ');
    if (zModelom && t.left(2) != QLatin1String("00"))
        return true;
    const QStringView stevilka = zModelom ? QStringView(t).mid(3) : QStringView(t);
    // An empty number is paid without a reference (model 99).
    if (stevilka.isEmpty())
        return true;
    bool cifra = false;
    for (const QChar c : stevilka) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cifra = true;
        else if (c != QLatin1Char('-'))
            return false;
    }
    return cifra;
}

QStringList preveriCelico(int stolpec, const QVariant &nova, const QString &delavecVrstice,
                          IskalnikEvidenc &iskalnik)
{
    QStringList s;
    if (delavecVrstice.isEmpty())
        s << QStringLiteral("Vnesi številko zaposlenega!");
    const QString t = nova.toString();
    switch (stolpec) {
    case Delavec:
        if (!iskalnik.najdi(QStringLiteral("najdiZaposlenega"), t))
            s << QStringLiteral("Zaposleni ne obstaja v šifrantu!");
        break;
    case Sifra:
        if (!iskalnik.najdi(QStringLiteral("najdiOdteg"), t, true))
            s << QStringLiteral("Vrsta odtegljaja ne obstaja v šifrantu!");
        break;
    case Stevilka:
        if (!sklicPravilen(t))
            s << QStringLiteral("Predolg ali napačno vnešen sklic");
        else if (!sklicUstrezaModelu(t))
            // The bank refuses such an order.
            s << sklicNeUstreza;
        break;
    case Prejemnik:
        if (!iskalnik.najdi(QStringLiteral("najdiPartnerja"), t, true))
            s << QStringLiteral("Prejemnik ne obstaja v šifrantu partnerjev!");
        break;
    case Aktiven:
        if (!QStringLiteral("DN").contains(t))
            s << QStringLiteral("Vnesi D-aktiven/N-neaktiven odtegljaj");
        break;
    default:
        break;
    }
    return s;
}

Zavrnitev preveriVrstico(const std::function<QVariant(const QString &)> &polje, IskalnikEvidenc &iskalnik)
{
    const QString pomanjkljivi = QStringLiteral("Pomankljivi podatki pri vnosu!");
    const std::pair<const char *, QString> obvezna[] = {
        {"DELAVEC", QStringLiteral("Šifra zaposlenega mora biti definirana!")},
        {"sifra", QStringLiteral("Vrsta odteglaja mora biti definirana!")},
        {"prejemnik", QStringLiteral("Šifra prejemnika ne sme biti prazna!")},
        {"STEVILKA", QStringLiteral("Številka - sklic ne sme biti prazna!")},
    };
    for (const auto &[ime, sporocilo] : obvezna)
        if (jePrazno(polje(QString::fromLatin1(ime))))
            return {sporocilo, pomanjkljivi};
    const QVariantList kljuc{polje(QStringLiteral("DELAVEC")), polje(QStringLiteral("sifra")),
                             polje(QStringLiteral("prejemnik")), polje(QStringLiteral("STEVILKA"))};
    if (iskalnik.najdi(QStringLiteral("najdiEnakOdtegljaj"), kljuc)) {
        const QVariant najden =
            iskalnik.vrednost(QStringLiteral("najdiEnakOdtegljaj"), QStringLiteral("KLJUC"));
        const QVariant lasten = polje(QStringLiteral("KLJUC"));
        // A row not stored yet has no key of its own: any stored match repeats it.
        if (jePrazno(lasten) || najden.toLongLong() != lasten.toLongLong())
            return {QStringLiteral("Odteglaj z enakimi podatki je že zajet!"), QStringLiteral("Napaka")};
    }
    return {};
}

NovObrok beriNovObrok(const QString &besedilo)
{
    NovObrok o;
    QString t;
    for (QChar c : besedilo)
        if (c != QLatin1Char(' '))
            t += c;
    int i = 0;
    QString stevilo;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        stevilo += t[i++];
    bool cifre = false, decimalke = false;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c.isDigit()) {
            stevilo += c;
            cifre = true;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !decimalke) {
            stevilo += QLatin1Char('.');
            decimalke = true;
        } else {
            break;
        }
        ++i;
    }
    if (!cifre)
        return o;
    bool ok = false;
    const double d = stevilo.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return o;
    o.ok = true;
    // Halves go to the even neighbour, as the whole-number reading always did.
    const double celo = std::nearbyint(d);
    if (celo > 32767.0) {
        o.izvenObsega = true;
        return o;
    }
    o.znesek = celo < -32768.0 ? -32768 : int(celo);
    return o;
}

int spremeniObroke(db::Connection &cn, const QString &sifra, const QString &prejemnik, int znesek,
                   const QString &uporabnik, const QDateTime &cas)
{
    if (znesek <= 0)
        return 0;
    return db::vTransakciji(cn, [&] {
        return cn.execute(QStringLiteral("UPDATE odtegdel SET znesek = ?, uporabnik = ?, datum_spremembe = ? "
                                         "WHERE prejemnik = ? AND sifra = ? AND aktiven = 'D'"),
                          {double(znesek), uporabnik, cas, prejemnik, sifra});
    });
}

} // namespace employees::odtegljaji
