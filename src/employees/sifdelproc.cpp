#include "sifdelproc.h"

#include "IskalnikEvidenc.h"
#include "Izbirniki.h"
#include "OknaSeznamov.h"
#include "PrikazIzpisa.h"
#include "Session.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "Stimulacija.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace employees
{

namespace sp = rv::sporocilo;

namespace
{

const QString podvojenVP = QStringLiteral("Za delavca je enak VP že vnešen!");

codelists::Nastavitve nastavitveProcentov()
{
    codelists::Nastavitve n;
    n.ime = QStringLiteral("sifdelproc");
    n.naslov = QStringLiteral("PROCENTI ZAPOSLENIH - STIMULACIJE");
    n.baza = codelists::Baza::RVshape;
    n.poizvedba =
        QStringLiteral("SHAPE {Select delproc.* from delproc} ") +
        QStringLiteral(" append ( {select * from vp} as rsp1 relate vp to sifra), ANY(RSP1.NAZIV) AS NAZ,") +
        (rv::Session::current().sqlRV
             ? QStringLiteral(
                   "        ( {select oznaka,priimek + ' ' + ime as pime from sifzaposleni} as rsp2 "
                   "relate delavec to oznaka), ANY(RSP2.pime) AS NAZ1")
             : QStringLiteral(
                   "        ( {select oznaka,priimek & ' ' & ime as pime from sifzaposleni} as rsp2 "
                   "relate delavec to oznaka), ANY(RSP2.pime) AS NAZ1"));
    n.stolpci = {codelists::stolpecOkna("delavec", "Zaposleni", 1000, {}, true),
                 codelists::stolpecOkna("naz1", "Priimek in ime", 2600),
                 codelists::stolpecOkna("vp", "Vrsta plačila", 900, {}, true),
                 codelists::stolpecOkna("naz", "Naziv vrste plačila", 2600),
                 codelists::stolpecOkna("procent", "Procent", 1000, codelists::oblika::Zneski),
                 codelists::stolpecOkna("tock", "Število točk", 1000, codelists::oblika::Zneski)};
    n.velike = {2};
    n.vejica = {4, 5};
    n.dolzina = {0, 1, 2, 3};
    n.preveriPrazenKljuc = false;
    n.obveznaPolja = {QStringLiteral("DELAVEC")};
    n.noviAktiven = false;
    n.posodobi = false;
    n.filterKontekst = 9;
    n.sirinaOkna = 10500;
    n.visinaOkna = 7000;
    return n;
}

class Procenti : public codelists::Razsiritev, public QObject
{
public:
    void namesti(codelists::Sifrant &s) override
    {
        m_okno = &s;
        // Editors of the grid's cells: Down arrow there opens the cell's picker.
        s.Tabela->viewport()->installEventFilter(this);
        auto *vrsta = new QHBoxLayout;
        QHBoxLayout *l1, *l2;
        QGroupBox *f1 = okvirVrste(QStringLiteral("Frame1"), QStringLiteral("Vrsta plačila"), &l1);
        LookupCombo *c = izbirnoPolje(f1, QStringLiteral("Skp"), 70, this);
        QObject::connect(c, &LookupCombo::dropDown, &s, [this] { izbirnik(); });
        Skp = c;
        l1->addWidget(Skp);
        vrsta->addWidget(f1);

        QGroupBox *f2 = okvirVrste(QStringLiteral("Frame2"), QStringLiteral("Izračun procenta"), &l2);
        auto *oznaka = new QLabel(QStringLiteral("% &Dviga"), f2);
        dvig = new QLineEdit(QStringLiteral("10"), f2);
        dvig->setObjectName(QStringLiteral("dvig"));
        dvig->setMaximumWidth(70);
        dvig->installEventFilter(this);
        oznaka->setBuddy(dvig);
        l2->addWidget(oznaka);
        l2->addWidget(dvig);
        Command1 = new QPushButton(QStringLiteral("I&zračunaj"), f2);
        Command1->setObjectName(QStringLiteral("Command1"));
        l2->addWidget(Command1);
        vrsta->addWidget(f2);
        vrsta->addStretch(1);
        s.okvir()->addLayout(vrsta);
        QObject::connect(Command1, &QPushButton::clicked, &s, [this] { izracunaj(); });

        izpisIDU = s.dodajUkaz(QStringLiteral("izpisIDU"), QStringLiteral("Izpis po enotah"));
        if (izpisIDU)
            QObject::connect(izpisIDU, &QAction::triggered, &s, [this] { izpis(); });
        odpriSezname();
    }

    void odpriSezname()
    {
        rv::Session &s = rv::Session::current();
        for (auto [rs, sql] :
             {std::pair{&vrste, QStringLiteral("Select sifra,naziv,ure_proc FROM vp")},
              std::pair{&zaposleni, QStringLiteral("Select oznaka,priimek,ime FROM sifzaposleni")}}) {
            try {
                if (rs->isOpen())
                    rs->close();
                if (s.cnRV)
                    rs->open(sql, s.cnRV.get(), db::adLockReadOnly, db::adCmdText);
            } catch (const db::DbError &) {
            }
        }
    }

    void izbirnik()
    {
        m_izbirnik = true;
        odpriIzbirnik(Skp, vrste, QStringLiteral("Sifra"));
    }

    void filtriraj()
    {
        db::Recordset *rs = m_okno->rs();
        if (!rs || !rs->isOpen())
            return;
        const QString t = Skp->currentText();
        // The pay type is a value in the criterion, quoted by the one quoting helper.
        pokaziVrstice(*m_okno,
                      t > QStringLiteral(" ") ? QStringLiteral("vp=") + zubs::sqlVrednost(t) : QString());
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (const std::optional<bool> celica = dogodekCelice(*m_okno, this, o, e))
            return *celica;
        const bool vSkp = o == Skp || o == Skp->lineEdit();
        if (vSkp && e->type() == QEvent::FocusIn)
            m_izbirnik = false;
        if (vSkp && e->type() == QEvent::FocusOut && !m_izbirnik && !GridR::instance().isVisible())
            filtriraj();
        if (e->type() == QEvent::KeyPress && (vSkp || o == dvig)) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                RWINI1::posljiTipke(QStringLiteral("{tab}"));
                return true;
            }
            if (vSkp && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
                izbirnik();
                return true;
            }
            const QString t = k->text();
            if (t.size() == 1 && t[0].unicode() >= 32) {
                auto *e2 = o == dvig ? dvig : Skp->lineEdit();
                QString c = t[0].unicode() > 'Z' ? t.toUpper() : t;
                e2->insert(c);
                // The pay type has two characters: a third cuts the text back to two.
                if (vSkp && Skp->currentText().size() >= 3)
                    Skp->setEditText(Skp->currentText().left(2));
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

    // Another row of the employee and pay type than the row with key `kljuc`.
    bool podvojen(const QVariant &delavec, const QVariant &vp, const QVariant &kljuc)
    {
        if (!m_iskalnik.najdi(QStringLiteral("najdiDELPROC"), QVariantList{delavec, vp}))
            return false;
        const qlonglong k = kljuc.isNull() ? -1 : kljuc.toLongLong();
        return m_iskalnik.vrednost(QStringLiteral("najdiDELPROC"), QStringLiteral("KLJUC")).toLongLong() != k;
    }

    std::optional<codelists::Izid> preveriCelico(codelists::Sifrant &s, int k, const QVariant &v) override
    {
        codelists::Izid izid;
        const int r = s.trenutnaVrstica();
        const QString ime = s.rs()->field(k).name;
        const QVariant delavec = poljeVrstice(s, r, k, v, QStringLiteral("DELAVEC"));
        const QVariant vp = poljeVrstice(s, r, k, v, QStringLiteral("vp"));
        const QVariant kljuc = poljeVrstice(s, r, k, v, QStringLiteral("KLJUC"));
        if (delavec.toString().isEmpty())
            izid.zavrni(QStringLiteral("Vnesi številko zaposlenega!"));
        if (ime.compare(QStringLiteral("DELAVEC"), Qt::CaseInsensitive) == 0) {
            if (!m_iskalnik.najdi(QStringLiteral("najdiZaposlenega"), v))
                izid.zavrni(QStringLiteral("Zaposleni ne obstaja v šifrantu!"));
            if (!vp.isNull() && podvojen(v, vp, kljuc))
                izid.zavrni(podvojenVP);
        } else if (ime.compare(QStringLiteral("vp"), Qt::CaseInsensitive) == 0) {
            // An emptied pay type passes where the look-up finds the empty code, as a row begun
            // with an empty pay box is saved so.
            if (!m_iskalnik.najdi(QStringLiteral("najdiVP"), v, true))
                izid.zavrni(QStringLiteral("Vrsta plačila ne obstaja v šifrantu!"));
            if (!delavec.isNull() && podvojen(delavec, v, kljuc))
                izid.zavrni(podvojenVP);
        }
        if (!izid.sprejeto)
            return izid;
        // The row check of every save, on the row as it would be stored.
        QVariant vpVrstice = vp;
        if (s.model()->jeNova(r) && vpVrstice.isNull())
            vpVrstice = Skp->currentText();
        if (!delavec.isNull() && podvojen(delavec, vpVrstice, kljuc)) {
            s.sporoci(podvojenVP, sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
            izid.sprejeto = false;
        }
        return izid;
    }

    void predShranjevanjem(codelists::Sifrant &, db::Recordset &rs, bool nova, int k) override
    {
        // A pay type emptied in a stored row is the empty text, as a row begun with an empty pay box
        // holds it: the look-up for a repeat then finds either.
        if (!nova && k >= 0 && k < rs.fieldCount() &&
            rs.field(k).name.compare(QLatin1String("vp"), Qt::CaseInsensitive) == 0 && rs.value(k).isNull())
            rs.setValue(k, QString(QLatin1String("")));
        if (nova && rs.value(QStringLiteral("vp")).isNull())
            rs.setValue(QStringLiteral("vp"), Skp->currentText());
        if (rs.value(QStringLiteral("procent")).toString().trimmed().isEmpty())
            rs.setValue(QStringLiteral("procent"), 0);
        rs.setValue(QStringLiteral("uporabnik"), rv::Session::current().uporabnikZapis);
        rs.setValue(QStringLiteral("datum_spremembe"), QDateTime::currentDateTime());
    }

    bool insert(codelists::Sifrant &s) override
    {
        s.Novi();
        return true;
    }

    void gumbCelice(codelists::Sifrant &s, int k) override
    {
        const QString ime = s.rs()->field(k).name;
        if (ime.compare(QStringLiteral("DELAVEC"), Qt::CaseInsensitive) == 0)
            odpriIzbirnikCelice(s.Tabela, k, zaposleni, QStringLiteral("oznaka"), QStringLiteral("priimek"),
                                QStringLiteral("oznaka"));
        else if (ime.compare(QStringLiteral("vp"), Qt::CaseInsensitive) == 0)
            odpriIzbirnikCelice(s.Tabela, k, vrste, QStringLiteral("sifra"), QStringLiteral("Naziv"),
                                QStringLiteral("sifra"));
    }

    void izracunaj()
    {
        const QString napaka = QStringLiteral("Napaka");
        if (Skp->currentText() < QStringLiteral(" ")) {
            m_okno->sporoci(QStringLiteral("Za akcijo je potreben vnos šifre VP!"), sp::OK | sp::Kriticno,
                            napaka);
            return;
        }
        if (dvig->text() < QStringLiteral(" ")) {
            m_okno->sporoci(QStringLiteral("Za akcijo je potreben vnos % dviga!"), sp::OK | sp::Kriticno,
                            napaka);
            return;
        }
        double d = 0;
        if (!beriDvig(dvig->text(), &d)) {
            m_okno->sporoci(QStringLiteral("% dviga mora biti število!"), sp::OK | sp::Kriticno, napaka);
            dvig->setFocus();
            return;
        }
        rv::Session &s = rv::Session::current();
        if (!s.cnRV)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        int n = 0;
        try {
            n = izracunajStimulacijo(*s.cnRV, Skp->currentText(), d);
        } catch (const db::DbError &e) {
            QApplication::restoreOverrideCursor();
            m_okno->sporoci(QStringLiteral("Izračun ni uspel; procenti so ostali nespremenjeni.\r\n") +
                                e.description(),
                            sp::OK | sp::Kriticno, napaka);
            return;
        }
        // The window is read again as when it opens: the raise shows 10, the pay type's rows their new
        // percentages.
        dvig->setText(QStringLiteral("10"));
        odpriSezname();
        m_okno->ponovnoBeri();
        filtriraj();
        QApplication::restoreOverrideCursor();
        m_okno->sporoci(QStringLiteral("Število izračunanih:") + QString::number(n), sp::OK,
                        QStringLiteral("Opravilo je končano"));
    }

    void izpis()
    {
        const QString vp = Skp->currentText();
        if (vp < QStringLiteral(" ")) {
            m_okno->sporoci(QStringLiteral("Za akcijo je potreben vnos šifre VP!"), sp::OK | sp::Kriticno,
                            QStringLiteral("Napaka"));
            return;
        }
        // The code goes into the report's SQL as a quoted value.
        const QVariantList par{QStringLiteral("Vrsta plačila: ") + vp,
                               QStringLiteral("&  vp=") + zubs::sqlVrednost(vp),
                               QStringLiteral("oznaka"),
                               QVariant(),
                               QVariant(),
                               QVariant()};
        pokaziIzpis(QStringLiteral("POR_stim"), par, m_okno);
    }

    QComboBox *Skp = nullptr;
    QLineEdit *dvig = nullptr;
    QPushButton *Command1 = nullptr;
    QAction *izpisIDU = nullptr;
    db::Recordset vrste, zaposleni;

private:
    codelists::Sifrant *m_okno = nullptr;
    IskalnikEvidenc m_iskalnik;
    bool m_izbirnik = false;
};

} // namespace

sifdelproc::sifdelproc(QWidget *parent)
    : codelists::Sifrant(nastavitveProcentov(), std::make_unique<Procenti>(), parent)
{
    auto *r = static_cast<Procenti *>(razsiritev());
    Skp = r->Skp;
    dvig = r->dvig;
    Command1 = r->Command1;
    izpisIDU = r->izpisIDU;
}

void sifdelproc::filtriraj()
{
    static_cast<Procenti *>(razsiritev())->filtriraj();
}

void sifdelproc::Command1_Click()
{
    static_cast<Procenti *>(razsiritev())->izracunaj();
}

void sifdelproc::izpisIDU_Click()
{
    static_cast<Procenti *>(razsiritev())->izpis();
}

} // namespace employees
