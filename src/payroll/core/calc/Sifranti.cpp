#include "Sifranti.h"

#include "Prispevki.h"
#include "db/Connection.h"

#include <algorithm>

namespace payroll::calc
{

void Sifranti::nalozi(db::Connection &cn)
{
    vp.clear();
    for (const auto &r :
         cn.query(QStringLiteral("SELECT sifra, ure_proc, procent, sk_za_doh, sk_osnove, sk_prisp, tip, bon, "
                                 "pretmes, aoprek, tock FROM vp"))
             .rows) {
        VrstaPlacila v;
        v.sifra = besedilo(r[0]);
        v.ure_proc = besedilo(r[1]).toUpper();
        v.procentPrazen = r[2].isNull();
        v.procent = znesek(r[2]);
        v.sk_za_doh = besedilo(r[3]);
        v.sk_osnove = besedilo(r[4]);
        v.sk_prisp = besedilo(r[5]);
        v.tip = besedilo(r[6]).toUpper();
        v.bon = besedilo(r[7]).toUpper();
        v.pretmes = besedilo(r[8]).toUpper();
        v.aoprek = besedilo(r[9]).toUpper();
        v.tock = znesek(r[10]);
        vp[v.sifra] = v;
    }
    skOsnov.clear();
    for (const auto &r : cn.query(QStringLiteral("SELECT sifra, vp FROM sk_osnov")).rows)
        skOsnov[besedilo(r[0])].insert(besedilo(r[1]));
    skPrisp.clear();
    for (const auto &r :
         cn.query(QStringLiteral("SELECT sifra, sifra_p, placan FROM sk_prisp ORDER BY sifra, sifra_p")).rows)
        skPrisp[besedilo(r[0])].append({besedilo(r[1]), besedilo(r[2]).toUpper() != QLatin1String("N")});
    prisp.clear();
    for (const payroll::Prispevek &p : payroll::beriPrispevke(cn))
        prisp.insert(besedilo(p.sifra), {besedilo(p.sifra), besedilo(p.tip), besedilo(p.ben).toUpper(),
                                         znesek(p.procent), p.procent.toDouble()});
    davek.clear();
    for (const auto &r :
         cn.query(QStringLiteral("SELECT zg_meja, procent FROM davek ORDER BY procent, zg_meja")).rows)
        davek.append({znesek(r[0]), znesek(r[1])});
    davekna.clear();
    for (const auto &r :
         cn.query(QStringLiteral("SELECT zg_meja, procent FROM davekna ORDER BY zg_meja")).rows)
        davekna.append({znesek(r[0]), znesek(r[1])});
    olajsave.clear();
    for (const auto &r : cn.query(QStringLiteral("SELECT sifra, tip, znesek, procent FROM olajsave")).rows)
        olajsave.insert(besedilo(r[0]), {besedilo(r[1]).toUpper(), znesek(r[2]), znesek(r[3])});
    odteg.clear();
    for (const auto &r : cn.query(QStringLiteral("SELECT sifra, tip FROM odteg")).rows)
        odteg.insert(besedilo(r[0]), besedilo(r[1]));
    odpk.clear();
    for (const auto &r : cn.query(QStringLiteral("SELECT sifra, vrednost, opisnipodatek FROM odpk")).rows)
        odpk.insert(besedilo(r[0]), {znesek(r[1]), besedilo(r[2])});
    delproc.clear();
    for (const auto &r : cn.query(QStringLiteral("SELECT DELAVEC, vp, tock FROM delproc")).rows)
        delproc.insert(besedilo(r[0]) + QLatin1Char('\t') + besedilo(r[1]), znesek(r[2]));
}

const VrstaPlacila *Sifranti::vrsta(const QString &sifra) const
{
    auto it = vp.find(sifra);
    return it == vp.end() ? nullptr : &it->second;
}

const VrstaPlacila *Sifranti::vrstaMin() const
{
    for (const auto &[k, v] : vp)
        if (v.aoprek == QLatin1String("MIN"))
            return &v;
    return nullptr;
}

Money Sifranti::stopnjaDavkaNaPlace(Money osnova) const
{
    for (const Razred &r : davekna)
        if (osnova <= r.zg_meja)
            return r.procent;
    return davekna.isEmpty() ? Money() : davekna.last().procent;
}

} // namespace payroll::calc
