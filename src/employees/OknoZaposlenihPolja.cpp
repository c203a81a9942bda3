// The checks that run when the focus is about to leave a field, and the
// drop-down pickers of the code fields.

#include "OknoZaposlenih.h"

#include "Session.h"
#include "Zaposleni.h"
#include "db/DbError.h"
#include "db/IskanjePartnerja.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

using zaposleni::naslovNapaka;
using zaposleni::naslovNapakaZapisa;
using zaposleni::prazno;

namespace
{

// Typed text inside a recordset criterion: its apostrophes doubled, so that it stays one value.
QString vNarekovaj(const QString &t)
{
    QString s = t;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return s;
}

bool jeStevilka(const QString &t)
{
    bool ok = false;
    t.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

} // namespace

bool OknoZaposlenih::poisci(bool (*fn)(db::Recordset &, const QVariant &), db::Recordset &isk,
                            const QVariant &kljuc, bool sql)
{
    if (!isk.isOpen())
        return true; // a code table the database lacks cannot refuse a code
    // An empty code is looked up as any other: an index seek finds it without searching, a
    // one-row query (SQL Server, or no indexes) only when the table holds an empty code.
    try {
        if (fn(isk, kljuc))
            return true;
        // An index seek works on what was read at opening; codes added since are read again.
        if (!sql && !rv::Session::current().brezIndeksa && isk.supports(db::adSeek)) {
            isk.requery();
            return fn(isk, kljuc);
        }
    } catch (const db::DbError &) {
    }
    return false;
}

bool OknoZaposlenih::preveri(QWidget *w)
{
    bool sprejeto = false;
    try {
        sprejeto = preveriPolje(w);
    } catch (const db::DbError &e) {
        // The field stays until the database answers its check.
        sporoci(QStringLiteral("Napaka pri branju podatkov.\r") + e.description(), naslovNapaka);
    }
    // A refused value is remembered, so that no later save writes it unchecked.
    if (Polje *p = najdi(w); p && !m_vPreverjanju)
        p->zavrnjeno = !sprejeto;
    return sprejeto;
}

bool OknoZaposlenih::preveriPolje(QWidget *w)
{
    if (m_vPreverjanju || !w || !w->isEnabled())
        return true;
    m_vPreverjanju = true;
    struct Konec {
        bool &b;
        ~Konec() { b = false; }
    } konec{m_vPreverjanju};
    const QString ime = w->objectName();
    auto *c = qobject_cast<QComboBox *>(w);
    Polje *p = najdi(w);
    if (p && p->datum)
        return preveriDatum(static_cast<QLineEdit *>(w));
    if (ime == QLatin1String("oznaka"))
        return preveriOznako();
    if (zaposleni::kodnoPolje(ime))
        return preveriKodnoPolje(w);
    if (ime == QLatin1String("tek_rac"))
        return m_kratko || preveriRacun();
    if (ime == QLatin1String("invalid"))
        return preveriInvalid();
    if (ime == QLatin1String("drzava") || ime == QLatin1String("zdrzava") ||
        ime == QLatin1String("drzava_rojstva") || ime == QLatin1String("obcina") ||
        ime == QLatin1String("zobcina"))
        return preveriDrzavoObcino(c);
    if (ime == QLatin1String("PostneStevilke") || ime == QLatin1String("zposta") ||
        ime == QLatin1String("ddelodajalecposta"))
        return preveriPosto(c);
    if (ime == QLatin1String("Banka") || ime == QLatin1String("bankanak"))
        return preveriBanko(c);
    if (ime == QLatin1String("STRM"))
        return preveriNalog();
    if (ime == QLatin1String("relacija"))
        return preveriRelacijo();
    if (ime == QLatin1String("davcna_upravai") || ime == QLatin1String("razred"))
        return preveriIzpostavoRazred(c);
    if (ime == QLatin1String("solajsava") || ime == QLatin1String("oolajsava") ||
        ime == QLatin1String("polajsava"))
        return preveriOlajsavo(c);
    if (ime == QLatin1String("usposobljenost"))
        return preveriEnoto();
    if (!m_kratko && (ime == QLatin1String("dopust") || ime == QLatin1String("letnidopust") ||
                      ime == QLatin1String("lanskidopust"))) {
        if (!preveriStevilo(w))
            return false;
        dopustZapusceno(w);
        return true;
    }
    if (!m_kratko && ime == QLatin1String("posebnipodatki")) {
        okvirjiZapusceni();
        return true;
    }
    if (!m_kratko && ime == QLatin1String("davcnajeIDtujca")) {
        idTujcaZapuscen();
        return true;
    }
    if (p && p->decimalk >= -1 && (p->tipke == N || p->tipke == Nt) && qobject_cast<QLineEdit *>(w))
        return preveriStevilo(w);
    return true;
}

bool OknoZaposlenih::preveriStevilo(QWidget *w)
{
    // A text that is no number cannot go into a number column.
    const QString t = static_cast<QLineEdit *>(w)->text().trimmed();
    Money m;
    if (t.isEmpty() || Money::parse(t, &m))
        return true;
    QApplication::beep();
    return false;
}

bool OknoZaposlenih::preveriOznako()
{
    if (!rs.isOpen() || rs.bof() || rs.eof() || !zubs::jePrazno(rs.value("Ident")))
        return true;
    const QString t = static_cast<QLineEdit *>(polje(QStringLiteral("oznaka")))->text();
    if (prazno(t))
        return true;
    rv::Session &s = rv::Session::current();
    const bool obstaja =
        iskZaposleni.isOpen()
            ? zub::najdiZaposlenega(iskZaposleni, t)
            : s.cnRV->scalar(QStringLiteral("SELECT count(*) FROM sifzaposleni WHERE oznaka=?"), {t})
                      .toLongLong() > 0;
    if (obstaja) {
        sporoci(zaposleni::sporociloZasedena, naslovNapakaZapisa);
        return false;
    }
    try {
        if (zaposleni::imaOdvisneVrstice(*s.cnRV, t)) {
            sporoci(zaposleni::sporociloOdvisne, naslovNapakaZapisa);
            return false;
        }
    } catch (const db::DbError &) {
    }
    return true;
}

bool OknoZaposlenih::preveriKodnoPolje(QWidget *w)
{
    const zaposleni::KodnoPolje *k = zaposleni::kodnoPolje(w->objectName());
    const QString t = static_cast<QComboBox *>(w)->currentText();
    if (k->dovoljeno.contains(t))
        return true;
    sporoci(k->sporocilo, k->naslov);
    return false;
}

bool OknoZaposlenih::preveriRacun()
{
    if (zaposleni::racunVeljaven(static_cast<QLineEdit *>(polje(QStringLiteral("tek_rac")))->text()))
        return true;
    sporoci(zaposleni::sporociloRacun, zaposleni::naslovRacun);
    return false;
}

bool OknoZaposlenih::preveriInvalid()
{
    auto *e = static_cast<QLineEdit *>(polje(QStringLiteral("invalid")));
    const auto v = zaposleni::invalidIzBesedila(e->text());
    if (!v)
        return false;
    if (rs.isOpen() && !rs.eof() && !rs.bof() && rs.hasField("invalid")) {
        rs.setValue("invalid", *v);
        if (Polje *p = najdi(e))
            p->spremenjeno = false;
    }
    return true;
}

bool OknoZaposlenih::preveriDatum(QLineEdit *d)
{
    const QString ime = d->objectName();
    const QString dopolnjeno = zub::dopolniDatum(d->displayText());
    if (!rs.isOpen() || rs.bof() || rs.eof() || !rs.hasField(ime))
        return true;
    if (dopolnjeno.isEmpty()) {
        if (ime != QLatin1String("rojstni_datum") && ime != QLatin1String("prihod")) {
            d->clear();
            rs.setValue(ime, QVariant());
        }
        return true;
    }
    const QDate datum = zaposleni::datumIzBesedila(dopolnjeno);
    if (!datum.isValid()) {
        // Told as the runs window tells it; the box keeps its text and takes the focus back.
        rv::sporocilo::pokazi(QStringLiteral("Napačen datum!"), rv::sporocilo::OK | rv::sporocilo::Opozorilo,
                              naslovNapaka, this);
        vrniFokus = true;
        return true;
    }
    rs.setValue(ime, datum);
    d->setText(datum.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

bool OknoZaposlenih::preveriDrzavoObcino(QComboBox *c)
{
    const QString ime = c->objectName();
    const bool obcina = ime.contains(QLatin1String("obcina"));
    auto *box = qobject_cast<QLineEdit *>(polje(ime == QLatin1String("drzava_rojstva")
                                                    ? QStringLiteral("rdrzavanaziv")
                                                    : ime + QStringLiteral("naziv")));
    const QString t = c->currentText();
    if (prazno(t)) {
        if (box)
            box->setText(QStringLiteral(" "));
        return true;
    }
    db::Recordset &isk = obcina ? iskObcine : iskDrzave;
    const bool najden =
        poisci(obcina ? &zub::najdiObcino : &zub::najdiDrzavo, isk, t, rv::Session::current().sqlRV);
    if (!najden) {
        sporoci(obcina ? QStringLiteral("Občina ne obstaja v šifrantu!")
                       : QStringLiteral("Država ne obstaja v šifrantu!"),
                naslovNapaka);
        return false;
    }
    if (box && isk.isOpen())
        box->setText(zubs::vNiz(isk.value(obcina ? "ime_obcine" : "ime_drzave")));
    return true;
}

bool OknoZaposlenih::najdenoAliIzbor(QComboBox *c, bool (*fn)(db::Recordset &, const QVariant &),
                                     db::Recordset &isk, bool sql)
{
    if (poisci(fn, isk, c->currentText().trimmed(), sql))
        return true;
    QPointer<QComboBox> cp = c;
    QTimer::singleShot(0, this, [this, cp] {
        if (cp)
            odpriIzbor(cp);
    });
    return false;
}

bool OknoZaposlenih::preveriPosto(QComboBox *c)
{
    const QString t = c->currentText();
    if (prazno(t))
        return true;
    if (!najdenoAliIzbor(c, &zub::najdiKraj, iskKraji, rv::Session::current().sqlPartner))
        return false;
    const QString ime = c->objectName();
    const QString kraj = ime == QLatin1String("PostneStevilke") ? QStringLiteral("ImeKraja")
                         : ime == QLatin1String("zposta")       ? QStringLiteral("zkraj")
                                                                : QStringLiteral("ddelodajaleckraj");
    if (QWidget *k = polje(kraj)) {
        const QString v = iskKraji.isOpen() ? zubs::vNiz(iskKraji.value("Kraj")) : QString();
        if (auto *kc = qobject_cast<QComboBox *>(k))
            kc->setEditText(v);
        else if (auto *ke = qobject_cast<QLineEdit *>(k))
            ke->setText(v);
        if (Polje *p = najdi(k)) {
            p->spremenjeno = true;
            zapisiPolje(*p);
        }
    }
    return true;
}

bool OknoZaposlenih::preveriBanko(QComboBox *c)
{
    const QString t = c->currentText();
    if (t.isEmpty())
        return true;
    if (!poisci(&zubs::najdiPartnerja, iskPartner, t, rv::Session::current().sqlPartner)) {
        sporoci(QStringLiteral("Banka ne obstaja v šifrantu poslovnih partnerjev!"), naslovNapaka);
        vrniFokus = true;
    }
    return true;
}

bool OknoZaposlenih::preveriNalog()
{
    const QString t = static_cast<QComboBox *>(polje(QStringLiteral("STRM")))->currentText();
    if (t.isEmpty())
        return true;
    rv::Session &s = rv::Session::current();
    QString napaka;
    if (!poisci(&zub::najdiNalog, iskNalogi, t, s.sqlZub))
        napaka = QStringLiteral("Strm/nalog ne obstaja v šifrantu!");
    else if (iskNalogi.isOpen() && zubs::vNiz(iskNalogi.value("status")) == QLatin1String("N"))
        napaka = QStringLiteral("Na ta nalog ni dovoljeno knjižiti.");
    else if (iskNalogi.isOpen() && !zubs::jePrazno(iskNalogi.value("zaprt")))
        napaka = QStringLiteral("Nalog je zaprt");
    if (napaka.isEmpty())
        return true;
    sporoci(napaka, naslovNapaka);
    return false;
}

bool OknoZaposlenih::preveriRelacijo()
{
    const QString t = static_cast<QComboBox *>(polje(QStringLiteral("relacija")))->currentText();
    if (poisci(&zub::najdiRelacijo, iskRelacije, t, rv::Session::current().sqlRV))
        return true;
    sporoci(QStringLiteral("Relacija ne obstaja v šifrantu!"), naslovNapaka);
    return false;
}

bool OknoZaposlenih::preveriIzpostavoRazred(QComboBox *c)
{
    const bool razred = c->objectName() == QLatin1String("razred");
    const bool najden =
        razred ? poisci(&zub::najdiRazred, iskRazredi, c->currentText(), rv::Session::current().sqlRV)
               : poisci(&zub::najdiIzpostavo, iskDavcne, c->currentText(), rv::Session::current().sqlRV);
    if (najden)
        return true;
    sporoci(razred ? QStringLiteral("Tarifni razred ne obstaja v šifrantu!")
                   : QStringLiteral("Davcna uprava ne obstaja v šifrantu!"),
            naslovNapaka);
    return false;
}

bool OknoZaposlenih::preveriOlajsavo(QComboBox *c)
{
    const QString t = c->currentText();
    if (prazno(t))
        return true;
    if (!najdenoAliIzbor(c, &zub::najdiOlajsavo, iskOlajsave, rv::Session::current().sqlRV))
        return false;
    const QString ime = c->objectName();
    const QString tip = ime == QLatin1String("solajsava")   ? QStringLiteral("S")
                        : ime == QLatin1String("oolajsava") ? QStringLiteral("O")
                                                            : QStringLiteral("P");
    const QVariant najdenTip = iskOlajsave.isOpen() ? iskOlajsave.value("TIP") : QVariant();
    if (zubs::jePrazno(najdenTip) || zubs::vNiz(najdenTip) == tip)
        return true;
    const QString opis = tip == QLatin1String("S")   ? QStringLiteral("splošna")
                         : tip == QLatin1String("O") ? QStringLiteral("osebna")
                                                     : QStringLiteral("posebna");
    sporoci(QStringLiteral("Napačna olajšava - (tip ni %1 - %2)!").arg(tip, opis), naslovNapakaZapisa);
    return false;
}

bool OknoZaposlenih::preveriEnoto()
{
    const QString t = static_cast<QLineEdit *>(polje(QStringLiteral("usposobljenost")))->text();
    if (t.isEmpty())
        return true;
    db::Recordset enote;
    try {
        zub::odpriIskalni(enote, *zub::iskanje(QStringLiteral("najdiEnoto")));
    } catch (const db::DbError &) {
        return true;
    }
    if (poisci(&zub::najdiEnoto, enote, t, rv::Session::current().sqlRV))
        return true;
    sporoci(QStringLiteral("Enota ne obstaja v šifrantu!"), naslovNapaka);
    return false;
}

void OknoZaposlenih::dopustZapusceno(QWidget *w)
{
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return;
    const QString ime = w->objectName();
    Money vpisano;
    Money::parse(static_cast<QLineEdit *>(w)->text().trimmed(), &vpisano);
    const Money skupaj = zubs::vZnesek(rs.value("dopust"));
    const Money letni = zubs::vZnesek(rs.value("letnidopust"));
    const Money lanski = zubs::vZnesek(rs.value("lanskidopust"));
    zaposleni::Dopust d;
    if (ime == QLatin1String("dopust"))
        d = zaposleni::poSkupaj(vpisano, letni);
    else if (ime == QLatin1String("letnidopust"))
        d = zaposleni::poLetnem(vpisano, skupaj, lanski);
    else
        d = zaposleni::poLanskem(vpisano, skupaj, letni);
    auto pisi = [&](const char *stolpec, const std::optional<Money> &v) {
        if (!v)
            return;
        rs.setValue(QString::fromLatin1(stolpec), v->toDouble());
        if (Polje *p = najdi(polje(QString::fromLatin1(stolpec))))
            if (p->w != w)
                naloziPolje(*p);
    };
    pisi("dopust", d.skupaj);
    pisi("letnidopust", d.letni);
    pisi("lanskidopust", d.lanski);
}

void OknoZaposlenih::okvirjiZapusceni()
{
    if (!rs.isOpen() || rs.bof() || rs.eof() || !rs.hasField("ht"))
        return;
    QList<bool> kljukice;
    for (int i = 0; i < 5; ++i)
        kljukice << static_cast<QCheckBox *>(polje(QStringLiteral("posebnipodatki(%1)").arg(i)))->isChecked();
    const QString ht = zaposleni::htIzOkvirjev(kljukice);
    if (zubs::vNiz(rs.value("ht")) != ht)
        rs.setValue("ht", ht);
}

void OknoZaposlenih::idTujcaZapuscen()
{
    if (!rs.isOpen() || rs.bof() || rs.eof() || !rs.hasField("davcna_upravao"))
        return;
    const QString oznaka =
        static_cast<QCheckBox *>(polje(QStringLiteral("davcnajeIDtujca")))->isChecked() ? "D" : " ";
    if (zubs::vNiz(rs.value("davcna_upravao")).left(1) != oznaka)
        rs.setValue("davcna_upravao", oznaka);
}

// ---- pickers ---------------------------------------------------------------------

int OknoZaposlenih::dnoOkna() const
{
    const QRect okno = frameGeometry();
    return GridPicker::toTwips(okno.y() + okno.height());
}

int OknoZaposlenih::desnoOkna() const
{
    const QRect okno = frameGeometry();
    return GridPicker::toTwips(okno.x() + okno.width());
}

QPoint OknoZaposlenih::polozajIzbora(const QWidget *polje) const
{
    // The window's top and left, the field's bottom-left corner in the client area, and a
    // margin for the window's frame: 400 and 90 twips in the full window (its tab strip
    // included); in the short window 300 and 50, or 350 under the cost centre, the route,
    // the tax office and the tariff class.
    int dol = 400, levo = 90;
    if (m_kratko) {
        static const QStringList globlje = {QStringLiteral("STRM"), QStringLiteral("relacija"),
                                            QStringLiteral("davcna_upravai"), QStringLiteral("razred")};
        dol = globlje.contains(polje->objectName()) ? 350 : 300;
        levo = 50;
    }
    const QRect okno = frameGeometry();
    const QPoint spodaj = polje->mapTo(this, QPoint(0, polje->height()));
    return {GridPicker::toTwips(okno.x()) + GridPicker::toTwips(spodaj.x()) + levo,
            GridPicker::toTwips(okno.y()) + GridPicker::toTwips(spodaj.y()) + dol};
}

void OknoZaposlenih::pokaziIzbor(QComboBox *c, db::Recordset &lista, const QString &x, QWidget *xtext,
                                 const QString &t, int maxh, int maxw)
{
    GridR &g = GridR::instance();
    g.rs = &lista;
    g.xcombo = c;
    g.Xfield = x;
    g.xtext = xtext;
    g.Tfield = t;
    g.bindTabela();
    const QPoint kje = polozajIzbora(c);
    g.Top = kje.y();
    g.Left = kje.x();
    g.maxh = maxh;
    g.maxw = maxw;
    g.show();
}

void OknoZaposlenih::izborKode(QComboBox *c, db::Recordset &lista, bool &zastavica, const QString &stolpec,
                               const QString &tstolpec, QWidget *xtext, int maxhPopravek)
{
    if (!lista.isOpen())
        return;
    try {
        if (zastavica) {
            lista.requery();
            zastavica = false;
        }
        lista.setSort(stolpec);
        if (!(lista.bof() && lista.eof())) {
            lista.moveFirst();
            lista.find(QStringLiteral("[%1] >='%2' ").arg(stolpec, vNarekovaj(c->currentText().trimmed())), 0,
                       db::adSearchForward);
            if (lista.eof())
                lista.moveFirst();
        }
    } catch (const db::DbError &) {
        return;
    }
    pokaziIzbor(c, lista, stolpec, xtext, tstolpec, dnoOkna() + maxhPopravek, 0);
}

void OknoZaposlenih::izborPoste_(QComboBox *c)
{
    if (!izborPoste.isOpen())
        return;
    const QString ime = c->objectName();
    const bool kraj = ime == QLatin1String("ImeKraja");
    try {
        if (!kraj && !m_kratko && osveziPoste) {
            izborPoste.requery();
            osveziPoste = false;
        }
        const QString t = c->currentText();
        bool poKraju = kraj;
        QString filter;
        if (!prazno(t)) {
            if (!kraj && jeStevilka(t)) {
                filter = QStringLiteral("Pošta >='") + vNarekovaj(t.trimmed()) + QStringLiteral("' ");
            } else {
                filter = QStringLiteral("kraj >='") + vNarekovaj(t.trimmed()) + QStringLiteral("' ");
                poKraju = true;
            }
        }
        izborPoste.setFilter(filter);
        izborPoste.setSort(poKraju ? QStringLiteral("Kraj") : QStringLiteral("Pošta"));
    } catch (const db::DbError &) {
        return;
    }
    QWidget *drugo = kraj                                     ? polje(QStringLiteral("PostneStevilke"))
                     : ime == QLatin1String("PostneStevilke") ? polje(QStringLiteral("ImeKraja"))
                     : ime == QLatin1String("zposta")         ? polje(QStringLiteral("zkraj"))
                                                              : polje(QStringLiteral("ddelodajaleckraj"));
    pokaziIzbor(c, izborPoste, kraj ? QStringLiteral("kraj") : QStringLiteral("Pošta"), drugo,
                kraj ? QStringLiteral("Pošta") : QStringLiteral("Kraj"), dnoOkna() - 300, 0);
    // The place written by the picker belongs to the row like a typed one.
    if (Polje *p = najdi(drugo))
        p->spremenjeno = true;
}

void OknoZaposlenih::izborBanke(QComboBox *c)
{
    if (!izborPartner.isOpen())
        return;
    // The partner pick lists' one rule: "#" by number, a group before a blank, a digit by number, else by
    // name.
    const rv::FilterIskanja f = rv::filterPartnerja(c->currentText(), {});
    const QString &filter = f.filter, &sort = f.sort;
    try {
        if (osveziPartnerje) {
            izborPartner.requery();
            osveziPartnerje = false;
        }
        izborPartner.setFilter(filter);
        izborPartner.setSort(sort);
    } catch (const db::DbError &) {
        return;
    }
    pokaziIzbor(c, izborPartner, QStringLiteral("Šifra"), nullptr, QString(),
                dnoOkna() + (m_kratko ? -200 : 200), desnoOkna() - 350);
}

void OknoZaposlenih::izborNaloga()
{
    auto *c = static_cast<QComboBox *>(polje(QStringLiteral("STRM")));
    rv::Session &s = rv::Session::current();
    if (!s.cnZub || !s.cnZub->isOpen())
        return;
    QString t = c->currentText();
    QString pozicija = t;
    try {
        izborNalogi.close();
        if (t.trimmed().size() > 1) {
            // The typed text is bound as a value and found as it stands: only the outer wildcards
            // are ours (on SQL Server "[" opens a class as well).
            QString vzorec = t;
            vzorec.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                .replace(QLatin1Char('%'), QStringLiteral("\\%"))
                .replace(QLatin1Char('_'), QStringLiteral("\\_"))
                .replace(QLatin1Char('['), QStringLiteral("\\["));
            izborNalogi.open(
                QStringLiteral("SELECT  nalog,opis,status from nalogi where status<>'Z' and status<>'N' "
                               "and nalog like ? escape '\\' "),
                s.cnZub.get(), db::adLockReadOnly, db::adCmdText,
                {QStringLiteral("%") + vzorec + QStringLiteral("%")});
            pozicija.clear();
        } else {
            izborNalogi.open(
                QStringLiteral("SELECT  nalog,opis,status from nalogi where status<>'Z' and status<>'N' "),
                s.cnZub.get(), db::adLockReadOnly, db::adCmdText);
        }
        izborNalogi.setSort(QStringLiteral("nalog"));
        if (!(izborNalogi.bof() && izborNalogi.eof())) {
            izborNalogi.moveFirst();
            izborNalogi.find(QStringLiteral("nalog >='") + vNarekovaj(pozicija.trimmed()) +
                                 QStringLiteral("' "),
                             0, db::adSearchForward);
            if (izborNalogi.eof())
                izborNalogi.moveFirst();
        }
    } catch (const db::DbError &) {
        return;
    }
    pokaziIzbor(c, izborNalogi, QStringLiteral("nalog"), nullptr, QString(), dnoOkna(), 0);
}

void OknoZaposlenih::izborOlajsav(QComboBox *c)
{
    if (!izborOlajsave.isOpen())
        return;
    try {
        izborOlajsave.setFilter(QString());
        izborOlajsave.setSort(QStringLiteral("Sifra"));
        if (izborOlajsave.recordCount() > 0)
            izborOlajsave.moveFirst();
    } catch (const db::DbError &) {
        return;
    }
    pokaziIzbor(c, izborOlajsave, QStringLiteral("sifra"), nullptr, QString(), dnoOkna() - 300, 0);
}

void OknoZaposlenih::odpriIzbor(QWidget *w)
{
    auto *c = qobject_cast<QComboBox *>(w);
    if (!c || !c->isVisible())
        return;
    const QString ime = c->objectName();
    auto naziv = [&](const QString &n) { return polje(n); };
    if (ime == QLatin1String("drzava") || ime == QLatin1String("zdrzava"))
        izborKode(c, izborDrzave, osveziDrzave, QStringLiteral("Šifra"), QStringLiteral("Naziv"),
                  naziv(ime + QStringLiteral("naziv")), 0);
    else if (ime == QLatin1String("drzava_rojstva"))
        izborKode(c, izborDrzave, osveziDrzave, QStringLiteral("Šifra"), QStringLiteral("Naziv"),
                  naziv(QStringLiteral("rdrzavanaziv")), 0);
    else if (ime == QLatin1String("obcina") || ime == QLatin1String("zobcina"))
        izborKode(c, izborObcine, osveziObcine, QStringLiteral("Šifra"), QStringLiteral("Naziv"),
                  naziv(ime + QStringLiteral("naziv")), 0);
    else if (ime == QLatin1String("PostneStevilke") || ime == QLatin1String("ImeKraja") ||
             ime == QLatin1String("zposta") || ime == QLatin1String("ddelodajalecposta"))
        izborPoste_(c);
    else if (ime == QLatin1String("Banka") || ime == QLatin1String("bankanak"))
        izborBanke(c);
    else if (ime == QLatin1String("STRM"))
        izborNaloga();
    else if (ime == QLatin1String("relacija"))
        izborKode(c, izborRelacije, osveziRelacije, QStringLiteral("Relacija"), QString(), nullptr, 0);
    else if (ime == QLatin1String("davcna_upravai"))
        izborKode(c, izborDavcne, osveziDavcne, QStringLiteral("Šifra"), QString(), nullptr, 0);
    else if (ime == QLatin1String("razred"))
        izborKode(c, izborRazredi, osveziRazrede, QStringLiteral("Razred"), QString(), nullptr, 0);
    else if (ime == QLatin1String("solajsava") || ime == QLatin1String("oolajsava") ||
             ime == QLatin1String("polajsava"))
        izborOlajsav(c);
}
