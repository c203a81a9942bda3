#include "Obracun.h"

#include "Money.h"
#include "Session.h"
#include "calc/Dohodnina.h"
#include "calc/IzracunPlace.h"
#include "calc/Obracuni.h"
#include "db/AdoTypes.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/Frmstatus.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sp = rv::sporocilo;
// Named one by one: a batched build puts this file beside the data entry, whose
// namespace has a Zaposleni of its own.
using payroll::calc::brisiObracun;
using payroll::calc::imaKnjizeneOdtegljaje;
using payroll::calc::IzidTeka;
using payroll::calc::IzracunPlace;
using payroll::calc::NapakaIzracuna;
using payroll::calc::PovratniKlici;
using payroll::calc::pripis_akontacije;
using payroll::calc::spremeniDatumObracuna;
using payroll::calc::storno_pripisa;

namespace
{
db::Connection &cnRV()
{
    return *rv::Session::current().cnRV;
}

QString prikazDatuma(const QVariant &v)
{
    QDate d = v.toDate();
    if (!d.isValid())
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString prikazCasa(const QVariant &v)
{
    QDateTime t = v.toDateTime();
    if (!t.isValid())
        t = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : prikazDatuma(v);
}

QDate beriDatum(const QString &t)
{
    return zub::beriDatum(t, zub::Dopolnitev::Da);
}

QLineEdit *datumskoPolje(const QString &ime, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(ime);
    rv::ui::oblikujDatumskoPolje(e);
    return e;
}

bool prazno(const QLineEdit *e)
{
    QString t = e->displayText();
    t.remove(u' ');
    t.remove(u'.');
    return t.isEmpty();
}

// A date box that may stay empty: its date, Null when empty; a date that is no date is named in a
// message (the box and what it holds), takes the focus back and gives false: nothing is stored.
bool datumAliPrazno(QLineEdit *e, const QString &naziv, QVariant *v)
{
    if (prazno(e)) {
        *v = QVariant();
        return true;
    }
    const QDate d = zub::beriDatum(e->displayText(), zub::Dopolnitev::Ne);
    if (!d.isValid()) {
        sp::pokazi(QStringLiteral("Napačen datum!\r\n%1 %2").arg(naziv, e->displayText().trimmed()),
                   sp::OK | sp::Opozorilo, QStringLiteral("Napaka"), e->window());
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        return false;
    }
    *v = d;
    return true;
}

// Who works on the run elsewhere, as the operator reads it.
QString zasedenBesedilo(const QDate &d, const payroll::calc::ImetnikObracuna &im)
{
    QString t = QStringLiteral("Obračun ") + d.toString(QStringLiteral("dd.MM.yyyy")) +
                QStringLiteral(" izračunava uporabnik ") +
                (im.uporabnik.isEmpty() ? QStringLiteral("(neznan)") : im.uporabnik) +
                QStringLiteral(" na drugi delovni postaji");
    if (im.od.isValid())
        t += QStringLiteral(" od ") + im.od.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return t + QLatin1Char('.');
}

QVariant znesekPolja(QLineEdit *e)
{
    Money m;
    return Money::parse(e->text(), &m) ? QVariant(m.toDouble()) : QVariant();
}
} // namespace

Obracun::Obracun(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Obracun"));
    setWindowTitle(QStringLiteral("Obračuni"));
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    auto *glavni = new QVBoxLayout(this);

    Tabela = new QTableWidget(this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setColumnCount(11);
    Tabela->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Tip"), QStringLiteral("Opis"),
                                       QStringLiteral("Točka"), QStringLiteral("Min. plača"),
                                       QStringLiteral("Ur"), QStringLiteral("Predobračun"),
                                       QStringLiteral("Obračunan"), QStringLiteral("Obračunal"),
                                       QStringLiteral("Izplačilo"), QStringLiteral("Plačilo prisp.")});
    Tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabela->verticalHeader()->hide();
    glavni->addWidget(Tabela, 1);

    auto *nov = new QGroupBox(QStringLiteral("Obračun"), this);
    auto *f = new QGridLayout(nov);
    txtDatumo = datumskoPolje(QStringLiteral("txtDatumo"), nov);
    cboTip = new QComboBox(nov);
    cboTip->setObjectName(QStringLiteral("cboTip"));
    cboTip->addItems({QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("R"),
                      QStringLiteral("D")});
    txtTocka = new QLineEdit(QStringLiteral("1"), nov);
    txtTocka->setObjectName(QStringLiteral("txtTocka"));
    txtOpis = new QLineEdit(nov);
    txtOpis->setObjectName(QStringLiteral("txtOpis"));
    txtOpis->setMaxLength(50);
    txtMp = new QLineEdit(nov);
    txtMp->setObjectName(QStringLiteral("txtMp"));
    txtPppm = new QLineEdit(nov);
    txtPppm->setObjectName(QStringLiteral("txtPppm"));
    txtPredobracun = datumskoPolje(QStringLiteral("txtPredobracun"), nov);
    txtDatumi = datumskoPolje(QStringLiteral("txtDatumi"), nov);
    txtDatump = datumskoPolje(QStringLiteral("txtDatump"), nov);
    chkOdtegljaji = new QCheckBox(QStringLiteral("&Knjiži odtegljaje"), nov);
    chkOdtegljaji->setObjectName(QStringLiteral("chkOdtegljaji"));
    chkOdtegljaji->setChecked(true);
    auto oznaka = [&](const QString &t, QWidget *w, int r, int c) {
        auto *l = new QLabel(t, nov);
        l->setBuddy(w);
        f->addWidget(l, r, c);
        f->addWidget(w, r, c + 1);
    };
    oznaka(QStringLiteral("D&atum:"), txtDatumo, 0, 0);
    oznaka(QStringLiteral("&Tip:"), cboTip, 0, 2);
    oznaka(QStringLiteral("&Vrednost točke:"), txtTocka, 0, 4);
    oznaka(QStringLiteral("O&pis:"), txtOpis, 1, 0);
    oznaka(QStringLiteral("Minimalna p&lača:"), txtMp, 1, 2);
    oznaka(QStringLiteral("&Ur v mesecu:"), txtPppm, 1, 4);
    oznaka(QStringLiteral("Pr&edobračun:"), txtPredobracun, 2, 0);
    oznaka(QStringLiteral("Datum izplačila:"), txtDatumi, 2, 2);
    oznaka(QStringLiteral("Datum plačila prispevkov:"), txtDatump, 2, 4);
    f->addWidget(chkOdtegljaji, 3, 0, 1, 2);
    auto gumb = [&](const QString &ime, const QString &napis, QWidget *p) {
        auto *b = new QPushButton(napis, p);
        b->setObjectName(ime);
        return b;
    };
    cmdDodaj = gumb(QStringLiteral("cmdDodaj"), QStringLiteral("&Dodaj obračun"), nov);
    cmdBrisi = gumb(QStringLiteral("cmdBrisi"), QStringLiteral("&Briši obračun"), nov);
    cmdDatum = gumb(QStringLiteral("cmdDatum"), QStringLiteral("Spremeni datu&m"), nov);
    cmdDatumi = gumb(QStringLiteral("cmdDatumi"), QStringLiteral("S&hrani datuma izplačila"), nov);
    auto *vrstaGumbov = new QHBoxLayout;
    vrstaGumbov->addWidget(cmdDodaj);
    vrstaGumbov->addWidget(cmdBrisi);
    vrstaGumbov->addWidget(cmdDatum);
    vrstaGumbov->addWidget(cmdDatumi);
    vrstaGumbov->addStretch();
    f->addLayout(vrstaGumbov, 4, 0, 1, 6);
    glavni->addWidget(nov);

    auto *izr = new QGroupBox(QStringLiteral("Izračun"), this);
    auto *g = new QGridLayout(izr);
    cboOd = new QComboBox(izr);
    cboOd->setObjectName(QStringLiteral("cboOd"));
    cboOd->setEditable(true);
    cboDo = new QComboBox(izr);
    cboDo->setObjectName(QStringLiteral("cboDo"));
    cboDo->setEditable(true);
    auto *lOd = new QLabel(QStringLiteral("&Od zaposlenega:"), izr);
    lOd->setBuddy(cboOd);
    auto *lDo = new QLabel(QStringLiteral("Do zaposle&nega:"), izr);
    lDo->setBuddy(cboDo);
    g->addWidget(lOd, 0, 0);
    g->addWidget(cboOd, 0, 1);
    g->addWidget(lDo, 0, 2);
    g->addWidget(cboDo, 0, 3);
    chkMin = new QCheckBox(QStringLiteral("&Razlika do minimalne plače"), izr);
    chkMin->setObjectName(QStringLiteral("chkMin"));
    g->addWidget(chkMin, 1, 0, 1, 2);
    cmdObracun = gumb(QStringLiteral("cmdObracun"), QStringLiteral("Obra&čunaj"), izr);
    cmdStorno = gumb(QStringLiteral("cmdStorno"), QStringLiteral("&Storno obračuna"), izr);
    cmdDodatki = gumb(QStringLiteral("cmdDodatki"), QStringLiteral("Obračun dodatkov"), izr);
    cmdPripis = gumb(QStringLiteral("cmdPripis"), QStringLiteral("Pr&ipis akontacije"), izr);
    cmdStornoPripisa = gumb(QStringLiteral("cmdStornoPripisa"), QStringLiteral("Storno pripisa"), izr);
    cmdZapri = gumb(QStringLiteral("cmdZapri"), QStringLiteral("&Zapri"), this);
    auto *g2 = new QHBoxLayout;
    for (QPushButton *b : {cmdObracun, cmdStorno, cmdDodatki, cmdPripis, cmdStornoPripisa})
        g2->addWidget(b);
    g2->addStretch();
    g->addLayout(g2, 2, 0, 1, 4);
    glavni->addWidget(izr);
    auto *spodaj = new QHBoxLayout;
    spodaj->addStretch();
    spodaj->addWidget(cmdZapri);
    glavni->addLayout(spodaj);

    connect(cmdDodaj, &QPushButton::clicked, this, &Obracun::dodaj);
    connect(cmdBrisi, &QPushButton::clicked, this, &Obracun::brisi);
    connect(cmdDatum, &QPushButton::clicked, this, &Obracun::spremeniDatum);
    connect(cmdDatumi, &QPushButton::clicked, this, &Obracun::shraniDatuma);
    connect(cmdObracun, &QPushButton::clicked, this, [this] { obracunaj(Delo::Obracun); });
    connect(cmdStorno, &QPushButton::clicked, this, [this] { obracunaj(Delo::Storno); });
    connect(cmdDodatki, &QPushButton::clicked, this, [this] { obracunaj(Delo::Dodatki); });
    connect(cmdPripis, &QPushButton::clicked, this, [this] { pripis(false); });
    connect(cmdStornoPripisa, &QPushButton::clicked, this, [this] { pripis(true); });
    connect(cmdZapri, &QPushButton::clicked, this, &QWidget::close);

    for (QWidget *w : std::initializer_list<QWidget *>{txtDatumo, cboTip, txtTocka, txtOpis, txtMp, txtPppm,
                                                       txtPredobracun, txtDatumi, txtDatump, chkOdtegljaji,
                                                       cboOd, cboDo, chkMin})
        w->installEventFilter(this);
    for (QComboBox *c : {cboOd, cboDo})
        c->lineEdit()->installEventFilter(this);

    // A new run typed over the selected one does not take that run's deductions box (an advance's
    // unticked box would silently leave the salary run without its deductions).
    connect(chkOdtegljaji, &QCheckBox::clicked, this, [this] { m_odtegljajiRocno = true; });
    connect(txtDatumo, &QLineEdit::textEdited, this, [this] {
        if (!m_prikazanIzbrani)
            return;
        m_prikazanIzbrani = false;
        if (!m_odtegljajiRocno)
            chkOdtegljaji->setChecked(true);
    });

    connect(Tabela, &QTableWidget::currentCellChanged, this, [this](int vrsta, int, int prej, int) {
        if (vrsta != prej)
            prikaziIzbrani();
    });

    resize(900, 640);
    if (rv::Session::hasCurrent() && rv::Session::current().cnRV) {
        osvezi();
        napolniZaposlene();
        // The range and the options of a calculation earlier today come back.
        zub::citajFormo(this, false);
        // The run's own boxes stay those of the selected run.
        prikaziIzbrani();
    }
}

// Enter in a box or on a tick box moves on to the next control, as Tab does. A date box selects
// its date on entry and keeps the focus, with a beep, while it holds a date that is no date.
bool Obracun::eventFilter(QObject *o, QEvent *e)
{
    const bool datumsko = o == txtDatumo || o == txtPredobracun || o == txtDatumi || o == txtDatump;
    if (datumsko && e->type() == QEvent::FocusIn) {
        rv::ui::izberiObVstopu(static_cast<QLineEdit *>(o), 10);
    } else if (datumsko && e->type() == QEvent::FocusOut) {
        auto *polje = static_cast<QLineEdit *>(o);
        if (rv::ui::odhodPreveri(e, cmdZapri) &&
            rv::ui::dopolniDatumskoPolje(polje) == rv::ui::StanjeDatuma::Napaka) {
            QApplication::beep();
            rv::ui::vrniFokus(polje);
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void Obracun::napolniZaposlene()
{
    const auto r =
        cnRV().query(QStringLiteral("SELECT oznaka FROM sifzaposleni WHERE aktiven <> 0 ORDER BY oznaka"));
    cboOd->clear();
    cboDo->clear();
    for (const auto &v : r.rows) {
        cboOd->addItem(v[0].toString());
        cboDo->addItem(v[0].toString());
    }
    cboOd->setCurrentIndex(cboOd->count() ? 0 : -1);
    cboDo->setCurrentIndex(cboDo->count() - 1);
}

void Obracun::osvezi()
{
    const QDate izbran = izbraniDatum();
    const auto r = cnRV().query(
        QStringLiteral("SELECT datumo, TIP, opis, tocka, mp, pppm, predobracun, status, uporabnik, "
                       "datum_spremembe, datumi, datump FROM datumobr ORDER BY datumo"));
    Tabela->setRowCount(int(r.rows.size()));
    for (int i = 0; i < r.rows.size(); ++i) {
        const auto &v = r.rows[i];
        const bool obracunan = v[7].toString() == QLatin1String("O");
        const QStringList celice = {prikazDatuma(v[0]),
                                    v[1].toString(),
                                    v[2].toString(),
                                    Money::fromVariant(v[3]).format(4),
                                    Money::fromVariant(v[4]).format(2),
                                    v[5].isNull() ? QString() : QString::number(v[5].toDouble()),
                                    prikazDatuma(v[6]),
                                    obracunan ? QStringLiteral("Da") : QStringLiteral("Ne"),
                                    obracunan ? v[8].toString() + QLatin1Char(' ') + prikazCasa(v[9])
                                              : QString(),
                                    prikazDatuma(v[10]),
                                    prikazDatuma(v[11])};
        for (int c = 0; c < celice.size(); ++c)
            Tabela->setItem(i, c, new QTableWidgetItem(celice[c]));
    }
    Tabela->resizeColumnsToContents();
    if (izbran.isValid())
        izberi(izbran);
    else if (Tabela->rowCount())
        Tabela->selectRow(Tabela->rowCount() - 1);
    // The same row may now hold another run, or the same run new values.
    prikaziIzbrani();
}

void Obracun::prikaziIzbrani()
{
    const QDate d = izbraniDatum();
    if (!d.isValid())
        return;
    QVariantList v;
    try {
        const auto r =
            cnRV().query(QStringLiteral("SELECT TIP, tocka, opis, mp, pppm, predobracun, odtegljaji, "
                                        "datumi, datump FROM datumobr WHERE datumo = ?"),
                         {d});
        if (r.rows.isEmpty())
            return;
        for (const QVariant &x : r.rows.first())
            v.append(x);
    } catch (const db::DbError &) {
        return; // the boxes keep what they show
    }
    auto znesek = [](const QVariant &x, int decimalk) {
        return x.isNull() ? QString() : Money::fromVariant(x).format(decimalk);
    };
    txtDatumo->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    cboTip->setCurrentText(v[0].toString());
    txtTocka->setText(v[1].isNull() ? QStringLiteral("1") : znesek(v[1], 4));
    txtOpis->setText(v[2].toString());
    txtMp->setText(znesek(v[3], 2));
    txtPppm->setText(v[4].isNull() ? QString() : QString::number(v[4].toDouble()));
    txtPredobracun->setText(prikazDatuma(v[5]));
    chkOdtegljaji->setChecked(v[6].toString() != QLatin1String("N"));
    txtDatumi->setText(prikazDatuma(v[7]));
    txtDatump->setText(prikazDatuma(v[8]));
    m_prikazanIzbrani = true;
    m_odtegljajiRocno = false;
}

QDate Obracun::izbraniDatum() const
{
    const int r = Tabela->currentRow();
    if (r < 0 || !Tabela->item(r, 0))
        return {};
    return beriDatum(Tabela->item(r, 0)->text());
}

void Obracun::izberi(const QDate &datumo)
{
    const QString t = datumo.toString(QStringLiteral("dd.MM.yyyy"));
    for (int i = 0; i < Tabela->rowCount(); ++i)
        if (Tabela->item(i, 0)->text() == t) {
            Tabela->selectRow(i);
            Tabela->setCurrentCell(i, 0);
            return;
        }
}

void Obracun::dodaj()
{
    const QDate d = beriDatum(txtDatumo->text());
    if (!d.isValid()) {
        sp::pokazi(QStringLiteral("Napačen datum!"), sp::OK | sp::Opozorilo, QStringLiteral("Napaka"), this);
        txtDatumo->setFocus();
        return;
    }
    Money tocka;
    if (!Money::parse(txtTocka->text().isEmpty() ? QStringLiteral("1") : txtTocka->text(), &tocka)) {
        sp::pokazi(QStringLiteral("Napačna vrednost točke!"), sp::OK | sp::Opozorilo,
                   QStringLiteral("Napaka"), this);
        txtTocka->setFocus();
        return;
    }
    if (cnRV().scalar(QStringLiteral("SELECT COUNT(*) FROM datumobr WHERE datumo = ?"), {d}).toLongLong() >
        0) {
        sp::pokazi(QStringLiteral("Obračun s tem datumom že obstaja!"), sp::OK | sp::Opozorilo,
                   QStringLiteral("Napaka"), this);
        return;
    }
    const QDate pred = beriDatum(txtPredobracun->text());
    QVariant datumi, datump;
    if (!datumAliPrazno(txtDatumi, QStringLiteral("Datum izplačila:"), &datumi) ||
        !datumAliPrazno(txtDatump, QStringLiteral("Datum plačila prispevkov:"), &datump))
        return;
    try {
        cnRV().execute(
            QStringLiteral(
                "INSERT INTO datumobr (datumo, TIP, tocka, opis, mp, pppm, predobracun, nacindoh, "
                "odtegljaji, indeksref, datumi, datump) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
            {d, cboTip->currentText(), tocka.toDouble(), txtOpis->text(), znesekPolja(txtMp),
             znesekPolja(txtPppm), pred.isValid() ? QVariant(pred) : QVariant(),
             payroll::calc::nacinDohodnine(cboTip->currentText()),
             chkOdtegljaji->isChecked() ? QStringLiteral("D") : QStringLiteral("N"), datumi, datump});
    } catch (const db::DbError &e) {
        sp::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    osvezi();
    izberi(d);
}

void Obracun::brisi()
{
    const QDate d = izbraniDatum();
    if (!d.isValid())
        return;
    if (imaKnjizeneOdtegljaje(cnRV(), d)) {
        sp::pokazi(QStringLiteral("Obračun ima knjižene odtegljaje. Pred brisanjem ga stornirajte!"),
                   sp::OK | sp::Opozorilo, QStringLiteral("Napaka"), this);
        return;
    }
    if (sp::pokazi(QStringLiteral("Res želite brisati obračun ") + d.toString(QStringLiteral("dd.MM.yyyy")) +
                       QStringLiteral(" z vsemi podatki?"),
                   sp::DaNe | sp::Opozorilo | sp::DrugiPrivzet, QStringLiteral("Pozor!"), this) != sp::Da)
        return;
    try {
        brisiObracun(cnRV(), d);
    } catch (const db::DbError &e) {
        sp::napaka(e.number(), e.source(), e.description(), this);
    }
    osvezi();
}

void Obracun::spremeniDatum()
{
    const QDate stari = izbraniDatum();
    if (!stari.isValid())
        return;
    const QDate novi = beriDatum(sp::vnos(QStringLiteral("Nov datum obračuna (dd.mm.llll):"),
                                          QStringLiteral("Datum obračuna"),
                                          stari.toString(QStringLiteral("dd.MM.yyyy")), this));
    if (!novi.isValid() || novi == stari)
        return;
    const int odg = sp::pokazi(QStringLiteral("Prenesem tudi podatke obračuna na nov datum?"),
                               sp::DaNePreklici | sp::Vprasanje, QStringLiteral("Datum obračuna"), this);
    if (odg == sp::Preklici)
        return;
    try {
        spremeniDatumObracuna(cnRV(), stari, novi, odg == sp::Da);
    } catch (const NapakaIzracuna &e) {
        sp::pokazi(e.opis(), sp::OK | sp::Opozorilo, QStringLiteral("Napaka"), this);
        return;
    } catch (const db::DbError &e) {
        sp::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    osvezi();
    izberi(novi);
}

// The payout and payment dates of the selected run, also after its calculation: nothing calculated
// depends on them, and a bureau moves the payout when the bank day moves. An empty box leaves its
// date as it is.
void Obracun::shraniDatuma()
{
    const QDate d = izbraniDatum();
    if (!d.isValid()) {
        sp::pokazi(QStringLiteral("Na ta datum ni obračuna!"), sp::OK, QStringLiteral("Napaka"), this);
        return;
    }
    QVariant datumi, datump;
    if (!datumAliPrazno(txtDatumi, QStringLiteral("Datum izplačila:"), &datumi) ||
        !datumAliPrazno(txtDatump, QStringLiteral("Datum plačila prispevkov:"), &datump))
        return;
    if (datumi.isNull() && datump.isNull()) {
        QApplication::beep();
        txtDatumi->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        if (!datumi.isNull())
            cnRV().execute(QStringLiteral("UPDATE datumobr SET datumi = ? WHERE datumo = ?"), {datumi, d});
        if (!datump.isNull())
            cnRV().execute(QStringLiteral("UPDATE datumobr SET datump = ? WHERE datumo = ?"), {datump, d});
    } catch (const db::DbError &e) {
        sp::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    osvezi();
    izberi(d);
}

void Obracun::obracunaj(Delo delo)
{
    const bool storno = delo == Delo::Storno;
    const QDate d = izbraniDatum();
    if (!d.isValid()) {
        sp::pokazi(QStringLiteral("Na ta datum ni obračuna!"), sp::OK, QStringLiteral("Napaka"), this);
        return;
    }
    rv::Session &s = rv::Session::current();
    const QString naslov = (storno                  ? QStringLiteral("Storno obračuna ")
                            : delo == Delo::Dodatki ? QStringLiteral("Obračun dodatkov ")
                                                    : QStringLiteral("Obračun ")) +
                           d.toString(QStringLiteral("dd.MM.yyyy"));
    // The window stays for the calculation's whole length (its progress window lets events
    // through); the program's end cancels it as "Prekini" does, between two employees. A second
    // press meanwhile starts nothing: the helper refuses it.
    const rv::Preklic preklic;
    auto posel = m_posel->zacni(naslov, preklic.prekinitev());
    if (!posel)
        return;
    IzracunPlace izr(cnRV(), s.zaokrZnesek, s.uporabnikZapis);
    izr.nastaviSteviloUr(s.iniStevilour.trimmed().toDouble() != 0);
    try {
        izr.pripravi(d, chkMin->isChecked());
    } catch (const NapakaIzracuna &e) {
        sp::pokazi(e.opis(), sp::OK, QStringLiteral("Napaka"), this);
        return;
    } catch (const db::DbError &e) {
        sp::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    const QString od = cboOd->currentText().trimmed(), do_ = cboDo->currentText().trimmed();

    // The progress window follows a list of the employees the loop walks.
    db::Recordset seznam;
    seznam.appendField(QStringLiteral("oznaka"), ado::adVarWChar, 10);
    seznam.openFabricated();
    for (const payroll::calc::Zaposleni &z : izr.zaposleni(od, do_)) {
        seznam.addNew();
        seznam.setValue(QStringLiteral("oznaka"), z.oznaka);
        seznam.update();
    }
    if (seznam.recordCount())
        seznam.moveFirst();
    // The calculation's own window and cancel, whatever another window starts meanwhile.
    Frmstatus st(nullptr, preklic);
    st.setRs(&seznam);
    st.setWindowTitle(naslov);
    st.Label2->setVisible(false);
    st.Label3->setVisible(false);
    st.show();

    PovratniKlici k;
    // The walk stops at once when told so: what it leaves is the cancel's, not its end's.
    k.prekinjeno = [&posel, preklic = st.preklic()] {
        if (!preklic.zahtevan())
            return false;
        posel->prekinjeno();
        return true;
    };
    bool prvi = true;
    k.napredek = [&](const QString &oznaka, int, int) {
        if (!prvi && !seznam.eof())
            seznam.moveNext();
        prvi = false;
        st.Label1->setText(QStringLiteral("Zaposleni: ") + oznaka);
        QApplication::processEvents();
    };
    k.napaka = [this](const QString &, const QString &opis) {
        return sp::pokazi(opis + QStringLiteral("\r\rNadaljujem z naslednjim zaposlenim?"),
                          sp::DaNe | sp::Kriticno, QStringLiteral("Napaka pri obračunu"), this) == sp::Da;
    };
    k.sporocilo = [this](const QString &besedilo, const QString &naslov) {
        sp::pokazi(besedilo, sp::OK | sp::Opozorilo, naslov, this);
    };
    k.zaseden = [&](const payroll::calc::ImetnikObracuna &im) {
        if (sp::pokazi(zasedenBesedilo(d, im) + QStringLiteral("\r\rPočakam, da konča?"),
                       sp::DaNe | sp::Vprasanje, windowTitle(), this) != sp::Da)
            return false;
        st.Label1->setText(QStringLiteral("Čakam: ") + zasedenBesedilo(d, im));
        return true;
    };
    k.cakam = [] { QApplication::processEvents(); };
    IzidTeka izid;
    try {
        izid = storno                  ? izr.storniraj(od, do_, k)
               : delo == Delo::Dodatki ? izr.obracunajDodatke(od, do_, k)
                                       : izr.izracunaj(od, do_, k);
    } catch (const db::DbError &e) {
        st.hide();
        st.setRs(nullptr);
        sp::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    st.hide();
    st.setRs(nullptr);
    // The operator chose not to wait for the other workstation: nothing was done.
    if (izid.zaseden)
        return;
    zub::shraniFormo(this);
    osvezi();
    izberi(d);
    // Calculated are the employees the run had lines for; one walked without a line got nothing.
    QString konec = storno ? QStringLiteral("Storniranih zaposlenih: ") + QString::number(izid.obdelanih)
                           : QStringLiteral("Obračunanih zaposlenih: ") + QString::number(izid.obracunanih);
    // A calculation that left the run unmarked says so and why, also where every employee went
    // through and only the run's last step (its log's copy back, the mark itself) failed.
    const bool neoznacen = delo == Delo::Obracun && !izid.oznacen;
    QString vzrok = izid.vzrok;
    if (vzrok.isEmpty() && izid.izbranih == 0)
        vzrok = QStringLiteral("v izbranem razponu ni zaposlenih");
    if (izid.ostalo() > 0) {
        // One message: how many were left, why, and that the run is not marked.
        konec += QStringLiteral(" od ") + QString::number(izid.izbranih) +
                 (storno ? QStringLiteral("\rNestorniranih zaposlenih: ")
                         : QStringLiteral("\rNeobračunanih zaposlenih: ")) +
                 QString::number(izid.ostalo());
    }
    if ((izid.ostalo() > 0 || neoznacen) && !vzrok.isEmpty())
        konec += QStringLiteral("\rVzrok: ") + vzrok;
    if (neoznacen)
        konec += QStringLiteral("\rObračun ni označen kot obračunan.");
    // Employees with lines in the run that the range left out are named: a range remembered from
    // another calculation would otherwise leave them unpaid without a word.
    const bool izven = delo == Delo::Obracun && !izid.izvenRazpona.isEmpty();
    if (izven)
        konec +=
            QStringLiteral("\rNeobračunani zaposleni z vrsticami v obračunu, izven izbranega razpona:\r") +
            izid.izvenRazpona.join(QLatin1Char('\r'));
    sp::pokazi(konec,
               izid.ostalo() > 0 || neoznacen || izven ? sp::OK | sp::Opozorilo : sp::OK | sp::Informacija,
               windowTitle(), this);
}

void Obracun::pripis(bool storno)
{
    const QDate d = izbraniDatum();
    if (!d.isValid())
        return;
    try {
        const int n = storno ? storno_pripisa(cnRV(), d) : pripis_akontacije(cnRV(), d);
        sp::pokazi((storno ? QStringLiteral("Odstranjenih vrstic akontacije: ")
                           : QStringLiteral("Pripisanih vrstic akontacije: ")) +
                       QString::number(n),
                   sp::OK | sp::Informacija, windowTitle(), this);
    } catch (const NapakaIzracuna &e) {
        sp::pokazi(e.opis(), sp::OK, QStringLiteral("Napaka"), this);
    } catch (const db::DbError &e) {
        sp::napaka(e.number(), e.source(), e.description(), this);
    }
}
