#pragma once
// The rules of the deductions of employees that need no window: the checks of
// a typed cell and of a row before it is saved, and the change of the
// instalment of many deductions at once.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db
{
class Connection;
}

namespace employees
{

class IskalnikEvidenc;

namespace odtegljaji
{

// Grid columns of the deductions window, in the grid's order.
enum Stolpec {
    Delavec = 0,
    Naz1,
    Sifra,
    Naz,
    Znesek,
    Procent,
    Osnova,
    Placano,
    Obrokov,
    Pobrokov,
    Stevilka,
    Prejemnik,
    Naz2,
    Aktiven
};

// The reference rule: at most 25 characters when its third is a blank, else at most 22.
bool sklicPravilen(const QString &sklic);
// The reference fits its model: under model 00 (no model given, or "00 " before the number) only
// digits and hyphens.
bool sklicUstrezaModelu(const QString &sklic);
inline const QString sklicNeUstreza =
    QStringLiteral("Sklic po modelu 00 sme vsebovati le številke in vezaje (-)!");

// The messages of the checks of a new cell value (title "Napaka"), in their
// order; empty when the value is accepted. `delavecVrstice` is the row's
// employee as the grid shows it with the new value in place.
QStringList preveriCelico(int stolpec, const QVariant &nova, const QString &delavecVrstice,
                          IskalnikEvidenc &iskalnik);

// The row check before a save: the message and its title, or an empty message
// when the row may be saved. A row that was never stored (kljuc Null) repeating
// the four values of a stored row is refused too.
struct Zavrnitev {
    QString sporocilo;
    QString naslov;
    bool zavrnjeno() const { return !sporocilo.isEmpty(); }
};
Zavrnitev preveriVrstico(const std::function<QVariant(const QString &)> &polje, IskalnikEvidenc &iskalnik);

// The new instalment typed into "Novi znesek": the number at the start of the
// text (blanks ignored, a point or a comma as the decimal sign), rounded to a
// whole number with halves to even. `ok` is false when the text holds no
// number; `izvenObsega` when the whole number is beyond 32,767.
struct NovObrok {
    int znesek = 0;
    bool ok = false;
    bool izvenObsega = false;
};
NovObrok beriNovObrok(const QString &besedilo);
inline const QString obsegObroka =
    QStringLiteral("Novi znesek je prevelik! Največji dovoljeni obrok je 32767.");

// Sets the instalment of every active deduction of the kind and recipient, with
// the change stamp, in one transaction; returns the number of rows changed.
// Nothing changes for an instalment of 0 or below. A db::DbError leaves every row as it was.
int spremeniObroke(db::Connection &cn, const QString &sifra, const QString &prejemnik, int znesek,
                   const QString &uporabnik, const QDateTime &cas);

} // namespace odtegljaji
} // namespace employees
