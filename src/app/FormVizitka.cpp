#include "FormVizitka.h"

#include "AKazalo.h"
#include "Paths.h"
#include "Prijava.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zubs_sqlserver.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
FormVizitka *g_vizitka = nullptr;

// A file of a folder whatever its letter case; the name as it should be when missing.
QString vMapi(const QString &mapa, const QString &ime)
{
    const QString r = paths::resolve(QDir(mapa).filePath(ime));
    return r.isEmpty() ? QDir(mapa).filePath(ime) : r;
}
bool obstaja(const QString &mapa, const QString &ime)
{
    return QFileInfo::exists(vMapi(mapa, ime));
}

// A copy that replaces the target, written under a temporary name first.
bool kopiraj(const QString &od, const QString &kam)
{
    const QString tmp = kam + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!QFile::copy(od, tmp))
        return false;
    QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    QFile::remove(kam);
    return QFile::rename(tmp, kam);
}
} // namespace

FormVizitka *FormVizitka::instance()
{
    return g_vizitka;
}

FormVizitka::FormVizitka(QWidget *parent) : QDialog(parent)
{
    g_vizitka = this;
    setObjectName(QStringLiteral("FormVizitka"));
    setWindowTitle(QStringLiteral("Vizitka"));
    ImePrograma = new QLabel(QStringLiteral("SALARION"), this);
    ImePrograma->setObjectName(QStringLiteral("ImePrograma"));
    QFont f = ImePrograma->font();
    f.setPointSize(20);
    f.setBold(true);
    ImePrograma->setFont(f);
    auto *verzija = new QLabel(QStringLiteral("Verzija 1.1"), this);
    Label3 =
        new QLabel(QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("1.0.0")
                                                                    : QCoreApplication::applicationVersion(),
                   this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Frame1 = new QGroupBox(QStringLiteral("Delovni imenik"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lapppath = new QLabel(Frame1);
    lapppath->setObjectName(QStringLiteral("lapppath"));
    Ldeldir = new QLabel(Frame1);
    Ldeldir->setObjectName(QStringLiteral("Ldeldir"));
    linip = new QLabel(Frame1);
    linip->setObjectName(QStringLiteral("linip"));
    Llink = new QLabel(Frame1);
    Llink->setObjectName(QStringLiteral("Llink"));
    for (QLabel *l : {lapppath, Ldeldir, linip, Llink})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(new QLabel(QStringLiteral("Program:"), Frame1), 0, 0);
    grid->addWidget(lapppath, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Podatki:"), Frame1), 1, 0);
    grid->addWidget(Ldeldir, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Izpisi:"), Frame1), 2, 0);
    grid->addWidget(linip, 2, 1);
    grid->addWidget(Llink, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    OK = new QPushButton(QStringLiteral("&V redu"), this);
    OK->setObjectName(QStringLiteral("OK"));
    connect(OK, &QPushButton::clicked, this, &QWidget::hide);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(ImePrograma, 0, Qt::AlignHCenter);
    lay->addWidget(verzija, 0, Qt::AlignHCenter);
    lay->addWidget(Label3, 0, Qt::AlignHCenter);
    lay->addWidget(Frame1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(OK);
    lay->addLayout(b);
    setMinimumWidth(520);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FormVizitka::Timer1_Timer);
}

FormVizitka::~FormVizitka()
{
    if (g_vizitka == this)
        g_vizitka = nullptr;
}

void FormVizitka::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    rv::ui::postaviNaSredino(this);
    aktiviraj();
}

bool FormVizitka::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        aktiviraj();
    return QDialog::event(e);
}

void FormVizitka::aktiviraj()
{
    try {
        rv::Session &s = rv::Session::current();
        // The program's file as it is called here.
        lapppath->setText(paths::programFolder() + QLatin1Char('/') +
                          QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QString cs = s.iniRV;
        Ldeldir->setText(s.delovniImenik + (s.iniRV.trimmed().isEmpty() ? QString() : zubs::imeBaze(cs)));
        linip->setText(s.potIzpisi);
        if (!s.delovniImenik.trimmed().isEmpty() && s.cnRV && s.cnRV->isOpen() && !s.cnRV->isSqlServer()) {
            const QVariant link =
                s.cnRV->scalar(QStringLiteral("SELECT target FROM rv_links WHERE name = 'Partner'"));
            Llink->setText(link.toString());
        }
    } catch (...) {
        // The window only informs; a failure here changes nothing.
    }
}

QStringList FormVizitka::prvic()
{
    QStringList tezave;
    const QString mapa = paths::programFolder();
    if (obstaja(mapa, QStringLiteral("rvprvic.ini")))
        return tezave;
    const QString predloge = vMapi(mapa, QStringLiteral("RVMDB"));
    const QString nadgradnje = vMapi(mapa, QStringLiteral("RVUPG"));
    // The marker first, so that a run that fails later is not repeated.
    if (!kopiraj(vMapi(mapa, QStringLiteral("rv.ini")), QDir(mapa).filePath(QStringLiteral("RVprvic.ini"))))
        tezave << QStringLiteral("rv.ini");
    const struct {
        const char *baza;
        const char *nadgradnja;
    } baze[] = {{"RV.MDB", "RV.UPG"}, {"PARTNER.MDB", "PARTNER.UPG"}, {"ZUBSIF.MDB", "ZUBSIF.UPG"}};
    for (const auto &b : baze) {
        const QString baza = QString::fromLatin1(b.baza);
        const QString upg = QString::fromLatin1(b.nadgradnja);
        if (!obstaja(mapa, baza)) {
            if (!kopiraj(vMapi(predloge, baza), QDir(mapa).filePath(baza)))
                tezave << baza;
        } else if (!kopiraj(vMapi(nadgradnje, upg), QDir(mapa).filePath(upg))) {
            tezave << upg;
        }
    }
    if (!obstaja(mapa, QStringLiteral("GK.MDB")) &&
        !kopiraj(vMapi(predloge, QStringLiteral("GK.MDB")), QDir(mapa).filePath(QStringLiteral("GK.MDB"))))
        tezave << QStringLiteral("GK.MDB");
    Setlink();
    const QString izpisi = vMapi(mapa, QStringLiteral("RVizpisieur"));
    if (QDir(izpisi).exists() && QDir(izpisi).entryList({QStringLiteral("*.ini")}, QDir::Files).isEmpty()) {
        const QDir vir(vMapi(predloge, QStringLiteral("RVizpisieur")));
        for (const QString &f : vir.entryList({QStringLiteral("*.ini")}, QDir::Files))
            kopiraj(vir.filePath(f), QDir(izpisi).filePath(f));
    }
    if (!tezave.isEmpty())
        rv::sporocilo::pokazi(QStringLiteral("Namestitev ob prvem zagonu ni mogla pripraviti datotek:\r") +
                                  tezave.join(QStringLiteral(", ")) +
                                  QStringLiteral("\rPreverite mapo programa ") + mapa + QLatin1Char('.'),
                              rv::sporocilo::Opozorilo, QStringLiteral("Namestitev"), this);
    return tezave;
}

void FormVizitka::Setlink()
{
    const QString mapa = paths::programFolder();
    try {
        db::Connection cn;
        cn.openFile(vMapi(mapa, QStringLiteral("RV.MDB")));
        const struct {
            const char *ime;
            const char *cilj;
        } povezave[] = {{"Partner", "PARTNER.MDB"}, {"KONTI", "ZUBSIF.MDB"}, {"NALOGI", "ZUBSIF.MDB"}};
        for (const auto &p : povezave) {
            try {
                const QString cilj =
                    QStringLiteral(";DATABASE=") + mapa + QLatin1Char('/') + QString::fromLatin1(p.cilj);
                if (cn.execute(QStringLiteral("UPDATE rv_links SET target = ? WHERE name = ?"),
                               {cilj, QString::fromLatin1(p.ime)}) == 0)
                    cn.execute(QStringLiteral("INSERT INTO rv_links (name, target) VALUES (?, ?)"),
                               {QString::fromLatin1(p.ime), cilj});
            } catch (const db::DbError &) {
            }
        }
    } catch (const db::DbError &) {
        // Without the payroll file there is nothing to link; the opening reports it.
    }
}

void FormVizitka::Timer1_Timer()
{
    Timer1->stop();
    OK->setEnabled(false);
    prvic();
    auto *glavno = new AKazalo;
    glavno->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool ok = glavno->nalozi(ukaznaVrstica);
    OK->setEnabled(true);
    if (!ok || app::jeProgramKoncan()) {
        emit nalozeno(false);
        return;
    }
    glavno->show();
    hide();
    emit nalozeno(true);
}
