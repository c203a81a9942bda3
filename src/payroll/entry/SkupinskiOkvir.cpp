#include "SkupinskiOkvir.h"

#include "Session.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace payroll;

SkupinskiOkvir::SkupinskiOkvir(const Nastavitve &n, QWidget *parent) : QWidget(parent), m_n(n)
{
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    setWindowTitle(QString::fromUtf8(n.naslov));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont krepka = font();
    krepka.setBold(true);
    setFont(krepka);

    Frame3 = new QGroupBox(QStringLiteral("Zaposleni:"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *zl = new QGridLayout(Frame3);
    for (int i = 0; i < 2; ++i) {
        Zap[i] = new LookupCombo(Frame3);
        Zap[i]->setObjectName(QStringLiteral("Zap"));
        Zap[i]->setProperty(zub::lastnostIndeks, i);
        Zap[i]->setEditable(true);
        Zap[i]->setFixedWidth(110);
        Zap[i]->installEventFilter(this);
        Zap[i]->lineEdit()->installEventFilter(this);
        connect(Zap[i], &LookupCombo::dropDown, this, [this, i] { spustniZap(i); });
        NazivP[i] = new QLabel(Frame3);
        NazivP[i]->setObjectName(QStringLiteral("NazivP"));
        NazivP[i]->setProperty(zub::lastnostIndeks, i);
        NazivP[i]->setFrameShape(QFrame::Box);
        NazivP[i]->setMinimumWidth(230);
        zl->addWidget(Zap[i], i, 0);
        zl->addWidget(NazivP[i], i, 1);
    }

    Frame7 = new QGroupBox(QStringLiteral("Datum Obračuna :"), this);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    auto *dl = new QHBoxLayout(Frame7);
    if (n.datum) {
        Datumod = new QLineEdit(Frame7);
        Datumod->setObjectName(QStringLiteral("Datumod"));
        Datumod->setInputMask(QStringLiteral("99.99.9999; "));
        Datumod->setFixedWidth(Datumod->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
        Datumod->installEventFilter(this);
        dl->addWidget(Datumod);
    }
    Frame7->setVisible(n.datum);

    Frame4 =
        new QGroupBox(QString::fromUtf8(n.koda == Koda::Dodatek ? "Vrsta dodatka:" : "Vrsta plačila:"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto *kl = new QHBoxLayout(Frame4);
    if (n.koda != Koda::Brez) {
        vp = new LookupCombo(Frame4);
        vp->setObjectName(QStringLiteral("vp"));
        vp->setEditable(true);
        vp->setFixedWidth(60);
        vp->installEventFilter(this);
        vp->lineEdit()->installEventFilter(this);
        connect(vp, &LookupCombo::dropDown, this, &SkupinskiOkvir::spustniKodo);
        Nazivvp = new QLabel(Frame4);
        Nazivvp->setObjectName(QStringLiteral("Nazivvp"));
        Nazivvp->setFrameShape(QFrame::Box);
        Nazivvp->setMinimumWidth(170);
        kl->addWidget(vp);
        kl->addWidget(Nazivvp, 1);
    }
    Frame4->setVisible(n.koda != Koda::Brez);

    Frame1 = new QGroupBox(QString::fromUtf8(n.okvirVrednosti), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *vl = new QGridLayout(Frame1);
    int r = 0;
    for (const Vrednost &v : n.vrednosti) {
        auto *l = new QLabel(QString::fromUtf8(v.napis), Frame1);
        auto *e = new QLineEdit(Frame1);
        e->setObjectName(QString::fromLatin1(v.ime));
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(100);
        e->installEventFilter(this);
        l->setBuddy(e);
        vl->addWidget(l, r, 0);
        vl->addWidget(e, r, 1);
        ++r;
        vrednosti << e;
    }

    Dodaj = new QPushButton(QString::fromUtf8(n.akcija), this);
    Dodaj->setObjectName(QStringLiteral("Dodaj"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    connect(Dodaj, &QPushButton::clicked, this, [this] {
        // The boxes' checks read the databases, so they run inside the command: a press while the
        // connections are closed is refused with a word before them, and the typed values stay.
        const auto posel = m_posel->zacni(windowTitle());
        if (posel && preveriVse())
            dodaj_Click();
    });
    connect(Preklici, &QPushButton::clicked, this, &QWidget::close);
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    if (n.brisi) {
        brisi = new QPushButton(QStringLiteral("&Briši"), this);
        brisi->setObjectName(QStringLiteral("brisi"));
        gumbi->addWidget(brisi);
    }
    gumbi->addWidget(Preklici);
    gumbi->addWidget(Dodaj);
    for (QPushButton *b : {Dodaj, Preklici, brisi})
        if (b) {
            b->setFont(QWidget::font());
            QFont f = b->font();
            f.setBold(false);
            b->setFont(f);
        }

    auto *sredina = new QHBoxLayout;
    sredina->addWidget(Frame7);
    sredina->addWidget(Frame4, 1);
    auto *spodaj = new QHBoxLayout;
    spodaj->addWidget(Frame1);
    spodaj->addStretch();
    auto *glavna = new QVBoxLayout(this);
    glavna->addWidget(Frame3);
    glavna->addLayout(sredina);
    glavna->addLayout(spodaj);
    glavna->addLayout(gumbi);
    Frame1->setVisible(!n.vrednosti.isEmpty());
}

QLineEdit *SkupinskiOkvir::polje(const QString &ime) const
{
    for (QLineEdit *e : vrednosti)
        if (e->objectName() == ime)
            return e;
    return nullptr;
}

void SkupinskiOkvir::nalozi()
{
    rv::Session &s = rv::Session::current();
    try {
        seznamZaposlenih.open(zub::seznamZaposlenihSql(), s.cnRV.get(), db::adLockReadOnly, db::adCmdText);
        zub::odpriIskalni(iskalnikZaposlenih, *zub::iskanje(QStringLiteral("najdiZaposlenega")));
        if (m_n.koda == Koda::VrstaPlacila) {
            zub::odpriIskalni(iskalnikKod, *zub::iskanje(QStringLiteral("najdiVP")));
            seznamKod.open(QStringLiteral("Select sifra,naziv FROM vp "), s.cnRV.get(), db::adLockReadOnly,
                           db::adCmdText);
        } else if (m_n.koda == Koda::Dodatek) {
            zub::odpriIskalni(iskalnikKod, *zub::iskanje(QStringLiteral("najdiDodatek")));
            seznamKod.open(QStringLiteral("Select sifra,naziv FROM dodatki "), s.cnRV.get(),
                           db::adLockReadOnly, db::adCmdText);
        }
    } catch (const db::DbError &e) {
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
    }
    zub::citajFormo(this, false);
    // Restored values are checked like typed ones; one that does not pass is not kept.
    preveriVse();
    adjustSize();
}

bool SkupinskiOkvir::jePrazenZap1() const
{
    return jePrazen(Zap[1]->currentText());
}

payroll::Obseg SkupinskiOkvir::obseg() const
{
    return {Zap[0]->currentText(), Zap[1]->currentText()};
}

QDate SkupinskiOkvir::datum() const
{
    if (!Datumod)
        return QDate();
    return zub::beriDatum(Datumod->displayText(), zub::Dopolnitev::Da);
}

Money SkupinskiOkvir::vrednost(const QString &ime) const
{
    QLineEdit *e = polje(ime);
    return e ? zubs::vZnesek(e->text()) : Money();
}

bool SkupinskiOkvir::preveriZap(int i)
{
    const QString t = Zap[i]->currentText();
    if (jePrazen(t)) {
        Zap[1]->setEditText(QString());
        NazivP[1]->clear();
        if (i == 0) {
            NazivP[0]->clear();
            Zap[1]->setEnabled(false);
        }
        return true;
    }
    if (!zub::najdiZaposlenega(iskalnikZaposlenih, t))
        return false;
    NazivP[i]->setText(iskalnikZaposlenih.text(QStringLiteral("priimek")) + QLatin1Char(' ') +
                       iskalnikZaposlenih.text(QStringLiteral("ime")));
    if (i == 0)
        Zap[1]->setEnabled(true);
    if (i == 1 && QString::compare(t, Zap[0]->currentText()) < 0)
        return false;
    return true;
}

bool SkupinskiOkvir::preveriDatum()
{
    if (!Datumod)
        return true;
    const QString t = zub::dopolniDatum(Datumod->displayText());
    if (t.trimmed().isEmpty())
        return true;
    const QDate d = zub::beriDatum(t, zub::Dopolnitev::Ne);
    if (!d.isValid()) {
        QApplication::beep();
        return false;
    }
    Datumod->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

bool SkupinskiOkvir::preveriKodo()
{
    if (!vp || jePrazen(vp->currentText()))
        return true;
    const bool najden = m_n.koda == Koda::Dodatek ? zub::najdiDodatek(iskalnikKod, vp->currentText())
                                                  : zub::najdiVP(iskalnikKod, vp->currentText());
    if (!najden)
        return false;
    Nazivvp->setText(iskalnikKod.text(QStringLiteral("Naziv")));
    poKodi();
    return true;
}

void SkupinskiOkvir::preveriVrednost(QLineEdit *e)
{
    Money m;
    e->setText(Money::parse(e->text(), &m) ? zubs::formatAmount(m) : QStringLiteral("0"));
}

bool SkupinskiOkvir::preveriVse()
{
    for (int i = 0; i < 2; ++i)
        if (Zap[i]->isEnabled() && !preveriZap(i)) {
            Zap[i]->setEditText(QString());
            Zap[i]->setFocus();
            return false;
        }
    if (!preveriDatum()) {
        Datumod->clear();
        Datumod->setFocus();
        return false;
    }
    if (!preveriKodo()) {
        vp->setEditText(QString());
        vp->setFocus();
        return false;
    }
    for (QLineEdit *e : vrednosti)
        if (!e->text().isEmpty())
            preveriVrednost(e);
    return true;
}

void SkupinskiOkvir::spustniZap(int i)
{
    if (!seznamZaposlenih.isOpen())
        return;
    seznamZaposlenih.setSort(QStringLiteral("Številka"));
    if (seznamZaposlenih.recordCount() > 0) {
        seznamZaposlenih.moveFirst();
        if (!seznamZaposlenih.find(QStringLiteral("Številka >= ") +
                                   zubs::sqlVrednost(Zap[i]->currentText().trimmed())))
            seznamZaposlenih.moveFirst();
    }
    GridR &g = GridR::instance();
    g.rs = &seznamZaposlenih;
    g.xcombo = Zap[i];
    g.Xfield = QStringLiteral("Številka");
    g.xtext = NazivP[i];
    g.bindTabela();
    g.placeUnder(Zap[i]);
    g.Levo = false;
    g.show();
}

void SkupinskiOkvir::spustniKodo()
{
    if (!vp || !seznamKod.isOpen())
        return;
    seznamKod.setSort(QStringLiteral("sifra"));
    if (seznamKod.recordCount() > 0) {
        seznamKod.moveFirst();
        if (!seznamKod.find(QStringLiteral("sifra >= ") + zubs::sqlVrednost(vp->currentText().trimmed())))
            seznamKod.moveFirst();
    }
    GridR &g = GridR::instance();
    g.rs = &seznamKod;
    g.xcombo = vp;
    g.Xfield = QStringLiteral("sifra");
    g.xtext = Nazivvp;
    g.bindTabela();
    g.placeUnder(vp);
    g.Levo = false;
    g.show();
}

bool SkupinskiOkvir::eventFilter(QObject *o, QEvent *e)
{
    QWidget *w = qobject_cast<QWidget *>(o);
    // The combo's own line edit speaks for the combo.
    if (w && w->parentWidget() && qobject_cast<LookupCombo *>(w->parentWidget()))
        w = w->parentWidget();
    const bool zap = w == Zap[0] || w == Zap[1];
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) && (zap || (vp && w == vp))) {
            zap ? spustniZap(w == Zap[0] ? 0 : 1) : spustniKodo();
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        const QString t = k->text();
        const bool ukaz = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!ukaz && (zap || (vp && w == vp)) && t.size() == 1 && t.at(0).unicode() > 90 &&
            t.toUpper() != t) {
            if (auto *le = qobject_cast<QLineEdit *>(o))
                le->insert(t.toUpper());
            else if (auto *c = qobject_cast<LookupCombo *>(o))
                c->lineEdit()->insert(t.toUpper());
            return true;
        }
        if (w == Datumod && t == QLatin1String(",")) {
            Datumod->insert(QStringLiteral("."));
            return true;
        }
        if (w && w->objectName() == QLatin1String("dvig") && t == QLatin1String(".")) {
            static_cast<QLineEdit *>(w)->insert(QStringLiteral(","));
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (auto *le = qobject_cast<QLineEdit *>(w))
            rv::ui::izberiObVstopu(le, 20);
    } else if (e->type() == QEvent::FocusOut && o == w) {
        // Cancel and the mass delete do not run the check of the box being left.
        QWidget *nov = QApplication::focusWidget();
        if (nov == Preklici || (brisi && nov == brisi) || !isVisible() || !nov || !isAncestorOf(nov))
            return QWidget::eventFilter(o, e);
        bool ok = true;
        if (zap)
            ok = preveriZap(w == Zap[0] ? 0 : 1);
        else if (w == Datumod)
            ok = preveriDatum();
        else if (vp && w == vp)
            ok = preveriKodo();
        else if (auto *le = qobject_cast<QLineEdit *>(w); le && vrednosti.contains(le))
            preveriVrednost(le);
        if (!ok)
            rv::ui::vrniFokus(w);
    }
    return QWidget::eventFilter(o, e);
}

void SkupinskiOkvir::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void SkupinskiOkvir::mouseDoubleClickEvent(QMouseEvent *e)
{
    zub::citajFormo(this, true);
    preveriVse();
    QWidget::mouseDoubleClickEvent(e);
}

bool SkupinskiOkvir::zacniAkcijo()
{
    if (Datumod && !datum().isValid()) {
        QApplication::beep();
        Datumod->setFocus();
        return false;
    }
    return true;
}

void SkupinskiOkvir::koncajAkcijo(const QString &besedilo)
{
    rv::sporocilo::pokazi(besedilo, rv::sporocilo::OK, QStringLiteral("Opravilo je končano"), this);
    zubs::uraIzklop();
    zub::shraniFormo(this);
    close();
}

void SkupinskiOkvir::dodajVrstice(std::initializer_list<const char *> stevilcnaPolja,
                                  const std::function<int()> &delo, const QString &konec)
{
    // The window stays for the command's length (events go through it); the program's end waits.
    // Pressed, it runs inside the press's command.
    const auto posel = m_posel->pridruzi(windowTitle());
    if (!zacniAkcijo())
        return;
    zubs::uraVklop();
    for (const char *ime : stevilcnaPolja) {
        Money m;
        if (!Money::parse(polje(QString::fromLatin1(ime))->text(), &m))
            polje(QString::fromLatin1(ime))->setText(QStringLiteral("0"));
    }
    if (jePrazenZap1())
        Zap[1]->setEditText(Zap[0]->currentText());
    int dodanih = 0;
    try {
        dodanih = delo();
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
        return;
    }
    koncajAkcijo(konec + QString::number(dodanih));
}

void SkupinskiOkvir::masovnoBrisi(const QString &vprasanje, payroll::Tabela tabela, const QString &konec)
{
    // The window stays for the command's length (events go through it); the program's end waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    if (!vp || jePrazen(vp->currentText()) || !datum().isValid())
        return;
    if (rv::sporocilo::pokazi(vprasanje, rv::sporocilo::OKPreklici | rv::sporocilo::Opozorilo,
                              QStringLiteral("Pozor!"), this) != rv::sporocilo::Ok)
        return;
    zubs::uraVklop();
    try {
        payroll::brisiVrstice(*rv::Session::current().cnRV, tabela, datum(), vp->currentText(), obseg());
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
        return;
    }
    koncajAkcijo(konec);
}
