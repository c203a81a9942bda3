#pragma once
// A reader of dBASE III tables (the .dbf files of DOS programs): the header,
// the field descriptors and the fixed-length records, with deleted records
// left out. Character fields are decoded as Windows-1250, so that the bytes
// of a DOS code page reach the caller as the characters zubs::izDOS expects.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace dbf
{

struct Polje {
    QString ime;    // as stored, upper case in files written by DOS programs
    char tip = 'C'; // C, N, F, D, L, M
    int dolzina = 0;
    int decimalke = 0;
    int odmik = 0; // offset of the field within a record (after the deletion flag)
};

class Tabela
{
public:
    // Reads the whole file; throws db::DbError when it cannot be read or is no dBASE table.
    void odpri(const QString &pot);
    // The same for bytes already in memory.
    void odpriVsebino(const QByteArray &vsebina);

    const QList<Polje> &polja() const { return m_polja; }
    // The field of that name, letter case ignored; -1 when the table has none.
    int indeksPolja(const QString &ime) const;

    // Records not marked deleted, in the file's order.
    int steviloZapisov() const { return int(m_zapisi.size()); }

    // A field of record `zapis` (0 .. steviloZapisov()-1):
    //  C text without trailing blanks, N/F a number (qlonglong without decimals,
    //  double with), D a QDate, L a bool; a blank field, an unreadable number or
    //  date, "?" in a logical field and every memo field read as Null.
    QVariant vrednost(int zapis, int polje) const;
    // By field name; throws db::DbError when the table has no such field.
    QVariant vrednost(int zapis, const QString &ime) const;

private:
    QList<Polje> m_polja;
    QByteArray m_vsebina;
    QList<int> m_zapisi; // byte offsets of the live records
    int m_dolzinaZapisa = 0;
};

} // namespace dbf
