#pragma once
// What the files of the payroll calculation share: its prepared statements, the rows an advance
// copied, and the one-letter codes the calculation tests. Not for other callers.

#include "IzracunPlace.h"
#include "Stavek.h"
#include "db/Connection.h"

namespace payroll::calc
{

namespace izracun
{

// A one-letter code compared inline: the calculation tests such codes some
// hundred times per employee, and the library's general comparison costs more.
struct Znak {
    char16_t c;
};
inline bool operator==(const QString &s, Znak z)
{
    return s.size() == 1 && s.front().unicode() == z.c;
}
inline bool operator!=(const QString &s, Znak z)
{
    return !(s == z);
}
const Money sto = Money::fromInt(100);
inline bool jeOsnovna(const QString &ure_proc)
{
    return ure_proc == Znak{u'P'} || ure_proc == Znak{u'M'} || ure_proc == Znak{u'S'} ||
           ure_proc == Znak{u'L'};
}
inline bool jeNeizplacan(const QString &bon)
{
    return bon == Znak{u'B'} || bon == Znak{u'S'} || bon == Znak{u'M'} || bon == Znak{u'I'};
}

// An employee's number as the SL collation matches it: ASCII letters without
// regard to case. False for a number beyond ASCII, which only the database matches.
inline bool kljucDelavca(const QString &oznaka, QString *kljuc)
{
    for (QChar c : oznaka)
        if (c.unicode() >= 0x80)
            return false;
    *kljuc = oznaka.toUpper();
    return true;
}

// "+" has no wording of its own: it counts as regular work with supplements.
inline bool jePrejsnjiMesec(const QString &pretmes)
{
    return pretmes == Znak{u'R'} || pretmes == Znak{u'D'} || pretmes == Znak{u'+'};
}

} // namespace izracun

struct IzracunPlace::VrsticaA {
    QString sifra, sk_prisp, sk_za_doh, nalog;
    Money osnova, vrednost, neplacano, olajsava;
};

struct IzracunPlace::Stavki {
    explicit Stavki(db::Connection &cn)
        : vrstice(cn, QStringLiteral(
                          "SELECT kljuc, vp, ur, procent, vrednost, osnova, neizplacano, vnesenaurna, nalog, "
                          "tipobracuna, sk_prisp, sk_za_doh FROM prometvp WHERE delavec = ? AND datumo = ? "
                          "ORDER BY vp, kljuc")),
          knjizeniOdtegljaji(
              cn,
              QStringLiteral("SELECT kljucodteg, vrednost FROM prometo WHERE delavec = ? AND datumo = ?")),
          vrniOdtegljaj(
              cn, QStringLiteral("UPDATE odtegdel SET placano = COALESCE(placano, 0) - ?, "
                                 "pobrokov = COALESCE(pobrokov, 0) - 1, aktiven = 'D' WHERE KLJUC = ?")),
          brisiPrometo(cn, QStringLiteral("DELETE FROM prometo WHERE delavec = ? AND datumo = ?")),
          brisiPrometp(cn, QStringLiteral("DELETE FROM prometp WHERE delavec = ? AND datumo = ? "
                                          "AND (? = 1 OR COALESCE(tipobracuna, '') <> 'A')")),
          brisiOdpp(cn, QStringLiteral("DELETE FROM odpp WHERE delavec = ? AND datum = ?")),
          brisiVrstico(cn, QStringLiteral("DELETE FROM prometvp WHERE kljuc = ?")),
          pisiVrstico(
              cn,
              QStringLiteral(
                  "UPDATE prometvp SET vredtock = ?, tipobracuna = ?, uporabnik = ?, datum_spremembe = ?, "
                  "vrednost = ?, osnova = ?, neizplacano = ?, urna = ?, tock = ?, nalog = ?, status = 'O', "
                  "sk_prisp = ?, sk_za_doh = ? WHERE kljuc = ?")),
          // The same for all the employee's lines in one statement (SQLite only).
          pisiVrstice(
              cn,
              QStringLiteral(
                  "UPDATE prometvp SET vredtock = ?, tipobracuna = ?, uporabnik = ?, datum_spremembe = ?, "
                  "vrednost = v.column1, osnova = v.column2, neizplacano = v.column3, urna = v.column4, "
                  "tock = v.column5, nalog = v.column6, status = 'O', sk_prisp = v.column7, "
                  "sk_za_doh = v.column8 FROM (VALUES "),
              QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)"), 4,
              QStringLiteral(") AS v WHERE prometvp.kljuc = v.column9"), true),
          pocistiVrstico(
              cn,
              QStringLiteral("UPDATE prometvp SET vrednost = ?, osnova = ?, status = ' ' WHERE kljuc = ?")),
          dodajVrstico(
              cn, QStringLiteral("INSERT INTO prometvp (delavec, datumo, vp, ur, procent, vrednost, osnova, "
                                 "neizplacano, urna, tock, vredtock, nalog, status, tipobracuna, sk_prisp, "
                                 "sk_za_doh, vneseluporabnik, datum_vnosa, uporabnik, datum_spremembe) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'O', ?, ?, ?, ?, ?, ?, ?)")),
          vrsticeAVse(
              cn, QStringLiteral("SELECT delavec, sifra, sk_prisp, sk_za_doh, nalog, osnova, vrednost, "
                                 "neplacano, olajsava FROM prometp WHERE datumo = ? AND tipobracuna = 'A'")),
          vrsticeA(cn, QStringLiteral(
                           "SELECT sifra, sk_prisp, sk_za_doh, nalog, osnova, vrednost, neplacano, olajsava "
                           "FROM prometp WHERE delavec = ? AND datumo = ? AND tipobracuna = 'A'")),
          dodajPrometp(cn,
                       QStringLiteral(
                           "INSERT INTO prometp (delavec, datumo, tipobracuna, obcina, sifra, tip, status, "
                           "osnova, vrednost, neplacano, procent, olajsava, ben, sk_za_doh, sk_prisp, nalog) "
                           "VALUES "),
                       QStringLiteral("(?, ?, ?, ?, ?, ?, 'O', ?, ?, ?, ?, ?, ?, ?, ?, ?)"), 4),
          dodatki(cn,
                  QStringLiteral(
                      "UPDATE prometd SET status = 'O', tipobracuna = ?, uporabnik = ?, datum_spremembe = ? "
                      "WHERE delavec = ? AND datumo = ?")),
          pocistiDodatke(cn,
                         QStringLiteral("UPDATE prometd SET status = ' ' WHERE delavec = ? AND datumo = ?")),
          odtegljaji(
              cn, QStringLiteral(
                      "SELECT KLJUC, sifra, prejemnik, STEVILKA, znesek, procent, osnova, placano, "
                      "obrokov, pobrokov FROM odtegdel WHERE DELAVEC = ? AND aktiven = 'D' ORDER BY KLJUC")),
          pisiOdtegljaj(
              cn,
              QStringLiteral("UPDATE odtegdel SET placano = ?, pobrokov = ?, aktiven = ? WHERE KLJUC = ?")),
          dodajPrometo(
              cn, QStringLiteral(
                      "INSERT INTO prometo (delavec, datumo, status, tipobracuna, vrednost, sifra, "
                      "prejemnik, STEVILKA, nalog, kljucodteg) VALUES (?, ?, 'O', ?, ?, ?, ?, ?, ?, ?)")),
          dodajOdpp(
              cn, QStringLiteral(
                      "INSERT INTO odpp (delavec, datum, znesek, placnik, nalog, b1, b2, r1, r2, uporabnik, "
                      "datum_spremembe) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)")),
          // An advance run's own rows count; their copies in the final run of the month do not.
          povprecje(
              cn, QStringLiteral(
                      "SELECT SUM(p.vrednost), SUM(p.osnova) FROM prometp p "
                      "LEFT JOIN datumobr d ON d.datumo = p.datumo WHERE p.delavec = ? AND p.sifra = '99' "
                      "AND p.datumo >= ? AND p.datumo < ? AND COALESCE(p.tipobracuna, '') <> 'R' "
                      "AND NOT (COALESCE(p.tipobracuna, '') = 'A' AND UPPER(COALESCE(d.TIP, 'P')) <> 'A')")),
          predhodni(cn, QStringLiteral(
                            "SELECT procent FROM prometp WHERE delavec = ? AND datumo = ? AND sifra = '99'"))
    {
    }
    Stavek vrstice, knjizeniOdtegljaji, vrniOdtegljaj, brisiPrometo, brisiPrometp, brisiOdpp, brisiVrstico,
        pisiVrstico;
    VnosVrstic pisiVrstice;
    Stavek pocistiVrstico, dodajVrstico, vrsticeAVse, vrsticeA;
    VnosVrstic dodajPrometp;
    Stavek dodatki, pocistiDodatke, odtegljaji, pisiOdtegljaj, dodajPrometo, dodajOdpp, povprecje, predhodni;
};

} // namespace payroll::calc
