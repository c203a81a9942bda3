#pragma once
// The rules of an employee record that both employee windows share, free of
// widgets: what a blank text is, which codes the one-letter fields accept,
// the account shape, the invalidity code, the leave sums, the coded check
// boxes, the whole-record check and the renumbering of the tables that carry
// an employee's number. The windows feed them the texts of their controls.

#include "Money.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace db
{
class Connection;
}

namespace zaposleni
{

inline const QString naslovNapakaZapisa = QStringLiteral("NAPAKA PRI DODAJANJU ZAPISA");
inline const QString naslovNapaka = QStringLiteral("Napaka");

// Blank: the text does not sort after a single blank (the empty text and " ").
bool prazno(const QString &besedilo);

// `aktiven` of a row from its relation: false for "N" and "P" only.
bool aktivenIzRazmerja(const QVariant &razmerje);

// A check of a one-letter coded field: the field's objectName, the accepted
// texts (whole, case-sensitive), the message and its title.
struct KodnoPolje {
    QString polje;
    QStringList dovoljeno;
    QString sporocilo;
    QString naslov;
};
const QList<KodnoPolje> &kodnaPolja();
const KodnoPolje *kodnoPolje(const QString &polje);
// The account shape xxxxx-xxxxxxxxxx: the 11th character from the end, after
// padding with sixteen x, is "-".
bool racunVeljaven(const QString &besedilo);
inline const QString sporociloRacun =
    QStringLiteral("Napačen vnos Trans.računa - vnesi ga v obliki xxxxx-xxxxxxxxxx ");
inline const QString naslovRacun = QStringLiteral("Napačen vnos");

// The invalidity code as typed: nullopt = not a number (refused); an invalid
// QVariant = empty (the column becomes Null); otherwise the whole part.
std::optional<QVariant> invalidIzBesedila(const QString &besedilo);

// `ht` from the five boxes of "Posebni podatki" (the first ticked wins), and back.
QString htIzOkvirjev(const QList<bool> &obkljukani);
int okvirIzHt(const QString &ht); // -1: no box

// Leave: what leaving one of the three fields writes. Values stored in the row
// and the typed value; fields left empty in the result stay as they are.
struct Dopust {
    std::optional<Money> skupaj, letni, lanski;
};
Dopust poSkupaj(Money vpisano, Money letni);
Dopust poLetnem(Money vpisano, Money skupaj, Money lanski);
Dopust poLanskem(Money vpisano, Money skupaj, Money letni);

// The texts and states of a record the whole-record check reads.
struct Vnos {
    QString oznaka, priimek, ime, banka, prihod, tekRacun, stopnjaDohodnine, prispevekBen;
    bool drugiDelodajalec = false;
    bool ben = false;
};
struct Napaka {
    QString sporocilo;
    QString polje; // objectName of the field that takes the focus
};
// The checks in their order, stopping at the first failure. `jePrispevek`
// answers whether a contribution code exists; `kratko` is the short window.
std::optional<Napaka> preveriZapis(const Vnos &v, const std::function<bool(const QString &)> &jePrispevek,
                                   bool kratko);

// A date box's text after completion: the date, or invalid when it is none.
QDate datumIzBesedila(const QString &dopolnjeno);

// ---- renumbering ---------------------------------------------------------------

struct OdvisnaTabela {
    QString tabela;
    QString stolpec;
};
// The fourteen tables that carry the employee number, in the order they are renumbered.
const QList<OdvisnaTabela> &odvisneTabele();

// Rows of the dependent tables that still carry the number (an employee
// deleted earlier); tables the database lacks are passed.
bool imaOdvisneVrstice(db::Connection &cn, const QString &stevilka);

// Gives every row of the dependent tables that carries `stara` the number
// `nova`, with bound values; tables the database lacks are passed. Runs inside
// the caller's transaction; throws db::DbError when a statement fails.
void zamenjajSifro(db::Connection &cn, const QString &stara, const QString &nova);

inline const QString sporociloZasedena = QStringLiteral("Zaposleni s takšno številko je že vnešen!");
inline const QString sporociloOdvisne =
    QStringLiteral("S to številko so v bazi še podatki (obračuni, odtegljaji, vzdrževani člani) "
                   "zaposlenega, ki ni več v šifrantu. Izberi drugo številko!");

} // namespace zaposleni
