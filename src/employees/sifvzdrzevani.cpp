#include "sifvzdrzevani.h"

#include "IskalnikEvidenc.h"
#include "Izbirniki.h"
#include "OknaSeznamov.h"
#include "Session.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"
#include "zub_datum.h"

#include <QDate>
#include <QFocusEvent>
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

const QString prazna = QStringLiteral("Davčna številka ne sme biti prazna!");

codelists::Nastavitve nastavitveVzdrzevanih()
{
    codelists::Nastavitve n;
    n.ime = QStringLiteral("sifvzdrzevani");
    n.naslov = QStringLiteral("VZDRŽEVANI DRUŽINSKI ČLANI");
    n.baza = codelists::Baza::RV;
    // No employee is chosen when the window opens: the list is empty until one is.
    n.poizvedba = QStringLiteral("select * from vzdrzevani where 1 = 0");
    n.stolpci = {codelists::stolpecOkna("Davcna", "Davčna številka", 1300),
                 codelists::stolpecOkna("Ime", "Ime", 1500),
                 codelists::stolpecOkna("Priimek", "Priimek", 1700),
                 codelists::stolpecOkna("odmesca", "mesec od", 700),
                 codelists::stolpecOkna("domesca", "mesec do", 700),
                 codelists::stolpecOkna("Oznaka", "Oznaka (A1,A2,A3,A4,A5,B,C,D,E)", 1300),
                 codelists::stolpecOkna("Datumr", "Datum rojstva", 1200, codelists::oblika::Datum),
                 codelists::stolpecOkna("Emso", "Emso", 1700),
                 codelists::stolpecOkna("spol", "Spol", 500),
                 codelists::stolpecOkna("opombe", "Opombe", 2500)};
    n.velike = {0, 2, 3, 4, 5, 6, 7, 8, 9};
    n.dolzina = {0, 1, 2, 3, 4, 5, 7, 8, 9};
    n.preveriPrazenKljuc = false;
    n.obveznaPolja = {QStringLiteral("Davcna")};
    n.polnitev = {{QStringLiteral("odmesca"), 1}, {QStringLiteral("domesca"), 12}};
    n.posodobi = false;
    n.filterKontekst = 6;
    n.sirinaOkna = 13500;
    n.visinaOkna = 6000;
    n.vrsticGlave = 2;
    return n;
}

class Vzdrzevani : public codelists::Razsiritev, public QObject
{
public:
    void namesti(codelists::Sifrant &s) override
    {
        m_okno = &s;
        auto *vrsta = new QHBoxLayout;
        QHBoxLayout *l;
        QGroupBox *f = okvirVrste(QStringLiteral("Frame1"), QStringLiteral("Zaposleni:"), &l);
        // The combo holds the focus and hands keys to its line edit past any filter there.
        LookupCombo *c = izbirnoPolje(f, QStringLiteral("Zap"), 100, this);
        Zap = c;
        c->setProperty("index", 0);
        QObject::connect(c, &LookupCombo::dropDown, &s, [this] { izbirnik(); });
        l->addWidget(Zap);
        NazivP = new QLabel(f);
        NazivP->setObjectName(QStringLiteral("NazivP"));
        NazivP->setProperty("index", 0);
        NazivP->setMinimumWidth(260);
        l->addWidget(NazivP, 1);
        vrsta->addWidget(f, 1);
        Command1 = new QPushButton(QStringLiteral("&Posodobi"));
        Command1->setObjectName(QStringLiteral("Command1"));
        vrsta->addWidget(Command1);
        s.okvir()->addLayout(vrsta);
        // Cell edits are written when committed; the button commits the cell being edited, through its
        // checks.
        QObject::connect(Command1, &QPushButton::clicked, &s, [&s] {
            for (QLineEdit *e : s.Tabela->viewport()->findChildren<QLineEdit *>()) {
                if (!e->isVisible())
                    continue;
                QMetaObject::invokeMethod(s.Tabela, "commitData", Q_ARG(QWidget *, e));
            }
        });
        try {
            if (db::Connection *cn = rv::Session::current().cnRV.get())
                zaposleni.open(zub::seznamZaposlenihSql(), cn, db::adLockReadOnly, db::adCmdText);
        } catch (const db::DbError &) {
        }
    }

    void izbirnik()
    {
        m_izbirnik = true;
        odpriIzbirnik(Zap, zaposleni, QStringLiteral("Številka"));
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != Zap && o != Zap->lineEdit())
            return QObject::eventFilter(o, e);
        if (e->type() == QEvent::FocusIn)
            m_izbirnik = false;
        // Another window or a message box taking the focus is no leaving of the box.
        if (e->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason && !m_izbirnik &&
            !GridR::instance().isVisible() && !m_preverjam) {
            bool preklici = false;
            zapValidate(&preklici);
            // A blank or unknown number keeps the focus in the box.
            if (preklici)
                QMetaObject::invokeMethod(
                    Zap, [this] { Zap->setFocus(); }, Qt::QueuedConnection);
        }
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                RWINI1::posljiTipke(QStringLiteral("{tab}"));
                return true;
            }
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) {
                izbirnik();
                return true;
            }
            const QString t = k->text();
            if (t.size() == 1 && t[0].unicode() > 'Z' && t.toUpper() != t) {
                Zap->lineEdit()->insert(t.toUpper());
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

    void zapValidate(bool *cancel)
    {
        m_preverjam = true;
        const QString t = Zap->currentText();
        if (t > QStringLiteral(" ") && m_iskalnik.najdi(QStringLiteral("najdiZaposlenega"), t)) {
            NazivP->setText(
                m_iskalnik.vrednost(QStringLiteral("najdiZaposlenega"), QStringLiteral("priimek"))
                    .toString() +
                QLatin1Char(' ') +
                m_iskalnik.vrednost(QStringLiteral("najdiZaposlenega"), QStringLiteral("ime")).toString());
            odpritabelo();
        } else if (cancel) {
            *cancel = true;
        }
        m_preverjam = false;
    }

    void odpritabelo()
    {
        const QString t = Zap->currentText();
        db::Recordset *rs = m_okno->rs();
        db::Connection *cn = rv::Session::current().cnRV.get();
        if (!(t > QStringLiteral(" ")) || !rs || !cn)
            return;
        // An unfinished new row of the previous employee is dropped.
        m_okno->model()->opustiNovo();
        m_zapisana = false;
        try {
            if (rs->isOpen()) {
                if (rs->editMode() != db::adEditNone)
                    rs->cancelUpdate();
                rs->close();
            }
        } catch (const db::DbError &) {
        }
        try {
            // The number is bound; the filter dialog's heading shows it quoted.
            rs->open(QStringLiteral("select * from vzdrzevani where delavec=? "), cn, db::adLockOptimistic,
                     db::adCmdText, {t});
            m_okno->sqlSifranta = QStringLiteral("select * from vzdrzevani where delavec=") +
                                  zubs::sqlVrednost(t) + QLatin1Char(' ');
            m_stevec = rs->recordCount();
            m_delavec = t;
            if (m_stevec > 0)
                rs->moveFirst();
        } catch (const db::DbError &e) {
            m_okno->napakaTabele(e.number(), e.description());
        }
        m_okno->model()->osvezi();
        if (m_okno->model()->rowCount() > 0)
            m_okno->Tabela->setCurrentIndex(m_okno->model()->index(0, m_okno->kljucniStolpec()));
    }

    void oznakaTEST(const QString &koda)
    {
        static const QStringList dovoljene = {"A1", "A2", "A3", "A4", "A5", "B", "C", "D", "E"};
        if (!dovoljene.contains(koda))
            m_okno->sporoci(
                QStringLiteral("Napačna oznaka! Dovoljene vrednosti so: A1,A2,A3,A4,A5,B,C,D,E. (Glej "
                               "navodila za izpolnjevanje dohodninskega obrazca.)"),
                sp::OK | sp::Opozorilo, QStringLiteral("opozorila"));
    }

    std::optional<codelists::Izid> preveriCelico(codelists::Sifrant &s, int k, const QVariant &v) override
    {
        codelists::Izid izid;
        // Without a chosen employee there is no list to add to.
        if (m_delavec.isEmpty()) {
            izid.sprejeto = false;
            return izid;
        }
        const int r = s.trenutnaVrstica();
        const int kDavcna = s.stolpec(QStringLiteral("Davcna"));
        const QString davcna =
            k == kDavcna ? v.toString() : (r < 0 ? QString() : s.model()->vrednost(r, kDavcna).toString());
        if (davcna.size() < 8)
            izid.zavrni(prazna);
        if (k == s.stolpec(QStringLiteral("Oznaka")))
            oznakaTEST(v.toString());
        // A birth date the field cannot hold is the grid's data error; it is typed as in every date box.
        if (izid.sprejeto && k == s.stolpec(QStringLiteral("Datumr")) && !v.toString().trimmed().isEmpty() &&
            !QDate::fromString(zub::oblikujDatum(v.toString()), QStringLiteral("d.M.yyyy")).isValid()) {
            s.napakaTabele(13, QStringLiteral("Vnesena vrednost ni datum."));
            izid.sprejeto = false;
        }
        return izid;
    }

    void predShranjevanjem(codelists::Sifrant &, db::Recordset &rs, bool nova, int) override
    {
        zapisiSledi(rs, nova);
        if (rs.value(QStringLiteral("delavec")).isNull())
            rs.setValue(QStringLiteral("delavec"), m_delavec);
        if (rs.value(QStringLiteral("Zap")).isNull())
            rs.setValue(QStringLiteral("Zap"), ++m_stevec);
    }

    // Each cell is written when committed; the row's own save is when the cursor leaves the row
    // (or the window closes), and only then is its code checked again, not while it is being typed.
    void poShranjevanju(codelists::Sifrant &s, int) override
    {
        m_zapisana = true;
        m_oznaka = s.rs() ? s.rs()->value(QStringLiteral("Oznaka")).toString() : QString();
    }
    void predPremikom(codelists::Sifrant &) override { preveriZapisano(); }
    bool zapiranje(codelists::Sifrant &) override
    {
        preveriZapisano();
        return true;
    }
    void preveriZapisano()
    {
        if (!m_zapisana)
            return;
        m_zapisana = false;
        oznakaTEST(m_oznaka);
    }

    QComboBox *Zap = nullptr;
    QLabel *NazivP = nullptr;
    QPushButton *Command1 = nullptr;
    db::Recordset zaposleni;

private:
    codelists::Sifrant *m_okno = nullptr;
    IskalnikEvidenc m_iskalnik;
    QString m_delavec;
    int m_stevec = 0;
    bool m_izbirnik = false;
    bool m_preverjam = false;
    bool m_zapisana = false; // a row was written since the cursor came onto it
    QString m_oznaka;
};

} // namespace

sifvzdrzevani::sifvzdrzevani(QWidget *parent)
    : codelists::Sifrant(nastavitveVzdrzevanih(), std::make_unique<Vzdrzevani>(), parent)
{
    auto *r = static_cast<Vzdrzevani *>(razsiritev());
    Zap = r->Zap;
    NazivP = r->NazivP;
    Command1 = r->Command1;
}

void sifvzdrzevani::zap_Validate(int Index, bool *Cancel)
{
    if (Index != 0)
        return;
    static_cast<Vzdrzevani *>(razsiritev())->zapValidate(Cancel);
}

void sifvzdrzevani::odpritabelo()
{
    static_cast<Vzdrzevani *>(razsiritev())->odpritabelo();
}

void sifvzdrzevani::oznakaTEST(const QString &koda)
{
    static_cast<Vzdrzevani *>(razsiritev())->oznakaTEST(koda);
}

} // namespace employees
