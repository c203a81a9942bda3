#pragma once
// The parts of the code-list form that need no window: the key-press rules,
// display formats, reading typed values, the keyed look-ups and the cell checks.

#include "SifrantNastavitve.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace db
{
class Connection;
class Recordset;
} // namespace db

namespace codelists
{

// The key-press pipeline for one typed character in column `stolpec`: the
// character to pass on, or a null QChar when it is dropped. `spremenjeno`: the
// cell was changed in this edit; `dolzina`: the cell text's length now;
// `velikost`: the defined size of the field (0 = no limit).
QChar tipka(const Nastavitve &n, int stolpec, QChar c, bool spremenjeno, int dolzina, int velikost);

// The defined size the length guard enforces: the declared size of text
// fields; numbers, dates and yes/no fields have none (0).
int definiranaVelikost(int adoType, int definedSize);

// The text a cell shows for a value in a display format.
QString prikaz(const QVariant &v, const QString &oblika, int adoType);
// The text the editor starts from.
QString zaUrejanje(const QVariant &v, const QString &oblika, int adoType);

// A number typed with the decimal comma (points then group thousands) or, with
// no comma, with a decimal point. False for anything else.
bool beriStevilo(const QString &besedilo, double *out);

// A typed text as the value to store in a field: Null for an empty text, a
// number, a yes/no from "D"/"N" ("DA"/"NE"). Sets `ok` false when a number
// does not parse.
QVariant vrednostIzBesedila(const QString &besedilo, const QString &oblika, int adoType, bool *ok);

QString dolzinaSporocilo(int n, const QString &besedilo = QString());
// Empty, Null or an empty text.
inline bool prazno(const QVariant &v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

inline const QString niStevilo = QStringLiteral("Vnesena vrednost ni število!");
inline const QString neObstaja = QStringLiteral("Šifra ne obstaja v šifrantu!");

// The keyed look-ups of a window, each on its own look-up recordset opened
// the way db/zub_najdi.h opens it. An empty key (Null, Empty or an empty text,
// or a composite key with an empty part) is not found on every back end, unless
// `prazenPoIskanju` asks for the look-up's own answer to an empty text: found
// without searching where it seeks an index, found only when the table holds an
// empty code where it runs a one-row query (SQL Server, or no indexes). That
// answer leaves the recordset where it stood: a caller that asks for it reads no field.
class KljucIskalnik
{
public:
    KljucIskalnik();
    ~KljucIskalnik();
    enum Izid { Ni, Najden, Napaka };
    Izid obstaja(const QString &iskanje, const QVariant &kljuc, bool prazenPoIskanju = false);
    // The look-up recordset, standing on the found row after obstaja().
    db::Recordset *recordset(const QString &iskanje);
    const QString &napaka() const { return m_napaka; }
    // Forgets the opened look-ups (the table was rewritten).
    void pozabi();
    // A table without a look-up of its own is named "table.column" and read on this connection.
    void nastaviPovezavo(db::Connection *cn) { m_cn = cn; }

private:
    db::Recordset *odpri(const QString &iskanje);
    QHash<QString, std::shared_ptr<db::Recordset>> m_rs;
    QString m_napaka;
    db::Connection *m_cn = nullptr;
};

// The outcome of a check: accepted, or refused with the messages to show in
// order (title "Napaka"); refused with no message is a silent refusal.
struct Izid {
    bool sprejeto = true;
    QStringList sporocila;
    bool povrni = false; // the cell shows its stored value again
    bool pisk = false;   // the refusal beeps
    void zavrni(const QString &s)
    {
        sprejeto = false;
        if (!s.isEmpty())
            sporocila << s;
    }
};

// The rules of column `k` on the new value `v`; `vrednost(i)` reads column i of
// the current row (composite keys).
Izid preveriPravila(const Stolpec &stolpec, const Nastavitve &n, const QVariant &v,
                    const std::function<QVariant(int)> &vrednost, KljucIskalnik &iskalnik);

} // namespace codelists
