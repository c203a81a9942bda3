#include "TiskTabele.h"

#include "Vrednost.h"
#include "db/Recordset.h"
#include "text/zubs_text.h"

#include <cmath>

namespace reporting
{

TiskTabele::TiskTabele(Kljuc kljuc, CiljRisanja &cilj, OkoljeIzraza okolje)
    : m_kljuc(std::move(kljuc)), m_cilj(cilj), m_okolje(std::move(okolje))
{
}

void TiskTabele::pisava(const QString &sekcija)
{
    QString spec = kljuc(sekcija, QStringLiteral("PF"));
    if (spec.trimmed().isEmpty())
        return;
    const QString ime = zubs::vzemiDel(spec).trimmed();
    const double velikost = vodilnoStevilo(zubs::vzemiDel(spec));
    if (!ime.isEmpty())
        m_cilj.nastavi(QStringLiteral("FontName"), ime);
    if (velikost > 0)
        m_cilj.nastavi(QStringLiteral("FontSize"), velikost);
    m_cilj.nastavi(QStringLiteral("FontBold"), false);
}

void TiskTabele::DOKPostaviSirine(const QString &sekcija)
{
    m_polja = sekcija;
    leviRob = std::nearbyint(vodilnoStevilo(kljuc(sekcija, QStringLiteral("PX"))) * TwipovNaMm);
    const int np = int(vodilnoStevilo(kljuc(sekcija, QStringLiteral("NP"))));
    sirine = QVector<double>(qMax(0, np));
    naslovi = QVector<QString>(qMax(0, np));
    vsote = QVector<QVariant>(qMax(0, np));
    pisava(sekcija);
    razmik = 1.5 * m_cilj.sirinaBesedila(QStringLiteral("H"));
    double x = leviRob;
    for (int i = 0; i < np; ++i) {
        QString seznam = u'\'' + kljuc(sekcija, QStringLiteral("P%1").arg(i + 1)) + u'\'';
        QStringList deli;
        while (!seznam.isEmpty())
            deli << zubs::vzemiDel(seznam);
        naslovi[i] = deli.join(QStringLiteral("\r\n"));
        double s = 0;
        for (const QString &d : deli)
            s = qMax(s, m_cilj.sirinaBesedila(d));
        sirine[i] = double(qint16(s));
        x += sirine[i] + razmik;
    }
    desniRob = np > 0 ? x - razmik : leviRob;
}

double TiskTabele::pt(const QString &besedilo, double X, double s, double sep)
{
    const double zacetekY = m_cilj.currentY;
    const bool desno = besedilo.startsWith(u' ');
    const QStringList vrstice = (desno ? besedilo.trimmed() : besedilo).split(QStringLiteral("\r\n"));
    double y = zacetekY;
    for (const QString &v : vrstice) {
        m_cilj.nastavi(QStringLiteral("CurrentY"), y);
        m_cilj.nastavi(QStringLiteral("CurrentX"), desno ? X + s - m_cilj.sirinaBesedila(v) : X);
        m_cilj.klici(QStringLiteral("Print;"), v);
        m_dnoVrstice = qMax(m_dnoVrstice, y);
        y += m_cilj.visinaBesedila(QStringLiteral("X"));
    }
    if (vrstice.size() > 1)
        m_cilj.nastavi(QStringLiteral("CurrentY"), zacetekY);
    return X + s + sep;
}

void TiskTabele::dokPolja()
{
    double X = leviRob;
    m_dnoVrstice = m_cilj.currentY;
    for (int i = 0; i < naslovi.size(); ++i)
        X = pt(naslovi[i], X, sirine[i], razmik);
    m_cilj.nastavi(QStringLiteral("CurrentY"), m_dnoVrstice);
    m_cilj.klici(QStringLiteral("Print"), QString());
    if (!naslovi.isEmpty()) {
        m_cilj.nastavi(QStringLiteral("CurrentX"), leviRob);
        m_cilj.klici(QStringLiteral("Line"),
                     QVariantList{QVariantList{}, QVariantList{desniRob, m_cilj.currentY}});
        m_cilj.nastavi(QStringLiteral("CurrentY"), m_cilj.currentY + 10);
    }
}

bool TiskTabele::Nova_stran(int vrstic, double &vrh)
{
    if (m_cilj.currentY + vrstic * m_cilj.visinaBesedila(QStringLiteral("X")) <= m_cilj.visinaStrani())
        return false;
    m_cilj.novaStran();
    m_cilj.klici(QStringLiteral("Print"), QString());
    m_cilj.nastavi(QStringLiteral("CurrentX"), 0);
    vrh = m_cilj.currentY;
    ++stevecStrani;
    if (poNoviStrani)
        poNoviStrani();
    return true;
}

void TiskTabele::vrstica(int n)
{
    const QString sekcija = QStringLiteral("POLJA%1").arg(n);
    double X = std::nearbyint(leviRob);
    m_dnoVrstice = m_cilj.currentY;
    pisava(sekcija);
    for (int i = 0; i < sirine.size(); ++i) {
        QString seznam = kljuc(sekcija, QStringLiteral("P%1D").arg(i + 1));
        const QString izraz = zubs::vzemiDel(seznam);
        const QVariant v = xmlIzraz(izraz, m_okolje);
        QString besedilo;
        if (seznam.isEmpty()) {
            besedilo = vBesedilo(v);
        } else {
            const QString oblika = zubs::vzemiDel(seznam);
            if (oblika.trimmed().compare(QStringLiteral("BOOL"), Qt::CaseInsensitive) == 0) {
                const QString da = zubs::vzemiDel(seznam);
                const QString ne = zubs::vzemiDel(seznam);
                const bool res =
                    v.metaType().id() == QMetaType::Bool ? v.toBool() : (jeStevilo(v) && vDouble(v) == -1);
                besedilo = res ? da : ne;
            } else {
                besedilo = oblikuj(v, oblika.trimmed());
            }
            if (oblika.startsWith(u' '))
                besedilo.prepend(u' ');
        }
        X = pt(besedilo, X, sirine[i], razmik);
        if (seznam == u"S2") {
            const Money m = vZnesek(v).round(2, Money::Rounding::HalfAwayFromZero);
            vsote[i] = QVariant::fromValue(vZnesek(vsote[i]) + m);
        } else if (seznam == u"S" && !jePrazna(v)) {
            vsote[i] = QVariant::fromValue(vZnesek(vsote[i]) + vZnesek(v));
        }
    }
    if (!sirine.isEmpty()) {
        m_cilj.nastavi(QStringLiteral("CurrentY"), m_dnoVrstice);
        m_cilj.klici(QStringLiteral("Print"), QString());
    }
}

void TiskTabele::blok(int n)
{
    const QString polja = QStringLiteral("POLJA%1").arg(n);
    DOKPostaviSirine(polja);
    dokPolja();
    double vrh = m_cilj.currentY;
    const int s = int(vodilnoStevilo(kljuc(QStringLiteral("TELO%1").arg(n), QStringLiteral("RS"))));
    db::Recordset *rs = s > 0 && m_okolje.rs ? m_okolje.rs(s) : nullptr;
    if (rs && rs->recordCount() > 0) {
        rs->moveFirst();
        while (!rs->eof()) {
            QString kon = kljuc(QStringLiteral("TELO%1").arg(n), QStringLiteral("KONEC_STRANI"));
            int vrstic = 6;
            if (!kon.trimmed().isEmpty()) {
                vrstic = int(std::lround(vodilnoStevilo(zubs::vzemiDel(kon))));
                if (!kon.isEmpty()) {
                    const int b = int(std::lround(vodilnoStevilo(zubs::vzemiDel(kon))));
                    const QString cTxt = zubs::vzemiDel(kon);
                    const int c = cTxt.trimmed().isEmpty() ? 10 : int(vodilnoStevilo(cTxt));
                    if (c >= rs->recordCount() - rs->absolutePosition())
                        vrstic = b;
                }
            }
            if (Nova_stran(vrstic, vrh)) {
                dokPolja();
                vrh = m_cilj.currentY;
            }
            vrstica(n);
            rs->moveNext();
        }
    }
    if (sirine.isEmpty())
        return;
    m_cilj.nastavi(QStringLiteral("CurrentX"), leviRob);
    m_cilj.klici(QStringLiteral("Line"),
                 QVariantList{QVariantList{}, QVariantList{desniRob, m_cilj.currentY}});
    m_cilj.nastavi(QStringLiteral("CurrentY"), m_cilj.currentY + 10);
    double X = std::nearbyint(leviRob);
    m_dnoVrstice = m_cilj.currentY;
    for (int i = 0; i < sirine.size(); ++i) {
        if (!jePrazna(vsote[i]) && vZnesek(vsote[i]) != Money()) {
            QString seznam = kljuc(polja, QStringLiteral("P%1D").arg(i + 1));
            zubs::vzemiDel(seznam);
            const QString oblika = zubs::vzemiDel(seznam);
            QString t = oblikuj(vsote[i], oblika.trimmed());
            if (oblika.startsWith(u' '))
                t.prepend(u' ');
            X = pt(t, X, sirine[i], razmik);
        } else {
            X += sirine[i] + razmik;
        }
    }
    m_cilj.nastavi(QStringLiteral("CurrentY"), m_dnoVrstice);
    m_cilj.klici(QStringLiteral("Print"), QString());
}

} // namespace reporting
