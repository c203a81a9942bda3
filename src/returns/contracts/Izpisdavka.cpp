#include "Izpisdavka.h"

#include "DavekRazredi.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "frmOTISK.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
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

namespace returns
{

namespace
{

QLineEdit *datumDavka(QWidget *lastnik, const char *ime)
{
    auto *e = new QLineEdit(lastnik);
    e->setObjectName(QString::fromLatin1(ime));
    e->setInputMask(QStringLiteral("99.99.9999; "));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    return e;
}

QDate datumBesedila(const QString &t)
{
    return QDate::fromString(zub::dopolniDatum(t), QStringLiteral("d.M.yyyy"));
}

} // namespace

Izpisdavka::Izpisdavka(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Izpisdavka"));
    setWindowTitle(QStringLiteral("IZPIS OBRAČUNA DAVKA NA IZPLAČANE Salarion"));
    setAttribute(Qt::WA_DeleteOnClose);
    rv::Session &s = rv::Session::current();

    auto *okvirDatum = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    auto *dl = new QHBoxLayout(okvirDatum);
    Datumod = datumDavka(okvirDatum, "Datumod");
    Datumdo = datumDavka(okvirDatum, "Datumdo");
    dl->addWidget(Datumod);
    dl->addWidget(Datumdo);
    dl->addStretch();
    auto *okvirIzpl = new QGroupBox(QStringLiteral("Izplačilo dne:"), this);
    auto *il = new QHBoxLayout(okvirIzpl);
    mdatumizpl = datumDavka(okvirIzpl, "mdatumizpl");
    il->addWidget(mdatumizpl);
    il->addStretch();

    QStringList zaposleni, nalogi;
    for (const auto &r :
         s.cnRV
             ->query(QStringLiteral(
                 "Select oznaka AS Številka , Priimek , Ime FROM sifzaposleni ORDER BY oznaka"))
             .rows)
        zaposleni << r[0].toString();
    try {
        for (const auto &r :
             s.cnRV->query(QStringLiteral("Select Nalog,Opis FROM nalogi ORDER BY Nalog")).rows)
            nalogi << r[0].toString();
    } catch (const db::DbError &) {
        // A company without cost centres lists none.
    }
    auto obseg = [&](const QString &naslov, QComboBox **box, QLabel **naziv, const char *imeBox,
                     const char *imeNaziv, const QStringList &seznam) {
        auto *g = new QGroupBox(naslov, this);
        auto *gl = new QGridLayout(g);
        for (int i = 0; i < 2; ++i) {
            box[i] = new QComboBox(g);
            box[i]->setObjectName(QString::fromLatin1(imeBox));
            box[i]->setProperty(zub::lastnostIndeks, i);
            box[i]->setEditable(true);
            box[i]->setInsertPolicy(QComboBox::NoInsert);
            box[i]->addItem(QString());
            box[i]->addItems(seznam);
            box[i]->setFixedWidth(110);
            box[i]->installEventFilter(this);
            box[i]->lineEdit()->installEventFilter(this);
            naziv[i] = new QLabel(g);
            naziv[i]->setObjectName(QString::fromLatin1(imeNaziv));
            naziv[i]->setProperty(zub::lastnostIndeks, i);
            naziv[i]->setFrameShape(QFrame::Box);
            naziv[i]->setMinimumWidth(230);
            gl->addWidget(box[i], i, 0);
            gl->addWidget(naziv[i], i, 1);
        }
        box[1]->setEnabled(false);
        return g;
    };
    QGroupBox *okvirZap = obseg(QStringLiteral("Zaposleni:"), Zap, NazivP, "Zap", "NazivP", zaposleni);
    QGroupBox *okvirStrm =
        obseg(QStringLiteral("Stroškovno mesto:"), strm, Nazivstrm, "strm", "Nazivstrm", nalogi);

    auto *okvirSort = new QGroupBox(QStringLiteral("Sort:"), this);
    auto *sl = new QHBoxLayout(okvirSort);
    Opsort[0] = new QRadioButton(QStringLiteral("Naziv"), okvirSort);
    Opsort[1] = new QRadioButton(QStringLiteral("Številka"), okvirSort);
    for (int i = 0; i < 2; ++i) {
        Opsort[i]->setObjectName(QStringLiteral("Opsort"));
        Opsort[i]->setProperty(zub::lastnostIndeks, i);
        sl->addWidget(Opsort[i]);
    }
    Check1 = new QCheckBox(QStringLiteral("Padajoče"), okvirSort);
    Check1->setObjectName(QStringLiteral("Check1"));
    sl->addWidget(Check1);
    sl->addStretch();

    Dodaj = new QPushButton(QStringLiteral("&V redu"), this);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    connect(Dodaj, &QPushButton::clicked, this, [this] { dodaj_Click(); });
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);
    for (QLineEdit *e : {Datumod, mdatumizpl})
        e->installEventFilter(this);

    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(Dodaj);
    gumbi->addWidget(Preklici);
    auto *glavni = new QVBoxLayout(this);
    auto *datumi = new QHBoxLayout;
    datumi->addWidget(okvirDatum);
    datumi->addWidget(okvirIzpl);
    glavni->addLayout(datumi);
    glavni->addWidget(okvirZap);
    glavni->addWidget(okvirStrm);
    glavni->addWidget(okvirSort);
    glavni->addLayout(gumbi);

    zub::citajFormo(this, false);
    Zap[1]->setEnabled(Zap[0]->currentText() > QStringLiteral(" "));
    strm[1]->setEnabled(strm[0]->currentText() > QStringLiteral(" "));
    preberiObracun();
}

void Izpisdavka::preberiObracun()
{
    const QDate d = datumBesedila(Datumod->text());
    if (!d.isValid())
        return;
    const auto r = rv::Session::current()
                       .cnRV->query(QStringLiteral("Select datumi, tip FROM datumobr where datumo = ?"), {d})
                       .rows;
    if (r.isEmpty()) {
        mdatumizpl->clear();
        m_tip = QStringLiteral("P");
        return;
    }
    QDate izpl = r.first()[0].toDate();
    if (!izpl.isValid())
        izpl = QDate::fromString(r.first()[0].toString().left(10), Qt::ISODate);
    if (izpl.isValid())
        mdatumizpl->setText(izpl.toString(QStringLiteral("dd.MM.yyyy")));
    else
        mdatumizpl->clear();
    m_tip = zubs::vNiz(r.first()[1]);
}

bool Izpisdavka::preveriDatum(QLineEdit *box)
{
    const QString dop = zub::dopolniDatum(box->text());
    if (QString(dop).remove(QLatin1Char('.')).trimmed().isEmpty())
        return true;
    const QDate d = QDate::fromString(dop, QStringLiteral("d.M.yyyy"));
    if (!d.isValid()) {
        QApplication::beep();
        return false;
    }
    box->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

bool Izpisdavka::preveriObseg(int i, bool zaposleni)
{
    QComboBox **box = zaposleni ? Zap : strm;
    QLabel **naziv = zaposleni ? NazivP : Nazivstrm;
    const QString t = box[i]->currentText();
    if (!(t > QStringLiteral(" "))) {
        box[1]->setEditText(QString());
        naziv[1]->clear();
        if (i == 0) {
            naziv[0]->clear();
            box[1]->setEnabled(false);
        }
        return true;
    }
    rv::Session &s = rv::Session::current();
    const auto r =
        zaposleni
            ? s.cnRV->query(QStringLiteral("SELECT priimek, ime FROM sifzaposleni WHERE oznaka = ?"), {t})
                  .rows
            : s.cnRV->query(QStringLiteral("SELECT opis FROM nalogi WHERE nalog = ?"), {t}).rows;
    if (r.isEmpty())
        return false;
    naziv[i]->setText(zaposleni ? zubs::vNiz(r[0][0]) + QLatin1Char(' ') + zubs::vNiz(r[0][1])
                                : zubs::vNiz(r[0][0]));
    if (i == 0)
        box[1]->setEnabled(true);
    return !(i == 1 && t < box[0]->currentText());
}

bool Izpisdavka::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if ((o == Datumod || o == mdatumizpl) && k->text() == QStringLiteral(",")) {
            static_cast<QLineEdit *>(o)->insert(QStringLiteral("."));
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && (o == Datumod || o == mdatumizpl)) {
        auto *box = static_cast<QLineEdit *>(o);
        QTimer::singleShot(0, box, [box] { box->setSelection(0, 10); });
    } else if (e->type() == QEvent::FocusOut && isVisible() && QApplication::focusWidget() != Preklici) {
        if (o == Datumod || o == mdatumizpl) {
            auto *box = static_cast<QLineEdit *>(o);
            const bool ok = preveriDatum(box);
            if (box == Datumod)
                preberiObracun();
            if (!ok)
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
        } else {
            for (int i = 0; i < 2; ++i)
                for (bool zap : {true, false}) {
                    QComboBox *c = zap ? Zap[i] : strm[i];
                    // The combo box holds the focus for its line edit; it alone validates.
                    if (o == c && !preveriObseg(i, zap))
                        QTimer::singleShot(0, c, [c] { c->setFocus(); });
                }
        }
    }
    return QWidget::eventFilter(o, e);
}

void Izpisdavka::mouseDoubleClickEvent(QMouseEvent *)
{
    zub::citajFormo(this, true);
    preberiObracun();
}

void Izpisdavka::dodaj_Click()
{
    const QDate od = datumBesedila(Datumod->text());
    if (!od.isValid()) {
        QApplication::beep();
        Datumod->setFocus();
        return;
    }
    rv::Session &s = rv::Session::current();
    s.odDatuma = od;
    const QDate doD = datumBesedila(Datumdo->text());
    s.doDatuma = doD.isValid() ? doD : QDate(1899, 12, 30);
    IzbiraDavka iz;
    iz.datumod = od;
    iz.mdatumizpl = mdatumizpl->displayText();
    iz.zapOd = Zap[0]->currentText();
    iz.zapDo = Zap[1]->currentText();
    iz.strmOd = strm[0]->currentText();
    iz.strmDo = strm[1]->currentText();
    iz.ureditev = Opsort[0]->isChecked() ? 0 : Opsort[1]->isChecked() ? 1 : -1;
    iz.padajoce = Check1->isChecked();
    const QVariantList par = parDavka(iz);
    VhodDavka v;
    v.pogoj = par[1].toString().mid(1);
    v.tipObracuna = m_tip;
    v.jeEUR = s.jeEUR;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = sestaviRS(*(s.cnRVshape ? s.cnRVshape : s.cnRV), v);
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        rv::sporocilo::napaka(e.number(), e.source(), e.description(), this);
        return;
    }
    QApplication::restoreOverrideCursor();
    reporting::frmOTISK &tisk = reporting::frmOTISK::okno();
    rs->setParent(&tisk);
    tisk.Rs0 = rs.release();
    reporting::frmOTISK::izpisi(QStringLiteral("POR_obrdavka"), par, false);
    zub::shraniFormo(this);
    close();
}

} // namespace returns
