#include "AKazalo.h"

#include "CelaDatoteka.h"
#include "FormVizitka.h"
#include "GumbSSliko.h"
#include "Meni.h"
#include "Okna.h"
#include "Paths.h"
#include "Povezave.h"
#include "Prijava.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "frmLogin.h"
#include "text/RWINI1.h"
#include "ui/Namizje.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"
#include "ui/frmBrowser.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

namespace
{
AKazalo *g_instance = nullptr;
std::function<void(const QString &, std::shared_ptr<db::Connection>)> g_posodobitev;

// Twips of the form designer; 15 to a pixel at 96 dpi.
int tw(int twips)
{
    return twips / 15;
}

const QString kBrezPravice = QStringLiteral("Nimate pravice za ta ukaz.");
const QString kNiPodjetja = QStringLiteral("Nobeno podjetje ni odprto.");

// A file in the current (working) folder whatever the letter case of its name.
QString najdiVMapi(const QString &ime)
{
    const QStringList entries = QDir::current().entryList(QDir::Files);
    for (const QString &e : entries)
        if (e.compare(ime, Qt::CaseInsensitive) == 0)
            return e;
    return QString();
}
} // namespace

void AKazalo::nastaviPosodobitev(std::function<void(const QString &, std::shared_ptr<db::Connection>)> fn)
{
    g_posodobitev = std::move(fn);
}

AKazalo *AKazalo::instance()
{
    return g_instance;
}

AKazalo::AKazalo(QWidget *parent) : QMainWindow(parent)
{
    g_instance = this;
    rv::ui::nastaviGlavnoOkno(this);
    setObjectName(QStringLiteral("AKazalo"));
    setWindowTitle(QStringLiteral("SALARION"));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);

    Line1 = new QFrame(central);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(0, 0, 800, 2);

    const struct {
        const char *napis;
        int x, y;
        const char *slika;
    } gumbi[] = {{"Zaposleni", 3720, 240, ":/ikone/zaposleni.png"},
                 {"Obračun ", 5400, 240, ":/ikone/obracun.png"},
                 {"Vnos plačil", 3720, 1680, ":/ikone/vnos.png"}};
    const char *ukazi[] = {"zaposleni", "obracuni", "vnosplacil"};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new app::GumbSSliko(QString::fromUtf8(gumbi[i].napis),
                                          QIcon(QString::fromLatin1(gumbi[i].slika)), central);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setGeometry(tw(gumbi[i].x), tw(gumbi[i].y), tw(1455), tw(1215));
        const QString ukaz = QString::fromLatin1(ukazi[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, ukaz] { izvedi(ukaz); });
    }
    PISIGUMB =
        new app::GumbSSliko(QStringLiteral("IZPIS"), QIcon(QStringLiteral(":/ikone/izpis.png")), central);
    PISIGUMB->setObjectName(QStringLiteral("PISIGUMB"));
    PISIGUMB->setGeometry(tw(5400), tw(1680), tw(1455), tw(1215));
    PISIGUMB->hide();
    connect(PISIGUMB, &QPushButton::clicked, this, &AKazalo::PISIGUMB_Click);

    Labelarh = new QLabel(central);
    Labelarh->setObjectName(QStringLiteral("Labelarh"));
    Labelarh->setGeometry(tw(240), tw(480), tw(3300), tw(1800));
    Labelarh->setWordWrap(true);
    Labelarh->hide();

    lblNiPodjetja =
        new QLabel(kNiPodjetja + QStringLiteral("\nIzberite podjetje v meniju Datoteka."), central);
    lblNiPodjetja->setObjectName(QStringLiteral("lblNiPodjetja"));
    lblNiPodjetja->setGeometry(tw(240), tw(480), tw(3300), tw(1800));
    lblNiPodjetja->setWordWrap(true);
    lblNiPodjetja->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QFont f = lblNiPodjetja->font();
        f.setBold(true);
        lblNiPodjetja->setFont(f);
    }
    lblNiPodjetja->hide();

    zgradiMeni();
    resize(tw(7300) + 40, tw(3300));
    app::nastaviUporabnikaPravic([](const QString &nivo) {
        if (g_instance)
            g_instance->uporabiPravice(nivo);
    });
}

AKazalo::~AKazalo()
{
    if (g_instance == this)
        g_instance = nullptr;
    app::nastaviUporabnikaPravic(nullptr);
}

QString AKazalo::programskaMapa() const
{
    return paths::programFolder();
}

QAction *AKazalo::akcija(const QString &kontrola) const
{
    return m_akcije.value(kontrola.toLower());
}

void AKazalo::zgradiMeni()
{
    QHash<QString, QMenu *> menus;
    for (const app::MeniVnos &m : app::menijskaVrstica()) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(m.napis));
        menu->setObjectName(QString::fromUtf8(m.kontrola));
        // A greyed entry says why in its tooltip.
        menu->setToolTipsVisible(true);
        menus.insert(QString::fromUtf8(m.kontrola).toLower(), menu);
        m_akcije.insert(QString::fromUtf8(m.kontrola).toLower(), menu->menuAction());
    }
    // Which entries hold a submenu.
    QSet<QString> starsi;
    for (const app::MeniVnos &v : app::meniVnosi())
        starsi.insert(QString::fromUtf8(v.stars).toLower());

    for (const app::MeniVnos &v : app::meniVnosi()) {
        const QString kontrola = QString::fromUtf8(v.kontrola);
        QMenu *parent = menus.value(QString::fromUtf8(v.stars).toLower());
        if (!parent)
            continue;
        QAction *a;
        if (starsi.contains(kontrola.toLower())) {
            QMenu *sub = parent->addMenu(QString::fromUtf8(v.napis));
            sub->setObjectName(kontrola);
            sub->setToolTipsVisible(true);
            menus.insert(kontrola.toLower(), sub);
            a = sub->menuAction();
        } else {
            a = parent->addAction(QString::fromUtf8(v.napis));
            connect(a, &QAction::triggered, this, [this, kontrola] { izvedi(kontrola); });
        }
        a->setObjectName(kontrola);
        m_akcije.insert(kontrola.toLower(), a);
        if (*v.okno)
            m_okna.insert(kontrola.toLower(), QString::fromUtf8(v.okno));
        if (v.ponovi)
            m_ponovi.insert(kontrola.toLower());
        if (kontrola == QLatin1String("mnuPrenosprometa"))
            a->setVisible(false);
        if (kontrola == QLatin1String("mnutelmo"))
            m_onemogocenoPravila.insert(kontrola.toLower());
        if (kontrola == QLatin1String("TemePomoci")) {
            a->setShortcut(QKeySequence(Qt::Key_F1));
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // The company entries stand between the transfer entry and the exit.
        if (kontrola == QLatin1String("mnuPrenosprometa")) {
            crta1 = parent->addSeparator();
            crta1->setObjectName(QStringLiteral("crta1"));
            crta1->setVisible(false);
            for (int n = 0; n <= 50; ++n) {
                QAction *f = parent->addAction(QString::number(n));
                f->setObjectName(QStringLiteral("mnufirma_%1").arg(n));
                f->setCheckable(true);
                f->setVisible(false);
                connect(f, &QAction::triggered, this, [this, n] { izberiPodjetje(n); });
                m_mnufirma[size_t(n)] = f;
            }
            crta = parent->addSeparator();
            crta->setObjectName(QStringLiteral("crta"));
            QAction *k = parent->addAction(QStringLiteral("&Konec"));
            k->setObjectName(QStringLiteral("konec"));
            connect(k, &QAction::triggered, this, [] { zub::izhod(); });
            m_akcije.insert(QStringLiteral("konec"), k);
        }
    }
    osveziOmogocenost();
}

void AKazalo::osveziOmogocenost()
{
    static const QSet<QString> ukaziPodsistema = {QStringLiteral("vzdrževanje"),
                                                  QStringLiteral("ponastavi2012"), QStringLiteral("dbpart")};
    for (auto it = m_akcije.begin(); it != m_akcije.end(); ++it) {
        const QString k = it.key();
        if (it.value()->menu())
            continue;
        bool obstaja = true;
        if (m_okna.contains(k))
            obstaja = app::Okna::jeRegistrirano(m_okna.value(k));
        else if (ukaziPodsistema.contains(k))
            obstaja = app::Okna::jeUkaz(k);
        else if (k == QLatin1String("zaposleni"))
            obstaja = app::Okna::jeRegistrirano(QStringLiteral("vkadri")) ||
                      app::Okna::jeRegistrirano(QStringLiteral("vdelavci"));
        const bool brezPravice = m_onemogocenoPravice.contains(k);
        const bool brezPodjetja = !m_podjetjeOdprto && !brezPodjetjaNaVoljo(k);
        it.value()->setEnabled(obstaja && !m_onemogocenoPravila.contains(k) && !brezPravice && !brezPodjetja);
        it.value()->setToolTip(brezPravice ? kBrezPravice : brezPodjetja ? kNiPodjetja : QString());
    }
    const char *ukazi[] = {"zaposleni", "obracuni", "vnosplacil"};
    for (int i = 0; i < 3; ++i) {
        const QAction *a = akcija(QString::fromLatin1(ukazi[i]));
        Command1[i]->setEnabled(a->isEnabled());
        Command1[i]->setToolTip(a->toolTip());
    }
    lblNiPodjetja->setVisible(!m_podjetjeOdprto);
}

bool AKazalo::brezPodjetjaNaVoljo(const QString &kontrola)
{
    // Without a company the operator can still choose one, read the help and leave.
    const QString k = kontrola.toLower();
    return k.startsWith(QLatin1String("mnufirma_")) || k == QLatin1String("konec") ||
           k == QLatin1String("temepomoci") || k == QLatin1String("vizitka");
}

void AKazalo::uporabiPravice(const QString &nivo)
{
    m_onemogocenoPravice.clear();
    // Only "00" has every right; maintenance, users and the commands that
    // delete or rewrite data in bulk need it.
    if (!zub::vsePravice(nivo)) {
        for (const char *k :
             {"vzdrževanje", "mnuUporabniki", "uporabnikiEVD", "zakljucki", "ponastavi2012", "DBpart"})
            m_onemogocenoPravice.insert(QString::fromUtf8(k).toLower());
    }
    osveziOmogocenost();
}

void AKazalo::prikaziPodjetje(const app::PrikazPodjetja &p)
{
    auto pravilo = [this](const char *k, bool omogoceno) {
        const QString key = QString::fromUtf8(k).toLower();
        if (omogoceno)
            m_onemogocenoPravila.remove(key);
        else
            m_onemogocenoPravila.insert(key);
    };
    pravilo("mnutelmo", p.telmoOmogoceno);
    pravilo("prenospris", p.prisotnostOmogoceno);
    akcija(QStringLiteral("uporabnikiEVD"))->setVisible(p.evdVidno);
    akcija(QStringLiteral("mnuPrenosprometa"))->setVisible(p.prenosVP);
    akcija(QStringLiteral("DBpart"))->setVisible(p.dbPartVidno);
    m_napisPodjetja = p.napis;
    setWindowTitle(p.napis);
    if (p.labelarhVidna) {
        QFont f = Labelarh->font();
        f.setPointSizeF(p.labelarhVelikost);
        Labelarh->setFont(f);
        Labelarh->setText(p.labelarhBesedilo);
        Labelarh->show();
    } else {
        Labelarh->hide();
    }
    osveziOmogocenost();
}

void AKazalo::novoImePodjetja(const QString &ime)
{
    m_napisPodjetja = app::napisOkna(ime);
    setWindowTitle(m_napisPodjetja);
}

namespace
{
// Files for banks and authorities that a kill left half put in place (one of a pair new, the
// other old) go back to the old ones at the start, in the working and the exchange folder.
void obnoviPrekinjeneDatoteke(const rv::Session &s)
{
    QString pottkdis;
    if (s.cnZub && s.cnZub->isOpen()) {
        try {
            pottkdis = s.cnZub->scalar(QStringLiteral("SELECT pottkdis FROM maticni")).toString();
        } catch (const db::DbError &) {
            // Without the company record the working folder is looked at alone.
        }
    }
    QStringList mape{QDir::cleanPath(paths::host(s.delovniImenik))};
    const QString izmenjava = QDir::cleanPath(paths::host(paths::mapaIzmenjave(pottkdis, s.delovniImenik)));
    if (!mape.contains(izmenjava))
        mape << izmenjava;
    // Told before the notes go: a start killed before the box leaves them for the next one.
    paths::obnoviPrekinjene(mape, [](const QStringList &obnovljene) {
        rv::sporocilo::pokazi(obnovljene.join(QStringLiteral("\r\n")), rv::sporocilo::Opozorilo,
                              QStringLiteral("Opozorilo"));
    });
}
} // namespace

void AKazalo::odpribaze()
{
    rv::Session &s = rv::Session::current();
    try {
        const app::PrikazPodjetja p = app::beriKonfiguracijo(
            s, programskaMapa(),
            [this](int n) {
                if (!m_meniPodjetijViden)
                    return;
                if (n < 0 || n > 50 || !m_mnufirma[size_t(n)]->isVisible())
                    throw db::DbError(9, QStringLiteral("Podjetje %1 ni v meniju podjetij.").arg(n));
                m_mnufirma[size_t(n)]->setChecked(true);
            },
            [](const QString &mapa) {
                rv::sporocilo::pokazi(QStringLiteral("Napaka v delovnem imeniku programa: ") + mapa,
                                      rv::sporocilo::Kriticno, QStringLiteral("Napaka"));
            });
        prikaziPodjetje(p);
        QCoreApplication::processEvents();
        app::odpriPovezave(s);
        poisciPosodobitve();
    } catch (...) {
        // The caller shows why; the window shows that no company is open.
        oznaciPodjetje(false);
        throw;
    }
    // An upgrade reopens the connections itself and passes over a failure to do so.
    oznaciPodjetje(s.cnRV && s.cnRV->isOpen());
    app::nastaviValuto(s);
    if (m_podjetjeOdprto)
        obnoviPrekinjeneDatoteke(s);
    if (s.ulogKljuc > 0 && m_podjetjeOdprto)
        zub::zapisiPrijavo();
}

void AKazalo::oznaciPodjetje(bool odprto)
{
    m_podjetjeOdprto = odprto;
    if (!odprto)
        setWindowTitle(QStringLiteral("SALARION - ") + kNiPodjetja.chopped(1).toLower());
    else if (!m_napisPodjetja.isEmpty())
        setWindowTitle(m_napisPodjetja);
    osveziOmogocenost();
}

void AKazalo::poisciPosodobitve()
{
    rv::Session &s = rv::Session::current();
    const struct {
        const char *ime;
        std::shared_ptr<db::Connection> *cn;
    } predloge[] = {
        {"RV.upg", &s.cnRV}, {"partner.upg", &s.cnPartner}, {"zubsif.upg", &s.cnZub}, {"GK.upg", &s.cnGK}};
    for (const auto &p : predloge) {
        const QString ime = najdiVMapi(QString::fromLatin1(p.ime));
        if (ime.isEmpty())
            continue;
        if (p.cn == &s.cnGK && QString::compare(s.iniGK, QStringLiteral(" ")) <= 0)
            continue;
        if (!g_posodobitev)
            continue;
        std::shared_ptr<db::Connection> cn = *p.cn;
        if (p.cn == &s.cnGK) {
            cn = std::make_shared<db::Connection>();
            cn->open(s.iniGK);
        }
        g_posodobitev(ime, cn);
        if (p.cn == &s.cnGK)
            cn->close();
    }
}

bool AKazalo::izberiPodjetje(int n)
{
    rv::Session &s = rv::Session::current();
    const QString prejsnje = RWINI1::citajIni(QStringLiteral("PROGRAM"), QStringLiteral("IZBRANO"), s.potIni);
    // The switch closes the connections a running command still works on: refused until it has ended.
    if (app::Okna::zavrnjenoMedUkazom(QStringLiteral("Podjetja ni mogoče zamenjati"),
                                      QStringLiteral("izberite podjetje"),
                                      QStringLiteral("Zamenjava podjetja"), this)) {
        bool stevilka = false;
        const int odprto = prejsnje.toInt(&stevilka);
        for (int i = 0; i <= 50; ++i)
            m_mnufirma[size_t(i)]->setChecked(stevilka && i == odprto);
        return false;
    }
    // From here the connections are closed and opened again while events go through (a message,
    // an upgrade's window): the program's end waits for the opening's end, another switch is refused.
    const auto posel = app::Okna::poselUkazov().zacni(QStringLiteral("Zamenjava podjetja"));
    if (!posel)
        return false;
    // The open windows show the company left and would write into the one opened: each is closed as
    // its operator closes it (unsaved input asked for) and opened again on the new company below.
    const auto okna = app::Okna::zapriZaZamenjavo();
    if (!okna) {
        bool stevilka = false;
        const int odprto = prejsnje.toInt(&stevilka);
        for (int i = 0; i <= 50; ++i)
            m_mnufirma[size_t(i)]->setChecked(stevilka && i == odprto);
        return false;
    }
    posel->zapiraPovezave();
    if (s.ulogKljuc > 0)
        zub::zapisiOdjavo();
    setEnabled(false);
    app::zapriPovezave(s);
    if (akcija(QStringLiteral("mnuPrenosprometa")))
        akcija(QStringLiteral("mnuPrenosprometa"))->setVisible(false);
    RWINI1::pisiIni(QStringLiteral("PROGRAM"), QStringLiteral("IZBRANO"), s.potIni, n);
    for (QAction *f : m_mnufirma)
        f->setChecked(false);
    bool ok = true;
    try {
        odpribaze();
    } catch (const db::DbError &e) {
        ok = false;
        // A company that cannot be opened is reported, and the previous one comes back.
        rv::sporocilo::pokazi(QStringLiteral("Podjetja ni mogoče odpreti:\r") +
                                  rv::sporocilo::opisNapake(e.description()) +
                                  QStringLiteral("\rOdprto ostane prejšnje podjetje."),
                              rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        app::zapriPovezave(s);
        RWINI1::pisiIniNiz(QStringLiteral("PROGRAM"), QStringLiteral("IZBRANO"), s.potIni, prejsnje);
        for (QAction *f : m_mnufirma)
            f->setChecked(false);
        try {
            odpribaze();
        } catch (const db::DbError &e2) {
            rv::sporocilo::pokazi(QStringLiteral("Tudi prejšnjega podjetja ni mogoče odpreti:\r") +
                                      e2.description(),
                                  rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        }
    }
    setEnabled(true);
    // The connections are open again: the windows opened on the new company may start their own loads.
    posel->povezaveOdprte();
    if (m_podjetjeOdprto)
        app::Okna::odpriPoZamenjavi(*okna);
    return ok;
}

void AKazalo::odpriOkno(const QString &kontrola, const QString &okno)
{
    app::Okna::odpri(okno);
    if (m_ponovi.contains(kontrola.toLower())) {
        PISIGUMB->setText(akcija(kontrola)->text());
        PISIGUMB->show();
    }
}

void AKazalo::izvedi(const QString &kontrola)
{
    const QString k = kontrola.toLower();
    rv::Session &s = rv::Session::current();
    // While the connections are closed no window or command of the menu opens on them (the end, the
    // help and the card need none). The refusal is titled with the menu item chosen.
    const QAction *a = akcija(kontrola);
    const QString naslov = a ? QString(a->text()).remove(QLatin1Char('&')).trimmed() : kontrola;
    if (k != QLatin1String("konec") && k != QLatin1String("temepomoci") && k != QLatin1String("vizitka") &&
        rv::ui::PoselOkna::zavrnjenoBrezPovezav(k == QLatin1String("zaposleni") || m_okna.contains(k)
                                                    ? QStringLiteral("Okna ni mogoče odpreti")
                                                    : QStringLiteral("Ukaza ni mogoče izvesti"),
                                                QStringLiteral("ga izberite"), naslov, this))
        return;
    if (k == QLatin1String("zaposleni")) {
        bool polna = false;
        try {
            polna = s.cnRV && s.cnRV->isOpen() && zubs::jeTabela(*s.cnRV, QStringLiteral("OBCINE"));
        } catch (const db::DbError &) {
        }
        app::Okna::odpri(polna ? QStringLiteral("vkadri") : QStringLiteral("vdelavci"));
        return;
    }
    if (k == QLatin1String("temepomoci")) {
        const QString naslov = programskaMapa() + QStringLiteral("/ZEP.htm");
        // Without the file the browser would stand empty: the operator is told instead.
        const QString najdena = paths::resolve(naslov);
        if (najdena.isEmpty() || !QFileInfo(najdena).isFile()) {
            rv::sporocilo::pokazi(QStringLiteral("Navodil za uporabo ni mogoče najti.\rManjka datoteka ") +
                                      naslov + QLatin1Char('.'),
                                  rv::sporocilo::OK | rv::sporocilo::Opozorilo, QStringLiteral("Pomoč"),
                                  this);
            return;
        }
        app::Okna::odpri(QStringLiteral("frmBrowser"), frmBrowser::Vhod{naslov});
        return;
    }
    if (k == QLatin1String("vizitka")) {
        if (FormVizitka *v = FormVizitka::instance()) {
            v->show();
            v->raise();
        }
        return;
    }
    if (k == QLatin1String("konec")) {
        zub::izhod();
        return;
    }
    if (m_okna.contains(k)) {
        odpriOkno(kontrola, m_okna.value(k));
        return;
    }
    app::Okna::izvedi(kontrola);
}

void AKazalo::PISIGUMB_Click()
{
    const QString napis = PISIGUMB->text();
    for (const char *c : app::vrstniRedPonovitve()) {
        if (napis != QString::fromUtf8(c))
            continue;
        for (auto it = m_akcije.constBegin(); it != m_akcije.constEnd(); ++it) {
            if (m_ponovi.contains(it.key()) && it.value()->text() == napis) {
                izvedi(it.value()->objectName());
                return;
            }
        }
    }
}

bool AKazalo::nalozi(const QString &ukaznaVrstica)
{
    rv::Session &s = rv::Session::current();
    auto korak = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const db::DbError &e) {
            rv::sporocilo::napaka(e.number(), e.source(), e.description());
        } catch (const std::exception &e) {
            rv::sporocilo::napaka(0, QStringLiteral("RV"), QString::fromLocal8Bit(e.what()));
        }
    };
    const QString mapa = programskaMapa();
    korak([&] { s.kodaPrograma = QStringLiteral("RV"); });
    korak([&] {
        const QRect r = QGuiApplication::primaryScreen()
                            ? QGuiApplication::primaryScreen()->availableGeometry()
                            : QRect(0, 0, 1024, 768);
        resize(int(r.width() * 0.9), height());
        rv::ui::postavi(this, r.topLeft());
    });
    korak([&] {
        const QString ime = app::imeProgramskegaIni(ukaznaVrstica);
        QDir::setCurrent(mapa);
        s.potIzpisi = mapa + QLatin1Char('/');
        s.potIni = mapa + QLatin1Char('/') + ime;
    });
    korak([&] {
        const QList<app::VnosPodjetja> podjetja = app::meniPodjetij(s.potIni);
        for (const app::VnosPodjetja &p : podjetja) {
            m_mnufirma[size_t(p.indeks)]->setText(p.naziv);
            m_mnufirma[size_t(p.indeks)]->setVisible(true);
        }
        m_meniPodjetijViden = !podjetja.isEmpty();
        crta1->setVisible(m_meniPodjetijViden);
    });
    korak([&] {
        s.jeVistaKbd =
            RWINI1::citajIni(QStringLiteral("PROGRAM"), QStringLiteral("VISTAKBD"), s.potIni).toUpper() ==
            QLatin1String("DA");
        RWINI1::jeVistaKbd = s.jeVistaKbd;
    });
    bool nadaljuj = true;
    {
        // The opening lets events through (a message, an upgrade's window, the login) while its
        // connections are being opened: the program's end waits for it. A login given up ends the
        // program after it.
        const auto posel = app::Okna::poselUkazov().pridruzi(QStringLiteral("Odpiranje podjetja"));
        korak([&] { odpribaze(); });
        korak([&] {
            s.zaokrZnesek = s.jeEUR ? 2 : 1;
            s.zaokrObrazec = s.jeEUR ? 2 : 0;
        });
        korak([&] { s.indeksStolpci.clear(); });
        korak([&] { s.pisavaKuverte = QFont(QStringLiteral("Arial CE"), 10); });
        korak([&] { akcija(QStringLiteral("dopustdnevi"))->setVisible(s.jeDopustVDnevih); });
        korak([&] { s.imeUporabnika = zub::uporabnikWindows().left(12); });
        korak([&] {
            s.nivoUporabnika = QStringLiteral("00");
            s.uporabnikZapis = s.imeUporabnika;
        });
        korak([&] {
            frmLogin login(this);
            nadaljuj = login.prijava();
        });
    }
    if (!nadaljuj) {
        zub::izhod();
        return false;
    }
    korak([&] {
        if (s.uporabnikZapis != s.imeUporabnika)
            s.uporabnikZapis = s.uporabnikZapis + QLatin1Char('\\') + s.imeUporabnika;
    });
    if (m_podjetjeOdprto) {
        korak([&] { zub::zapisiPrijavo(); });
    } else {
        // The failure has been shown once; what was opened of the company is let go,
        // and no usage-log row is attempted that could only fail.
        app::zapriPovezave(s);
    }
    return true;
}

void AKazalo::closeEvent(QCloseEvent *e)
{
    // The operator may choose to stay, for a window's work the end would drop.
    if (zub::izhod())
        e->accept();
    else
        e->ignore();
}

void AKazalo::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (Line1)
        Line1->setGeometry(0, 0, centralWidget()->width(), 2);
}
