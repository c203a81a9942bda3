#pragma once
// The record of a fixed-width file as a table of fields: each field's name, its
// start and width, the side it keeps when shorter, its fill, and what a value
// wider than the field does. The same table writes a record and reads one back,
// so the positions a bank or an authority reads stand in one place.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <initializer_list>

namespace zubs::zapis
{

enum class Poravnava {
    Levo, // text: filled on its right, cut from its right
    Desno // digits: filled on its left, cut from its left
};

// What a value wider than its field does.
enum class Preveliko {
    Odrezi, // cut, as the file only shows it (names, places)
    Zavrni  // refused: the record is not made (amounts, counts, accounts)
};

struct Polje {
    const char *ime;
    int zacetek; // counted from 0
    int sirina;
    Poravnava poravnava = Poravnava::Levo;
    char polnilo = ' ';
    Preveliko preveliko = Preveliko::Odrezi;
    // A field whose content is fixed by the format (a record's kind, a code); a
    // field not written gets it, or its fill when it has none.
    const char *stalno = nullptr;
};

// Whether a count or an amount in hundredths fits in `mest` digits (a negative
// one never fits, as a field of digits has no place for its sign).
bool vPolju(qint64 n, int mest);

class Postavitev
{
public:
    // Fields in the order of their starts, each starting where the one before ends.
    Postavitev(std::initializer_list<Polje> polja);
    // The fields several records of a file begin with, then this record's own.
    Postavitev(const QList<Polje> &zacetek, std::initializer_list<Polje> polja);

    int dolzina() const { return m_dolzina; }
    const QList<Polje> &polja() const { return m_polja; }
    // The named field; the name must be one of the table's.
    const Polje &polje(const char *ime) const;
    int sirina(const char *ime) const { return polje(ime).sirina; }
    // Whether a value fits the named field without being cut.
    bool ustreza(const char *ime, QStringView vrednost) const;
    bool ustreza(const char *ime, qint64 stevilo) const;

    // The named field of a record as it stands in the line (fill included).
    QString beri(QStringView vrstica, const char *ime) const;
    QByteArray beri(QByteArrayView vrstica, const char *ime) const;
    // The value that was written into the named field: its fill taken off its filled
    // side (a field of digits that holds only its fill gives "0").
    QString vrednost(QStringView vrstica, const char *ime) const;

private:
    void preveri();

    QList<Polje> m_polja;
    int m_dolzina = 0;
    // A record with nothing written yet: every field its fixed content or its fill.
    QString m_prazen;

    friend class Zapis;
};

// One record being written: every field starts as its fixed content or its fill.
class Zapis
{
public:
    explicit Zapis(const Postavitev &postavitev);

    // The value aligned and filled to the field. A value too wide for a field that
    // refuses leaves the field as it was and returns false (the caller checks the
    // value beforehand with Postavitev::ustreza and refuses in its own words).
    bool nastavi(const char *ime, QStringView vrednost);
    bool nastavi(const char *ime, const QString &vrednost) { return nastavi(ime, QStringView(vrednost)); }
    bool nastavi(const char *ime, QLatin1StringView vrednost);
    // A count or an amount in hundredths as digits filled with the field's fill.
    bool nastavi(const char *ime, qint64 stevilo);
    bool nastavi(const char *ime, int stevilo) { return nastavi(ime, qint64(stevilo)); }

    // Whether every value fitted its field; the first one that did not, by name.
    bool vRedu() const { return m_zavrnjeno == nullptr; }
    const char *zavrnjeno() const { return m_zavrnjeno; }

    const QString &vrstica() const { return m_vrstica; }

private:
    bool vpisi(const Polje &p, QStringView vrednost);

    const Postavitev &m_postavitev;
    QString m_vrstica;
    const char *m_zavrnjeno = nullptr;
};

} // namespace zubs::zapis
