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
    // The field's bytes as stored, without trailing blanks: what a Null of vrednost() was made of.
    QByteArray surovo(int zapis, int polje) const;
    // The place of a record in the file, 1 for the first; deleted records count.
    int stevilkaVDatoteki(int zapis) const;

    // The records the header announces and those the file holds whole (deleted ones in both);
    // a file cut short reads only the whole ones.
    qint64 zapisovVGlavi() const { return m_vGlavi; }
    qint64 celihZapisov() const { return m_celih; }
    // In a file cut short, the first field that the first record not whole lacks (0 when
    // nothing of it is there); -1 when the file is whole.
    int prvoNecelo() const;

private:
    QList<Polje> m_polja;
    QByteArray m_vsebina;
    QList<int> m_zapisi; // byte offsets of the live records
    int m_dolzinaZapisa = 0;
    int m_dolzinaGlave = 0;
    qint64 m_vGlavi = 0, m_celih = 0;
};

} // namespace dbf
