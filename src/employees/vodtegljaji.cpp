#include "vodtegljaji.h"

#include "IskalnikEvidenc.h"
#include "Izbirniki.h"
#include "OdtegljajiJedro.h"
#include "Okna.h"
#include "OknaSeznamov.h"
#include "Session.h"
#include "Seznami.h"
#include "SifrantModel.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>

namespace employees
{

namespace sp = rv::sporocilo;
using namespace odtegljaji;

namespace
{

QString ukaz(bool sqlServer)
{
    return QStringLiteral("SHAPE {Select odtegdel.* from odtegdel} ") +
           QStringLiteral(
               " append ( {select * from odteg} as rsp1 relate sifra to sifra), ANY(RSP1.NAZIV) AS NAZ,") +
           (sqlServer
                ? QStringLiteral("        ( {select oznaka,priimek + ' ' + ime as pime from sifzaposleni} as "
                                 "rsp2 relate delavec to oznaka), ANY(RSP2.pime) AS NAZ1,")
                : QStringLiteral("        ( {select oznaka,priimek & ' ' & ime as pime from sifzaposleni} as "
                                 "rsp2 relate delavec to oznaka), ANY(RSP2.pime) AS NAZ1,")) +
           QStringLiteral(
               "        ( {select idepa as Šifra, Naziv, Kraj, Skupina from Partner} as rsp3 relate "
               "prejemnik to Šifra), ANY(RSP3.naziv) AS NAZ2");
}

codelists::Nastavitve nastavitveOdtegljajev()
{
    using codelists::oblika::Zneski;
    codelists::Nastavitve n;
    n.ime = QStringLiteral("vodtegljaji");
    n.naslov = QStringLiteral("ODTEGLJAJI ZAPOSLENIH");
    n.baza = codelists::Baza::RVshape;
    n.poizvedba = ukaz(rv::Session::current().sqlRV);
    n.stolpci = {codelists::stolpecOkna("delavec", "Zaposleni", 750, {}, true),
                 codelists::stolpecOkna("naz1", "Priimek in ime", 1800),
                 codelists::stolpecOkna("sifra", "Vrsta odteglj.", 650, {}, true),
                 codelists::stolpecOkna("naz", "Opis odtegljaja", 1500),
                 codelists::stolpecOkna("znesek", "Mesečni obrok ", 950, Zneski),
                 codelists::stolpecOkna("procent", "Procent", 700, Zneski),
                 codelists::stolpecOkna("osnova", "Skupni znesek", 950, Zneski),
                 codelists::stolpecOkna("placano", "Doslej plačano", 950, Zneski),
                 codelists::stolpecOkna("obrokov", "Skupaj obrokov", 700, Zneski),
                 codelists::stolpecOkna("pobrokov", "Plačanih obrokov", 700, Zneski),
                 codelists::stolpecOkna("stevilka", "Številka - sklic", 1600),
                 codelists::stolpecOkna("prejemnik", "Prejemnik", 750, {}, true),
                 codelists::stolpecOkna("naz2", "Ime prejemnika", 1500),
                 codelists::stolpecOkna("aktiven", "Aktiven (D/N)", 600)};
    n.velike = {Sifra, Aktiven};
    n.vejica = {Znesek, Procent, Osnova, Placano};
    for (int i = Sifra; i <= Aktiven; ++i)
        n.dolzina.insert(i);
    n.preveriPrazenKljuc = false;
    // The kind is not waited for: a new row takes the kind combo's text.
    n.obveznaPolja = {QStringLiteral("DELAVEC"), QStringLiteral("prejemnik"), QStringLiteral("STEVILKA")};
    for (const char *p : {"procent", "osnova", "znesek", "placano", "obrokov", "pobrokov"})
        n.privzete.append({QString::fromLatin1(p), 0});
    n.privzete.append({QStringLiteral("aktiven"), QStringLiteral("D")});
    n.noviAktiven = false;
    n.posodobi = false;
    n.filterKontekst = 9;
    n.sirinaOkna = 14000;
    n.visinaOkna = 8000;
    n.vrsticGlave = 2;
    return n;
}

class Odtegljaji : public codelists::Razsiritev, public QObject
{
public:
    void namesti(codelists::Sifrant &s) override
    {
        m_okno = &s;
        // Editors of the grid's cells: Down arrow there opens the cell's picker.
        s.Tabela->viewport()->installEventFilter(this);
        auto *vrsta = new QHBoxLayout;
        QHBoxLayout *l1, *l2, *l3;
        QGroupBox *f1 = okvirVrste(QStringLiteral("Frame1"), QStringLiteral("Vrsta odtegljaja"), &l1);
        Skp = combo(f1, "Skp");
        l1->addWidget(Skp);
        Command1 = new QPushButton(f1);
        Command1->setObjectName(QStringLiteral("Command1"));
        Command1->setIcon(s.style()->standardIcon(QStyle::SP_FileDialogListView));
        Command1->setToolTip(QStringLiteral("Šifrant vrst odtegljajev"));
        l1->addWidget(Command1);
        vrsta->addWidget(f1);

        QGroupBox *f2 = okvirVrste(QStringLiteral("Frame2"), QStringLiteral("Prikazani odtegljaji"), &l2);
        const char *napisi[] = {"&Aktivni", "&Neaktivni", "V&si"};
        for (int i = 0; i < 3; ++i) {
            Option1[i] = new QRadioButton(QString::fromUtf8(napisi[i]), f2);
            Option1[i]->setObjectName(QStringLiteral("Option1"));
            Option1[i]->setProperty("index", i);
            l2->addWidget(Option1[i]);
            QObject::connect(Option1[i], &QRadioButton::clicked, &s, [this, i] { prikazi(i); });
        }
        Option1[0]->setChecked(true);
        vrsta->addWidget(f2);
        vrsta->addStretch(1);
        s.okvir()->addLayout(vrsta);

        QGroupBox *f3 = okvirVrste(QStringLiteral("Frame3"), QStringLiteral("Masovna sprememba obroka"), &l3);
        auto oznaka = [&](const QString &t, QWidget *w) {
            auto *l = new QLabel(t, f3);
            l->setBuddy(w);
            l3->addWidget(l);
            l3->addWidget(w);
        };
        odt = combo(f3, "odt");
        oznaka(QStringLiteral("&Odtegljaj"), odt);
        pre = combo(f3, "pre");
        oznaka(QStringLiteral("&Prejemnik"), pre);
        noviznesek = new QLineEdit(f3);
        noviznesek->setObjectName(QStringLiteral("noviznesek"));
        noviznesek->setMaximumWidth(110);
        noviznesek->installEventFilter(this);
        oznaka(QStringLiteral("Novi &znesek"), noviznesek);
        Command2 = new QPushButton(QStringLiteral("Sp&remeni"), f3);
        Command2->setObjectName(QStringLiteral("Command2"));
        l3->addWidget(Command2);
        l3->addStretch(1);
        s.okvir()->addWidget(f3);

        QObject::connect(Command1, &QPushButton::clicked, &s, [this] {
            m_ponovnoVrste = true;
            app::Okna::odpri(QStringLiteral("sifodteg"));
        });
        QObject::connect(Command2, &QPushButton::clicked, &s, [this] { spremeni(); });
        odpriSezname();
    }

    void poOdprtju(codelists::Sifrant &) override { prikazi(0); }

    QComboBox *combo(QWidget *parent, const char *ime)
    {
        LookupCombo *c = izbirnoPolje(parent, QString::fromLatin1(ime), 80, this);
        QObject::connect(c, &LookupCombo::dropDown, m_okno, [this, c] { izbirnik(c); });
        return c;
    }

    void odpriSezname()
    {
        rv::Session &s = rv::Session::current();
        auto odpri = [](db::Recordset &rs, const QString &sql, db::Connection *cn) {
            try {
                if (cn)
                    rs.open(sql, cn, db::adLockReadOnly, db::adCmdText);
            } catch (const db::DbError &) {
            }
        };
        odpri(vrste, QStringLiteral("Select sifra,naziv,tip FROM odteg"), s.cnRV.get());
        odpri(zaposleni, QStringLiteral("Select oznaka,priimek,ime FROM sifzaposleni"), s.cnRV.get());
        odpri(partnerji, QStringLiteral("SELECT  idepa as Šifra, Naziv, Kraj, Skupina from Partner"),
              s.cnPartner.get());
    }

    void izbirnik(QComboBox *c)
    {
        if (c == Skp && m_ponovnoVrste) {
            try {
                vrste.requery();
            } catch (const db::DbError &) {
            }
            m_ponovnoVrste = false;
        }
        m_izbirnik = true;
        if (c == pre)
            odpriIzbirnik(c, partnerji, QStringLiteral("Šifra"));
        else
            odpriIzbirnik(c, vrste, QStringLiteral("Sifra"));
    }

    void prikazi(int izbira)
    {
        db::Recordset *rs = m_okno->rs();
        if (!rs || !rs->isOpen())
            return;
        const QString t = Skp->currentText();
        const bool vrsta = t > QStringLiteral(" ");
        // The kind is a value in the criterion, quoted by the one quoting helper.
        const QString poVrsti = QStringLiteral("sifra=") + zubs::sqlVrednost(t);
        QString f;
        if (izbira == 0)
            f = QStringLiteral("aktiven = 'D' ") + (vrsta ? QStringLiteral("AND ") + poVrsti : QString());
        else if (izbira == 1)
            f = QStringLiteral("aktiven = 'N' ") + (vrsta ? QStringLiteral("AND ") + poVrsti : QString());
        else if (vrsta)
            f = poVrsti;
        pokaziVrstice(*m_okno, f);
        m_okno->Tabela->setFocus();
    }

    int izbrana() const
    {
        for (int i = 0; i < 3; ++i)
            if (Option1[i]->isChecked())
                return i;
        return 0;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The columns with a picker are the employee, the kind and the recipient.
        if (const std::optional<bool> celica = dogodekCelice(*m_okno, this, o, e))
            return *celica;
        QComboBox *c = nullptr;
        for (QComboBox *k : {Skp, odt, pre})
            if (k && (o == k || o == k->lineEdit()))
                c = k;
        if (e->type() == QEvent::FocusIn && c)
            m_izbirnik = false;
        if (e->type() == QEvent::FocusOut && c == Skp && !m_izbirnik && !GridR::instance().isVisible())
            prikazi(izbrana());
        if (e->type() == QEvent::KeyPress && (c || o == noviznesek)) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                RWINI1::posljiTipke(QStringLiteral("{tab}"));
                return true;
            }
            if (c && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
                izbirnik(c);
                return true;
            }
            const QString t = k->text();
            if (c && t.size() == 1 && t[0].unicode() > 'Z' && t[0].toUpper() != t[0]) {
                static_cast<QLineEdit *>(c->lineEdit())->insert(t.toUpper());
                return true;
            }
            // The new amount takes digits and signs, never letters.
            if (o == noviznesek && t.size() == 1 && t[0].unicode() > '9')
                return true;
        }
        if (e->type() == QEvent::FocusIn && o == noviznesek)
            QMetaObject::invokeMethod(
                noviznesek, [this] { noviznesek->setSelection(0, 20); }, Qt::QueuedConnection);
        return QObject::eventFilter(o, e);
    }

    std::optional<codelists::Izid> preveriCelico(codelists::Sifrant &s, int k, const QVariant &v) override
    {
        codelists::Izid izid;
        const int vrstica = s.trenutnaVrstica();
        const int grid = stolpecMreze(k);
        const QString delavec = poljeVrstice(s, vrstica, k, v, QStringLiteral("DELAVEC")).toString();
        for (const QString &m : odtegljaji::preveriCelico(grid, v, delavec, m_iskalnik))
            izid.zavrni(m);
        if (!izid.sprejeto)
            return izid;
        // Every save runs the row check: a new row once its four key values stand, an existing one always.
        const bool nova = s.model()->jeNova(vrstica);
        // A kind or recipient emptied in a stored row is the empty text, a value (see predShranjevanjem).
        const bool izpraznjeno = !nova && v.toString().isEmpty() && k >= 0 && k < s.rs()->fieldCount() &&
                                 prazenJeVrednost(s.rs()->field(k).name);
        auto vrednost = [&](const QString &ime) {
            const QVariant x = poljeVrstice(s, vrstica, k, v, ime);
            if (nova && x.isNull() && ime == QLatin1String("sifra"))
                return QVariant(Skp->currentText());
            if (izpraznjeno && x.isNull() && ime.compare(s.rs()->field(k).name, Qt::CaseInsensitive) == 0)
                return QVariant(QString(QLatin1String("")));
            return x;
        };
        if (nova) {
            for (const char *p : {"DELAVEC", "sifra", "prejemnik", "STEVILKA"})
                if (vrednost(QString::fromLatin1(p)).isNull())
                    return izid;
        }
        const Zavrnitev z = preveriVrstico(vrednost, m_iskalnik);
        if (z.zavrnjeno()) {
            s.sporoci(z.sporocilo, sp::OK | sp::Informacija, z.naslov);
            izid.sprejeto = false;
        }
        return izid;
    }

    // The kind and the recipient: emptied, they hold the empty text.
    static bool prazenJeVrednost(const QString &polje)
    {
        return polje.compare(QLatin1String("sifra"), Qt::CaseInsensitive) == 0 ||
               polje.compare(QLatin1String("prejemnik"), Qt::CaseInsensitive) == 0;
    }

    int stolpecMreze(int k) const
    {
        const codelists::Stolpec *o = m_okno->opis(k);
        if (!o)
            return -1;
        const auto &st = m_okno->nastavitve().stolpci;
        for (int i = 0; i < st.size(); ++i)
            if (st[i].polje == o->polje)
                return i;
        return -1;
    }

    // The names beside the codes come from the list query: a saved row (a new one with all its codes)
    // shows its names at once, not only when the window is opened again.
    void poShranjevanju(codelists::Sifrant &s, int) override
    {
        db::Recordset *rs = s.rs();
        const int i = rs ? rs->currentRowIndex() : -1;
        if (i < 0)
            return;
        rv::Session &ses = rv::Session::current();
        const struct {
            const char *koda, *naziv;
            db::Connection *cn;
            const char *sql;
        } imena[] = {
            {"delavec", "naz1", ses.cnRV.get(), "SELECT priimek, ime FROM sifzaposleni WHERE oznaka = ?"},
            {"sifra", "naz", ses.cnRV.get(), "SELECT naziv FROM odteg WHERE sifra = ?"},
            {"prejemnik", "naz2", ses.cnPartner.get(), "SELECT Naziv FROM partner WHERE idepa = ?"},
        };
        bool spremenjeno = false;
        for (const auto &m : imena) {
            const int koda = s.stolpec(QString::fromLatin1(m.koda)),
                      naziv = s.stolpec(QString::fromLatin1(m.naziv));
            if (koda < 0 || naziv < 0 || !m.cn)
                continue;
            QVariant ime;
            try {
                const auto r = m.cn->query(QString::fromLatin1(m.sql), {rs->value(koda)});
                if (!r.rows.isEmpty())
                    // Joined as the list query joins them: a missing part is an empty text.
                    ime = r.rows.first().size() > 1
                              ? QVariant(zubs::vNiz(r.rows.first()[0]) + QLatin1Char(' ') +
                                         zubs::vNiz(r.rows.first()[1]))
                              : r.rows.first()[0];
            } catch (const db::DbError &) {
                continue;
            }
            db::Recordset::Row &vrstica = rs->rowAt(i);
            vrstica.values.set(naziv, ime);
            vrstica.original.set(naziv, ime);
            spremenjeno = true;
        }
        if (spremenjeno)
            s.model()->osveziVrstico(s.trenutnaVrstica());
    }

    void predShranjevanjem(codelists::Sifrant &, db::Recordset &rs, bool nova, int k) override
    {
        // An emptied kind or recipient of a stored row holds the empty text, a value of its own:
        // whether it may stand empty the cell's look-up has decided.
        if (!nova && k >= 0 && k < rs.fieldCount() && rs.value(k).isNull() &&
            prazenJeVrednost(rs.field(k).name))
            rs.setValue(k, QString(QLatin1String("")));
        if (nova && rs.value(QStringLiteral("sifra")).isNull())
            rs.setValue(QStringLiteral("sifra"), Skp->currentText());
        if (rs.value(QStringLiteral("procent")).toString().trimmed().isEmpty())
            rs.setValue(QStringLiteral("procent"), 0);
        zapisiSledi(rs, nova);
    }

    bool insert(codelists::Sifrant &s) override
    {
        // A new row is begun over all rows: the filter goes, the option buttons stay.
        db::Recordset *rs = s.rs();
        if (rs && rs->isOpen() && !rs->filter().isEmpty()) {
            try {
                rs->setFilter(QString());
            } catch (const db::DbError &) {
            }
            s.model()->osvezi();
        }
        s.Novi();
        return true;
    }

    void gumbCelice(codelists::Sifrant &s, int k) override
    {
        switch (stolpecMreze(k)) {
        case Delavec:
            odpriIzbirnikCelice(s.Tabela, k, zaposleni, QStringLiteral("oznaka"), QStringLiteral("priimek"),
                                QStringLiteral("oznaka"));
            break;
        case Sifra:
            if (m_ponovnoVrste) {
                try {
                    vrste.requery();
                } catch (const db::DbError &) {
                }
                m_ponovnoVrste = false;
            }
            odpriIzbirnikCelice(s.Tabela, k, vrste, QStringLiteral("sifra"), QStringLiteral("Naziv"),
                                QStringLiteral("sifra"));
            break;
        case Prejemnik:
            odpriIzbirnikCelice(s.Tabela, k, partnerji, QStringLiteral("Šifra"), QStringLiteral("naziv"),
                                QStringLiteral("Šifra"));
            break;
        default:
            break;
        }
    }

    void spremeni()
    {
        const QString napaka = QStringLiteral("Napaka");
        if (!(odt->currentText() >= QStringLiteral(" "))) {
            m_okno->sporoci(QStringLiteral("Za akcijo je potreben vnos šifre odtegljaja!"), sp::OK, napaka);
            return;
        }
        if (!(pre->currentText() >= QStringLiteral(" "))) {
            m_okno->sporoci(QStringLiteral("Za akcijo je potreben vnos šifre prejemnika!"), sp::OK, napaka);
            return;
        }
        if (!(noviznesek->text() >= QStringLiteral(" "))) {
            m_okno->sporoci(QStringLiteral("Za akcijo je potreben vnos novega zneska!"), sp::OK, napaka);
            return;
        }
        const NovObrok o = beriNovObrok(noviznesek->text());
        if (o.izvenObsega) {
            m_okno->sporoci(obsegObroka, sp::OK | sp::Kriticno, napaka);
            return;
        }
        int n = 0;
        rv::Session &s = rv::Session::current();
        if (o.ok && o.znesek > 0 && s.cnRV) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            try {
                n = spremeniObroke(*s.cnRV, odt->currentText(), pre->currentText(), o.znesek,
                                   s.uporabnikZapis, QDateTime::currentDateTime());
            } catch (const db::DbError &e) {
                QApplication::restoreOverrideCursor();
                m_okno->sporoci(QStringLiteral("Obrokov ni bilo mogoče spremeniti.\r\n") + e.description(),
                                sp::OK | sp::Kriticno, napaka);
                return;
            }
            m_okno->ponovnoBeri();
            prikazi(izbrana());
            QApplication::restoreOverrideCursor();
        }
        m_okno->sporoci(QStringLiteral("Število spremenjenih obrokov:") + QString::number(n), sp::OK,
                        QStringLiteral("Opravilo je končano"));
    }

    QComboBox *Skp = nullptr;
    QPushButton *Command1 = nullptr;
    QRadioButton *Option1[3] = {};
    QComboBox *odt = nullptr;
    QComboBox *pre = nullptr;
    QLineEdit *noviznesek = nullptr;
    QPushButton *Command2 = nullptr;
    db::Recordset vrste, zaposleni, partnerji;

private:
    codelists::Sifrant *m_okno = nullptr;
    IskalnikEvidenc m_iskalnik;
    bool m_izbirnik = false;
    bool m_ponovnoVrste = false;
};

} // namespace

vodtegljaji::vodtegljaji(QWidget *parent)
    : codelists::Sifrant(nastavitveOdtegljajev(), std::make_unique<Odtegljaji>(), parent)
{
    auto *r = static_cast<Odtegljaji *>(razsiritev());
    Skp = r->Skp;
    Command1 = r->Command1;
    for (int i = 0; i < 3; ++i)
        Option1[i] = r->Option1[i];
    odt = r->odt;
    pre = r->pre;
    noviznesek = r->noviznesek;
    Command2 = r->Command2;
}

void vodtegljaji::prikazi(int izbira)
{
    static_cast<Odtegljaji *>(razsiritev())->prikazi(izbira);
}

void vodtegljaji::Command2_Click()
{
    static_cast<Odtegljaji *>(razsiritev())->spremeni();
}

} // namespace employees
