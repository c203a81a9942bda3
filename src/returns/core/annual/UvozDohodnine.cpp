#include "annual/UvozDohodnine.h"

#include "annual/DohodninaDatoteke.h"
#include "db/Connection.h"
#include "text/Dbf.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include <QDateTime>
#include <QFileInfo>

namespace returns::annual
{

Money beriZnesekUvoza(const QString &polje)
{
    QString t = polje;
    t.remove(QLatin1Char(' '));
    // Leading zeros before the sign are the writer's fill.
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == QLatin1Char('0'))
        ++i;
    bool negativno = false;
    if (i < t.size() && t.at(i) == QLatin1Char('-')) {
        negativno = true;
        ++i;
    }
    QString stevilo;
    bool pika = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit())
            stevilo += c;
        else if (c == QLatin1Char('.') && !pika) {
            pika = true;
            stevilo += c;
        } else
            break;
    }
    Money m;
    if (stevilo.isEmpty() || stevilo == QLatin1String(".") || !Money::parse(stevilo, &m))
        return Money();
    m = m.dividedBy(100);
    return negativno ? -m : m;
}

QList<VrsticaUvoza> citajBesediloVIR(const QByteArray &bajti, int *preskocenih)
{
    QList<VrsticaUvoza> out;
    int preskok = 0;
    QString ostanek = zubs::decodeWindows1250(bajti);
    while (!ostanek.isEmpty()) {
        const QString l = zubs::vzemiVrstico(ostanek);
        const zubs::zapis::Postavitev &p = zapisVIR();
        VrsticaUvoza v;
        v.davcna = p.beri(l, "DAVCNA");
        if (v.davcna.trimmed().isEmpty()) {
            ++preskok;
            continue;
        }
        v.ime = p.beri(l, "IME").trimmed();
        v.priimek = p.beri(l, "PRIIMEK").trimmed();
        v.vd = p.beri(l, "VD");
        v.znesek = beriZnesekUvoza(p.beri(l, "ZNESEK"));
        v.norm = beriZnesekUvoza(p.beri(l, "NORM"));
        v.prisp = beriZnesekUvoza(p.beri(l, "PRISP"));
        v.doh = beriZnesekUvoza(p.beri(l, "DOH"));
        v.rezident = p.beri(l, "REZIDENT");
        v.sam = beriZnesekUvoza(p.beri(l, "SAM"));
        out << v;
    }
    if (preskocenih)
        *preskocenih = preskok;
    return out;
}

bool jeDbase(const QString &pot, const QByteArray &zacetek)
{
    if (QFileInfo(pot).suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0)
        return true;
    // dBASE III: version 3 (0x83 with a memo file), then a plausible date of the last update.
    if (zacetek.size() < 4)
        return false;
    const auto b0 = quint8(zacetek[0]);
    const auto mesec = quint8(zacetek[2]), dan = quint8(zacetek[3]);
    return (b0 == 0x03 || b0 == 0x83) && mesec >= 1 && mesec <= 12 && dan >= 1 && dan <= 31;
}

IzidUvoza IzidUvoza::zavrnjenUvoz(const QString &razlog, Vrsta vrsta)
{
    IzidUvoza izid;
    izid.stanje = Stanje::Zavrnjeno;
    izid.dodaj(vrsta, QStringLiteral("Datoteke ni mogoče uvoziti, uvožen ni noben zapis.\r\n") + razlog,
               QStringLiteral("Uvoz podatkov"), rv::sporocilo::Kriticno);
    return izid;
}

IzidUvoza &IzidUvoza::koncaj(const QString &napaka, Stanje obNapaki)
{
    QString t = QStringLiteral("Uvoz podatkov je končan. Dodanih vrstic: %1, prištetih k obstoječim: %2, "
                               "preskočenih: %3.")
                    .arg(dodanih)
                    .arg(zdruzenih)
                    .arg(preskocenih);
    if (!napaka.isEmpty()) {
        stanje = obNapaki;
        t += QStringLiteral("\r\nUvoz je prekinila napaka: ") + napaka;
    }
    sporocila.clear();
    dodaj(napaka.isEmpty() ? Vrsta::Obvestilo : Vrsta::Sistem, t, QStringLiteral("Uvoz podatkov"),
          napaka.isEmpty() ? rv::sporocilo::Informacija : rv::sporocilo::Kriticno);
    return *this;
}

IzidUvoza uvoziVrstice(db::Connection &cn, const QList<VrsticaUvoza> &vrstice, const QDate &doDatuma,
                       const QString &uporabnik, int preskocenih)
{
    IzidUvoza izid;
    izid.preskocenih = preskocenih;
    for (const VrsticaUvoza &v : vrstice) {
        try {
            // The tax number is bound; an empty residency flag is a resident, as the gathering has it.
            const bool nerezident = v.rezident != QLatin1String("R");
            const QString rezident = nerezident ? QStringLiteral("nerezident=?")
                                                : QStringLiteral("(nerezident=? OR nerezident IS NULL)");
            const QVariant oznaka =
                cn.scalar(QStringLiteral("SELECT oznaka FROM sifzaposleni WHERE davcna=? AND ") + rezident,
                          {v.davcna, nerezident});
            QString delavec = v.davcna, opis = QStringLiteral("uvoz podatkov");
            if (!zubs::isNullValue(oznaka)) {
                delavec = zubs::vNiz(oznaka);
                const QVariant naziv = cn.scalar(
                    QStringLiteral("SELECT Naziv FROM doh WHERE sifraobr=? ORDER BY sifraobr"), {v.vd});
                if (!zubs::isNullValue(naziv))
                    opis = zubs::vNiz(naziv);
            }
            const QDateTime zdaj = QDateTime::currentDateTime();
            // The row is then written by the table's key (DELAVEC, VD, datumo).
            const auto najdena =
                cn.query(QStringLiteral("SELECT TOP 1 DELAVEC FROM dohodnina WHERE davcna=? AND VD=? AND "
                                        "rezident=? AND datumo=?"),
                         {v.davcna, v.vd, v.rezident, doDatuma})
                    .rows;
            if (!najdena.isEmpty()) {
                cn.execute(
                    QStringLiteral("UPDATE dohodnina SET znesek=IIf(znesek IS NULL,0,znesek)+?, "
                                   "norm=IIf(norm IS NULL,0,norm)+?, prisp=IIf(prisp IS NULL,0,prisp)+?, "
                                   "doh=IIf(doh IS NULL,0,doh)+?, sam=IIf(sam IS NULL,0,sam)+?, "
                                   "uporabnik=?, datum_spremembe=? WHERE DELAVEC=? AND VD=? AND datumo=?"),
                    {v.znesek.toVariant(), v.norm.toVariant(), v.prisp.toVariant(), v.doh.toVariant(),
                     v.sam.toVariant(), uporabnik, zdaj, najdena.first()[0], v.vd, doDatuma});
                ++izid.zdruzenih;
            } else {
                cn.execute(QStringLiteral(
                               "INSERT INTO dohodnina (DELAVEC, davcna, VD, rezident, opis, ime, priimek, "
                               "datumo, znesek, norm, prisp, doh, sam, uporabnik, datum_spremembe) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {delavec, v.davcna, v.vd, v.rezident, opis, v.ime, v.priimek, doDatuma,
                            v.znesek.toVariant(), v.norm.toVariant(), v.prisp.toVariant(), v.doh.toVariant(),
                            v.sam.toVariant(), uporabnik, zdaj});
                ++izid.dodanih;
            }
        } catch (const std::exception &e) {
            // The rows before it stay; the rest of the file is not imported.
            return izid.koncaj(QString::fromUtf8(e.what()));
        }
    }
    return izid.koncaj();
}

namespace
{

const char *const zneskiDbase[] = {"znesek", "akont_v_rs", "prispevki"};

// A number as a dBASE program writes it: an optional sign, digits, a decimal point.
bool jeSteviloDbase(const QByteArray &t)
{
    qsizetype i = (t.startsWith('-') || t.startsWith('+')) ? 1 : 0;
    bool stevke = false, pika = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            stevke = true;
        else if (t[i] == '.' && !pika)
            pika = true;
        else
            return false;
    }
    return stevke;
}

} // namespace

QString preveriDbase(const dbf::Tabela &t)
{
    // A file cut short would import its first records and lose the rest without a word.
    if (t.zapisovVGlavi() > t.celihZapisov()) {
        const int polje = t.prvoNecelo();
        return QStringLiteral("Zapis %1, polje %2: datoteka je krajša, kot navaja njena glava "
                              "(zapisov %3, celih %4).")
            .arg(t.celihZapisov() + 1)
            .arg(polje >= 0 && polje < t.polja().size() ? t.polja()[polje].ime : QString())
            .arg(t.zapisovVGlavi())
            .arg(t.celihZapisov());
    }
    const int emso = t.indeksPolja(QStringLiteral("emso"));
    for (int z = 0; z < t.steviloZapisov(); ++z) {
        // A record without a tax number is skipped unread.
        if (emso < 0 || zubs::vNiz(t.vrednost(z, emso)).trimmed().isEmpty())
            continue;
        for (const char *ime : zneskiDbase) {
            const int i = t.indeksPolja(QString::fromLatin1(ime));
            if (i < 0)
                continue;
            const QByteArray b = t.surovo(z, i).trimmed();
            const char tip = t.polja()[i].tip;
            const bool stevilo =
                (tip == 'N' || tip == 'F') ? !zubs::isNullValue(t.vrednost(z, i)) : jeSteviloDbase(b);
            if (!b.isEmpty() && !stevilo)
                return QStringLiteral("Zapis %1, polje %2: vrednost \"%3\" ni število.")
                    .arg(t.stevilkaVDatoteki(z))
                    .arg(t.polja()[i].ime, zubs::decodeWindows1250(b));
        }
    }
    return {};
}

IzidUvoza uvoziDbase(db::Connection &cn, const dbf::Tabela &t, const QDate &konec, const QString &uporabnik)
{
    if (const QString razlog = preveriDbase(t); !razlog.isEmpty())
        return IzidUvoza::zavrnjenUvoz(razlog);
    IzidUvoza izid;
    QString napaka;
    for (int z = 0; z < t.steviloZapisov(); ++z) {
        try {
            auto polje = [&](const char *ime) {
                const int i = t.indeksPolja(QString::fromLatin1(ime));
                return i < 0 ? QVariant() : t.vrednost(z, i);
            };
            const QString emso = zubs::vNiz(polje("emso")).trimmed();
            if (emso.isEmpty()) {
                ++izid.preskocenih;
                continue;
            }
            const QString priimek = zubs::vNiz(polje("priimek"));
            const QString vd = zubs::vNiz(polje("vrsta_prej"));
            auto znesek = [&](const char *ime) {
                const QVariant v = polje(ime);
                return zubs::isNullValue(v) ? Money() : Money::fromDouble(v.toDouble());
            };
            const Money bruto = znesek("znesek"), akont = znesek("akont_v_rs"), prisp = znesek("prispevki");
            const QDate placilo = polje("datpl").toDate();
            const QDate vir = placilo.isValid() ? placilo : konec;
            const QDate datum(2004, vir.month(), vir.day());
            // The tax number read from the file is bound.
            const QVariant oznaka =
                cn.scalar(QStringLiteral("SELECT oznaka FROM sifzaposleni WHERE davcna=?"), {emso});
            QString delavec = emso, opis = priimek;
            if (!zubs::isNullValue(oznaka)) {
                delavec = zubs::vNiz(oznaka);
                const QVariant naziv = cn.scalar(QStringLiteral("SELECT Naziv FROM doh WHERE sifra=?"), {vd});
                if (!zubs::isNullValue(naziv))
                    opis = zubs::vNiz(naziv);
            }
            const QDateTime zdaj = QDateTime::currentDateTime();
            const QVariant n = cn.scalar(
                QStringLiteral("SELECT count(*) FROM dohodnina WHERE DELAVEC=? AND VD=? AND datumo=?"),
                {delavec, vd, datum});
            if (n.toInt() > 0) {
                cn.execute(
                    QStringLiteral("UPDATE dohodnina SET znesek=IIf(znesek IS NULL,0,znesek)+?, "
                                   "doh=IIf(doh IS NULL,0,doh)+?, prisp=IIf(prisp IS NULL,0,prisp)+?, "
                                   "uporabnik=?, datum_spremembe=? WHERE DELAVEC=? AND VD=? AND datumo=?"),
                    {bruto.toVariant(), akont.toVariant(), prisp.toVariant(), uporabnik, zdaj, delavec, vd,
                     datum});
                ++izid.zdruzenih;
            } else {
                cn.execute(
                    QStringLiteral("INSERT INTO dohodnina (DELAVEC, VD, opis, znesek, norm, doh, prisp, sam, "
                                   "datumo, datump, uporabnik, datum_spremembe) "
                                   "VALUES (?, ?, ?, ?, 0, ?, ?, 0, ?, ?, ?, ?)"),
                    {delavec, vd, opis, bruto.toVariant(), akont.toVariant(), prisp.toVariant(), datum, datum,
                     uporabnik, zdaj});
                ++izid.dodanih;
            }
        } catch (const std::exception &e) {
            // A record that fails is skipped, as the import always did, but named at the end.
            ++izid.preskocenih;
            if (napaka.isEmpty())
                napaka = QString::fromUtf8(e.what());
        }
    }
    // The other records are imported: done, with the first failure told.
    return izid.koncaj(napaka, rv::Izid::Stanje::Opravljeno);
}

} // namespace returns::annual
