// The two line grids of the data-entry window: their checks, defaults,
// pickers and keys, and the valuation of meal and travel supplements.

#include "FRMVNOSUR.h"

#include "Session.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "entry/SamodejniVnos.h"
#include "entry/Vrednotenje.h"
#include "text/zubs_text.h"
#include "ui/Gridt.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>

using namespace payroll;

namespace
{

void napaka(const QString &besedilo, QWidget *w)
{
    rv::sporocilo::pokazi(besedilo, rv::sporocilo::OK, QStringLiteral("Napaka"), w);
}

bool jePraznaVrednost(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// A number as the old Str() wrote it: a leading blank when positive, a point, no trailing zeros.
QString kotStr(Money m)
{
    QString t = m.toSqlText(4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
        t.chop(1);
    return m >= Money() ? QStringLiteral(" ") + t : t;
}

} // namespace

bool FRMVNOSUR::preveriNalog(const QString &besedilo)
{
    if (jePrazen(besedilo))
        return true;
    if (!zub::najdiNalog(rsnalogi, besedilo)) {
        napaka(QStringLiteral("Stroškovni nosilec ne obstaja v šifrantu!"), this);
        return false;
    }
    if (rsnalogi.text(QStringLiteral("status")) == QLatin1String("N")) {
        napaka(QStringLiteral("Na ta nalog ni dovoljeno knjižiti."), this);
        return false;
    }
    if (!jePraznaVrednost(rsnalogi.value(QStringLiteral("zaprt")))) {
        napaka(QStringLiteral("Nalog je zaprt"), this);
        return false;
    }
    return true;
}

void FRMVNOSUR::privzetoVrstice(db::Recordset &r)
{
    if (jePraznaVrednost(r.value(QStringLiteral("delavec"))))
        r.setValue(QStringLiteral("delavec"), rs->text(QStringLiteral("oznaka")).trimmed());
    if (jePraznaVrednost(r.value(QStringLiteral("datumo"))))
        r.setValue(QStringLiteral("datumo"), datumObracuna());
    if (jePraznaVrednost(r.value(QStringLiteral("nalog"))) && !rs->value(QStringLiteral("strm")).isNull())
        r.setValue(QStringLiteral("nalog"), rs->text(QStringLiteral("strm")).trimmed());
}

// The default percent of a pay type: its own, or 100 for a zero when the employee has a delproc row.
void FRMVNOSUR::procentVrste(const QString &vp)
{
    Money procent = rsvp.money(QStringLiteral("procent"));
    if (zub::najdiDELPROC(rsdelproc, QVariantList{rs->text(QStringLiteral("oznaka")), vp}) &&
        procent.isZero())
        procent = Money::fromInt(100);
    rsprometvp->setValue(QStringLiteral("procent"), procent);
}

void FRMVNOSUR::opozoriloNadur()
{
    db::Recordset &r = *rsprometvp;
    if (!zub::najdiVP(rsvp, r.text(QStringLiteral("vp"))) ||
        rsvp.text(QStringLiteral("ure_proc")) != QLatin1String("N"))
        return;
    const QDate d = datumObracuna();
    const QVariant sur = rv::Session::current().cnRV->scalar(
        QStringLiteral("select sum(ur) as sur from prometvp left outer join vp on prometvp.vp=vp.sifra where "
                       "vp.ure_proc='N' and delavec=? and datumo>=? and datumo<?"),
        {r.text(QStringLiteral("delavec")), QDate(d.year(), 1, 1), QDate(d.year() + 1, 1, 1)});
    const Money skupaj = Money::fromVariant(sur) - Money::fromVariant(r.originalValue(QStringLiteral("ur"))) +
                         r.money(QStringLiteral("ur"));
    if (skupaj > Money::fromInt(170))
        rv::sporocilo::pokazi(QStringLiteral("Letna vsota nadur je :") + kotStr(skupaj), rv::sporocilo::OK,
                              QStringLiteral("Opozorilo! "), this);
}

// What both line grids do alike: the audit fields of a new and of a saved
// line, and the save of a line with its code when the grid loses the focus.
void FRMVNOSUR::skupnoVrsticam(VrsticnaTabela *t, std::unique_ptr<db::Recordset> &rsVrstic,
                               const QString &kljuc, std::function<void()> obFokusu)
{
    CevovodTabele &c = t->model_()->cevovod;
    std::unique_ptr<db::Recordset> *rp = &rsVrstic;
    c.predShranjevanjem = [this, rp, kljuc] {
        db::Recordset &r = **rp;
        if (r.text(kljuc).isEmpty())
            return false;
        privzetoVrstice(r);
        r.setValue(QStringLiteral("uporabnik"), rv::Session::current().uporabnikZapis);
        r.setValue(QStringLiteral("datum_spremembe"), QDateTime::currentDateTime());
        return true;
    };
    c.obNovi = [rp] {
        (*rp)->setValue(QStringLiteral("vneseluporabnik"), rv::Session::current().uporabnikZapis);
        (*rp)->setValue(QStringLiteral("datum_vnosa"), QDateTime::currentDateTime());
    };
    c.fokus = [this, t, rp, kljuc, obFokusu = std::move(obFokusu)](bool dobil) {
        if (dobil) {
            obFokusu();
            return;
        }
        db::Recordset *r = rp->get();
        if (r && r->isOpen() && r->editMode() != db::adEditNone && !r->text(kljuc).isEmpty()) {
            try {
                r->update();
            } catch (const db::DbError &e) {
                pokaziNapakoTabele(e.number(), e.description(), this);
            }
            t->model_()->osvezi();
        }
    };
}

void FRMVNOSUR::nastaviTabeloVP()
{
    using S = StolpecTabele;
    Tabelavp = new VrsticnaTabela(
        {{QStringLiteral("Vrsta plačila"), QStringLiteral("vp")},
         {QStringLiteral("Opis vrste prometa"), QStringLiteral("opisvp"), S::Besedilo, false},
         {QStringLiteral("Ur"), QStringLiteral("ur"), S::Znesek},
         {QStringLiteral("Procent"), QStringLiteral("procent"), S::Znesek},
         {QStringLiteral("S.mesto"), QStringLiteral("nalog")},
         {QStringLiteral("Znesek"), QStringLiteral("vrednost"), S::Znesek, true, true},
         {QStringLiteral("Eur/uro"), QStringLiteral("vnesenaurna"), S::Znesek},
         {QStringLiteral("Dni"), QStringLiteral("dni"), S::Znesek}},
        this);
    Tabelavp->setObjectName(QStringLiteral("Tabelavp"));
    const int sirine[] = {85, 170, 60, 60, 60, 80, 60, 50};
    for (int i = 0; i < 8; ++i)
        Tabelavp->setColumnWidth(i, sirine[i]);
    CevovodTabele &c = Tabelavp->model_()->cevovod;
    c.preveri = [this](int stolpec, const QString &besedilo) {
        db::Recordset &r = *rsprometvp;
        bool zavrni = false;
        const QString koda = stolpec == 0 ? besedilo : r.text(QStringLiteral("vp"));
        if (koda.isEmpty()) {
            napaka(QStringLiteral("Šifra vrste prometa ne sme biti prazna!"), this);
            zavrni = true;
        }
        if (stolpec == 0 && !besedilo.isEmpty()) {
            if (!zub::najdiVP(rsvp, besedilo)) {
                napaka(QStringLiteral("Šifra ne obstaja v šifrantu!"), this);
                return false;
            }
            if (jePraznaVrednost(r.value(QStringLiteral("procent"))))
                procentVrste(besedilo);
        } else if (stolpec == 2) {
            if (jePraznaVrednost(r.value(QStringLiteral("dni"))))
                r.setValue(QStringLiteral("dni"), preberiStevilo(besedilo) / 8.0);
        } else if (stolpec == 4) {
            if (!preveriNalog(besedilo))
                return false;
        }
        return !zavrni;
    };
    c.poPosodobitvi = [this](int stolpec) {
        if (stolpec == 0)
            privzetoVrstice(*rsprometvp);
        else if (stolpec == 2) {
            osveziure();
            opozoriloNadur();
        } else if (stolpec == 5)
            rsprometvp->setValue(QStringLiteral("osnova"), Money());
    };
    c.vrsticaStolpec = [this](int, int zadnjiStolpec) {
        db::Recordset *r = rsprometvp.get();
        if (!r || r->editMode() != db::adEditAdd || zadnjiStolpec != 0 ||
            r->text(QStringLiteral("vp")).isEmpty())
            return;
        if (zub::najdiVP(rsvp, r->text(QStringLiteral("vp"))) &&
            jePraznaVrednost(r->value(QStringLiteral("procent"))))
            procentVrste(r->text(QStringLiteral("vp")));
    };
    // The pay type's name beside a code just typed, before the lines are read again; read on its own, so
    // that no check's look-up moves under a repaint.
    c.opis = [this](int stolpec, int vrstica) {
        if (stolpec != 1)
            return QString();
        const QString vp = Tabelavp->model_()->besedilo(vrstica, 0).trimmed();
        rv::Session &s = rv::Session::current();
        if (vp.isEmpty() || !s.cnRV || !s.cnRV->isOpen())
            return QString();
        try {
            return zubs::vNiz(s.cnRV->scalar(QStringLiteral("SELECT naziv FROM vp WHERE sifra = ?"), {vp}));
        } catch (const db::DbError &) {
            return QString();
        }
    };
    skupnoVrsticam(Tabelavp, rsprometvp, QStringLiteral("vp"), [this] { aktivnatabela = 2; });
    c.tipka = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Insert) {
            Novi();
            return true;
        }
        const int stolpec = Tabelavp->currentIndex().column();
        if (e->key() == Qt::Key_Down && rsprometvp &&
            ((!rsprometvp->eof() && rsprometvp->editMode() != db::adEditNone) ||
             Tabelavp->novaVrsticaZaceta()) &&
            (stolpec == 0 || stolpec == 4)) {
            stolpec == 0 ? izberiSifro(Tabelavp, rsvpseznam, 0) : izberiNalog(Tabelavp, 4);
            return true;
        }
        return false;
    };
    c.izbirnik = [this](int stolpec) {
        if (stolpec == 0)
            izberiSifro(Tabelavp, rsvpseznam, 0);
        else if (stolpec == 4)
            izberiNalog(Tabelavp, 4);
    };
}

void FRMVNOSUR::nastaviTabeloDod()
{
    using S = StolpecTabele;
    Tabeladod =
        new VrsticnaTabela({{QStringLiteral("Šifra"), QStringLiteral("sifra")},
                            {QStringLiteral("Opis dodatka"), QStringLiteral("opisdod"), S::Besedilo, false},
                            {QStringLiteral("Število"), QStringLiteral("stdni"), S::Znesek},
                            {QStringLiteral("Znesek"), QStringLiteral("nadan"), S::Znesek},
                            {QStringLiteral("Vrednost"), QStringLiteral("vrednost"), S::Znesek},
                            {QStringLiteral("S.mesto"), QStringLiteral("nalog")}},
                           this);
    Tabeladod->setObjectName(QStringLiteral("Tabeladod"));
    const int sirine[] = {50, 200, 70, 80, 90, 70};
    for (int i = 0; i < 6; ++i)
        Tabeladod->setColumnWidth(i, sirine[i]);
    CevovodTabele &c = Tabeladod->model_()->cevovod;
    c.preveri = [this](int stolpec, const QString &besedilo) {
        db::Recordset &r = *rsprometd;
        const QString koda = stolpec == 0 ? besedilo : r.text(QStringLiteral("sifra"));
        const bool zavrni = koda.isEmpty();
        if (stolpec == 0 && !besedilo.isEmpty()) {
            if (!zub::najdiDodatek(rsdodatki, besedilo)) {
                napaka(QStringLiteral("Šifra ne obstaja v šifrantu!"), this);
                return false;
            }
            dodatki_izracun(rsdodatki);
        } else if (stolpec == 2 || stolpec == 3) {
            Money m;
            const Money nova = Money::parse(besedilo, &m) ? m : Money();
            const Money dni = stolpec == 2 ? nova : r.money(QStringLiteral("stdni"));
            const Money nadan = stolpec == 3 ? nova : r.money(QStringLiteral("nadan"));
            r.setValue(QStringLiteral("vrednost"), dni.times(nadan).round(2));
        } else if (stolpec == 5) {
            if (!preveriNalog(besedilo))
                return false;
        }
        return !zavrni;
    };
    c.poPosodobitvi = [this](int stolpec) {
        if (stolpec == 0)
            privzetoVrstice(*rsprometd);
    };
    c.vrsticaStolpec = [this](int, int zadnjiStolpec) {
        db::Recordset *r = rsprometd.get();
        if (!r || r->editMode() != db::adEditAdd || zadnjiStolpec != 0 ||
            r->text(QStringLiteral("sifra")).isEmpty())
            return;
        if (zub::najdiDodatek(rsdodatki, r->text(QStringLiteral("sifra")))) {
            dodatki_izracun(rsdodatki);
            Tabeladod->model_()->osvezi();
        }
    };
    skupnoVrsticam(Tabeladod, rsprometd, QStringLiteral("sifra"), [this] {
        // An empty pending pay line is dropped when the supplements take over.
        db::Recordset *p = rsprometvp.get();
        if (p && p->isOpen() && p->editMode() == db::adEditAdd && p->text(QStringLiteral("vp")).isEmpty()) {
            p->cancelUpdate();
            Tabelavp->model_()->osvezi();
        }
        aktivnatabela = 3;
    });
    c.tipka = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Insert) {
            Novi();
            return true;
        }
        if (e->key() == Qt::Key_Down && rsprometd &&
            ((!rsprometd->eof() && rsprometd->editMode() != db::adEditNone) ||
             Tabeladod->novaVrsticaZaceta()) &&
            Tabeladod->currentIndex().column() == 0) {
            izberiSifro(Tabeladod, rsdodseznam, 0);
            return true;
        }
        return false;
    };
    c.izbirnik = [this](int stolpec) {
        if (stolpec == 0)
            izberiSifro(Tabeladod, rsdodseznam, 0);
        else if (stolpec == 5)
            izberiNalog(Tabeladod, 5);
    };
}

void FRMVNOSUR::dodatki_izracun(db::Recordset &rstdod)
{
    if (!rsprometd || !imaZaposlenega())
        return;
    const QString izracun = rstdod.text(QStringLiteral("izracun"));
    Money ure;
    if (izracun == QLatin1String("1") || izracun == QLatin1String("2") || izracun == QLatin1String("3") ||
        izracun == QLatin1String("4")) {
        const QString zastavica =
            izracun == QLatin1String("1") ? QStringLiteral("prehrana") : QStringLiteral("prevoz");
        // The lines in their order; a line without a pay type ends the count.
        if (rsprometvp && rsprometvp->isOpen())
            for (int idx : rsprometvp->viewRows()) {
                const auto &v = rsprometvp->rowAt(idx).values;
                const QVariant vp = v.value(rsprometvp->fieldIndex(QStringLiteral("vp")));
                if (vp.isNull() || !vp.isValid())
                    break;
                if (zub::najdiVP(rsvp, vp) && rsvp.flag(zastavica))
                    ure += Money::fromVariant(v.value(rsprometvp->fieldIndex(QStringLiteral("ur"))));
            }
    }
    const QString relacija = rs->text(QStringLiteral("relacija"));
    // Route codes without the employee's route: the line keeps the values it has, Null included.
    if (jePrazen(relacija) && (izracun == QLatin1String("3") || izracun == QLatin1String("4")))
        return;
    std::optional<Relacija> najdena;
    if (!jePrazen(relacija) && (izracun == QLatin1String("3") || izracun == QLatin1String("4"))) {
        db::Recordset rsrel;
        zub::odpriIskalni(rsrel, *zub::iskanje(QStringLiteral("najdiRelacijo")));
        if (zub::najdiRelacijo(rsrel, relacija))
            najdena =
                Relacija{rsrel.money(QStringLiteral("znesekdan")), rsrel.money(QStringLiteral("znesekmes"))};
    }
    db::Recordset &r = *rsprometd;
    const Dodatek d =
        vrednotiDodatek(izracun, rstdod.money(QStringLiteral("na_dan")), ure, !jePrazen(relacija), najdena,
                        {r.value(QStringLiteral("stdni")), r.value(QStringLiteral("nadan")), Money()});
    r.setValue(QStringLiteral("stdni"), d.stdni);
    r.setValue(QStringLiteral("nadan"),
               d.nadan.isValid() ? QVariant(Money::fromVariant(d.nadan).toDouble()) : d.nadan);
    r.setValue(QStringLiteral("vrednost"), d.vrednost);
}

// The code picker of a line grid: a typed text starting with a digit or "#"
// looks from that code on, any other (or "?") from that name on.
void FRMVNOSUR::izberiSifro(VrsticnaTabela *t, db::Recordset &seznam, int stolpec)
{
    if (!t->model_()->dodajanje() || !t->rs())
        return;
    QString besedilo = t->besediloZaIzbirnik(stolpec);
    bool poSifri = !besedilo.isEmpty() && besedilo.at(0).isDigit();
    if (besedilo.startsWith(QLatin1Char('#')) || besedilo.startsWith(QLatin1Char('?'))) {
        poSifri = besedilo.startsWith(QLatin1Char('#'));
        besedilo = besedilo.mid(1);
    }
    Gridt &g = Gridt::instance();
    g.tgrid = t;
    g.tgridcol = stolpec;
    g.Xfield = QStringLiteral("sifra");
    const QString polje = poSifri ? QStringLiteral("sifra") : QStringLiteral("Naziv");
    // The typed text is a value of the filter, never part of its syntax.
    seznam.setFilter(jePrazen(besedilo)
                         ? QString()
                         : polje + QStringLiteral(" >= ") + zubs::sqlVrednost(besedilo.trimmed()));
    seznam.setSort(jePrazen(besedilo) ? QString() : polje);
    g.rs = &seznam;
    g.bindTabela();
    g.placeUnderCell();
    g.Ventipke = QStringLiteral("{RIGHT}{RIGHT}");
    g.show();
}

void FRMVNOSUR::izberiNalog(VrsticnaTabela *t, int stolpec)
{
    if (!t->model_()->dodajanje() || !t->rs())
        return;
    const QString besedilo = t->besediloZaIzbirnik(stolpec);
    QString sql = QStringLiteral("SELECT  nalog,opis,status from nalogi where status<>'Z' and status<>'N' ");
    QVariantList p;
    if (!jePrazen(besedilo)) {
        // Emptied as the list writes the cell: checked when the cell is left, on the code then in it.
        t->model_()->setData(t->model_()->index(t->currentIndex().row(), stolpec), QString(),
                             Gridt::BesediloCelice);
        QString vzorec = besedilo;
        vzorec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"))
            .replace(QLatin1Char('['), QStringLiteral("\\[")); // a class on SQL Server
        sql += QStringLiteral("and nalog like ? escape '\\' ");
        p << QStringLiteral("%") + vzorec + QStringLiteral("%");
    }
    try {
        rsnalseznam.open(sql, rv::Session::current().cnZub.get(), db::adLockReadOnly, db::adCmdText, p);
        rsnalseznam.setSort(QStringLiteral("nalog"));
    } catch (const db::DbError &e) {
        pokaziNapakoTabele(e.number(), e.description(), this);
        return;
    }
    Gridt &g = Gridt::instance();
    g.tgrid = t;
    g.tgridcol = stolpec;
    g.Xfield = QStringLiteral("nalog");
    g.rs = &rsnalseznam;
    g.bindTabela();
    g.placeUnderCell();
    g.Ventipke = QStringLiteral("{RIGHT}");
    g.show();
}

// The automatic entries act through the database and rebind the employee's lines.
void FRMVNOSUR::minulodelo()
{
    if (!imaZaposlenega() || !datumObracuna().isValid())
        return;
    payroll::minulodelo(*rv::Session::current().cnRV, zaposleni(), datumObracuna());
    povezitabele();
}

void FRMVNOSUR::stimulacije()
{
    if (!imaZaposlenega() || !datumObracuna().isValid())
        return;
    rv::Session &s = rv::Session::current();
    payroll::stimulacije(*s.cnRV, *s.cnZub, zaposleni(), datumObracuna());
    povezitabele();
}

void FRMVNOSUR::izravnaj()
{
    if (!imaZaposlenega())
        return;
    payroll::izravnaj(*rv::Session::current().cnRV, zaposleni(), datumObracuna(),
                      zubs::vZnesek(urizravnave->text()));
    povezitabele();
}

void FRMVNOSUR::izravnajleto()
{
    if (!imaZaposlenega())
        return;
    payroll::izravnajleto(*rv::Session::current().cnRV, zaposleni(), datumObracuna());
    povezitabele();
}
