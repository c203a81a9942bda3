#include "frmOTISK.h"

#include "Csv.h"
#include "Faks.h"
#include "Izvoz.h"
#include "Parametri.h"
#include "Paths.h"
#include "Prenosioffice.h"
#include "Session.h"
#include "Tiskalniki.h"
#include "Vrednost.h"
#include "Zaslon.h"
#include "db/Recordset.h"
#include "frmPARnal.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/Frmstatus.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace reporting
{

const QString frmOTISK::TiskalnikPdf = QStringLiteral("PDF");

QString &trenutniTiskalnik()
{
    static QString ime;
    return ime;
}

namespace
{
const QString sekcijaOkna = QStringLiteral("Frmotisk");

bool jeStevilka(const QString &t)
{
    bool ok = false;
    QString s = t.trimmed();
    s.replace(u',', u'.');
    s.toDouble(&ok);
    return ok;
}
} // namespace

// The job's own references: the record it prints stays with it to its end, whatever
// the window is handed meanwhile (that waits, see sprejmi); its end closes a window that
// was closed while it ran and shows the run that waited. Each job cancels only itself: the
// engine is given a cancel of the job's own, so a preview of an earlier job closed meanwhile
// (which raises that job's) cuts nothing of this one.
class frmOTISK::Posel
{
public:
    Posel(frmOTISK &okno, const QString &opis, std::function<void()> preklic = {})
        : m_delo(svezPreklic(okno).zacni(opis, std::move(preklic))), m_zapis(okno.m_izpis->Rs0)
    {
    }
    // False when the window's helper refused it: a command of the window runs.
    explicit operator bool() const { return m_delo.has_value(); }
    // Said where the job stops on its cancel.
    void prekinjeno()
    {
        if (m_delo)
            m_delo->prekinjeno();
    }
    // Said where the job stops with its work handed on and left waiting there.
    void ostalo(const QString &kako)
    {
        if (m_delo)
            m_delo->ostalo(kako);
    }

private:
    // Given before the job starts: a cancel raised at its start (the window let go) is the job's. A
    // job that will be refused leaves the running job's cancel alone.
    static rv::ui::PoselOkna &svezPreklic(frmOTISK &okno)
    {
        if (!okno.m_posel->ukazTece())
            okno.m_izpis->preklic = rv::Preklic();
        return *okno.m_posel;
    }

    std::optional<rv::ui::PoselOkna::Delo> m_delo;
    const std::shared_ptr<db::Recordset> m_zapis;
};

void frmOTISK::sprejmi(const Vhod &vhod)
{
    // A running job keeps what it reads; this run waits for its end, after those that came before.
    m_posel->sprejmi(vhod);
}

void frmOTISK::izvedi(const Vhod &vhod)
{
    if (!m_nalozeno)
        nalozi();
    if (vhod.dejanje == Dejanje::Tiskaj) {
        Commandtisk_Click();
        return;
    }
    Command2_Click();
    // The pages stay in the preview; the print window goes.
    zapri();
}

void frmOTISK::vzemi(const Vhod &vhod)
{
    rv::Session &seja = rv::Session::current();
    const bool druga = &m_izpis->seja() != &seja;
    // Another report's run printed with the variants listed would print with their layout.
    const bool drugoPorocilo = m_nalozeno && vhod.izpis != m_nalozenIzpis;
    if (druga) {
        // Nothing of the other session's run carries over: the engine starts afresh.
        m_nalozeno = false;
        m_izpis = std::make_unique<Izpis>(seja);
        povezi(*m_izpis);
        datotekaPdf.clear();
        datotekaCsv.clear();
        datotekaXlsx.clear();
    }
    m_izpis->ImeIzpisa = vhod.izpis;
    m_izpis->PAR = vhod.par;
    m_izpis->Rs0 = vhod.zapis;
    if (vhod.vsakaNaSvojoStran)
        m_izpis->Vsaknasvojostran = *vhod.vsakaNaSvojoStran;
    m_izpis->DOKBREZPOSTAVK = vhod.brezPostavk;
    m_izpis->Nedovolistatus = vhod.brezNapredka;
    Mfax = vhod.stevilkaFaksa;
    Command3->setVisible(vhod.faks);
    if ((druga && isVisible()) || (!druga && drugoPorocilo))
        nalozi();
}

void frmOTISK::zapri()
{
    if (zaseden())
        m_posel->zapriNaKoncu();
    else
        close();
}

frmOTISK::frmOTISK(QWidget *parent)
    : QWidget(parent, Qt::Window), m_izpis(std::make_unique<Izpis>(rv::Session::current()))
{
    setObjectName(QStringLiteral("frmOTISK"));
    setWindowTitle(QStringLiteral("Izpis na tiskalnik"));
    odpriDatoteko = [this](const QString &pot) {
        const auto &odpri = odpiralnikDokumentov();
        if (!odpri || !odpri(pot))
            povejKamJeSlo(pot, QStringLiteral("Na računalniku ni programa, ki bi odprl preglednico."), this);
    };
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_posel = new rv::ui::PoselZVhodi<Vhod>(
        this, [this](const Vhod &v) { vzemi(v); }, [](const Vhod &v) { return v.dejanje != Dejanje::Pokazi; },
        [this](const Vhod &v) { izvedi(v); });
    m_posel->opisDejanja = [](const Vhod &v) {
        return v.dejanje == Dejanje::Tiskaj ? QStringLiteral("Tiskanje")
                                            : QStringLiteral("Zaslonski pregled");
    };

    auto *glavna = new QVBoxLayout(this);

    Frame2 = new QGroupBox(QStringLiteral("Vrsta izpisa:"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *l2 = new QHBoxLayout(Frame2);
    Combotip = new QComboBox(Frame2);
    Combotip->setObjectName(QStringLiteral("Combotip"));
    Combotip->setMinimumWidth(320);
    Chkcrta = new QCheckBox(QStringLiteral("črte med vrsticami"), Frame2);
    Chkcrta->setObjectName(QStringLiteral("Chkcrta"));
    l2->addWidget(Combotip, 1);
    l2->addWidget(Chkcrta);
    glavna->addWidget(Frame2);

    auto *sredina = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Parametri izpisa"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *l1 = new QGridLayout(Frame1);
    Label1 = new QLabel(QStringLiteral("Število &kopij:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Kopij = new QComboBox(Frame1);
    Kopij->setObjectName(QStringLiteral("Kopij"));
    Kopij->setEditable(true);
    Kopij->addItems({"1", "2", "3", "4", "5", "6"});
    Label1->setBuddy(Kopij);
    Chkcop = new QCheckBox(QStringLiteral("&Zbrano"), Frame1);
    Chkcop->setObjectName(QStringLiteral("Chkcop"));
    Lezece = new QRadioButton(QStringLiteral("&Ležeče"), Frame1);
    Lezece->setObjectName(QStringLiteral("Lezece"));
    Pokoncno = new QRadioButton(QStringLiteral("P&okončno"), Frame1);
    Pokoncno->setObjectName(QStringLiteral("Pokoncno"));
    Check1 = new QCheckBox(QStringLiteral("150%"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Comboprt = new QComboBox(Frame1);
    Comboprt->setObjectName(QStringLiteral("Comboprt"));
    Comboprt->setMinimumWidth(220);
    Command1 = new QPushButton(QStringLiteral("Pisav&a"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    l1->addWidget(Label1, 0, 0);
    l1->addWidget(Kopij, 0, 1);
    l1->addWidget(Chkcop, 0, 2);
    l1->addWidget(Pokoncno, 1, 0);
    l1->addWidget(Lezece, 1, 1);
    l1->addWidget(Check1, 1, 2);
    l1->addWidget(Comboprt, 2, 0, 1, 2);
    l1->addWidget(Command1, 2, 2);
    sredina->addWidget(Frame1, 1);

    Frame3 = new QGroupBox(QStringLiteral("Strani"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *l3 = new QGridLayout(Frame3);
    Stranod = new QLineEdit(QStringLiteral("1"), Frame3);
    Stranod->setObjectName(QStringLiteral("Stranod"));
    Strando = new QLineEdit(QStringLiteral("99999"), Frame3);
    Strando->setObjectName(QStringLiteral("Strando"));
    Label3 = new QLabel(QStringLiteral("Levi &rob:"), Frame3);
    Label3->setObjectName(QStringLiteral("Label3"));
    TLrob = new QLineEdit(QStringLiteral("0"), Frame3);
    TLrob->setObjectName(QStringLiteral("TLrob"));
    Label3->setBuddy(TLrob);
    auto *od = new QLabel(QStringLiteral("&Od:"), Frame3);
    od->setBuddy(Stranod);
    auto *doL = new QLabel(QStringLiteral("&Do:"), Frame3);
    doL->setBuddy(Strando);
    for (QLineEdit *e : {Stranod, Strando, TLrob}) {
        e->setMaximumWidth(70);
        e->installEventFilter(this);
    }
    l3->addWidget(od, 0, 0);
    l3->addWidget(Stranod, 0, 1);
    l3->addWidget(doL, 1, 0);
    l3->addWidget(Strando, 1, 1);
    l3->addWidget(Label3, 2, 0);
    l3->addWidget(TLrob, 2, 1);
    sredina->addWidget(Frame3);
    glavna->addLayout(sredina);

    auto *gumbi = new QHBoxLayout;
    Commandtisk = new QPushButton(QStringLiteral("&Tiskaj"), this);
    Commandtisk->setObjectName(QStringLiteral("Commandtisk"));
    Command2 = new QPushButton(QStringLiteral("&Zaslonski pregled"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command5 = new QPushButton(QStringLiteral("--->&CSV"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    XGumb = new QPushButton(QStringLiteral("Pre&glednica"), this);
    XGumb->setObjectName(QStringLiteral("XGumb"));
    Command3 = new QPushButton(QStringLiteral("&FAX"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    CommandCancel = new QPushButton(QStringLiteral("&Preklic"), this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    rv::ui::oznaciPreklic(CommandCancel);
    for (QPushButton *b : {Commandtisk, Command2, Command5, XGumb, Command3, CommandCancel})
        gumbi->addWidget(b);
    glavna->addLayout(gumbi);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmOTISK::Timer1_Timer);

    RTF = new QTextEdit(this);
    RTF->setObjectName(QStringLiteral("RTF"));
    RTF->setVisible(false);

    connect(Commandtisk, &QPushButton::clicked, this, &frmOTISK::Commandtisk_Click);
    connect(Command2, &QPushButton::clicked, this, &frmOTISK::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmOTISK::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &frmOTISK::Command5_Click);
    connect(XGumb, &QPushButton::clicked, this, &frmOTISK::XGumb_Click);
    connect(Command3, &QPushButton::clicked, this, &frmOTISK::Command3_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(Combotip, &QComboBox::activated, this, [this] { Combotip_Click(); });
    connect(Comboprt, &QComboBox::activated, this, [this] { Comboprt_Click(); });
    povezi(*m_izpis);
}

frmOTISK::~frmOTISK()
{
    delete m_zaslon;
}

void frmOTISK::povezi(Izpis &i)
{
    i.dogodki = [] { QCoreApplication::processEvents(); };
    i.napredekPokazi = [this, &i](db::Recordset *rs, const QString &besedilo) {
        Frmstatus &f = napredek(i);
        f.setWindowTitle(QStringLiteral("Priprava izpisa"));
        f.Label1->setText(besedilo);
        f.Label2->setVisible(false);
        f.Label3->setVisible(false);
        f.setRs(rs);
        f.show();
        QCoreApplication::processEvents();
    };
    i.napredekBesedilo = [this, &i](const QString &besedilo) {
        napredek(i).Label1->setText(besedilo);
        QCoreApplication::processEvents();
    };
    i.parametriNalepke = [this] {
        frmPARnal d(m_izpis->VAR, this);
        d.exec();
    };
    i.faksUra = [this] {
        Timer1->start(1000);
        QCoreApplication::processEvents();
    };
    i.napredekZapri = [this] {
        if (m_napredek && m_napredek->isVisible())
            m_napredek->hide();
    };
}

Frmstatus &frmOTISK::napredek(Izpis &i)
{
    if (!m_napredek || !(m_napredek->preklic() == i.preklic))
        m_napredek = std::make_unique<Frmstatus>(nullptr, i.preklic);
    return *m_napredek;
}

// ---- Loading and closing -------------------------------------------------------------------

void frmOTISK::showEvent(QShowEvent *e)
{
    if (!m_nalozeno)
        nalozi();
    QWidget::showEvent(e);
}

void frmOTISK::nalozi()
{
    m_nalozeno = true;
    m_nalozenIzpis = m_izpis->ImeIzpisa;
    rv::Session &seja = rv::Session::current();
    const QString t = RWINI1::citajIni(sekcijaOkna, QStringLiteral("Tlrob"), zub::datotekaForm());
    TLrob->setText(t.trimmed().size() > 0 && jeStevilka(t) ? t.trimmed() : QStringLiteral("0"));
    m_izpis->skalaX = m_izpis->skalaY = 1;
    Stranod->setText(QStringLiteral("1"));
    Strando->setText(QStringLiteral("99999"));

    Comboprt->clear();
    Comboprt->addItems(tiskalniki());
    if (trenutniTiskalnik().isEmpty())
        trenutniTiskalnik() = privzetiTiskalnik();
    Comboprt->setCurrentIndex(qMax(0, Comboprt->findText(trenutniTiskalnik())));
    Comboprt_Click();
    Kopij->setCurrentText(QStringLiteral("1"));
    Check1->setChecked(false);
    Pokoncno->setChecked(true);

    Combotip->clear();
    m_imena.clear();
    const QString &ImeIzpisa = m_izpis->ImeIzpisa;
    if (!ImeIzpisa.startsWith(QStringLiteral("POR")) && !ImeIzpisa.startsWith(QStringLiteral("DOK"))) {
        m_izpis->pisavaIzpisa = QFont(QStringLiteral("Arial"), 12);
        Frame2->setVisible(false);
        adjustSize();
        rv::ui::postaviNaSredino(this);
        return;
    }
    Frame2->setVisible(true);
    m_izpis->naloziMaticni();
    m_imena = variantePorocila(seja.potIzpisi, ImeIzpisa, 61);
    for (int i = 0; i < m_imena.size(); ++i)
        Combotip->addItem(RWINI1::citajIni(QStringLiteral("Ime"), QStringLiteral("imeizpisa"),
                                           paths::host(seja.potIzpisi + m_imena.at(i))),
                          i);
    if (!m_imena.isEmpty()) {
        Combotip->setCurrentIndex(0);
        Combotip_Click();
    } else {
        Combotip->setPlaceholderText(QStringLiteral("<izpis še ni definiran>"));
        Combotip->setCurrentIndex(-1);
    }
    adjustSize();
    rv::ui::postaviNaSredino(this);
}

void frmOTISK::closeEvent(QCloseEvent *e)
{
    // Never under a running job, nor with runs waiting: its helper keeps such a close for the job's
    // end, or takes the next run in place of the one shown.
    razlozi();
    QWidget::closeEvent(e);
}

void frmOTISK::razlozi()
{
    if (!m_nalozeno)
        return;
    m_nalozeno = false;
    Command3->setVisible(true);
    m_izpis->DOKBREZPOSTAVK = false;
    m_izpis->Nedovolistatus = false;
    m_izpis->Rs0 = nullptr;
    Mfax.clear();
    RWINI1::pisiIni(sekcijaOkna, QStringLiteral("Tlrob"), zub::datotekaForm(), TLrob->text());
    if (Combotip->currentIndex() >= 0 && Combotip->currentIndex() < m_imena.size())
        RWINI1::pisiIni(sekcijaOkna, QStringLiteral("imeizpisa"), zub::datotekaForm(),
                        m_imena.at(Combotip->currentIndex()));
}

bool frmOTISK::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == TLrob && !jeStevilka(TLrob->text()))
            TLrob->setText(QStringLiteral("0"));
        else if (o == Stranod && !jeStevilka(Stranod->text()))
            Stranod->setText(QStringLiteral("1"));
        else if (o == Strando && !jeStevilka(Strando->text()))
            Strando->setText(QStringLiteral("1"));
    }
    return QWidget::eventFilter(o, e);
}

// ---- Variants, printer and font --------------------------------------------------------------

void frmOTISK::Combotip_Click()
{
    const int i = Combotip->currentIndex();
    if (i < 0 || i >= m_imena.size())
        return;
    rv::Session &seja = rv::Session::current();
    m_izpis->nastaviDefinicijo(seja.potIzpisi + m_imena.at(i));
    const QString tiskalnik = m_izpis->kljuc(QStringLiteral("Ime"), QStringLiteral("TISKALNIK"));
    if (!tiskalnik.isEmpty()) {
        const int k = Comboprt->findText(tiskalnik);
        if (k >= 0) {
            Comboprt->setCurrentIndex(k);
            Comboprt_Click();
        }
        m_posel->prepustiDogodke(windowTitle());
    }
    const QString kopij = m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("kopij"));
    if (kopij.trimmed().size() > 0)
        Kopij->setCurrentText(kopij);
    // Held within the margins' range until the print checks the keys and
    // names a value outside it; converting it unchecked is undefined.
    const auto rob = [this](const char *kljuc) {
        const double mm = m_izpis->stevilo(QStringLiteral("NASTAVITVE"), QString::fromLatin1(kljuc));
        const double obseg = std::isnan(mm) ? 0.0 : std::clamp(mm, -Izpis::MejaRobaMm, Izpis::MejaRobaMm);
        return int(std::nearbyint(obseg * TwipovNaMm));
    };
    m_izpis->zgornjiRob = rob("ZG_ROB");
    m_izpis->leviRob = rob("LEVI_ROB");
    const QString format = m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("FORMAT")).toUpper();
    if (format == u"L")
        Lezece->setChecked(true);
    else if (format == u"P")
        Pokoncno->setChecked(true);
    Chkcrta->setChecked(m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("HCRTE")).toUpper() ==
                        u"DA");
    QString font = m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("FONT"));
    if (!font.isEmpty()) {
        const QString ime = zubs::vzemiDel(font);
        const double velikost = vodilnoStevilo(zubs::vzemiDel(font).trimmed());
        const QString stil = zubs::vzemiDel(font);
        if (!ime.isEmpty())
            m_izpis->pisavaIzpisa.setFamily(ime);
        if (velikost > 0)
            m_izpis->pisavaIzpisa.setPointSizeF(velikost);
        if (stil.contains(u'B'))
            m_izpis->pisavaIzpisa.setBold(true);
        if (stil.contains(u'U'))
            m_izpis->pisavaIzpisa.setUnderline(true);
        if (stil.contains(u'I'))
            m_izpis->pisavaIzpisa.setItalic(true);
    }
}

void frmOTISK::Comboprt_Click()
{
    if (Comboprt->currentIndex() >= 0)
        trenutniTiskalnik() = Comboprt->currentText();
}

void frmOTISK::Command1_Click()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, m_izpis->pisavaIzpisa, this, QStringLiteral("Pisava"));
    if (ok)
        m_izpis->pisavaIzpisa = f;
}

void frmOTISK::prenesiNastavitve()
{
    m_izpis->okno.kopij = Kopij->currentText();
    m_izpis->okno.zbrano = Chkcop->isChecked();
    m_izpis->okno.stranod = Stranod->text();
    m_izpis->okno.strando = Strando->text();
    m_izpis->okno.tlrob = TLrob->text();
    m_izpis->okno.crte = Chkcrta->isChecked();
    m_izpis->okno.lezece = Lezece->isChecked();
    m_izpis->okno.tiskalnik = Comboprt->currentText();
}

QSizeF frmOTISK::velikostStrani() const
{
    QSizeF a4(11906, 16838);
    const double palcev = m_izpis->stevilo(QStringLiteral("NASTAVITVE"), QStringLiteral("VINCH"));
    if (palcev > 0)
        a4.setHeight(std::nearbyint(palcev * 1440));
    return Lezece->isChecked() ? a4.transposed() : a4;
}

// ---- Print --------------------------------------------------------------------------------------

void frmOTISK::Commandtisk_Click()
{
    // A second press while the job runs starts nothing: the helper refuses it.
    const Posel posel(*this, QStringLiteral("Tiskanje"));
    if (!posel)
        return;
    Commandtisk->setEnabled(false);
    setEnabled(false);
    prenesiNastavitve();
    rv::Session &seja = rv::Session::current();
    m_izpis->skalaX = m_izpis->skalaY = 1;
    m_izpis->vrstaIzhoda = QStringLiteral("PRINTER");
    m_izpis->dolzinaStrani = m_izpis->stevilo(QStringLiteral("NASTAVITVE"), QStringLiteral("VINCH"));
    m_izpis->kodnaStran = m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("CP"));

    auto konec = [this] {
        setEnabled(true);
        Commandtisk->setEnabled(true);
    };
    const int i = Combotip->currentIndex();
    if (i < 0 || i >= m_imena.size()) {
        konec();
        zapri();
        return;
    }
    // A definition whose sizing keys are out of range reaches no printer and no file.
    if (const QString obseg = m_izpis->preveriKljuce(); !obseg.isEmpty()) {
        rv::sporocilo::pokazi(obseg, rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"),
                              this);
        konec();
        zapri();
        return;
    }
    if (m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("NACIN")).trimmed().toUpper() ==
        u"GENERICAPI") {
        // The text goes raw to the printer's queue: the driver gets no document at all.
        SnemalniCilj nicesar;
        m_izpis->cilj = &nicesar;
        Izpis::IzidTiska izid;
        try {
            izid = m_izpis->tiskobr();
        } catch (const std::exception &) {
            // DEBUG set: the print simply stops where the error stood
        }
        m_izpis->cilj = nullptr;
        konec();
        if (izid.napaka)
            rv::sporocilo::pokazi(sporociloNapakeTiska(izid.opis), rv::sporocilo::OK, QString(), this);
        zapri();
        return;
    }
    QPrinter tiskalnik(QPrinter::HighResolution);
    QString pdf = datotekaPdf;
    const QString predlog =
        paths::host(seja.delovniImenik + QFileInfo(m_imena.at(i)).completeBaseName() + ".pdf");
    if (!pripraviTiskalnik(tiskalnik, Comboprt->currentText(), Lezece->isChecked(), m_izpis->dolzinaStrani,
                           pdf, predlog, this)) {
        konec();
        return;
    }
    TiskalniCilj cilj(tiskalnik);
    if (!cilj.zacni()) {
        rv::sporocilo::pokazi(
            sporociloNapakeTiska(
                QStringLiteral("Tiskalnika \"%1\" ni mogoče odpreti.").arg(Comboprt->currentText())),
            rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        konec();
        zapri();
        return;
    }
    m_izpis->cilj = &cilj;
    m_izpis->kopijeTiskalnika = [&tiskalnik, &cilj](int n) {
        // The printer is touched only while nothing is being painted on it.
        cilj.pocakaj();
        tiskalnik.setCopyCount(n);
        return tiskalnik.copyCount() == n;
    };
    Izpis::IzidTiska izid;
    try {
        izid = m_izpis->tiskobr();
    } catch (const std::exception &) {
        // DEBUG set: the print simply stops where the error stood
    }
    cilj.koncaj();
    m_izpis->cilj = nullptr;
    m_izpis->kopijeTiskalnika = nullptr;
    konec();
    if (izid.napaka)
        rv::sporocilo::pokazi(sporociloNapakeTiska(izid.opis), rv::sporocilo::OK, QString(), this);
    else if (tiskalnik.printerState() == QPrinter::Error)
        rv::sporocilo::pokazi(sporociloNapakeTiska(QStringLiteral("Tiskalnik je zavrnil izpis.")),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
    zapri();
}

// ---- Preview ------------------------------------------------------------------------------------

void frmOTISK::Command2_Click()
{
    const Posel posel(*this, QStringLiteral("Zaslonski pregled"));
    if (!posel)
        return;
    m_izpis->stevecStrani = 0;
    Command2->setEnabled(false);
    setEnabled(false);
    m_izpis->faksTece = false;
    const double povecava = Check1->isChecked() ? 1.5 : 1;
    QCoreApplication::processEvents();
    prenesiNastavitve();
    m_izpis->kodnaStran = m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("CP"));

    if (!m_zaslon)
        m_zaslon = new Zaslon;
    Zaslon &z = *m_zaslon;
    z.Strani->blockSignals(true);
    z.Strani->setRange(0, 0);
    z.Strani->blockSignals(false);
    z.Lezece = Lezece->isChecked();
    z.Comboprt->clear();
    for (int k = 0; k < Comboprt->count(); ++k)
        z.Comboprt->addItem(Comboprt->itemText(k));
    z.Comboprt->setCurrentIndex(Comboprt->currentIndex());
    z.datotekaPdf = datotekaPdf;
    z.preklic = m_izpis->preklic;

    const QSizeF papir = velikostStrani();
    SnemalniCilj cilj(papir.height());
    cilj.nastaviSirino(papir.width());
    m_izpis->cilj = &cilj;
    m_izpis->vrstaIzhoda = QStringLiteral("ZASLON");
    cilj.nastavi(QStringLiteral("ScaleMode"), 1);
    cilj.nastavi(QStringLiteral("Width"), papir.width() * povecava);
    cilj.nastavi(QStringLiteral("ScaleWidth"), papir.width() * povecava);
    cilj.nastavi(QStringLiteral("Height"), papir.height() * povecava);
    m_izpis->skalePregleda(Lezece->isChecked());
    cilj.nastavi(QStringLiteral("ScaleHeight"), papir.height() * povecava);
    z.papir = papir;
    z.povecava = povecava;
    z.show();
    QCoreApplication::processEvents();

    Izpis::IzidTiska izid;
    QString napaka;
    try {
        izid = m_izpis->tiskobr();
    } catch (const std::exception &e) {
        napaka = QString::fromUtf8(e.what());
    }
    cilj.zakljuci();
    m_izpis->cilj = nullptr;
    m_izpis->vrstaIzhoda = QStringLiteral("PRINTER");
    z.pregledStrani = cilj.pregledStrani;
    z.Strani->blockSignals(true);
    z.Strani->setRange(qMin(1, int(z.pregledStrani.size()) - 1), int(z.pregledStrani.size()) - 1);
    z.Strani->setValue(z.pregledStrani.size() > 1 ? 1 : 0);
    z.Strani->blockSignals(false);
    z.prikaziStran(z.Strani->value());
    setEnabled(true);
    Command2->setEnabled(true);
    if (izid.napaka || !napaka.isEmpty()) {
        rv::sporocilo::pokazi(sporociloNapakeTiska(izid.napaka ? izid.opis : napaka), rv::sporocilo::OK,
                              QString(), this);
        zapri();
        return;
    }
}

} // namespace reporting

namespace reporting
{

// ---- CSV export ---------------------------------------------------------------------------------

void frmOTISK::Command5_Click()
{
    const Posel posel(*this, QStringLiteral("Zapis v CSV datoteko"));
    if (!posel)
        return;
    const int i = Combotip->currentIndex();
    if (i < 0 || i >= m_imena.size()) {
        zapri();
        return;
    }
    rv::Session &seja = rv::Session::current();
    QString ime = datotekaCsv;
    if (ime.isEmpty())
        ime = QFileDialog::getSaveFileName(
            this, QStringLiteral("Zapis v CSV datoteko"),
            paths::host(seja.delovniImenik + csvPredlaganoIme(Combotip->currentText())),
            QStringLiteral("CSV (*.CSV *.csv)"), nullptr, QFileDialog::DontConfirmOverwrite);
    // A cancelled choice exports nothing.
    if (ime.trimmed().isEmpty())
        return;
    prenesiNastavitve();
    m_izpis->kodnaStran = m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("CP"));
    setEnabled(false);
    Izvoz izvoz(*m_izpis);
    Izvoz::Izid izid;
    try {
        izid = izvoz.csv_izpis(ime);
    } catch (const std::exception &) {
        // DEBUG set: the export stops where the error stood
    }
    setEnabled(true);
    if (izid.stanje == rv::Izid::Stanje::Neuspelo)
        rv::sporocilo::pokazi(QStringLiteral("MED TISKOM JE PRIŠLO DO NAPAKE!"), rv::sporocilo::OK, QString(),
                              this);
    zapri();
}

} // namespace reporting

namespace reporting
{

// ---- Spreadsheet export ---------------------------------------------------------------------------

void frmOTISK::XGumb_Click()
{
    const Posel posel(*this, QStringLiteral("Prenos v preglednico"));
    if (!posel)
        return;
    const int i = Combotip->currentIndex();
    if (i < 0 || i >= m_imena.size())
        return;
    rv::Session &seja = rv::Session::current();
    prenesiNastavitve();
    m_izpis->kodnaStran = m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("CP"));
    const QString csv = m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("CSV"));
    Izvoz izvoz(*m_izpis);
    Izvoz::Izid izid;
    setEnabled(false);
    if (csv.trimmed().size() > 0) {
        // The definition names its CSV file: written without asking, the window stays;
        // no program opens it, so the operator is told where it went.
        const QString potCsv = QFileInfo(csv).isRelative() ? seja.delovniImenik + csv : csv;
        try {
            izid = izvoz.csv_izpis(potCsv);
        } catch (const std::exception &) {
        }
        setEnabled(true);
        if (izid.stanje == rv::Izid::Stanje::Neuspelo)
            rv::sporocilo::pokazi(QStringLiteral("MED TISKOM JE PRIŠLO DO NAPAKE!"), rv::sporocilo::OK,
                                  QString(), this);
        else if (izid.zapisano)
            povejKamJeSlo(paths::host(potCsv), QString(), this);
        return;
    }
    QString ime = Combotip->currentText().left(31);
    for (const QChar c : {u'/', u'.', u'>', u'<'})
        ime.replace(c, u'_');
    const QString pot = datotekaXlsx.isEmpty() ? paths::host(seja.delovniImenik +
                                                             (ime.isEmpty() ? QStringLiteral("izpis") : ime) +
                                                             QStringLiteral(".xlsx"))
                                               : datotekaXlsx;
    try {
        izid = izvoz.xls_izpis(pot, ime);
    } catch (const std::exception &) {
    }
    setEnabled(true);
    if (izid.stanje == rv::Izid::Stanje::Neuspelo)
        rv::sporocilo::pokazi(QStringLiteral("MED TISKOM JE PRIŠLO DO NAPAKE!"), rv::sporocilo::OK, QString(),
                              this);
    // Only a workbook this run wrote is opened, never an older file of that name.
    else if (izid.zapisano && odpriDatoteko)
        odpriDatoteko(pot);
    zapri();
}

} // namespace reporting

namespace reporting
{

// ---- Fax ----------------------------------------------------------------------------------------

void frmOTISK::Command3_Click()
{
    // The fax's own cancel (the program's end): it stops the pages and the wait for the fax program
    // (as their "Prekini" does), and once raised nothing is handed on or dialled.
    const rv::Preklic prekinjen;
    Posel posel(*this, QStringLiteral("Pošiljanje faksa"), [this, prekinjen] {
        prekinjen.zahtevaj();
        m_izpis->preklic.zahtevaj();
    });
    if (!posel)
        return;
    Commandtisk->setEnabled(false);
    Command3->setEnabled(false);
    auto konec = [this] {
        setEnabled(true);
        Commandtisk->setEnabled(true);
        Command3->setEnabled(true);
        zapri();
    };
    if (Mfax.trimmed().isEmpty())
        Mfax = rv::sporocilo::vnos(QStringLiteral("Vnesi številko faxa:"), QStringLiteral("FAX"), QString(),
                                   this);
    if (Mfax.trimmed().isEmpty()) {
        konec();
        return;
    }
    m_izpis->faksTece = false;
    const std::optional<FaksTiskalnik> izbira = izberiFaksTiskalnik(Comboprt->currentText());
    if (!izbira) {
        konec();
        return;
    }
    m_izpis->faksTece = true;
    mehkiRTF = izbira->mehkiRTF;
    trenutniTiskalnik() = izbira->tiskalnik;
    prenesiNastavitve();
    m_izpis->okno.tiskalnik = izbira->tiskalnik;
    Kopij->setCurrentText(QStringLiteral("1"));
    m_izpis->okno.kopij = QStringLiteral("1");
    Kopij->setFocus();
    m_izpis->skalaX = m_izpis->skalaY = 1;
    m_izpis->vrstaIzhoda = QStringLiteral("PRINTER");
    m_izpis->dolzinaStrani = m_izpis->stevilo(QStringLiteral("NASTAVITVE"), QStringLiteral("VINCH"));
    m_izpis->kodnaStran = m_izpis->kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("CP"));

    // The pages go to a PDF that the fax printer's queue receives whole, so a
    // refused job is known before anything is typed into the fax program.
    QTemporaryDir zacasna;
    QString pdf = datotekaFaksa.isEmpty() ? zacasna.filePath(QStringLiteral("faks.pdf")) : datotekaFaksa;
    QPrinter tiskalnik(QPrinter::HighResolution);
    pripraviTiskalnik(tiskalnik, TiskalnikPdf, Lezece->isChecked(), m_izpis->dolzinaStrani, pdf, QString(),
                      this);
    QCoreApplication::processEvents();
    const std::optional<OknoSpredaj> spredaj = faksOkolje().spredaj();
    m_oknoIzpisa = spredaj ? spredaj->id : 0;
    m_faksOddan = false;
    m_faksVtipkan = false;
    m_faksNapaka.clear();
    setEnabled(false);

    QString napaka;
    TiskalniCilj cilj(tiskalnik);
    if (prekinjen.zahtevan()) {
        // Cancelled before its pages: none is drawn.
    } else if (!cilj.zacni()) {
        napaka = QStringLiteral("Tiskalnika \"%1\" ni mogoče odpreti.").arg(izbira->tiskalnik);
    } else {
        m_izpis->cilj = &cilj;
        Izpis::IzidTiska izid;
        try {
            izid = m_izpis->tiskobr();
        } catch (const std::exception &e) {
            izid.napaka = true;
            izid.opis = QString::fromUtf8(e.what());
        }
        cilj.koncaj();
        m_izpis->cilj = nullptr;
        if (izid.napaka)
            napaka = izid.opis;
        else if (tiskalnik.printerState() == QPrinter::Error)
            napaka = QStringLiteral("Tiskalnik je zavrnil izpis.");
    }
    // Pages cut by the fax's cancel (or all of them drawn after it) are never sent: nothing goes to
    // the fax printer's queue and nothing is typed into the fax program.
    if (prekinjen.zahtevan()) {
        Timer1->stop();
        m_izpis->faksTece = false;
        posel.prekinjeno();
        konec();
        return;
    }
    if (!napaka.isEmpty()) {
        Timer1->stop();
        m_izpis->faksTece = false;
        rv::sporocilo::pokazi(sporociloNapakeTiska(napaka), rv::sporocilo::OK | rv::sporocilo::Kriticno,
                              QStringLiteral("FAX"), this);
        konec();
        return;
    }
    QString zakaj;
    if (!faksOkolje().oddaj(izbira->tiskalnik, m_izpis->ImeIzpisa, pdf, &zakaj)) {
        Timer1->stop();
        m_izpis->faksTece = false;
        rv::sporocilo::pokazi(
            QStringLiteral("Faksa ni bilo mogoče oddati tiskalniku \"%1\". Faks ni poslan.\r%2")
                .arg(izbira->tiskalnik, zakaj),
            rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("FAX"), this);
        konec();
        return;
    }
    m_faksOddan = true;

    // The wait for the fax program can be cancelled with "Prekini": a wait with a cancel of its own,
    // which the end of the pages (the last one asked for raises the engine's flag) does not cut short,
    // and which the fax's cancel raises as well.
    m_izpis->preklic = rv::Preklic();
    Frmstatus f(nullptr, m_izpis->preklic);
    f.setWindowTitle(QStringLiteral("FAX"));
    f.Label1->setText(QStringLiteral("Čakanje na program za faks ..."));
    f.Label2->setVisible(false);
    f.Label3->setVisible(false);
    f.show();
    if (!Timer1->isActive() && !m_krmiliTece)
        Timer1->start(1000);
    while (m_izpis->faksTece) {
        if (f.prekinjeno() && !m_krmiliTece) {
            Timer1->stop();
            m_izpis->faksTece = false;
            break;
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        faksOkolje().cakaj(1000);
    }
    if (f.isVisible())
        f.hide();
    // Stopped before the number was dialled: the fax program sent nothing. Its pages were handed to it
    // and wait there, which the program's end says instead of a bare cancel.
    if (!m_faksVtipkan && (prekinjen.zahtevan() || f.prekinjeno()))
        posel.prekinjeno();
    if (!m_faksVtipkan && prekinjen.zahtevan())
        posel.ostalo(QStringLiteral("strani so oddane programu za faks, faks ni poslan"));
    if (!m_faksNapaka.isEmpty())
        rv::sporocilo::pokazi(m_faksNapaka, rv::sporocilo::OK | rv::sporocilo::Kriticno,
                              QStringLiteral("FAX"), this);
    konec();
}

void frmOTISK::Timer1_Timer()
{
    Timer1->stop();
    if (!m_izpis->faksTece || m_krmiliTece)
        return;
    // The fax program can only come up once the job is in its queue.
    if (!m_faksOddan) {
        Timer1->start(1000);
        return;
    }
    m_krmiliTece = true;
    const FaksKorak k = KRMILI_FAX(m_oknoIzpisa, Mfax, m_izpis->ImeIzpisa, m_izpis->preklic.vprasanje());
    m_krmiliTece = false;
    if (k == FaksKorak::Caka) {
        QCoreApplication::processEvents();
        Timer1->start(1000);
        return;
    }
    m_faksVtipkan = k == FaksKorak::Vtipkano;
    if (k == FaksKorak::NiOkna)
        m_faksNapaka = QStringLiteral("Okno programa za faks se ni pokazalo, zato številka faksa ni bila "
                                      "vnesena. Faks ni poslan.");
    m_izpis->faksTece = false;
}

} // namespace reporting
