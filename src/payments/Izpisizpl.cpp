#include "Izpisizpl.h"

#include "Izbirniki.h"
#include "ObrazecSP.h"
#include "Okna.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace payments
{

namespace
{

QLineEdit *izplDatum(QWidget *oce, const char *ime)
{
    auto *e = new QLineEdit(oce);
    e->setObjectName(QString::fromLatin1(ime));
    rv::ui::oblikujDatumskoPolje(e);
    return e;
}

} // namespace

Izpisizpl::Izpisizpl(QWidget *parent) : QWidget(parent)
{
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    setObjectName(QStringLiteral("Izpisizpl"));
    setWindowTitle(QStringLiteral("IZPIS IZPLAČILNIH LIST"));
    setAttribute(Qt::WA_DeleteOnClose);
    rv::Session &s = rv::Session::current();

    auto *fDatum = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    auto *hd = new QHBoxLayout(fDatum);
    Datumod = izplDatum(fDatum, "Datumod");
    Datumdo = izplDatum(fDatum, "Datumdo");
    Datumdo->hide();
    hd->addWidget(Datumod);
    hd->addStretch();
    auto *fIzpl = new QGroupBox(QStringLiteral("Izplačilo dne:"), this);
    auto *hi = new QHBoxLayout(fIzpl);
    mdatumizpl = izplDatum(fIzpl, "mdatumizpl");
    hi->addWidget(mdatumizpl);
    hi->addStretch();

    // The lists of the employee and cost-centre pickers.
    try {
        if (s.cnRV)
            m_seznamZap.open(zub::seznamZaposlenihSql(), s.cnRV.get());
        if (s.cnZub)
            m_seznamStrm.open(zub::seznamNalogovSql(), s.cnZub.get());
    } catch (const db::DbError &) {
        // Without its lists a picker is empty; the window still opens.
    }
    const QStringList zaposleni, nalogi;
    auto obseg = [this](const QString &naslov, const QString &ime, const QStringList &seznam,
                        QComboBox **kombo, QLabel **napis) {
        auto *f = new QGroupBox(naslov, this);
        auto *g = new QGridLayout(f);
        for (int i = 0; i < 2; ++i) {
            auto *c = new LookupCombo(f);
            kombo[i] = c;
            kombo[i]->setObjectName(QStringLiteral("%1_%2").arg(ime).arg(i));
            kombo[i]->addItems(seznam);
            connect(c, &LookupCombo::dropDown, this, [this, c] {
                const bool zaposleni = c == Zap[0] || c == Zap[1];
                employees::odpriIzbirnik(c, zaposleni ? m_seznamZap : m_seznamStrm,
                                         zaposleni ? QStringLiteral("Številka") : QStringLiteral("nalog"));
            });
            kombo[i]->setMinimumWidth(kombo[i]->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10 +
                                      40);
            kombo[i]->installEventFilter(this);
            kombo[i]->lineEdit()->installEventFilter(this);
            napis[i] = new QLabel(f);
            napis[i]->setMinimumWidth(200);
            g->addWidget(kombo[i], i, 0);
            g->addWidget(napis[i], i, 1);
        }
        return f;
    };
    QGroupBox *fZap = obseg(QStringLiteral("Zaposleni:"), QStringLiteral("Zap"), zaposleni, Zap, NazivP);
    QGroupBox *fStrm =
        obseg(QStringLiteral("Stroškovno mesto:"), QStringLiteral("strm"), nalogi, strm, Nazivstrm);
    for (int i = 0; i < 2; ++i) {
        NazivP[i]->setObjectName(QStringLiteral("NazivP_%1").arg(i));
        Nazivstrm[i]->setObjectName(QStringLiteral("Nazivstrm_%1").arg(i));
        // The names of the chosen employee and cost centre beside their codes.
        connect(Zap[i], &QComboBox::currentTextChanged, this, [this, i](const QString &t) {
            rv::Session &s = rv::Session::current();
            NazivP[i]->setText(s.cnRV ? zub::imeZaposlenega(*s.cnRV, t).value_or(QString()) : QString());
        });
        connect(strm[i], &QComboBox::currentTextChanged, this, [this, i](const QString &t) {
            rv::Session &s = rv::Session::current();
            QString opis;
            try {
                if (s.cnZub)
                    opis = zub::opisNaloga(*s.cnZub, t).value_or(QString());
            } catch (const db::DbError &) {
                // An unknown or unreadable code shows no name.
            }
            Nazivstrm[i]->setText(opis);
        });
    }

    auto *fSort = new QGroupBox(QStringLiteral("Sort:"), this);
    auto *hs = new QHBoxLayout(fSort);
    const char *napisi[] = {"Naziv", "Številka", "Strm,naziv", "Strm,številka"};
    for (int i = 0; i < 4; ++i) {
        Opsort[i] = new QRadioButton(QString::fromUtf8(napisi[i]), fSort);
        Opsort[i]->setObjectName(QStringLiteral("Opsort_%1").arg(i));
        hs->addWidget(Opsort[i]);
    }
    Opsort[0]->setChecked(true);
    Check1 = new QCheckBox(QStringLiteral("Padajoče"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    ChkZASEBNIK = new QCheckBox(QStringLiteral("Tudi zasebnik"), this);
    ChkZASEBNIK->setObjectName(QStringLiteral("ChkZASEBNIK"));

    Dodaj = new QPushButton(QStringLiteral("&V redu"), this);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    sp = new QPushButton(QStringLiteral("&Obrazec za s.p."), this);
    sp->setObjectName(QStringLiteral("sp"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    rv::ui::oznaciPreklic(Preklici);
    connect(Dodaj, &QPushButton::clicked, this, &Izpisizpl::dodaj_Click);
    connect(sp, &QPushButton::clicked, this, &Izpisizpl::sp_Click);
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);

    auto *zgoraj = new QHBoxLayout;
    zgoraj->addWidget(fDatum);
    zgoraj->addWidget(fIzpl);
    auto *moznosti = new QHBoxLayout;
    moznosti->addWidget(Check1);
    moznosti->addWidget(ChkZASEBNIK);
    moznosti->addStretch();
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    for (QPushButton *b : {Dodaj, sp, Preklici})
        gumbi->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(zgoraj);
    v->addWidget(fZap);
    v->addWidget(fStrm);
    v->addWidget(fSort);
    v->addLayout(moznosti);
    v->addLayout(gumbi);
    Datumod->installEventFilter(this);
    // Every date box of the dialog keeps the rules of all date boxes (a remembered date is
    // selected on entry, so a typed one replaces it); they act before the dialog's own keys.
    for (QLineEdit *d : {Datumod, Datumdo, mdatumizpl})
        rv::ui::nadzorujDatum(d, Preklici);

    // Up and Down move between the fields wherever the focus is (the code boxes take Down for their lists).
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && w->window() == window())
            w->installEventFilter(this);

    zub::citajFormo(this, false);
    preberiObracun();
}

void Izpisizpl::preberiObracun()
{
    const QDate d = zubs::parseDate(Datumod->text().trimmed());
    rv::Session &s = rv::Session::current();
    if (!d.isValid() || !s.cnRV)
        return;
    const auto r =
        s.cnRV->query(QStringLiteral("SELECT datumi, TIP, opis FROM datumobr WHERE datumo = ?"), {d});
    if (r.rows.isEmpty()) {
        mdatumizpl->clear();
        m_opis = QStringLiteral(" ");
        m_tip = QStringLiteral("P");
        return;
    }
    const auto &v = r.rows.first();
    mdatumizpl->setText(zubs::formatDate(zubs::parseDate(zubs::vNiz(v[0]).left(10))));
    m_tip = zubs::vNiz(v[1]);
    m_opis = zubs::vNiz(v[2]);
}

IzbiraIzplacilnih Izpisizpl::izbira() const
{
    IzbiraIzplacilnih iz;
    iz.datumo = zubs::parseDate(Datumod->text().trimmed());
    iz.tip = m_tip;
    iz.opis = m_opis;
    iz.datumIzpl = mdatumizpl->text();
    iz.zapOd = Zap[0]->currentText();
    iz.zapDo = Zap[1]->currentText();
    iz.strmOd = strm[0]->currentText();
    iz.strmDo = strm[1]->currentText();
    for (int i = 0; i < 4; ++i)
        if (Opsort[i]->isChecked())
            iz.sort = i;
    iz.padajoce = Check1->isChecked();
    iz.zasebnik = ChkZASEBNIK->isChecked();
    return iz;
}

bool Izpisizpl::obdobje(const IzbiraIzplacilnih &iz)
{
    if (!iz.datumo.isValid()) {
        QApplication::beep();
        Datumod->setFocus();
        return false;
    }
    return true;
}

void Izpisizpl::dodaj_Click()
{
    const IzbiraIzplacilnih iz = izbira();
    if (!obdobje(iz))
        return;
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{.izpis = QStringLiteral("POR_izpl"),
                                               .par = parametriIzplacilnih(iz),
                                               .vsakaNaSvojoStran = true});
    zub::shraniFormo(this);
    close();
}

void Izpisizpl::sp_Click()
{
    // The window stays for the command's length (its progress window lets events through); the program's end
    // waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    IzbiraIzplacilnih iz = izbira();
    if (!obdobje(iz))
        return;
    rv::Session &s = rv::Session::current();
    const auto r =
        s.cnRV->query(QStringLiteral("SELECT datumi, opis, tip FROM datumobr WHERE datumo = ?"), {iz.datumo})
            .rows;
    if (r.isEmpty()) {
        rv::sporocilo::pokazi(QStringLiteral("Na ta datum ni obračuna!"), rv::sporocilo::OK,
                              QStringLiteral("Napaka"), this);
        Datumod->setFocus();
        return;
    }
    iz.tip = zubs::vNiz(r.first()[2]);
    const QDate datumi = zubs::parseDate(zubs::vNiz(r.first()[0]).left(10));
    const QVariantList par =
        parametriObrazcaSP(iz, r.first()[1], datumi.isValid() ? QVariant(datumi) : QVariant());
    zubs::uraVklop();
    std::unique_ptr<db::Recordset> obrazec;
    try {
        obrazec = sestaviRSsp(s.cnRVshape ? *s.cnRVshape : *s.cnRV, par, iz.tip, s.zaokrObrazec);
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        rv::sporocilo::pokazi(rv::sporocilo::opisNapake(e.description()),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    zubs::uraIzklop();
    // The report window shares the records while it prints them.
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{.izpis = QStringLiteral("POR_spizpl"),
                                               .par = par,
                                               .zapis = std::move(obrazec),
                                               .vsakaNaSvojoStran = true});
    zub::shraniFormo(this);
    close();
}

bool Izpisizpl::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)
            for (QComboBox *c : {Zap[0], Zap[1], strm[0], strm[1]})
                if (o == c || o == c->lineEdit()) {
                    c->showPopup();
                    return true;
                }
        const bool polje = o == Datumod || qobject_cast<QComboBox *>(o) ||
                           (o->parent() && qobject_cast<QComboBox *>(o->parent()));
        if (polje && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        if (rv::ui::premakniFokus(k, false))
            return true;
    } else if (e->type() == QEvent::FocusOut && o == Datumod) {
        // The date box's rules have completed the date by now.
        preberiObracun();
    }
    return QWidget::eventFilter(o, e);
}

void Izpisizpl::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QWidget::mouseDoubleClickEvent(e);
}

} // namespace payments
