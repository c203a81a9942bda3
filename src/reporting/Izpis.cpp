#include "Izpis.h"

#include "Parametri.h"
#include "Paths.h"
#include "Session.h"
#include "SurovCilj.h"
#include "TiskTabele.h"
#include "Vrednost.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"

#include <QFileInfo>
#include <cmath>

namespace reporting
{

QString sporociloNapakeTiska(const QString &opis)
{
    return QStringLiteral("MED TISKOM JE PRIŠLO DO NAPAKE! ") + opis;
}

Izpis::Izpis(rv::Session &seja)
    : m_seja(seja), m_okolje(std::make_unique<OkoljeIzraza>()), m_telo(std::make_unique<TiskTabele>(*this))
{
    // Slot 51 stands for the body's group ("RSG") while its rows are walked.
    m_okolje->rs = [this](int n) -> db::Recordset * {
        if (n == StRS)
            return m_telo->grupaTece ? m_telo->grupa : nullptr;
        return RS(n);
    };
    m_okolje->par = &PAR;
    m_okolje->var = &VAR;
    m_okolje->najvecRS = StRS;
    // The printed totals of the current block, so that a closing total adds the
    // same rounded values as the block totals do.
    m_okolje->vsota = [this](int i) -> QVariant {
        return i >= 1 && i <= m_telo->vsote.size() ? m_telo->vsote.at(i - 1) : QVariant();
    };
}

struct Izpis::Branja {
    // Each scope goes before the connection it holds (the pair's second member is destroyed first).
    std::vector<std::pair<std::shared_ptr<db::Connection>, std::unique_ptr<db::Connection::Branje>>> b;
};

Izpis::~Izpis() = default;

void Izpis::beri(const std::shared_ptr<db::Connection> &c)
{
    if (!m_branja)
        return;
    for (auto &[cn, b] : m_branja->b)
        if (cn == c) {
            b->predah();
            return;
        }
    m_branja->b.emplace_back(c, std::make_unique<db::Connection::Branje>(*c));
}

void Izpis::predah()
{
    if (m_branja)
        for (auto &[cn, b] : m_branja->b)
            b->predah();
}

// ---- Definition ------------------------------------------------------------------------

void Izpis::nastaviDefinicijo(const QString &potDefinicije)
{
    m_potDefinicije = potDefinicije;
    m_def.CloseINIFile();
    m_def.OpenINIFile(paths::host(potDefinicije));
    m_kljuci.clear();
    m_tocni.clear();
    m_jeKljuci.clear();
    m_sekcije.clear();
    pozabiDefinicijo();
    for (const QString &s : m_def.GetSectionNames())
        m_sekcije.insert(s.toUpper());
}

QString Izpis::kljuc(const QString &sekcija, const QString &k) const
{
    // Keys are asked for in the spelling of the code, so the exact spelling is looked up
    // first; the case-blind spelling only when that misses.
    // By section, then key: a hit builds no text.
    const auto sek = m_tocni.constFind(sekcija);
    if (sek != m_tocni.constEnd()) {
        const auto hit = sek->constFind(k);
        if (hit != sek->constEnd())
            return *hit;
    }
    const QString id = sekcija.toUpper() + u'\x01' + k.toUpper();
    auto it = m_kljuci.constFind(id);
    if (it != m_kljuci.constEnd()) {
        m_tocni[sekcija].insert(k, *it);
        return *it;
    }
    QString v;
    if (m_def.GetINIValue(sekcija, k, v) != Cini::Done)
        v.clear();
    // As the platform reads a profile value: one pair of surrounding double quotes goes.
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    // Through the platform a value has at most 254 characters; the definition held
    // in memory (TISK=XP) gives it whole.
    if (!m_brezReza)
        v = v.left(254);
    m_kljuci.insert(id, v);
    m_tocni[sekcija].insert(k, v);
    return v;
}

bool Izpis::jeKljuc(const QString &sekcija, const QString &k) const
{
    // Asked for every block of every document: the INI text is searched once per key.
    const QString id = sekcija + u'\x01' + k;
    auto it = m_jeKljuci.constFind(id);
    if (it != m_jeKljuci.constEnd())
        return *it;
    QString v;
    const bool je = m_def.GetINIValue(sekcija, k, v) == Cini::Done;
    m_jeKljuci.insert(id, je);
    return je;
}

double Izpis::stevilo(const QString &sekcija, const QString &k) const
{
    QString v = kljuc(sekcija, k);
    v.remove(u' ');
    return vodilnoStevilo(v);
}

namespace
{
QString sporociloObsega(const QString &definicija, const QString &sekcija, const QString &kljuc,
                        const QString &vrednost, double najmanj, double najvec)
{
    return QStringLiteral("Definicija %1: ključ %2 v sekciji [%3] ima vrednost %4, ki ni med %5 in %6. "
                          "Izpis ni bil natisnjen.")
        .arg(definicija, kljuc, sekcija, vrednost.trimmed())
        .arg(najmanj)
        .arg(najvec);
}
} // namespace

double Izpis::steviloVObsegu(const QString &sekcija, const QString &k, double najmanj, double najvec) const
{
    const double d = stevilo(sekcija, k);
    if (!(d >= najmanj && d <= najvec))
        throw NapakaTiska(sporociloObsega(QFileInfo(m_potDefinicije).fileName(), sekcija, k,
                                          kljuc(sekcija, k), najmanj, najvec));
    return d;
}

int Izpis::celoVObsegu(const QString &sekcija, const QString &k, int najmanj, int najvec) const
{
    return int(std::lround(steviloVObsegu(sekcija, k, najmanj, najvec)));
}

QString Izpis::preveriKljuce() const
{
    const QString nastavitve = QStringLiteral("NASTAVITVE");
    try {
        for (const char *k : {"ZG_ROB", "LEVI_ROB", "FAXROB"})
            steviloVObsegu(nastavitve, QString::fromLatin1(k), -MejaRobaMm, MejaRobaMm);
        celoVObsegu(nastavitve, QStringLiteral("NVAR"), -1, MejaStevila);
        celoVObsegu(nastavitve, QStringLiteral("GENVRSTIC"), -1, 1000);
        steviloVObsegu(nastavitve, QStringLiteral("VINCH"), 0, 100);
        celoVObsegu(QStringLiteral("RS"), QStringLiteral("RSNUM"), -1, StRS - 1);
        for (const char *se : {"PARSET", "PARSETF"})
            celoVObsegu(QString::fromLatin1(se), QStringLiteral("NPAR"), -1, MejaStevila);
        for (const char *se : {"TELO", "KTELO"}) {
            const QString telo = QString::fromLatin1(se);
            const int nrs = celoVObsegu(telo, QStringLiteral("NRS"), -1, MejaBlokov);
            const int zac = celoVObsegu(telo, QStringLiteral("ZacRS"), -1, MejaBlokov);
            for (int n = qMax(1, zac); n <= nrs; ++n) {
                celoVObsegu(QStringLiteral("TELO%1").arg(n), QStringLiteral("RS"), -1, StRS - 1);
                const QString polja = QStringLiteral("POLJA%1").arg(n);
                steviloVObsegu(polja, QStringLiteral("PX"), -MejaRobaMm, MejaRobaMm);
                if (!kljuc(polja, QStringLiteral("NP")).contains(u'#'))
                    celoVObsegu(polja, QStringLiteral("NP"), -1, MejaBlokov);
            }
        }
    } catch (const NapakaTiska &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

void Izpis::naloziMaticni()
{
    maticni.clear();
    try {
        if (!m_seja.cnZub || !m_seja.cnZub->isOpen())
            return;
        db::Recordset r;
        r.open(QStringLiteral("Select * from maticni"), m_seja.cnZub.get());
        if (r.eof())
            return;
        for (int i = 0; i < r.fieldCount(); ++i)
            maticni.insert(r.field(i).name.toUpper(), r.value(i));
    } catch (const std::exception &) {
        // without the company record its placeholders stay unfilled
    }
}

SnemalniCilj *Izpis::snemanje() const
{
    return vrstaIzhoda == u"ZASLON" ? dynamic_cast<SnemalniCilj *>(cilj) : nullptr;
}

void Izpis::skalePregleda(bool lezece)
{
    QString pf = kljuc(QStringLiteral("POLJA1"), QStringLiteral("PF"));
    double velikost = 8;
    if (!pf.trimmed().isEmpty()) {
        zubs::vzemiDel(pf);
        velikost = vodilnoStevilo(zubs::vzemiDel(pf).trimmed());
    }
    if (lezece) {
        skalaX = 0.95;
        skalaY = velikost < 8 ? 1.06 : 1.115;
    } else {
        skalaX = velikost < 8 ? 0.95 : 1.06;
        skalaY = 1;
    }
}

int Izpis::stranod() const
{
    return int(vodilnoStevilo(okno.stranod.trimmed()));
}

int Izpis::strando() const
{
    return int(vodilnoStevilo(okno.strando.trimmed()));
}

void Izpis::posodobiTiho()
{
    if (cilj)
        cilj->tiho = stevecStrani < stranod() || stevecStrani > strando();
}

void Izpis::nastavi(const QString &ime, const QVariant &v)
{
    cilj->nastavi(ime, v);
}

void Izpis::klici(const QString &ime, const QVariant &v)
{
    cilj->klici(ime, v);
}

// ---- Recordsets --------------------------------------------------------------------------

db::Recordset *Izpis::RS(int n) const
{
    return n >= 0 && n < StRS ? m_rs[size_t(n)] : nullptr;
}

QString Izpis::PARAMETRIVSQL(const QString &besedilo) const
{
    return reporting::PARAMETRIVSQL(besedilo, PAR);
}

db::Connection *Izpis::povezava(const QString &cntip, bool &sqlStreznik, QString &iniGK)
{
    return deljenaPovezava(cntip, sqlStreznik, iniGK).get();
}

std::shared_ptr<db::Connection> Izpis::deljenaPovezava(const QString &cntip, bool &sqlStreznik,
                                                       QString &iniGK)
{
    std::shared_ptr<db::Connection> cn;
    sqlStreznik = false;
    if (cntip == u"CNRV") {
        cn = m_seja.cnRV;
        sqlStreznik = m_seja.sqlRV;
    } else if (cntip == u"CNRVSHAPE") {
        cn = m_seja.cnRVshape;
        sqlStreznik = m_seja.sqlRV;
    } else if (cntip == u"CNZUB") {
        cn = m_seja.cnZub;
        sqlStreznik = m_seja.sqlZub;
    } else if (cntip == u"CNPART") {
        cn = m_seja.cnPartner;
        sqlStreznik = m_seja.sqlPartner;
    } else if (cntip == u"CNGK") {
        cn = m_seja.cnGK;
        sqlStreznik = m_seja.sqlGK;
    } else if (cntip == u"CNGKSHAPE") {
        cn = m_seja.cnGKshape;
        sqlStreznik = m_seja.sqlGK;
    }
    iniGK = m_seja.iniGK;
    if (!cn || !cn->isOpen())
        throw NapakaTiska(QStringLiteral("Povezava \"%1\" ni odprta.").arg(cntip));
    return cn;
}

void Izpis::ODPRI_SQL(QString &sql, QString &cntip, int i)
{
    db::Recordset *r = m_rs[size_t(i)];
    if (cntip.toUpper().startsWith(QStringLiteral("PROVIDER"))) {
        cntip = PARAMETRIVSQL(cntip);
        auto cn = std::make_unique<db::Connection>();
        cn->open(cntip);
        m_povezave.push_back(std::move(cn));
        r->open(sql, m_povezave.back().get(), db::adLockReadOnly, db::adCmdText);
        return;
    }
    bool streznik = false;
    QString iniGK;
    db::Connection *cn = povezava(cntip, streznik, iniGK);
    if (streznik)
        zubs::vSQLServer(sql, iniGK);
    r->open(sql, cn, db::adLockReadOnly, db::adCmdText);
}

const Izpis::NaborDef &Izpis::naborDef(int k) const
{
    NaborDef &d = m_nabori[size_t(k)];
    if (d.prebran)
        return d;
    d.rs = kljuc(QStringLiteral("RS"), QStringLiteral("RS%1").arg(k));
    d.sql.clear();
    for (int m = 1;; ++m) {
        const QString vrstica = kljuc(QStringLiteral("RS"), QStringLiteral("SQL%1%2").arg(k).arg(m));
        if (vrstica.isEmpty())
            break;
        d.sql += vrstica + u' ';
    }
    d.cn = kljuc(QStringLiteral("RS"), QStringLiteral("CN%1").arg(k));
    d.sort = kljuc(QStringLiteral("RS"), QStringLiteral("RSSORT%1").arg(k));
    d.prebran = true;
    return d;
}

void Izpis::odpriNabor(int k)
{
    if (k < 0 || k >= StRS)
        throw NapakaTiska(QStringLiteral("Indeks zunaj obsega (RS%1).").arg(k));
    const NaborDef &def = naborDef(k);
    if (def.rs.toUpper() == u"RS0") {
        if (!Rs0)
            throw NapakaTiska(QStringLiteral("Nabor zapisov RS0 ni podan."));
        if (Rs0->recordCount() > 0)
            Rs0->moveFirst();
        m_rs[size_t(k)] = Rs0.get();
        return;
    }
    QString sql = def.sql;
    if (!sql.isEmpty()) {
        m_lastni[size_t(k)] = std::make_unique<db::Recordset>();
        m_rs[size_t(k)] = m_lastni[size_t(k)].get();
        QString cn = def.cn;
        // On the program's own database file the texts of the parameters are bound: a detail statement
        // of a looping report keeps one text for every master record. A statement for SQL Server is
        // rewritten as text, and a connection string of its own gets the values written in.
        bool streznik = true;
        QString iniGK;
        if (!cn.toUpper().startsWith(QStringLiteral("PROVIDER"))) {
            db::Connection *c = povezava(cn, streznik, iniGK);
            streznik = streznik || c->backend() != db::Connection::Backend::Sqlite;
        }
        QVariantList vezani;
        if (streznik) {
            sql = PARAMETRIVSQL(sql);
            ODPRI_SQL(sql, cn, k);
        } else {
            sql = reporting::PARAMETRIVSQL(sql, PAR, vezani);
            const std::shared_ptr<db::Connection> c = deljenaPovezava(cn, streznik, iniGK);
            beri(c);
            m_rs[size_t(k)]->open(sql, c.get(), db::adLockReadOnly, db::adCmdText, vezani);
        }
    }
    const QString &sort = def.sort;
    if (!sort.isEmpty()) {
        try {
            if (m_rs[size_t(k)])
                m_rs[size_t(k)]->setSort(PARAMETRIVSQL(sort));
        } catch (const std::exception &) {
            // a sort the recordset cannot take leaves the query order
        }
        if (dogodki) {
            dogodki();
            dogodki();
        }
    }
}

void Izpis::PARSET(const QString &sekcija)
{
    // Read once per definition: a looping report sets its parameters for every record.
    auto def = m_parseti.constFind(sekcija);
    if (def == m_parseti.constEnd()) {
        const int npar = celoVObsegu(sekcija, QStringLiteral("NPAR"), -1, MejaStevila);
        ParsetDef d;
        for (int i = 0; i <= npar; ++i) {
            QString izraz = kljuc(sekcija, QStringLiteral("PAR(%1)").arg(i));
            if (!izraz.isEmpty())
                d.par.emplace_back(i, std::move(izraz));
        }
        for (int i = 0; i <= npar; ++i) {
            QString izraz = kljuc(sekcija, QStringLiteral("FILTER(%1)").arg(i));
            if (!izraz.isEmpty())
                d.filter.emplace_back(i, std::move(izraz));
        }
        def = m_parseti.insert(sekcija, std::move(d));
    }
    // Held here: an expression may read another section meanwhile.
    const ParsetDef d = *def;
    for (const auto &[i, izraz] : d.par) {
        if (i >= PAR.size())
            throw NapakaTiska(QStringLiteral("Parameter %1 je zunaj obsega.").arg(i));
        PAR[i] = rspolje(izraz);
    }
    for (const auto &[i, izraz] : d.filter) {
        db::Recordset *r = RS(i);
        if (!r)
            throw NapakaTiska(QStringLiteral("Nabor zapisov %1 ni odprt.").arg(i));
        r->setFilter(vBesedilo(rspolje(izraz)));
    }
}

// ---- The run ---------------------------------------------------------------------------------

Izpis::IzidTiska Izpis::tiskobr()
{
    IzidTiska izid;
    if (!ImeIzpisa.startsWith(QStringLiteral("POR")) && !ImeIzpisa.startsWith(QStringLiteral("DOK")))
        return izid;
    if (m_potDefinicije.isEmpty() || !cilj)
        return izid;
    m_brezReza = m_seja.iniTisk.toUpper() == u"XP";
    m_kljuci.clear();
    m_tocni.clear();
    pozabiDefinicijo();
    const bool debug = !kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("DEBUG")).isEmpty();
    // A report for a line printer goes as text into a raw job of the printer, past its driver.
    CiljRisanja *const tiskalniCilj = cilj;
    if (vrstaIzhoda != u"ZASLON" &&
        kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("NACIN")).trimmed().toUpper() == u"GENERICAPI") {
        m_surovo = std::make_unique<SurovoTiskanje>(okno.tiskalnik);
        const int vrstic =
            int(qBound(-1.0, stevilo(QStringLiteral("NASTAVITVE"), QStringLiteral("GENVRSTIC")), 1000.0));
        m_surovCilj = std::make_unique<SurovCilj>(*m_surovo, vrstic > 0 ? vrstic : 66);
        cilj = m_surovCilj.get();
        izid.surovo = true;
    }
    // The raw jobs are handed over at the end of the run; a job the spooler
    // refused is the run's error, so that the operator knows nothing was printed.
    auto koncajSurovo = [&] {
        QStringList napake;
        if (m_surovCilj) {
            m_surovCilj->zakljuci();
            napake += m_surovo->napake;
        }
        if (m_kode)
            napake += m_kode->napake;
        cilj = tiskalniCilj;
        m_surovCilj.reset();
        m_surovo.reset();
        m_kode.reset();
        return napake;
    };
    try {
        // A key out of its range stops the run before anything is drawn.
        if (const QString obseg = preveriKljuce(); !obseg.isEmpty())
            throw NapakaTiska(obseg);
        zgornjiRob = int(std::nearbyint(
            steviloVObsegu(QStringLiteral("NASTAVITVE"), QStringLiteral("ZG_ROB"), -MejaRobaMm, MejaRobaMm) *
            TwipovNaMm));
        leviRob = int(std::nearbyint(steviloVObsegu(QStringLiteral("NASTAVITVE"), QStringLiteral("LEVI_ROB"),
                                                    -MejaRobaMm, MejaRobaMm) *
                                     TwipovNaMm));
        if (okno.tiskalnik.toUpper().contains(QStringLiteral("FAX"))) {
            const QString fr = kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("FAXROB"));
            const int dodatek =
                fr.trimmed().isEmpty()
                    ? 567
                    : int(std::nearbyint(steviloVObsegu(QStringLiteral("NASTAVITVE"),
                                                        QStringLiteral("FAXROB"), -MejaRobaMm, MejaRobaMm) *
                                         TwipovNaMm));
            zgornjiRob += dodatek;
            leviRob += dodatek;
        } else {
            QString t = okno.tlrob.trimmed();
            t.replace(u',', u'.');
            leviRob += int(std::nearbyint(qBound(-MejaRobaMm, vodilnoStevilo(t), MejaRobaMm) * TwipovNaMm));
        }
        nastavi(QStringLiteral("ScaleTop"), -zgornjiRob);
        nastavi(QStringLiteral("ScaleLeft"), -leviRob);
        if (SnemalniCilj *s = snemanje())
            s->shraniStran();
        // The reads end with the run, thrown or not.
        m_branja = std::make_unique<Branja>();
        struct KonecBranj {
            std::unique_ptr<Branja> &b;
            ~KonecBranj() { b.reset(); }
        } konecBranj{m_branja};
        DOKtisk();
    } catch (const std::exception &e) {
        if (napredekZapri)
            napredekZapri();
        if (debug) {
            koncajSurovo();
            throw;
        }
        izid.napaka = true;
        izid.opis = QString::fromUtf8(e.what());
    }
    const QStringList napakeVrste = koncajSurovo();
    if (!izid.napaka && !napakeVrste.isEmpty()) {
        izid.napaka = true;
        izid.opis = napakeVrste.join(u'\r');
    }
    for (auto &r : m_lastni)
        r.reset();
    m_rs.fill(nullptr);
    m_povezave.clear();
    m_brezReza = false;
    return izid;
}

void Izpis::zacniTek()
{
    m_brezReza = m_seja.iniTisk.toUpper() == u"XP";
    m_kljuci.clear();
    m_tocni.clear();
    pozabiDefinicijo();
}

void Izpis::koncajTek()
{
    for (auto &r : m_lastni)
        r.reset();
    m_rs.fill(nullptr);
    m_povezave.clear();
    m_brezReza = false;
    m_kljuci.clear();
    m_tocni.clear();
    pozabiDefinicijo();
}

bool Izpis::maPodatke()
{
    const int nrs = celoVObsegu(QStringLiteral("TELO"), QStringLiteral("NRS"), -1, MejaBlokov);
    for (int i = 1; i <= nrs; ++i) {
        const QString telo = QStringLiteral("TELO%1").arg(i);
        const int k = celoVObsegu(telo, QStringLiteral("RS"), -1, StRS - 1);
        db::Recordset *r = k > 0 ? RS(k) : nullptr;
        if ((r && !(r->bof() && r->eof())) || kljuc(telo, QStringLiteral("EOF")) == u"DA")
            return true;
    }
    return false;
}

int Izpis::stevecVrstic() const
{
    return m_surovo ? m_surovo->stevecVrstic : 0;
}

void Izpis::pisiSurovo(const QString &besedilo)
{
    if (m_surovCilj)
        m_surovCilj->surovo(besedilo);
}

void Izpis::prelomStrani()
{
    // A page before the range leaves nothing behind on either target.
    if (SnemalniCilj *s = snemanje()) {
        if (s->tiho)
            s->zavrziStran();
        else
            s->novaStran();
    } else {
        cilj->novaStran();
    }
}

void Izpis::DOKtisk()
{
    // The company as it stands when the print starts, not when the window opened:
    // its record may have been entered or changed meanwhile.
    naloziMaticni();
    const bool shranjenNedovoli = Nedovolistatus;
    const QString rs0 = kljuc(QStringLiteral("RS"), QStringLiteral("RS(0)"));
    zanka = rs0.toUpper() == u"LOOP";
    if (zanka) {
        const QString v = kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("VSAKNASVOJOSTRAN")).toUpper();
        if (v.trimmed() == u"DA")
            Vsaknasvojostran = true;
        else if (v.trimmed() == u"NE")
            Vsaknasvojostran = false;
    }
    preklic.ponastavi();
    natisnjenaStran = 0;

    QString k = okno.kopij.trimmed();
    k.replace(u',', u'.');
    int kopij = int(std::lround(qBound(0.0, vodilnoStevilo(k), 999.0)));
    if (kopij <= 0)
        return;
    const QString tiskalnik = okno.tiskalnik.toUpper();
    if (vrstaIzhoda == u"ZASLON") {
        kopij = 1;
    } else if (!tiskalnik.contains(QStringLiteral("FAX")) && !tiskalnik.contains(QStringLiteral("PDF")) &&
               !okno.zbrano && !zanka && kopijeTiskalnika && kopijeTiskalnika(kopij)) {
        kopij = 1;
    }

    for (int prehod = 1; prehod <= kopij; ++prehod) {
        // A cancel ends the whole print, not only the copy under way.
        if (prehod > 1 && preklic.zahtevan())
            break;
        if (prehod > 1)
            cilj->novaStran();
        bool prviZapis = true, prvaStran = true, glava0Natisnjena = false;
        stevecStrani = 1;
        stranNaStrani = 0;
        natisnjenaStran = 0;
        double visinaGlave = 0;
        posodobiTiho();
        const QString nacin = kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("NACIN")).toUpper();
        genericNacin = nacin.startsWith(QStringLiteral("GENERIC"));
        genericXP = nacin == u"GENERICXP";
        genericAPIdef = nacin == u"GENERICAPI";
        genericAPI = genericAPIdef && vrstaIzhoda != u"ZASLON";
        if (genericAPIdef) {
            const int vrstic =
                celoVObsegu(QStringLiteral("NASTAVITVE"), QStringLiteral("GENVRSTIC"), -1, 1000);
            vrsticNaStran = vrstic > 0 ? vrstic : 66;
            if (m_surovo)
                m_surovo->stevecVrstic = 0;
            if (!genericAPI) {
                // A preview shows the line printer's page in a fixed font sized to the rule's width.
                QString hcrta = kljuc(QStringLiteral("polja1"), QStringLiteral("hcrta"));
                zubs::vzemiDel(hcrta);
                const double w = vodilnoStevilo(zubs::vzemiDel(hcrta));
                nastavi(QStringLiteral("FontName"), QStringLiteral("Courier new"));
                nastavi(QStringLiteral("FontSize"), w > 180 ? 6 : w > 132 ? 8 : w > 95 ? 9 : 10);
            }
        }
        const int nvar = celoVObsegu(QStringLiteral("NASTAVITVE"), QStringLiteral("NVAR"), -1, MejaStevila);
        VAR = QVariantList(qMax(0, nvar) + 1);
        int prvi = zanka ? 0 : 1;
        const int rsnum = celoVObsegu(QStringLiteral("RS"), QStringLiteral("RSNUM"), -1, StRS - 1);

        for (;;) {
            for (int i = prvi; i <= rsnum || (zanka && i == 0); ++i) {
                odpriNabor(i);
                if (zanka && i == 0) {
                    db::Recordset *r0 = RS(0);
                    if (!r0)
                        throw NapakaTiska(QStringLiteral("Nabor zapisov 0 ni odprt."));
                    if (r0->eof()) {
                        Nedovolistatus = shranjenNedovoli;
                        return;
                    }
                    r0->moveFirst();
                    SEKCIJA(QStringLiteral("INIT0"));
                    PARSET(QStringLiteral("PARSET"));
                }
            }
            prvi = 1;
            if (zanka && !RS(0)->eof()) {
                PARSET(QStringLiteral("PARSETF"));
                if (!faksTece && !Nedovolistatus) {
                    if (napredekPokazi)
                        napredekPokazi(RS(0), QString());
                    Nedovolistatus = true;
                }
            }
            if (dogodki)
                dogodki();
            const bool imaPodatke = maPodatke();
            if (imaPodatke || prviZapis)
                dokument(prvaStran, visinaGlave, glava0Natisnjena);
            if (!zanka)
                break;
            prviZapis = false;
            db::Recordset *r0 = RS(0);
            if (strando() <= stevecStrani)
                r0->moveLast();
            r0->moveNext();
            predah();
            if (r0->eof() || preklic.zahtevan())
                break;
            PARSET(QStringLiteral("PARSET"));
            if (Vsaknasvojostran && imaPodatke) {
                prelomStrani();
                if (dogodki)
                    dogodki();
                ++stevecStrani;
                stranNaStrani = 0;
                posodobiTiho();
            } else if (imaPodatke) {
                prvaStran = false;
            }
        }
        if (zanka) {
            if (glava0Natisnjena)
                SEKCIJA(QStringLiteral("KONEC0"));
            if (jeKljuc(QStringLiteral("KTELO"), QStringLiteral("NRS")))
                m_telo->DOKtelo(QStringLiteral("KTELO"));
        }
        if (napredekZapri)
            napredekZapri();
        Nedovolistatus = shranjenNedovoli;
    }
}

void Izpis::dokument(bool &prvaStran, double &visinaGlave, bool &glava0Natisnjena)
{
    if (faksTece && faksUra) {
        faksUra();
        if (dogodki)
            dogodki();
    }
    nastavi(QStringLiteral("ScaleTop"), -zgornjiRob);
    nastavi(QStringLiteral("ScaleLeft"), -leviRob);
    if (!genericAPI)
        klici(QStringLiteral("Print"), QString());
    const double h = cilj->visinaBesedila(QStringLiteral("H"));
    if (cilj->currentY + visinaGlave + 4 * h > cilj->visinaStrani() || prvaStran) {
        if (prvaStran) {
            nastavi(QStringLiteral("CurrentX"), 0);
            nastavi(QStringLiteral("CurrentY"), 0);
            // Pages are numbered per document: a document that starts a page is page 1.
            natisnjenaStran = 1;
        } else if (strando() < stevecStrani) {
            preklic.zahtevaj();
            if (napredekZapri)
                napredekZapri();
            // Nothing more fits into the pages asked for.
            return;
        } else {
            NAREDI_NOVOSTRAN();
        }
    }
    SETFONT();
    if (zanka && prvaStran) {
        SEKCIJA(QStringLiteral("GLAVA0"));
        glava0Natisnjena = true;
    }
    DOKglava();
    if (prvaStran)
        visinaGlave = cilj->currentY;
    m_telo->DOKtelo(QStringLiteral("TELO"));
}

} // namespace reporting
