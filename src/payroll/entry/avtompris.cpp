#include "avtompris.h"

#include "Paths.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "entry/Prisotnost.h"
#include "text/zubs_text.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace payroll;

avtompris::avtompris(QWidget *parent)
    : SkupinskiOkvir({"VČITANJE IZ EVIDENCE PRISOTNOSTI",
                      true,
                      Koda::Brez,
                      {{"stur", "Število ur:"}, {"znesek", "Znesek:"}}},
                     parent)
{
    setObjectName(QStringLiteral("avtompris"));
    // The value boxes are remembered but read by no import: they stay out of sight.
    Frame1->setVisible(false);
    setTabOrder(Datumod, Dodaj);
    connect(brisi, &QPushButton::clicked, this, &avtompris::brisiClick);
    nalozi();
}

void avtompris::dodaj_Click()
{
    // The window stays for the command's length (events go through it); the program's end waits.
    // Pressed, it runs inside the press's command.
    const auto posel = m_posel->pridruzi(windowTitle());
    rv::Session &s = rv::Session::current();
    const QString pot = s.iniPrisotnost;
    if (!zacniAkcijo())
        return;
    const QString naslov = QStringLiteral("PRENOS PODATKOV OBRAČUNSKIH PODATKOV");
    Dodaj->setEnabled(false);
    zubs::uraVklop();
    RezultatUvoza r;
    if (s.evdHOV) {
        r = uvoziEvidenco(*s.cnRV, datum(), obseg(), s.uporabnikZapis,
                          [this](const QString &b, const QString &n) {
                              QApplication::beep();
                              rv::sporocilo::pokazi(b, rv::sporocilo::OK, n, this);
                          });
    } else {
        // A relative name resolves in the company's working folder.
        const QString naHostu = paths::toHost(pot);
        const QString datoteka = paths::resolve(
            QFileInfo(naHostu).isAbsolute() ? naHostu : QDir(s.delovniImenik).filePath(naHostu));
        if (jePrazen(pot) || !QFileInfo::exists(datoteka)) {
            zubs::uraIzklop();
            Dodaj->setEnabled(true);
            rv::sporocilo::pokazi(QStringLiteral("Datoteka za prenos ne obstaja. "), rv::sporocilo::OK,
                                  QStringLiteral("Nepopolni podatki za prenos"), this);
            return;
        }
        r = uvoziDatoteko(*s.cnRV, datoteka, oblikaDatoteke(pot), datum(), obseg(), s.uporabnikZapis,
                          [this](const QString &b, const QString &n) {
                              rv::sporocilo::pokazi(b, rv::sporocilo::OK | rv::sporocilo::Informacija, n,
                                                    this);
                          });
    }
    zubs::uraIzklop();
    Dodaj->setEnabled(true);
    if (!r.opravljeno()) {
        // Nothing was written; the window stays open for another try.
        rv::sporocilo::pokaziIzid(r, this);
        return;
    }
    if (s.evdHOV) {
        rv::sporocilo::pokazi(QStringLiteral("Število dodanih zapisov: ") + QString::number(r.dodanih),
                              rv::sporocilo::OK, QStringLiteral("Opravilo je končano"), this);
    } else {
        QString besedilo = QStringLiteral("PRENOS JE KONČAN");
        if (r.neznanih > 0) {
            QStringList oznake = r.neznaneOznake;
            oznake.removeDuplicates();
            besedilo += QStringLiteral("\r\nVrstic z neznano oznako zaposlenega: %1 (%2)")
                            .arg(r.neznanih)
                            .arg(oznake.mid(0, 10).join(QStringLiteral(", ")) +
                                 (oznake.size() > 10 ? QStringLiteral(", ...") : QString()));
        }
        rv::sporocilo::pokazi(besedilo, rv::sporocilo::OK | rv::sporocilo::Informacija, naslov, this);
    }
    zub::shraniFormo(this);
    close();
}

void avtompris::brisiClick()
{
    // The window stays for the command's length (events go through it); the program's end waits.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    if (!datum().isValid())
        return;
    if (rv::sporocilo::pokazi(QStringLiteral("Pozor! Res želiš masovno izbrisati vnešena plačila?"),
                              rv::sporocilo::OKPreklici | rv::sporocilo::Opozorilo, QStringLiteral("Pozor!"),
                              this) != rv::sporocilo::Ok)
        return;
    // The answer about the supplements is honoured, whatever the source of the hours.
    const bool dodatki = rv::sporocilo::pokazi(QStringLiteral("Želiš izbrisati tudi dodatke?"),
                                               rv::sporocilo::OKPreklici | rv::sporocilo::Opozorilo,
                                               QStringLiteral("Pozor!"), this) == rv::sporocilo::Ok;
    rv::Session &s = rv::Session::current();
    zubs::uraVklop();
    try {
        db::Transakcija t(*s.cnRV);
        brisiVrstice(*s.cnRV, Tabela::Placila, datum(), QString(), obseg());
        if (dodatki)
            brisiVrstice(*s.cnRV, Tabela::Dodatki, datum(), QString(), obseg());
        t.potrdi();
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        rv::sporocilo::napaka(e.number(), windowTitle(), e.description(), this);
        return;
    }
    koncajAkcijo(QStringLiteral("Plačila so izbrisana."));
}
