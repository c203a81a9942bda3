#include "Vmaticni.h"
#include "VmaticniSkupno.h"

#include "AKazalo.h"
#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "db/DbError.h"
#include "db/SlCollation.h"
#include "db/zub_najdi.h"
#include "text/RWINI1.h"
#include "text/codepages.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/PloscaRtf.h"
#include "ui/RacunskoPolje.h"
#include "ui/Sporocilo.h"

#include "CelaDatoteka.h"
#include "text/Keys.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace vmaticni;

namespace
{

db::Connection *povezava(const std::shared_ptr<db::Connection> &cn)
{
    if (!cn || !cn->isOpen())
        throw db::DbError(db::ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
    return cn.get();
}

bool naVrstici(const db::Recordset &rs)
{
    return rs.isOpen() && !rs.bof() && !rs.eof();
}

// Multi-line boxes show "\n"; the files and the database keep the platform's CR LF.
QString vPolje(QString t)
{
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
QString izPolja(QString t)
{
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString besediloPolja(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return izPolja(p->toPlainText());
    return QString();
}

void nastaviPolje(QWidget *w, const QString &t)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(t);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(t);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(vPolje(t));
}

// Whether a typed post code reads as a number (a decimal comma or point allowed).
bool jeStevilka(const QString &t)
{
    bool ok = false;
    QString s = t.trimmed();
    s.toDouble(&ok);
    if (!ok)
        s.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

QString sqlBesedilo(QString t)
{
    return t.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QLineEdit *poljeVnosa(const char *ime, int znakov, QWidget *stars)
{
    auto *e = new QLineEdit(stars);
    e->setObjectName(QString::fromLatin1(ime));
    if (znakov > 0)
        e->setMaxLength(znakov);
    return e;
}

QLabel *napis(const char *t, QWidget *stars)
{
    return new QLabel(QString::fromUtf8(t), stars);
}

void sirina(QWidget *w, int znakov)
{
    w->setFixedWidth(w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * znakov + 16);
}

} // namespace

QDate Vmaticni::fixedToday;

Vmaticni::Vmaticni(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Vmaticni"));
    setWindowTitle(QStringLiteral("Matični podatki podjetja"));
    // Opening reads everything afresh, so a closed window is not kept.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    odpri();
}

Vmaticni::~Vmaticni() = default;

void registrirajVmaticni()
{
    app::Okna::registriraj(QStringLiteral("Vmaticni"), [] { return new Vmaticni; });
}

// ---- Layout -------------------------------------------------------------------

void Vmaticni::build()
{
    QWidget *podjetje = zgradiPodjetje();
    zgradiIzpise();

    Zapri = new QPushButton(QStringLiteral("&Shrani in zapri"), this);
    Zapri->setObjectName(QStringLiteral("Zapri"));
    Preklici = new QPushButton(QStringLiteral("&Opusti"), this);
    Preklici->setObjectName(QStringLiteral("Preklici"));
    // Enter on a button presses it, as the operators are used to.
    Zapri->setAutoDefault(true);
    Preklici->setAutoDefault(true);

    auto *zgoraj = new QHBoxLayout;
    zgoraj->addWidget(podjetje, 5);
    zgoraj->addWidget(okvirIzpisi, 4);
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(Zapri);
    gumbi->addWidget(Preklici);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(zgoraj, 1);
    lay->addLayout(gumbi);

    const QList<QWidget *> red = {Naziv,         Naslov,      Postnestevilke,    imekraja,
                                  direktor,      odgovorni,   telefon,           invalidsko,
                                  davcna,        maticna,     enota_app,         Dejavnost,
                                  opisdej,       ziro,        organ_priglasitve, stev_priglasitve,
                                  drugi_podatki, Stmedija,    pottkdis,          logo,
                                  eurtecaj,      EURSIT,      kolpogodba,        glava,
                                  registracija,  cmbFontName, CmbFontsize,       Barve,
                                  RACTXT,        Zapri,       Preklici};
    for (int i = 1; i < red.size(); ++i)
        setTabOrder(red[i - 1], red[i]);

    m_vezi = {{"Naziv", Naziv},
              {"Naslov", Naslov},
              {"posta", Postnestevilke},
              {"kraj", imekraja},
              {"direktor", direktor},
              {"odgovorni", odgovorni},
              {"telefon", telefon},
              {"invalidsko", invalidsko},
              {"davcna", davcna},
              {"maticna", maticna},
              {"enota_app", enota_app},
              {"dejavnost", Dejavnost},
              {"opisdej", opisdej},
              {"ziro", ziro},
              {"organ_priglasitve", organ_priglasitve},
              {"stev_priglasitve", stev_priglasitve},
              {"drugi_podatki", drugi_podatki},
              {"stmedija", Stmedija},
              {"pottkdis", pottkdis},
              {"EURTECAJ", eurtecaj},
              {"kolpogodba", kolpogodba}};

    // The window sees every key before the field does.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        w->installEventFilter(this);
    }

    connect(Zapri, &QPushButton::clicked, this, &Vmaticni::Zapri_Click);
    connect(Preklici, &QPushButton::clicked, this, &Vmaticni::Preklici_Click);
    connect(Poste, &QToolButton::clicked, this, &Vmaticni::Poste_Click);
    connect(Postnestevilke, &LookupCombo::dropDown, this, [this] { odpriPoste(Postnestevilke); });
    connect(imekraja, &LookupCombo::dropDown, this, [this] { odpriPoste(imekraja); });
    connect(glava, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            izbranaMoznost();
    });
    connect(registracija, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            izbranaMoznost();
    });
    // Within a 1024 x 768 screen with its title bar and panel.
    resize(sizeHint().boundedTo(QSize(1000, 700)).expandedTo(minimumSizeHint()));
}

// The company row, in the order Tab and Enter move through it.
QWidget *Vmaticni::zgradiPodjetje()
{
    auto *podjetje = new QWidget(this);
    auto *g = new QGridLayout(podjetje);
    g->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    Naziv = poljeVnosa("Naziv", 50, podjetje);
    g->addWidget(napis("Naziv:", podjetje), r, 0);
    g->addWidget(Naziv, r++, 1);
    Naslov = poljeVnosa("Naslov", 50, podjetje);
    g->addWidget(napis("Ulica:", podjetje), r, 0);
    g->addWidget(Naslov, r++, 1);

    Postnestevilke = new LookupCombo(podjetje);
    Postnestevilke->setObjectName(QStringLiteral("Postnestevilke"));
    sirina(Postnestevilke, 8);
    Poste = new QToolButton(podjetje);
    Poste->setObjectName(QStringLiteral("Poste"));
    Poste->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Poste->setToolTip(QStringLiteral("Šifrant poštnih številk"));
    // Not a stop of Tab, and no check of the post code on the way: the operator
    // goes there exactly when a post office is missing.
    Poste->setFocusPolicy(Qt::NoFocus);
    imekraja = new LookupCombo(podjetje);
    imekraja->setObjectName(QStringLiteral("imekraja"));
    auto *posta = new QHBoxLayout;
    posta->addWidget(Postnestevilke);
    posta->addWidget(Poste);
    posta->addWidget(imekraja, 1);
    g->addWidget(napis("Posta:", podjetje), r, 0);
    g->addLayout(posta, r++, 1);

    direktor = poljeVnosa("direktor", 35, podjetje);
    g->addWidget(napis("Direktor:", podjetje), r, 0);
    g->addWidget(direktor, r++, 1);
    odgovorni = poljeVnosa("odgovorni", 35, podjetje);
    g->addWidget(napis("Odgovorni:", podjetje), r, 0);
    g->addWidget(odgovorni, r++, 1);
    telefon = poljeVnosa("telefon", 15, podjetje);
    sirina(telefon, 16);
    invalidsko = new QCheckBox(QStringLiteral("Invalidsko podjetje"), podjetje);
    invalidsko->setObjectName(QStringLiteral("invalidsko"));
    auto *tel = new QHBoxLayout;
    tel->addWidget(telefon);
    tel->addStretch();
    tel->addWidget(invalidsko);
    g->addWidget(napis("Telefon:", podjetje), r, 0);
    g->addLayout(tel, r++, 1);

    davcna = poljeVnosa("davcna", 8, podjetje);
    sirina(davcna, 10);
    maticna = poljeVnosa("maticna", 13, podjetje);
    sirina(maticna, 14);
    enota_app = poljeVnosa("enota_app", 15, podjetje);
    sirina(enota_app, 16);
    for (auto [t, w] : {std::pair{"Davčna stevilka:", davcna}, std::pair{"Matična številka:", maticna},
                        std::pair{"Registerska številka:", enota_app}}) {
        g->addWidget(napis(t, podjetje), r, 0);
        g->addWidget(w, r++, 1, Qt::AlignLeft);
    }
    Dejavnost = poljeVnosa("Dejavnost", 10, podjetje);
    sirina(Dejavnost, 10);
    opisdej = poljeVnosa("opisdej", 50, podjetje);
    auto *dej = new QHBoxLayout;
    dej->addWidget(Dejavnost);
    dej->addWidget(opisdej, 1);
    g->addWidget(napis("Dejavnost, opis:", podjetje), r, 0);
    g->addLayout(dej, r++, 1);
    ziro = poljeVnosa("ziro", 50, podjetje);
    rv::ui::racunskoPolje(ziro);
    g->addWidget(napis("TRK:", podjetje), r, 0);
    g->addWidget(ziro, r++, 1);

    g->addWidget(zgradiPriglasitev(podjetje), r++, 0, 1, 2);

    drugi_podatki = new QPlainTextEdit(podjetje);
    drugi_podatki->setObjectName(QStringLiteral("drugi_podatki"));
    drugi_podatki->setTabChangesFocus(true);
    drugi_podatki->setFixedHeight(drugi_podatki->fontMetrics().lineSpacing() * 3 + 12);
    g->addWidget(napis("Drugi podatki:", podjetje), r, 0, Qt::AlignTop);
    g->addWidget(drugi_podatki, r++, 1);

    g->addWidget(zgradiVirmane(podjetje), r++, 0, 1, 2);

    zgradiTecajInPogodbo(podjetje);
    auto *dno = new QHBoxLayout;
    dno->addWidget(okvirTecaj);
    dno->addStretch();
    g->addLayout(dno, r++, 0, 1, 2);
    g->addWidget(okvirPogodba, r++, 0, 1, 2);
    g->setRowStretch(r, 1);
    return podjetje;
}

QGroupBox *Vmaticni::zgradiPriglasitev(QWidget *podjetje)
{
    okvirPriglasitev = new QGroupBox(QStringLiteral("s.p. - Priglasitev"), podjetje);
    okvirPriglasitev->setObjectName(QStringLiteral("okvirPriglasitev"));
    organ_priglasitve = poljeVnosa("organ_priglasitve", 15, okvirPriglasitev);
    stev_priglasitve = poljeVnosa("stev_priglasitve", 15, okvirPriglasitev);
    auto *pr = new QHBoxLayout(okvirPriglasitev);
    pr->addWidget(napis("Organ:", okvirPriglasitev));
    pr->addWidget(organ_priglasitve, 1);
    pr->addWidget(napis("Štev.:", okvirPriglasitev));
    pr->addWidget(stev_priglasitve, 1);
    return okvirPriglasitev;
}

QGroupBox *Vmaticni::zgradiVirmane(QWidget *podjetje)
{
    okvirVirmani = new QGroupBox(QStringLiteral("Virmani po EP"), podjetje);
    okvirVirmani->setObjectName(QStringLiteral("okvirVirmani"));
    Stmedija = poljeVnosa("Stmedija", 0, okvirVirmani);
    sirina(Stmedija, 8);
    pottkdis = poljeVnosa("pottkdis", 0, okvirVirmani);
    auto *vi = new QHBoxLayout(okvirVirmani);
    vi->addWidget(napis("Št.medija:", okvirVirmani));
    vi->addWidget(Stmedija);
    vi->addWidget(napis("Pot za Tkdis:", okvirVirmani));
    vi->addWidget(pottkdis, 1);
    return okvirVirmani;
}

// The exchange rate and the collective agreement.
void Vmaticni::zgradiTecajInPogodbo(QWidget *podjetje)
{
    okvirTecaj = new QGroupBox(QStringLiteral("Menjalni tečaj "), podjetje);
    okvirTecaj->setObjectName(QStringLiteral("okvirTecaj"));
    eurtecaj = poljeVnosa("eurtecaj", 7, okvirTecaj);
    sirina(eurtecaj, 8);
    eurtecaj->setAlignment(Qt::AlignRight);
    EURSIT = new QComboBox(okvirTecaj);
    EURSIT->setObjectName(QStringLiteral("EURSIT"));
    EURSIT->addItems({QStringLiteral("SIT"), QStringLiteral("EUR")});
    auto *te = new QHBoxLayout(okvirTecaj);
    te->addWidget(napis("1 EUR =", okvirTecaj));
    te->addWidget(eurtecaj);
    te->addSpacing(8);
    te->addWidget(napis("Osnovna valuta:", okvirTecaj));
    te->addWidget(EURSIT);
    okvirPogodba = new QGroupBox(QStringLiteral("Naziv kolektivne pogodbe"), podjetje);
    okvirPogodba->setObjectName(QStringLiteral("okvirPogodba"));
    kolpogodba = poljeVnosa("kolpogodba", 50, okvirPogodba);
    auto *po = new QHBoxLayout(okvirPogodba);
    po->addWidget(kolpogodba);
}

// Printed company name and letterheads.
void Vmaticni::zgradiIzpise()
{
    okvirIzpisi = new QGroupBox(QStringLiteral("Podatki za izpise:"), this);
    okvirIzpisi->setObjectName(QStringLiteral("okvirIzpisi"));
    logo = new QPlainTextEdit(okvirIzpisi);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setTabChangesFocus(true);
    logo->setFixedHeight(logo->fontMetrics().lineSpacing() * 4 + 12);
    glava = new QRadioButton(QStringLiteral("Glava dokumentov"), okvirIzpisi);
    glava->setObjectName(QStringLiteral("glava"));
    registracija = new QRadioButton(QStringLiteral("Podatki o registraciji"), okvirIzpisi);
    registracija->setObjectName(QStringLiteral("registracija"));

    PloscaRtf::Moznosti m;
    m.barvePrve = false;
    // The letterheads are the two files of the options, read and written without a dialog.
    m.citaj = [this] { Gumb_RTFcitaj(); };
    m.shrani = [this] { Gumb_RTFshrani(); };
    plosca = new PloscaRtf(m, okvirIzpisi);
    plosca->setObjectName(QStringLiteral("Klavzula"));
    KLavtlb = plosca->KLavtlb;
    cmbFontName = plosca->cmbFontName;
    CmbFontsize = plosca->CmbFontsize;
    Barve = plosca->Barve;
    RACTXT = plosca->RACTXT;
    RACTXT->setMinimumSize(360, 220);

    auto *iz = new QGridLayout(okvirIzpisi);
    iz->addWidget(napis("Naziv podjetja :", okvirIzpisi), 0, 0, Qt::AlignTop);
    iz->addWidget(logo, 0, 1);
    auto *moznosti = new QHBoxLayout;
    moznosti->addWidget(glava);
    moznosti->addWidget(registracija);
    moznosti->addStretch();
    iz->addLayout(moznosti, 1, 0, 1, 2);
    iz->addWidget(plosca, 2, 0, 1, 2);
    iz->setRowStretch(2, 1);
    iz->setColumnStretch(1, 1);
}

// ---- Opening ------------------------------------------------------------------

void Vmaticni::odpri()
{
    rv::Session &s = rv::Session::current();

    // The company row; a company without one gets it now, before any edit.
    try {
        rsMaticni.open(QStringLiteral("Select * from maticni"), povezava(s.cnZub), db::adLockOptimistic);
        if (rsMaticni.bof() && rsMaticni.eof()) {
            rsMaticni.addNew();
            try {
                rsMaticni.setValue(QStringLiteral("Zavezanec"), false);
                rsMaticni.setValue(QStringLiteral("Faktorddv"), 1);
                rsMaticni.setValue(QStringLiteral("invalidsko"), false);
                rsMaticni.setValue(QStringLiteral("ZastopnikDDV"), false);
                rsMaticni.update();
            } catch (...) {
                rsMaticni.cancelUpdate();
                throw;
            }
        }
    } catch (const db::DbError &e) {
        // Without the row the company fields stay disabled; the files can still be edited.
        rv::sporocilo::pokazi(rv::sporocilo::opisNapake(e.description()), rv::sporocilo::OK, kNapaka, this);
    }

    // Bind the fields; one whose column is missing is disabled.
    povezi();

    // The euro rate only where the code-list database has its column.
    // From here on a failing step is skipped and the opening goes on.
    try {
        if (!zubs::jePolje(rsMaticni, QStringLiteral("EURTECAJ")))
            okvirTecaj->setEnabled(false);
    } catch (...) {
    }

    // The company name as printed.
    try {
        QFile f(vDelovnem(QStringLiteral("Firma.txt")));
        if (f.open(QIODevice::ReadOnly))
            logo->setPlainText(vPolje(zubs::decodeWindows1250(f.readAll())));
    } catch (...) {
    }

    // Post offices for the check and for the pickers.
    try {
        if (const zub::Iskanje *def = zub::iskanje(QStringLiteral("najdiKraj")))
            zub::odpriIskalni(rsKraji, *def);
    } catch (...) {
    }
    try {
        rsPoste.open(QStringLiteral("SELECT POSTA as Pošta, Kraj from kraji"), povezava(s.cnPartner),
                     db::adLockOptimistic);
        Posteosvezi = false;
    } catch (...) {
    }

    // The toolbar lists and the letterhead.
    try {
        plosca->Polnifonte();
    } catch (...) {
    }
    try {
        plosca->zacetnaNastavitev();
        if (glava->isChecked())
            izbranaMoznost();
        else
            glava->setChecked(true);
    } catch (...) {
    }

    Naziv->setFocus();

    odpriValuto();
    m_preverjenaPot = pottkdis->text();
    m_odprto = stanje();
    m_opusceno.reset();
    m_odprt = true;
}

QStringList Vmaticni::stanje() const
{
    QStringList s;
    for (const Vez &v : m_vezi)
        s << (v.polje == invalidsko ? QString::number(invalidsko->isChecked()) : besediloPolja(v.polje));
    s << logo->toPlainText() << EURSIT->currentText();
    return s;
}

void Vmaticni::povezi()
{
    const bool vrstica = naVrstici(rsMaticni);
    for (Vez &v : m_vezi) {
        const QString stolpec = QString::fromLatin1(v.stolpec);
        v.vezano = vrstica && rsMaticni.hasField(stolpec);
        v.polje->setEnabled(v.vezano);
        if (!v.vezano)
            continue;
        if (v.polje == invalidsko) {
            invalidsko->setChecked(rsMaticni.flag(stolpec));
        } else if (v.polje == eurtecaj) {
            eurtecaj->setText(rateText(rsMaticni.value(stolpec)));
        } else {
            // A field takes no more than its column holds, also where its own limit is longer (the
            // column of an older database may be shorter): never a text the column would cut.
            auto *e = qobject_cast<QLineEdit *>(v.polje);
            const int velikost = rsMaticni.field(rsMaticni.fieldIndex(stolpec)).definedSize;
            if (e && velikost > 0 && velikost < e->maxLength())
                e->setMaxLength(velikost);
            // The limit holds for typing only: a longer stored value is shown whole, not cut.
            const QString t = rsMaticni.text(stolpec);
            if (e && t.size() > e->maxLength())
                e->setMaxLength(int(t.size()));
            nastaviPolje(v.polje, t);
        }
    }
}

void Vmaticni::odpriValuto()
{
    rv::Session &s = rv::Session::current();
    m_valutaVezana = false;
    try {
        db::Connection *cn = povezava(s.cnRV);
        if (zubs::jeTabela(*cn, QStringLiteral("eursit"))) {
            rseursit.open(QStringLiteral("Select * from eursit"), cn, db::adLockOptimistic);
            if (rseursit.bof() && rseursit.eof()) {
                const QDate danes = fixedToday.isValid() ? fixedToday : QDate::currentDate();
                rseursit.addNew();
                try {
                    rseursit.setValue(QStringLiteral("eursit"), danes >= QDate(2007, 1, 1)
                                                                    ? QStringLiteral("EUR")
                                                                    : QStringLiteral("SIT"));
                    rseursit.update();
                } catch (...) {
                    rseursit.cancelUpdate();
                    throw;
                }
            }
            const QString v = rseursit.text(QStringLiteral("eursit"));
            if (EURSIT->findText(v) < 0)
                EURSIT->addItem(v); // shown as it is stored
            EURSIT->setCurrentIndex(EURSIT->findText(v));
            EURSIT->setEnabled(true);
            m_valutaVezana = true;
            return;
        }
    } catch (...) {
    }
    if (rseursit.isOpen())
        rseursit.close();
    EURSIT->setCurrentIndex(EURSIT->findText(s.jeEUR ? QStringLiteral("EUR") : QStringLiteral("SIT")));
    EURSIT->setEnabled(false);
}

// ---- Saving and closing -------------------------------------------------------------

void Vmaticni::POSODOBI_ZAPIS()
{
    if (naVrstici(rsMaticni)) {
        for (const Vez &v : std::as_const(m_vezi)) {
            if (!v.vezano)
                continue;
            const QString stolpec = QString::fromLatin1(v.stolpec);
            if (v.polje == invalidsko) {
                if (invalidsko->isChecked() != rsMaticni.flag(stolpec))
                    rsMaticni.setValue(stolpec, invalidsko->isChecked());
            } else if (v.polje == eurtecaj) {
                const QString t = eurtecaj->text().trimmed();
                const QVariant staro = rsMaticni.value(stolpec);
                if (t.isEmpty()) {
                    if (!staro.isNull() && staro.isValid())
                        rsMaticni.setValue(stolpec, QVariant());
                    continue;
                }
                bool ok = false;
                const double tecaj = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (!ok)
                    throw std::runtime_error(
                        QStringLiteral("Menjalni tečaj \"%1\" ni število.").arg(t).toStdString());
                if (staro.isNull() || !staro.isValid() || qAbs(rsMaticni.number(stolpec) - tecaj) > 1e-9)
                    rsMaticni.setValue(stolpec, tecaj);
            } else {
                const QString t = besediloPolja(v.polje);
                if (t != rsMaticni.text(stolpec))
                    rsMaticni.setValue(stolpec, t);
            }
        }
        rsMaticni.updateBatch();
    }

    const QString pot = vDelovnem(QStringLiteral("Firma.txt"));
    if (const QString razlog = paths::zapisiCelo(pot, zubs::encodeWindows1250(izPolja(logo->toPlainText())));
        !razlog.isEmpty())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(pot, razlog).toStdString());

    // A changed letterhead is saved with the rest rather than dropped when the window closes.
    if (RACTXT->document()->isModified()) {
        const QString rtf = datotekaRtf();
        QString razlog;
        if (!plosca->pisi(rtf, &razlog))
            throw std::runtime_error(QStringLiteral("%1: %2").arg(rtf, razlog).toStdString());
    }
}

void Vmaticni::Zapri_Click()
{
    // The field left for this button is checked first, as leaving it for any other field would.
    if (QPointer<QWidget> polje = m_cakajocePreverjanje) {
        m_cakajocePreverjanje = nullptr;
        if (!preveriPolje(polje))
            return;
    }
    rv::Session &s = rv::Session::current();
    try {
        POSODOBI_ZAPIS();
        if (m_valutaVezana) {
            const QString valuta = EURSIT->currentText();
            if (rseursit.text(QStringLiteral("eursit")) != valuta) {
                try {
                    rseursit.setValue(QStringLiteral("eursit"), valuta);
                    rseursit.update();
                } catch (...) {
                    rseursit.cancelUpdate();
                    throw;
                }
            }
            // Only a currency that was written takes effect.
            s.jeEUR = valuta == QLatin1String("EUR");
        }
        const QString ime = Naziv->text().trimmed();
        if (sl::compare(ime, u" ") > 0) {
            RWINI1::pisiIni(s.sekcijaFirme, QStringLiteral("firma"), s.potIni, ime);
            if (AKazalo *glavno = AKazalo::instance())
                glavno->novoImePodjetja(ime);
        }
    } catch (const db::DbError &e) {
        rv::sporocilo::pokazi(rv::sporocilo::opisNapake(e.description()), rv::sporocilo::OK, kNapaka, this);
        return;
    } catch (const std::exception &e) {
        rv::sporocilo::pokazi(QString::fromUtf8(e.what()), rv::sporocilo::OK, kNapaka, this);
        return;
    }
    m_shranjeno = true;
    close();
}

void Vmaticni::Preklici_Click()
{
    m_cakajocePreverjanje = nullptr;
    close();
}

bool Vmaticni::neshranjeno() const
{
    if (m_shranjeno || !m_odprt || (stanje() == m_odprto && !RACTXT->document()->isModified()))
        return false;
    return !m_opusceno || *m_opusceno != std::pair{stanje(), RACTXT->document()->revision()};
}

bool Vmaticni::opustiSpremembe()
{
    if (rv::sporocilo::pokazi(QStringLiteral("Podatki o podjetju niso shranjeni.\rOpustim spremembe?"),
                              rv::sporocilo::DaNe | rv::sporocilo::Nevarno, QStringLiteral("Opusti"),
                              this) != rv::sporocilo::Da)
        return false;
    m_opusceno = std::pair{stanje(), RACTXT->document()->revision()};
    return true;
}

bool Vmaticni::zapriKljub(rv::ui::Zapiranje)
{
    if (!neshranjeno())
        return true;
    raise();
    activateWindow();
    return opustiSpremembe();
}

void Vmaticni::closeEvent(QCloseEvent *e)
{
    // Typed values are not dropped unasked, whichever way the window is closed.
    if (neshranjeno() && !opustiSpremembe()) {
        e->ignore();
        return;
    }
    if (!m_shranjeno) {
        // Nothing that waits in the recordsets reaches the databases.
        try {
            if (rsMaticni.isOpen()) {
                rsMaticni.cancelUpdate();
                rsMaticni.cancelBatch();
            }
            if (rseursit.isOpen())
                rseursit.cancelUpdate();
        } catch (...) {
        }
    }
    if (GridR::instance().isVisible() && GridR::instance().xcombo &&
        GridR::instance().xcombo->window() == this)
        GridR::instance().close();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    e->accept();
}

// ---- Post offices -----------------------------------------------------------------

void Vmaticni::Poste_Click()
{
    app::Okna::odpri(QStringLiteral("sifposte"));
    Posteosvezi = true;
}

void Vmaticni::odpriPoste(LookupCombo *lista)
{
    if (!rsPoste.isOpen())
        return;
    const bool poPosti = lista == Postnestevilke;
    const QString t = lista->currentText();
    QString filter;
    bool naKraju = !poPosti;
    if (sl::compare(t, u" ") > 0) {
        // Typed text reaches only the recordset's own criteria, quoted.
        const QString v = sqlBesedilo(t.trimmed());
        if (poPosti && jeStevilka(t)) {
            filter = QStringLiteral("Pošta >='") + v + QStringLiteral("' ");
        } else {
            filter = QStringLiteral("kraj >='") + v + QStringLiteral("' ");
            naKraju = true;
        }
    }
    try {
        rsPoste.setFilter(filter);
        rsPoste.setSort(naKraju ? QStringLiteral("Kraj") : QStringLiteral("Pošta"));
    } catch (const db::DbError &) {
        return;
    }
    GridR &g = GridR::instance();
    g.rs = &rsPoste;
    g.xcombo = lista;
    g.Xfield = poPosti ? QStringLiteral("Pošta") : QStringLiteral("kraj");
    g.xtext = poPosti ? imekraja : Postnestevilke;
    g.Tfield = poPosti ? QStringLiteral("Kraj") : QStringLiteral("Pošta");
    g.bindTabela();
    // Right under the list; the picker ends 300 twips above the window's bottom edge.
    g.placeUnder(lista);
    const QRect okno = frameGeometry();
    g.maxh = GridPicker::toTwips(okno.y() + okno.height()) - 300;
    g.show();
}

bool Vmaticni::preveriPosto()
{
    const QString t = Postnestevilke->currentText();
    if (sl::compare(t, u" ") <= 0)
        return true;
    // Without the post offices there is nothing to check against.
    if (!rsKraji.isOpen())
        return true;
    bool najden = false;
    try {
        najden = zub::najdiKraj(rsKraji, t.trimmed());
    } catch (const db::DbError &) {
        return true;
    }
    if (najden) {
        imekraja->setEditText(rsKraji.text(QStringLiteral("Kraj")));
        return true;
    }
    Postnestevilke->setFocus(Qt::OtherFocusReason);
    odpriPoste(Postnestevilke);
    return false;
}

bool Vmaticni::accountValid(const QString &text)
{
    const QString s = QStringLiteral("xxxxxxxxxxxxxxxx") + text;
    return s.at(s.size() - 11) == QLatin1Char('-');
}

bool Vmaticni::preveriZiro()
{
    if (accountValid(ziro->text()))
        return true;
    rv::sporocilo::pokazi(QStringLiteral("Napačen vnos Trans.računa - vnesi ga v obliki xxxxx-xxxxxxxxxx "),
                          rv::sporocilo::OK, QStringLiteral("Napačen vnos"), this);
    ziro->setFocus(Qt::OtherFocusReason);
    return false;
}

bool Vmaticni::preveriPolje(QWidget *polje)
{
    if (polje == Postnestevilke)
        return preveriPosto();
    if (polje == ziro)
        return preveriZiro();
    if (polje == pottkdis)
        preveriPotTkdis();
    return true;
}

void Vmaticni::preveriPotTkdis()
{
    const QString pot = pottkdis->text();
    if (pot == m_preverjenaPot)
        return;
    m_preverjenaPot = pot;
    // Each payment file of the list, in the folder it names; one without a folder goes to the working folder.
    QStringList manjkajo;
    for (const QString &del : pot.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QString mapa = paths::mapaIzmenjave(del.trimmed(), QString());
        if (mapa.isEmpty())
            continue;
        const QString gostitelj = paths::host(mapa);
        if (!QFileInfo(gostitelj).isDir() && !manjkajo.contains(gostitelj))
            manjkajo << gostitelj;
    }
    // The folder may be a mount that is not there yet: the value is kept, only the operator is told.
    if (!manjkajo.isEmpty())
        rv::sporocilo::pokazi(
            QStringLiteral(
                "Mapa za datoteke plačil ne obstaja:\r\n%1\r\nDatotek vanjo ne bo mogoče zapisati, "
                "dokler je ni.")
                .arg(manjkajo.join(QStringLiteral("\r\n"))),
            rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Opozorilo"), this);
}

// ---- Keys and focus -------------------------------------------------------------------

bool Vmaticni::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
        if (k->key() == Qt::Key_Escape && mod == Qt::NoModifier) {
            Preklici_Click();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (w == logo || w == RACTXT || qobject_cast<QPushButton *>(w))
                return false;
            if (w == drugi_podatki && (mod & Qt::ControlModifier)) {
                drugi_podatki->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            RWINI1::posljiTipke(QStringLiteral("{tab}"));
            return true;
        }
        if (w == eurtecaj && k->text() == QLatin1String(".")) {
            eurtecaj->insert(QStringLiteral(","));
            return true;
        }
        if ((w == Postnestevilke || w == imekraja) &&
            (k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) && mod == Qt::NoModifier) {
            odpriPoste(static_cast<LookupCombo *>(w));
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (w != Zapri)
            m_cakajocePreverjanje = nullptr;
        if (w == Postnestevilke && Posteosvezi) {
            // Post offices added in the code list meanwhile become pickable, and
            // the check must know them too, or a picked new code could never pass it.
            try {
                if (rsPoste.isOpen())
                    rsPoste.requery();
                if (rsKraji.isOpen())
                    rsKraji.requery();
            } catch (const db::DbError &) {
            }
            Posteosvezi = false;
        }
        break;
    case QEvent::FocusOut: {
        if (w != Postnestevilke && w != ziro && w != pottkdis)
            break;
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::NoFocusReason)
            break; // a picker or a message took the focus: the field is not left
        QWidget *naprej = QApplication::focusWidget();
        if (!naprej || naprej->window() != this || naprej == Preklici)
            break;
        if (naprej == Zapri) {
            m_cakajocePreverjanje = w;
            break;
        }
        QPointer<QWidget> polje = w;
        // Checked once the focus has settled, so that the check may hand it back.
        QTimer::singleShot(0, this, [this, polje] {
            if (polje && isVisible())
                preveriPolje(polje);
        });
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(o, e);
}

QString Vmaticni::rateText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return QString();
    return QString::number(d, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}
