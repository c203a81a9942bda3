#include "Virman.h"

#include "IzbirnikPartnerjev.h"
#include "Okna.h"
#include "RegisterVirmanov.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"
#include "ui/VnosPolj.h"
#include "zub_datum.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace payments
{

namespace
{

QLineEdit *virmanPolje(QWidget *oce, const char *ime, int dolzina)
{
    auto *e = new QLineEdit(oce);
    e->setObjectName(QString::fromLatin1(ime));
    if (dolzina > 0)
        e->setMaxLength(dolzina);
    return e;
}

// A reference: its model beside its number.
QWidget *vrstaReference(QWidget *model, QWidget *stevilka)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(model, 1);
    h->addWidget(stevilka, 4);
    return w;
}

} // namespace

Virman::Virman(RegisterVirmanov &reg, bool novi, QWidget *parent) : QDialog(parent), Novi(novi), m_reg(reg)
{
    setObjectName(QStringLiteral("Virman"));
    setWindowTitle(QStringLiteral("Plačilni nalog"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QGroupBox *placnik = okvirPlacnika();
    QGroupBox *prejemnik = okvirPrejemnika();
    QHBoxLayout *gumbi = vrstaGumbov();
    auto *v = new QVBoxLayout(this);
    v->addWidget(placnik);
    v->addWidget(prejemnik);
    v->addLayout(gumbi);

    QWidget *red[] = {Ime1,   Ime2,      Ime3,  ZR,       valutacija, model1,    modcifra1, saldo,
                      sif1,   sif2,      sif3,  namen1,   dob1,       dob2,      dob3,      zrdob,
                      model2, modcifra2, Zapri, Command1, Preklici,   Partnerji, Idepa,     Kodanamena};
    for (size_t i = 1; i < std::size(red); ++i)
        setTabOrder(red[i - 1], red[i]);
    for (QWidget *w : findChildren<QLineEdit *>())
        w->installEventFilter(this);
    for (QComboBox *c : {ZR, Idepa}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    // The payment date is a date box like every other: "10022012" is 10.02.2012.
    rv::ui::nadzorujDatum(valutacija, Preklici);

    napolni();

    connect(Zapri, &QPushButton::clicked, this, [this] { shrani(false); });
    connect(Command1, &QPushButton::clicked, this, [this] { shrani(true); });
    connect(Preklici, &QPushButton::clicked, this, &Virman::reject);
    connect(Partnerji, &QPushButton::clicked, this, [] { app::Okna::odpri(QStringLiteral("sifStranke")); });
    rv::ui::oznaciPreklic(Preklici);
}

QGroupBox *Virman::okvirPlacnika()
{
    auto *placnik = new QGroupBox(QStringLiteral("NALOGODAJALEC"), this);
    auto *gp = new QGridLayout(placnik);
    Ime1 = virmanPolje(placnik, "Ime1", 30);
    Ime2 = virmanPolje(placnik, "Ime2", 30);
    Ime3 = virmanPolje(placnik, "Ime3", 30);
    ZR = new QComboBox(placnik);
    ZR->setObjectName(QStringLiteral("ZR"));
    ZR->setEditable(true);
    model1 = virmanPolje(placnik, "model1", 2);
    modcifra1 = virmanPolje(placnik, "modcifra1", 22);
    saldo = virmanPolje(placnik, "saldo", 0);
    QFont krepko = saldo->font();
    krepko.setBold(true);
    saldo->setFont(krepko);
    saldo->setAlignment(Qt::AlignRight);
    valutacija = virmanPolje(placnik, "valutacija", 10);
    sif1 = virmanPolje(placnik, "sif1", 2);
    sif2 = virmanPolje(placnik, "sif2", 2);
    sif3 = virmanPolje(placnik, "sif3", 2);
    Kodanamena = virmanPolje(placnik, "Kodanamena", 4);
    namen1 = virmanPolje(placnik, "namen1", 44);
    auto *vrstaPosla = new QWidget(placnik);
    auto *hv = new QHBoxLayout(vrstaPosla);
    hv->setContentsMargins(0, 0, 0, 0);
    for (QLineEdit *e : {sif1, sif2, sif3}) {
        e->setMaximumWidth(40);
        hv->addWidget(e);
    }
    auto *valuta = new QWidget(placnik);
    auto *hs = new QHBoxLayout(valuta);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->addWidget(new QLabel(QStringLiteral("EUR")));
    hs->addWidget(saldo, 1);
    gp->addWidget(new QLabel(QStringLiteral("Naziv")), 0, 0);
    gp->addWidget(Ime1, 1, 0);
    gp->addWidget(new QLabel(QStringLiteral("Ulica")), 2, 0);
    gp->addWidget(Ime2, 3, 0);
    gp->addWidget(new QLabel(QStringLiteral("Kraj")), 4, 0);
    gp->addWidget(Ime3, 5, 0);
    gp->addWidget(new QLabel(QStringLiteral("Številka računa")), 0, 1);
    gp->addWidget(ZR, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Referenca")), 2, 1);
    gp->addWidget(vrstaReference(model1, modcifra1), 3, 1);
    gp->addWidget(new QLabel(QStringLiteral("Valuta")), 4, 1);
    gp->addWidget(valuta, 5, 1);
    gp->addWidget(new QLabel(QStringLiteral("Datum plačila")), 0, 2);
    gp->addWidget(valutacija, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Vrsta posla")), 2, 2);
    gp->addWidget(vrstaPosla, 3, 2);
    gp->addWidget(new QLabel(QStringLiteral("Koda namena")), 4, 2);
    gp->addWidget(Kodanamena, 5, 2);
    gp->addWidget(new QLabel(QStringLiteral("Namen plačila")), 6, 0);
    gp->addWidget(namen1, 7, 0, 1, 3);
    return placnik;
}

QGroupBox *Virman::okvirPrejemnika()
{
    auto *prejemnik = new QGroupBox(QStringLiteral("PREJEMNIK"), this);
    auto *gr = new QGridLayout(prejemnik);
    dob1 = virmanPolje(prejemnik, "dob1", 25);
    dob2 = virmanPolje(prejemnik, "dob2", 30);
    dob3 = virmanPolje(prejemnik, "dob3", 30);
    zrdob = virmanPolje(prejemnik, "zrdob", 20);
    model2 = virmanPolje(prejemnik, "model2", 2);
    modcifra2 = virmanPolje(prejemnik, "modcifra2", 22);
    model2->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), model2));
    modcifra2->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), modcifra2));
    auto *lookup = new LookupCombo(prejemnik);
    Idepa = lookup;
    Idepa->setObjectName(QStringLiteral("Idepa"));
    connect(lookup, &LookupCombo::dropDown, this, &Virman::izbirnikPartnerjev);
    Partnerji = new QPushButton(QStringLiteral("..."), prejemnik);
    Partnerji->setObjectName(QStringLiteral("Partnerji"));
    Partnerji->setMaximumWidth(30);
    gr->addWidget(new QLabel(QStringLiteral("Naziv")), 0, 0);
    gr->addWidget(dob1, 1, 0);
    gr->addWidget(new QLabel(QStringLiteral("Ulica")), 2, 0);
    gr->addWidget(dob2, 3, 0);
    gr->addWidget(new QLabel(QStringLiteral("Kraj")), 4, 0);
    gr->addWidget(dob3, 5, 0);
    auto *partner = new QWidget(prejemnik);
    auto *hp = new QHBoxLayout(partner);
    hp->setContentsMargins(0, 0, 0, 0);
    hp->addWidget(Idepa, 1);
    hp->addWidget(Partnerji);
    gr->addWidget(partner, 6, 0);
    gr->addWidget(new QLabel(QStringLiteral("Številka računa")), 0, 1);
    gr->addWidget(zrdob, 1, 1);
    gr->addWidget(new QLabel(QStringLiteral("Referenca")), 2, 1);
    gr->addWidget(vrstaReference(model2, modcifra2), 3, 1);
    return prejemnik;
}

QHBoxLayout *Virman::vrstaGumbov()
{
    Zapri = new QPushButton(QStringLiteral("&Shrani"), this);
    Zapri->setObjectName(QStringLiteral("Zapri"));
    Command1 = new QPushButton(QStringLiteral("Shrani in &natisni"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Preklici = new QPushButton(QStringLiteral("&Prekliči"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    for (QPushButton *b : {Zapri, Command1, Preklici})
        gumbi->addWidget(b);
    return gumbi;
}

// The fields from the register's current order; the company's accounts, up to a ";", to choose from.
void Virman::napolni()
{
    QString racuni = m_reg.podjetje().ziro.trimmed();
    while (!racuni.trimmed().isEmpty()) {
        const QString r = zubs::vzemiDel(racuni);
        if (!r.isEmpty())
            ZR->addItem(r);
        if (racuni.isEmpty())
            break;
    }
    db::Recordset &rs = m_reg.rs();
    m_kodaNamena = m_reg.imaKodoNamena();
    const std::pair<QLineEdit *, const char *> polja[] = {
        {Ime1, "Ime1"}, {Ime2, "Ime2"}, {Ime3, "Ime3"},   {model1, "model1"}, {modcifra1, "modcifra1"},
        {sif1, "sif1"}, {sif2, "sif2"}, {sif3, "sif3"},   {namen1, "namen1"}, {dob1, "dob1"},
        {dob2, "dob2"}, {dob3, "dob3"}, {zrdob, "zrdob"}, {model2, "model2"}, {modcifra2, "modcifra2"}};
    for (const auto &[e, ime] : polja)
        e->setText(zubs::vNiz(rs.value(ime)));
    ZR->setCurrentText(zubs::vNiz(rs.value("ZR")));
    saldo->setText(zubs::formatAmount(rs.money("saldo")));
    valutacija->setText(zubs::formatDate(rs.date("valutacija")));
    if (m_kodaNamena) {
        const QVariant k = rs.value("Kodanamena");
        Kodanamena->setText(zubs::isNullValue(k) ? QStringLiteral("GDSV") : k.toString());
    } else {
        Kodanamena->setEnabled(false);
    }
}

void Virman::izbirnikPartnerjev()
{
    rv::Session &s = rv::Session::current();
    if (!m_partnerji.isOpen() && s.cnPartner) {
        try {
            m_partnerji.open(zub::seznamPartnerjevSql(), s.cnPartner.get());
        } catch (const db::DbError &) {
            // No pick list when the partner file cannot be read; the field keeps what was typed.
            return;
        }
    }
    odpriPartnerje(Idepa, m_partnerji, iskanjePrejemnika());
}

bool Virman::prevzemiPartnerja(const QString &idepa)
{
    rv::Session &s = rv::Session::current();
    if (!s.cnPartner)
        return false;
    const auto r = s.cnPartner->query(
        QStringLiteral("SELECT Naziv, Ulica, Kraj, ziro FROM partner WHERE idepa = ?"), {idepa.trimmed()});
    if (r.rows.isEmpty())
        return false;
    const auto &v = r.rows.first();
    dob1->setText(zubs::vNiz(v[0]).left(25));
    dob2->setText(zubs::vNiz(v[1]));
    dob3->setText(zubs::vNiz(v[2]));
    const QString ziro = zubs::vNiz(v[3]).trimmed();
    const auto presledek = ziro.indexOf(QLatin1Char(' '));
    if (presledek < 0) {
        zrdob->setText(ziro);
        return true;
    }
    zrdob->setText(ziro.left(presledek));
    const QString ostanek = ziro.mid(presledek + 1);
    if (ostanek.indexOf(QLatin1Char(' ')) == 2) {
        model2->setText(ostanek.left(2));
        modcifra2->setText(ostanek.mid(3));
    }
    return true;
}

bool Virman::POSODOBI_ZAPIS()
{
    db::Recordset &rs = m_reg.rs();
    const std::pair<QLineEdit *, const char *> polja[] = {
        {Ime1, "Ime1"}, {Ime2, "Ime2"}, {Ime3, "Ime3"},   {model1, "model1"}, {modcifra1, "modcifra1"},
        {sif1, "sif1"}, {sif2, "sif2"}, {sif3, "sif3"},   {namen1, "namen1"}, {dob1, "dob1"},
        {dob2, "dob2"}, {dob3, "dob3"}, {zrdob, "zrdob"}, {model2, "model2"}, {modcifra2, "modcifra2"}};
    for (const auto &[e, ime] : polja)
        if (e->text() != zubs::vNiz(rs.value(ime)))
            rs.setValue(QString::fromLatin1(ime), e->text());
    if (ZR->currentText() != zubs::vNiz(rs.value("ZR")))
        rs.setValue(QStringLiteral("ZR"), ZR->currentText());
    Money m;
    if (Money::parse(saldo->text(), &m))
        rs.setValue(QStringLiteral("saldo"), m);
    const QDate d = zub::beriDatum(valutacija->displayText(), zub::Dopolnitev::Ne);
    rs.setValue(QStringLiteral("valutacija"), d.isValid() ? QVariant(d) : QVariant());
    if (m_kodaNamena)
        rs.setValue(QStringLiteral("Kodanamena"), Kodanamena->text());
    if (zubs::jePrazno(rs.value("datum")))
        rs.setValue(QStringLiteral("datum"), QDate::currentDate());
    rs.update();
    return true;
}

void Virman::shrani(bool tiskaj)
{
    if (rv::ui::dopolniDatumskoPolje(valutacija) == rv::ui::StanjeDatuma::Napaka) {
        valutacija->setFocus();
        return;
    }
    try {
        POSODOBI_ZAPIS();
    } catch (const db::DbError &e) {
        rv::sporocilo::pokazi(rv::sporocilo::opisNapake(e.description()), rv::sporocilo::OK,
                              QStringLiteral("NAPAKA !"), this);
        return;
    }
    Novi = false;
    accept();
    // Only a saved order is printed.
    if (tiskaj && natisni)
        natisni();
}

void Virman::reject()
{
    db::Recordset &rs = m_reg.rs();
    try {
        if (rs.editMode() != 0)
            rs.cancelUpdate();
    } catch (const db::DbError &) {
        // Nothing of the edit was stored: the row stays as it was.
    }
    if (Novi) {
        Novi = false;
        // The keystroke Tab of the register: the focus moves on to its next field.
        if (QWidget *w = parentWidget() ? parentWidget()->focusWidget() : nullptr)
            w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    }
    QDialog::reject();
}

bool Virman::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((o == Idepa || o == Idepa->lineEdit()) &&
            (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown)) {
            izbirnikPartnerjev();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if ((o == saldo || o == Kodanamena) && k->text() == QLatin1String(".")) {
            static_cast<QLineEdit *>(o)->insert(QStringLiteral(","));
            return true;
        }
        const bool velike = o == saldo || o == Kodanamena || o == Idepa->lineEdit();
        if (velike && !k->text().isEmpty() && k->text() != k->text().toUpper() &&
            k->modifiers() == Qt::NoModifier) {
            static_cast<QLineEdit *>(o)->insert(k->text().toUpper());
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && o == Idepa->lineEdit()) {
        const QString t = Idepa->currentText();
        if (t > QLatin1String(" ") && !prevzemiPartnerja(t))
            QMetaObject::invokeMethod(Idepa, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

} // namespace payments
