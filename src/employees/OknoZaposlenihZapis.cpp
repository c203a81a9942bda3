// Beginning, checking, saving, cancelling, renumbering and deleting an employee.

#include "OknoZaposlenih.h"

#include "Session.h"
#include "Zaposleni.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"
#include "zub_datum.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <optional>

using zaposleni::naslovNapakaZapisa;
using zaposleni::prazno;

namespace
{

QString besediloKontrole(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->inputMask().isEmpty() ? e->text() : e->displayText();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return QString();
}

bool obkljukano(QWidget *w)
{
    auto *c = qobject_cast<QCheckBox *>(w);
    return c && c->isChecked();
}

} // namespace

void OknoZaposlenih::Novaknjizba()
{
    try {
        novaKnjizba();
    } catch (const db::DbError &e) {
        sporoci(QStringLiteral("Novega zaposlenega ni mogoče začeti.\r") + e.description(),
                naslovNapakaZapisa);
    }
}

void OknoZaposlenih::novaKnjizba()
{
    if (!rs.isOpen())
        return;
    // Saving the row and refreshing the list let events through; the window stays for it, and a
    // second "Novi" meanwhile is refused by its helper.
    const auto posel = m_posel->zacni(windowTitle().trimmed());
    if (!posel)
        return;

    QWidget *oznaka = polje(QStringLiteral("oznaka"));
    if (!(rs.bof() && rs.eof())) {
        if (!rs.eof() && !rs.bof() && prazno(zubs::vNiz(rs.value("oznaka")))) {
            // The current row is itself a new employee still without a number.
            oznaka->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (urejanje()) {
            if (!kontrola())
                return;
            shraniZapis();
        }
        if (!rs.filter().isEmpty()) {
            rs.setFilter(QString());
            if (!m_kratko && Option1[2] && !Option1[2]->isChecked()) {
                const QSignalBlocker b(Option1[2]);
                Option1[2]->setChecked(true);
            }
            QCoreApplication::processEvents();
            if (rs.recordCount() > 0)
                rs.moveLast();
        }
        if (QString::compare(rs.sort(), QStringLiteral(" ")) > 0) {
            rs.setSort(QString());
            rs.requery();
            Tabela->setFocus(Qt::OtherFocusReason);
        }
    }
    for (const char *ime : {"rojstni_datum", "prihod", "odhod", "datumodlocbe", "datumpogodbe",
                            "datumizdajedeldovoljenja", "datumiztekadeldovoljenja"})
        if (auto *d = qobject_cast<QLineEdit *>(polje(QString::fromLatin1(ime))))
            d->clear();
    rs.addNew();
    auto privzeto = [&](const char *stolpec, const QVariant &v) {
        if (rs.hasField(QString::fromLatin1(stolpec)))
            rs.setValue(QString::fromLatin1(stolpec), v);
    };
    privzeto("aktiven", true);
    privzeto("razmerje", QStringLiteral("D"));
    privzeto("ben", false);
    privzeto("nerezident", false);
    privzeto("detasiran", false);
    if (!m_kratko)
        privzeto("konkurencnaklavzula", false);
    privzeto("drugidelodajalec", false);
    privzeto("pokzavarovan", QStringLiteral("N"));
    if (!m_kratko) {
        privzeto("izravnava", QStringLiteral("N"));
        privzeto("pog", QStringLiteral("K"));
        privzeto("jeinvalid", false);
        privzeto("jeupokojen", false);
        privzeto("dopolnilnodelo", false);
        privzeto("vneseluporabnik", rv::Session::current().uporabnikZapis);
        privzeto("datum_vnosa", QDateTime::currentDateTime());
    }
    rs_MoveComplete();
    oznaka->setFocus(Qt::OtherFocusReason);
}

bool OknoZaposlenih::kontrola()
{
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return false;
    // A value its field's check refuses never reaches the table, however the field was left.
    if (!preveriSpremenjena())
        return false;
    rv::Session &s = rv::Session::current();
    zaposleni::Vnos v;
    v.oznaka = besediloKontrole(polje(QStringLiteral("oznaka")));
    v.priimek = besediloKontrole(polje(QStringLiteral("priimek")));
    v.ime = besediloKontrole(polje(QStringLiteral("ime")));
    v.banka = besediloKontrole(polje(QStringLiteral("Banka")));
    v.prihod = besediloKontrole(polje(QStringLiteral("prihod")));
    v.tekRacun = besediloKontrole(polje(QStringLiteral("tek_rac")));
    v.stopnjaDohodnine = besediloKontrole(polje(QStringLiteral("stopnjadohodnine")));
    v.prispevekBen = besediloKontrole(polje(QStringLiteral("prispevekben")));
    v.drugiDelodajalec = obkljukano(polje(QStringLiteral("drugidelodajalec")));
    v.ben = obkljukano(polje(QStringLiteral("ben")));
    const auto jePrispevek = [&](const QString &koda) {
        return poisci(&zub::najdiPrispevek, iskPrisp, koda, s.sqlRV);
    };
    auto zavrni = [&](const QString &sporocilo, const QString &ime) {
        sporoci(sporocilo, naslovNapakaZapisa);
        if (QWidget *w = polje(ime))
            w->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (auto n = zaposleni::preveriZapis(v, jePrispevek, m_kratko))
        return zavrni(n->sporocilo, n->polje);

    zapisiSpremenjena();
    // The entry date box holds a date (the check above); a free box writes it here.
    if (auto *d = qobject_cast<QLineEdit *>(polje(QStringLiteral("prihod"))); d && rs.hasField("prihod")) {
        const QDate datum = zaposleni::datumIzBesedila(zub::dopolniDatum(d->displayText()));
        if (datum != rs.date("prihod"))
            rs.setValue("prihod", datum);
    }
    const QString stara = zubs::vNiz(rs.originalValue("oznaka"));
    QString nova = zubs::vNiz(rs.value("oznaka"));
    const bool shranjen = !zubs::jePrazno(rs.value("Ident"));
    // Two employees never share a number, nor does a new one inherit the rows a
    // deleted employee left under it.
    if (nova != stara || !shranjen) {
        const QVariant drugi =
            s.cnRV->scalar(QStringLiteral("SELECT count(*) FROM sifzaposleni WHERE oznaka=? AND "
                                          "(Ident<>? OR ? IS NULL)"),
                           {nova, rs.value("Ident"), rs.value("Ident")});
        if (drugi.toLongLong() > 0)
            return zavrni(zaposleni::sporociloZasedena, QStringLiteral("oznaka"));
        if (zaposleni::imaOdvisneVrstice(*s.cnRV, nova))
            return zavrni(zaposleni::sporociloOdvisne, QStringLiteral("oznaka"));
    }

    if (rs.hasField("aktiven"))
        rs.setValue("aktiven", zaposleni::aktivenIzRazmerja(rs.hasField("razmerje") ? rs.value("razmerje")
                                                                                    : QVariant()));
    if (!m_kratko) {
        if (rs.hasField("uporabnik"))
            rs.setValue("uporabnik", s.uporabnikZapis);
        if (rs.hasField("datum_spremembe"))
            rs.setValue("datum_spremembe", QDateTime::currentDateTime());
    }
    bool prestevilci = false;
    if (!prazno(stara) && nova != stara) {
        if (rv::sporocilo::pokazi(QStringLiteral("Res želiš spremeniti številko delavca?"),
                                  rv::sporocilo::OKPreklici, QStringLiteral("Pozor!"),
                                  this) == rv::sporocilo::Ok) {
            prestevilci = true;
        } else {
            rs.setValue("oznaka", stara);
            if (QWidget *o = polje(QStringLiteral("oznaka")))
                qobject_cast<QLineEdit *>(o)->setText(stara);
            nova = stara;
        }
    }
    return zapisiVrstico(stara, prestevilci ? nova : QString());
}

bool OknoZaposlenih::zapisiVrstico(const QString &stara, const QString &nova)
{
    rv::Session &s = rv::Session::current();
    // The renumbering's wait cursor lets events through inside the transaction: the window and the
    // connections stay until it is committed or rolled back. It belongs to the save or "Novi" that runs.
    const auto posel = m_posel->pridruzi(windowTitle().trimmed());
    const int vrstica = rs.currentRowIndex();
    const db::Recordset::Row prej = rs.rowAt(vrstica);
    // The dependent tables and the employee row change together or not at all.
    try {
        db::vTransakciji(*s.cnRV, [&] {
            if (!nova.isEmpty()) {
                zubs::uraVklop();
                zamenjaj_sifro(stara, nova);
                zubs::uraIzklop();
            }
            rs.update();
        });
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        // The edit stays in the window as it was before the attempt.
        rs.rowAt(vrstica) = prej;
        if (rs.editMode() == db::adEditNone)
            rs.setValue("oznaka", rs.value("oznaka"));
        sporoci(QStringLiteral("Zapisa ni mogoče shraniti.\r") + e.description(), naslovNapakaZapisa);
        return false;
    }
    return true;
}

void OknoZaposlenih::zamenjaj_sifro(const QString &stara, const QString &nova)
{
    zaposleni::zamenjajSifro(*rv::Session::current().cnRV, stara, nova);
}

void OknoZaposlenih::shrani_Click()
{
    // A second press while the renumbering lets events through is refused: the number is asked
    // for once, and the employee and his rows keep one number.
    const auto posel = m_posel->zacni(windowTitle().trimmed());
    if (!posel)
        return;
    shraniZapis();
}

void OknoZaposlenih::shraniZapis()
{
    try {
        if (!kontrola())
            return;
        rs.updateBatch();
    } catch (const db::DbError &e) {
        sporoci(QStringLiteral("Zapisa ni mogoče shraniti.\r") + e.description(), naslovNapakaZapisa);
        return;
    }
    rs_MoveComplete();
    Tabela->setFocus(Qt::OtherFocusReason);
}

void OknoZaposlenih::opusti_Click()
{
    // Typed values are not dropped unasked; a row begun or shown and not typed into goes at once.
    if (urejanje() && stanje() != m_prikazano &&
        rv::sporocilo::pokazi(QStringLiteral("Podatki o zaposlenem niso shranjeni.\rOpustim spremembe?"),
                              rv::sporocilo::DaNe | rv::sporocilo::Nevarno, QStringLiteral("Opusti"),
                              this) != rv::sporocilo::Da) {
        // The operator goes on typing where he was.
        if (m_zadnjePolje && m_zadnjePolje->isVisible() && m_zadnjePolje->isEnabled())
            m_zadnjePolje->setFocus(Qt::OtherFocusReason);
        return;
    }
    opustiSpremembe();
}

void OknoZaposlenih::opustiSpremembe()
{
    for (Polje &p : m_polja)
        p.spremenjeno = false;
    vrniFokus = false;
    opusti->setFocus(Qt::OtherFocusReason);
    try {
        if (rs.editMode() != db::adEditNone) {
            // The employee whose change was dropped stays in view; a new one goes, and the last
            // row is shown in its place.
            std::optional<db::Bookmark> ostane;
            if (rs.editMode() != db::adEditAdd && !rs.eof() && !rs.bof())
                ostane = rs.bookmark();
            rs.cancelBatch();
            bool postavljen = false;
            if (ostane) {
                try {
                    rs.setBookmark(*ostane);
                    postavljen = true;
                } catch (const db::DbError &) {
                    // The row is gone: the last one is shown.
                }
            }
            if (!postavljen && rs.recordCount() > 0)
                rs.moveLast();
        }
        if (rs.recordCount() == 0)
            rs.requery();
        rs_MoveComplete();
    } catch (const db::DbError &) {
    }
    Tabela->setFocus(Qt::OtherFocusReason);
}

void OknoZaposlenih::brisiZaposlenega()
{
    if (!rs.isOpen() || rs.eof() || rs.bof() || rv::Session::current().nivoUporabnika != QLatin1String("00"))
        return;
    if (urejanje()) {
        // The operator asked to delete: an unsaved row is dropped unasked and nothing stored goes.
        opustiSpremembe();
        Tabela->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (rv::sporocilo::pokazi(QStringLiteral("Res želiš izbrisati zaposlenega?"),
                              rv::sporocilo::OKPreklici | rv::sporocilo::Opozorilo, QStringLiteral("Pozor!"),
                              this) != rv::sporocilo::Ok)
        return;
    Tabela->setEnabled(false);
    const int vrstica = rs.absolutePosition();
    try {
        rs.deleteCurrent();
    } catch (const db::DbError &e) {
        // The employee stays; the operator learns why.
        sporoci(QStringLiteral("Zaposlenega ni mogoče izbrisati.\r") + e.description(),
                QStringLiteral("Napaka"));
    }
    Tabela->setEnabled(true);
    try {
        rs.updateBatch();
        if (rs.recordCount() < 3)
            rs.requery();
        if (rs.recordCount() == 0) {
            Novaknjizba();
            return;
        }
        rs.setAbsolutePosition(std::clamp(vrstica, 1, rs.recordCount()));
    } catch (const db::DbError &) {
    }
    Tabela->setFocus(Qt::OtherFocusReason);
}

void OknoZaposlenih::prikazani(int izbira)
{
    // Another selection would carry the open edit away unchecked.
    if (opozoriNaUrejanje())
        return;
    static const char *filtri[] = {"aktiven = #true# ", "aktiven = #false# ", ""};
    try {
        rs.setFilter(QString::fromLatin1(filtri[izbira]));
        rs.requery();
    } catch (const db::DbError &) {
    }
    rs_MoveComplete();
    Tabela->setFocus(Qt::OtherFocusReason);
}
