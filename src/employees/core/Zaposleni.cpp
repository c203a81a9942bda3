#include "Zaposleni.h"

#include "db/Connection.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"

#include <QDate>
#include <QRegularExpression>

namespace zaposleni
{

bool prazno(const QString &besedilo)
{
    return QString::compare(besedilo, QStringLiteral(" ")) <= 0;
}

bool aktivenIzRazmerja(const QVariant &razmerje)
{
    const QString r = zubs::vNiz(razmerje);
    return r != QLatin1String("N") && r != QLatin1String("P");
}

const QList<KodnoPolje> &kodnaPolja()
{
    static const QList<KodnoPolje> polja = {
        {QStringLiteral("razmerje"),
         {"D", "N", "P", "Z"},
         QStringLiteral("Nepravilna oznaka D-Da/N-ne/P-pogodben/Z-zasebnik"),
         naslovNapaka},
        {QStringLiteral("delovnorazmerje"),
         {"1", "2", "3", "4"},
         QStringLiteral("Nepravilna ozneka delovnega razmerja 1-nedoločen čas/2-določen čas!"),
         naslovNapaka},
        {QStringLiteral("izravnava"),
         {"D", "N"},
         QStringLiteral("Nepravilna oznaka, ali se opravi izravanava ur D-Da/N-ne"),
         naslovNapaka},
        {QStringLiteral("Pog"),
         {"D", "I", "K"},
         QStringLiteral("Nepravilna oznaka pogodbe: K-kolektivna/I-individualna/D-drugo"),
         naslovNapaka},
        {QStringLiteral("spol"),
         {"M", "Ž"},
         QStringLiteral("Nepravilen spol M-moški/Ž-ženski!"),
         naslovNapaka},
    };
    return polja;
}

const KodnoPolje *kodnoPolje(const QString &polje)
{
    for (const KodnoPolje &k : kodnaPolja())
        if (k.polje == polje)
            return &k;
    return nullptr;
}

bool racunVeljaven(const QString &besedilo)
{
    const QString s = QString(16, QLatin1Char('x')) + besedilo;
    return s.at(s.size() - 11) == QLatin1Char('-');
}

std::optional<QVariant> invalidIzBesedila(const QString &besedilo)
{
    const QString t = besedilo.trimmed();
    if (t.isEmpty())
        return QVariant();
    // A sign, digits and a decimal comma make a number; the comma ends its whole part.
    static const QRegularExpression stevilo(QStringLiteral("^[+-]?\\s*(\\d+)(,\\d*)?$|^[+-]?\\s*,\\d+$"));
    const auto m = stevilo.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    const QString cela = m.captured(1);
    qlonglong n = cela.isEmpty() ? 0 : cela.toLongLong();
    if (t.startsWith(QLatin1Char('-')))
        n = -n;
    return QVariant(double(n));
}

QString htIzOkvirjev(const QList<bool> &obkljukani)
{
    static const char *kode[] = {"2", "3", "4", "5", "6"};
    for (int i = 0; i < obkljukani.size() && i < 5; ++i)
        if (obkljukani[i])
            return QString::fromLatin1(kode[i]);
    return QStringLiteral(" ");
}

int okvirIzHt(const QString &ht)
{
    if (QString::compare(ht, QStringLiteral(" ")) <= 0)
        return -1;
    static const QStringList kode = {"2", "3", "4", "5", "6"};
    return int(kode.indexOf(ht));
}

Dopust poSkupaj(Money vpisano, Money letni)
{
    Dopust d;
    d.lanski = vpisano - letni;
    return d;
}

Dopust poLetnem(Money vpisano, Money skupaj, Money lanski)
{
    Dopust d;
    if (!skupaj.isZero() && lanski.isZero()) {
        lanski = skupaj - vpisano;
        d.lanski = lanski;
    }
    if (!vpisano.isZero() || !lanski.isZero())
        d.skupaj = lanski + vpisano;
    return d;
}

Dopust poLanskem(Money vpisano, Money skupaj, Money letni)
{
    Dopust d;
    if (!skupaj.isZero() && letni.isZero()) {
        letni = skupaj - vpisano;
        d.letni = letni;
    }
    if (!letni.isZero() || !vpisano.isZero())
        d.skupaj = letni + vpisano;
    return d;
}

QDate datumIzBesedila(const QString &dopolnjeno)
{
    // Exactly day, month and year in that order; two-digit years and inner blanks are not dates.
    static const QRegularExpression oblika(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto m = oblika.match(dopolnjeno.trimmed());
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

std::optional<Napaka> preveriZapis(const Vnos &v, const std::function<bool(const QString &)> &jePrispevek,
                                   bool kratko)
{
    if (prazno(v.oznaka))
        return Napaka{kratko ? QStringLiteral("Matična številka zaposlenega mora biti vnešena!")
                             : QStringLiteral("Številka zaposlenega mora biti vnešena!"),
                      QStringLiteral("oznaka")};
    if (prazno(v.priimek))
        return Napaka{QStringLiteral("Priimek zaposlenega mora biti vnešen!"), QStringLiteral("priimek")};
    if (prazno(v.ime))
        return Napaka{QStringLiteral("Ime zaposlenega mora biti vnešeno!"), QStringLiteral("ime")};
    if (prazno(v.banka))
        return Napaka{QStringLiteral("Banka mora biti vnešena!"), QStringLiteral("Banka")};
    if (!datumIzBesedila(v.prihod).isValid())
        return Napaka{QStringLiteral("Datum vstopa v podjetje mora biti definiran!"),
                      QStringLiteral("prihod")};
    if (prazno(v.tekRacun))
        return Napaka{QStringLiteral("Številka TRK zaposlenega mora biti vnešena!"),
                      QStringLiteral("tek_rac")};
    if (v.drugiDelodajalec && v.stopnjaDohodnine.isEmpty())
        return Napaka{QStringLiteral("Vnesi fiksno stopnjo za obračun dohodnine!"),
                      QStringLiteral("stopnjadohodnine")};
    if (v.ben && (v.prispevekBen.isEmpty() || !jePrispevek(v.prispevekBen)))
        return Napaka{QStringLiteral("Vnesi šifro prispevka za delovno dobo s povečanjem!"),
                      QStringLiteral("prispevekben")};
    return std::nullopt;
}

const QList<OdvisnaTabela> &odvisneTabele()
{
    static const QList<OdvisnaTabela> t = {
        {"delproc", "delavec"},  {"dohodnina", "delavec"},  {"drugistroski", "delavec"},
        {"odpp", "delavec"},     {"odtegdel", "delavec"},   {"prisotnost", "oznaka"},
        {"prometd", "delavec"},  {"prometo", "delavec"},    {"prometp", "delavec"},
        {"prometvp", "delavec"}, {"rek2", "delavec"},       {"rek2promet", "delavec"},
        {"strmdel", "delavec"},  {"vzdrzevani", "delavec"},
    };
    return t;
}

bool imaOdvisneVrstice(db::Connection &cn, const QString &stevilka)
{
    for (const OdvisnaTabela &t : odvisneTabele()) {
        if (!zubs::jeTabela(cn, t.tabela))
            continue;
        const QVariant n = cn.scalar(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?").arg(t.tabela, t.stolpec), {stevilka});
        if (n.toLongLong() > 0)
            return true;
    }
    return false;
}

void zamenjajSifro(db::Connection &cn, const QString &stara, const QString &nova)
{
    for (const OdvisnaTabela &t : odvisneTabele()) {
        if (!zubs::jeTabela(cn, t.tabela))
            continue;
        cn.execute(QStringLiteral("update %1 set %2=? where %2=?").arg(t.tabela, t.stolpec), {nova, stara});
    }
}

} // namespace zaposleni
