#include "TemeljnicaOkna.h"

#include "Izbirniki.h"
#include "Okna.h"
#include "PrenosGK.h"
#include "Session.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/PrikazIzida.h"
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
#include <QTimer>
#include <QVBoxLayout>

namespace payments
{

std::unique_ptr<db::Recordset> temeljnicaRs(const QList<VrsticaTemeljnice> &vrstice)
{
    auto rs = std::make_unique<db::Recordset>();
    rs->appendField(QStringLiteral("Zap"), ado::adVarWChar, 2);
    rs->appendField(QStringLiteral("Sifra"), ado::adVarWChar, 2);
    rs->appendField(QStringLiteral("Datum"), ado::adDate);
    rs->appendField(QStringLiteral("opis"), ado::adVarWChar, 30);
    rs->appendField(QStringLiteral("Konto"), ado::adVarWChar, 8);
    rs->appendField(QStringLiteral("STRM"), ado::adVarWChar, 15);
    rs->appendField(QStringLiteral("Breme"), ado::adCurrency);
    rs->appendField(QStringLiteral("Dobro"), ado::adCurrency);
    rs->appendField(QStringLiteral("Idepa"), ado::adVarWChar, 8);
    rs->appendField(QStringLiteral("Stevdok"), ado::adVarWChar, 14);
    rs->openFabricated();
    for (const VrsticaTemeljnice &v : vrstice) {
        rs->addNew();
        rs->setValue(QStringLiteral("Zap"), v.zap);
        rs->setValue(QStringLiteral("Sifra"), v.sifra);
        rs->setValue(QStringLiteral("Datum"), v.datum);
        rs->setValue(QStringLiteral("opis"), v.opis);
        rs->setValue(QStringLiteral("Konto"), v.konto);
        rs->setValue(QStringLiteral("STRM"), v.strm);
        rs->setValue(QStringLiteral("Breme"), v.breme);
        rs->setValue(QStringLiteral("Dobro"), v.dobro);
        rs->setValue(QStringLiteral("Idepa"), v.idepa);
        rs->setValue(QStringLiteral("Stevdok"), v.stevdok);
        rs->update();
    }
    return rs;
}

namespace
{

template <class T> T *temIme(T *w, const char *ime)
{
    w->setObjectName(QString::fromLatin1(ime));
    return w;
}

} // namespace

Izpis_tem::Izpis_tem(QWidget *parent) : QWidget(parent)
{
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    setObjectName(QStringLiteral("Izpis_tem"));
    setWindowTitle(QStringLiteral("PRIPRAVA TEMELJNICE "));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *fDatum = temIme(new QGroupBox(QStringLiteral("Obračun dne:"), this), "Frame7");
    auto *hd = new QHBoxLayout(fDatum);
    Datumdo = rv::ui::datumskoPolje(fDatum, QStringLiteral("Datumdo"));
    hd->addWidget(Datumdo);
    auto *fVsebina = temIme(new QGroupBox(QStringLiteral("Vsebina"), this), "Frame3");
    auto *hv = new QHBoxLayout(fVsebina);
    Option4 = temIme(new QRadioButton(QStringLiteral("Plače"), fVsebina), "Option4");
    Option3 = temIme(new QRadioButton(QStringLiteral("Pokojn."), fVsebina), "Option3");
    Option1 = temIme(new QRadioButton(QStringLiteral("Izravnava"), fVsebina), "Option1");
    Option2 = temIme(new QRadioButton(QStringLiteral("Zasebnik"), fVsebina), "Option2");
    Option4->setChecked(true);
    for (QRadioButton *r : {Option4, Option3, Option1, Option2})
        hv->addWidget(r);
    vpjisorazmerno = temIme(new QCheckBox(QStringLiteral("Sorazm.vp"), this), "vpjisorazmerno");
    Dodatkisorazmerno = temIme(new QCheckBox(QStringLiteral("Sorazm.dod."), this), "Dodatkisorazmerno");
    Prispevkisorazmerno = temIme(new QCheckBox(QStringLiteral("Sorazm.prisp."), this), "Prispevkisorazmerno");
    podelavcih = temIme(new QCheckBox(QStringLiteral("Po delavcih"), this), "podelavcih");
    postrm = temIme(new QCheckBox(QStringLiteral("Po Strm"), this), "postrm");
    postrm->setChecked(true);
    Preklici = temIme(new QPushButton(QStringLiteral("&Prekliči"), this), "Preklici");
    Dodaj = temIme(new QPushButton(QStringLiteral("&Izpis"), this), "Dodaj");
    prenesi = temIme(new QPushButton(QStringLiteral("P&renos v Glavno knjigo"), this), "prenesi");
    rv::ui::oznaciPreklic(Preklici);
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);
    connect(Dodaj, &QPushButton::clicked, this, &Izpis_tem::dodaj_Click);
    connect(prenesi, &QPushButton::clicked, this, &Izpis_tem::prenesi_Click);

    auto *v = new QVBoxLayout(this);
    auto *zg = new QHBoxLayout;
    zg->addWidget(fDatum);
    zg->addWidget(fVsebina);
    v->addLayout(zg);
    auto *moz = new QHBoxLayout;
    for (QCheckBox *c : {vpjisorazmerno, Dodatkisorazmerno, Prispevkisorazmerno, podelavcih, postrm})
        moz->addWidget(c);
    v->addLayout(moz);
    auto *gumbi = new QHBoxLayout;
    gumbi->addWidget(Preklici);
    gumbi->addStretch();
    gumbi->addWidget(Dodaj);
    gumbi->addWidget(prenesi);
    v->addLayout(gumbi);
    // The run date keeps the rules of every date box.
    rv::ui::nadzorujDatum(Datumdo, Preklici);
    // Up and Down move between the fields wherever the focus is.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus && w->window() == window())
            w->installEventFilter(this);
    zub::citajFormo(this, false);
}

bool Izpis_tem::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        // Enter on the first two contents moves on as well.
        const bool enter = o == Option4 || o == Option3;
        if (rv::ui::premakniFokus(static_cast<QKeyEvent *>(e), enter))
            return true;
    }
    return QWidget::eventFilter(o, e);
}

void Izpis_tem::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    QWidget::mouseDoubleClickEvent(e);
}

void Izpis_tem::dodaj_Click()
{
    izpis(false);
}

void Izpis_tem::prenesi_Click()
{
    izpis(true);
}

void Izpis_tem::izpis(bool prenos)
{
    // The window stays for the command's length (events go through it); the program's end waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    const QDate datum = zubs::parseDate(Datumdo->text().trimmed());
    if (!datum.isValid()) {
        QApplication::beep();
        Datumdo->setFocus();
        return;
    }
    rv::Session &s = rv::Session::current();
    db::Connection &cn = s.cnRVshape ? *s.cnRVshape : *s.cnRV;
    QString porocilo = QStringLiteral("POR_temeljnica");
    QVariantList par(3);
    zubs::uraVklop();
    try {
        if (Option3->isChecked() || Option1->isChecked()) {
            zadnja = Option3->isChecked() ? sestaviTemeljnicoPok(cn, datum)
                                          : sestaviTemeljnico39(cn, datum, postrm->isChecked());
            if (Option3->isChecked())
                porocilo = QStringLiteral("POR_tempok");
            par[0] = QStringLiteral("Na dan: ") + Datumdo->text() +
                     QStringLiteral("   \r\nUreditev po:  kontu\r\n");
            par[2] = QStringLiteral("konto, strm");
        } else {
            IzbiraTemeljnice iz;
            iz.datum = datum;
            iz.vpSorazmerno = vpjisorazmerno->isChecked();
            iz.dodatkiSorazmerno = Dodatkisorazmerno->isChecked();
            iz.prispevkiSorazmerno = Prispevkisorazmerno->isChecked();
            iz.poDelavcih = podelavcih->isChecked();
            iz.poStrm = postrm->isChecked();
            iz.zasebnik = Option2->isChecked();
            zadnja = sestaviTemeljnico(cn, iz);
            par[0] = naslovTemeljnice(Datumdo->text(), datum, zadnja.tip, zadnja.opis);
        }
    } catch (const db::DbError &e) {
        zadnja = Temeljnica();
        static_cast<rv::Izid &>(zadnja) =
            rv::Izid::neuspel(e.description(), QStringLiteral("Napaka"), rv::sporocilo::Kriticno);
    }
    zubs::uraIzklop();
    if (!zadnja.opravljeno()) {
        rv::sporocilo::pokaziIzid(zadnja, this);
        return;
    }
    zub::shraniFormo(this);
    if (prenos) {
        const FrmGKPREN::Vhod vhod{zadnja.vrstice};
        QWidget *p = app::Okna::odpri(QStringLiteral("FrmGKPREN"), vhod);
        if (!p) {
            auto *nov = new FrmGKPREN;
            nov->sprejmi(vhod);
            nov->show();
            p = nov;
        }
        p->raise();
        return;
    }
    app::Okna::odpri(QStringLiteral("frmOTISK"),
                     reporting::frmOTISK::Vhod{porocilo, par, temeljnicaRs(zadnja.vrstice)});
    close();
}

void FrmGKPREN::sprejmi(const Vhod &vhod)
{
    RSg = vhod.vrstice;
}

FrmGKPREN::FrmGKPREN(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGKPREN"));
    setWindowTitle(QStringLiteral("Prenos v glavno knjigo"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *f = temIme(new QGroupBox(QStringLiteral("Podatki za glavno knjigo"), this), "Frame2");
    auto *g = new QHBoxLayout(f);
    Temelj = temIme(new LookupCombo(f), "Temelj");
    connect(Temelj, &LookupCombo::dropDown, this, &FrmGKPREN::odpriTemeljnice);
    Datumdok = rv::ui::datumskoPolje(f, QStringLiteral("Datumdok"));
    Datumdok->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    g->addWidget(temIme(new QLabel(QStringLiteral("Temeljnica:"), f), "Label1"));
    g->addWidget(Temelj);
    g->addWidget(temIme(new QLabel(QStringLiteral("Datum:"), f), "Label2"));
    g->addWidget(Datumdok);
    OKButton = temIme(new QPushButton(QStringLiteral("PRENOS"), this), "OKButton");
    CancelButton = temIme(new QPushButton(QStringLiteral("Prekliči"), this), "CancelButton");
    rv::ui::oznaciPreklic(CancelButton);
    connect(OKButton, &QPushButton::clicked, this, &FrmGKPREN::okbutton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
    auto *gumbi = new QVBoxLayout;
    gumbi->addWidget(OKButton);
    gumbi->addWidget(CancelButton);
    auto *h = new QHBoxLayout(this);
    h->addWidget(f);
    h->addLayout(gumbi);
    Temelj->lineEdit()->installEventFilter(this);
    Datumdok->installEventFilter(this);
    rv::Session &s = rv::Session::current();
    try {
        m_gk = std::make_unique<db::Connection>();
        m_gk->open(s.iniGK);
        const auto r = m_gk->query(QStringLiteral("SELECT temeljnica FROM temelj ORDER BY temeljnica"));
        for (const auto &v : r.rows)
            Temelj->addItem(zubs::vNiz(v[0]));
        Temelj->setEditText(QString());
    } catch (const db::DbError &) {
        // Without the ledger the window opens with no vouchers to pick.
        m_gk.reset();
    }
}

FrmGKPREN::~FrmGKPREN() = default;

void FrmGKPREN::okbutton_Click()
{
    if (!m_gk) {
        rv::sporocilo::pokazi(QStringLiteral("Povezava z glavno knjigo ni odprta."), rv::sporocilo::OK,
                              QStringLiteral("Napaka"), this);
        return;
    }
    const IzidPrenosa i =
        prenesiVGlavnoKnjigo(*m_gk, RSg, Temelj->currentText(), zubs::parseDate(Datumdok->text().trimmed()),
                             rv::Session::current().jeEUR);
    rv::sporocilo::pokaziIzid(i, this);
    if (!i.opravljeno()) {
        rv::sporocilo::naPolje(i, this);
        return;
    }
    close();
}

void FrmGKPREN::odpriTemeljnice()
{
    if (!m_gk)
        return;
    try {
        m_temeljnice = std::make_unique<db::Recordset>();
        m_temeljnice->open(QStringLiteral("Select TEMELJNICA,OPIS,DATUM from TEMELJ "), m_gk.get());
    } catch (const db::DbError &) {
        m_temeljnice.reset();
        return;
    }
    employees::odpriIzbirnik(Temelj, *m_temeljnice, QStringLiteral("temeljnica"));
}

bool FrmGKPREN::datumVObdobju(const QDate &datum)
{
    return zub::preveriObdobje(datum, [this] {
        QList<zub::ObdobjeVrstica> out;
        if (m_gk)
            m_gk->queryCells(QStringLiteral("SELECT Datumod, Datumdo FROM obdobje"))
                .table.forEachRow([&](const db::Cell *v) {
                    out.append({v[0].toVariant(), v[1].toVariant()});
                });
        return out;
    });
}

bool FrmGKPREN::eventFilter(QObject *o, QEvent *e)
{
    if ((o == Temelj->lineEdit() || o == Datumdok) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        const QString t = k->text();
        if (o != Datumdok && t.size() == 1 && t.at(0).unicode() > 'Z' && t.toUpper() != t) {
            Temelj->lineEdit()->insert(t.toUpper());
            return true;
        }
    } else if (o == Datumdok && e->type() == QEvent::FocusIn) {
        // Selected on entry, not when the focus only comes back from another window.
        rv::ui::izberiObVstopu(Datumdok, 12);
    } else if (o == Datumdok && e->type() == QEvent::FocusOut) {
        const auto razlog = static_cast<QFocusEvent *>(e)->reason();
        // Leaving for "Prekliči" or another window checks nothing.
        if (razlog == Qt::ActiveWindowFocusReason || razlog == Qt::PopupFocusReason ||
            QApplication::focusWidget() == CancelButton)
            return QWidget::eventFilter(o, e);
        const QString t = zub::dopolniDatum(Datumdok->text());
        const QDate d = zubs::parseDate(t.trimmed());
        bool ostani = true;
        if (t.trimmed().isEmpty() || t.trimmed() == QLatin1String("..")) {
            // An empty box cannot be left; nothing is said.
        } else if (!d.isValid()) {
            QApplication::beep();
        } else {
            bool vObdobju = false;
            try {
                vObdobju = datumVObdobju(d);
            } catch (const db::DbError &) {
                // A ledger that cannot be read cannot confirm the date: it is refused as outside the period.
            }
            if (!vObdobju) {
                QApplication::beep();
                rv::sporocilo::pokazi(QStringLiteral("Datum ni znotraj knjžnega obdobja!"), rv::sporocilo::OK,
                                      QStringLiteral("Napačen datum"), this);
            } else {
                Datumdok->setText(t);
                ostani = false;
            }
        }
        if (ostani)
            QTimer::singleShot(0, Datumdok, [this] { Datumdok->setFocus(); });
    }
    return QWidget::eventFilter(o, e);
}

} // namespace payments
