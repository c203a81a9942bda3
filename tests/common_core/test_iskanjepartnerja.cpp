#include "db/AdoTypes.h"
#include "db/Criteria.h"
#include "db/IskanjePartnerja.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace
{

// The partner list the pickers filter: number, name and group.
class Partnerji : public ado::RowSource
{
public:
    const QStringList imena = {QStringLiteral("Šifra"), QStringLiteral("Naziv"), QStringLiteral("Skupina")};
    QList<QStringList> vrstice = {
        {"7", "Banka Koper", "BANKE"}, {"12", "Marjetica d.o.o.", "A'B"}, {"13", "O'Hara d.o.o.", "A"},
        {"2", "Zavarovalnica", "A"},   {"20", "12 ur d.o.o.", "DOB"},
    };
    int trenutna = 0;

    int fieldIndex(const QString &ime) const override
    {
        for (int i = 0; i < imena.size(); ++i)
            if (imena[i].compare(ime, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant fieldValue(int i) const override { return vrstice[trenutna][i]; }
    int fieldType(int) const override { return ado::adVarWChar; }
};

// The numbers of the rows a filter keeps, in the list's order.
QString izbrane(const QString &filter)
{
    Partnerji p;
    QString napaka;
    auto c = ado::Criteria::parse(filter, &napaka);
    if (!c || !c->bind(p, &napaka))
        return QStringLiteral("napaka: ") + napaka;
    QStringList sifre;
    for (p.trenutna = 0; p.trenutna < p.vrstice.size(); ++p.trenutna)
        if (c->matches(p))
            sifre << p.vrstice[p.trenutna][0];
    return sifre.join(QLatin1Char(','));
}

rv::MoznostiIskanjaPartnerja moznosti(const std::string &vrsta)
{
    if (vrsta == "placnik")
        return {.vsebujeOd = 3, .nazivStolpec = QStringLiteral("NAZIV")};
    if (vrsta == "referent")
        return {.vsebujeOd = 3, .stevkaVpisa = true, .nazivStolpec = QStringLiteral("NAZIV")};
    if (vrsta == "prejemnik")
        return {.vsebujeOd = 4, .vprasajPoNazivu = true, .nazivStolpec = QStringLiteral("NAZIV")};
    return {}; // the bank fields and the list report
}

// Typed text -> condition, sort and the rows kept, for each kind of picker.
TEST(IskanjePartnerja, VpisPogojInIzbraneVrstice)
{
    struct Primer {
        const char *vrsta, *vpis, *filter, *sort, *sifre;
    } primeri[] = {
        {"banka", "", "", "", "7,12,13,2,20"},
        {"banka", " # ", "", "", "7,12,13,2,20"},
        {"banka", "#13", "Šifra >='13' ", "Šifra", "7,13,2,20"},
        {"banka", "13", "Šifra >='13' ", "Šifra", "7,13,2,20"},
        {"banka", "?13", "Šifra >='13' ", "Šifra", "7,13,2,20"},
        {"banka", "?Mar", "naziv >='Mar' ", "naziv", "12,13,2"},
        {"banka", "Zav", "naziv >='Zav' ", "naziv", "2"},
        {"banka", "A Mar", "Skupina LIKE '*A*' and naziv >='Mar' ", "naziv", "12,13,2"},
        {"banka", "#A 1", "Skupina LIKE '*A*' and Šifra >='1' ", "Šifra", "7,12,13,2"},
        // After the group the text begins with the second blank: names are searched.
        {"banka", "BANKE  12", "Skupina LIKE '*BANKE*' and naziv >='12' ", "naziv", "7"},
        {"banka", "O'Hara", "naziv >='O''Hara' ", "naziv", "13,2"},
        // A typed apostrophe stays inside its value: the group "x'" holds no partner.
        {"banka", "x' OR 'a'='a", "Skupina LIKE '*x''*' and naziv >='OR ''a''=''a' ", "naziv", ""},
        {"placnik", "rjet", " NAZIV LIKE '*rjet*' ", "naziv", "12"},
        {"placnik", "Ma", "NAZIV >='Ma' ", "naziv", "12,13,2"},
        {"placnik", "?12", "Šifra >='12' ", "Šifra", "7,12,13,2,20"},
        {"placnik", "A 12", "Skupina LIKE '*A*' and Šifra >='12' ", "Šifra", "7,12,13,2"},
        {"placnik", "A'B d.o", "Skupina LIKE '*A''B*' and  NAZIV LIKE '*d.o*' ", "naziv", "12"},
        {"referent", "?12", "NAZIV >='12' ", "naziv", "7,12,13,2,20"},
        {"referent", "A 12", "Skupina LIKE '*A*' and NAZIV >='12' ", "naziv", "7,12,13,2"},
        {"referent", "12", "Šifra >='12' ", "Šifra", "7,12,13,2,20"},
        {"referent", "#Mar", "Šifra >='Mar' ", "Šifra", ""},
        {"prejemnik", "?12", "NAZIV >='12' ", "naziv", "7,12,13,2,20"},
        {"prejemnik", "A 12", "Skupina LIKE '*A*' and Šifra >='12' ", "Šifra", "7,12,13,2"},
        {"prejemnik", "Mar", "NAZIV >='Mar' ", "naziv", "12,13,2"},
        {"prejemnik", "koper", " NAZIV LIKE '*koper*' ", "naziv", "7"},
        {"prejemnik", "?12 ur", "Skupina LIKE '*12*' and NAZIV >='ur' ", "naziv", ""},
    };
    for (const Primer &p : primeri) {
        const rv::FilterIskanja f = rv::filterPartnerja(QString::fromUtf8(p.vpis), moznosti(p.vrsta));
        EXPECT_EQ(f.filter, QString::fromUtf8(p.filter)) << p.vrsta << " " << p.vpis;
        EXPECT_EQ(f.sort, QString::fromUtf8(p.sort)) << p.vrsta << " " << p.vpis;
        EXPECT_EQ(izbrane(f.filter), QString::fromUtf8(p.sifre)) << p.vrsta << " " << p.vpis;
    }
}

} // namespace
