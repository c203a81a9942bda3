#include "sifdelstrm.h"

#include "Money.h"
#include "Session.h"
#include "SifrantJedro.h"
#include "SifrantModel.h"
#include "StroskovnaMesta.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Gridt.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace codelists;

namespace
{

// A blank text, as the filter box and the pickers see it: empty or a single blank.
bool blank(const QString &t)
{
    return t.isEmpty() || t == QLatin1String(" ");
}

QDate datumIz(const QString &t)
{
    return zub::beriDatum(t, zub::Dopolnitev::Ne);
}

QString besediloDatuma(const QLineEdit *e)
{
    return e->displayText();
}

} // namespace

// The frames above the grid, the picker lists, the seeding and the cell checks.
class sifdelstrm::Dodatki : public codelists::Razsiritev
{
public:
    void namesti(Sifrant &s) override
    {
        auto *vrsta = new QWidget(&s);
        auto *h = new QHBoxLayout(vrsta);
        h->setContentsMargins(0, 0, 0, 0);

        auto *fStrm = new QGroupBox(QStringLiteral("Strm"), vrsta);
        fStrm->setObjectName(QStringLiteral("Frame1"));
        auto *l1 = new QHBoxLayout(fStrm);
        Skp = new LookupCombo(fStrm);
        Skp->setObjectName(QStringLiteral("Skp"));
        Skp->setMinimumWidth(110);
        l1->addWidget(Skp);
        h->addWidget(fStrm);

        auto *fNacin = new QGroupBox(QStringLiteral("Način delitve"), vrsta);
        fNacin->setObjectName(QStringLiteral("Frame2"));
        auto *l2 = new QVBoxLayout(fNacin);
        Check2 = new QCheckBox(QStringLiteral("&Min.delo, stimulacije"), fNacin);
        Check2->setObjectName(QStringLiteral("Check2"));
        Check1 = new QCheckBox(QStringLiteral("&Glede na plačila"), fNacin);
        Check1->setObjectName(QStringLiteral("Check1"));
        l2->addWidget(Check2);
        l2->addWidget(Check1);
        h->addWidget(fNacin);

        auto *fObd = new QGroupBox(QStringLiteral("Priprava podatkov za obdobje: "), vrsta);
        fObd->setObjectName(QStringLiteral("Frame3"));
        auto *l3 = new QHBoxLayout(fObd);
        auto datum = [&](const char *ime, const QString &napis) {
            auto *lab = new QLabel(napis, fObd);
            auto *e = new QLineEdit(fObd);
            e->setObjectName(QString::fromLatin1(ime));
            e->setInputMask(QStringLiteral("00.00.0000; "));
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
            lab->setBuddy(e);
            l3->addWidget(lab);
            l3->addWidget(e);
            return e;
        };
        Datumod = datum("Datumod", QStringLiteral("&Od:"));
        Datumdo = datum("Datumdo", QStringLiteral("&Do:"));
        Command1 = new QPushButton(QStringLiteral("&Pripravi"), fObd);
        Command1->setObjectName(QStringLiteral("Command1"));
        Command1->setAutoDefault(true);
        l3->addWidget(Command1);
        h->addWidget(fObd);
        h->addStretch(1);
        s.okvir()->addWidget(vrsta);
    }

    void poOdprtju(Sifrant &s) override
    {
        rv::Session &ses = rv::Session::current();
        // From here on a failing step is passed and the opening goes on.
        try {
            if (ses.cnZub)
                nalogi.open(QStringLiteral("Select nalog,opis FROM nalogi"), ses.cnZub.get());
        } catch (const db::DbError &) {
        }
        try {
            if (ses.cnRV)
                zaposleni.open(QStringLiteral("Select oznaka,priimek,ime,strm,razmerje FROM sifzaposleni"),
                               ses.cnRV.get());
        } catch (const db::DbError &) {
        }
        db::Recordset *rs = s.rs();
        if (rs->isOpen() && rs->recordCount() == 0 && zaposleni.isOpen() && zaposleni.recordCount() > 0) {
            for (zaposleni.moveFirst(); !zaposleni.eof(); zaposleni.moveNext()) {
                if (zubs::vNiz(zaposleni.value(QStringLiteral("razmerje"))) != QLatin1String("D") ||
                    zaposleni.value(QStringLiteral("strm")).isNull())
                    continue;
                try {
                    rs->addNew();
                    rs->setValue(QStringLiteral("delavec"), zaposleni.value(QStringLiteral("oznaka")));
                    rs->setValue(QStringLiteral("strm"), zaposleni.value(QStringLiteral("strm")));
                    rs->setValue(QStringLiteral("procent"), Money::fromInt(100));
                    rs->setValue(QStringLiteral("datumo"), QDate::currentDate());
                    rs->update();
                } catch (const db::DbError &) {
                    try {
                        rs->cancelUpdate();
                    } catch (const db::DbError &) {
                    }
                }
            }
            zaposleni.moveFirst();
            s.ponovnoBeri();
        }
        Money ure;
        if (Money::parse(ses.iniStevilour.trimmed(), &ure) && !ure.isZero())
            Check1->setChecked(true);
    }

    std::optional<Izid> preveriCelico(Sifrant &s, int k, const QVariant &v) override
    {
        Izid izid;
        db::Recordset *rs = s.rs();
        const QString polje = rs->field(k).name;
        const int kDelavec = rs->fieldIndex(QStringLiteral("delavec"));
        const int r = s.trenutnaVrstica();
        const QVariant delavec = k == kDelavec ? v : (r < 0 ? QVariant() : s.model()->vrednost(r, kDelavec));
        // The names come from the list: nothing is typed into them.
        if (polje.compare(QLatin1String("NAZ"), Qt::CaseInsensitive) == 0 ||
            polje.compare(QLatin1String("NAZ1"), Qt::CaseInsensitive) == 0) {
            izid.zavrni(QString());
            izid.povrni = true;
            return izid;
        }
        if (prazno(delavec)) {
            izid.zavrni(QStringLiteral("Vnesi številko zaposlenega!"));
            return izid;
        }
        // The system's keyed look-ups, on look-up recordsets opened once per window.
        auto obstaja = [&](db::Recordset &isk, const char *iskanje,
                           bool (*najdi)(db::Recordset &, const QVariant &), const QString &sporocilo) {
            try {
                if (!isk.isOpen())
                    zub::odpriIskalni(isk, *zub::iskanje(QString::fromLatin1(iskanje)));
                if (!najdi(isk, v))
                    izid.zavrni(sporocilo);
            } catch (const db::DbError &e) {
                izid.zavrni(QStringLiteral("Napaka pri iskanju v šifrantu:\r\n") + e.description());
            }
        };
        if (k == kDelavec)
            obstaja(iskZaposleni, "najdiZaposlenega", &zub::najdiZaposlenega,
                    QStringLiteral("Zaposleni ne obstaja v šifrantu!"));
        else if (polje.compare(QLatin1String("strm"), Qt::CaseInsensitive) == 0 && !prazno(v))
            obstaja(iskNalogi, "najdiNalog", &zub::najdiNalog,
                    QStringLiteral("Stroškovno mesto ne obstaja v šifrantu!"));
        else if (polje.compare(QLatin1String("procent"), Qt::CaseInsensitive) == 0 && !prazno(v)) {
            double d = 0;
            if (!beriStevilo(v.toString(), &d))
                izid.zavrni(niStevilo);
        }
        return izid;
    }

    void predShranjevanjem(Sifrant &, db::Recordset &rs, bool nova, int) override
    {
        // A new row belongs to the cost centre filtered on and is a whole share.
        if (nova && prazno(rs.value(QStringLiteral("strm"))))
            rs.setValue(QStringLiteral("strm"), Skp->currentText());
        if (prazno(rs.value(QStringLiteral("procent"))))
            rs.setValue(QStringLiteral("procent"), Money::fromInt(100));
        if (prazno(rs.value(QStringLiteral("datumo"))))
            rs.setValue(QStringLiteral("datumo"), QDate::currentDate());
    }

    // Deleting asks nothing and ignores errors; the next row, or the previous one at the end, becomes
    // current.
    bool brisi(Sifrant &s) override
    {
        db::Recordset *rs = s.rs();
        const int r = s.trenutnaVrstica();
        if (!rs->isOpen() || r < 0 || r >= s.model()->steviloZapisov())
            return true;
        const int k = std::max(0, s.Tabela->currentIndex().column());
        s.Tabela->setEnabled(false);
        try {
            rs->setAbsolutePosition(r + 1);
            rs->deleteCurrent();
        } catch (const db::DbError &) {
        }
        s.Tabela->setEnabled(true);
        s.model()->osvezi();
        const int n = s.model()->steviloZapisov();
        if (s.model()->rowCount() > 0)
            s.Tabela->setCurrentIndex(s.model()->index(std::min(r, std::max(0, n - 1)), k));
        return true;
    }

    // Insert goes to the grid's row for adding; the sort stays and no cell is edited.
    bool insert(Sifrant &s) override
    {
        s.Tabela->setFocus();
        if (s.model()->vnos())
            s.Tabela->setCurrentIndex(s.model()->index(s.model()->steviloZapisov(), s.kljucniStolpec()));
        return true;
    }

    // The picker of a grid cell: by code or by name from the typed text.
    void gumbCelice(Sifrant &s, int k) override
    {
        db::Recordset *rs = s.rs();
        const QString polje = rs->field(k).name;
        const bool jeDelavec = polje.compare(QLatin1String("delavec"), Qt::CaseInsensitive) == 0;
        if (!jeDelavec && polje.compare(QLatin1String("strm"), Qt::CaseInsensitive) != 0)
            return;
        QString t;
        bool urejevalnik = false;
        for (QLineEdit *e : s.Tabela->viewport()->findChildren<QLineEdit *>()) {
            if (!e->isVisible())
                continue;
            t = e->text();
            urejevalnik = true;
            // The search text is no value: the editor closes without storing it.
            QMetaObject::invokeMethod(
                s.Tabela, "closeEditor", Q_ARG(QWidget *, e),
                Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        }
        if (!urejevalnik && s.trenutnaVrstica() >= 0)
            t = zubs::vNiz(s.model()->vrednost(s.trenutnaVrstica(), k));
        db::Recordset &seznam = jeDelavec ? zaposleni : nalogi;
        if (!seznam.isOpen())
            return;
        bool poKodi = true;
        if (t.startsWith(QLatin1Char('#'))) {
            t = t.mid(1);
        } else if (t.startsWith(QLatin1Char('?'))) {
            t = t.mid(1);
            poKodi = false;
        } else {
            poKodi = !t.isEmpty() && t.at(0).isDigit();
        }
        const QString kljuc = jeDelavec ? QStringLiteral("oznaka") : QStringLiteral("nalog");
        const QString ime = jeDelavec ? QStringLiteral("priimek") : QStringLiteral("opis");
        try {
            if (blank(t)) {
                seznam.setFilter(QString());
                seznam.setSort(QString());
            } else {
                const QString f = poKodi ? kljuc : ime;
                // The typed text is a value of the criterion, quoted by the one quoting helper.
                seznam.setFilter(f + QStringLiteral(" >=") + zubs::sqlVrednost(t.trimmed()) +
                                 QLatin1Char(' '));
                seznam.setSort(f);
            }
        } catch (const db::DbError &) {
            return;
        }
        Gridt::instance().pokaziPodCelico(&seznam, kljuc, s.Tabela, k);
    }

    // The picker of the filter box: the cost centres by code from the typed text on.
    void izborSkp(QWidget *okno)
    {
        if (!nalogi.isOpen())
            return;
        try {
            nalogi.setSort(QStringLiteral("nalog"));
            if (nalogi.recordCount() > 0) {
                nalogi.moveFirst();
                if (!nalogi.find(QStringLiteral("nalog >=") +
                                 zubs::sqlVrednost(Skp->currentText().trimmed()) + QLatin1Char(' ')))
                    nalogi.moveFirst();
            }
        } catch (const db::DbError &) {
        }
        GridR &g = GridR::instance();
        g.rs = &nalogi;
        g.xcombo = Skp;
        g.Xfield = QStringLiteral("nalog");
        g.Levo = false;
        g.placeUnder(Skp);
        g.maxh = GridR::toTwips(okno->geometry().bottom()) - 300;
        izbor = true;
        g.show();
    }

    LookupCombo *Skp = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QLineEdit *Datumod = nullptr;
    QLineEdit *Datumdo = nullptr;
    QPushButton *Command1 = nullptr;
    db::Recordset nalogi, zaposleni;
    db::Recordset iskZaposleni, iskNalogi;
    bool izbor = false; // the filter box's picker is showing
};

namespace
{
const QString shape = QStringLiteral(
    "SHAPE {Select strmdel.* from strmdel}  append ( {select * from nalogi} as rsp1 relate strm to nalog), "
    "ANY(RSP1.opis) AS NAZ,        ( {select oznaka,priimek + ' ' + ime as pime from sifzaposleni} as rsp2 "
    "relate delavec to oznaka), ANY(RSP2.pime) AS NAZ1");
} // namespace

Nastavitve sifdelstrm::nastavitve()
{
    Nastavitve n;
    n.ime = QStringLiteral("sifdelstrm");
    n.naslov = QStringLiteral("ZAPOSLENI PO STROŠKOVNIH MESTIH");
    n.baza = Baza::RVshape;
    n.poizvedba = shape;
    n.sortPolje = QString();
    n.iskanje = QStringLiteral("najdiZaposlenega");
    auto st = [](const char *polje, const char *naslov, int sirina, const QString &oblika = QString()) {
        codelists::Stolpec s;
        s.polje = QString::fromLatin1(polje);
        s.naslov = QString::fromUtf8(naslov);
        s.sirina = sirina;
        s.oblika = oblika;
        return s;
    };
    n.stolpci = {st("delavec", "Zaposleni", 915), st("NAZ1", "Priimek in ime", 2625),
                 st("strm", "Stroškovno mesto", 1530), st("NAZ", "Naziv stroškovnega mesta", 2160),
                 st("procent", "Procent", 765, oblika::Zneski)};
    n.stolpci[0].gumb = true;
    n.stolpci[2].gumb = true;
    n.velike = {2};
    n.vejica = {4};
    n.dolzina = {0, 1, 2, 3};
    n.prazenKljuc = QStringLiteral("Vnesi številko zaposlenega!");
    n.preveriVrstico = false;
    n.obveznaPolja = {QStringLiteral("delavec")};
    n.noviAktiven = false;
    n.filterKontekst = 9;
    n.sirinaOkna = 9300;
    n.visinaOkna = 6600;
    return n;
}

sifdelstrm::sifdelstrm(QWidget *parent) : Sifrant(nastavitve(), std::make_unique<Dodatki>(), parent)
{
    Dodatki *d = dodatki();
    Skp = d->Skp;
    Check1 = d->Check1;
    Check2 = d->Check2;
    Datumod = d->Datumod;
    Datumdo = d->Datumdo;
    Command1 = d->Command1;
    connect(Skp, &LookupCombo::dropDown, this, [this] { dodatki()->izborSkp(this); });
    connect(Command1, &QPushButton::clicked, this, &sifdelstrm::Command1_Click);
    for (QWidget *w :
         {static_cast<QWidget *>(Skp), static_cast<QWidget *>(Datumod), static_cast<QWidget *>(Datumdo)})
        w->installEventFilter(this);
    if (Skp->lineEdit())
        Skp->lineEdit()->installEventFilter(this);
    // The cell editors come and go: their Down key is seen on the way through the application.
    qApp->installEventFilter(this);
}

sifdelstrm::~sifdelstrm()
{
    qApp->removeEventFilter(this);
    if (GridR::instance().isVisible() && GridR::instance().xcombo == Skp)
        GridR::instance().close();
    if (Gridt::instance().isVisible() && Gridt::instance().tgrid == Tabela)
        Gridt::instance().close();
}

sifdelstrm::Dodatki *sifdelstrm::dodatki() const
{
    return static_cast<Dodatki *>(razsiritev());
}

db::Recordset *sifdelstrm::seznamNalogov() const
{
    return &dodatki()->nalogi;
}

db::Recordset *sifdelstrm::seznamZaposlenih() const
{
    return &dodatki()->zaposleni;
}

void sifdelstrm::Skp_LostFocus()
{
    if (dodatki()->izbor)
        return;
    const QString t = Skp->currentText();
    try {
        rs()->setFilter(blank(t) ? QString() : QStringLiteral("strm=") + zubs::sqlVrednost(t));
    } catch (const db::DbError &) {
    }
    model()->osvezi();
    if (model()->rowCount() > 0)
        Tabela->setCurrentIndex(model()->index(0, kljucniStolpec()));
}

bool sifdelstrm::datumZapuscen(QLineEdit *e)
{
    const QString t = zub::dopolniDatum(besediloDatuma(e));
    if (t.isEmpty()) {
        e->clear();
        return true;
    }
    if (const QDate d = datumIz(t); d.isValid()) {
        e->setText(zubs::formatDate(d));
        return true;
    }
    QApplication::beep();
    return false;
}

bool sifdelstrm::eventFilter(QObject *o, QEvent *e)
{
    const bool jeSkp = o == Skp || (Skp && o == Skp->lineEdit());
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (jeSkp || o == Datumod || o == Datumdo) {
            if (enter) {
                RWINI1::posljiTipke(QStringLiteral("{tab}"));
                return true;
            }
            if (jeSkp && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
                dodatki()->izborSkp(this);
                return true;
            }
            const QString t = k->text();
            if (jeSkp && t.size() == 1 && t[0].unicode() > 90 && t.toUpper() != t) {
                QKeyEvent zamenjan(QEvent::KeyPress, k->key(), k->modifiers(), t.toUpper());
                QCoreApplication::sendEvent(o, &zamenjan);
                return true;
            }
            if (!jeSkp && t == QLatin1String(",")) {
                QKeyEvent zamenjan(QEvent::KeyPress, Qt::Key_Period, k->modifiers(), QStringLiteral("."));
                QCoreApplication::sendEvent(o, &zamenjan);
                return true;
            }
        }
        // Down in the employee or cost-centre cell being edited opens that column's picker.
        auto *ed = qobject_cast<QLineEdit *>(o);
        if (ed && k->key() == Qt::Key_Down && ed->parentWidget() == Tabela->viewport()) {
            const int k2 = Tabela->currentIndex().column();
            const QString polje = k2 >= 0 ? rs()->field(k2).name : QString();
            if (polje.compare(QLatin1String("delavec"), Qt::CaseInsensitive) == 0 ||
                polje.compare(QLatin1String("strm"), Qt::CaseInsensitive) == 0) {
                // The picker reads its list: a command of the list, as its button is.
                if (const Ukaz ukaz = zacniUkaz())
                    dodatki()->gumbCelice(*this, k2);
                return true;
            }
        }
    }
    if (e->type() == QEvent::FocusIn) {
        if (jeSkp)
            dodatki()->izbor = false;
        if (o == Datumod || o == Datumdo) {
            auto *d = static_cast<QLineEdit *>(o);
            QTimer::singleShot(0, d, [d] { d->setSelection(0, 10); });
        }
    }
    if (e->type() == QEvent::FocusOut) {
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            if (o == Skp)
                Skp_LostFocus();
            if (o == Datumod || o == Datumdo) {
                auto *d = static_cast<QLineEdit *>(o);
                if (!datumZapuscen(d))
                    QTimer::singleShot(0, d, [d] { d->setFocus(Qt::OtherFocusReason); });
            }
        }
    }
    return Sifrant::eventFilter(o, e);
}

void sifdelstrm::Command1_Click()
{
    const QDate od = datumIz(zub::dopolniDatum(besediloDatuma(Datumod)));
    if (!od.isValid()) {
        QApplication::beep();
        Datumod->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QDate d = datumIz(zub::dopolniDatum(besediloDatuma(Datumdo)));
    m_od = od;
    m_do = d.isValid() ? d : od;
    if (Check2->isChecked())
        sestaviRSgledenapromet();
    else if (Check1->isChecked())
        sestaviRSProporcionalno();
    else
        sestaviRS();
}

template <typename F> void sifdelstrm::pripravi(F &&delo, bool prebereDeleze)
{
    // The wait cursor lets events through around the preparation: the window and the connections stay
    // until it has committed or rolled back.
    const auto posel = rv::ui::PoselOkna::zaOkno(this).zacni(windowTitle());
    if (!posel)
        return;
    rv::Session &s = rv::Session::current();
    strm::Priprava p;
    p.cn = s.cnRVshape ? s.cnRVshape.get() : s.cnRV.get();
    p.od = m_od;
    p.do_ = m_do;
    p.sqlServer = s.sqlRV;
    zubs::uraVklop();
    try {
        delo(p);
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        sporoci(QStringLiteral("Priprava ni uspela; podatki so ostali, kot so bili.\r\n") + e.description(),
                rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
        return;
    }
    if (prebereDeleze)
        ponovnoBeri();
    zubs::uraIzklop();
    sporoci(QStringLiteral("Priprava je končana!"), rv::sporocilo::OK, QStringLiteral("Obvestilo"));
}

void sifdelstrm::sestaviRS()
{
    pripravi(&strm::sestaviRS, false);
}

void sifdelstrm::sestaviRSProporcionalno()
{
    pripravi(&strm::sestaviRSProporcionalno, false);
}

void sifdelstrm::sestaviRSgledenapromet()
{
    pripravi(&strm::sestaviRSgledenapromet, true);
}

void sifdelstrm::kopiraj(db::Recordset &vir, db::Recordset &cilj)
{
    strm::kopiraj(vir, cilj);
}
