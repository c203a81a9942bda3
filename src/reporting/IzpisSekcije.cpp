// Sections, placeholders, expressions, fonts, page breaks, pictures and rich
// text of the report engine: the routines every part of a report runs.

#include "Izpis.h"

#include "Parametri.h"
#include "Paths.h"
#include "Session.h"
#include "SurovCilj.h"
#include "TiskTabele.h"
#include "Vrednost.h"
#include "db/Recordset.h"
#include "text/codepages.h"
#include "text/zubs_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace reporting
{

namespace
{

// The names of a section's numbered keys ("T12", "POGOJ3", "VAR(2)"), written once per number: a section's
// lines are read for every document of a run.
enum VrstaKljuca { KljucT, KljucTP, KljucTV, KljucI, KljucC, KljucPogoj, KljucTE, KljucVar, VrstKljucev };

const QString &imeKljuca(VrstaKljuca vrsta, int i)
{
    static const char *const vzorci[VrstKljucev] = {"T%1", "T%1P",    "T%1V", "I%1",
                                                    "C%1", "POGOJ%1", "T%1E", "VAR(%1)"};
    thread_local std::array<std::vector<QString>, VrstKljucev> imena;
    std::vector<QString> &v = imena[size_t(vrsta)];
    while (int(v.size()) <= i)
        v.push_back(QString::fromLatin1(vzorci[vrsta]).arg(v.size()));
    return v[size_t(i)];
}
const QString sPrintP = QStringLiteral("Print;");

double vTwipeSodo(double mm, double skala = 1)
{
    return std::nearbyint(mm * TwipovNaMm * skala);
}

// Nested sections (a condition naming a section) stop at this depth.
int globinaSekcij = 0;

// A number of millimetres of a list's item, or none when the item is blank.
std::optional<double> mmAliNic(const QString &del)
{
    if (del.trimmed().isEmpty())
        return std::nullopt;
    return vodilnoStevilo(del);
}
} // namespace

// A font of a line ("name, size, style"), split once: only a size with placeholders is read per record.
struct Izpis::PisavaDef {
    bool prazna = true;
    QString ime;
    QString velikost; // as written; trimmed when it has no placeholder
    bool velikostNadomestki = false;
    // The size read: none, absolute, added to the current one ("+2", "-1") or its multiple ("*1.5").
    enum Nacin { Brez, Absolutna, Pristeta, Mnozena };
    Nacin nacin = Brez;
    double stevilo = 0;
    bool N = false, B = false, U = false, I = false;

    static void razcleniVelikost(const QString &velikost, Nacin &nacin, double &stevilo)
    {
        if (velikost.isEmpty()) {
            nacin = Brez;
        } else if (velikost.startsWith(u'+') || velikost.startsWith(u'-')) {
            nacin = Pristeta;
            stevilo = vodilnoStevilo(velikost);
        } else if (velikost.startsWith(u'*')) {
            nacin = Mnozena;
            stevilo = vodilnoStevilo(velikost.mid(1));
        } else {
            nacin = Absolutna;
            stevilo = vodilnoStevilo(velikost);
        }
    }

    explicit PisavaDef(QString spec = {})
    {
        prazna = spec.isEmpty();
        if (prazna)
            return;
        ime = zubs::vzemiDel(spec).trimmed();
        velikost = zubs::vzemiDel(spec);
        velikostNadomestki = velikost.contains(u'#');
        if (!velikostNadomestki) {
            velikost = velikost.trimmed();
            razcleniVelikost(velikost, nacin, stevilo);
        }
        const QString stil = zubs::vzemiDel(spec);
        N = stil.contains(u'N');
        B = stil.contains(u'B');
        U = stil.contains(u'U');
        I = stil.contains(u'I');
    }
};

// One numbered line of a section: its keys as read, the lists among them split into their items.
struct Izpis::VrsticaDef {
    QString pogoj; // POGOJ<i>, evaluated per record
    QString slika; // I<i>
    // C<i>: a rule or a box from (x1, y1) to (x2, y2) in millimetres; a blank item keeps the position.
    bool imaC = false;
    std::optional<double> c[4];
    bool pravokotnik = false;
    double debelina = 0;
    QString escape; // T<i>E
    // T<i>, T<i>V, T<i>P
    bool besedilo = false; // any of the three given
    QString t;
    bool tNadomestki = false;
    bool imaP = false;
    std::optional<double> x, y;
    bool fsPrazen = true;
    PisavaDef pisava;
    QString poravnava = QStringLiteral("L");
    bool brezX = false; // a column's alignment without X: from the table's left edge
    bool imaV = false;
    QString izraz, oblika, ob; // the value's expression, its format as written and trimmed upper-case
    QString obTrim;            // the format trimmed, as it is applied
    QString da, ne;            // BOOL's two texts
    bool rtfOkvir = false;     // RTF within a frame (bottom, right)
    double dno = 0, desno = 0;
};

struct Izpis::SekcijaDef {
    bool obstaja = false;
    std::vector<VrsticaDef> vrstice; // lines 1..n
    // VAR(j) of the section, for j below `varDo` (the variables' count when read).
    int varDo = -1;
    std::vector<std::pair<int, QString>> var;
    QString nk; // Nkoptelo
};

void Izpis::pozabiDefinicijo()
{
    m_sekcijeDef.clear();
    m_parseti.clear();
    m_telo->pozabi();
    for (NaborDef &n : m_nabori)
        n.prebran = false;
}

std::shared_ptr<Izpis::SekcijaDef> Izpis::sekcijaDef(const QString &sekcija) const
{
    if (const auto it = m_sekcijeDef.constFind(sekcija); it != m_sekcijeDef.constEnd())
        return *it;
    auto d = std::make_shared<SekcijaDef>();
    d->obstaja = m_sekcije.contains(sekcija) || m_sekcije.contains(sekcija.toUpper());
    if (d->obstaja) {
        const QString nt = kljuc(sekcija, QStringLiteral("NT"));
        const int n =
            nt.trimmed().isEmpty() ? -1 : int(qBound(-1.0, vodilnoStevilo(nt), double(MejaStevila)));
        for (int i = 1; n < 0 || i <= n; ++i) {
            if (n < 0) {
                bool obstaja = false;
                for (const VrstaKljuca v : {KljucT, KljucTP, KljucTV, KljucI, KljucC, KljucPogoj, KljucTE})
                    obstaja = obstaja || jeKljuc(sekcija, imeKljuca(v, i));
                if (!obstaja)
                    break;
            }
            VrsticaDef &v = d->vrstice.emplace_back();
            v.pogoj = kljuc(sekcija, imeKljuca(KljucPogoj, i));
            v.slika = kljuc(sekcija, imeKljuca(KljucI, i));
            QString c = kljuc(sekcija, imeKljuca(KljucC, i));
            v.imaC = !c.trimmed().isEmpty();
            if (v.imaC) {
                for (auto &k : v.c)
                    k = mmAliNic(zubs::vzemiDel(c));
                v.pravokotnik = zubs::vzemiDel(c).trimmed().toUpper() == u"B";
                v.debelina = vodilnoStevilo(zubs::vzemiDel(c));
            }
            v.escape = kljuc(sekcija, imeKljuca(KljucTE, i));
            const QString &tKljuc = imeKljuca(KljucT, i);
            const bool imaT = jeKljuc(sekcija, tKljuc);
            QString vv = kljuc(sekcija, imeKljuca(KljucTV, i));
            QString p = kljuc(sekcija, imeKljuca(KljucTP, i));
            v.besedilo = imaT || !vv.isEmpty() || !p.isEmpty();
            if (!v.besedilo)
                continue;
            v.t = kljuc(sekcija, tKljuc);
            v.tNadomestki = v.t.contains(u'#');
            v.imaP = !p.trimmed().isEmpty();
            if (v.imaP) {
                const QString xs = zubs::vzemiDel(p), ys = zubs::vzemiDel(p);
                const QString fs = zubs::vzemiDel(p), al = zubs::vzemiDel(p).trimmed().toUpper();
                v.x = mmAliNic(xs);
                v.brezX = !v.x && al.size() > 1;
                v.y = mmAliNic(ys);
                v.fsPrazen = fs.trimmed().isEmpty();
                if (!v.fsPrazen)
                    v.pisava = PisavaDef(fs);
                if (!al.isEmpty())
                    v.poravnava = al;
            }
            v.imaV = !vv.trimmed().isEmpty();
            if (v.imaV) {
                v.izraz = zubs::vzemiDel(vv);
                v.oblika = zubs::vzemiDel(vv);
                v.obTrim = v.oblika.trimmed();
                v.ob = v.obTrim.toUpper();
                if (v.ob == u"RTF") {
                    v.rtfOkvir = !vv.trimmed().isEmpty();
                    if (v.rtfOkvir) {
                        v.dno = vodilnoStevilo(zubs::vzemiDel(vv)) * TwipovNaMm;
                        v.desno = vodilnoStevilo(zubs::vzemiDel(vv)) * TwipovNaMm;
                    }
                } else if (v.ob == u"BOOL") {
                    v.da = zubs::vzemiDel(vv);
                    v.ne = zubs::vzemiDel(vv);
                }
            }
        }
        d->nk = kljuc(sekcija, QStringLiteral("Nkoptelo"));
    }
    m_sekcijeDef.insert(sekcija, d);
    return d;
}

// ---- Placeholders and expressions ---------------------------------------------------------

namespace
{
// A name between two "#" that can only be meant as a placeholder: a company
// column, a parameter or a variable; any other text between them (blanks, a
// leading digit) is the text's own.
bool jeImeNadomestka(const QString &ime)
{
    static const QRegularExpression vzorec(QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_]*|VAR\\(\\d+\\))$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return vzorec.match(ime).hasMatch();
}
} // namespace

QString Izpis::pretvoriZaIzpis(const QString &besedilo) const
{
    return pretvori(besedilo, true);
}

QString Izpis::pretvori(const QString &besedilo) const
{
    return pretvori(besedilo, false);
}

QString Izpis::pretvori(const QString &besedilo, bool praznoBrezVrednosti) const
{
    if (!besedilo.contains(u'#'))
        return besedilo;
    QString out;
    out.reserve(besedilo.size());
    qsizetype i = 0;
    while (i < besedilo.size()) {
        const qsizetype a = besedilo.indexOf(u'#', i);
        if (a < 0) {
            out += QStringView(besedilo).mid(i);
            break;
        }
        out += QStringView(besedilo).mid(i, a - i);
        const qsizetype b = besedilo.indexOf(u'#', a + 1);
        if (b < 0) {
            out += QStringView(besedilo).mid(a);
            break;
        }
        const QString ime = besedilo.mid(a + 1, b - a - 1);
        const QString vel = ime.toUpper();
        bool nadomesceno = true;
        if (vel == u"STRAN") {
            out += QString::number(natisnjenaStran);
        } else if (vel == u"DATUM") {
            out += ura().date().toString(QStringLiteral("dd.MM.yyyy"));
        } else if (vel == u"URA") {
            out += ura().time().toString(QStringLiteral("hh:mm:ss"));
        } else if (const int p = ime.size() > 1 && ime.at(0) == u'P' && ime.at(1).isDigit()
                                     ? QStringView(ime).mid(1).toInt()
                                     : -1;
                   p >= 0 && p < PAR.size()) {
            const QVariant &v = PAR.at(p);
            if (v.isValid() && v.isNull())
                nadomesceno = false;
            else
                out += vBesedilo(v);
        } else if (vel.startsWith(QStringLiteral("VAR(")) && vel.endsWith(u')') &&
                   vel.mid(4, vel.size() - 5).toInt() < VAR.size()) {
            out += vBesedilo(VAR.at(vel.mid(4, vel.size() - 5).toInt()));
        } else if (maticni.contains(vel)) {
            out += vBesedilo(maticni.value(vel)).trimmed();
        } else {
            nadomesceno = false;
        }
        if (nadomesceno) {
            i = b + 1;
        } else if (praznoBrezVrednosti && jeImeNadomestka(ime)) {
            i = b + 1;
        } else {
            // Not a placeholder: the second "#" may begin the next one.
            out += besedilo.mid(a, b - a);
            i = b;
        }
    }
    return out;
}

namespace
{
// "RSn.name" alone: read as the field, as the full evaluation below would (no function, group or
// position can be spelled so), without a trimmed and upper-cased copy for every record.
bool samoPolje(const QString &e)
{
    const qsizetype n = e.size();
    if (n < 4 || (e.at(0) != u'R' && e.at(0) != u'r') || (e.at(1) != u'S' && e.at(1) != u's'))
        return false;
    qsizetype i = 2;
    while (i < n && e.at(i) >= u'0' && e.at(i) <= u'9')
        ++i;
    if (i == 2 || i + 1 >= n || e.at(i) != u'.')
        return false;
    for (++i; i < n; ++i) {
        const char16_t c = e.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    }
    return true;
}
} // namespace

QVariant Izpis::rspolje(const QString &izraz) const
{
    if (samoPolje(izraz))
        return xmlIzraz(izraz, *m_okolje);
    const QString t = izraz.trimmed();
    const QString vel = t.toUpper();
    if (vel.startsWith(QStringLiteral("IBAN("))) {
        const qsizetype z = t.lastIndexOf(u')');
        const QVariant v = rspolje(t.mid(5, (z < 0 ? t.size() : z) - 5));
        return Trkfuniban(vBesedilo(v), true);
    }
    if (vel == u"POZ(X)")
        return cilj ? cilj->currentX : 0.0;
    if (vel == u"POZ(Y)")
        return cilj ? cilj->currentY : 0.0;
    if (m_telo->grupaTece && vel.contains(QStringLiteral("RSG."))) {
        QString z = t;
        for (qsizetype p = vel.indexOf(QStringLiteral("RSG.")); p >= 0;
             p = z.toUpper().indexOf(QStringLiteral("RSG."), p + 1))
            z.replace(p, 3, QStringLiteral("RS%1").arg(StRS));
        return xmlIzraz(z, *m_okolje);
    }
    return xmlIzraz(t, *m_okolje);
}

bool Izpis::pogoj(QString seznam, bool &nepolja, QString &sekcija) const
{
    const QString levi = zubs::vzemiDel(seznam);
    const QString op = zubs::vzemiDel(seznam).trimmed();
    const QString desni = zubs::vzemiDel(seznam);
    QStringList ostanek;
    while (!seznam.isEmpty())
        ostanek << zubs::vzemiDel(seznam).trimmed();
    nepolja = !ostanek.isEmpty() && ostanek.back().toUpper() == u"NEPOLJA";
    sekcija = !ostanek.isEmpty() && ostanek.front().toUpper() != u"NEPOLJA" ? ostanek.front() : QString();
    const QVariant a = rspolje(pretvori(levi));
    const QVariant b = rspolje(pretvori(desni));
    if (op == u"<!>") {
        try {
            return std::fabs(std::fabs(vDouble(a)) - std::fabs(vDouble(b))) > 0.009;
        } catch (const std::exception &) {
            return false;
        }
    }
    int c = 0;
    try {
        c = primerjaj(a, b);
    } catch (const std::exception &) {
        return false;
    }
    if (op == u"=")
        return c == 0;
    if (op == u">")
        return c > 0;
    if (op == u"<")
        return c < 0;
    if (op == u">=")
        return c >= 0;
    if (op == u"<=")
        return c <= 0;
    if (op == u"<>")
        return c != 0;
    return false;
}

// ---- Sections ---------------------------------------------------------------------------------

void Izpis::SEKCIJA(const QString &sekcija, bool &PISIPOLJA)
{
    // Held here: a condition's section may be read meanwhile.
    const std::shared_ptr<SekcijaDef> def = sekcijaDef(sekcija);
    SekcijaDef &d = *def;
    if (!d.obstaja)
        return;
    if (globinaSekcij > 20)
        throw NapakaTiska(QStringLiteral("Sekcija %1 kliče samo sebe.").arg(sekcija));
    ++globinaSekcij;
    struct Izhod {
        ~Izhod() { --globinaSekcij; }
    } izhod;
    for (const VrsticaDef &v : d.vrstice) {
        if (!v.pogoj.trimmed().isEmpty()) {
            bool nep = false;
            QString sek;
            const bool drzi = pogoj(v.pogoj, nep, sek);
            PISIPOLJA = !(drzi && nep);
            if (!drzi)
                continue;
            if (!sek.isEmpty())
                SEKCIJA(sek);
        }
        vrsticaSekcije(v);
    }
    if (d.varDo != VAR.size()) {
        d.var.clear();
        for (int j = 0; j < VAR.size(); ++j) {
            QString izraz = kljuc(sekcija, imeKljuca(KljucVar, j));
            if (!izraz.isEmpty())
                d.var.emplace_back(j, std::move(izraz));
        }
        d.varDo = int(VAR.size());
    }
    for (const auto &[j, izraz] : d.var)
        if (j < VAR.size())
            VAR[j] = rspolje(izraz);
    if (!d.nk.isEmpty())
        m_telo->ponovitev = int(qBound(0.0, vodilnoStevilo(d.nk), double(MejaBlokov)));
}

void Izpis::vrsticaSekcije(const VrsticaDef &d)
{
    if (!d.slika.isEmpty())
        slika(d.slika);

    if (d.imaC) {
        auto koordinata = [&](const std::optional<double> &mm, double trenutna, double skala) {
            return mm ? vTwipeSodo(*mm, skala) : trenutna;
        };
        const double x1 = koordinata(d.c[0], cilj->currentX, 1),
                     y1 = koordinata(d.c[1], cilj->currentY, skalaY);
        const double x2 = koordinata(d.c[2], cilj->currentX, 1),
                     y2 = koordinata(d.c[3], cilj->currentY, skalaY);
        if (d.debelina > 0)
            nastavi(QStringLiteral("DrawWidth"), d.debelina);
        QVariantList a{QVariantList{x1, y1}, QVariantList{x2, y2}};
        if (d.pravokotnik)
            a << QVariant() << QStringLiteral("B");
        klici(sLine, a);
        if (d.debelina > 0)
            nastavi(QStringLiteral("DrawWidth"), 1);
    }

    if (!d.escape.trimmed().isEmpty())
        poslji_ESC(d.escape);

    if (!d.besedilo)
        return;
    QString besedilo = d.tNadomestki ? pretvoriZaIzpis(d.t) : d.t;

    // Placement: X mm, Y mm[, font][, alignment].
    double x = cilj->currentX, y = cilj->currentY;
    QString poravnava = d.poravnava;
    if (d.imaP) {
        if (d.x)
            x = vTwipeSodo(*d.x);
        else if (d.brezX)
            x = 0;
        if (d.y)
            y = vTwipeSodo(*d.y, skalaY);
        if (!d.fsPrazen)
            novaPisava(d.pisava, 1.0);
        if (poravnava.size() > 1) {
            const int k = poravnava.mid(1).toInt() - 1;
            TiskTabele &t = *m_telo;
            if (k >= 0 && k < t.levo.size()) {
                const QChar a = poravnava.at(0);
                x += t.leviRob + (a == u'R' ? t.desno[k] : a == u'C' ? t.sredina[k] : t.levo[k]);
            }
            poravnava = poravnava.left(1);
        }
    }

    if (d.imaV) {
        const QVariant vrednost = rspolje(d.izraz);
        const QString &ob = d.ob;
        if (ob == u"RTF") {
            if (d.imaP) {
                nastavi(sCurrentY, y);
                nastavi(sCurrentX, x);
            }
            const QString rtf = vBesedilo(vrednost);
            if (!d.rtfOkvir)
                RTFtisk(rtf, 2);
            else
                RTFtiskokvir(rtf, d.dno, d.desno);
            return;
        }
        if (ob.isEmpty()) {
            besedilo += vBesedilo(vrednost);
        } else if (ob == u"BOOL") {
            const bool res = vrednost.metaType().id() == QMetaType::Bool
                                 ? vrednost.toBool()
                                 : (jeStevilo(vrednost) && vDouble(vrednost) == -1);
            besedilo += res ? d.da : d.ne;
        } else if (ob == u"STRING") {
            besedilo += u'"' + vBesedilo(vrednost) + u'"';
        } else {
            try {
                besedilo += oblikuj(vrednost, d.obTrim);
            } catch (const std::exception &) {
                besedilo += vBesedilo(vrednost);
            }
        }
    }
    if (!kodnaStran.trimmed().isEmpty() && kodnaStran.trimmed() != u"000")
        besedilo = zubs::vDOS(besedilo, kodnaStran.trimmed());

    // Most texts are one line: split only those that are not.
    const QStringList vrstice =
        besedilo.contains(u'\r') ? besedilo.split(QStringLiteral("\r\n")) : QStringList{besedilo};
    if (!d.imaP) {
        for (const QString &vr : vrstice)
            klici(sPrint, vr);
        return;
    }
    const double h = cilj->visinaBesedila(QStringLiteral("X"));
    for (const QString &vr : vrstice) {
        double xx = x;
        if (poravnava == u"R")
            xx -= cilj->sirinaBesedila(vr);
        else if (poravnava == u"C")
            xx -= cilj->sirinaBesedila(vr) / 2;
        nastavi(sCurrentY, y);
        nastavi(sCurrentX, xx);
        // Drawn and recorded as "Print;"; where it ends is not measured, the next position is set below.
        cilj->izpisiCelico(vr);
        y += h;
    }
    nastavi(sCurrentY, y);
    nastavi(sCurrentX, 0);
}

// ---- Fonts ------------------------------------------------------------------------------------

void Izpis::poslji_ESC(const QString &seznam)
{
    if (vrstaIzhoda == u"ZASLON")
        return;
    const QString kode = kodeIzSeznama(seznam);
    if (genericAPI && m_surovCilj) {
        m_surovCilj->kode(kode);
        return;
    }
    if (!m_kode)
        m_kode = std::make_unique<SurovoTiskanje>(okno.tiskalnik);
    m_kode->prehod = prehod;
    if (!m_kode->prehod) {
        // Without the driver's escape the codes go to the same printer as a raw job of their own.
        SurovoTiskanje *k = m_kode.get();
        m_kode->prehod = [k, kode](const QByteArray &) { k->posljiKodeLocenoOpravilo(kode); };
    }
    m_kode->koncajDokument = koncajDokument;
    m_kode->PosljiKode(kode, true, genericXP ? QStringLiteral("GENERICXP") : QString(), false, cilj);
}

void Izpis::NOVIFONT(QString spec, double faktor)
{
    if (spec.isEmpty() || !cilj || genericAPIdef)
        return;
    novaPisava(PisavaDef(std::move(spec)), faktor);
}

void Izpis::novaPisava(const PisavaDef &p, double faktor)
{
    if (p.prazna || !cilj || genericAPIdef)
        return;
    try {
        PisavaDef::Nacin nacin = p.nacin;
        double stevilo = p.stevilo;
        if (p.velikostNadomestki)
            PisavaDef::razcleniVelikost(pretvori(p.velikost).trimmed(), nacin, stevilo);
        if (!p.ime.isEmpty())
            nastavi(QStringLiteral("FontName"), p.ime);
        if (nacin != PisavaDef::Brez) {
            const double trenutna = cilj->pisava.pointSizeF();
            double nova = 0;
            if (nacin == PisavaDef::Pristeta)
                nova = trenutna + stevilo;
            else if (nacin == PisavaDef::Mnozena)
                nova = trenutna * stevilo;
            else
                nova = stevilo;
            if (nova > 0)
                nastavi(QStringLiteral("FontSize"), nova * faktor);
        }
        if (p.N) {
            nastavi(QStringLiteral("FontBold"), false);
            nastavi(QStringLiteral("FontUnderline"), false);
            nastavi(QStringLiteral("FontItalic"), false);
        }
        if (p.B)
            nastavi(QStringLiteral("FontBold"), true);
        if (p.U)
            nastavi(QStringLiteral("FontUnderline"), true);
        if (p.I)
            nastavi(QStringLiteral("FontItalic"), true);
        nastavi(QStringLiteral("Font.Charset"), 238);
    } catch (const std::exception &) {
        // a font the target refuses stays as it was
    }
}

void Izpis::SETFONT()
{
    if (!cilj || genericAPIdef)
        return;
    nastavi(QStringLiteral("FontName"), pisavaIzpisa.family());
    nastavi(QStringLiteral("FontSize"), pisavaIzpisa.pointSizeF());
    nastavi(QStringLiteral("FontBold"), pisavaIzpisa.bold());
    nastavi(QStringLiteral("FontItalic"), pisavaIzpisa.italic());
    nastavi(QStringLiteral("FontUnderline"), pisavaIzpisa.underline());
    nastavi(QStringLiteral("Font.Charset"), 238);
}

// ---- Pages ------------------------------------------------------------------------------------

void Izpis::DOKglava()
{
    if (m_glavaTece)
        return;
    m_glavaTece = true;
    try {
        SEKCIJA(QStringLiteral("GLAVA"));
    } catch (...) {
        m_glavaTece = false;
        throw;
    }
    m_glavaTece = false;
}

bool Izpis::Nova_stran(int vrstic, double &vrh, int blok)
{
    if (cilj->currentY + vrstic * cilj->visinaBesedila(QStringLiteral("X")) <= cilj->visinaStrani() * skalaY)
        return false;
    if (vrh != 0 &&
        kljuc(QStringLiteral("TELO%1").arg(blok), QStringLiteral("crte")).trimmed().toUpper() != u"NE")
        m_telo->SEPcrte(vrh);
    if (!rtfVTeku)
        SEKCIJA(QStringLiteral("KONEC_STRANI"));
    if (stevecStrani < strando())
        prelomStrani();
    ++stevecStrani;
    ++natisnjenaStran;
    stranNaStrani = 0;
    posodobiTiho();
    // A line printer's page begins at its first line.
    if (!genericAPI)
        klici(sPrint, QString());
    nastavi(sCurrentX, 0);
    vrh = cilj->currentY;
    SEKCIJA(QStringLiteral("GLAVA0"));
    return true;
}

void Izpis::NAREDI_NOVOSTRAN()
{
    if (strando() > stevecStrani) {
        prelomStrani();
        ++stevecStrani;
        ++natisnjenaStran;
        posodobiTiho();
        klici(sPrint, QStringLiteral(" "));
        nastavi(sCurrentX, 0);
        nastavi(sCurrentY, 0);
        SETFONT();
        SEKCIJA(QStringLiteral("GLAVA0"));
    } else {
        ++stevecStrani;
        posodobiTiho();
    }
    stranNaStrani = 0;
}

bool Izpis::TEST_NOVE_STRANI(double vrstic, int vrsta, double &vrh)
{
    const double h = cilj->visinaBesedila(QStringLiteral("X"));
    const double potrebno = vrsta < 3 ? vrstic * h : vrsta * h + vrstic;
    bool nova = false;
    if (cilj->currentY + potrebno > cilj->visinaStrani()) {
        prelomStrani();
        ++stevecStrani;
        ++natisnjenaStran;
        posodobiTiho();
        klici(sPrint, QString());
        nova = true;
    }
    vrh = cilj->currentY;
    return nova;
}

// ---- Pictures, text files and rich text ---------------------------------------------------------

void Izpis::slika(QString lt)
{
    QString f = PARAMETRIVSQL(zubs::vzemiDel(lt).trimmed().toUpper());
    // A name given as an expression is evaluated; a plain file name stays as written,
    // so that folders and dashes of a path are not read as operators.
    static const QStringList izrazi = {QStringLiteral("RS"), QStringLiteral("PAR("), QStringLiteral("VAR("),
                                       QStringLiteral("TRIM("), QStringLiteral("STR(")};
    for (const QString &z : izrazi) {
        if (f.startsWith(z)) {
            f = vBesedilo(rspolje(f)).toUpper();
            break;
        }
    }
    const QString tiskalnik = okno.tiskalnik.toUpper();
    if (tiskalnik.contains(QStringLiteral("FAX")) || tiskalnik.contains(QStringLiteral("PDF"))) {
        static const QHash<QString, QString> glave = {
            {QStringLiteral("FIRMAC.RTF"), QStringLiteral("FIRMAFAX.RTF")},
            {QStringLiteral("FIRMAC.JPG"), QStringLiteral("FIRMAFAX.JPG")},
            {QStringLiteral("FIRMAC.BMP"), QStringLiteral("FIRMAFAX.JPG")},
            {QStringLiteral("REG.RTF"), QStringLiteral("REGFAX.RTF")},
            {QStringLiteral("REG.JPG"), QStringLiteral("REGFAX.JPG")}};
        const QString nad = glave.value(f);
        if (!nad.isEmpty() && QFileInfo::exists(paths::host(m_seja.delovniImenik + nad)))
            f = nad;
    }
    QString pot =
        QDir::isAbsolutePath(paths::host(f)) ? paths::host(f) : paths::host(m_seja.delovniImenik + f);
    if (!QFileInfo::exists(pot)) {
        pot = paths::host(m_seja.potIzpisi + f);
        if (!QFileInfo::exists(pot))
            return;
    }
    double y = cilj->currentY, x = cilj->currentX;
    const bool imaPolozaj = !lt.isEmpty();
    if (imaPolozaj) {
        const QString ys = zubs::vzemiDel(lt);
        if (!ys.trimmed().isEmpty())
            y = vTwipeSodo(vDouble(rspolje(ys)), skalaY);
        nastavi(QStringLiteral("Currenty"), y);
    }
    // Without a third item the horizontal position stays as it is, unset and unrecorded.
    if (!lt.isEmpty()) {
        const QString xs = zubs::vzemiDel(lt);
        if (!xs.trimmed().isEmpty())
            x = vTwipeSodo(vDouble(rspolje(xs)));
        nastavi(sCurrentX, x);
    }
    const QString vrsta = f.right(3).toUpper();
    if (vrsta == u"TXT" || vrsta == u"DAT" || vrsta == u"RTF") {
        QFile d(pot);
        QByteArray bajti;
        if (d.open(QIODevice::ReadOnly))
            bajti = d.readAll();
        const QString besedilo = zubs::decodeWindows1250(bajti);
        if (vrsta == u"RTF") {
            RTFtisk(besedilo, 0);
            return;
        }
        QString b = besedilo;
        b.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (b.endsWith(u'\n'))
            b.chop(1);
        const QStringList vrstice = b.split(u'\n');
        for (const QString &vr : vrstice) {
            double vrh = m_telo->vrh;
            if (Nova_stran(1, vrh, m_telo->trenutniBlok))
                DOKglava();
            klici(sPrint, vr);
        }
        return;
    }
    if (lt.isEmpty()) {
        cilj->slika(pot, x, y, 0, 0);
        if (imaPolozaj)
            nastavi(sCurrentY, y);
        return;
    }
    const double w = vodilnoStevilo(zubs::vzemiDel(lt)) * TwipovNaMm;
    const double hh = vodilnoStevilo(zubs::vzemiDel(lt)) * TwipovNaMm;
    cilj->slika(pot, x, y, w, hh);
}

void Izpis::RTFtisk(const QString &txt, int zkonec)
{
    rtfVTeku = true;
    const double h = cilj->visinaBesedila(QStringLiteral("H"));
    double T = cilj->currentY;
    const double L = cilj->currentX;
    const double R = cilj->sirinaStrani();
    double B = cilj->visinaStrani() - zkonec * h;
    if (B - T < h)
        B = T + 2 * h;
    if (B > cilj->visinaStrani())
        B = cilj->visinaStrani();
    if (B - T < skalaY * 2 * h)
        T = T - 1.5 * h;
    T = std::nearbyint(T);
    B = std::nearbyint(B);
    if (!txt.isEmpty() && R > L) {
        int od = 0;
        double levo = L;
        for (;;) {
            const PostavitevRtf p = postaviRtf(txt, R - levo, od, B - T);
            cilj->rtf(txt, QRectF(QPointF(levo, T), QPointF(R, B)), od, p.naslednji);
            nastavi(sCurrentY, std::nearbyint(T + p.visina));
            if (p.naslednji < 0 || p.naslednji <= od)
                break;
            od = p.naslednji;
            double vrh = m_telo->vrh;
            if (Nova_stran(100, vrh, m_telo->trenutniBlok)) {
                DOKglava();
                if (m_telo->vTelesu) {
                    m_telo->dokPolja(QStringLiteral("POLJA%1").arg(m_telo->trenutniBlok));
                    vrh = cilj->currentY;
                }
                m_telo->vrh = vrh;
            }
            T = cilj->currentY;
            B = cilj->visinaStrani();
            levo = cilj->currentX;
        }
    }
    rtfVTeku = false;
    if (ImeIzpisa.startsWith(QStringLiteral("POR")) || ImeIzpisa.startsWith(QStringLiteral("DOK"))) {
        nastavi(QStringLiteral("ScaleTop"), -zgornjiRob);
        nastavi(QStringLiteral("ScaleLeft"), -leviRob);
    }
}

void Izpis::RTFtiskokvir(const QString &txt, double maxh, double maxw)
{
    rtfVTeku = true;
    const double T = cilj->currentY, L = cilj->currentX;
    if (T > maxh) {
        rtfVTeku = false;
        return;
    }
    if (!txt.isEmpty() && maxw > L) {
        const PostavitevRtf p = postaviRtf(txt, maxw - L, 0, maxh - T);
        cilj->rtf(txt, QRectF(QPointF(L, T), QPointF(std::nearbyint(maxw), std::nearbyint(maxh))), 0,
                  p.naslednji);
        nastavi(sCurrentY, std::nearbyint(T + p.visina));
    }
    rtfVTeku = false;
    if (ImeIzpisa.startsWith(QStringLiteral("POR")) || ImeIzpisa.startsWith(QStringLiteral("DOK"))) {
        nastavi(QStringLiteral("ScaleTop"), -zgornjiRob);
        nastavi(QStringLiteral("ScaleLeft"), -leviRob);
    }
}

void Izpis::gltext(double dy0, QString st, int Vr, int c1, int c2, double fs, bool PODCRTANO)
{
    TiskTabele &t = *m_telo;
    const double y0 = cilj->currentY;
    const double velikost = cilj->pisava.pointSizeF();
    nastavi(QStringLiteral("FontSize"), velikost * fs);
    nastavi(sCurrentY, dy0);
    nastavi(QStringLiteral("FontTransparent"), false);
    for (int i = 1; i < Vr; ++i)
        klici(sPrint, QString());
    double X = t.leviRob;
    for (int i = 0; i < c1 - 1 && i < t.sirine.size(); ++i)
        X += t.sirine[i] + t.razmik;
    double S = -t.razmik / 2;
    for (int i = c1 - 1; i <= c2 - 1 && i < t.sirine.size(); ++i)
        if (i >= 0)
            S += t.sirine[i] + t.razmik;
    for (int k = 0; k < 500 && cilj->sirinaBesedila(u' ' + st + u' ') < S - t.razmik; ++k)
        st = u' ' + st + u' ';
    nastavi(sCurrentX, X);
    klici(sPrint, st);
    if (PODCRTANO) {
        nastavi(sCurrentX, X - t.razmik / 2);
        klici(sLine, QVariantList{QVariantList{}, QVariantList{X + S, cilj->currentY}});
    }
    nastavi(QStringLiteral("FontTransparent"), true);
    nastavi(QStringLiteral("FontSize"), velikost);
    nastavi(sCurrentY, y0);
}

} // namespace reporting
