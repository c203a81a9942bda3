#include "frmpregpromet.h"

#include "Okna.h"
#include "PrenosTabele.h"
#include "Session.h"
#include "VhodiOken.h"
#include "db/DbError.h"
#include "ui/ADOFind.h"
#include "ui/ADORfilt.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

using namespace payroll;

frmpregpromet::frmpregpromet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmpregpromet"));
    setWindowTitle(QStringLiteral("PREGLED PROMETOV"));
    setAttribute(Qt::WA_DeleteOnClose);
    using S = StolpecTabele;
    const struct {
        const char *naslov, *polje;
        bool znesek;
    } st[] = {{"Delavec", "delavec", false},
              {"Naziv", "naziv", false},
              {"Promet", "vp", false},
              {"Datum obračuna", "datumo", false},
              {"%", "procent", true},
              {"Osnova", "osnova", true},
              {"Ur", "ur", true},
              {"Točk", "tock", true},
              {"Vrednost točk", "vredtock", true},
              {"Vrednost", "vrednost", true},
              {"Nalog", "nalog", false},
              {"Urna", "urna", true},
              {"Tip", "tipobracuna", false},
              {"Status", "status", false}};
    QList<StolpecTabele> stolpci;
    for (const auto &s : st)
        stolpci.append({QString::fromUtf8(s.naslov), QString::fromLatin1(s.polje),
                        s.znesek ? S::Znesek : S::Besedilo, false});
    Tabela = new VrsticnaTabela(stolpci, this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->model_()->nastaviDodajanje(false);

    auto *meni = new QMenuBar(this);
    QMenu *sifrant = meni->addMenu(QStringLiteral("Š&ifrant"));
    sifrant->addAction(QStringLiteral("Tiskanje"), this, &frmpregpromet::tiskanje);
    sifrant->addAction(QStringLiteral("Iskanje"), this, &frmpregpromet::Najdi);
    sifrant->addAction(QStringLiteral("Sortiraj"), this, &frmpregpromet::Sortiraj);
    sifrant->addAction(QStringLiteral("Filter"), this, &frmpregpromet::Filtrira);
    QAction *storno = sifrant->addAction(QStringLiteral("Storniraj"));
    storno->setVisible(false);
    storno->setEnabled(false);
    mnuVnos = sifrant->addAction(QStringLiteral("Vnos v tabelo"), this, &frmpregpromet::preklopiVnos);
    mnuVnos->setCheckable(true);
    mnuVnos->setChecked(true);
    sifrant->addSeparator();
    sifrant->addAction(QStringLiteral("Zapri"), this, &QWidget::close);

    Gumbi = new QToolBar(this);
    Gumbi->setObjectName(QStringLiteral("Gumbi"));
    const struct {
        const char *opis, *namig;
        void (frmpregpromet::*akcija)();
    } gumbi[] = {
        {"Tiskanje", "Tiskanje", &frmpregpromet::tiskanje},
        {"Novi", "Novi", nullptr},
        {"Postavke", "Postavke", nullptr},
        {"Iskanje", "Iskanje", &frmpregpromet::Najdi},
        {"Sortiranje", "Sortiranje", &frmpregpromet::Sortiraj},
        {"Filtriranje", "Filtriranje", &frmpregpromet::Filtrira},
        {"Brisanje", "Brisanje", nullptr},
        {"Word", "Prenos v word", &frmpregpromet::prenosWord},
        {"Excel", "Prenos v excel", &frmpregpromet::prenosExcel},
        {"Posodobi", "Posodobi", nullptr},
        {"Citapise", "Čitanje-pisanje", nullptr},
    };
    for (const auto &g : gumbi) {
        QAction *a = Gumbi->addAction(QString::fromUtf8(g.opis));
        a->setObjectName(QString::fromUtf8(g.opis));
        a->setToolTip(QString::fromUtf8(g.namig));
        if (g.akcija)
            connect(a, &QAction::triggered, this, g.akcija);
    }
    Adoc1 = new QLabel(QStringLiteral("Zapis: "), this);
    Adoc1->setObjectName(QStringLiteral("Adoc1"));
    auto *v = new QVBoxLayout(this);
    v->setMenuBar(meni);
    v->addWidget(Gumbi);
    v->addWidget(Tabela, 1);
    v->addWidget(Adoc1);
    resize(1000, 600);

    rv::Session &s = rv::Session::current();
    sql = s.sqlRV ? QStringLiteral(
                        "select prometvp.*, (sifzaposleni.priimek + sifzaposleni.ime) as naziv from prometvp "
                        "left join sifzaposleni on prometvp.delavec=sifzaposleni.oznaka   ")
                  : QStringLiteral(
                        "select prometvp.*, (sifzaposleni.priimek & sifzaposleni.ime) as naziv from prometvp "
                        "left join sifzaposleni on prometvp.delavec=sifzaposleni.oznaka   ");
    try {
        rs.open(sql, s.cnRVshape.get(), db::adLockReadOnly, db::adCmdText);
    } catch (const db::DbError &e) {
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
    }
    connect(&rs, &db::Recordset::moveComplete, this,
            [this] { Adoc1->setText(QStringLiteral("Zapis: ") + QString::number(rs.absolutePosition())); });
    Tabela->nastaviRs(&rs);
    zub::citajTabelo(this, Tabela);
}

frmpregpromet::~frmpregpromet()
{
    zub::shraniTabelo(this, Tabela);
}

void frmpregpromet::Najdi()
{
    if (rs.isOpen() && Tabela->currentIndex().column() >= 0)
        ADOFind::odpri(Tabela, &rs);
}

void frmpregpromet::Filtrira()
{
    if (rs.isOpen() && Tabela->currentIndex().column() >= 0)
        ADORfilt::odpri(Tabela, &rs, sql, 6, sortPolje);
}

void frmpregpromet::Sortiraj()
{
    const int c = Tabela->currentIndex().column();
    if (!rs.isOpen() || c < 0)
        return;
    sortPolje = Tabela->model_()->stolpci().at(c).polje;
    try {
        rs.setSort(sortPolje);
    } catch (const db::DbError &) {
    }
    Tabela->model_()->osvezi();
}

void frmpregpromet::tiskanje()
{
    const QString naslov =
        windowTitle() + (rs.filter().trimmed().isEmpty() ? QString() : QStringLiteral("   ") + rs.filter());
    // The print takes a cursor of its own over the lines at once.
    const std::shared_ptr<db::Recordset> zapisi(std::shared_ptr<void>(), &rs);
    app::Okna::odpri(QStringLiteral("frmTISK"),
                     app::VhodTiskaMreze{naslov, zapisi, Tabela, {}, std::nullopt, {}});
}

void frmpregpromet::prenos(bool word)
{
    // The lines as the grid shows them (sorted, filtered) go to the office program.
    if (!rs.isOpen())
        return;
    codelists::prenesi(word, {windowTitle(), &rs, Tabela, {}, this, {}});
}

void frmpregpromet::prenosWord()
{
    prenos(true);
}

void frmpregpromet::prenosExcel()
{
    prenos(false);
}

void frmpregpromet::preklopiVnos()
{
    // The menu item is checkable, so Qt has flipped its mark already; the mark follows the
    // switch, which acts only while the list has a current row. The list is read-only, so
    // switching editing on lets nothing reach the database.
    if (rs.isOpen() && !rs.bof() && !rs.eof()) {
        urejanje = !urejanje;
        if (!urejanje) {
            try {
                rs.moveFirst();
            } catch (const db::DbError &) {
            }
        }
    }
    mnuVnos->setChecked(urejanje);
}
