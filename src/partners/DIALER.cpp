#include "DIALER.h"

#include "Okna.h"
#include "Paths.h"
#include "ui/Sporocilo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace partners
{

namespace
{

constexpr int dlTwipovNaTocko = 15;
// The form's border: its outer width exceeds the inner one by this much.
constexpr int dlRobTwip = 125;

int dlTw(int twip)
{
    return (twip + dlTwipovNaTocko / 2) / dlTwipovNaTocko;
}

QRect dlRect(int l, int t, int w, int h)
{
    return QRect(dlTw(l), dlTw(t), dlTw(w), dlTw(h));
}

// The pictures of the two toolbars, drawn so that no image files ship.
QIcon dlSlikaGumba(int vrsta)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    const QColor slusalka(40, 40, 40);
    const auto narisiSlusalko = [&](QRectF r) {
        QPainterPath s;
        s.moveTo(r.left(), r.bottom());
        s.quadTo(r.center().x(), r.top() - r.height() * 0.6, r.right(), r.bottom());
        p.setPen(QPen(slusalka, r.height() * 0.45, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(s);
        p.setPen(QPen(Qt::black, 1.5));
    };
    switch (vrsta) {
    case 0: // handset
        narisiSlusalko(QRectF(5, 10, 22, 12));
        break;
    case 1: // desk telephone
        p.setBrush(QColor(200, 170, 90));
        p.drawRoundedRect(QRectF(5, 16, 22, 12), 3, 3);
        narisiSlusalko(QRectF(5, 8, 22, 8));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 22), 3.5, 3.5);
        break;
    case 2: // hand holding a handset
        narisiSlusalko(QRectF(4, 6, 20, 10));
        p.setBrush(QColor(235, 190, 150));
        p.drawRoundedRect(QRectF(10, 14, 12, 14), 4, 4);
        break;
    case 3: { // play triangle
        p.setBrush(QColor(30, 130, 30));
        const QPointF t[3] = {{9, 6}, {9, 26}, {26, 16}};
        p.drawPolygon(t, 3);
        break;
    }
    case 4: // stop square
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(8, 8, 16, 16));
        break;
    default: // microphone
        p.setBrush(QColor(170, 30, 30));
        p.drawRoundedRect(QRectF(12, 4, 8, 15), 4, 4);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(8, 8, 16, 16), 180 * 16, 180 * 16);
        p.drawLine(QPointF(16, 24), QPointF(16, 29));
        p.drawLine(QPointF(11, 29), QPointF(21, 29));
        break;
    }
    return QIcon(pm);
}

// A check box or option button whose caption wraps in the place the form gives it.
template <class Gumb> Gumb *dlOvitGumb(QWidget *stars, const QString &ime, const QString &napis, QRect mesto)
{
    auto *g = new Gumb(stars);
    g->setObjectName(ime);
    g->setAccessibleName(napis);
    const int s = g->sizeHint().width();
    g->setGeometry(mesto.left(), mesto.top(), s, mesto.height());
    auto *l = new QLabel(napis, stars);
    l->setObjectName(ime + QStringLiteral("Napis"));
    l->setWordWrap(true);
    l->setGeometry(mesto.left() + s, mesto.top(), mesto.width() - s, mesto.height());
    l->setBuddy(g);
    l->installEventFilter(stars->window());
    l->setProperty("gumb", QVariant::fromValue<QObject *>(g));
    return g;
}

QLabel *dlNapis(QWidget *v, const char *ime, const QString &t, QRect r, const QFont *krepko)
{
    auto *l = new QLabel(t, v);
    l->setObjectName(QString::fromLatin1(ime));
    l->setGeometry(r);
    if (krepko)
        l->setFont(*krepko);
    return l;
}

QToolBar *dlOrodja(QWidget *v, const char *ime, QRect r, QToolButton **gumbi, int prva,
                   std::initializer_list<const char *> opisi)
{
    auto *t = new QToolBar(v);
    t->setObjectName(QString::fromLatin1(ime));
    t->setGeometry(r);
    t->setIconSize(QSize(24, 24));
    int i = 0;
    for (const char *o : opisi) {
        QAction *a = t->addAction(dlSlikaGumba(prva + i), QString::fromUtf8(o));
        auto *g = qobject_cast<QToolButton *>(t->widgetForAction(a));
        g->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(ime)).arg(i + 1));
        gumbi[i++] = g;
    }
    return t;
}

} // namespace

QString besediloEnote(int polozaj)
{
    static const char *const t[7] = {
        "Telefonska linija", "Telefon priključen v modem",   "Slušalke/zvočnik",
        "Mikrofon",          "Telefonska linija in zvočnik", "Slušalke/zvočnik in mikrofon",
        "zvočna kartica"};
    return polozaj >= 0 && polozaj < 7 ? QString::fromUtf8(t[polozaj]) : QString();
}

DIALER::DIALER(QWidget *parent)
    : QWidget(parent), m_n(nastavitveKlica()),
      m_modem(std::make_unique<GlasovniModem>(m_n, std::make_unique<SerijskiPort>()))
{
    setObjectName(QStringLiteral("DIALER"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("TELEFONSKI TAJNIK"));
    // A close while the modem is busy stops what runs and waits for its return.
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->zapiranjePrekine = true;
    connect(m_posel, &rv::ui::PoselOkna::koncano, this, [this] {
        if (m_posel->izpuscen() && m_modem->portOdprt())
            m_modem->zapriPort();
    });
    zgradi();
    m_modem->status = [this](const QString &s) { pokaziStatus(s); };
    m_modem->dnevnik = [this](const QString &s) { vDnevnik(s); };
    m_modem->pocistiDnevnik = [this] { pocistiDnevnik(); };
    m_modem->ustavi = [this] { gumb_STOP(); };
    connect(&m_modem->linija(), &SerialLine::nizkaVoda, this, [this] { posiljanje(); });
    nalozi();
}

DIALER::~DIALER() = default;

void DIALER::zacniModem()
{
    for (const rv::Izid::Sporocilo &z : m_modem->init().sporocila)
        rv::sporocilo::pokazi(z.besedilo, z.gumbi, QApplication::applicationDisplayName(), this);
}

void DIALER::zgradi()
{
    // The form's places are measured for a small dialog font.
    QFont pisava = font();
    pisava.setPointSize(8);
    setFont(pisava);
    meni = new QMenuBar(this);
    QMenu *dat = meni->addMenu(QStringLiteral("&Datoteka"));
    nastavitve = dat->addAction(QStringLiteral("Nastavitve"));
    nastavitve->setObjectName(QStringLiteral("nastavitve"));
    zapri = dat->addAction(QStringLiteral("Zapri"));
    zapri->setObjectName(QStringLiteral("zapri"));
    const int vrh = meni->sizeHint().height();
    auto *v = new QWidget(this);
    v->setObjectName(QStringLiteral("vsebina"));
    v->setGeometry(0, vrh, dlTw(8175), dlTw(4875));
    setFixedSize(dlTw(8175), vrh + dlTw(4875));

    QFont krepko = font();
    krepko.setBold(true);
    // Made in the form's order, which is the order of the Tab key.
    zgradiKlic(v, krepko);
    zgradiEnoto(v);
    zgradiSamodejniKlic(v);
    zgradiDnevnik(v);
    for (int i = 0; i < 7; ++i)
        listio->addItem(besediloEnote(i), kodeEnot[i]);
    povezi();
}

void DIALER::zgradiKlic(QWidget *v, const QFont &krepko)
{
    Lfirma = dlNapis(v, "Lfirma", QStringLiteral("Firma"), dlRect(240, 0, 4335, 255), &krepko);
    Loseba = dlNapis(v, "Loseba", QStringLiteral("Klicana oseba"), dlRect(240, 240, 2775, 255), &krepko);
    List1 = new QListWidget(v);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(dlRect(240, 480, 2775, 645));
    STEVILKA = new QLineEdit(v);
    STEVILKA->setObjectName(QStringLiteral("STEVILKA"));
    STEVILKA->setGeometry(dlRect(240, 1200, 2775, 285));
    Status = dlNapis(v, "Status", QStringLiteral("Izberi številko za klic"), dlRect(240, 1560, 2775, 255),
                     &krepko);
    PBar = new QProgressBar(v);
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->setGeometry(dlRect(240, 1560, 2775, 255));
    PBar->setTextVisible(false);
    PBar->hide();
}

void DIALER::zgradiEnoto(QWidget *v)
{
    Toolbar1 = dlOrodja(v, "Toolbar1", dlRect(240, 1920, 1815, 630), Toolbar1Gumb, 0,
                        {"Kliči", "Odloži", "Prekini"});
    Toolbar2 = dlOrodja(v, "Toolbar2", dlRect(240, 2520, 1815, 630), Toolbar2Gumb, 3,
                        {"Predvajaj", "Ustavi", "Snemaj"});
    Label1 =
        dlNapis(v, "Label1", QStringLiteral("Vhodno izhodna enota:"), dlRect(2160, 2040, 2175, 255), nullptr);
    listio = new QComboBox(v);
    listio->setObjectName(QStringLiteral("listio"));
    listio->setGeometry(dlRect(2160, 2280, 2415, 315));
    Option1[0] = dlOvitGumb<QRadioButton>(v, QStringLiteral("Option1"), QStringLiteral("Oddajno sporočilo"),
                                          dlRect(2160, 2640, 1215, 495));
    Option1[1] = dlOvitGumb<QRadioButton>(v, QStringLiteral("Option1"), QStringLiteral("Sprejemno sporočilo"),
                                          dlRect(3375, 2640, 1215, 495));
    for (int i = 0; i < 2; ++i)
        Option1[i]->setProperty("index", i);
}

void DIALER::zgradiSamodejniKlic(QWidget *v)
{
    TextDAT = new QLineEdit(v);
    TextDAT->setObjectName(QStringLiteral("TextDAT"));
    TextDAT->setGeometry(dlRect(240, 3240, 1815, 285));
    File1 = new QListWidget(v);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(dlRect(240, 3600, 1815, 870));
    Frame1 = new QGroupBox(QStringLiteral("Avtomatski klic"), v);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(dlRect(2520, 3240, 2055, 1455));
    const auto potrditev = [&](const char *ime, const char *t, QRect r) {
        auto *c = new QCheckBox(QString::fromUtf8(t), Frame1);
        c->setObjectName(QString::fromLatin1(ime));
        c->setGeometry(r.translated(-dlTw(2520), -dlTw(3240)));
        return c;
    };
    Check1 = potrditev("Check1", "Oddaj sporočilo", dlRect(2640, 3480, 1815, 255));
    Check2 = potrditev("Check2", "Sprejmi sporočilo", dlRect(2640, 3840, 1815, 255));
    Check3 = dlOvitGumb<QCheckBox>(Frame1, QStringLiteral("Check3"),
                                   QStringLiteral("Dovoli krmiljenje s tonskim telefonom"),
                                   dlRect(120, 840, 1875, 495));
}

void DIALER::zgradiDnevnik(QWidget *v)
{
    Dnevnik = new QCheckBox(QStringLiteral("Dnevnik:"), v);
    Dnevnik->setObjectName(QStringLiteral("Dnevnik"));
    Dnevnik->setLayoutDirection(Qt::RightToLeft);
    // Wider to the left than the form's box, so that the caption is never cut.
    Dnevnik->setGeometry(dlRect(3240, 360, 1575, 255));
    Dnevnik->setChecked(true);
    brisi = new QPushButton(QStringLiteral("Briši"), v);
    brisi->setObjectName(QStringLiteral("brisi"));
    brisi->setGeometry(dlRect(6840, 0, 1215, 375));
    monitor = new QPlainTextEdit(v);
    monitor->setObjectName(QStringLiteral("monitor"));
    monitor->setGeometry(dlRect(4920, 600, 3135, 3975));
    monitor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void DIALER::povezi()
{
    connect(nastavitve, &QAction::triggered, this, [] { app::Okna::odpri(QStringLiteral("nastavi")); });
    connect(zapri, &QAction::triggered, this, [this] { close(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] {
        List1_Click();
        GUMB_KLIC();
    });
    connect(STEVILKA, &QLineEdit::returnPressed, this, [this] { GUMB_KLIC(); });
    connect(listio, &QComboBox::currentIndexChanged, this, [this] { listio_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
    connect(TextDAT, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (Option1[0]->isChecked())
            OUTDAT = t;
        else
            INDAT = t;
    });
    connect(TextDAT, &QLineEdit::editingFinished, this, [this] { TextDAT_LostFocus(); });
    connect(File1, &QListWidget::currentTextChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            TextDAT->setText(t);
    });
    connect(Dnevnik, &QCheckBox::toggled, this, [this] { Dnevnik_Click(); });
    connect(brisi, &QPushButton::clicked, this, [this] { pocistiDnevnik(); });
    connect(Toolbar1Gumb[0], &QToolButton::clicked, this, [this] { GUMB_KLIC(); });
    connect(Toolbar1Gumb[1], &QToolButton::clicked, this, [this] {
        if (m_modem->Mklic) {
            m_modem->Mprekini = true;
            m_modem->Mskrij = true;
        } else {
            hide();
        }
    });
    connect(Toolbar1Gumb[2], &QToolButton::clicked, this, [this] { m_modem->Mprekini = true; });
    connect(Toolbar2Gumb[0], &QToolButton::clicked, this, [this] { gumb_play(); });
    connect(Toolbar2Gumb[1], &QToolButton::clicked, this, [this] { gumb_STOP(); });
    connect(Toolbar2Gumb[2], &QToolButton::clicked, this, [this] { gumb_rec(); });
    Toolbar2Gumb[1]->setEnabled(false);
    Toolbar1Gumb[1]->setEnabled(true);
}

void DIALER::nalozi()
{
    if (const QScreen *s = QApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    if (NapakaBranja e = citajNastavitve(m_n))
        rv::sporocilo::pokazi(napakaCitanja + *e, rv::sporocilo::Opozorilo, QStringLiteral("MODEM"), this);
    if (NapakaBranja e = odpriModem(m_n))
        rv::sporocilo::pokazi(napakaCitanja + *e, rv::sporocilo::Opozorilo, QStringLiteral("MODEM"), this);
    Mtrajanje = QStringLiteral(" ");
    m_modem->Mtoni.clear();
    TEL_ENOTA();
    Mzadnjaenota = qint16(listio->currentIndex());
    if (Option1[0]->isChecked())
        Option1_Click(0);
    else
        Option1[0]->setChecked(true);
    TextDAT->setText(OUTDAT);
    m_modem->Mklic = false;
}

void DIALER::sprejmi(const Vhod &vhod)
{
    List1->clear();
    List1->addItems(vhod.telefoni);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    Lfirma->setText(vhod.firma);
    Loseba->setText(vhod.oseba);
    nastaviINDAT(vhod.indat);
    nastaviOUTDAT(vhod.outdat);
    Option1[0]->setChecked(true);
    TEL_ENOTA();
}

void DIALER::nastaviINDAT(const QString &v)
{
    INDAT = v;
    if (Option1[1]->isChecked())
        TextDAT->setText(v);
}

void DIALER::nastaviOUTDAT(const QString &v)
{
    OUTDAT = v;
    if (Option1[0]->isChecked())
        TextDAT->setText(v);
}

int DIALER::koda() const
{
    const int i = listio->currentIndex();
    return i >= 0 && i < 7 ? kodeEnot[i] : -1;
}

int DIALER::sirinaTwip() const
{
    return width() * dlTwipovNaTocko + dlRobTwip;
}

void DIALER::TEL_ENOTA()
{
    const int t = m_n.Klic_iotel;
    const int i = (t >= 0 && t <= 4) ? t : t == 9 ? 6 : t > 4 ? 5 : -1;
    if (i >= 0 && i != listio->currentIndex())
        listio->setCurrentIndex(i);
    else if (i >= 0)
        listio_Click();
}

void DIALER::listio_Click()
{
    const int i = listio->currentIndex();
    if (i >= 0) {
        const int k = kodeEnot[i];
        const bool klic = m_modem->Mklic;
        const bool linija = k == 0 || k == 4 || k == 6;
        Toolbar1Gumb[0]->setEnabled(!klic && linija);
        Toolbar1Gumb[1]->setEnabled(true);
        Toolbar1Gumb[2]->setEnabled(klic || !linija);
        Toolbar2Gumb[0]->setEnabled(k == 1 || k == 2 || k == 4 || k == 6 || k == 9 || (k == 0 && klic));
        Toolbar2Gumb[2]->setEnabled(k == 1 || k == 3 || k == 6 || k == 9 || ((k == 0 || k == 4) && klic));
    }
    if (i >= 0 && i != Mzadnjaenota && m_modem->portOdprt() && m_modem->Mklic) {
        QString odg;
        switch (kodeEnot[i]) {
        case 0:
            odg = m_modem->dtrUKAZ(QStringLiteral("IOONLINE0"));
            break;
        case 4:
            m_modem->dtrUKAZ(QStringLiteral("IOONLINE4"));
            odg = m_modem->dtrUKAZ(QStringLiteral("PLAYONLINE"));
            break;
        case 6:
            m_modem->dtrUKAZ(QStringLiteral("IOONLINE6"));
            odg = m_modem->dtrUKAZ(QStringLiteral("PLAYONLINE"));
            break;
        case 9:
            odg = m_modem->dtrUKAZ(QStringLiteral("IO9"), QStringLiteral("A"));
            break;
        default:
            break;
        }
        pokaziStatus(besediloEnote(i) + QStringLiteral(" ") + odg);
    }
    Mzadnjaenota = qint16(i);
}

void DIALER::List1_Click()
{
    QListWidgetItem *it = List1->currentItem();
    if (it)
        STEVILKA->setText(Pretvori_stevilko(it->text(), m_n));
}

void DIALER::Option1_Click(int i)
{
    TextDAT->setText(i == 1 ? INDAT : OUTDAT);
    nastaviMapoDatotek(i == 1 ? m_n.Klic_indir : m_n.Klic_outdir);
}

void DIALER::nastaviMapoDatotek(const QString &mapa)
{
    File1->blockSignals(true);
    File1->clear();
    const QString pot = mapa.isEmpty() ? paths::programFolder() : paths::host(mapa);
    const QDir d(pot);
    if (d.exists())
        File1->addItems(d.entryList(QDir::Files, QDir::Name));
    File1->blockSignals(false);
}

void DIALER::TextDAT_LostFocus()
{
    if (!TextDAT->text().contains(u'.'))
        TextDAT->setText(TextDAT->text() + QStringLiteral(".") + m_n.MFTIP);
}

void DIALER::Dnevnik_Click()
{
    const bool da = Dnevnik->isChecked();
    monitor->setVisible(da);
    brisi->setVisible(da);
    brisi->setEnabled(da);
    setFixedWidth(dlTw((da ? 8300 : 5000) - dlRobTwip));
}

void DIALER::pokaziStatus(const QString &s)
{
    Status->setText(s);
    emit statusSpremenjen(s);
}

void DIALER::pocistiDnevnik()
{
    m_dnevnik.clear();
    monitor->clear();
}

void DIALER::vDnevnik(const QString &s)
{
    m_dnevnik += s;
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.remove(u'\r');
    monitor->moveCursor(QTextCursor::End);
    monitor->insertPlainText(t);
    monitor->verticalScrollBar()->setValue(monitor->verticalScrollBar()->maximum());
}

void DIALER::zapisi_pogovor() {}

void DIALER::closeEvent(QCloseEvent *e)
{
    // A close during a call, a playback or a recording never gets here: the helper stops the command
    // and closes the window at its end.
    if (m_modem->portOdprt())
        m_modem->zapriPort();
    e->accept();
}

bool DIALER::eventFilter(QObject *o, QEvent *e)
{
    // A click on the caption of a wrapped button acts as a click on the button.
    if (e->type() == QEvent::MouseButtonRelease)
        if (auto *g = qobject_cast<QAbstractButton *>(o->property("gumb").value<QObject *>())) {
            if (g->isEnabled())
                g->click();
            return true;
        }
    return QWidget::eventFilter(o, e);
}

DIALER::Delo::Delo(DIALER &w)
    : okno(w), zunanje(w.m_delo),
      // A playback during a call is part of the call; otherwise a second command is refused.
      delo(zunanje ? std::optional<rv::ui::PoselOkna::Delo>(w.m_posel->pridruzi(w.windowTitle()))
                   : w.m_posel->zacni(w.windowTitle(), [&w] { w.ustavi(); }))
{
    if (!delo)
        return;
    if (!zunanje)
        okno.m_ustavljeno = false;
    okno.m_delo = this;
}

DIALER::Delo::~Delo()
{
    if (delo)
        okno.m_delo = zunanje;
}

void DIALER::ustavljeno()
{
    if (m_ustavljeno && m_delo)
        m_delo->delo->prekinjeno();
}

void DIALER::ustavi()
{
    m_ustavljeno = true;
    m_modem->Mstopplay = true;
    m_modem->Mprekini = true;
    m_modem->Mskrij = true;
    m_modem->Mkonecrec = true;
}

} // namespace partners
