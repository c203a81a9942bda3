#include "DOPISI.h"

#include "Okna.h"
#include "Parametri.h"
#include "Paths.h"
#include "Session.h"
#include "Tiskalniki.h"
#include "db/DbError.h"
#include "frmOTISK.h"
#include "text/RWINI1.h"
#include "ui/Namizje.h"
#include "ui/PloscaRtf.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace partners
{

namespace
{
const QString brezDefinicije = QStringLiteral("<izpis še ni definiran>");
const QString imeDopisa = QStringLiteral("Dopis.rtf");
} // namespace

DOPISI::DOPISI(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DOPISI"));
    setWindowTitle(QStringLiteral("Dopisi"));
    m_posel = &rv::ui::PoselOkna::za(this);
    m_posel->onemogociUkaze = true;
    setAttribute(Qt::WA_DeleteOnClose);

    Partner = new QGroupBox(QStringLiteral("Partner"), this);
    Partner->setObjectName(QStringLiteral("Partner"));
    auto *pg = new QGridLayout(Partner);
    for (int i = 0; i < 4; ++i) {
        Label1[i] = new QLabel(Partner);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setMinimumWidth(i == 2 ? 50 : 250);
    }
    pg->addWidget(Label1[0], 0, 0, 1, 2);
    pg->addWidget(Label1[1], 1, 0, 1, 2);
    pg->addWidget(Label1[2], 2, 0);
    pg->addWidget(Label1[3], 2, 1);
    pg->setColumnStretch(1, 1);

    // The data control: its four moves and its caption.
    Adodc1 = new QWidget(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    auto *al = new QHBoxLayout(Adodc1);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(1);
    auto premik = [this, al](const char *ime, QStyle::StandardPixmap slika, int kam) {
        auto *b = new QToolButton(Adodc1);
        b->setObjectName(QString::fromLatin1(ime));
        b->setIcon(style()->standardIcon(slika));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, kam] { premakni(kam); });
        al->addWidget(b);
        return b;
    };
    prvi = premik("prvi", QStyle::SP_MediaSkipBackward, 0);
    prejsnji = premik("prejsnji", QStyle::SP_MediaSeekBackward, 1);
    napisAdodc1 = new QLabel(Adodc1);
    napisAdodc1->setObjectName(QStringLiteral("napisAdodc1"));
    napisAdodc1->setAlignment(Qt::AlignCenter);
    napisAdodc1->setFrameShape(QFrame::StyledPanel);
    al->addWidget(napisAdodc1, 1);
    naslednji = premik("naslednji", QStyle::SP_MediaSeekForward, 2);
    zadnji = premik("zadnji", QStyle::SP_MediaSkipForward, 3);

    Klavzula = new QGroupBox(this);
    Klavzula->setObjectName(QStringLiteral("Klavzula"));
    PloscaRtf::Moznosti m;
    m.predlogShrani = paths::host(rv::Session::current().delovniImenik + imeDopisa);
    // Every later letter prints the file the dialog chose.
    m.poDatoteki = [this](const QString &ime) { Label2->setText(ime); };
    plosca = new PloscaRtf(m, Klavzula);
    OKRTF = new QPushButton(QStringLiteral("&Posodobi"), Klavzula);
    OKRTF->setObjectName(QStringLiteral("OKRTF"));
    OKRTF->setVisible(false);
    Label2 = new QLabel(Klavzula);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *kl = new QVBoxLayout(Klavzula);
    kl->addWidget(plosca, 1);
    kl->addWidget(Label2);

    Comboprt = new QComboBox(this);
    Comboprt->setObjectName(QStringLiteral("Comboprt"));
    Comboprt->setMinimumContentsLength(20);
    Combotip = new QComboBox(this);
    Combotip->setObjectName(QStringLiteral("Combotip"));
    Combotip->setMinimumContentsLength(24);
    Combotip->setPlaceholderText(brezDefinicije);
    izpis = new QPushButton(QStringLiteral("Nastavitve tiskalnika"), this);
    izpis->setObjectName(QStringLiteral("izpis"));
    Image2 = new QToolButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setIcon(QIcon(QStringLiteral(":/ikone/izpis.png")));
    Image2->setIconSize(QSize(32, 32));
    Image2->setToolTip(QStringLiteral("Tiskanje"));
    Image3 = new QToolButton(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image3->setIconSize(QSize(32, 32));
    Image3->setToolTip(QStringLiteral("Predogled"));
    VSE = new QPushButton(QStringLiteral("Izpiši &vse"), this);
    VSE->setObjectName(QStringLiteral("VSE"));
    konec = new QPushButton(QStringLiteral("&Zapri"), this);
    konec->setObjectName(QStringLiteral("konec"));

    auto *tisk = new QGridLayout;
    tisk->addWidget(new QLabel(QStringLiteral("Tiskalnik"), this), 0, 0);
    tisk->addWidget(Comboprt, 1, 0);
    tisk->addWidget(new QLabel(QStringLiteral("Vrsta izpisa"), this), 0, 1);
    tisk->addWidget(Combotip, 1, 1);
    tisk->setColumnStretch(0, 1);
    tisk->setColumnStretch(1, 1);
    auto *gumbi = new QHBoxLayout;
    gumbi->addWidget(izpis);
    gumbi->addWidget(Image2);
    gumbi->addWidget(Image3);
    gumbi->addStretch();
    gumbi->addWidget(VSE);
    gumbi->addWidget(konec);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Partner);
    lay->addWidget(Adodc1);
    lay->addWidget(Klavzula, 1);
    lay->addLayout(tisk);
    lay->addLayout(gumbi);

    connect(Comboprt, &QComboBox::textActivated, this,
            [](const QString &ime) { reporting::trenutniTiskalnik() = ime; });
    connect(izpis, &QPushButton::clicked, this, [this] { Izpis_Click(); });
    connect(Image2, &QToolButton::clicked, this, &DOPISI::Image2_Click);
    connect(Image3, &QToolButton::clicked, this, &DOPISI::Image3_Click);
    connect(VSE, &QPushButton::clicked, this, &DOPISI::VSE_Click);
    connect(konec, &QPushButton::clicked, this, &QWidget::close);
    resize(QSize(640, 560).expandedTo(minimumSizeHint()));
}

void DOPISI::sprejmi(const Vhod &vhod)
{
    // The open window handed its own list again stays as the operator left it.
    if (vhod.seznam != m_rs)
        nastaviRs(vhod.seznam);
}

bool DOPISI::event(QEvent *e)
{
    if (e->type() == QEvent::Show && !m_odprto)
        odpri();
    return QWidget::event(e);
}

void DOPISI::nastaviRs(std::shared_ptr<db::Recordset> rs)
{
    if (m_rs)
        disconnect(m_rs.get(), nullptr, this, nullptr);
    m_rs = std::move(rs);
    if (!m_rs)
        return;
    // Whoever moves the list, the address and the position follow.
    connect(m_rs.get(), &db::Recordset::moveComplete, this, [this] { prikazi(); });
    connect(m_rs.get(), &db::Recordset::dataChanged, this, [this] { prikazi(); });
    prikazi();
}

void DOPISI::odpri()
{
    m_odprto = true;
    rv::Session &s = rv::Session::current();
    Comboprt->clear();
    Comboprt->addItems(reporting::tiskalniki());
    Comboprt->setCurrentIndex(Comboprt->findText(reporting::trenutniTiskalnik()));

    plosca->Polnifonte();
    plosca->zacetnaNastavitev();
    // A missing or unreadable letter leaves the box empty, without a word.
    plosca->beri(paths::host(s.delovniImenik + imeDopisa));
    Label2->setText(imeDopisa);

    m_definicije = reporting::variantePorocila(s.potIzpisi, QStringLiteral("POR_DOPIS"), 21);
    Combotip->clear();
    for (int i = 0; i < m_definicije.size(); ++i)
        Combotip->addItem(RWINI1::citajIni(QStringLiteral("Ime"), QStringLiteral("imeizpisa"),
                                           paths::host(s.potIzpisi + m_definicije.at(i))),
                          i);
    izpis->setEnabled(!m_definicije.isEmpty());
    Combotip->setCurrentIndex(m_definicije.isEmpty() ? -1 : 0);
    prikazi();
    rv::ui::postaviNaSredino(this);
}

void DOPISI::prikazi()
{
    static const char *const polja[4] = {"Naziv", "Ulica", "posta", "Kraj"};
    const bool vrstica = m_rs && m_rs->isOpen() && !m_rs->bof() && !m_rs->eof();
    for (int i = 0; i < 4; ++i) {
        QString t;
        try {
            if (vrstica && m_rs->hasField(QString::fromLatin1(polja[i])))
                t = m_rs->text(QString::fromLatin1(polja[i]));
        } catch (const db::DbError &) {
            // The row the list has just deleted has no address; the list moves on from it at once.
        }
        Label1[i]->setText(t);
    }
    napisAdodc1->setText(m_rs && m_rs->isOpen() ? QStringLiteral("Zapis: %1 / %2")
                                                      .arg(std::max(0, m_rs->absolutePosition()))
                                                      .arg(m_rs->recordCount())
                                                : QString());
}

void DOPISI::premakni(int kam)
{
    if (!m_rs || !m_rs->isOpen() || m_rs->recordCount() == 0)
        return;
    try {
        switch (kam) {
        case 0:
            m_rs->moveFirst();
            break;
        case 1:
            m_rs->movePrevious();
            if (m_rs->bof())
                m_rs->moveFirst();
            break;
        case 2:
            m_rs->moveNext();
            if (m_rs->eof())
                m_rs->moveLast();
            break;
        default:
            m_rs->moveLast();
            break;
        }
    } catch (const db::DbError &) {
        // A move the list cannot make leaves the letter on the row it shows.
    }
}

bool DOPISI::Izpis_Click(reporting::frmOTISK::Dejanje dejanje)
{
    const int i = Combotip->currentData().isValid() ? Combotip->currentData().toInt() : -1;
    if (i < 0 || i >= m_definicije.size() || !m_rs || !m_rs->isOpen() || m_rs->bof() || m_rs->eof())
        return false;
    const QString ime = m_definicije.at(i);
    const QVariant fax = m_rs->hasField(QStringLiteral("Fax")) ? m_rs->value("Fax") : QVariant();
    // The report is named by the variant's file without ".ini".
    app::Okna::odpri(
        QStringLiteral("frmOTISK"),
        reporting::frmOTISK::Vhod{.izpis = ime.left(ime.size() - 4),
                                  .par = {QVariant(), m_rs->value("Idepa"), Label2->text().trimmed()},
                                  .faks = true,
                                  .stevilkaFaksa = fax.isNull() ? QString() : fax.toString(),
                                  .dejanje = dejanje});
    return true;
}

bool DOPISI::natisni(bool predogled)
{
    // It belongs to the command that prints it: the picture's press or "Izpiši vse".
    const auto posel = m_posel->pridruzi(windowTitle());
    QToolButton *slika = predogled ? Image3 : Image2;
    // The picture looks pressed while the letter is made.
    slika->setDown(true);
    QApplication::processEvents();
    // The letter's pages stay in the preview (the print window goes), or go to the printer, when
    // the print window takes the run: after the runs handed before it.
    const bool pripravljeno = Izpis_Click(predogled ? reporting::frmOTISK::Dejanje::Predogled
                                                    : reporting::frmOTISK::Dejanje::Tiskaj);
    slika->setDown(false);
    if (!predogled)
        QApplication::processEvents();
    return pripravljeno;
}

void DOPISI::Image2_Click()
{
    // A press while a letter or "Izpiši vse" runs is refused.
    if (const auto posel = m_posel->zacni(windowTitle()))
        natisni(false);
}

void DOPISI::Image3_Click()
{
    if (const auto posel = m_posel->zacni(windowTitle()))
        natisni(true);
}

void DOPISI::VSE_Click()
{
    // One walk at a time; the program's end waits for it.
    const auto posel = m_posel->zacni(windowTitle());
    if (!posel)
        return;
    if (!m_rs || !m_rs->isOpen())
        return;
    try {
        while (!m_rs->eof()) {
            if (!natisni(false))
                break;
            m_rs->moveNext();
        }
    } catch (const db::DbError &e) {
        // The run stops on the partner the database refused; the operator must know it did not finish.
        rv::sporocilo::pokazi(QStringLiteral("Izpis vseh dopisov je prekinjen.\r\n") + e.description(),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    try {
        m_rs->moveLast();
    } catch (const db::DbError &) {
        // An empty or closed list has no last row to stand on.
    }
}

} // namespace partners
