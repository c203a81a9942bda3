#include "StroskovnaMesta.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"

#include <QVariantList>
#include <cmath>

namespace strm
{

namespace
{

// The nearest whole number to num / den (den > 0), a half to the even one.
int64_t deliPolSodo(int64_t num, int64_t den)
{
    int64_t q = num / den;
    int64_t r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    const int64_t dvakrat = 2 * r;
    if (dvakrat > den || (dvakrat == den && (q % 2 != 0)))
        ++q;
    return q;
}

int64_t desetNa(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

const QString obdobje = QStringLiteral("datumo>=? and datumo<=?");

// Work of one preparation: its statements, rewritten for SQL Server when needed,
// with the period bound after any leading values.
class Delo
{
public:
    explicit Delo(const Priprava &p) : m_p(p)
    {
        if (!p.cn || !p.cn->isOpen())
            throw db::DbError(db::ErrClosed, QStringLiteral("Povezava z bazo ni odprta."));
    }
    QString sql(QString s) const
    {
        if (m_p.sqlServer)
            zubs::vSQLServer(s, QString());
        return s;
    }
    QVariantList par(QVariantList pred = {}) const
    {
        pred << QVariant(m_p.od) << QVariant(m_p.do_);
        return pred;
    }
    // A list that is only read.
    void beri(db::Recordset &rs, const QString &s, const QVariantList &v) const
    {
        rs.open(sql(s), m_p.cn, db::adLockReadOnly, db::adCmdText, v);
    }
    void izprazni(const char *tabela) const
    {
        m_p.cn->execute((m_p.sqlServer ? QStringLiteral("delete from ") : QStringLiteral("delete * from ")) +
                        QString::fromLatin1(tabela));
    }
    void odpriCilj(db::Recordset &rs, const char *tabela) const
    {
        rs.open(QStringLiteral("select * from ") + QString::fromLatin1(tabela), m_p.cn, db::adLockOptimistic,
                db::adCmdText);
    }
    // The rows of every kind of a spread table: the amounts scaled and their decimals.
    struct Znesek {
        const char *polje;
        int decimalk;
    };
    // One row of the cost-centre table per share of the employee (fixed shares).
    void razdeli(db::Recordset &vir, db::Recordset &cilj, const QList<Znesek> &zneski) const
    {
        db::Recordset delezi;
        delezi.open(QStringLiteral("select * from strmdel where delavec = ?"), m_p.cn, db::adLockReadOnly,
                    db::adCmdText, {zubs::vNiz(vir.value(QStringLiteral("delavec")))});
        for (; !delezi.eof(); delezi.moveNext()) {
            const Money procent = zubs::vZnesek(delezi.value(QStringLiteral("procent")));
            cilj.addNew();
            kopiraj(vir, cilj);
            cilj.setValue(QStringLiteral("nalog"), zubs::vNiz(delezi.value(QStringLiteral("strm"))));
            for (const Znesek &z : zneski) {
                const QString ime = QString::fromLatin1(z.polje);
                cilj.setValue(ime, delez(zubs::vZnesek(vir.value(ime)), procent, z.decimalk));
            }
            cilj.update();
        }
    }
    // Steps 1.1 to 1.4 of the fixed-share method for one source table.
    void fiksno(const char *izbor, const char *cilj, const QList<Znesek> &zneski) const
    {
        db::Recordset vir;
        beri(vir, QString::fromLatin1(izbor) + obdobje, par());
        izprazni(cilj);
        db::Recordset c;
        odpriCilj(c, cilj);
        for (; !vir.eof(); vir.moveNext())
            razdeli(vir, c, zneski);
    }
    const Priprava &m_p;
};

const QList<Delo::Znesek> zneskiVP = {{"vrednost", 2}, {"ur", 1}, {"neizplacano", 2}};
const QList<Delo::Znesek> zneskiD = {{"vrednost", 2}};
const QList<Delo::Znesek> zneskiP = {{"vrednost", 2}, {"neplacano", 2}, {"osnova", 2}};
const QList<Delo::Znesek> zneskiO = {{"vrednost", 2}};

// Supplements, contributions and deductions over the shares in strmdel.
void ostaleFiksno(const Delo &d)
{
    d.fiksno("select * from prometd where status='O' and ", "strmprometd", zneskiD);
    d.fiksno("select * from prometp where ", "strmprometp", zneskiP);
    d.fiksno("select * from prometo where ", "strmprometo", zneskiO);
}

// Runs a preparation so that it leaves everything as it was when it fails.
template <typename F> void vTransakciji(const Priprava &p, F &&delo)
{
    Delo d(p);
    db::vTransakciji(*p.cn, [&] { delo(d); });
}

const QString placilo = QStringLiteral("vrednost+iif(isnull(neizplacano),0,neizplacano)");

} // namespace

void kopiraj(db::Recordset &vir, db::Recordset &cilj)
{
    for (int i = 0; i < cilj.fieldCount(); ++i) {
        const QString ime = cilj.field(i).name;
        const QString velike = ime.toUpper();
        if (velike == QLatin1String("KLJUC") || velike == QLatin1String("UPSIZE_TS"))
            continue;
        const int j = vir.fieldIndex(ime);
        if (j < 0)
            throw db::DbError(db::ErrUnknownField,
                              QStringLiteral("Stolpca %1 ni v izvorni tabeli.").arg(ime));
        cilj.setValue(i, vir.value(j));
    }
}

Money delez(Money znesek, Money procent, int decimalk)
{
    const Money produkt = znesek.times(procent);
    // The product in ten-thousandths divided by 100 is the part in millionths.
    const int64_t enota = desetNa(6 - decimalk);
    return Money::fromRaw(deliPolSodo(produkt.raw(), enota) * desetNa(4 - decimalk));
}

Money sorazmerno(Money znesek, double kolicnik)
{
    return Money::fromDouble(znesek.toDouble() * kolicnik).round(2);
}

void sestaviRS(const Priprava &p)
{
    vTransakciji(p, [](const Delo &d) {
        d.fiksno("select * from prometvp where status='O' and ", "strmprometvp", zneskiVP);
        ostaleFiksno(d);
    });
}

void sestaviRSProporcionalno(const Priprava &p)
{
    vTransakciji(p, [](const Delo &d) {
        db::Recordset delavci;
        d.beri(delavci,
               QStringLiteral("select max(delavec) as delavec, sum(") + placilo +
                   QStringLiteral(") as vrednost from prometvp where status='O' and ") + obdobje +
                   QStringLiteral(" group by delavec"),
               d.par());
        for (const char *t : {"strmprometvp", "strmprometd", "strmprometo", "strmprometp"})
            d.izprazni(t);
        db::Recordset prispevki, dodatki;
        d.odpriCilj(prispevki, "strmprometp");
        d.odpriCilj(dodatki, "strmprometd");
        for (; !delavci.eof(); delavci.moveNext()) {
            const QString delavec = zubs::vNiz(delavci.value(QStringLiteral("delavec")));
            const Money skupaj = zubs::vZnesek(delavci.value(QStringLiteral("vrednost")));
            db::Recordset skupine, vrsticeP, vrsticeD;
            d.beri(skupine,
                   QStringLiteral("select sum(") + placilo +
                       QStringLiteral(") as vrednost,max(nalog) as nalog from prometvp where status='O' and "
                                      "delavec=? and ") +
                       obdobje + QStringLiteral(" and tipobracuna<>'A' group by nalog"),
                   d.par({delavec}));
            d.beri(vrsticeP,
                   QStringLiteral("select * from prometp where delavec=? and ") + obdobje +
                       QStringLiteral(" and tipobracuna<>'A' "),
                   d.par({delavec}));
            d.beri(vrsticeD,
                   QStringLiteral("select * from prometd where delavec=? and ") + obdobje +
                       QStringLiteral(" and tipobracuna<>'A' "),
                   d.par({delavec}));
            // A total of zero or below forms no quotient: the employee gets no rows.
            if (skupaj <= Money())
                continue;
            for (; !skupine.eof(); skupine.moveNext()) {
                const double kolicnik =
                    zubs::vZnesek(skupine.value(QStringLiteral("vrednost"))).toDouble() / skupaj.toDouble();
                const QString nalog = zubs::vNiz(skupine.value(QStringLiteral("nalog")));
                auto razdeli = [&](db::Recordset &vir, db::Recordset &cilj, const QList<Delo::Znesek> &z) {
                    if (vir.recordCount() == 0)
                        return;
                    for (vir.moveFirst(); !vir.eof(); vir.moveNext()) {
                        cilj.addNew();
                        kopiraj(vir, cilj);
                        cilj.setValue(QStringLiteral("nalog"), nalog);
                        for (const Delo::Znesek &zn : z) {
                            const QString ime = QString::fromLatin1(zn.polje);
                            cilj.setValue(ime, sorazmerno(zubs::vZnesek(vir.value(ime)), kolicnik));
                        }
                        cilj.update();
                    }
                };
                razdeli(vrsticeP, prispevki, zneskiP);
                razdeli(vrsticeD, dodatki, zneskiD);
            }
        }
    });
}

void sestaviRSgledenapromet(const Priprava &p)
{
    vTransakciji(p, [](const Delo &d) {
        d.izprazni("strmprometvp");
        d.izprazni("strmdel");
        db::Recordset promet, delezi, vp;
        d.odpriCilj(promet, "strmprometvp");
        delezi.open(QStringLiteral("select * from strmdel "), d.m_p.cn, db::adLockOptimistic, db::adCmdText);
        // The pay types through the system's look-up, whatever the back end.
        zub::odpriIskalni(vp, *zub::iskanje(QStringLiteral("najdiVP")));

        db::Recordset delavci;
        d.beri(delavci,
               QStringLiteral("select max(delavec) as delavec from prometvp where status='O' and  ") +
                   obdobje + QStringLiteral(" group by delavec"),
               d.par());
        const QString urne = QStringLiteral(" and ure_proc='U' and tip='R' and status='O' and ");
        const QString druge =
            QStringLiteral(" and ure_proc<>'P' and ure_proc<>'L' and ure_proc<>'M' and status='O' and ");
        for (; !delavci.eof(); delavci.moveNext()) {
            const QString delavec = zubs::vNiz(delavci.value(QStringLiteral("delavec")));
            auto skupine = [&](db::Recordset &rs, const QString &pogoj) {
                d.beri(rs,
                       QStringLiteral("select max(delavec) as delavec, max(datumo) as datumo,sum(") +
                           placilo +
                           QStringLiteral(") as vrednost, max(nalog) as nalog from prometvp inner join vp on "
                                          "prometvp.vp=vp.sifra where delavec=?") +
                           pogoj + obdobje + QStringLiteral(" group by nalog"),
                       d.par({delavec}));
            };
            auto skupaj = [&](const QString &pogoj) {
                db::Recordset s;
                d.beri(s,
                       QStringLiteral("select max(delavec) as delavec, sum(") + placilo +
                           QStringLiteral(") as vrednost from prometvp inner join vp on prometvp.vp=vp.sifra "
                                          "where delavec=?") +
                           pogoj + obdobje + QStringLiteral(" "),
                       d.par({delavec}));
                return s.eof() ? Money() : zubs::vZnesek(s.value(QStringLiteral("vrednost")));
            };
            db::Recordset g;
            skupine(g, urne);
            QString pogoj = urne;
            if (g.eof() || zubs::vZnesek(g.value(QStringLiteral("vrednost"))).isZero()) {
                pogoj = druge;
                skupine(g, druge);
            }
            for (; !g.eof(); g.moveNext()) {
                const Money vsota = skupaj(pogoj);
                if (vsota <= Money())
                    continue;
                const double odstotek =
                    zubs::vZnesek(g.value(QStringLiteral("vrednost"))).toDouble() / vsota.toDouble() * 100.0;
                delezi.addNew();
                delezi.setValue(QStringLiteral("strm"), zubs::vNiz(g.value(QStringLiteral("nalog"))));
                delezi.setValue(QStringLiteral("delavec"), delavec);
                delezi.setValue(QStringLiteral("procent"), Money::fromDouble(odstotek).round(2));
                delezi.setValue(QStringLiteral("datumo"), g.value(QStringLiteral("datumo")));
                delezi.update();
            }
        }

        db::Recordset vrstice;
        d.beri(vrstice, QStringLiteral("select * from prometvp where status='O' and ") + obdobje, d.par());
        for (; !vrstice.eof(); vrstice.moveNext()) {
            if (!zub::najdiVP(vp, vrstice.value(QStringLiteral("vp"))))
                continue;
            const QString nacin = zubs::vNiz(vp.value(QStringLiteral("ure_proc")));
            if (nacin == QLatin1String("P") || nacin == QLatin1String("M") || nacin == QLatin1String("L")) {
                d.razdeli(vrstice, promet, zneskiVP);
            } else {
                promet.addNew();
                kopiraj(vrstice, promet);
                promet.update();
            }
        }
        ostaleFiksno(d);
    });
}

} // namespace strm
