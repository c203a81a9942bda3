#include "FrmVEUR.h"

#include "Paths.h"
#include "Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_eur.h"
#include "db/zub_najdi.h"
#include "text/Keys.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/Sporocilo.h"
#include "ui/zub_forme.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

namespace sp = rv::sporocilo;

namespace
{

constexpr double kPredpisaniTecaj = 239.64;
const QString kCrLf = QStringLiteral("\r\n");

QVariant brez()
{
    return QVariant();
}

// The rate field is read in the regional number format of the workstation
// (decimal comma); anything else is not a number.
bool preberiStevilo(const QString &besedilo, double *vrednost)
{
    bool ok = false;
    const double v = QLocale(QLocale::Slovenian, QLocale::Slovenia).toDouble(besedilo.trimmed(), &ok);
    if (ok && std::isfinite(v))
        *vrednost = v;
    return ok && std::isfinite(v);
}

void preveriZapis(const QString &sekcija, const QString &kljuc, const QString &datoteka,
                  const QString &vrednost)
{
    RWINI1::pisiIniNiz(sekcija, kljuc, datoteka, vrednost);
    if (RWINI1::citajIni(sekcija, kljuc, datoteka) != vrednost)
        throw db::DbError(db::ErrOpenFailed,
                          QStringLiteral("Ključa %1 ni mogoče zapisati v datoteko %2.").arg(kljuc, datoteka));
}

} // namespace

const std::vector<FrmVEUR::Pretvorba> &FrmVEUR::seznam()
{
    static const std::vector<Pretvorba> s = {
        {"davek", "zg_meja", 2, ""},
        {"davekna", "zg_meja", 2, ""},
        {"dodatki", "na_dan", 2, ""},
        {"odpk", "vrednost", 2, " where sifra='01' or sifra='10' or sifra='11' "},
        {"odpp", "znesek,b1,b2,r1,r2", 2, ""},
        {"odtegdel", "osnova,znesek,placano", 2, ""},
        {"olajsave", "znesek", 2, ""},
        {"prometd", "nadan,vrednost", 2, ""},
        {"prometo", "vrednost", 2, ""},
        {"prometp", "vrednost,osnova,neplacano,olajsava", 2, ""},
        {"prometvp", "osnova,tock,vrednost,neizplacano,urna,vnesenaurna", 2, ""},
        {"razredi", "vrednost", 2, ""},
        {"rek2", "znesek,normirani,neto", 2, ""},
        {"rek2promet", "znesek", 2, ""},
        {"relacije", "znesekmes,znesekdan", 2, ""},
        {"sifZaposleni", "brutoura,brutolani", 4, ""},
        {"sifZaposleni", "pokznesekd,pokzneseks,pokznesekp", 2, ""},
        {"STRMDEL",
         "CELBRUTO,CELPRISIZ,CELDOH,CELPRISNA,CELDAVEK,CELDODATKI,BRUTO,PRISIZ,DOH,PRISNA,DAVEK,DODATKI", 2,
         ""},
        {"vp", "tock", 2, ""},
        {"strmprometd", "nadan,vrednost", 2, ""},
        {"strmprometo", "vrednost", 2, ""},
        {"strmprometp", "vrednost,osnova,neplacano,olajsava", 2, ""},
        {"strmprometvp", "osnova,tock,vrednost,neizplacano,urna,vnesenaurna", 2, ""},
    };
    return s;
}

const std::vector<app::RazredDavka> &FrmVEUR::lestvicaEUR()
{
    static const std::vector<app::RazredDavka> l = {{6800, 16}, {13600, 27}, {99999999, 41}};
    return l;
}

const std::vector<app::Olajsava> &FrmVEUR::olajsaveEUR()
{
    static const std::vector<app::Olajsava> o = {
        {"01", "Splošna olajšava", "S", 2800.0, brez()},
        {"11", "Osebna olajšava za 100% invalidnost", "O", 14971.0, brez()},
        {"12", "Osebna olajšava starost nad 65 let", "O", 1205.0, brez()},
        {"13", "Osebna olajšava od invalidnine", "O", brez(), 13.5},
        {"21", "Olajšava za 1 vzdrževanega člana/otroka", "P", 2066.0, brez()},
        {"22", "Olajšava za 2 vzdrževana otroka", "P", 4312.0, brez()},
        {"23", "Olajšava za 3 vzdrževane otroke", "P", 8058.0, brez()},
        {"24", "Olajšava za 4 vzdrževane otroke", "P", 13304.0, brez()},
        {"25", "Olajšava za 5 vzdrževanih otrok", "P", 20050.0, brez()},
        {"30", "Olajšava za 1 otroka s posebno nego", "P", 7486.0, brez()},
        {"31", "Olajšava za 1 s posebno nego, 1 zdrav", "P", 9732.0, brez()},
        {"32", "Olajšava za 2 otroka s posebno nego", "P", 15152.0, brez()},
        {"99", "Olajšava zasebnik (s.p.)", "S", 99999999.0, brez()},
    };
    return o;
}

FrmVEUR::FrmVEUR(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmVEUR"));
    setWindowTitle(QStringLiteral("Preračun v EUR"));
    m_posel = &rv::ui::PoselOkna::za(this);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *osrednji = new QWidget(this);
    setCentralWidget(osrednji);

    l1 = new QLabel(QStringLiteral("Tečaj:"), osrednji);
    l1->setObjectName(QStringLiteral("l1"));
    Seurtecaj = new QLineEdit(osrednji);
    Seurtecaj->setObjectName(QStringLiteral("Seurtecaj"));
    Seurtecaj->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Seurtecaj->setMaxLength(7);
    Seurtecaj->setText(QStringLiteral("239,64"));
    Seurtecaj->setFixedWidth(Seurtecaj->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    l1->setBuddy(Seurtecaj);

    Label1 = new QLabel(QStringLiteral("Akcija bo povzročila preračun vseh zneskov iz SIT v EUR."), osrednji);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 =
        new QLabel(QStringLiteral("PRED ZAGONOM TE OBDELAVE JE NUJNO POTREBNO PREDHODNO OPRAVITI ARHIVIRANJE "
                                  "PODATKOV V TOLARJIH  IN BRISANJE PROMETA ZA LETO 2006!"),
                   osrednji);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    QFont veliko = Label2->font();
    veliko.setBold(true);
    veliko.setPointSizeF(veliko.pointSizeF() * 1.5);
    Label2->setFont(veliko);
    QPalette barve = Label2->palette();
    barve.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label2->setPalette(barve);

    Command1 = new QPushButton(QStringLiteral("Potrditev"), osrednji);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto *vrstica = new QHBoxLayout;
    vrstica->addWidget(l1);
    vrstica->addWidget(Seurtecaj);
    vrstica->addStretch();
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(Command1);
    auto *glavna = new QVBoxLayout(osrednji);
    glavna->setContentsMargins(16, 12, 16, 12);
    glavna->setSpacing(10);
    glavna->addLayout(vrstica);
    glavna->addWidget(Label1);
    glavna->addWidget(Label2);
    glavna->addStretch();
    glavna->addLayout(gumbi);

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    setTabOrder(Seurtecaj, Command1);
    Seurtecaj->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &FrmVEUR::Command1_Click);
    resize(460, qMax(sizeHint().height(), 230));

    // The company's own rate is the proposal; without one the legal rate stays.
    rv::Session &s = rv::Session::current();
    try {
        if (s.cnZub && s.cnZub->isOpen()) {
            db::Recordset rs;
            rs.open(QStringLiteral("Select * from maticni"), s.cnZub.get(), db::adLockOptimistic);
            if (!rs.eof()) {
                const QVariant v = rs.value(QStringLiteral("eurtecaj"));
                if (!zubs::jePrazno(v))
                    Seurtecaj->setText(RWINI1::valueText(QVariant(v.toDouble())));
            }
        }
    } catch (const db::DbError &) {
    }
}

bool FrmVEUR::eventFilter(QObject *o, QEvent *e)
{
    if (o == Seurtecaj && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RWINI1::posljiTipke(QStringLiteral("{TAB}"));
            return true;
        }
        if (k->text() == QLatin1String(".")) {
            Seurtecaj->insert(QStringLiteral(","));
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void FrmVEUR::closeEvent(QCloseEvent *e)
{
    // The statements let window events run between them: the window's helper keeps it until they are done.
    QMainWindow::closeEvent(e);
}

FrmVEUR::Oznaka FrmVEUR::preberiOznako()
{
    rv::Session &s = rv::Session::current();
    Oznaka o;
    bool vrstica = false;
    try {
        o.tabela = s.cnRV && s.cnRV->isOpen() && zubs::jeTabela(*s.cnRV, QStringLiteral("EURSIT"));
        if (o.tabela) {
            db::Recordset rs;
            rs.open(QStringLiteral("Select * from eursit"), s.cnRV.get(), db::adLockOptimistic);
            if (!rs.eof()) {
                vrstica = true;
                o.datum = rs.value(QStringLiteral("datum"));
                o.tecaj = rs.value(QStringLiteral("Tecaj"));
                if (!zubs::jePrazno(o.datum))
                    o.valuta = Valuta::Pretvorjeno;
                else if (rs.text(QStringLiteral("EURSIT")) == QLatin1String("EUR"))
                    o.valuta = Valuta::Evro;
            }
        }
    } catch (const db::DbError &) {
        o = Oznaka();
        vrstica = false;
    }
    // Without a row the company's INI key decides, as at the company's opening.
    if (!vrstica && !s.potIni.isEmpty() &&
        RWINI1::citajIni(s.sekcijaFirme, QStringLiteral("EURSIT"), s.potIni)
                .trimmed()
                .compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0)
        o.valuta = Valuta::Evro;
    return o;
}

void FrmVEUR::Command1_Click()
{
    rv::Session &s = rv::Session::current();
    const QString opozorilo = QStringLiteral("Opozorilo");

    // A converted company, or one kept in euro from the start, would lose its amounts to a second division.
    const Oznaka oznaka = preberiOznako();
    if (oznaka.valuta == Valuta::Pretvorjeno) {
        sp::pokazi(QStringLiteral("Pretvorba po tečaju: ") +
                       RWINI1::valueText(QVariant(oznaka.tecaj.toDouble())) +
                       QStringLiteral(" je že bila narejena dne: ") + RWINI1::valueText(oznaka.datum),
                   sp::OK | sp::Opozorilo, opozorilo, this);
        return;
    }
    if (oznaka.valuta == Valuta::Evro) {
        sp::pokazi(QStringLiteral("Zneski podjetja so že v EUR, pretvorba iz SIT ni mogoča."),
                   sp::OK | sp::Opozorilo, opozorilo, this);
        return;
    }

    if (!oznaka.tabela &&
        sp::pokazi(QStringLiteral(
                       "Ni še bila izvedena  zadnja nadgradnja podatkovnih baz. Priporočamo nadgradnjo pred "
                       "pretvorbo v EUR!") +
                       kCrLf + QStringLiteral("Ste prepričani, da želite nadaljevati?"),
                   sp::DaNePreklici | sp::Nevarno, opozorilo, this) != sp::Da)
        return;

    // A text that is no number leaves the rate as it was; only a positive rate can divide.
    preberiStevilo(Seurtecaj->text(), &m_tecaj);
    if (!(m_tecaj > 0)) {
        sp::pokazi(QStringLiteral("Tečaj mora biti število, večje od 0!"), sp::OK | sp::Kriticno,
                   QStringLiteral("Napaka"), this);
        Seurtecaj->setFocus();
        return;
    }
    // The statements write the rate with three decimals; one that rounds to 0 would empty every amount.
    if (!zub::tecajUporaben(m_tecaj)) {
        sp::pokazi(zub::tecajNeuporaben(m_tecaj), sp::OK | sp::Kriticno, QStringLiteral("Napaka"), this);
        Seurtecaj->setFocus();
        return;
    }
    const QString tecajBesedilo = RWINI1::valueText(QVariant(m_tecaj));

    if (m_tecaj != kPredpisaniTecaj &&
        sp::pokazi(QStringLiteral("izbrani tečaj: ") + tecajBesedilo +
                       QStringLiteral(" se razlikuje od predpisanega (239,640)!") + kCrLf +
                       QStringLiteral("Ste prepričani, da želite preračun z vnešenim tečajem?"),
                   sp::DaNePreklici | sp::Nevarno, opozorilo, this) != sp::Da)
        return;

    if (sp::pokazi(QStringLiteral("Izbrali ste preračun vseh zneskov iz SIT v EUR po tečaju: ") +
                       tecajBesedilo + kCrLf + QStringLiteral("Ste prepričani, da želite nadaljevati?"),
                   sp::DaNePreklici | sp::Nevarno, opozorilo, this) != sp::Da)
        return;

    // Not enabled again: a finished or failed run needs a fresh window.
    Command1->setEnabled(false);
    // The window stays for the conversion's length; the program's end waits for it.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    zubs::uraVklop();
    try {
        pretvori(oznaka.tabela);
    } catch (const db::DbError &e) {
        zubs::uraIzklop();
        sp::pokazi(QStringLiteral("Med pretvorbo je prišlo do napake: ") + sp::opisNapake(e.description()),
                   sp::OK, QString(), this);
        return;
    } catch (const std::exception &e) {
        zubs::uraIzklop();
        sp::pokazi(QStringLiteral("Med pretvorbo je prišlo do napake: ") + QString::fromLocal8Bit(e.what()),
                   sp::OK, QString(), this);
        return;
    }
    zubs::uraIzklop();
    s.jeEUR = true;

    sp::pokazi(QStringLiteral("Obdelava je končana."), sp::OK, QString(), this);
    close();
}

void FrmVEUR::pretvori(bool tabelaEursit)
{
    rv::Session &s = rv::Session::current();
    if (!s.cnRV || !s.cnRV->isOpen() || !s.cnPartner || !s.cnPartner->isOpen())
        throw db::DbError(db::ErrClosed, QStringLiteral("Povezava s podatkovno bazo ni odprta."));
    db::Connection &rv = *s.cnRV;
    db::Connection &partner = *s.cnPartner;
    const auto status = [this](const QString &besedilo) {
        StatusBar1->showMessage(besedilo);
        StatusBar1->repaint();
    };

    // The INI keys cannot join a transaction; what they held is written back on failure.
    const QString izpisiPrej = RWINI1::citajIni(s.sekcijaFirme, QStringLiteral("Izpisi"), s.potIni);
    const QString eursitPrej = RWINI1::citajIni(s.sekcijaFirme, QStringLiteral("EURSIT"), s.potIni);
    bool iniSpremenjen = false;
    bool rvPotrjen = false;

    // The payroll database commits first: while its transaction is open it may
    // hold a read lock on the partner file it links, which the partner commit
    // would wait for.
    try {
        db::vDvehTransakcijah(
            partner, rv,
            [&] {
                // Another workstation may have converted since the question.
                if (preberiOznako().valuta != Valuta::Tolar)
                    throw db::DbError(db::ErrRowChanged, QStringLiteral("Pretvorba je že bila narejena."));

                zub::valutaEUR(partner, QStringLiteral("partner"), QStringLiteral("valuta"), status);
                for (const Pretvorba &p : seznam())
                    zub::preracunEURpogoj(rv, QString::fromLatin1(p.tabela), QString::fromLatin1(p.stolpci),
                                          m_tecaj, p.decimalke, QString::fromLatin1(p.pogoj), status);
                app::zamenjajLestvico(rv, s.sqlRV, lestvicaEUR(), olajsaveEUR());

                // The reports folder's euro twin; the match is case-sensitive, as the folders have always
                // been named.
                QString dvojcek = s.potIzpisi;
                dvojcek.replace(QLatin1String("izpisi"), QLatin1String("izpisieur"), Qt::CaseSensitive);
                if (!dvojcek.trimmed().isEmpty() && !QDir(paths::host(dvojcek))
                                                         .entryList({QStringLiteral("por*.ini")}, QDir::Files)
                                                         .isEmpty()) {
                    QString v = izpisiPrej;
                    v.replace(QLatin1String("izpisi"), QLatin1String("izpisieur"), Qt::CaseSensitive);
                    iniSpremenjen = true;
                    preveriZapis(s.sekcijaFirme, QStringLiteral("izpisi"), s.potIni, v);
                }
                iniSpremenjen = true;
                preveriZapis(s.sekcijaFirme, QStringLiteral("eursit"), s.potIni, QStringLiteral("EUR"));

                if (tabelaEursit) {
                    db::Recordset rs;
                    rs.open(QStringLiteral("Select * from eursit"), &rv, db::adLockOptimistic);
                    if (rs.eof())
                        rs.addNew();
                    rs.setValue(QStringLiteral("EURSIT"), QStringLiteral("EUR"));
                    rs.setValue(QStringLiteral("datum"), QDateTime::currentDateTime());
                    rs.setValue(QStringLiteral("Tecaj"), m_tecaj);
                    rs.update();
                    rs.close();
                }
            },
            &rvPotrjen);
    } catch (const db::DbError &e) {
        if (!rvPotrjen) {
            if (iniSpremenjen) {
                RWINI1::pisiIniNiz(s.sekcijaFirme, QStringLiteral("izpisi"), s.potIni, izpisiPrej);
                RWINI1::pisiIniNiz(s.sekcijaFirme, QStringLiteral("eursit"), s.potIni, eursitPrej);
            }
            throw;
        }
        // The amounts are in euro and marked so; only the partners' codes stayed.
        s.jeEUR = true;
        throw db::DbError(e.number(),
                          sp::opisNapake(e.description()) +
                              QStringLiteral(" Zneski so preračunani, valute partnerjev pa so ostale SIT."));
    } catch (...) {
        if (!rvPotrjen && iniSpremenjen) {
            RWINI1::pisiIniNiz(s.sekcijaFirme, QStringLiteral("izpisi"), s.potIni, izpisiPrej);
            RWINI1::pisiIniNiz(s.sekcijaFirme, QStringLiteral("eursit"), s.potIni, eursitPrej);
        }
        throw;
    }
}
