// The template of an XML file: each line prepared once, its conditions, the values put into it and
// the line written; the run over the template and its records.

#include "XmlPisec.h"

#include "Parametri.h"
#include "Paths.h"
#include "Session.h"
#include "Vrednost.h"
#include "XmlIzraz.h"
#include "XmlPisecInternal.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include "CelaDatoteka.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstring>

namespace reporting
{

// A template line as pretvori() reads it, found once: the template's text between the
// values (its '&' already a blank) and each value's expression and format. Lines with
// fixed placeholders, parameters, variables or the marks of inserted data are left to
// pretvori() itself.
struct XmlPisec::Vrstica {
    bool pripravljena = false;
    bool preprosta = false;
    QStringList besedila; // one more than there are values
    // The texts as bytes, encoded on first use: [0] Windows-1250, [1] UTF-8.
    std::array<QList<QByteArray>, 2> bajti;
    // Per text: bit 0 it holds "><", bit 1 it starts with '<', bit 2 it ends with '>'.
    std::vector<unsigned char> meje;
    // Whether the line (after its condition) may be a control line: 1 yes, 0 no, -1 not yet told.
    signed char kontrola = -1;
    struct Vrednost {
        QString izraz, oblika;
        // A plain field "RSn.NAME": its slot (-1: another expression), its name, and where it was
        // found last (the recordset and the field's position), so that a record's value needs no
        // search by name while the slot holds the same recordset with the same fields.
        int slot = -1;
        QString ime;
        const db::Recordset *nabor = nullptr;
        int indeks = -1;
        QString najdeno;
        // The format told once: none (blank), the amounts' "0.00", or another.
        enum Oblika { Brez, Znesek, Druga } vrstaOblike = Druga;
    };
    std::vector<Vrednost> vrednosti;
    // A condition line ("<!POGOJ,left,op,right,rest"), split once.
    bool pogojPripravljen = false, jePogoj = false;
    QString levo, op, desno, ostanek;
    // The operator told once (0: one the line does not know, which lets the line through).
    enum Op { Drug, Enako, Vecje, Manjse, VecjeEnako, ManjseEnako, Razlicno, Odmik, V } opKoda = Drug;
    // The right side's value when it cannot depend on the records (no letters, no '#').
    bool desnoStalno = false, desnoIzracunano = false;
    QVariant desnoVrednost;
    // That value as the number a comparison of numbers reads, when it is one.
    bool desnoJeStevilo = false;
    double desnoStevilo = 0;
    // The left side when it is a plain field, found as a value's is.
    Vrednost levoPolje;
};

namespace
{
QString predlogaBrezIn(QStringView t)
{
    QString s = t.toString();
    s.replace(u'&', u' ');
    return s;
}
} // namespace

// A plain field's value as xmlIzraz() reads it, its position in the record found once per recordset.
QVariant XmlPisec::poljeSlota(int slot, const QString &ime, const db::Recordset *&nabor, int &indeks,
                              QString &najdeno) const
{
    const db::Recordset *r = rs(slot);
    if (!r || !r->isOpen() || r->eof() || r->bof())
        return QVariant();
    // The same recordset may have been opened again with other fields: the name at the position tells.
    if (r != nabor || indeks < 0 || indeks >= r->fieldCount() ||
        !xmlpisec::istoBesedilo(r->field(indeks).name, najdeno)) {
        nabor = r;
        indeks = r->fieldIndex(ime);
        najdeno = indeks >= 0 ? r->field(indeks).name : QString();
    }
    if (indeks < 0)
        return QVariant();
    const QVariant v = r->value(indeks);
    return jePrazna(v) ? QVariant() : v;
}

void XmlPisec::pripraviVrstico(const QString &t, Vrstica &v) const
{
    if (v.pripravljena)
        return;
    v.pripravljena = true;
    v.preprosta = !t.contains(QChar(xmlpisec::ZacetekPodatka)) && !t.contains(QChar(xmlpisec::KonecPodatka));
    for (qsizetype k = t.indexOf(u'#'); v.preprosta && k >= 0 && k + 1 < t.size(); k = t.indexOf(u'#', k + 1))
        v.preprosta = !QStringView(u"SDUKPV").contains(t.at(k + 1));
    // The same search as zamenjaj()'s, on the template's text alone: each value's
    // text is skipped, so the search goes on where the placeholder ended.
    qsizetype od = 0, zadnji = 0;
    while (v.preprosta && (od = t.indexOf(QLatin1StringView("#RS"), od)) >= 0) {
        qsizetype konec = t.indexOf(u'#', od + 3);
        if (konec < 0)
            konec = t.size();
        const qsizetype vejica = t.indexOf(u',', od + 3);
        Vrstica::Vrednost x;
        if (vejica >= 0 && vejica < konec) {
            x.izraz = t.mid(od + 1, vejica - od - 1);
            const qsizetype narekovaj = t.indexOf(QLatin1StringView("\"#"), vejica + 1);
            if (narekovaj < 0) {
                ++od;
                continue;
            }
            konec = narekovaj + 1;
            QString f = t.mid(vejica + 1, narekovaj - vejica);
            x.oblika = zubs::vzemiDel(f);
        } else {
            x.izraz = t.mid(od + 1, konec - od - 1);
        }
        if (!xmlPreprostoPolje(x.izraz, m_okolje->najvecRS, x.slot, x.ime))
            x.slot = -1;
        x.vrstaOblike = x.oblika.trimmed().isEmpty()            ? Vrstica::Vrednost::Brez
                        : x.oblika == QLatin1StringView("0.00") ? Vrstica::Vrednost::Znesek
                                                                : Vrstica::Vrednost::Druga;
        v.besedila.append(predlogaBrezIn(QStringView(t).mid(zadnji, od - zadnji)));
        v.vrednosti.push_back(std::move(x));
        od = zadnji = qMin(konec + 1, t.size());
    }
    v.besedila.append(predlogaBrezIn(QStringView(t).mid(zadnji)));
    for (const QString &b : std::as_const(v.besedila))
        v.meje.push_back((b.contains(QLatin1StringView("><")) ? 1 : 0) | (b.startsWith(u'<') ? 2 : 0) |
                         (b.endsWith(u'>') ? 4 : 0));
}

namespace
{
// A text appended in the file's encoding; nearly every value of a UTF-8 file is plain ASCII,
// its characters its bytes.
void dodajKodirano(QByteArray &izlaz, QStringView besedilo, bool utf8)
{
    const qsizetype od = izlaz.size();
    izlaz.resize(od + besedilo.size());
    char *d = izlaz.data() + od;
    for (const QChar c : besedilo) {
        if (c.unicode() >= 127) {
            izlaz.resize(od);
            izlaz += utf8 ? utf8::vUTF8(besedilo) : zubs::encodeWindows1250(besedilo);
            return;
        }
        *d++ = char(c.unicode());
    }
}

void dodajBajte(QByteArray &izlaz, const char *b, qsizetype n)
{
    const qsizetype od = izlaz.size();
    izlaz.resize(od + n);
    std::memcpy(izlaz.data() + od, b, size_t(n));
}
} // namespace

void XmlPisec::dodajVrstico(QByteArray &izlaz, const QString &t, Vrstica &v, bool utf8,
                            QString &podatki) const
{
    pripraviVrstico(t, v);
    const qsizetype od = izlaz.size();
    // Whether the line came out as the template has it: a line whose values changed it is left
    // out when they left an element empty ("><"). Told only for such a line: one of another
    // length cannot read as the template, one of the same length is put together again as text.
    bool enako = true;
    bool preprosta = v.preprosta;
    // Whether the line holds "><". Values are escaped and hold neither '<' nor '>': it can only stand
    // inside a text of the template or where one ends with '>' and the next starts with '<' around
    // empty values.
    bool prazen = false;
    if (preprosta) {
        QList<QByteArray> &bajti = v.bajti[utf8 ? 1 : 0];
        if (bajti.isEmpty())
            for (const QString &b : std::as_const(v.besedila))
                bajti.append(utf8 ? utf8::vUTF8(b) : zubs::encodeWindows1250(b));
        // The line's length in characters as it is put together.
        qsizetype dolzina = 0;
        bool zaklepaj = false; // the line so far ends with '>'
        auto besedilo = [&](qsizetype k) {
            const QByteArray &b = bajti.at(k);
            dodajBajte(izlaz, b.constData(), b.size());
            const unsigned char m = v.meje[size_t(k)];
            prazen = prazen || (m & 1) || (zaklepaj && (m & 2));
            zaklepaj = m & 4;
            dolzina += v.besedila.at(k).size();
        };
        podatki.resize(0);
        besedilo(0);
        try {
            for (size_t k = 0; k < v.vrednosti.size(); ++k) {
                Vrstica::Vrednost &y = v.vrednosti[k];
                const qsizetype zacetek = podatki.size();
                if (y.slot >= 0 && y.vrstaOblike == Vrstica::Vrednost::Znesek) {
                    // Digits, a sign and a point: nothing to escape, nothing to encode.
                    char buf[32];
                    const QLatin1StringView z =
                        xmlpisec::znakiZneska(poljeSlota(y.slot, y.ime, y.nabor, y.indeks, y.najdeno), buf);
                    dolzina += z.size();
                    if (!podatki.isEmpty()) {
                        dodajKodirano(izlaz, podatki, utf8);
                        podatki.resize(0);
                    }
                    dodajBajte(izlaz, z.data(), z.size());
                    zaklepaj = false;
                } else {
                    dodajXmlZnake(podatki, y.slot >= 0 ? oblikujVrednost(poljeSlota(y.slot, y.ime, y.nabor,
                                                                                    y.indeks, y.najdeno),
                                                                         y.oblika)
                                                       : vrednostPolja(y.izraz, y.oblika));
                }
                if (podatki.size() > zacetek) {
                    dolzina += podatki.size() - zacetek;
                    zaklepaj = false;
                }
                // Values next to each other are encoded together, as the whole line would be.
                if (!v.besedila.at(qsizetype(k) + 1).isEmpty()) {
                    if (!podatki.isEmpty()) {
                        dodajKodirano(izlaz, podatki, utf8);
                        podatki.resize(0);
                    }
                    besedilo(qsizetype(k) + 1);
                }
            }
            if (!podatki.isEmpty())
                dodajKodirano(izlaz, podatki, utf8);
            enako = false;
            if (prazen && dolzina == t.size()) {
                // Rare: whether it reads as the template is told by the line as text.
                izlaz.resize(od);
                preprosta = false;
            }
        } catch (const std::exception &) {
            // A value that fails leaves its placeholder, and the search goes on inside it.
            izlaz.resize(od);
            preprosta = false;
        }
    }
    if (!preprosta) {
        const QString obdelana = pretvori(t);
        enako = obdelana == t;
        dodajKodirano(izlaz, obdelana, utf8);
        prazen = obdelana.contains(QLatin1StringView("><"));
    }
    if (!enako && prazen) {
        izlaz.resize(od);
        return;
    }
    dodajBajte(izlaz, "\r\n", 2);
}

// ---- The template --------------------------------------------------------------------

namespace
{
// xmlKontrola on a line already trimmed and in capitals: the form's text before and
// after its "%1" must frame one of the numbers 0 … 10 as arg() writes them.
int kontrolaVelikih(QStringView t, const QString &oblika)
{
    const qsizetype mesto = oblika.indexOf(QLatin1StringView("%1"));
    if (mesto < 0 || oblika.indexOf(QLatin1StringView("%1"), mesto + 2) >= 0) {
        for (int n = 0; n <= 10; ++n)
            if (t == oblika.arg(n))
                return n;
        return -1;
    }
    const QStringView pred = QStringView(oblika).left(mesto), za = QStringView(oblika).mid(mesto + 2);
    if (t.size() < pred.size() + za.size() + 1 || !t.startsWith(pred) || !t.endsWith(za))
        return -1;
    const QStringView st = t.mid(pred.size(), t.size() - pred.size() - za.size());
    if (st.size() == 1 && st.at(0) >= u'0' && st.at(0) <= u'9')
        return st.at(0).unicode() - u'0';
    if (st == QLatin1StringView("10"))
        return 10;
    return -1;
}

// Whether a line, blanks at its start aside, opens with "<!#": only such lines
// can be control lines.
bool mozdaKontrola(const QString &vrstica)
{
    qsizetype i = 0;
    while (i < vrstica.size() && vrstica.at(i).isSpace())
        ++i;
    return QStringView(vrstica).mid(i).startsWith(QLatin1StringView("<!#"));
}
} // namespace

int xmlKontrola(const QString &vrstica, const QString &oblika)
{
    return kontrolaVelikih(vrstica.trimmed().toUpper(), oblika);
}

bool XmlPisec::jePOGOJ(QString &vrstica, Vrstica &p) const
{
    // A template line reaches here with its own text every time: it is split once.
    if (!p.pogojPripravljen) {
        p = Vrstica{};
        p.pogojPripravljen = true;
        if (vrstica.size() > 6) {
            qsizetype zacetek = 0;
            while (zacetek < vrstica.size() && vrstica.at(zacetek) == u' ')
                ++zacetek;
            // "<!" has no other case; most lines fail on it before the letters are folded.
            const QStringView brez = QStringView(vrstica).mid(zacetek);
            p.jePogoj = brez.startsWith(QLatin1StringView("<!")) &&
                        brez.startsWith(QLatin1StringView("<!POGOJ"), Qt::CaseInsensitive);
        }
        if (p.jePogoj) {
            p.ostanek = vrstica;
            zubs::vzemiDel(p.ostanek);
            p.levo = zubs::vzemiDel(p.ostanek).trimmed();
            p.op = zubs::vzemiDel(p.ostanek).trimmed();
            p.desno = zubs::vzemiDel(p.ostanek).trimmed();
            static const std::pair<const char16_t *, Vrstica::Op> operatorji[] = {
                {u"=", Vrstica::Enako},        {u">", Vrstica::Vecje},
                {u"<", Vrstica::Manjse},       {u">=", Vrstica::VecjeEnako},
                {u"<=", Vrstica::ManjseEnako}, {u"<>", Vrstica::Razlicno},
                {u"<!>", Vrstica::Odmik},      {u"IN", Vrstica::V}};
            for (const auto &[znak, koda] : operatorji)
                if (p.op == QStringView(znak))
                    p.opKoda = koda;
            if (!xmlPreprostoPolje(p.levo, m_okolje->najvecRS, p.levoPolje.slot, p.levoPolje.ime))
                p.levoPolje.slot = -1;
            p.desnoStalno = !p.desno.contains(u'#') && std::none_of(p.desno.begin(), p.desno.end(),
                                                                    [](QChar c) { return c.isLetter(); });
        }
    }
    if (!p.jePogoj)
        return true;
    vrstica = p.ostanek;
    Vrstica::Vrednost &l = p.levoPolje;
    const QVariant a =
        l.slot >= 0 ? poljeSlota(l.slot, l.ime, l.nabor, l.indeks, l.najdeno) : rspolje(p.levo);
    // A field against a number (most conditions of a return's lines: a flag, an amount or an empty field
    // against 0) compares as primerjaj() compares numbers, without its search through the kinds of value:
    // an empty field counts 0, a flag -1 or 0. The values of these kinds are read where they are kept.
    auto stevilo = [](const QVariant &v, double &d) {
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            d = 0;
            return true;
        case QMetaType::Bool:
            d = v.toBool() ? -1 : 0;
            return true;
        case QMetaType::Double:
            d = v.isNull() ? 0 : *static_cast<const double *>(v.constData());
            return true;
        case QMetaType::Int:
            d = v.isNull() ? 0 : double(*static_cast<const int *>(v.constData()));
            return true;
        case QMetaType::LongLong:
            d = v.isNull() ? 0 : double(*static_cast<const qlonglong *>(v.constData()));
            return true;
        default:
            return false;
        }
    };
    // Whether the right side is a number for that comparison, and which.
    auto desnoStevilo = [&](const QVariant &b, double &y) {
        const int tb = b.typeId();
        return (tb == QMetaType::Double || tb == QMetaType::Int) && !b.isNull() && stevilo(b, y);
    };
    // A right side of digits and signs reads the same on every record.
    if (p.desnoStalno && !p.desnoIzracunano) {
        p.desnoVrednost = rspolje(pretvori(p.desno));
        p.desnoJeStevilo = desnoStevilo(p.desnoVrednost, p.desnoStevilo);
        p.desnoIzracunano = true;
    }
    QVariant izracunano;
    if (!p.desnoStalno)
        izracunano = rspolje(pretvori(p.desno));
    const QVariant &b = p.desnoStalno ? p.desnoVrednost : izracunano;
    auto primerjava = [&] {
        double x = 0, y = p.desnoStevilo;
        const bool bStevilo = p.desnoStalno ? p.desnoJeStevilo : desnoStevilo(b, y);
        if (bStevilo && stevilo(a, x))
            return x < y ? -1 : (y < x ? 1 : 0);
        // A text field (a code, a name) as primerjaj() sees it: against a number it is the greater,
        // against the empty text greater unless empty; an empty field equals the empty text.
        const bool aBesedilo = a.typeId() == QMetaType::QString && !a.isNull();
        if (bStevilo && aBesedilo)
            return 1;
        const bool bPrazno = jePrazna(b) || (b.typeId() == QMetaType::QString &&
                                             static_cast<const QString *>(b.constData())->isEmpty());
        if (bPrazno && aBesedilo)
            return static_cast<const QString *>(a.constData())->isEmpty() ? 0 : 1;
        if (bPrazno && jePrazna(a))
            return 0;
        return primerjaj(a, b);
    };
    switch (p.opKoda) {
    case Vrstica::Enako:
        return primerjava() == 0;
    case Vrstica::Vecje:
        return primerjava() > 0;
    case Vrstica::Manjse:
        return primerjava() < 0;
    case Vrstica::VecjeEnako:
        return primerjava() >= 0;
    case Vrstica::ManjseEnako:
        return primerjava() <= 0;
    case Vrstica::Razlicno:
        return primerjava() != 0;
    case Vrstica::Odmik: {
        Money x = vZnesek(a), y = vZnesek(b);
        x = x < Money() ? -x : x;
        y = y < Money() ? -y : y;
        Money r = x - y;
        r = r < Money() ? -r : r;
        return r > Money::fromRaw(100);
    }
    case Vrstica::V:
        return vBesedilo(b).contains(vBesedilo(a));
    case Vrstica::Drug:
        break;
    }
    return true;
}

namespace
{
QStringList vrsticePredloge(const QByteArray &bajti)
{
    const QString t = zubs::decodeWindows1250(bajti);
    QStringList vrstice;
    qsizetype zacetek = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        vrstice.append(t.mid(zacetek, i - zacetek));
        if (c == u'\r' && i + 1 < t.size() && t.at(i + 1) == u'\n')
            ++i;
        zacetek = i + 1;
    }
    if (zacetek < t.size())
        vrstice.append(t.mid(zacetek));
    return vrstice;
}
} // namespace

XmlPisec::Izid XmlPisec::XML_TELO(const QString &datotekaXDF, const QString &datotekaXML)
{
    Izid izid;
    // The run stopped: cancelled by the operator or failed, with its description.
    const auto ustavljen = [&izid](const QString &opis) {
        izid.stanje = izid.prekinjeno ? rv::Izid::Stanje::Zavrnjeno : rv::Izid::Stanje::Neuspelo;
        izid.dodaj(izid.prekinjeno ? rv::Izid::Vrsta::Obvestilo : rv::Izid::Vrsta::Sistem, opis);
        return izid;
    };
    QFile predloga(paths::host(datotekaXDF));
    if (!predloga.open(QIODevice::ReadOnly)) {
        return ustavljen(QStringLiteral("Predloge %1 ni mogoče brati.").arg(datotekaXDF));
    }
    const QStringList vrstice = vrsticePredloge(predloga.readAll());
    predloga.close();
    // Each template line's conditions and placeholders, found on its first use.
    std::vector<Vrstica> pogoji(size_t(vrstice.size())), deli(size_t(vrstice.size()));
    // The lines trimmed and in capitals, for the control lines and the loops' searches.
    QStringList velike;
    velike.reserve(vrstice.size());
    for (const QString &v : vrstice)
        velike.append(v.trimmed().toUpper());

    const QString pot = paths::host(datotekaXML);
    QDir().mkpath(QFileInfo(pot).absolutePath());
    paths::CelaDatoteka izhod(pot);
    if (!izhod.open(QIODevice::WriteOnly)) {
        izid.datoteka = true;
        return ustavljen(
            QStringLiteral("Datoteke %1 ni mogoče ustvariti.\r\n%2").arg(pot, izhod.errorString()));
    }
    bool utf8 = false;
    QSet<int> vZanki; // slots whose loop body is being written
    std::array<qsizetype, 11> zacetkiZank;
    zacetkiZank.fill(-1);
    auto odprt = [this](int n) {
        db::Recordset *r = rs(n);
        if (!r || !r->isOpen())
            xmlpisec::niObjekta();
        return r;
    };
    // A template line with its values into the file, unless its values left an element empty. The
    // lines are gathered and written a block at a time: a write per line costs more than the line.
    QByteArray izlaz;
    constexpr qsizetype blok = 1 << 16;
    izlaz.reserve(blok + 4096);
    auto izlij = [&] {
        if (izhod.write(izlaz) != izlaz.size()) {
            izid.datoteka = true;
            throw db::DbError(
                57,
                QStringLiteral("Napaka pri pisanju datoteke %1: %2").arg(datotekaXML, izhod.errorString()));
        }
        izlaz.resize(0);
    };
    QString podatki;
    auto zapisi = [&](const QString &vrstica, qsizetype i) {
        dodajVrstico(izlaz, vrstica, deli[size_t(i)], utf8, podatki);
        if (izlaz.size() >= blok)
            izlij();
    };
    try {
        for (qsizetype i = 0, korakov = 0; i < vrstice.size(); ++i, ++korakov) {
            if (dogodki && korakov % 64 == 0)
                dogodki();
            if (preklic.zahtevan()) {
                izid.prekinjeno = true;
                throw db::DbError(18, QStringLiteral("Zapis je prekinjen."));
            }
            QString vrstica = vrstice.at(i);
            if (!utf8 && vrstica.contains(QLatin1StringView("utf-8")))
                utf8 = true;
            if (vrstica.startsWith(u';'))
                continue;
            if (!jePOGOJ(vrstica, pogoji[size_t(i)]))
                continue;
            // What follows a condition is the same every time: whether it may be a control line is told once.
            signed char &kontrolna = pogoji[size_t(i)].kontrola;
            if (kontrolna < 0)
                kontrolna = mozdaKontrola(vrstica) ? 1 : 0;
            if (!kontrolna) {
                zapisi(vrstica, i);
                continue;
            }
            // A condition may have left only part of the line.
            const QString kontrola = vrstica == vrstice.at(i) ? velike.at(i) : vrstica.trimmed().toUpper();
            int n;
            if ((n = kontrolaVelikih(kontrola, QStringLiteral("<!#RS%1.OPEN#>"))) >= 0) {
                if (vZanki.contains(n))
                    throw db::DbError(5, QStringLiteral("Nabora RS%1 ni mogoče odpreti znova v zanki po njem "
                                                        "(vrstica %2 predloge).")
                                             .arg(n)
                                             .arg(i + 1));
                ODPRIRS(n);
            } else if ((n = kontrolaVelikih(kontrola, QStringLiteral("<!#RS%1.LOOP#-->"))) >= 0) {
                if (!odprt(n)->eof())
                    vZanki.insert(n);
                if (odprt(n)->eof()) {
                    const QString konec = QStringLiteral("<!#RS%1.MOVENEXT#-->").arg(n);
                    while (++i < vrstice.size() && !velike.at(i).contains(konec)) {
                    }
                }
            } else if ((n = kontrolaVelikih(kontrola, QStringLiteral("<!#RS%1.MOVENEXT#>"))) >= 0) {
                odprt(n)->moveNext();
            } else if ((n = kontrolaVelikih(kontrola, QStringLiteral("<!#RS%1.MOVENEXT#-->"))) >= 0) {
                db::Recordset *r = odprt(n);
                r->moveNext();
                if (r->eof())
                    vZanki.remove(n);
                if (!r->eof()) {
                    // The loop start of a slot is found once: the template does not change.
                    qsizetype &j = zacetkiZank[size_t(n)];
                    if (j < 0) {
                        const QString zacetek = QStringLiteral("<!#RS%1.LOOP#-->").arg(n);
                        j = 0;
                        while (j < vrstice.size() && !velike.at(j).contains(zacetek))
                            ++j;
                    }
                    i = j; // processing goes on after the loop start (or the template ends)
                }
            } else if (vrstica.startsWith(QStringLiteral("<!#"))) {
                continue;
            } else {
                zapisi(vrstica, i);
            }
        }
        izlij();
    } catch (const db::DbError &e) {
        izhod.cancelWriting();
        return ustavljen(e.description());
    } catch (const std::exception &e) {
        izhod.cancelWriting();
        return ustavljen(QString::fromUtf8(e.what()));
    }
    if (!izhod.commit()) {
        izid.datoteka = true;
        return ustavljen(
            QStringLiteral("Datoteke %1 ni mogoče zapisati: %2").arg(datotekaXML, izhod.errorString()));
    }
    izid.zapisano = true;
    return izid;
}

} // namespace reporting
