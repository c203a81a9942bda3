#include "Prisotnost.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <cmath>
#include <optional>

namespace payroll
{

Oblika oblikaDatoteke(const QString &pot)
{
    if (pot.left(5).toUpper() == QLatin1String("TORVA"))
        return Oblika::Torva;
    if (pot.left(6).toUpper() == QLatin1String("BELMIK"))
        return Oblika::Belmik;
    return Oblika::Privzeta;
}

const QList<PoljeOblike> &poljaOblike(Oblika oblika)
{
    using P = PoljeOblike;
    static const QList<PoljeOblike> privzeta = {
        {7, "", P::Odstej},    {9, "08", P::PonudiInOdstej}, {12, "01", P::OstanekPolja},
        {16, "04", P::Ponudi}, {18, "04", P::Ponudi},        {20, "03", P::Ponudi},
        {22, "05", P::Ponudi}, {26, "60", P::Ponudi},        {28, "07", P::Ponudi},
        {30, "15", P::Ponudi}, {32, "21", P::Ponudi},        {34, "16", P::Ponudi},
        {40, "19", P::Ponudi}, {42, "29", P::Ponudi},        {44, "13", P::Ponudi},
        {46, "15", P::Ponudi}, {48, "15", P::Ponudi},        {52, "60", P::Ponudi},
    };
    static const QList<PoljeOblike> belmik = {
        {14, "03", P::PonudiInOdstej}, {16, "02", P::PonudiInOdstej}, {18, "02", P::PonudiInOdstej},
        {20, "13", P::PonudiInOdstej}, {22, "17", P::PonudiInOdstej}, {24, "08", P::PonudiInOdstej},
        {26, "07", P::PonudiInOdstej}, {28, "14", P::PonudiInOdstej}, {36, "09", P::PonudiInOdstej},
        {0, "01", P::OstanekUr},
    };
    static const QList<PoljeOblike> prazna;
    return oblika == Oblika::Privzeta ? privzeta : oblika == Oblika::Belmik ? belmik : prazna;
}

int steviloPolj(Oblika oblika)
{
    return oblika == Oblika::Torva ? 9 : oblika == Oblika::Belmik ? 36 : 52;
}

bool uraPolja(Oblika oblika, const QString &polje, Money *ure, bool *prevec)
{
    const QString s = polje.trimmed();
    *ure = Money();
    if (prevec)
        *prevec = false;
    // Hours are checked against a month before they become an amount: a field of many digits
    // would not fit one.
    auto vMesecu = [&](double h) {
        if (h <= kNajvecUrMeseca)
            return true;
        if (prevec)
            *prevec = true;
        return false;
    };
    if (s.isEmpty())
        return true;
    if (oblika == Oblika::Privzeta) {
        // Minutes in the last two characters, one separator of any kind before them.
        auto cifra = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        if (s.size() < 4 || !cifra(s.at(s.size() - 1)) || !cifra(s.at(s.size() - 2)))
            return false;
        for (int i = 0; i < s.size() - 3; ++i)
            if (!cifra(s.at(i)))
                return false;
        const double h = preberiStevilo(s.left(s.size() - 3));
        const double m = preberiStevilo(s.right(2));
        if (!vMesecu(h + m / 60.0))
            return false;
        *ure = Money::fromRaw(int64_t(std::nearbyint((h + m / 60.0) * Money::Scale)));
        return true;
    }
    // BELMIK: hours and minutes apart by ":"; minutes from 30 on add an hour.
    static const QRegularExpression oblikaBelmik(QStringLiteral("^\\d+(\\.\\d*)?(:\\d*)*$"));
    if (!oblikaBelmik.match(s).hasMatch())
        return false;
    QString ostanek = s;
    const double h = preberiStevilo(zubs::vzemiDoDvopicja(ostanek));
    const double m = ostanek.isEmpty() ? 0 : preberiStevilo(zubs::vzemiDoDvopicja(ostanek));
    if (!vMesecu(h + std::nearbyint((m + 1) / 60.0)))
        return false;
    *ure = Money::fromDouble(h + std::nearbyint((m + 1) / 60.0));
    return true;
}

namespace
{

// The caption and icon the import window shows a refusal or a failure with.
const QString kNaslov = QStringLiteral("PRENOS PODATKOV OBRAČUNSKIH PODATKOV");
constexpr int kZnak = rv::sporocilo::Kriticno;

// Refuses the import with the message; nothing is written after it.
void zavrni(rv::Izid &izid, const QString &besedilo, rv::Izid::Vrsta vrsta = rv::Izid::Vrsta::Podatki)
{
    izid.stanje = rv::Izid::Stanje::Zavrnjeno;
    izid.dodaj(vrsta, besedilo, kNaslov, kZnak);
}

} // namespace

BranjeDatoteke preberiDatoteko(const QString &pot)
{
    BranjeDatoteke b;
    QFile f(pot);
    if (!f.open(QIODevice::ReadOnly)) {
        zavrni(b, QStringLiteral("Datoteke za prenos ni mogoče odpreti: ") + pot, rv::Izid::Vrsta::Sistem);
        return b;
    }
    const QByteArray bajti = f.readAll();
    if (bajti.isEmpty()) {
        zavrni(b, QStringLiteral("Datoteka za prenos je prazna."));
        return b;
    }
    // The attendance programs write Windows-1250; a UTF-16 or UTF-8 file would give wrong names and codes.
    bool vecbajtni = false;
    for (char c : bajti)
        vecbajtni = vecbajtni || (uchar(c) & 0x80);
    const bool utf8 =
        bajti.startsWith("\xEF\xBB\xBF") || (vecbajtni && QString::fromUtf8(bajti).toUtf8() == bajti &&
                                             !QString::fromUtf8(bajti).contains(QChar::ReplacementCharacter));
    if (bajti.contains('\0') || utf8) {
        zavrni(b, QStringLiteral("Datoteka za prenos ni zapisana v kodni strani Windows-1250."));
        return b;
    }
    const char zadnji = bajti.at(bajti.size() - 1);
    if (zadnji != '\n' && zadnji != '\r') {
        zavrni(b, QStringLiteral("Datoteka za prenos je nepopolna: zadnja vrstica ni zaključena."));
        return b;
    }
    const QString besedilo = zubs::decodeWindows1250(bajti);
    int st = 0;
    int i = 0;
    while (i < besedilo.size()) {
        int j = i;
        while (j < besedilo.size() && besedilo.at(j) != QLatin1Char('\r') &&
               besedilo.at(j) != QLatin1Char('\n'))
            ++j;
        ++st;
        if (st > 1)
            b.vrstice.append({st, besedilo.mid(i, j - i)});
        if (j < besedilo.size() && besedilo.at(j) == QLatin1Char('\r') && j + 1 < besedilo.size() &&
            besedilo.at(j + 1) == QLatin1Char('\n'))
            ++j;
        i = j + 1;
    }
    return b;
}

// The fields as views into the line, without a copy each: taking field after field up to each ";",
// every field but the first loses its leading blanks.
static QVarLengthArray<QStringView, 64> poljaPogled(QStringView vrstica, int najvec)
{
    QVarLengthArray<QStringView, 64> out;
    qsizetype i = 0;
    const qsizetype n = vrstica.size();
    for (int f = 0; f < najvec; ++f) {
        if (f > 0)
            while (i < n && vrstica.at(i) == QLatin1Char(' '))
                ++i;
        if (i >= n) {
            out.append(QStringView());
            continue;
        }
        qsizetype j = vrstica.indexOf(QLatin1Char(';'), i);
        if (j < 0)
            j = n;
        out.append(vrstica.mid(i, j - i));
        i = j == n ? n : j + 1;
    }
    return out;
}

QStringList poljaVrstice(const QString &vrstica, int najvec)
{
    QStringList out;
    out.reserve(najvec);
    for (const QStringView v : poljaPogled(vrstica, najvec))
        out << v.toString();
    return out;
}

namespace
{

struct Ponudba {
    QString vp;
    Money ure;
};

struct Zapis {
    int stevilka = 0;
    QString oznaka;         // employee code in the file
    QList<Ponudba> ponudbe; // default and BELMIK
    QString postavka;       // TORVA item code, untrimmed
    Money ure, procent, znesek;
};

QString napakaVrstice(int st, const QString &opis)
{
    return QStringLiteral("Vrstica %1 ne ustreza obliki datoteke za prenos: %2").arg(st).arg(opis);
}

// An amount field of the TORVA layout: a text that does not convert gives 0, a number
// beyond what the amount columns hold refuses the line.
bool znesekPolja(const QString &polje, Money *znesek)
{
    bool zunaj = false;
    if (Money::parse(polje, znesek, &zunaj))
        return true;
    *znesek = Money();
    return !zunaj;
}

// Reads one data line; an empty text means the line fits its layout.
QString razcleni(Oblika oblika, const VrsticaDatoteke &v, Zapis *z)
{
    z->stevilka = v.stevilka;
    // A line cut short would read its missing fields as no hours at all.
    const int polj = int(v.besedilo.count(QLatin1Char(';'))) + 1;
    if (polj < steviloPolj(oblika))
        return QStringLiteral("vrstica ima %1 polj, oblika jih zahteva %2")
            .arg(polj)
            .arg(steviloPolj(oblika));
    if (oblika == Oblika::Torva) {
        const QStringList p = poljaVrstice(v.besedilo, 9);
        z->oznaka = p.at(1).trimmed();
        z->postavka = p.at(3);
        if (z->oznaka.isEmpty())
            return QStringLiteral("ni oznake zaposlenega (polje 2)");
        if (z->postavka.trimmed().isEmpty())
            return QStringLiteral("ni šifre plačila (polje 4)");
        const QString ure = p.at(6).trimmed();
        static const QRegularExpression stevilo(QStringLiteral("^[-+]?\\s*(\\d|\\.\\d)"));
        if (!ure.isEmpty() && !stevilo.match(ure).hasMatch())
            return QStringLiteral("ure (polje 7) niso število: ") + ure;
        const double h = preberiStevilo(ure);
        if (!(std::fabs(h) <= kNajvecUrMeseca))
            return QStringLiteral("ure (polje 7) presegajo ure meseca (%1): ").arg(kNajvecUrMeseca) + ure;
        z->ure = Money::fromDouble(h);
        Money procent;
        if (!znesekPolja(p.at(7).trimmed(), &procent))
            return QStringLiteral("odstotek (polje 8) je prevelik: ") + p.at(7).trimmed();
        if (procent.isZero())
            procent = Money::fromInt(100);
        else if (procent < Money::fromInt(1))
            procent = procent.times(Money::fromInt(100));
        z->procent = procent;
        if (!znesekPolja(p.at(8).trimmed(), &z->znesek))
            return QStringLiteral("znesek (polje 9) je prevelik: ") + p.at(8).trimmed();
        return QString();
    }
    const QList<PoljeOblike> &tabela = poljaOblike(oblika);
    const int zadnje = oblika == Oblika::Privzeta ? 52 : 36;
    const auto p = poljaPogled(v.besedilo, zadnje);
    z->oznaka = p.at(0).trimmed().toString();
    if (z->oznaka.isEmpty())
        return QStringLiteral("ni oznake zaposlenega (polje 1)");
    Money vsota;
    for (const PoljeOblike &po : tabela) {
        Money ure;
        bool prevec = false;
        if (po.polje > 0 && !p.at(po.polje - 1).trimmed().isEmpty() &&
            !uraPolja(oblika, p.at(po.polje - 1).toString(), &ure, &prevec))
            return (prevec ? QStringLiteral("polje %1 ima več ur, kot jih ima mesec (%2): %3")
                                 .arg(po.polje)
                                 .arg(kNajvecUrMeseca)
                           : QStringLiteral("polje %1 ni čas: %3").arg(po.polje))
                .arg(p.at(po.polje - 1).trimmed().toString());
        switch (po.vloga) {
        case PoljeOblike::Odstej:
            vsota += ure;
            break;
        case PoljeOblike::PonudiInOdstej:
            z->ponudbe.append({QString::fromLatin1(po.vp), ure});
            vsota += ure;
            break;
        case PoljeOblike::Ponudi:
            z->ponudbe.append({QString::fromLatin1(po.vp), ure});
            break;
        case PoljeOblike::OstanekPolja:
            z->ponudbe.append({QString::fromLatin1(po.vp), ure - vsota});
            break;
        case PoljeOblike::OstanekUr:
            z->ponudbe.append({QString::fromLatin1(po.vp), Money::fromInt(176) - vsota});
            break;
        }
    }
    return QString();
}

struct ZaposleniPoOznakiAop {
    struct Z {
        QString oznaka, strm;
        QVariant strmVrednost;
    };
    QHash<QString, Z> po;
    explicit ZaposleniPoOznakiAop(db::Connection &rv)
    {
        // Where several employees carry one code, the first row returned is used.
        for (const auto &r :
             rv.query(QStringLiteral("select oznakaaop, oznaka, strm from sifzaposleni")).rows) {
            const QString k = r.value(0).toString();
            if (po.contains(k))
                continue;
            po.insert(k, {r.value(1).toString(), r.value(2).toString(), r.value(2)});
        }
    }
};

QHash<QString, Money> procentiVP(db::Connection &rv)
{
    QHash<QString, Money> out;
    for (const auto &r : rv.query(QStringLiteral("select sifra, procent from vp")).rows)
        out.insert(r.value(0).toString(), Money::fromVariant(r.value(1)));
    return out;
}

} // namespace

RezultatUvoza uvoziDatoteko(db::Connection &rv, const QString &pot, Oblika oblika, const QDate &datum,
                            const Obseg &obseg, const QString &uporabnik, const Obvestilo &obvesti)
{
    RezultatUvoza r;
    const BranjeDatoteke b = preberiDatoteko(pot);
    if (!b.opravljeno()) {
        static_cast<rv::Izid &>(r) = b;
        return r;
    }
    QList<Zapis> zapisi;
    zapisi.reserve(b.vrstice.size());
    for (const VrsticaDatoteke &v : b.vrstice) {
        if (jePrazen(v.besedilo))
            continue;
        Zapis z;
        QString napaka;
        try {
            napaka = razcleni(oblika, v, &z);
        } catch (const db::DbError &e) { // an amount of the line out of range
            napaka = e.description();
        }
        if (!napaka.isEmpty()) {
            zavrni(r, napakaVrstice(v.stevilka, napaka));
            return r;
        }
        zapisi.append(std::move(z));
    }

    try {
        ZaposleniPoOznakiAop zaposleni(rv);
        const QHash<QString, Money> vp = procentiVP(rv);
        db::Transakcija t(rv);
        PisecPrometa pisec(rv, uporabnik);
        const QString naslov = QStringLiteral("POZOR - NAPAKA - PREVERI !!!");
        for (const Zapis &z : zapisi) {
            auto it = zaposleni.po.constFind(z.oznaka);
            if (it == zaposleni.po.constEnd()) {
                ++r.neznanih;
                r.neznaneOznake << z.oznaka;
                if (oblika == Oblika::Torva && obvesti)
                    obvesti(QStringLiteral("Zaposleni z oznako ") + z.oznaka +
                                QStringLiteral(" ne obstaja v šifrantu! "),
                            naslov);
                continue;
            }
            const ZaposleniPoOznakiAop::Z &zap = *it;
            if (!obseg.vsebuje(zap.oznaka))
                continue;
            if (oblika != Oblika::Torva) {
                for (const Ponudba &p : z.ponudbe) {
                    if (p.ure <= Money() || !vp.contains(p.vp))
                        continue;
                    PlacilnaVrstica v;
                    v.delavec = zap.oznaka.trimmed();
                    v.datumo = datum;
                    v.nalog = zap.strmVrednost.isNull() ? QVariant() : QVariant(zap.strm.trimmed());
                    v.vp = p.vp;
                    v.procent = vp.value(p.vp);
                    v.ur = p.ure;
                    v.vrednost = Money();
                    pisec.dodaj(v);
                    ++r.dodanih;
                }
                continue;
            }
            const db::QueryResult placilo =
                rv.query(QStringLiteral("Select sifra from vp where aopsp = ?"), {z.postavka});
            if (!placilo.rows.isEmpty()) {
                PlacilnaVrstica v;
                v.delavec = zap.oznaka.trimmed();
                v.datumo = datum;
                v.nalog = zap.strm;
                v.vp = placilo.rows.first().value(0).toString();
                v.procent = z.procent;
                v.ur = z.ure;
                v.vrednost = z.znesek;
                v.osnova = z.znesek;
                pisec.dodaj(v);
                ++r.dodanih;
                continue;
            }
            const bool dodatek =
                QString::compare(z.postavka, QStringLiteral("50")) >= 0 &&
                rv.scalar(QStringLiteral("Select count(*) from dodatki where sifra = ?"), {z.postavka})
                        .toInt() > 0;
            if (!dodatek) {
                if (obvesti)
                    obvesti(QStringLiteral("Vrsta plačila ") + z.postavka +
                                QStringLiteral(" ne obstaja v šifrantu vrst plačil ali dodatkov! "),
                            naslov);
                continue;
            }
            DodatnaVrstica d;
            d.delavec = zap.oznaka.trimmed();
            d.datumo = datum;
            d.nalog = zap.strm;
            d.sifra = z.postavka;
            d.stdni = 1;
            d.nadan = z.znesek;
            d.vrednost = z.znesek;
            pisec.dodaj(d);
            ++r.dodanih;
        }
        t.potrdi();
    } catch (const db::DbError &e) {
        static_cast<rv::Izid &>(r) = rv::Izid::neuspel(
            QStringLiteral("Prenos ni uspel, vnešeno ni nič:\n") + e.description(), kNaslov, kZnak);
        r.dodanih = 0;
    }
    return r;
}

namespace
{

// A column of the attendance records mapped to a pay type or supplement (evdvrsteur).
struct Preslikava {
    QVariant vp, oznaka;
};
using Preslikave = QHash<QString, Preslikava>;

Preslikave beriPreslikave(db::Connection &rv)
{
    Preslikave preslikave;
    for (const auto &v : rv.query(QStringLiteral("select sifra, vp, oznaka from evdvrsteur")).rows)
        preslikave.insert(v.value(0).toString().toUpper(), {v.value(1), v.value(2)});
    return preslikave;
}

// The sums a cost centre's group reads: hours vp01 to vp15, the amount D03, and the days of D02 and
// D04 to D08.
QString stolpciVsot()
{
    QString vsote;
    for (int n = 1; n <= 15; ++n)
        vsote += QStringLiteral(", sum(coalesce(vp%1,0))").arg(n, 2, 10, QLatin1Char('0'));
    for (int n = 2; n <= 8; ++n)
        vsote += n == 3 ? QStringLiteral(", sum(coalesce(D03,0))")
                        : QStringLiteral(", sum(case when coalesce(D0%1,0)<>0 then 1 else 0 end)").arg(n);
    return vsote;
}

// Marks D07 on the employee's days of the month (`pogoj`: employee, month, year).
void oznaciD07(db::Connection &rv, const ZaposleniVnosa &z, const QVariantList &pogoj)
{
    // D07: one row a day, the one with most hours in vp01..vp03, among equals the
    // employee's own cost centre, else the first; none on a day with a D01 row. The table
    // has no key of its own, so the chosen row itself is written back through the record
    // set: two rows of one day in one cost centre (a split shift) never both get the flag.
    db::Recordset dnevi;
    dnevi.open(QStringLiteral("select datum, vp01, vp02, vp03, D01, D07, strm from evdure "
                              "where delavec=? and month(datum)=? and year(datum)=? order by datum"),
               &rv, db::adLockOptimistic, db::adCmdText, pogoj);
    while (!dnevi.eof()) {
        const QVariant dan = dnevi.value(QStringLiteral("datum"));
        bool dovoljen = true;
        double najvec = 0;
        std::optional<db::Bookmark> izbrana;
        for (; !dnevi.eof() && dnevi.value(QStringLiteral("datum")) == dan; dnevi.moveNext()) {
            if (dnevi.value(QStringLiteral("D01")).toInt() != 0) {
                dovoljen = false;
            } else {
                const double h = dnevi.value(QStringLiteral("vp01")).toDouble() +
                                 dnevi.value(QStringLiteral("vp02")).toDouble() +
                                 dnevi.value(QStringLiteral("vp03")).toDouble();
                if (h > najvec || (h == najvec && dnevi.value(QStringLiteral("strm")).toString() == z.strm)) {
                    najvec = h;
                    izbrana = dnevi.bookmark();
                }
            }
            dnevi.setValue(QStringLiteral("D07"), QVariant(false));
            dnevi.update();
        }
        if (dovoljen && najvec > 0 && izbrana) {
            const bool konec = dnevi.eof();
            const db::Bookmark naprej = konec ? db::Bookmark() : dnevi.bookmark();
            dnevi.setBookmark(*izbrana);
            dnevi.setValue(QStringLiteral("D07"), QVariant(true));
            dnevi.update();
            if (konec) {
                dnevi.moveLast();
                dnevi.moveNext();
            } else {
                dnevi.setBookmark(naprej);
            }
        }
    }
}

// What one employee's import writes: the writer, the run date, the mappings and the notices.
struct UvozZaposlenega {
    db::Connection &rv;
    PisecPrometa &pisec;
    const ZaposleniVnosa &z;
    const QDate &datum;
    const Preslikave &preslikave;
    const Obvestilo &obvesti;
    RezultatUvoza &r;

    // The pay lines of a cost centre's group, from its hours; returns the group's hours.
    // `strmVrstice` gets the cost centre its lines were written to (the supplements follow the last one).
    Money urePlac(const QVector<QVariant> &g, const QString &strm, QString &strmVrstice);
    // The supplement lines of a cost centre's group, from its days and D03's amount.
    void dodatkiSkupine(const QVector<QVariant> &g, const QString &strmVrstice);
};

Money UvozZaposlenega::urePlac(const QVector<QVariant> &g, const QString &strm, QString &strmVrstice)
{
    Money urSkupine;
    for (int n = 1; n <= 15; ++n) {
        const Money t = Money::fromVariant(g.value(n));
        if (t <= Money())
            continue;
        const QString kljuc =
            QStringLiteral("VP") + zubs::poravnajDesno(QString::number(n), 2, QStringLiteral("0"));
        auto it = preslikave.constFind(kljuc);
        if (it != preslikave.constEnd()) {
            const QString koda = it->vp.toString();
            strmVrstice =
                (koda == QLatin1String("10") || koda == QLatin1String("12") || koda == QLatin1String("14")) &&
                        strm.startsWith(QLatin1Char('3'))
                    ? QStringLiteral("3000-3003")
                    : strm;
            if (jePrazen(koda)) {
                if (!it->oznaka.isNull() && it->oznaka.toString() != QLatin1String("PI") && obvesti)
                    obvesti(
                        QStringLiteral("Delavec: ") + z.priimek + QStringLiteral(" ") + z.ime +
                            QStringLiteral(" ima nepredvidene ure, ki bodo izpadle iz prenosa - preveri!!!"),
                        QStringLiteral("Opozorilo!"));
            } else {
                const db::QueryResult tip =
                    rv.query(QStringLiteral("select procent from vp where sifra=?"), {koda});
                if (!tip.rows.isEmpty()) {
                    PlacilnaVrstica v;
                    v.delavec = z.oznaka.trimmed();
                    v.datumo = datum;
                    v.nalog = strmVrstice.trimmed();
                    v.vp = koda;
                    v.procent = Money::fromVariant(tip.rows.first().value(0));
                    v.osnova = Money();
                    v.ur = t;
                    pisec.dodaj(v);
                    ++r.dodanih;
                }
            }
        }
        urSkupine += t;
    }
    return urSkupine;
}

void UvozZaposlenega::dodatkiSkupine(const QVector<QVariant> &g, const QString &strmVrstice)
{
    for (int n = 2; n <= 8; ++n) {
        const Money d = Money::fromVariant(g.value(15 + n - 1));
        if (d <= Money())
            continue;
        auto it = preslikave.constFind(QStringLiteral("D0%1").arg(n));
        if (it == preslikave.constEnd() || jePrazen(it->vp.toString()))
            continue;
        const QString sifra = it->vp.toString();
        const db::QueryResult kind =
            rv.query(QStringLiteral("select izracun, na_dan from dodatki where sifra=?"), {sifra});
        if (kind.rows.isEmpty())
            continue;
        const QString izracun = kind.rows.first().value(0).toString();
        Money nadan;
        double stdni = d.toDouble();
        const bool imaRelacijo = !jePrazen(z.relacija);
        db::QueryResult rel;
        if (imaRelacijo)
            rel = rv.query(QStringLiteral("select znesekdan, znesekmes from relacije where relacija=?"),
                           {z.relacija});
        if (izracun == QLatin1String("1") || izracun == QLatin1String("2")) {
            nadan = Money::fromVariant(kind.rows.first().value(1));
        } else if (izracun == QLatin1String("3")) {
            if (!imaRelacijo) {
                if (obvesti)
                    obvesti(QStringLiteral("Delavec: ") + z.priimek + QStringLiteral(" ") + z.ime +
                                QStringLiteral(" nima vnešene relacije - preveri prevoz!"),
                            QStringLiteral("Opozorilo"));
            } else if (rel.rows.isEmpty()) {
                if (obvesti)
                    obvesti(QStringLiteral("Relacije ni v šifrantu - Delavec: ") + z.priimek +
                                QStringLiteral(" ") + z.ime + QStringLiteral(" - preveri prevoz!"),
                            QStringLiteral("Opozorilo"));
            } else {
                nadan = Money::fromVariant(rel.rows.first().value(0));
            }
        } else if (izracun == QLatin1String("4") && !rel.rows.isEmpty()) {
            nadan = Money::fromVariant(rel.rows.first().value(1));
            stdni = 1;
        }
        DodatnaVrstica v;
        v.delavec = z.oznaka.trimmed();
        v.datumo = datum;
        v.nalog = strmVrstice.trimmed();
        v.sifra = sifra;
        v.stdni = stdni;
        v.nadan = nadan;
        v.vrednost = nadan.times(Money::fromDouble(stdni)).round(2);
        pisec.dodaj(v);
        ++r.dodanih;
    }
}

} // namespace

RezultatUvoza uvoziEvidenco(db::Connection &rv, const QDate &datum, const Obseg &obseg,
                            const QString &uporabnik, const Obvestilo &obvesti)
{
    RezultatUvoza r;
    try {
        const Preslikave preslikave = beriPreslikave(rv);
        db::Transakcija t(rv);
        PisecPrometa pisec(rv, uporabnik);
        const QList<ZaposleniVnosa> zaposleni = izberiZaposlene(rv, obseg.dopolnjen());
        const QString vsote = stolpciVsot();
        for (const ZaposleniVnosa &z : zaposleni) {
            const QVariantList pogoj{z.oznaka, datum.month(), datum.year()};
            oznaciD07(rv, z, pogoj);
            const db::QueryResult skupine = rv.query(
                QStringLiteral("select strm") + vsote +
                    QStringLiteral(
                        " from evdure where delavec=? and month(datum)=? and year(datum)=? group by strm"),
                pogoj);
            if (skupine.rows.isEmpty())
                continue;
            UvozZaposlenega u{rv, pisec, z, datum, preslikave, obvesti, r};
            Money najvecUr;
            QString glavno = z.strm;
            for (const auto &g : skupine.rows) {
                const QString strm = g.value(0).toString();
                QString strmVrstice = strm;
                const Money urSkupine = u.urePlac(g, strm, strmVrstice);
                u.dodatkiSkupine(g, strmVrstice);
                if (urSkupine > najvecUr) {
                    najvecUr = urSkupine;
                    glavno = strm;
                }
            }
            // An employee without a cost centre is left as he is.
            if (!jePrazen(glavno) && !z.strmVrednost.isNull() && glavno != z.strm)
                rv.execute(QStringLiteral("update sifzaposleni set strm=? where oznaka=?"),
                           {glavno, z.oznaka});
        }
        t.potrdi();
    } catch (const db::DbError &e) {
        static_cast<rv::Izid &>(r) = rv::Izid::neuspel(
            QStringLiteral("Prenos ni uspel, vnešeno ni nič:\n") + e.description(), kNaslov, kZnak);
        r.dodanih = 0;
    }
    return r;
}

} // namespace payroll
