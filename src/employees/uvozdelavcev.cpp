#include "uvozdelavcev.h"

#include "IskalnikEvidenc.h"
#include "Izbirniki.h"
#include "Paths.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "ui/GridR.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace employees
{

namespace sp = rv::sporocilo;

uvozdelavcev::uvozdelavcev(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("uvozdelavcev"));
    setProperty("sekcijaForme", QStringLiteral("uvozdelavcev"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("UVOZ PODATKOV ZAPOSLENIH"));
    auto *lay = new QVBoxLayout(this);

    auto *f1 = new QGroupBox(QStringLiteral("Uvoz iz podjetja"), this);
    f1->setObjectName(QStringLiteral("Frame1"));
    auto *l1 = new QVBoxLayout(f1);
    Podjetje = new QComboBox(f1);
    Podjetje->setObjectName(QStringLiteral("Podjetje"));
    Podjetje->setMinimumWidth(360);
    l1->addWidget(Podjetje);
    Lcn = new QLabel(f1);
    Lcn->setObjectName(QStringLiteral("Lcn"));
    Lcn->setWordWrap(true);
    l1->addWidget(Lcn);
    lay->addWidget(f1);
    connect(Podjetje, &QComboBox::activated, this, [this](int i) { izberiPodjetje(i); });

    Framezap = new QGroupBox(QStringLiteral("Izbira zaposlenega za prenos"), this);
    Framezap->setObjectName(QStringLiteral("Framezap"));
    auto *g = new QGridLayout(Framezap);
    auto oznaka = [&](const QString &t, QWidget *w, int vrstica) {
        auto *l = new QLabel(t, Framezap);
        l->setBuddy(w);
        g->addWidget(l, vrstica, 0);
        g->addWidget(w, vrstica, 1);
    };
    auto *zap = new LookupCombo(Framezap);
    zap->setObjectName(QStringLiteral("Zap"));
    zap->setEditable(true);
    zap->setInsertPolicy(QComboBox::NoInsert);
    Zap = zap;
    oznaka(QStringLiteral("&Zaposleni:"), Zap, 0);
    NazivP = new QLabel(Framezap);
    NazivP->setObjectName(QStringLiteral("NazivP"));
    NazivP->setMinimumWidth(220);
    g->addWidget(NazivP, 0, 2);
    novizap = new QLineEdit(Framezap);
    novizap->setObjectName(QStringLiteral("novizap"));
    oznaka(QStringLiteral("&Nova številka:"), novizap, 1);
    auto *sm = new LookupCombo(Framezap);
    sm->setObjectName(QStringLiteral("strm"));
    sm->setEditable(true);
    sm->setInsertPolicy(QComboBox::NoInsert);
    strm = sm;
    oznaka(QStringLiteral("&Stroškovno mesto:"), strm, 2);
    Nazivstrm = new QLabel(Framezap);
    Nazivstrm->setObjectName(QStringLiteral("Nazivstrm"));
    g->addWidget(Nazivstrm, 2, 2);
    Check1 = new QCheckBox(QStringLiteral("&Tudi odtegljaji"), Framezap);
    Check1->setObjectName(QStringLiteral("Check1"));
    g->addWidget(Check1, 3, 1);
    auto datumPolje = [&](const char *ime) {
        auto *e = new QLineEdit(Framezap);
        e->setObjectName(QString::fromLatin1(ime));
        e->setInputMask(QStringLiteral("00.00.0000; "));
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
        return e;
    };
    Datumod = datumPolje("Datumod");
    oznaka(QStringLiteral("Dat&um Vstopa:"), Datumod, 4);
    mdatumiz = datumPolje("mdatumiz");
    oznaka(QStringLiteral("Datum &izstopa:"), mdatumiz, 5);
    auto *gumbi = new QHBoxLayout;
    Dodaj = new QPushButton(QStringLiteral("&V redu"), Framezap);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), Framezap);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    gumbi->addStretch(1);
    gumbi->addWidget(Dodaj);
    gumbi->addWidget(Preklici);
    g->addLayout(gumbi, 6, 0, 1, 3);
    g->setColumnStretch(2, 1);
    lay->addWidget(Framezap);
    Framezap->setEnabled(false);
    connect(Dodaj, &QPushButton::clicked, this, [this] { dodaj_Click(); });
    connect(Preklici, &QPushButton::clicked, this, [this] { close(); });
    connect(zap, &LookupCombo::dropDown, this, [this] { izbirnik(Zap); });
    connect(sm, &LookupCombo::dropDown, this, [this] { izbirnik(strm); });
    // A combo holds the focus itself and hands keys to its line edit past any filter there.
    for (QWidget *w :
         {static_cast<QWidget *>(Zap), static_cast<QWidget *>(strm), static_cast<QWidget *>(Zap->lineEdit()),
          static_cast<QWidget *>(novizap), static_cast<QWidget *>(strm->lineEdit()),
          static_cast<QWidget *>(Datumod), static_cast<QWidget *>(mdatumiz), static_cast<QWidget *>(Check1)})
        w->installEventFilter(this);

    Napolnipodjetja();
    const QDate danes = QDate::currentDate();
    mdatumiz->setText(
        QDate(danes.year(), danes.month(), 1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    Datumod->setText(QDate(danes.year(), danes.month(), 1).toString(QStringLiteral("dd.MM.yyyy")));
    try {
        if (db::Connection *cn = rv::Session::current().cnZub.get())
            m_nalogi.open(zub::seznamNalogovSql(), cn, db::adLockReadOnly, db::adCmdText);
    } catch (const db::DbError &) {
    }
    zub::citajFormo(this, false);
    Podjetje->setCurrentIndex(-1);
    resize(sizeHint().expandedTo(QSize(560, 0)));
}

uvozdelavcev::~uvozdelavcev() = default;

int uvozdelavcev::sporoci(const QString &besedilo, int gumbi, const QString &naslov)
{
    return sp::pokazi(besedilo, gumbi, naslov, this);
}

void uvozdelavcev::Napolnipodjetja()
{
    Podjetje->clear();
    m_podjetja = napolniPodjetja(paths::programFolder());
    for (const PodjetjeVira &p : m_podjetja)
        Podjetje->addItem(p.ime);
}

void uvozdelavcev::izberiPodjetje(int i)
{
    if (i < 0 || i >= m_podjetja.size())
        return;
    // A password of the connection string is never shown.
    Lcn->setText(skrijGeslo(m_podjetja[i].povezava));
    if (Framezap->isEnabled() || m_vir) {
        m_zaposleni.close();
        m_vir.reset();
        Framezap->setEnabled(false);
    }
    try {
        m_vir = std::make_unique<db::Connection>();
        m_vir->open(m_podjetja[i].povezava);
    } catch (const db::DbError &e) {
        m_vir.reset();
        sporoci(QStringLiteral("Baze izbranega podjetja ni mogoče odpreti.\r\n") + e.description(),
                sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
        return;
    }
    odpribaze();
}

void uvozdelavcev::odpribaze()
{
    if (!m_vir)
        return;
    try {
        m_zaposleni.open(
            QStringLiteral("Select oznaka AS Oznaka , Priimek , Ime FROM sifzaposleni where aktiven"),
            m_vir.get(), db::adLockReadOnly, db::adCmdText);
    } catch (const db::DbError &e) {
        sporoci(QStringLiteral("Zaposlenih izbranega podjetja ni mogoče prebrati.\r\n") + e.description(),
                sp::OK | sp::Kriticno, QStringLiteral("Napaka"));
        return;
    }
    Framezap->setEnabled(true);
}

void uvozdelavcev::izbirnik(QComboBox *c)
{
    m_izbirnik = true;
    if (c == Zap)
        odpriIzbirnik(c, m_zaposleni, QStringLiteral("priimek"), QStringLiteral("Oznaka"));
    else
        odpriIzbirnik(c, m_nalogi, QStringLiteral("nalog"), QStringLiteral("Nalog"));
}

bool uvozdelavcev::preveriZap()
{
    const QString t = Zap->currentText();
    if (praznoPolje(t)) {
        sporoci(QStringLiteral("Izberi številko zaposlenega!"), sp::OK | sp::Kriticno,
                QStringLiteral("Napaka"));
        return false;
    }
    std::optional<QString> ime;
    try {
        if (m_vir)
            ime = zub::imeZaposlenega(*m_vir, t);
    } catch (const db::DbError &) {
    }
    if (!ime) {
        sporoci(QStringLiteral("Zaposlenega s tako številko ni v šifrantu!"), sp::OK | sp::Kriticno,
                QStringLiteral("Napaka"));
        return false;
    }
    NazivP->setText(*ime);
    return true;
}

bool uvozdelavcev::preveriNovizap()
{
    if (praznoPolje(novizap->text())) {
        sporoci(QStringLiteral("Številka zaposlenega ne sme biti prazna!"), sp::OK | sp::Kriticno,
                QStringLiteral("Napaka"));
        return false;
    }
    IskalnikEvidenc isk;
    if (isk.najdi(QStringLiteral("najdiZaposlenega"), novizap->text())) {
        sporoci(QStringLiteral("Zaposleni s tako številko že obstaja v šifrantu!"), sp::OK | sp::Kriticno,
                QStringLiteral("Napaka"));
        return false;
    }
    return true;
}

bool uvozdelavcev::preveriStrm()
{
    if (praznoPolje(strm->currentText())) {
        strm->setEditText(QString());
        Nazivstrm->clear();
        return true;
    }
    IskalnikEvidenc isk;
    if (!isk.najdi(QStringLiteral("najdiNalog"), strm->currentText()))
        return false;
    Nazivstrm->setText(isk.vrednost(QStringLiteral("najdiNalog"), QStringLiteral("opis")).toString());
    return true;
}

QDate uvozdelavcev::datum(QLineEdit *e) const
{
    return zub::beriDatum(e->displayText(), zub::Dopolnitev::Da);
}

bool uvozdelavcev::preveriDatum(QLineEdit *e)
{
    const QString t = zub::dopolniDatum(e->displayText());
    if (t.isEmpty()) {
        e->clear();
        return true;
    }
    const QDate d = zub::beriDatum(t, zub::Dopolnitev::Ne);
    if (!d.isValid()) {
        QApplication::beep();
        return false;
    }
    e->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

bool uvozdelavcev::eventFilter(QObject *o, QEvent *e)
{
    // The combo and its line edit are one field.
    if (o == Zap)
        o = Zap->lineEdit();
    else if (o == strm)
        o = strm->lineEdit();
    if (e->type() == QEvent::FocusIn) {
        if (o == Zap->lineEdit() || o == strm->lineEdit())
            m_izbirnik = false;
        if (o == Datumod || o == mdatumiz) {
            auto *d = static_cast<QLineEdit *>(o);
            QMetaObject::invokeMethod(
                d, [d] { d->setSelection(0, 10); }, Qt::QueuedConnection);
        }
    }
    // Another window or a message box taking the focus is no leaving of the field.
    const bool zapusca = e->type() == QEvent::FocusOut &&
                         static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason &&
                         static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason;
    if (zapusca && !m_preverjam && !m_izbirnik && !GridR::instance().isVisible() && isVisible() &&
        !(QApplication::focusWidget() == Preklici)) {
        m_preverjam = true;
        QWidget *w = static_cast<QWidget *>(o);
        bool ok = true;
        if (o == Zap->lineEdit())
            ok = preveriZap();
        else if (o == novizap)
            ok = preveriNovizap();
        else if (o == strm->lineEdit())
            ok = preveriStrm();
        else if (o == Datumod || o == mdatumiz)
            ok = preveriDatum(static_cast<QLineEdit *>(o));
        if (!ok)
            w->setFocus();
        m_preverjam = false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RWINI1::posljiTipke(QStringLiteral("{tab}"));
            return true;
        }
        const bool combo = o == Zap->lineEdit() || o == strm->lineEdit();
        if (combo && (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
            izbirnik(o == Zap->lineEdit() ? Zap : strm);
            return true;
        }
        if (!combo && k->key() == Qt::Key_Down) {
            RWINI1::posljiTipke(QStringLiteral("{tab}"));
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            RWINI1::posljiTipke(QStringLiteral("+{tab}"));
            return true;
        }
        const QString t = k->text();
        if (combo && t.size() == 1 && t[0].unicode() > 'Z' && t.toUpper() != t) {
            static_cast<QLineEdit *>(o)->insert(t.toUpper());
            return true;
        }
        if ((o == Datumod || o == mdatumiz) && t == QLatin1String(",")) {
            QKeyEvent pika(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
            QApplication::sendEvent(o, &pika);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void uvozdelavcev::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void uvozdelavcev::mouseDoubleClickEvent(QMouseEvent *)
{
    zub::citajFormo(this, true);
    Podjetje->setCurrentIndex(-1);
}

void uvozdelavcev::pocisti()
{
    Zap->setEditText(QString());
    NazivP->clear();
    novizap->clear();
    strm->setEditText(QString());
    Nazivstrm->clear();
    zub::shraniFormo(this);
}

void uvozdelavcev::dodaj_Click()
{
    const QString napaka = QStringLiteral("Napaka");
    m_preverjam = true;
    struct Konec {
        bool &b;
        ~Konec() { b = false; }
    } konec{m_preverjam};
    const QDate vstop = datum(Datumod);
    if (!vstop.isValid()) {
        QApplication::beep();
        sporoci(QStringLiteral("Datum vstopa ne sme biti prazen!"), sp::OK | sp::Kriticno, napaka);
        Datumod->setFocus();
        return;
    }
    if (praznoPolje(Zap->currentText())) {
        QApplication::beep();
        sporoci(QStringLiteral("Izberi zaposlenega za prenos!"), sp::OK | sp::Kriticno, napaka);
        Zap->setFocus();
        return;
    }
    if (praznoPolje(novizap->text())) {
        QApplication::beep();
        sporoci(QStringLiteral("Številka zaposlenega ne sme biti prazna!"), sp::OK | sp::Kriticno, napaka);
        novizap->setFocus();
        return;
    }
    const int odg =
        sporoci(QStringLiteral("Podatki zaposlenega ") + NazivP->text() +
                    QStringLiteral(" se bodo avtomatsko prenesli na novo številko. Res želite izvršiti "
                                   "to akcijo?"),
                sp::OKPreklici | sp::Vprasanje, QStringLiteral("Pozor!"));
    rv::Session &s = rv::Session::current();
    if (odg == sp::Ok && m_vir && s.cnRV) {
        ZahtevaPrenosa z;
        z.zap = Zap->currentText();
        z.novizap = novizap->text();
        z.strm = strm->currentText();
        z.vstop = vstop;
        z.izstop = datum(mdatumiz);
        z.odtegljaji = Check1->isChecked();
        z.uporabnik = s.uporabnikZapis;
        z.cas = QDateTime::currentDateTime();
        IzidPrenosaZaposlenega izid;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            izid = prenesiZaposlenega(*m_vir, *s.cnRV, z);
        } catch (const db::DbError &e) {
            QApplication::restoreOverrideCursor();
            sporoci(QStringLiteral("Prenos ni uspel; podatki obeh podjetij so ostali nespremenjeni.\r\n") +
                        e.description(),
                    sp::OK | sp::Kriticno, napaka);
            return;
        }
        QApplication::restoreOverrideCursor();
        if (!izid.opravljeno()) {
            // The checks made when the boxes were left no longer hold: nothing was written.
            // The refusal names the box to go back to.
            sp::pokaziIzid(izid, this);
            sp::naPolje(izid, this);
            return;
        }
        for (const rv::Izid::Sporocilo &o : izid.sporocila) {
            // A code the operator is asked to mend beeps before its warning.
            constexpr int znak = 0x70; // the icon's bits of the buttons and icon
            if ((o.gumbi & znak) == rv::sporocilo::Opozorilo)
                QApplication::beep();
            sporoci(o.besedilo, o.gumbi, o.naslov);
        }
    }
    pocisti();
}

void uvozdelavcev::closeEvent(QCloseEvent *e)
{
    m_zaposleni.close();
    m_vir.reset();
    Podjetje->setCurrentIndex(-1);
    e->accept();
}

} // namespace employees
