#include "frmVStranke.h"

#include "DosPartner.h"
#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "Stevilcenje.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "sifStranke.h"
#include "text/Rtf.h"
#include "text/codepages.h"
#include "text/zubs_text.h"
#include "ui/GridR.h"
#include "ui/Obvestila.h"
#include "ui/PloscaRtf.h"
#include "ui/PoselOkna.h"
#include "ui/PrikazIzida.h"
#include "ui/Sporocilo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace partners
{

namespace sp = rv::sporocilo;

namespace
{

// "Greater than a single blank": a text that holds something.
bool imaBesedilo(const QString &s)
{
    return QString::compare(s, QStringLiteral(" ")) > 0;
}

const QStringList velikeZacetnice = {"Naziv",     "Naziv1",    "Konos1",    "Konos2", "Konos3",
                                     "Funkcija1", "Funkcija2", "Funkcija3", "Ulica"};
const QStringList velikeCrke = {"Idepa", "skupina", "Valuta", "Davst", "DRZ"};
const QStringList pogodbeniIzbiri = {"Pplacnik", "Pposta", "Pstrm", "Preferent"};
const QStringList spustni = {"skupina",  "PostneStevilke", "ImeKraja", "Valuta",
                             "Pplacnik", "Pposta",         "Pstrm",    "Preferent"};

// The Intrastat fields: field, column, label, length of a code, code column.
struct IntraPolje {
    const char *polje, *stolpec, *oznaka;
    int dolzina;
    const char *koda;
};
const IntraPolje intraPolja[] = {
    {"IntradrzavaN", "Intra_drzavaN", "Država namena:", 2, "Oznaka"},
    {"intraDrzavap", "Intra_DrzavaP", "Poreklo:", 2, "Oznaka"},
    {"Intravrstaposla", "Intra_vrstaposla", "Vrsta posla:", 2, "Sifra"},
    {"Intrapogoji", "Intra_pogoji", "Pogoji dobave po INCOTERMS:", 3, "Oznaka"},
    {"IntraLega", "Intra_lega", "Lega:", 1, "Oznaka"},
    {"Intraprevoz", "Intra_Prevoz", "Prevoz:", 1, "Oznaka"},
};
const IntraPolje *intraPolje(const QString &ime)
{
    for (const IntraPolje &p : intraPolja)
        if (ime == QLatin1String(p.polje))
            return &p;
    return nullptr;
}

} // namespace

namespace
{
// The panel shows a stored RTF text, or nothing.
void pokaziRtf(PloscaRtf &r, const QString &t)
{
    QTextDocument *d = r.RACTXT->document();
    if (t.isEmpty() || !rtf::fromRtf(zubs::encodeWindows1250(t), d)) {
        r.RACTXT->clear();
        r.privzetaOblika();
    }
    d->setModified(false);
}
} // namespace

frmVStranke::frmVStranke(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVStranke"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VNOS PODATKOV "));
    zgradi();
    db::Connection *cn = rv::Session::current().cnPartner.get();
    auto lista = [cn](std::unique_ptr<db::Recordset> &rs, const char *sql) {
        rs = std::make_unique<db::Recordset>();
        try {
            if (cn)
                rs->open(QString::fromUtf8(sql), cn, db::adLockReadOnly, db::adCmdText);
        } catch (const db::DbError &) {
            // A list that cannot be read stays closed: its pick list offers nothing.
        }
    };
    lista(m_poste, "SELECT POSTA as Pošta, Kraj from kraji");
    lista(m_skupine, "SELECT Skup as Skupina, Opis from partskup");
    lista(m_valute, "SELECT * from Valute");
    m_iskKraji = std::make_unique<db::Recordset>();
    try {
        zub::odpriIskalni(*m_iskKraji, *zub::iskanje(QStringLiteral("najdiKraj")));
    } catch (const db::DbError &) {
        // Without the look-up a typed post code counts as not found and opens the pick list.
    }
    // The marker in the working folder relabels two functions.
    const QString limit = paths::host(rv::Session::current().delovniImenik + QStringLiteral("LIMIT.INI"));
    if (!rv::Session::current().delovniImenik.isEmpty() && QFile::exists(limit)) {
        m_lblFunkcija2->setText(QStringLiteral("Zapadlo STOP"));
        m_lblFunkcija3->setText(QStringLiteral("Limit STOP"));
    }
}

frmVStranke::~frmVStranke() = default;

QWidget *frmVStranke::polje(const QString &ime) const
{
    return findChild<QWidget *>(ime);
}

QString frmVStranke::mapaSlik(const QString &idepa)
{
    // Only a plain number names a folder: no typed text reaches the path.
    static const QRegularExpression stevilka(QStringLiteral("^[0-9]+$"));
    const QString mm = paths::host(paths::programFolder() + QStringLiteral("\\MM"));
    if (!stevilka.match(idepa).hasMatch() || !QFileInfo(mm).isDir())
        return {};
    return mm + QLatin1Char('/') + idepa;
}

QWidget *frmVStranke::zgradiIntra(QWidget *stars)
{
    auto *f = new QGroupBox(QStringLiteral("Parametri INTRASTAT"), stars);
    f->setObjectName(QStringLiteral("FrameIntra"));
    auto *g = new QGridLayout(f);
    int i = 0;
    for (const IntraPolje &p : intraPolja) {
        auto *c = new LookupCombo(f);
        c->setEditable(true);
        c->setObjectName(QString::fromLatin1(p.polje));
        auto *l = new QLabel(QString::fromUtf8(p.oznaka), f);
        l->setBuddy(c);
        g->addWidget(l, i / 3, (i % 3) * 2);
        g->addWidget(c, i / 3, (i % 3) * 2 + 1);
        ++i;
        const int dolzina = p.dolzina;
        connect(c, &QComboBox::editTextChanged, c, [c, dolzina](const QString &t) {
            // A code is never longer than its list's codes; letters are capitals.
            const QString v = t.left(dolzina).toUpper();
            if (v != t)
                c->setEditText(v);
        });
        connect(c, &LookupCombo::dropDown, this, [this, c] {
            if (db::Recordset *rs = pripraviIntra(c->objectName())) {
                const IntraPolje *ip = intraPolje(c->objectName());
                GridR &gr = GridR::instance();
                gr.rs = rs;
                gr.Xfield = QString::fromLatin1(ip->koda);
                gr.xcombo = c;
                gr.Levo = QString::fromLatin1(ip->polje).startsWith(QLatin1String("Intrap")) ||
                          c->objectName() == QLatin1String("IntraLega");
                gr.placeUnder(c);
                gr.show();
            }
        });
        c->installEventFilter(this);
    }
    // Never enabled here: no setting names the code lists' database.
    m_intra = f;
    f->setEnabled(false);
    return f;
}

void frmVStranke::odpriIntra()
{
    db::Connection *cn = rv::Session::current().cnPartner.get();
    if (!cn)
        return;
    const QString pot = zubs::sqlBesedilo(potIntra);
    // A server reaches no file named in a statement: the lists' file is opened on its own.
    const bool svojaBaza = cn->isSqlServer();
    if (svojaBaza) {
        m_intraBaza = std::make_shared<db::Connection>();
        m_intraBaza->openFile(paths::host(potIntra));
        cn = m_intraBaza.get();
    }
    static const QRegularExpression kIn(QStringLiteral("\\s+IN\\s+'(?:[^']|'')*'"));
    auto odpri = [&](std::unique_ptr<db::Recordset> &rs, QString sql, int zaklep) {
        if (svojaBaza)
            sql.remove(kIn);
        rs = std::make_unique<db::Recordset>();
        rs->open(sql, cn, zaklep, db::adCmdText);
    };
    odpri(m_drzave,
          QStringLiteral("Select Oznaka ,  Ime  FROM DRZAVE IN  '") + pot +
              QStringLiteral("' ORDER BY OZNAKA"),
          db::adLockReadOnly);
    odpri(m_pogoj,
          QStringLiteral("Select Oznaka , Pomen, Opis    FROM pogoj IN  '") + pot +
              QStringLiteral("' ORDER BY OZNAKA"),
          db::adLockReadOnly);
    odpri(m_lega,
          QStringLiteral("Select Oznaka , Opis    FROM lega IN  '") + pot +
              QStringLiteral("' ORDER BY OZNAKA"),
          db::adLockReadOnly);
    odpri(m_vrsteposla,
          QStringLiteral("Select Sifra , Opis    FROM vrsteposla IN  '") + pot +
              QStringLiteral("' ORDER BY Sifra "),
          db::adLockReadOnly);
    odpri(m_transport,
          QStringLiteral("Select Oznaka , Opis    FROM transport IN  '") + pot +
              QStringLiteral("' ORDER BY OZNAKA"),
          db::adLockReadOnly);
    odpri(m_intrakonst, QStringLiteral("Select * from Intrakonst IN '") + pot + QStringLiteral("'"),
          db::adLockOptimistic);
    intraOdprte = true;
}

db::Recordset *frmVStranke::pripraviIntra(const QString &imePolja)
{
    const IntraPolje *ip = intraPolje(imePolja);
    if (!ip || !intraOdprte)
        return nullptr;
    const QString ime = QString::fromLatin1(ip->polje);
    db::Recordset *rs = ime.contains(QLatin1String("rzav"))       ? m_drzave.get()
                        : ime == QLatin1String("Intravrstaposla") ? m_vrsteposla.get()
                        : ime == QLatin1String("Intrapogoji")     ? m_pogoj.get()
                        : ime == QLatin1String("IntraLega")       ? m_lega.get()
                                                                  : m_transport.get();
    const QString t = zubs::trimBlanks(static_cast<QComboBox *>(polje(ime))->currentText());
    const QString koda = QString::fromLatin1(ip->koda);
    try {
        if (rs == m_drzave.get() && t.size() >= 3) {
            rs->setFilter(QStringLiteral("ime >=") + zubs::sqlVrednost(t));
            rs->setSort(QStringLiteral("ime"));
            return rs;
        }
        if (rs != m_drzave.get())
            rs->setSort(koda);
        if (rs->recordCount() > 0) {
            rs->moveFirst();
            if (!rs->find(koda + QStringLiteral(" >=") + zubs::sqlVrednost(t)) || rs->eof())
                rs->moveFirst();
        }
    } catch (const db::DbError &) {
        // The pick list then opens at its first row instead of the typed text.
    }
    return rs;
}

bool frmVStranke::preveriIntra(const QString &ime)
{
    const QString t = static_cast<QComboBox *>(polje(ime))->currentText();
    if (!imaBesedilo(t) || !intraOdprte)
        return true;
    db::Recordset *rs = pripraviIntra(ime);
    if (!rs)
        return true;
    try {
        // The code's column is the first key of the list's order.
        rs->setFilter(QString());
        rs->setSort(QString());
        return zubs::isciOrderBy(*rs, zubs::trimBlanks(t));
    } catch (const db::DbError &) {
        // A list that cannot be searched finds nothing: the code is refused as unknown.
        return false;
    }
}

void frmVStranke::sprejmi(const Vhod &vhod)
{
    RsPart = vhod.RsPart;
    Novi = vhod.Novi;
    oldrec = vhod.oldrec;
    zaklenjenIdepa = vhod.zaklenjenIdepa;
    setWindowTitle(vhod.naslov);
    nalozi();
}

void frmVStranke::nalozi()
{
    if (auto *e = qobject_cast<QLineEdit *>(polje("Idepa")))
        e->setReadOnly(zaklenjenIdepa);
    m_naslovOpozorjen = m_davcnaOpozorjena = false;
    povezi();
    disconnect(m_premik);
    if (RsPart)
        m_premik = connect(RsPart.get(), &db::Recordset::moveComplete, this, [this] { naloziPolja(); });
    naloziPolja();
    SSTab1->setCurrentIndex(0);
}

bool frmVStranke::imaPolje(const char *ime) const
{
    return RsPart && RsPart->isOpen() && zubs::jePolje(*RsPart, QString::fromLatin1(ime));
}

void frmVStranke::povezi()
{
    // Older partner files lack some columns: their fields stay unbound.
    const bool drz = imaPolje("Drz");
    for (Polje &p : m_polja) {
        p.vezano = RsPart && RsPart->isOpen() && RsPart->hasField(p.stolpec);
        if (!drz && (p.stolpec == QLatin1String("iracdavcna") || p.stolpec == QLatin1String("Drz") ||
                     p.stolpec == QLatin1String("www") || p.stolpec == QLatin1String("OBJEKTI")))
            p.vezano = false;
        if (p.stolpec == QLatin1String("Sektor") && !imaPolje("oddelki"))
            p.vezano = false;
        if (auto *e = qobject_cast<QLineEdit *>(p.w); e && p.vezano) {
            const db::Field &f = RsPart->field(RsPart->fieldIndex(p.stolpec));
            if (f.definedSize > 0 && f.definedSize < 32767)
                e->setMaxLength(f.definedSize);
        }
    }
    m_oddelki->setEnabled(imaPolje("oddelki"));
}

void frmVStranke::naloziPolja()
{
    if (!RsPart || !RsPart->isOpen() || RsPart->bof() || RsPart->eof())
        return;
    m_nalagam = true;
    for (const Polje &p : m_polja) {
        const QVariant v = p.vezano ? RsPart->value(p.stolpec) : QVariant();
        const QString t = zubs::vNiz(v);
        if (auto *e = qobject_cast<QLineEdit *>(p.w))
            e->setText(t);
        else if (auto *c = qobject_cast<QComboBox *>(p.w))
            c->setEditText(t);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(p.w))
            m->setPlainText(t);
        else if (auto *x = qobject_cast<QCheckBox *>(p.w))
            x->setChecked(!zubs::isNullValue(v) && v.toBool());
        else if (auto *r = qobject_cast<PloscaRtf *>(p.w))
            pokaziRtf(*r, t);
    }
    m_nalagam = false;
}

QString frmVStranke::tekst(const QString &ime) const
{
    QWidget *w = polje(ime);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    return {};
}

void frmVStranke::shraniPolje(const Polje &p)
{
    if (m_nalagam || !p.vezano || !RsPart || !RsPart->isOpen() || RsPart->bof() || RsPart->eof())
        return;
    QVariant v;
    if (auto *x = qobject_cast<QCheckBox *>(p.w)) {
        v = x->isChecked();
    } else if (auto *r = qobject_cast<PloscaRtf *>(p.w)) {
        // Only a changed text is written, so that what was read stays byte for byte.
        if (!r->RACTXT->document()->isModified())
            return;
        v = zubs::decodeWindows1250(rtf::toRtf(*r->RACTXT->document()));
    } else {
        const QString t = tekst(p.w->objectName());
        v = t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
    }
    const QVariant prej = RsPart->value(p.stolpec);
    if (prej == v && prej.isNull() == v.isNull())
        return;
    RsPart->setValue(p.stolpec, v);
}

QString frmVStranke::velika_zacetnica(QString &besedilo)
{
    if (besedilo == QLatin1String(" "))
        return besedilo;
    besedilo = zubs::trimBlanks(besedilo);
    if (!besedilo.isEmpty())
        besedilo[0] = besedilo[0].toUpper();
    return besedilo;
}

void frmVStranke::privzeteNull()
{
    if (!RsPart || !RsPart->isOpen() || RsPart->bof() || RsPart->eof())
        return;
    if (zubs::isNullValue(RsPart->value("Zavezanec")))
        RsPart->setValue(QStringLiteral("Zavezanec"), true);
    if (imaPolje("iracdavcna") && zubs::isNullValue(RsPart->value("iracdavcna")))
        RsPart->setValue(QStringLiteral("iracdavcna"), false);
    m_nalagam = true;
    if (auto *x = findChild<QCheckBox *>("Zavezanec"))
        x->setChecked(RsPart->flag("Zavezanec"));
    m_nalagam = false;
}

// Leaving a field: its rule, then its value into the row.
void frmVStranke::zapusceno(QWidget *w)
{
    if (m_nalagam || m_zapiram)
        return;
    const QString ime = w->objectName();
    if (velikeZacetnice.contains(ime)) {
        auto *e = static_cast<QLineEdit *>(w);
        QString t = e->text();
        e->setText(velika_zacetnica(t));
    } else if (ime == QLatin1String("Email")) {
        auto *e = static_cast<QLineEdit *>(w);
        const QString t = zubs::trimBlanks(e->text());
        e->setText(t.isEmpty() ? QStringLiteral(" ") : t);
    }
    for (const Polje &p : m_polja)
        if (p.w == w)
            shraniPolje(p);
    if (ime == QLatin1String("Naziv"))
        privzeteNull();
    else if (ime == QLatin1String("Ulica") || ime == QLatin1String("ImeKraja"))
        kontrola_NASLOVA();
    else if (ime == QLatin1String("Davst"))
        kontrola_DAVCNE();
    else if (ime == QLatin1String("PostneStevilke")) {
        if (!preveriPosto())
            return;
        kontrola_NASLOVA();
    } else if (ime == QLatin1String("skupina")) {
        privzeteNull();
        preveriSkupino();
    }
}

bool frmVStranke::preveriPosto(QComboBox *posta, const std::function<void(const QString &)> &kraj)
{
    const QString t = posta->currentText();
    if (!imaBesedilo(t))
        return true;
    bool najden = false;
    try {
        najden = m_iskKraji->isOpen() && zubs::isciKljuc(*m_iskKraji, zubs::trimBlanks(t));
    } catch (const db::DbError &) {
        // Read as not found: the focus stays and the list opens.
    }
    if (!najden) {
        // The focus stays and the list opens, without a message.
        posta->setFocus();
        odpriSeznam(posta);
        return false;
    }
    kraj(m_iskKraji->text("Kraj"));
    return true;
}

bool frmVStranke::preveriPosto()
{
    auto *c = static_cast<QComboBox *>(polje("PostneStevilke"));
    auto *kraj = static_cast<QComboBox *>(polje("ImeKraja"));
    return preveriPosto(c, [this, c, kraj](const QString &k) {
        kraj->setEditText(k);
        for (const Polje &p : m_polja)
            if (p.w == kraj || p.w == c)
                shraniPolje(p);
    });
}

bool frmVStranke::preveriSkupino()
{
    auto *c = static_cast<QComboBox *>(polje("skupina"));
    const QString t = c->currentText();
    bool najden = false;
    if (imaBesedilo(t) && m_skupine->isOpen() && m_skupine->recordCount() > 0) {
        m_skupine->moveFirst();
        for (; !m_skupine->eof(); m_skupine->moveNext())
            if (m_skupine->text("Skupina") == t) {
                najden = true;
                break;
            }
    }
    if (!najden) {
        c->setFocus();
        odpriSeznam(c);
        return false;
    }
    QString naslov = windowTitle();
    const int i = naslov.indexOf(QStringLiteral(" - "));
    if (i >= 0)
        naslov = naslov.left(i);
    setWindowTitle(naslov + QStringLiteral(" - Skupina: ") + t + QLatin1Char(' ') + m_skupine->text("Opis"));
    return true;
}

void frmVStranke::odpriSeznam(QWidget *w)
{
    auto *c = qobject_cast<QComboBox *>(w);
    if (!c)
        return;
    if (pogodbeniIzbiri.contains(c->objectName())) {
        odpriIzbirPogodbe(c);
        return;
    }
    const QString ime = c->objectName();
    const QString t = c->currentText().remove(QLatin1Char(' '));
    GridR &g = GridR::instance();
    db::Recordset *rs = nullptr;
    try {
        if (ime == QLatin1String("PostneStevilke") || ime == QLatin1String("ImeKraja")) {
            rs = m_poste.get();
            const bool stevilka = !t.isEmpty() && t.at(0).isDigit() && ime == QLatin1String("PostneStevilke");
            const QString v = zubs::sqlVrednost(t);
            rs->setFilter(t.isEmpty()
                              ? QString()
                              : (stevilka ? QStringLiteral("Pošta >=") : QStringLiteral("kraj >=")) + v);
            rs->setSort(stevilka || (t.isEmpty() && ime == QLatin1String("PostneStevilke"))
                            ? QStringLiteral("Pošta")
                            : QStringLiteral("Kraj"));
            g.Xfield = ime == QLatin1String("ImeKraja") ? QStringLiteral("Kraj") : QStringLiteral("Pošta");
            g.Tfield = ime == QLatin1String("ImeKraja") ? QStringLiteral("Pošta") : QStringLiteral("Kraj");
            g.xtext = polje(ime == QLatin1String("ImeKraja") ? QStringLiteral("PostneStevilke")
                                                             : QStringLiteral("ImeKraja"));
            g.Levo = false;
        } else {
            const bool skup = ime == QLatin1String("skupina");
            rs = skup ? m_skupine.get() : m_valute.get();
            const QString kljuc = skup ? QStringLiteral("Skupina") : QStringLiteral("Sifra");
            rs->setSort(kljuc);
            if (rs->recordCount() > 0) {
                rs->moveFirst();
                if (!rs->find(kljuc + QStringLiteral(" >=") + zubs::sqlVrednost(t)) || rs->eof())
                    rs->moveFirst();
            }
            g.Xfield = kljuc;
            g.Levo = true;
        }
    } catch (const db::DbError &) {
        // No pick list when its rows cannot be read; the field keeps what was typed.
        return;
    }
    if (!rs || !rs->isOpen())
        return;
    g.rs = rs;
    g.xcombo = c;
    g.placeUnder(c);
    g.show();
}

void frmVStranke::opozorilo(bool &opozorjeno, const QString &uvod, const QString &pogoj,
                            const QVariantList &vrednosti)
{
    if (opozorjeno || !RsPart)
        return;
    db::Connection *cn = RsPart->activeConnection();
    if (!cn)
        return;
    QString seznam;
    try {
        // The typed values are bound: a quote in a street or a number is a letter like any other.
        db::QueryResult r =
            cn->query(QStringLiteral("SELECT idepa, naziv FROM partner WHERE idepa <> ? AND ") + pogoj +
                          QStringLiteral(" ORDER BY idepa"),
                      QVariantList{zubs::trimBlanks(tekst("Idepa"))} + vrednosti);
        for (const auto &vrstica : r.rows)
            seznam += zubs::vNiz(vrstica.value(0)) + QLatin1Char(' ') + zubs::vNiz(vrstica.value(1)) +
                      QStringLiteral("\r\n");
    } catch (const db::DbError &) {
        // The look-alike check only warns: when it cannot ask, nothing is said.
        return;
    }
    if (seznam.isEmpty())
        return;
    sp::pokazi(uvod + QStringLiteral("\r\n") + seznam, sp::OK | sp::Informacija, QStringLiteral("Opozorilo"),
               this);
    opozorjeno = true;
}

void frmVStranke::kontrola_NASLOVA()
{
    const QString ulica = tekst("Ulica");
    if (!imaBesedilo(ulica))
        return;
    opozorilo(m_naslovOpozorjen, QStringLiteral("NA ENAKEM NASLOVU ŽE OBSTAJAJO PARTNERJI: "),
              QStringLiteral("ulica = ? AND kraj = ?"),
              {zubs::trimBlanks(ulica), zubs::trimBlanks(tekst("ImeKraja"))});
}

void frmVStranke::kontrola_DAVCNE()
{
    const QString davst = tekst("Davst");
    if (!imaBesedilo(davst))
        return;
    opozorilo(m_davcnaOpozorjena, QStringLiteral("Z ENAKO DAVČNO ŠTEVILKO ŽE OBSTAJAJO PARTNERJI: "),
              QStringLiteral("davst = ?"), {zubs::trimBlanks(davst)});
}

bool frmVStranke::kontrola()
{
    if (!RsPart || !RsPart->isOpen() || RsPart->bof() || RsPart->eof())
        return false;
    for (const Polje &p : m_polja)
        shraniPolje(p);
    const IzidKontrole izid = partners::kontrola(*RsPart, {tekst("skupina"), tekst("Idepa"), Novi, {}});
    if (izid != IzidKontrole::Sprejeto) {
        sp::pokazi(sporociloKontrole(izid), sp::OK | sp::Kriticno, naslovKontrole, this);
        return false;
    }
    return true;
}

void frmVStranke::POSODOBI_ZAPIS()
{
    if (RsPart->editMode() != db::adEditNone)
        RsPart->update();
    const rv::Session &s = rv::Session::current();
    const IzidDos dos = zapisdos(*RsPart, s.potIni, s.sekcijaFirme);
    sp::pokaziIzid(dos, this);
}

void frmVStranke::Dodaj_Click()
{
    // The save lets events through while it hands the partner to the DOS program: the window stays
    // for the save's length, and the program's end waits for it.
    rv::ui::PoselOkna &posel = rv::ui::PoselOkna::zaOkno(this);
    const auto delo = posel.zacni(windowTitle());
    if (!delo)
        return;
    try {
        if (kontrola()) {
            POSODOBI_ZAPIS();
            if (Novi) {
                Novi = false;
                setProperty("Novi", false);
                if (auto *e = qobject_cast<QLineEdit *>(polje("Idepa")))
                    e->setReadOnly(true);
                setWindowTitle(QStringLiteral("AŽURIRANJE PODATKOV"));
            }
            rv::ui::Obvestila::objavi(rv::ui::Sprememba::Partnerji);
            naloziPolja();
        }
    } catch (const db::DbError &e) {
        sp::pokazi(e.description(), sp::OK | sp::Kriticno, QStringLiteral("NAPAKA!"), this);
    }
    activateWindow();
    m_naslovOpozorjen = m_davcnaOpozorjena = false;
}

void frmVStranke::Zapri_Click()
{
    // As "Dodaj": the window stays for the save's length.
    rv::ui::PoselOkna &posel = rv::ui::PoselOkna::zaOkno(this);
    const auto delo = posel.zacni(windowTitle());
    if (!delo)
        return;
    try {
        if (!kontrola())
            return;
        POSODOBI_ZAPIS();
    } catch (const db::DbError &e) {
        sp::pokazi(e.description(), sp::OK | sp::Kriticno, QStringLiteral("NAPAKA !"), this);
        return;
    }
    Novi = false;
    setProperty("Novi", false);
    close();
}

void frmVStranke::Preklici_Click()
{
    close();
}

void frmVStranke::Command2_Click()
{
    if (!RsPart || !RsPart->isOpen() || RsPart->bof() || RsPart->eof())
        return;
    for (const Polje &p : m_polja)
        shraniPolje(p);
    // A partner not yet numbered waits for the save with its check.
    if (Novi || RsPart->editMode() == db::adEditAdd)
        return;
    try {
        if (RsPart->editMode() != db::adEditNone)
            RsPart->update();
    } catch (const db::DbError &e) {
        sp::pokazi(QStringLiteral("Zapisa ni mogoče shraniti.\r\n") + e.description(), sp::OK | sp::Kriticno,
                   QStringLiteral("Napaka"), this);
    }
}

void frmVStranke::Command3_Click()
{
    if (!RsPart || !RsPart->isOpen() || RsPart->bof() || RsPart->eof())
        return;
    if (!imaPolje("OBJEKTI")) {
        sp::pokazi(QStringLiteral("Zapisa ni mogoče shraniti.\r\nTabela partnerjev nima stolpca OBJEKTI."),
                   sp::OK | sp::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    Command2_Click();
}

void frmVStranke::zakljuci()
{
    // Whatever was not saved is dropped; a new row the list added goes with it.
    try {
        if (RsPart && RsPart->isOpen() && RsPart->editMode() != db::adEditNone)
            RsPart->cancelUpdate();
        if (Novi && RsPart && oldrec.isValid() && !oldrec.isNull())
            RsPart->setBookmark(oldrec.toInt());
    } catch (const db::DbError &) {
    }
    Novi = false;
    setProperty("Novi", false);
    if (auto *e = qobject_cast<QLineEdit *>(polje("Idepa")))
        e->setReadOnly(false);
    rv::ui::Obvestila::objavi(rv::ui::Sprememba::Partnerji);
}

void frmVStranke::closeEvent(QCloseEvent *e)
{
    m_zapiram = true;
    zakljuci();
    e->accept();
}

void frmVStranke::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !RsPart || !RsPart->isOpen())
        return;
    const int zdaj = RsPart->bof() || RsPart->eof() ? -1 : RsPart->bookmark();
    if (isActiveWindow()) {
        if (m_zadnjaVrstica < 0 || m_zadnjaVrstica != zdaj)
            SSTab1->setCurrentIndex(0);
    } else {
        m_zadnjaVrstica = zdaj;
    }
}

bool frmVStranke::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return QWidget::eventFilter(o, e);
    const QString ime = w->objectName();
    if (e->type() == QEvent::FocusIn) {
        // Codes added in the windows opened from here are offered the next time.
        auto beri = [](bool &zastavica, std::initializer_list<db::Recordset *> rsji) {
            if (!zastavica)
                return;
            zastavica = false;
            for (db::Recordset *rs : rsji)
                try {
                    if (rs && rs->isOpen())
                        rs->requery();
                } catch (const db::DbError &) {
                    // A list that cannot be read again keeps the codes it had.
                }
        };
        if (ime == QLatin1String("PostneStevilke"))
            beri(m_osveziPoste, {m_poste.get(), m_iskKraji.get()});
        else if (ime == QLatin1String("skupina"))
            beri(m_osveziSkupine, {m_skupine.get()});
    }
    if (e->type() == QEvent::FocusOut && ime == QLatin1String("Pposta") && qobject_cast<QComboBox *>(w)) {
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
            preveriPostoPogodbe();
        return QWidget::eventFilter(o, e);
    }
    if (e->type() == QEvent::FocusOut && intraPolje(ime)) {
        if (!preveriIntra(ime))
            QTimer::singleShot(0, w, [w] { w->setFocus(); });
    } else if (e->type() == QEvent::FocusOut) {
        const auto r = static_cast<QFocusEvent *>(e)->reason();
        // A list opened by the field itself is no leaving.
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason)
            zapusceno(w);
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ime != QLatin1String("Opismemo") &&
            ime != QLatin1String("oddelki")) {
            focusNextChild();
            return true;
        }
        if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_PageDown) && spustni.contains(ime)) {
            odpriSeznam(w);
            return true;
        }
        if (velikeCrke.contains(ime) && !m_velike && !k->text().isEmpty() && k->text().at(0).unicode() > 90 &&
            k->text().toUpper() != k->text()) {
            // Letters typed into codes become capitals.
            QKeyEvent velika(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper());
            m_velike = true;
            QCoreApplication::sendEvent(qobject_cast<QComboBox *>(w) ? static_cast<QComboBox *>(w)->lineEdit()
                                                                     : static_cast<QObject *>(w),
                                        &velika);
            m_velike = false;
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace partners
