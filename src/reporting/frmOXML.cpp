#include "frmOXML.h"

#include "Okna.h"
#include "Parametri.h"
#include "Paths.h"
#include "Session.h"
#include "XmlPisec.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/RWINI1.h"
#include "text/zubs_text.h"
#include "ui/Frmstatus.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"
#include "ui/frmBrowser.h"
#include "ui/zub_forme.h"
#include "zub_edavki.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>

namespace reporting
{

namespace
{
const QString Sekcija = QStringLiteral("Frmoxml");

bool vecKotPrazno(const QString &t)
{
    return !t.trimmed().isEmpty();
}

// A mail program (the transport or the desktop's composer) runs beside the window: it repaints, and
// "Prekini" of the job's progress window ends it (`prekinjeno` is then set). `posta` is handed the wait.
template <class Posta>
auto obStrani(const QString &naslov, const rv::Preklic &preklic, bool &prekinjeno, Posta posta)
{
    Frmstatus st(nullptr, preklic);
    st.setWindowTitle(QStringLiteral("Pošiljanje po E pošti"));
    st.Label1->setText(QStringLiteral("Naslov: ") + naslov.trimmed());
    st.Label2->hide();
    st.Label3->hide();
    st.show();
    const auto izid = posta([&st, &prekinjeno] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        prekinjeno = prekinjeno || st.prekinjeno();
        return st.prekinjeno();
    });
    st.hide();
    return izid;
}
} // namespace

frmOXML::frmOXML(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmOXML"));
    setWindowTitle(QStringLiteral("Zapis v XML formatu"));
    setAttribute(Qt::WA_DeleteOnClose);

    Frame2 = new QGroupBox(QStringLiteral("Vrsta poročila:"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Combotip = new QComboBox(Frame2);
    Combotip->setObjectName(QStringLiteral("Combotip"));
    Combotip->setPlaceholderText(QStringLiteral("<izpis še ni definiran>"));
    Combotip->setMinimumWidth(380);
    (new QVBoxLayout(Frame2))->addWidget(Combotip);

    Frame1 = new QGroupBox(QStringLiteral("Parametri izpisa"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(QStringLiteral("P&ot za XML datoteko:"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    XMLpot = new QLineEdit(Frame1);
    XMLpot->setObjectName(QStringLiteral("XMLpot"));
    Label1->setBuddy(XMLpot);
    Label2 = new QLabel(QStringLiteral("&Ime XML datoteke:"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    XMLime = new QLineEdit(Frame1);
    XMLime->setObjectName(QStringLiteral("XMLime"));
    Label2->setBuddy(XMLime);
    Check1 = new QCheckBox(QStringLiteral("Pošlji po &E pošti"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Eposta = new QLineEdit(Frame1);
    Eposta->setObjectName(QStringLiteral("Eposta"));
    auto *okvir = new QGridLayout(Frame1);
    okvir->addWidget(Label1, 0, 0);
    okvir->addWidget(XMLpot, 1, 0, 1, 2);
    okvir->addWidget(Label2, 2, 0);
    okvir->addWidget(XMLime, 3, 0, 1, 2);
    okvir->addWidget(Check1, 4, 0);
    okvir->addWidget(Eposta, 4, 1);

    Commandtisk = new QPushButton(QStringLiteral("&Zapiši"), this);
    Commandtisk->setObjectName(QStringLiteral("Commandtisk"));
    Commandtisk->setDefault(true);
    CommandCancel = new QPushButton(QStringLiteral("Preklic"), this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    rv::ui::oznaciPreklic(CommandCancel);

    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(Commandtisk);
    gumbi->addWidget(CommandCancel);
    auto *glavni = new QVBoxLayout(this);
    glavni->addWidget(Frame2);
    glavni->addWidget(Frame1);
    glavni->addLayout(gumbi);

    connect(Combotip, &QComboBox::activated, this, &frmOXML::Combotip_Click);
    connect(Commandtisk, &QPushButton::clicked, this, &frmOXML::Commandtisk_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QWidget::close);
    m_posel = new rv::ui::PoselZVhodi<Vhod>(this, [this](const Vhod &v) { vzemi(v); });
}

frmOXML::~frmOXML() = default;

void frmOXML::sprejmi(const Vhod &vhod)
{
    // The running write or send reads the run it was given to its end; the new one waits, and the
    // window then stays open with it.
    m_posel->sprejmi(vhod);
}

void frmOXML::vzemi(const Vhod &vhod)
{
    ImeIzpisa = vhod.izpis;
    Rs0 = vhod.zapis;
    Parametri = vhod.par;
    // The register shows a new window before handing it the run; an open one keeps its
    // folder as closing would. Either reads the variants again for this definition.
    if (m_nalozeno) {
        shraniNastavitve();
        Combotip->clear();
        imenaDefinicij.clear();
        nalozi();
    }
}

void frmOXML::showEvent(QShowEvent *e)
{
    if (!m_nalozeno)
        nalozi();
    QWidget::showEvent(e);
}

QString frmOXML::kljucDefinicije(const QString &sekcija, const QString &kljuc) const
{
    return RWINI1::citajIni(sekcija, kljuc, potDefinicije);
}

void frmOXML::nalozi()
{
    m_nalozeno = true;
    rv::Session &s = rv::Session::current();
    Mailsubject = QStringLiteral("E račun");
    Mailbody = QStringLiteral("V prilogi pošiljamo E dokument");

    QString pottkdis;
    if (s.cnZub && s.cnZub->isOpen()) {
        try {
            db::Recordset m;
            m.open(QStringLiteral("Select * from maticni"), s.cnZub.get(), db::adLockReadOnly);
            if (!m.eof()) {
                pottkdis = m.text(QStringLiteral("pottkdis"));
                if (m.hasField(QStringLiteral("Kraj"))) {
                    m_kraj = m.text(QStringLiteral("Kraj"));
                    m_imaKraj = true;
                }
            }
        } catch (const db::DbError &) {
            // without the company record the place stays as written and the folder falls back
        }
    }
    XMLpot->setText(xmlPredlaganaMapa(pottkdis,
                                      RWINI1::citajIni(zub::sekcijaPodjetja(QStringLiteral("FrmoXML")),
                                                       QStringLiteral("XMLPOT"), zub::datotekaForm()),
                                      s.delovniImenik));
    if (!ImeIzpisa.startsWith(QStringLiteral("XML")))
        return;
    imenaDefinicij = variantePorocila(s.potIzpisi, ImeIzpisa, 41);
    for (int i = 0; i < imenaDefinicij.size(); ++i)
        Combotip->addItem(RWINI1::citajIni(QStringLiteral("Ime"), QStringLiteral("imeizpisa"),
                                           s.potIzpisi + imenaDefinicij.at(i)),
                          i);
    if (!imenaDefinicij.isEmpty()) {
        Combotip->setCurrentIndex(0);
        Combotip_Click();
    }
}

void frmOXML::Combotip_Click()
{
    if (Combotip->currentIndex() < 0)
        return;
    rv::Session &s = rv::Session::current();
    const QString ime = imenaDefinicij.value(Combotip->currentData().toInt());
    potDefinicije = s.potIzpisi + ime;
    const QString potxml = kljucDefinicije(QStringLiteral("NASTAVITVE"), QStringLiteral("potxml"));
    if (vecKotPrazno(potxml))
        XMLpot->setText(potxml);
    XMLime->setText(
        xmlPredlaganoIme(ime, kljucDefinicije(QStringLiteral("NASTAVITVE"), QStringLiteral("imexml"))));
}

void frmOXML::Commandtisk_Click()
{
    // The write and the mail that follows are one job with one cancel of its own: a second press
    // meanwhile is refused by the helper.
    const rv::Preklic preklic;
    auto delo = m_posel->zacni(windowTitle(), preklic.prekinitev());
    if (!delo)
        return;
    m_preklic = preklic;
    rv::Session &s = rv::Session::current();
    const QString imexdf = Combotip->currentIndex() >= 0
                               ? kljucDefinicije(QStringLiteral("NASTAVITVE"), QStringLiteral("imexdf"))
                               : QString();
    datotekaXDF = vecKotPrazno(imexdf) ? s.potIzpisi + imexdf : imexdf;
    if (!vecKotPrazno(imexdf) || !QFileInfo::exists(paths::host(datotekaXDF))) {
        rv::sporocilo::pokazi(QStringLiteral("Manjka datoteka z definicij XML poročila (.XDF). ") +
                                  datotekaXDF,
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    // Only a file this run wrote whole is mailed or shown; an earlier file of
    // that name is never passed off as the new one.
    m_neZapisano = false;
    // Events go through while the file is written and while the mail waits: the commands are off
    // (one file and one message per press) and a close waits for the end; the program's end raises
    // the job's cancel.
    m_prekinjeno = false;
    delo->zakleniOkno();
    if (XDOKtisk()) {
        if (vecKotPrazno(Eposta->text()) && Check1->isChecked()) {
            posljiPoPosti();
        } else {
            // Handed through the register: a file of the company in use, which a company switch closes.
            app::Okna::odpri(QStringLiteral("frmBrowser"), frmBrowser::Vhod{paths::host(datotekaXML)});
        }
    }
    if (m_prekinjeno)
        delo->prekinjeno();
    // A file that could not be written leaves the window open with the folder, name and mail
    // choice as typed, so that another folder can be tried at once (unless it was closed meanwhile);
    // a run handed meanwhile comes before the close.
    if (!m_neZapisano)
        m_posel->zapriNaKoncu();
}

// The file goes at once through the mail transport. Where the computer has none, the
// operator may send it from the desktop's composer instead, with the file attached.
void frmOXML::posljiPoPosti()
{
    namespace sp = rv::sporocilo;
    const zubs::IzidPoste poslano =
        obStrani(Eposta->text(), m_preklic, m_prekinjeno, [this](const auto &cakaj) {
            return zubs::posljiMail(Eposta->text(), Mailsubject, Mailbody, datotekaXML, cakaj);
        });
    if (poslano.opravljeno()) {
        sp::pokazi(QStringLiteral("Datoteka ") + zubs::imeDatoteke(datotekaXML) +
                       QStringLiteral(" je poslana po E pošti na naslov ") + Eposta->text().trimmed() +
                       QStringLiteral("."),
                   sp::OK | sp::Informacija, windowTitle(), this);
        return;
    }
    if (!poslano.niPrenosa) {
        // A message the transport took is not told as one not sent: sending again sends it twice.
        sp::pokazi((poslano.nepotrjeno ? QString()
                                       : QStringLiteral("Datoteke ni bilo mogoče poslati po E pošti.\r")) +
                       poslano.besedilo(),
                   sp::OK | sp::Opozorilo, windowTitle(), this);
        return;
    }
    if (sp::pokazi(
            poslano.besedilo() +
                QStringLiteral("\r\rOdprem sporočilo s priloženo datoteko v namiznem poštnem programu?"),
            sp::DaNe | sp::Vprasanje, windowTitle(), this) != sp::Da)
        return;
    // The composer may wait for its mail client: the window stays with its job meanwhile.
    if (const rv::Izid odprto = obStrani(Eposta->text(), m_preklic, m_prekinjeno,
                                         [this](const auto &cakaj) {
                                             return zubs::odpriSestavljalnik(Eposta->text(), Mailsubject,
                                                                             Mailbody, datotekaXML, cakaj);
                                         });
        !odprto.opravljeno())
        sp::pokazi(QStringLiteral("Datoteke ni bilo mogoče poslati po E pošti.\r") + odprto.besedilo(),
                   sp::OK | sp::Opozorilo, windowTitle(), this);
}

bool frmOXML::XDOKtisk(const QString &)
{
    if (Combotip->currentIndex() < 0)
        return false;
    rv::Session &s = rv::Session::current();
    XmlPisec pisec(s);
    pisec.nastaviDefinicijo(potDefinicije);
    // The run holds its own record to its end, whatever the window is handed meanwhile.
    const std::shared_ptr<db::Recordset> zapis = Rs0;
    pisec.Rs0 = zapis.get();
    if (!Parametri.isEmpty())
        pisec.PAR = Parametri;
    if (m_imaKraj)
        pisec.kraj = m_kraj;
    const bool debug = !pisec.kljuc(QStringLiteral("NASTAVITVE"), QStringLiteral("DEBUG")).isEmpty();
    try {
        if (!pisec.pripravi()) {
            rv::sporocilo::pokazi(QStringLiteral("Ni podatkov za zapis; datoteka ni bila zapisana."),
                                  rv::sporocilo::OK | rv::sporocilo::Informacija, windowTitle(), this);
            return false;
        }
    } catch (const std::exception &e) {
        QString opis = QString::fromUtf8(e.what());
        if (const auto *d = dynamic_cast<const db::DbError *>(&e))
            opis = d->description();
        if (debug)
            rv::sporocilo::pokazi(opis, rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"),
                                  this);
        else
            rv::sporocilo::pokazi(QStringLiteral("MED PRIPRAVO PODATKOV JE PRIŠLO DO NAPAKE!"),
                                  rv::sporocilo::OK, QString(), this);
        return false;
    }
    datotekaXML = xmlPotDatoteke(XMLpot->text(), XMLime->text());
    pisec.preklic = m_preklic;
    Frmstatus st(nullptr, m_preklic);
    st.setWindowTitle(QStringLiteral("Zapis XML datoteke"));
    st.Label1->setText(QStringLiteral("Ime datoteke: ") + datotekaXML);
    st.Label2->hide();
    st.Label3->hide();
    st.show();
    pisec.dogodki = [] { QCoreApplication::processEvents(); };
    const XmlPisec::Izid izid = pisec.XML_TELO(datotekaXDF, datotekaXML);
    st.hide();
    if (izid.prekinjeno) {
        m_prekinjeno = true;
        rv::sporocilo::pokazi(QStringLiteral("Zapis je prekinjen; datoteka ni bila zapisana."),
                              rv::sporocilo::OK | rv::sporocilo::Informacija, windowTitle(), this);
        return false;
    }
    if (!izid.zapisano) {
        rv::sporocilo::pokazi(QStringLiteral("Med pripravo poročila je prišlo do napake: ") + izid.besedilo(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        m_neZapisano = izid.datoteka;
        return false;
    }
    return true;
}

bool frmOXML::zapriKljub(rv::ui::Zapiranje zakaj)
{
    // A write under way is its helper's: the end waits for it or cancels it, and tells how it ended.
    if (!isVisible() || m_posel->zaseden() || ImeIzpisa.isEmpty())
        return true;
    raise();
    activateWindow();
    namespace sp = rv::sporocilo;
    const QString ime = XMLime->text().trimmed();
    return sp::pokazi(QStringLiteral("Podatki za datoteko XML") +
                          (ime.isEmpty() ? QString() : QLatin1Char(' ') + ime) +
                          QStringLiteral(" so pripravljeni, datoteka pa še ni zapisana.\r") +
                          rv::ui::dejanjeZapiranja(zakaj) + QStringLiteral(" brez zapisa?"),
                      sp::DaNe | sp::Nevarno, windowTitle(), this) == sp::Da;
}

void frmOXML::closeEvent(QCloseEvent *e)
{
    // Never gone under its own run (its helper keeps such a close for the run's end), and a run
    // that waited is not dropped with the window: its helper takes it instead.
    Rs0 = nullptr;
    shraniNastavitve();
    QWidget::closeEvent(e);
}

void frmOXML::shraniNastavitve()
{
    const QString datoteka = zub::datotekaForm();
    // The folder is the company's: another company's returns are not proposed into it.
    RWINI1::pisiIniNiz(zub::sekcijaPodjetja(Sekcija), QStringLiteral("xmlpot"), datoteka, XMLpot->text());
    if (Combotip->currentIndex() >= 0)
        RWINI1::pisiIniNiz(Sekcija, QStringLiteral("imeizpisa"), datoteka,
                           imenaDefinicij.value(Combotip->currentData().toInt()));
}

} // namespace reporting
