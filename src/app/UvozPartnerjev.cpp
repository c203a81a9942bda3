#include "UvozPartnerjev.h"

#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/Dbf.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace app
{

namespace
{

IzbiraDatoteke &izbira()
{
    static IzbiraDatoteke f;
    return f;
}

// `odprt` holds the dialog while it is open, for the command's cancel to close it.
QString dialog(const QString &zacetnaMapa, QPointer<QFileDialog> &odprt)
{
    const std::unique_ptr<QFileDialog> d = dialogPartnerjev(zacetnaMapa);
    odprt = d.get();
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().first();
}

enum class Nacin { KotPrebrano, DosBesedilo, Obrezano, Prvih };

struct Preslikava {
    const char *stolpec;
    const char *polje;
    Nacin nacin;
    int n = 0;
};

// `skupina` is handled apart: trimmed for a new partner, as read for an existing one.
const Preslikava kPreslikave[] = {
    {"Konos1", "Konos1", Nacin::DosBesedilo}, {"Konos2", "Konos2", Nacin::DosBesedilo},
    {"Ulica", "s_uli", Nacin::DosBesedilo},   {"posta", "s_pos", Nacin::Obrezano},
    {"Kraj", "s_kra", Nacin::DosBesedilo},    {"Naziv", "s_naziv", Nacin::DosBesedilo},
    {"Naziv1", "Naziv1", Nacin::DosBesedilo}, {"ziro", "S_ZIR", Nacin::Obrezano},
    {"Telefon1", "S_TEL1", Nacin::Prvih, 15}, {"Telefon2", "S_TEL2", Nacin::Prvih, 15},
    {"Telefon3", "S_TEL3", Nacin::Prvih, 15}, {"Fax", "S_FAX", Nacin::Prvih, 15},
    {"Davst", "maticna", Nacin::Prvih, 8},
};

QVariant pretvori(const QVariant &v, Nacin nacin, int n)
{
    switch (nacin) {
    case Nacin::DosBesedilo:
        return zubs::izDOS(v);
    case Nacin::Obrezano:
        return zubs::jePrazno(v) ? QVariant() : QVariant(zubs::vNiz(v).trimmed());
    case Nacin::Prvih:
        return zubs::jePrazno(v) ? QVariant() : QVariant(zubs::vNiz(v).left(n));
    case Nacin::KotPrebrano:
        break;
    }
    return v;
}

// The partner number as a key: a number read from a numeric field is taken
// as its whole-number text, the form the text column holds.
QString stevilkaPartnerja(const QVariant &v)
{
    if (zubs::jePrazno(v))
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qlonglong(d)))
            return QString::number(qlonglong(d));
    }
    return zubs::vNiz(v);
}

void napaka(int stevilka, const QString &opis)
{
    zubs::uraIzklop();
    rv::sporocilo::pokazi(
        rv::sporocilo::napakaPri(stevilka, QStringLiteral("pri vstavljanju podatkov!"), opis),
        rv::sporocilo::OK, QStringLiteral("Napaka"));
}

} // namespace

std::unique_ptr<QFileDialog> dialogPartnerjev(const QString &zacetnaMapa)
{
    auto d =
        std::make_unique<QFileDialog>(nullptr, QStringLiteral("Ime baze podatkov s podatki o partnerjih"),
                                      zacetnaMapa, QStringLiteral("Baze podatkov (*.dbf)"));
    d->setObjectName(QStringLiteral("Dialog"));
    // A desktop's own dialog would speak its own language and ignore the program's texts.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::ExistingFile);
    d->selectFile(QStringLiteral("PARTNER.dbf"));
    return d;
}

void nastaviIzbiroDatoteke(IzbiraDatoteke f)
{
    izbira() = std::move(f);
}

QString datotekaPartnerjev(const QString &mapa)
{
    const QDir d(paths::host(mapa));
    for (const QString &ime : d.entryList(QDir::Files | QDir::Hidden))
        if (ime.compare(QLatin1String("PARTNER.dbf"), Qt::CaseInsensitive) == 0)
            return d.filePath(ime);
    return QString();
}

int uvoziPartnerje(db::Connection &cn, const QString &mapa)
{
    const QString pot = datotekaPartnerjev(mapa);
    if (pot.isEmpty())
        throw db::DbError(
            db::ErrOpenFailed,
            QStringLiteral("Tabele PARTNER v mapi %1 ni mogoče najti.").arg(QDir::toNativeSeparators(mapa)));
    dbf::Tabela dbfPartner;
    dbfPartner.odpri(pot);
    // A missing field would fail on the first record anyway; say so before anything is written.
    QStringList polja{QStringLiteral("Idepa"), QStringLiteral("skupina")};
    for (const Preslikava &p : kPreslikave)
        polja << QString::fromLatin1(p.polje);
    for (const QString &polje : polja)
        if (dbfPartner.indeksPolja(polje) < 0)
            throw db::DbError(db::ErrUnknownField, QStringLiteral("Polja %1 ni v tabeli dBASE.").arg(polje));

    if (!cn.isOpen())
        throw db::DbError(db::ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
    int zapisanih = 0;
    // A second run updates what the first one added, so one transaction costs
    // nothing and leaves no half-imported file behind an error.
    db::vTransakciji(cn, [&] {
        for (int i = 0; i < dbfPartner.steviloZapisov(); ++i) {
            const QString idepa = stevilkaPartnerja(dbfPartner.vrednost(i, QStringLiteral("Idepa")));
            // Without a number a partner can be neither found nor stored.
            if (idepa.trimmed().isEmpty())
                continue;
            // One look-up on the index of the partner number per record; the
            // partner table is never read as a whole.
            db::Recordset partner;
            partner.open(QStringLiteral("SELECT * FROM partner WHERE idepa = ?"), &cn, db::adLockOptimistic,
                         db::adCmdText, {idepa});
            const bool obstaja = !partner.eof();
            if (!obstaja) {
                partner.addNew();
                partner.setValue(QStringLiteral("Idepa"), idepa);
            }
            for (const Preslikava &p : kPreslikave)
                partner.setValue(
                    QString::fromLatin1(p.stolpec),
                    pretvori(dbfPartner.vrednost(i, QString::fromLatin1(p.polje)), p.nacin, p.n));
            const QVariant skupina = dbfPartner.vrednost(i, QStringLiteral("skupina"));
            partner.setValue(QStringLiteral("skupina"),
                             obstaja ? skupina : pretvori(skupina, Nacin::Obrezano, 0));
            partner.update();
            ++zapisanih;
        }
    });
    return zapisanih;
}

void DBpart()
{
    // The file dialog runs a loop of its own and the wait cursor lets events through: the command holds
    // from its start, so a company switch or the compaction is refused until its end and the program's
    // end closes the dialog (its cancel) or waits for the import, instead of running under it. Started
    // while the connections are closed, it is refused with a word.
    QPointer<QFileDialog> odprt;
    auto posel = Okna::poselUkazov().zacni(QStringLiteral("Včitanje partnerjev iz DOS"), [&odprt] {
        if (odprt)
            odprt->reject();
    });
    if (!posel)
        return;
    rv::Session &s = rv::Session::current();
    // The partner table must be there before the operator picks a file.
    try {
        if (!s.cnPartner || !s.cnPartner->isOpen())
            throw db::DbError(db::ErrClosed,
                              QStringLiteral("Povezava s podatkovno bazo partnerjev ni odprta."));
        s.cnPartner->query(QStringLiteral("SELECT * FROM partner WHERE 1=0"));
    } catch (const db::DbError &e) {
        napaka(e.number(), e.description());
        return;
    }

    QString datoteka;
    try {
        const QString zacetna = paths::host(s.iniDospart);
        datoteka = izbira() ? izbira()(zacetna) : dialog(zacetna, odprt);
    } catch (...) {
        return;
    }
    if (posel->preklicZahtevan()) {
        // Closed by the program's end: nothing was read.
        posel->prekinjeno();
        return;
    }
    if (datoteka.isEmpty())
        return;
    // Only the folder counts: the table read is always PARTNER of that folder.
    const QString mapa = zubs::imenik(datoteka);

    zubs::uraVklop();
    try {
        uvoziPartnerje(*s.cnPartner, mapa);
    } catch (const db::DbError &e) {
        napaka(e.number(), e.description());
        return;
    } catch (const std::exception &e) {
        napaka(0, QString::fromLocal8Bit(e.what()));
        return;
    }
    zubs::uraIzklop();
}

} // namespace app
