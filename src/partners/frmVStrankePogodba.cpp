// The contract tab of the partner editor: the partner's contract and
// invoicing terms in table `pogodbe`, one row per partner.

#include "IzbirnikPartnerja.h"
#include "Session.h"
#include "SifrantJedro.h"
#include "db/AdoTypes.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "frmVStranke.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace partners
{

namespace
{

// A field and, for a drop-down, the combo around its text box.
void omogoci(QLineEdit *e, bool da)
{
    e->setEnabled(da);
    if (auto *c = qobject_cast<QComboBox *>(e->parentWidget()))
        c->setEnabled(da);
}

// The contract row's fields: control, column.
struct PoljePogodbe {
    const char *polje, *stolpec;
};
const PoljePogodbe poljaPogodbe[] = {
    {"Pplacnik", "placnik"},   {"Ppogodba", "Pogodba"},    {"Pnarocilo", "Narocilo"},
    {"pdatumpog", "datumpog"}, {"Pzapade", "zapade"},      {"prok", "rokplacila"},
    {"Pporaba", "poraba"},     {"Prabat", "rabat"},        {"Prabat1", "rabat1"},
    {"Prabatmax", "maxrabat"}, {"Pklavzula", "Klavzula"},  {"Pstrm", "Strm"},
    {"Preferent", "Referent"}, {"Prevoznik", "Prevoznik"}, {"tipIZD", "klavzula1"},
    {"casaproc", "klavzula2"},
};
// The invoice address: control, column (the same names in the contract and the partner row).
const PoljePogodbe poljaNaslova[] = {
    {"Pnaslovnik", "naslovnik"}, {"Pulica", "Ulica"}, {"Pposta", "posta"}, {"Pkraj", "Kraj"}};

bool jeDatum(const char *polje)
{
    return qstrcmp(polje, "pdatumpog") == 0 || qstrcmp(polje, "Pzapade") == 0;
}

QString prikazi(const QVariant &v, bool datum)
{
    if (zubs::isNullValue(v))
        return {};
    if (datum) {
        const QDate d =
            v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    return zubs::vNiz(v);
}

} // namespace

QWidget *frmVStranke::zgradiPogodbo()
{
    auto *stran = new QWidget;
    m_pogodba = stran;
    auto *lay = new QVBoxLayout(stran);
    auto polje = [this](QWidget *stars, const char *ime, bool zaklenjeno = false) {
        auto *e = new QLineEdit(stars);
        e->setObjectName(QString::fromLatin1(ime));
        e->setReadOnly(zaklenjeno);
        e->installEventFilter(this);
        return e;
    };
    // A drop-down field: its text box answers to the field's name too, so the tab reads every field alike.
    auto spustno = [this](QWidget *stars, const char *ime, const QStringList &seznam = {}) {
        auto *c = seznam.isEmpty() ? new LookupCombo(stars) : new QComboBox(stars);
        c->setEditable(true);
        c->addItems(seznam);
        c->setObjectName(QString::fromLatin1(ime));
        c->lineEdit()->setObjectName(QString::fromLatin1(ime));
        c->installEventFilter(this);
        if (auto *l = qobject_cast<LookupCombo *>(c))
            connect(l, &LookupCombo::dropDown, this, [this, l] { odpriIzbirPogodbe(l); });
        return c;
    };
    auto vrsta = [](QGridLayout *g, int r, int c, const QString &oznaka, QWidget *w) {
        g->addWidget(new QLabel(oznaka), r, c);
        g->addWidget(w, r, c + 1);
    };

    auto *partner = new QGroupBox(QStringLiteral("Partner"), stran);
    auto *lp = new QHBoxLayout(partner);
    for (const char *ime : {"Pidepa", "Pnaziv"}) {
        auto *l = new QLabel(partner);
        l->setObjectName(QString::fromLatin1(ime));
        lp->addWidget(l, qstrcmp(ime, "Pnaziv") == 0 ? 1 : 0);
    }
    lay->addWidget(partner);

    auto *naslov = new QGroupBox(QStringLiteral("Naslov za račun"), stran);
    auto *gn = new QGridLayout(naslov);
    const char *moznosti[] = {"Pri fakturiranju dobavnic uporabi šifro plačnika",
                              "Račun poslati na naslov:", "Uporabi naslov partnerja"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(moznosti[i]), naslov);
        b->setObjectName(QStringLiteral("Tipnaslova"));
        b->setProperty("index", i);
        connect(b, &QRadioButton::clicked, this, [this, i] { Tipnaslova_Click(i); });
        gn->addWidget(b, i, 0);
    }
    vrsta(gn, 0, 1, QStringLiteral("Plačnik:"), spustno(naslov, "Pplacnik"));
    gn->addWidget(polje(naslov, "Pplacniknaz", true), 0, 3);
    gn->addWidget(polje(naslov, "Pnaslovnik"), 1, 2, 1, 2);
    gn->addWidget(polje(naslov, "Pulica"), 3, 2, 1, 2);
    gn->addWidget(spustno(naslov, "Pposta"), 4, 2);
    gn->addWidget(polje(naslov, "Pkraj"), 4, 3);
    lay->addWidget(naslov);

    auto *pog = new QGroupBox(QStringLiteral("Pogodba"), stran);
    auto *gp = new QGridLayout(pog);
    vrsta(gp, 0, 0, QStringLiteral("Številka pogodbe:"), polje(pog, "Ppogodba"));
    vrsta(gp, 0, 2, QStringLiteral("Datum pogodbe:"), polje(pog, "pdatumpog"));
    vrsta(gp, 0, 4, QStringLiteral("Zapade:"), polje(pog, "Pzapade"));
    vrsta(gp, 1, 0, QStringLiteral("Številka letne naročilnice:"), polje(pog, "Pnarocilo"));
    vrsta(gp, 1, 2, QStringLiteral("Cassaskonto dni:"), polje(pog, "tipIZD"));
    vrsta(gp, 1, 4, QStringLiteral("Cassaskonto %:"), polje(pog, "casaproc"));
    for (const char *d : {"pdatumpog", "Pzapade"})
        stran->findChild<QLineEdit *>(d)->setInputMask(QStringLiteral("00.00.0000; "));
    lay->addWidget(pog);

    auto *pogoji = new QGroupBox(QStringLiteral("Pogoji"), stran);
    auto *gg = new QGridLayout(pogoji);
    vrsta(
        gg, 0, 0, QStringLiteral("Plačilni rok:"),
        spustno(pogoji, "prok", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "15", "30", "45", "60", "90"}));
    vrsta(gg, 0, 2, QStringLiteral("Rabat(%):"), polje(pogoji, "Prabat"));
    vrsta(gg, 0, 4, QStringLiteral("Dodatni rabat (%):"), polje(pogoji, "Prabat1"));
    vrsta(gg, 0, 6, QStringLiteral("Maksimalni rabat(%):"), polje(pogoji, "Prabatmax"));
    vrsta(gg, 1, 0, QStringLiteral("Šifra prodaje:"), polje(pogoji, "Pporaba"));
    vrsta(gg, 1, 2, QStringLiteral("Šifra klavzule za račun:"), polje(pogoji, "Pklavzula"));
    vrsta(gg, 1, 4, QStringLiteral("Provizija (%):"), polje(pogoji, "Provizija"));
    lay->addWidget(pogoji);

    auto *nosilci = new QGroupBox(QStringLiteral("Nosilci prihodka"), stran);
    auto *gs = new QGridLayout(nosilci);
    vrsta(gs, 0, 0, QStringLiteral("Stroškovno mesto:"), spustno(nosilci, "Pstrm"));
    gs->addWidget(polje(nosilci, "Pstrmopis", true), 0, 2);
    vrsta(gs, 1, 0, QStringLiteral("Referent:"), spustno(nosilci, "Preferent"));
    gs->addWidget(polje(nosilci, "prefopis", true), 1, 2);
    vrsta(gs, 2, 0, QStringLiteral("Prevoznik:"), polje(nosilci, "Prevoznik"));
    auto *preklici = new QPushButton(QStringLiteral("Pr&ekliči"), nosilci);
    preklici->setObjectName(QStringLiteral("Ppreklici"));
    auto *posodobi = new QPushButton(QStringLiteral("Posodobi"), nosilci);
    posodobi->setObjectName(QStringLiteral("Pposodobi"));
    gs->addWidget(preklici, 0, 3);
    gs->addWidget(posodobi, 1, 3);
    connect(preklici, &QPushButton::clicked, this, &frmVStranke::Ppreklici_Click);
    connect(posodobi, &QPushButton::clicked, this, &frmVStranke::Pposodobi_Click);
    lay->addWidget(nosilci);
    lay->addStretch();
    return stran;
}

bool frmVStranke::stevilcen() const
{
    // A partner gets its number on its first save; until then its contract waits.
    return RsPart && RsPart->isOpen() && !RsPart->bof() && !RsPart->eof() && !Novi &&
           RsPart->editMode() != db::adEditAdd && !zubs::isNullValue(RsPart->value("idepa"));
}

void frmVStranke::polnipogodbo()
{
    m_pogodba->setEnabled(stevilcen());
    for (QLineEdit *e : m_pogodba->findChildren<QLineEdit *>())
        e->clear();
    if (!RsPart || !RsPart->isOpen() || RsPart->bof() || RsPart->eof())
        return;
    findChild<QLabel *>("Pidepa")->setText(zubs::vNiz(RsPart->value("idepa")));
    findChild<QLabel *>("Pnaziv")->setText(zubs::vNiz(RsPart->value("naziv")));
    if (RsPart->hasField(QStringLiteral("provizija")))
        findChild<QLineEdit *>("Provizija")->setText(zubs::vNiz(RsPart->value("provizija")));
    m_pogodbe.reset();
    if (!stevilcen())
        return;
    rv::Session &s = rv::Session::current();
    try {
        m_partnerjiSeznam = std::make_unique<db::Recordset>();
        m_partnerjiSeznam->open(zub::seznamPartnerjevSql(), s.cnPartner.get());
        m_nalogi = std::make_unique<db::Recordset>();
        if (s.cnZub)
            m_nalogi->open(QStringLiteral("Select NaLOG AS STRM, opis from nalogi "), s.cnZub.get());
        m_pogodbe = std::make_unique<db::Recordset>();
        m_pogodbe->open(QStringLiteral("SELECT * FROM POGODBE ORDER BY IDEPA"), s.cnPartner.get(),
                        db::adLockOptimistic, db::adCmdText);
        const QString idepa = RsPart->text("idepa");
        if (!zubs::isciKljuc(*m_pogodbe, idepa) || m_pogodbe->eof()) {
            m_pogodbe->addNew();
            m_pogodbe->setValue(QStringLiteral("IDEPA"), idepa);
        }
    } catch (const db::DbError &) {
        m_pogodbe.reset();
        m_pogodba->setEnabled(false);
        return;
    }
    for (const PoljePogodbe &p : poljaPogodbe)
        if (auto *e = findChild<QLineEdit *>(p.polje);
            e && m_pogodbe->hasField(QString::fromLatin1(p.stolpec)))
            e->setText(prikazi(m_pogodbe->value(p.stolpec), jeDatum(p.polje)));
    auto izpolnjen = [this](const char *stolpec) {
        return QString::compare(zubs::vNiz(m_pogodbe->value(stolpec)), QStringLiteral(" ")) > 0;
    };
    const int moznost = izpolnjen("placnik") ? 0 : izpolnjen("naslovnik") ? 1 : 2;
    Tipnaslova_Click(moznost);
}

void frmVStranke::Tipnaslova_Click(int moznost)
{
    m_tipNaslova = moznost;
    for (QRadioButton *b : findChildren<QRadioButton *>(QStringLiteral("Tipnaslova")))
        b->setChecked(b->property("index").toInt() == moznost);
    if (!m_pogodbe)
        return;
    const QString prazno;
    auto pocisti = [this, &prazno](std::initializer_list<const char *> stolpci) {
        for (const char *c : stolpci)
            if (m_pogodbe->hasField(QString::fromLatin1(c)))
                m_pogodbe->setValue(QString::fromLatin1(c), prazno);
    };
    auto plac = [this](bool da, bool pocistiBesedilo) {
        for (const char *p : {"Pplacnik", "Pplacniknaz"}) {
            auto *e = findChild<QLineEdit *>(p);
            omogoci(e, da);
            if (pocistiBesedilo)
                e->clear();
        }
    };
    auto naslov = [this](db::Recordset *vir, bool da) {
        for (const PoljePogodbe &p : poljaNaslova) {
            auto *e = findChild<QLineEdit *>(p.polje);
            const QString stolpec = vir == RsPart.get() && qstrcmp(p.polje, "Pnaslovnik") == 0
                                        ? QStringLiteral("naziv")
                                        : QString::fromLatin1(p.stolpec);
            e->setText(vir && vir->hasField(stolpec) ? zubs::vNiz(vir->value(stolpec)) : QString());
            omogoci(e, da);
        }
    };
    try {
        if (moznost == 0) {
            naslov(m_pogodbe.get(), false);
            pocisti({"naslovnik", "Ulica", "posta", "Kraj"});
            plac(true, false);
        } else if (moznost == 1) {
            naslov(m_pogodbe.get(), true);
            pocisti({"placnik"});
            plac(false, true);
        } else {
            pocisti({"naslovnik", "Ulica", "posta", "Kraj", "placnik"});
            plac(false, true);
            naslov(RsPart.get(), false);
        }
    } catch (const db::DbError &) {
        // Fields the rows cannot fill stay as they are, for the operator to type.
    }
}

void frmVStranke::Pposodobi_Click()
{
    if (!m_pogodbe || !stevilcen())
        return;
    try {
        for (const PoljePogodbe &p : poljaPogodbe) {
            const QString stolpec = QString::fromLatin1(p.stolpec);
            auto *e = findChild<QLineEdit *>(p.polje);
            if (!e || !e->isEnabled() || !m_pogodbe->hasField(stolpec))
                continue;
            if (jeDatum(p.polje)) {
                // Only a whole, valid date is written.
                const QDate d = zub::beriDatum(e->displayText(), zub::Dopolnitev::Ne);
                if (d.isValid())
                    m_pogodbe->setValue(stolpec, d);
                continue;
            }
            const int tip = m_pogodbe->field(m_pogodbe->fieldIndex(stolpec)).type;
            bool ok = true;
            const QVariant v = codelists::vrednostIzBesedila(e->text(), QString(), tip, &ok);
            if (ok)
                m_pogodbe->setValue(stolpec, v);
        }
        if (m_tipNaslova == 1)
            for (const PoljePogodbe &p : poljaNaslova)
                m_pogodbe->setValue(QString::fromLatin1(p.stolpec), findChild<QLineEdit *>(p.polje)->text());
        m_pogodbe->update();
        if (RsPart->hasField(QStringLiteral("provizija"))) {
            bool ok = true;
            const QVariant v = codelists::vrednostIzBesedila(findChild<QLineEdit *>("Provizija")->text(),
                                                             QString(), ado::adDouble, &ok);
            if (ok && !(RsPart->value("provizija") == v))
                RsPart->setValue(QStringLiteral("provizija"), v);
        }
        if (RsPart->editMode() != db::adEditNone)
            RsPart->update();
    } catch (const db::DbError &e) {
        rv::sporocilo::pokazi(QStringLiteral("Pogodbenih podatkov ni mogoče shraniti.\r\n") + e.description(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
    }
}

void frmVStranke::Ppreklici_Click()
{
    try {
        if (m_pogodbe && m_pogodbe->editMode() != db::adEditNone)
            m_pogodbe->cancelUpdate();
    } catch (const db::DbError &) {
        // Nothing of the edit was stored: the fields are filled again from the row below.
    }
    polnipogodbo();
}

void frmVStranke::odpriIzbirPogodbe(QWidget *w)
{
    auto *c = qobject_cast<QComboBox *>(w);
    if (!c || !m_pogodbe || !c->isEnabled())
        return;
    const QString ime = c->objectName();
    const QString t = c->currentText();
    GridR &g = GridR::instance();
    db::Recordset *rs = nullptr;
    try {
        if (ime == QLatin1String("Pplacnik") || ime == QLatin1String("Preferent")) {
            const FilterIzbire f =
                filterPartnerja(t, ime == QLatin1String("Pplacnik") ? izbiraPlacnika() : izbiraReferenta());
            rs = m_partnerjiSeznam.get();
            rs->setFilter(f.filter);
            rs->setSort(f.sort);
            g.Xfield = QStringLiteral("Šifra");
            g.Tfield = QStringLiteral("Naziv");
            g.xtext = findChild<QLineEdit *>(ime == QLatin1String("Pplacnik") ? "Pplacniknaz" : "prefopis");
        } else if (ime == QLatin1String("Pstrm")) {
            rs = m_nalogi.get();
            const FilterIzbire f = filterStroskovnegaMesta(t);
            rs->setFilter(f.filter);
            rs->setSort(f.sort);
            g.Xfield = QStringLiteral("STRM");
            g.Tfield = QStringLiteral("Opis");
            g.xtext = findChild<QLineEdit *>("Pstrmopis");
        } else if (ime == QLatin1String("Pposta")) {
            rs = m_poste.get();
            const FilterIzbire f = filterPoste(t);
            rs->setFilter(f.filter);
            rs->setSort(f.sort);
            g.Xfield = QStringLiteral("Pošta");
            g.Tfield = QStringLiteral("Kraj");
            g.xtext = findChild<QLineEdit *>("Pkraj");
        }
    } catch (const db::DbError &) {
        // No pick list when its rows cannot be read; the field keeps what was typed.
        return;
    }
    if (!rs || !rs->isOpen())
        return;
    g.rs = rs;
    g.xcombo = c;
    g.Levo = false;
    g.placeUnder(c);
    g.show();
}

bool frmVStranke::preveriPostoPogodbe()
{
    return preveriPosto(findChild<QComboBox *>("Pposta"),
                        [this](const QString &k) { findChild<QLineEdit *>("Pkraj")->setText(k); });
}

} // namespace partners
