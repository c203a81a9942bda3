#include "FRMupg.h"

#include "Okna.h"
#include "Paths.h"
#include "Povezave.h"
#include "Session.h"
#include "Stiskanje.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/PresenceLock.h"
#include "db/zubs_sqlserver.h"
#include "text/zubs_text.h"
#include "ui/PoselOkna.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{
// The template is attached under this name while the rows go into it.
const QString Predloga = QStringLiteral("rv_upg");

QString ident(const QString &ime)
{
    QString q = ime;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool preimenuj(const QString &iz, const QString &v)
{
    return ::rename(QFile::encodeName(iz).constData(), QFile::encodeName(v).constData()) == 0;
}

// Tables whose rows the template takes: not the users' table, no system table, no link.
bool prenese(const QString &ime, const QStringList &povezave)
{
    const QString n = ime.toUpper();
    if (n == QLatin1String("USER") || n.startsWith(QLatin1String("MSYS")) ||
        n.startsWith(QLatin1String("SQLITE_")) || n == QLatin1String("RV_LINKS"))
        return false;
    return !povezave.contains(ime, Qt::CaseInsensitive);
}
} // namespace

FRMupg::FRMupg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMupg"));
    setWindowTitle(QStringLiteral("POSODOBITEV PODATKOVNIH BAZ"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Nameščeni so bili podatki za posodobitev podatkovnih baz!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Label2 = new QLabel(QStringLiteral("Posodobitev lahko traja nekaj minut!"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label4 = new QLabel(QStringLiteral("Potek posodobitve:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Lbstatus = new QLabel(this);
    Lbstatus->setObjectName(QStringLiteral("Lbstatus"));
    Lbstatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Lbstatus->setMinimumHeight(Lbstatus->fontMetrics().height() + 10);
    Lbstatus->setMinimumWidth(
        Lbstatus->fontMetrics().horizontalAdvance(QStringLiteral("Posodobitev tabele: ")) +
        Lbstatus->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 20);
    OKButton = new QPushButton(QStringLiteral("Izvedi posodobitev"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Prekliči"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(OKButton);
    gumbi->addWidget(CancelButton);
    auto *glavna = new QVBoxLayout(this);
    glavna->setContentsMargins(16, 16, 16, 12);
    glavna->setSpacing(8);
    glavna->addWidget(Label1);
    glavna->addWidget(Label2);
    glavna->addSpacing(8);
    glavna->addWidget(Label4);
    glavna->addWidget(Lbstatus);
    glavna->addSpacing(8);
    glavna->addLayout(gumbi);
    glavna->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, [this] {
        upgrade();
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

FRMupg::~FRMupg()
{
    // Unloading releases the connection; its owner decides what else holds it.
    cn.reset();
}

QString FRMupg::delovnoIme(const QString &imedat)
{
    const QString t = imedat.trimmed();
    return t.left(qMax(0, int(t.size()) - 4)) + QStringLiteral("UPG.MDB");
}

QString FRMupg::staroIme(const QString &zivaDatoteka)
{
    const qsizetype rez =
        qMax(zivaDatoteka.lastIndexOf(QLatin1Char('/')), zivaDatoteka.lastIndexOf(QLatin1Char('\\')));
    const QString mapa = zivaDatoteka.left(rez + 1);
    const QString ime = zivaDatoteka.mid(rez + 1);
    return mapa + ime.left(qMax(0, int(ime.size()) - 4)).toUpper() + QStringLiteral(".OLD");
}

void FRMupg::showEvent(QShowEvent *e)
{
    setWindowTitle(QStringLiteral("POSODOBITEV PODATKOVNE BAZE ") + IMEDAT);
    QDialog::showEvent(e);
}

void FRMupg::status(const QString &besedilo)
{
    Lbstatus->setText(besedilo);
    Lbstatus->repaint();
}

void FRMupg::korak(Korak k, const QString &ime)
{
    if (obKoraku)
        obKoraku(k, ime);
}

void FRMupg::upgrade()
{
    rv::Session &s = rv::Session::current();
    // The window stays for the upgrade's length, as every command's window does: Esc, its close box
    // or "Prekliči" meanwhile close it at the upgrade's end.
    const auto okno = rv::ui::PoselOkna::za(this).pridruzi(windowTitle());
    // The company's connections are closed until the swap is done and the wait cursor lets events
    // through: the program's end waits for the upgrade. Held as the main window's command: this
    // window lives on its opener's stack, not in the registry.
    const auto posel = app::Okna::poselUkazov().vgnezdi(windowTitle());
    app::zapriStalnePovezave(s);

    const QString cs = cn ? cn->connectionString() : QString();
    if (cn)
        cn->close();
    db::PresenceLock zaklep;
    const QString zivaDatoteka = odpriIzkljucno(cs, zaklep);
    if (!zivaDatoteka.isEmpty())
        posodobi(zivaDatoteka);

    if (cn)
        cn->close();
    zaklep.release();
    app::ponovnoOdpriPovezave(s);
    zubs::uraIzklop();

    if (IMEDAT.compare(QLatin1String("zubsif.upg"), Qt::CaseInsensitive) == 0 && s.cnZub) {
        try {
            QString sql = QStringLiteral("update maticni set eurtecaj=239.64 where isnull(eurtecaj) ");
            if (s.sqlZub)
                zubs::vSQLServer(sql, s.iniGK);
            s.cnZub->execute(sql);
        } catch (const db::DbError &) {
            // Passed over.
        }
    }
}

// The live database file, opened under the exclusive lock; empty (and the reason shown) when it
// cannot be.
QString FRMupg::odpriIzkljucno(const QString &cs, db::PresenceLock &zaklep)
{
    if (db::Connection::isSqlServerString(cs)) {
        // Templates are database files; a server database gets its changes by its own scripts.
        rv::sporocilo::napaka(
            db::ErrOpenFailed, QStringLiteral("RV"),
            QStringLiteral("Posodobitev iz predloge je mogoča le za podatkovne baze v datotekah."));
        return {};
    }
    QString zivaDatoteka = app::datotekaBaze(cs);
    if (!zivaDatoteka.isEmpty())
        zivaDatoteka = QFileInfo(zivaDatoteka).absoluteFilePath();
    // The exclusive presence lock is the exclusive open: it fails while anyone else has the file.
    if (!zivaDatoteka.isEmpty() && QFileInfo(zivaDatoteka).isFile() &&
        zaklep.acquire(zivaDatoteka, db::PresenceLock::Mode::Exclusive)) {
        try {
            cn->open(cs, false); // under the exclusive lock just taken
            return zivaDatoteka;
        } catch (const db::DbError &) {
        }
    }
    rv::sporocilo::pokazi(QStringLiteral("Podatkovne baze ni možno odpreti EKSKLUZIVNO!  Poskrbite, da vsi "
                                         "uporabniki zapustijo program!"),
                          rv::sporocilo::OK, QStringLiteral("Napaka"));
    return {};
}

// The live rows go into a copy of the template, which then takes the live file's place; a failure
// leaves the live file, the template and the earlier .OLD as they were.
void FRMupg::posodobi(const QString &zivaDatoteka)
{
    const QString predloga = QFileInfo(paths::host(IMEDAT.trimmed())).absoluteFilePath();
    const QString w = QFileInfo(paths::host(delovnoIme(IMEDAT))).absoluteFilePath();
    const QString staro = staroIme(zivaDatoteka);
    const QString staroNovo = staro + QStringLiteral(".tmp");
    try {
        zubs::uraVklop();
        napolniKopijo(predloga, w, zivaDatoteka);
        zamenjaj(w, zivaDatoteka, staro, staroNovo);
    } catch (const db::DbError &e) {
        cn->close();
        QFile::remove(w);
        QFile::remove(db::PresenceLock::lockPathFor(w));
        QFile::remove(staroNovo);
        rv::sporocilo::napaka(e.number(), e.source(), e.description());
        return;
    }
    // The upgrade stands; the template is used up and the old file takes its .OLD name.
    QFile::remove(predloga);
    const QString prejsnje = paths::host(staro);
    if (prejsnje != staro)
        QFile::remove(prejsnje);
    if (!preimenuj(staroNovo, staro))
        rv::sporocilo::napaka(db::ErrRename, QStringLiteral("RV"),
                              QStringLiteral("Stara baza je shranjena kot \"%1\", ker je ni mogoče "
                                             "preimenovati v \"%2\": %3")
                                  .arg(staroNovo, staro, paths::systemError()));
}

// The template stays until the upgrade has succeeded; the rows go into its copy `w`, attached
// while they go in and detached again whatever happens.
void FRMupg::napolniKopijo(const QString &predloga, const QString &w, const QString &zivaDatoteka)
{
    QFile::remove(w);
    if (!QFile::copy(predloga, w))
        throw db::DbError(db::ErrPathAccess,
                          QStringLiteral("Predloge \"%1\" ni mogoče kopirati v \"%2\".").arg(IMEDAT, w));
    cn->attach(w, Predloga);
    try {
        {
            // Rolled back before the copy is detached when anything fails.
            db::Transakcija prenos(*cn);
            const QStringList povezave = cn->linkNames();
            prenesiTabele(povezave);
            // The upgraded payroll or ledger file points where the old one pointed.
            const QString l = zivaDatoteka.toUpper();
            if (l.contains(QLatin1String("GK.MDB")) || l.contains(QLatin1String("RV.MDB"))) {
                korak(Korak::Povezave);
                if (!povezave.isEmpty())
                    prenesiPovezave();
            }
            prenos.potrdi();
        }
        cn->detach(Predloga);
    } catch (const db::DbError &) {
        try {
            cn->detach(Predloga);
        } catch (const db::DbError &) {
        }
        throw;
    }
}

// Every table's rows, columns by name with every live column named: one the template lacks fails.
void FRMupg::prenesiTabele(const QStringList &povezave)
{
    const db::QueryResult tabele =
        cn->query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"));
    for (const auto &vrstica : tabele.rows) {
        const QString ime = vrstica.value(0).toString();
        if (!prenese(ime, povezave))
            continue;
        status(QStringLiteral("Posodobitev tabele: ") + ime.toUpper());
        korak(Korak::Tabela, ime);
        QStringList stolpci;
        const db::QueryResult info =
            cn->query(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), {ime});
        for (const auto &st : info.rows)
            stolpci << ident(st.value(0).toString());
        if (stolpci.isEmpty())
            continue;
        const QString seznam = stolpci.join(QStringLiteral(", "));
        app::izvediNeposredno(*cn, QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM main.%2")
                                       .arg(Predloga, ident(ime), seznam));
    }
}

// The linked tables' targets of the live file, into the copy's link table.
void FRMupg::prenesiPovezave()
{
    for (const char *ime : {"Partner", "KONTI", "NALOGI"}) {
        const QVariant cilj =
            cn->scalar(QStringLiteral("SELECT target FROM main.rv_links WHERE name = ? COLLATE NOCASE"),
                       {QString::fromLatin1(ime)});
        if (!cilj.isValid())
            continue;
        if (cn->execute(QStringLiteral("UPDATE rv_upg.rv_links SET target = ? WHERE name = ? COLLATE NOCASE"),
                        {cilj, QString::fromLatin1(ime)}) == 0)
            cn->execute(QStringLiteral("INSERT INTO rv_upg.rv_links (name, target) VALUES (?, ?)"),
                        {QString::fromLatin1(ime), cilj});
    }
}

// The filled copy, compacted, takes the live file's name; the live file stays under `staroNovo`.
void FRMupg::zamenjaj(const QString &w, const QString &zivaDatoteka, const QString &staro,
                      const QString &staroNovo)
{
    status(QStringLiteral("Optimizacija podatkovne baze"));
    // A failed compaction has shown its message; the uncompacted copy serves as well.
    app::reindex(QStringLiteral("=") + w);
    QFile::remove(db::PresenceLock::lockPathFor(w));
    cn->close();

    // The old file is kept under a temporary name first, so that a failing swap
    // leaves the live file, the template and the earlier .OLD as they were.
    QFile::remove(staroNovo);
    if (::link(QFile::encodeName(zivaDatoteka).constData(), QFile::encodeName(staroNovo).constData()) != 0 &&
        !QFile::copy(zivaDatoteka, staroNovo))
        throw db::DbError(
            db::ErrPathAccess,
            QStringLiteral("Datoteke \"%1\" ni mogoče shraniti kot \"%2\".").arg(zivaDatoteka, staro));
    korak(Korak::Zamenjava);
    // The new file takes the live file's permission bits and owner before it takes its name.
    app::prenesiLastnistvo(zivaDatoteka, w);
    // rename() replaces the live file in one step.
    if (!preimenuj(w, zivaDatoteka))
        throw db::DbError(db::ErrRename, QStringLiteral("Datoteke \"%1\" ni mogoče preimenovati v \"%2\": %3")
                                             .arg(w, zivaDatoteka, paths::systemError()));
    app::naDisk(QFileInfo(zivaDatoteka).absolutePath());
}

namespace app
{
void pokaziPosodobitev(const QString &imedat, std::shared_ptr<db::Connection> cn, QWidget *parent)
{
    FRMupg okno(parent);
    okno.IMEDAT = imedat;
    okno.cn = std::move(cn);
    okno.exec();
}
} // namespace app
