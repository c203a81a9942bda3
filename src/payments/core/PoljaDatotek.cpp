#include "PoljaDatotek.h"

#include "Money.h"
#include "text/zubs_text.h"

#include <QRegularExpression>

namespace payments::polja
{

bool jeRacun(const QString &racun)
{
    // Nearly every account is plain ASCII in its exact form, which needs no expression; anything else is
    // judged by it.
    if (racun.size() == 16 && racun.at(5) == QLatin1Char('-')) {
        bool cifre = true;
        for (qsizetype i = 0; i < 16 && cifre; ++i)
            cifre = i == 5 || (racun.at(i) >= QLatin1Char('0') && racun.at(i) <= QLatin1Char('9'));
        if (cifre)
            return true;
    }
    static const QRegularExpression re(QStringLiteral("^\\d{5}-\\d{10}$"));
    return re.match(racun).hasMatch();
}

bool jeIBAN(const QString &racun)
{
    static const QRegularExpression re(QStringLiteral("^SI56([ -]*\\d){15}$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(racun).hasMatch();
}

bool jeStariRacun(const QString &racun)
{
    static const QRegularExpression re(QStringLiteral("^5\\d{4}-\\d{3}-(\\d{3}-)?\\d{1,7}$"));
    return re.match(racun).hasMatch();
}

bool vPolju(qint64 n, int mest)
{
    return zubs::zapis::vPolju(n, mest);
}

namespace
{
using zubs::zapis::Polje;
constexpr auto D = zubs::zapis::Poravnava::Desno;
constexpr auto Z = zubs::zapis::Preveliko::Zavrni;
} // namespace

const Postavitev &tkdisGlava()
{
    static const Postavitev p{{"RACUN", 0, 18},    {"NAZIV", 18, 35},
                              {"KRAJ", 53, 10},    {"DATUM", 63, 6},
                              {"MEDIJ", 69, 3},    {"VRSTA", 72, 3, {}, ' ', {}, "016"},
                              {"PROSTO", 75, 104}, {"OZNAKA", 179, 1, {}, ' ', {}, "0"}};
    return p;
}

const Postavitev &tkdisVsota()
{
    static const Postavitev p{{"RACUN", 0, 18},
                              {"NAZIV", 18, 35},
                              {"KRAJ", 53, 10},
                              {"SKUPAJ", 63, 15, D, '0', Z},
                              {"STEVILO", 78, 5, D, '0', Z},
                              {"VRSTA", 83, 2, {}, ' ', {}, "11"},
                              {"PROSTO", 85, 94},
                              {"OZNAKA", 179, 1, {}, ' ', {}, "9"}};
    return p;
}

const Postavitev &tkdisNalog()
{
    static const Postavitev p{{"RACUN", 0, 18},
                              {"NAZIV", 18, 35},
                              {"KRAJ", 53, 10},
                              {"OZNAKA", 63, 1, {}, ' ', {}, "0"},
                              {"MODEL1", 64, 2},
                              {"SKLIC1", 66, 22},
                              {"NAMEN", 88, 35},
                              {"SIFRA", 123, 8, {}, ' ', {}, " 0000088"},
                              {"SIF2", 131, 2},
                              {"SIF3", 133, 2},
                              {"ZNESEK", 135, 13, D, '0', Z},
                              {"MODEL2", 148, 2},
                              {"SKLIC2", 150, 22},
                              {"DATUM", 172, 6},
                              {"VRSTA", 178, 2, {}, ' ', {}, "01"}};
    return p;
}

const Postavitev &nkbmGlava()
{
    static const Postavitev p{{"RACUN", 0, 16, {}, ' ', Z},
                              {"SKUPAJ", 16, 15, D, '0', Z},
                              {"DATUM", 31, 6},
                              {"NICLE", 37, 10, {}, ' ', {}, "0000000000"},
                              {"STEVILO", 47, 5, D, '0', Z},
                              {"NAZIV", 52, 28}};
    return p;
}

const Postavitev &nkbmPostavka()
{
    static const Postavitev p{{"IME", 0, 35},
                              {"VALUTA", 35, 3},
                              {"VRSTA", 38, 2, {}, ' ', {}, "04"},
                              {"BANKA", 40, 3, {}, ' ', Z},
                              {"RACUN", 43, 10, {}, ' ', Z},
                              {"ZNESEK", 53, 11, D, '0', Z},
                              {"ZAPOREDNA", 64, 5, D, '0', Z},
                              {"PROMET", 69, 2, {}, ' ', Z},
                              {"PROSTO", 71, 9}};
    return p;
}

// The first fields every BANKART record begins with: its kind and the set it belongs to.
const QList<Polje> &bankartZacetek()
{
    static const QList<Polje> z{{"VRSTA", 0, 2},
                                {"DAVCNA", 2, 8, {}, ' ', Z},
                                {"DATUM", 10, 6},
                                {"OBLIKA", 16, 2, {}, ' ', {}, "03"},
                                {"PAKET", 18, 2, D, '0'}};
    return z;
}

const Postavitev &bankartGlava()
{
    static const Postavitev p(
        bankartZacetek(),
        {{"ZAPOREDNA", 20, 7, {}, ' ', {}, "0000000"}, {"CAS", 27, 14}, {"PROSTO", 41, 152}});
    return p;
}

const Postavitev &bankartPlacilo()
{
    static const Postavitev p(bankartZacetek(), {{"ZAPOREDNA", 20, 6, D, '0', Z},
                                                 {"KNJIZENJE", 26, 1, {}, ' ', {}, "0"},
                                                 {"DATUM_PLACILA", 27, 8},
                                                 {"ZNESEK", 35, 15, D, '0', Z},
                                                 {"VALUTA", 50, 3},
                                                 {"KOMITENT", 53, 15, {}, ' ', Z},
                                                 {"PROSTO1", 68, 3},
                                                 {"REFERENCA", 71, 20},
                                                 {"PROSTO2", 91, 35},
                                                 {"SIFRA", 126, 3, {}, ' ', Z},
                                                 {"PORAVNALNI", 129, 15, {}, ' ', Z},
                                                 {"ENOTA", 144, 3},
                                                 {"VRSTA_POSLA", 147, 2},
                                                 {"PARTIJA", 149, 10, D, '0'},
                                                 {"PROSTO3", 159, 5},
                                                 {"INFORMACIJA", 164, 4, {}, ' ', {}, "0101"},
                                                 {"PROSTO4", 168, 25}});
    return p;
}

const Postavitev &bankartKonec()
{
    static const Postavitev p(bankartZacetek(), {{"ZAPOREDNA", 20, 6, D, '0', Z},
                                                 {"KNJIZENJE", 26, 1, {}, ' ', {}, "0"},
                                                 {"DATUM_ZAPISA", 27, 8},
                                                 {"SKUPAJ", 35, 15, D, '0', Z},
                                                 {"VALUTA", 50, 3},
                                                 {"PROSTO", 53, 140}});
    return p;
}

QString napacenRacun(const QString &polje, const QString &kdo, bool iban)
{
    return polje + QStringLiteral(" (") + kdo + QStringLiteral(") ni oblike 12345-1234567890") +
           (iban ? QStringLiteral(" ali SI56 in 15 številk.") : QStringLiteral("."));
}

QString prevelikZnesek(const QString &polje, const QString &kdo, qint64 stotin, int mest)
{
    return polje + QLatin1Char(' ') + zubs::formatAmount(Money::fromRaw(stotin * (Money::Scale / 100))) +
           QStringLiteral(" (") + kdo + QStringLiteral(") presega polje datoteke (") + QString::number(mest) +
           QStringLiteral(" mest).");
}

} // namespace payments::polja
