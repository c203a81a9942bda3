#include "FrmOTV.h"

#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "Stiskanje.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zubs_sqlserver.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

const QDate PrehodNaEvro(2007, 1, 1);
const char *const ArhivskeDatoteke[] = {"rv.mdb", "zubsif.mdb", "partner.mdb"};

QString vDatum(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Blank as the program counts it: empty, or sorting at or before a single blank.
bool prazno(const QString &s)
{
    return s.compare(QStringLiteral(" ")) <= 0;
}

// The connection string with `predpona` before each occurrence of its catalog. The rest
// stays as written: an upper-cased password would lock the archive company out.
QString predponaKatalogu(const QString &cs, const QString &predpona)
{
    QString u = cs;
    const QString katalog = zubs::katalogBaze(u);
    if (katalog.isEmpty())
        return cs;
    QString out = cs;
    qsizetype i = 0;
    while ((i = out.indexOf(katalog, i, Qt::CaseInsensitive)) >= 0) {
        out.insert(i, predpona);
        i += predpona.size() + katalog.size();
    }
    return out;
}

QString katalog(const QString &cs)
{
    QString u = cs;
    return zubs::katalogBaze(u);
}
} // namespace

FrmOTV::FrmOTV(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmOTV"));
    setWindowTitle(QStringLiteral("BRISANJE PODATKOV"));
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    setAttribute(Qt::WA_DeleteOnClose);
    konec = [] { QCoreApplication::exit(1); };

    auto *osrednji = new QWidget(this);
    setCentralWidget(osrednji);

    Label2 = new QLabel(QStringLiteral("Brisanje do:"), osrednji);
    Label2->setObjectName(QStringLiteral("Label2"));
    Mdatumotv = new QLineEdit(osrednji);
    Mdatumotv->setObjectName(QStringLiteral("Mdatumotv"));
    Mdatumotv->setInputMask(QStringLiteral("00.00.0000; "));
    Mdatumotv->setFixedWidth(Mdatumotv->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    Label2->setBuddy(Mdatumotv);

    Frame1 = new QGroupBox(osrednji);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Check1 = new QCheckBox(QStringLiteral("Plače"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Pokojninsko"), Frame1);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(QStringLiteral("Pogodbeno"), Frame1);
    Check3->setObjectName(QStringLiteral("Check3"));
    for (QCheckBox *c : {Check1, Check2, Check3})
        c->setChecked(true);
    auto *okvir = new QHBoxLayout(Frame1);
    okvir->addWidget(Check1);
    okvir->addWidget(Check2);
    okvir->addWidget(Check3);
    okvir->addStretch();

    Label1 =
        new QLabel(QStringLiteral("Nadaljevanje bo povzročilo brisanje podatkov  do vključno:"), osrednji);
    Label1->setObjectName(QStringLiteral("Label1"));
    Datumdo = new QLabel(osrednji);
    Datumdo->setObjectName(QStringLiteral("Datumdo"));
    QFont krepko = Datumdo->font();
    krepko.setBold(true);
    Datumdo->setFont(krepko);

    Label4 = new QLabel(QStringLiteral("Pred to akcijo je nujno opraviti arhiviranje podatkov!"), osrednji);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont veliko = Label4->font();
    veliko.setBold(true);
    veliko.setPointSizeF(veliko.pointSizeF() * 1.4);
    Label4->setFont(veliko);
    Label4->setWordWrap(true);

    OKButton = new QPushButton(QStringLiteral("Potrditev"), osrednji);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Prekliči"), osrednji);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto *vrstica1 = new QHBoxLayout;
    vrstica1->addWidget(Label2);
    vrstica1->addWidget(Mdatumotv);
    vrstica1->addStretch();
    auto *vrstica2 = new QHBoxLayout;
    vrstica2->addWidget(Label1);
    vrstica2->addWidget(Datumdo);
    vrstica2->addStretch();
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(OKButton);
    gumbi->addWidget(CancelButton);
    auto *glavna = new QVBoxLayout(osrednji);
    glavna->setContentsMargins(16, 12, 16, 12);
    glavna->setSpacing(10);
    glavna->addLayout(vrstica1);
    glavna->addWidget(Frame1);
    glavna->addLayout(vrstica2);
    glavna->addWidget(Label4);
    glavna->addStretch();
    glavna->addLayout(gumbi);

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    MNUMENI = menuBar()->addMenu(QStringLiteral("Meni"));
    MNUMENI->setObjectName(QStringLiteral("MNUMENI"));
    MNUSITEUR = MNUMENI->addAction(QStringLiteral("Preračun iz SIT v EUR"));
    MNUSITEUR->setObjectName(QStringLiteral("MNUSITEUR"));

    setTabOrder(Mdatumotv, Check1);
    setTabOrder(Check1, Check2);
    setTabOrder(Check2, Check3);
    setTabOrder(Check3, OKButton);
    setTabOrder(OKButton, CancelButton);
    for (QWidget *w :
         {static_cast<QWidget *>(Mdatumotv), static_cast<QWidget *>(Check1), static_cast<QWidget *>(Check2)})
        w->installEventFilter(this);

    connect(OKButton, &QPushButton::clicked, this, &FrmOTV::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(MNUSITEUR, &QAction::triggered, this, &FrmOTV::MNUSITEUR_Click);

    resize(qMax(sizeHint().width(), 540), sizeHint().height());

    // The proposal keeps the latest run: the cut date is the date of the run before it.
    QDate predlog(QDate::currentDate().year(), 1, 1);
    rv::Session &s = rv::Session::current();
    try {
        if (s.cnRV && s.cnRV->isOpen()) {
            const db::QueryResult r = s.cnRV->query(QStringLiteral("Select * from datumobr order by datumo"));
            int stolpec = -1;
            for (int c = 0; c < r.columns.size(); ++c)
                if (r.columns[c].name.compare(QLatin1String("datumo"), Qt::CaseInsensitive) == 0)
                    stolpec = c;
            if (r.rows.size() >= 2 && stolpec >= 0) {
                const QVariant v = r.rows[r.rows.size() - 2].value(stolpec);
                const QDate d =
                    v.typeId() == QMetaType::QString ? zubs::parseDate(v.toString().left(10)) : v.toDate();
                if (d.isValid())
                    predlog = d;
            }
        }
    } catch (const db::DbError &) {
        // Without the runs the proposal is the start of the year.
    }
    prikaziDatum(predlog);
}

FrmOTV::~FrmOTV() = default;

void FrmOTV::prikaziDatum(const QDate &d)
{
    m_datumDo = d;
    Mdatumotv->setText(vDatum(d));
    Datumdo->setText(vDatum(d));
}

bool FrmOTV::preveriDatum(bool piskaj)
{
    const QString dopolnjen = zub::dopolniDatum(Mdatumotv->displayText());
    if (dopolnjen.trimmed().isEmpty())
        return false;
    QString strnjen = dopolnjen;
    strnjen.remove(QLatin1Char(' '));
    const QDate d = zubs::parseDate(strnjen);
    if (!d.isValid()) {
        if (piskaj)
            QApplication::beep();
        return false;
    }
    prikaziDatum(d);
    return true;
}

bool FrmOTV::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            RWINI1::posljiTipke(QStringLiteral("{TAB}"));
            return true;
        }
    } else if (o == Mdatumotv && e->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, Mdatumotv, [this] { Mdatumotv->selectAll(); });
    } else if (o == Mdatumotv && e->type() == QEvent::FocusOut) {
        const auto razlog = static_cast<QFocusEvent *>(e)->reason();
        // Leaving for "Prekliči", or for another window, checks nothing.
        if (razlog != Qt::ActiveWindowFocusReason && razlog != Qt::PopupFocusReason &&
            QApplication::focusWidget() != CancelButton && !preveriDatum(true))
            QTimer::singleShot(0, Mdatumotv, [this] { Mdatumotv->setFocus(); });
    }
    return QMainWindow::eventFilter(o, e);
}

void FrmOTV::status(const QString &besedilo)
{
    StatusBar1->showMessage(besedilo);
    StatusBar1->repaint();
}

QList<FrmOTV::Brisanje> FrmOTV::brisanja(const QDate &datum, bool place, bool pokojninsko, bool pogodbeno)
{
    // Rows dated on the cut date go too: the bound is the next day.
    const QString meja = vDatum(datum.addDays(1));
    auto stavek = [&](const QString &tabela, const QString &stolpec) {
        return QStringLiteral("delete * from ") + tabela + QStringLiteral(" where ") + stolpec +
               QStringLiteral("<datevalue('") + meja + QStringLiteral("')  ");
    };
    auto par = [&](const char *status, const QStringList &tabele, const QString &stolpec) {
        Brisanje b{QString::fromUtf8(status), {}};
        for (const QString &t : tabele)
            b.stavki << stavek(t, stolpec);
        return b;
    };
    const QString datumo = QStringLiteral("datumo");
    QList<Brisanje> out;
    if (place) {
        out << par("Brisanje plačil", {QStringLiteral("prometvp"), QStringLiteral("strmprometvp")}, datumo)
            << par("Brisanje prispevkov", {QStringLiteral("prometp"), QStringLiteral("strmprometp")}, datumo)
            << par("Brisanje dodatkov", {QStringLiteral("prometd"), QStringLiteral("strmprometd")}, datumo)
            << par("Brisanje odtegljajev", {QStringLiteral("prometo"), QStringLiteral("strmprometo")}, datumo)
            << par("Brisanje obračunov", {QStringLiteral("datumobr")}, datumo);
    }
    if (pokojninsko)
        out << par("Brisanje pokojninskih premij", {QStringLiteral("odpp")}, QStringLiteral("datum"));
    if (pogodbeno)
        out << par("Brisanje pogodbenih obračunov", {QStringLiteral("rek2"), QStringLiteral("rek2promet")},
                   datumo);
    return out;
}

QString FrmOTV::arhivskaMapa(const QString &delovniImenik, int leto)
{
    for (int n = 1;; ++n) {
        const QString ime = QStringLiteral("ARH") + QString::number(leto) +
                            (n > 1 ? QStringLiteral("_") + QString::number(n) : QString()) +
                            QStringLiteral("\\");
        bool zasedena = false;
        for (const char *d : ArhivskeDatoteke)
            zasedena =
                zasedena || QFileInfo::exists(paths::host(delovniImenik + ime + QString::fromLatin1(d)));
        if (!zasedena)
            return ime;
    }
}

void FrmOTV::OKButton_Click()
{
    // The window stays for the archive's length (the copy lets events through); the program's end waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    // The archive copies the databases beneath the connections and deletes from them: refused while
    // another window's command works on them.
    const auto zavrnjeno = [this] {
        return app::Okna::zavrnjenoMedUkazom(QStringLiteral("Arhiva ni mogoče narediti"),
                                             QStringLiteral("ga potrdite"), windowTitle(), this, m_posel);
    };
    if (zavrnjeno())
        return;
    if (!preveriDatum(true)) {
        Mdatumotv->setFocus();
        return;
    }
    if (rv::sporocilo::pokazi(QStringLiteral("Nadaljevanje bo povzročilo brisanje podatkov do dne: ") +
                                  Datumdo->text() + QStringLiteral(". Si prepričan, da želiš nadaljevati?"),
                              rv::sporocilo::DaNe | rv::sporocilo::Nevarno, QStringLiteral("Opozorilo"),
                              this) != rv::sporocilo::Da)
        return;
    // One may have started while the question stood.
    if (zavrnjeno())
        return;

    // From the confirmation to the end the whole window is off (a date typed meanwhile would not be the
    // one archived), and no other command starts while the connections are closed.
    posel->zakleniOkno();
    posel->zapiraPovezave();
    zubs::uraVklop();
    auto omogoci = [] { zubs::uraIzklop(); };
    // Without an archive nothing is deleted, whatever made the archive fail.
    if (!ARHIVIRAJ()) {
        omogoci();
        return;
    }
    zubs::uraVklop();

    rv::Session &s = rv::Session::current();
    const QList<Brisanje> koraki =
        brisanja(m_datumDo, Check1->isChecked(), Check2->isChecked(), Check3->isChecked());
    try {
        if (!s.cnRV)
            throw db::DbError(db::ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
        // One transaction: a statement that fails leaves every group as it was.
        db::vTransakciji(*s.cnRV, [&] {
            for (const Brisanje &b : koraki) {
                status(b.status);
                for (QString sql : b.stavki) {
                    if (s.sqlRV)
                        zubs::vSQLServer(sql, s.iniGK);
                    s.cnRV->execute(sql);
                }
            }
        });
    } catch (const db::DbError &e) {
        status(QString());
        omogoci();
        rv::sporocilo::pokazi(
            QStringLiteral("Med brisanjem podatkov je prišlo do napake ") +
                rv::sporocilo::opisNapake(e.description()) +
                QStringLiteral(" Brisanje je bilo preklicano, podatki so ostali nespremenjeni."),
            rv::sporocilo::Kriticno, QStringLiteral("Napaka!"), this);
        return;
    }
    status(QString());
    zubs::uraIzklop();

    if (m_datumDo <= PrehodNaEvro &&
        rv::sporocilo::pokazi(QStringLiteral("Želite še pretvorbo iz SIT v EUR?"), rv::sporocilo::DaNe,
                              QStringLiteral("Opozorilo"), this) == rv::sporocilo::Da &&
        odpriVEUR)
        odpriVEUR();
    close();
}

void FrmOTV::MNUSITEUR_Click()
{
    if (odpriVEUR)
        odpriVEUR();
    close();
}

void FrmOTV::napakaArhiva(const QString &opis)
{
    zubs::uraIzklop();
    rv::sporocilo::pokazi(
        QStringLiteral("Med arhiviranje je prišlo do napake ") + rv::sporocilo::opisNapake(opis) +
            QStringLiteral(" Zaključek je bil preklican, odpraviti je potrebno razlog za napako in "
                           "ponoviti brisanje"),
        rv::sporocilo::Kriticno, QStringLiteral("Napaka!"), this);
    if (konec)
        konec();
}

bool FrmOTV::ARHIVIRAJ()
{
    zubs::uraVklop();
    rv::Session &s = rv::Session::current();
    std::vector<std::shared_ptr<db::Connection>> zapri{s.cnZub, s.cnPartner, s.cnRV};
    if (!s.sqlRV)
        zapri.push_back(s.cnRVshape);
    if (s.jePrenosVP)
        zapri.push_back(s.cnPrenos);
    for (const auto &c : zapri) {
        try {
            if (c)
                c->close();
        } catch (...) {
        }
    }
    try {
        return s.sqlRV ? arhivirajStreznik() : arhivirajDatoteke();
    } catch (const db::DbError &e) {
        napakaArhiva(e.description());
        return false;
    }
}

bool FrmOTV::arhivirajStreznik()
{
    rv::Session &s = rv::Session::current();
    std::unique_ptr<zubs::StreznikSql> streznik;
    if (odpriStreznik) {
        streznik = odpriStreznik();
    } else {
        if (!s.cnRV)
            s.cnRV = std::make_shared<db::Connection>();
        s.cnRV->open(s.iniRV);
        streznik = std::make_unique<zubs::PovezavaStreznik>(*s.cnRV);
    }
    const QString x = QStringLiteral("ARH") + QString::number(m_datumDo.year()) + QStringLiteral("_");
    const QString p = katalog(s.iniRV), a = katalog(s.iniPartner), z = katalog(s.iniZubsif);

    streznik->izvedi(QStringLiteral("DBCC SHRINKDATABASE(") + p + QStringLiteral(" ) "));
    for (const QString &baza : {p, a, z}) {
        status(QStringLiteral("BACKUP: ") + baza);
        // The archive's views and the deletion rely on the copy; a missing one stops here.
        if (!zubs::kopirajBazo(baza, *streznik, x))
            throw db::DbError(db::ErrOpenFailed,
                              QStringLiteral("Arhivska kopija baze %1 ni bila narejena.").arg(baza));
    }
    VstaviarhivSQL(m_datumDo, x);

    streznik->izvedi(QStringLiteral("USE ") + x + p);
    const struct {
        const char *pogled;
        QString baza;
    } pogledi[] = {{"PARTNER", a}, {"NALOGI", z}, {"KONTI", z}};
    for (const auto &v : pogledi) {
        const QString ime = QString::fromLatin1(v.pogled);
        streznik->izvedi(QStringLiteral("DROP VIEW ") + ime + QStringLiteral(" "));
        repaint();
        streznik->izvedi(QStringLiteral("CREATE VIEW ") + ime + QStringLiteral(" AS SELECT  *  from ") + x +
                         v.baza + QStringLiteral(".dbo.") + ime);
    }
    streznik->izvedi(QStringLiteral("USE ") + p);
    streznik.reset();
    if (s.cnRV)
        s.cnRV->close();
    if (odpribaze)
        odpribaze();
    return true;
}

bool FrmOTV::arhivirajDatoteke()
{
    rv::Session &s = rv::Session::current();
    app::reindex(s.iniRV);
    if (s.napakaStiskanja) {
        zubs::uraIzklop();
        if (odpribaze)
            odpribaze();
        rv::sporocilo::pokazi(QStringLiteral("Arhiv ni bil narejen, zato podatki niso bili brisani."),
                              rv::sporocilo::Opozorilo, QStringLiteral("Napaka"), this);
        return false;
    }

    m_potnova = arhivskaMapa(s.delovniImenik, m_datumDo.year());
    const QString mapa = paths::host(s.delovniImenik + m_potnova);
    const bool novaMapa = !QFileInfo(mapa).isDir();
    if (!QDir().mkpath(mapa))
        throw db::DbError(db::ErrPathAccess, QStringLiteral("Mape \"%1\" ni mogoče narediti.").arg(mapa));

    // All three copies or none: a failing one takes the others back with it.
    QStringList narejene;
    try {
        for (const char *d : ArhivskeDatoteke) {
            const QString izvor = paths::host(s.delovniImenik + QString::fromLatin1(d));
            if (!QFileInfo(izvor).isFile())
                throw db::DbError(
                    db::ErrNotFound,
                    QStringLiteral("Datoteke \"%1\" ni mogoče najti.").arg(QString::fromLatin1(d)));
            const QString cilj = QDir(mapa).filePath(QFileInfo(izvor).fileName());
            app::posnetekBaze(izvor, cilj);
            narejene << cilj;
        }
    } catch (...) {
        for (const QString &f : narejene)
            QFile::remove(f);
        if (novaMapa)
            QDir().rmdir(mapa);
        throw;
    }

    Vstaviarhiv();
    SetARHlink(QDir(mapa).absolutePath() + QLatin1Char('/'), m_potnova);
    zubs::uraIzklop();
    if (odpribaze)
        odpribaze();
    return true;
}

void FrmOTV::Vstaviarhiv()
{
    pisiOdsek(false, QString());
}

void FrmOTV::VstaviarhivSQL(const QDate &Mdatumotv, const QString &deldir)
{
    const QDate prej = m_datumDo;
    m_datumDo = Mdatumotv;
    pisiOdsek(true, deldir);
    m_datumDo = prej;
}

void FrmOTV::pisiOdsek(bool streznik, const QString &predpona)
{
    const rv::Session &s = rv::Session::current();
    const QString ini = s.potIni;
    if (ini.isEmpty() || !QFileInfo::exists(paths::profilePath(ini)))
        return;
    const int zadnji = streznik ? 10 : 50;
    QString odsek;
    for (int n = 2; n <= zadnji && odsek.isEmpty(); ++n) {
        const QString kandidat = QStringLiteral("FIRMA") + QString::number(n);
        if (RWINI1::citajIni(kandidat, QStringLiteral("firma"), ini).isEmpty())
            odsek = kandidat;
    }
    if (odsek.isEmpty())
        return;

    auto trenutno = [&](const char *kljuc) {
        return RWINI1::citajIni(s.sekcijaFirme, QString::fromLatin1(kljuc), ini);
    };
    auto pisi = [&](const QString &kljuc, const QString &vrednost) {
        RWINI1::pisiIniNiz(odsek, kljuc, ini, vrednost);
    };
    auto povezava = [&](const QString &cs) { return streznik ? predponaKatalogu(cs, predpona) : cs; };

    const QString leto = QString::number(m_datumDo.year());
    QString ime = trenutno("firma") + QStringLiteral(" Arhiv ") + leto;
    if (!streznik && m_datumDo < PrehodNaEvro)
        ime += QStringLiteral(" (SIT) ");
    pisi(QStringLiteral("firma"), ime);
    pisi(QStringLiteral("partner"), povezava(trenutno("partner")));
    pisi(QStringLiteral("zubsif"), povezava(trenutno("zubsif")));
    pisi(streznik ? QStringLiteral("GK") : QStringLiteral("gk"), povezava(trenutno("gk")));
    pisi(streznik ? QStringLiteral("GKshape") : QStringLiteral("gkshape"), povezava(trenutno("gkshape")));
    pisi(QStringLiteral("rv"), povezava(trenutno("rv")));
    pisi(QStringLiteral("rvshape"), povezava(trenutno("rvshape")));
    const QString telmo = trenutno("pottelmo");
    if (!prazno(telmo))
        pisi(QStringLiteral("pottelmo"), povezava(telmo));
    const QString delovni = trenutno("delovni imenik");
    if (streznik)
        pisi(QStringLiteral("delovni imenik"), delovni.isEmpty() ? QStringLiteral(" ") : delovni);
    else
        pisi(QStringLiteral("delovni imenik"), delovni + m_potnova);
    pisi(QStringLiteral("Izpisi"), trenutno("Izpisi"));
}

void FrmOTV::SetARHlink(const QString &pot, const QString &potnova)
{
    const struct {
        const char *tabela;
        const char *datoteka;
    } povezave[] = {{"Partner", "PARTNER.MDB"}, {"KONTI", "ZUBSIF.MDB"}, {"NALOGI", "ZUBSIF.MDB"}};
    try {
        db::Connection c;
        c.openFile(pot + QStringLiteral("RV.mdB"));
        for (const auto &p : povezave) {
            try {
                const QString tabela = QString::fromLatin1(p.tabela);
                const QVariant v = c.scalar(
                    QStringLiteral("SELECT target FROM rv_links WHERE name = ? COLLATE NOCASE"), {tabela});
                if (!v.isValid())
                    continue;
                const QString zdaj = v.toString();
                const qsizetype rez =
                    qMax(zdaj.lastIndexOf(QLatin1Char('\\')), zdaj.lastIndexOf(QLatin1Char('/')));
                // A bare name is read beside the database itself, which in the archive is the archive's copy.
                if (rez < 0)
                    continue;
                c.execute(QStringLiteral("UPDATE rv_links SET target = ? WHERE name = ? COLLATE NOCASE"),
                          {zdaj.left(rez + 1) + potnova + QString::fromLatin1(p.datoteka), tabela});
            } catch (const db::DbError &) {
                // Passed over, link by link.
            }
        }
    } catch (const db::DbError &) {
        // Passed over: the archive stands without re-pointed links.
    }
}
