#include "Kuverta.h"

#include "Session.h"
#include "db/Recordset.h"
#include "ui/Sporocilo.h"

#include "Risanje.h"
#include "Tiskalniki.h"
#include "frmOTISK.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace partners
{

namespace
{

constexpr int TwipovNaPiksel = 15;

int px(int twipov)
{
    return twipov / TwipovNaPiksel;
}

// A check box whose click sets it checked, or clears it when it is checked;
// the grayed value comes only from the program.
class Stikalo : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override
    {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

int vrednostStikala(const QCheckBox *c)
{
    return c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0;
}

Qt::CheckState stanje(int v)
{
    return v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

class Platno : public QWidget
{
public:
    Platno(QWidget *parent, std::function<void(QWidget *)> risi) : QWidget(parent), m_risi(std::move(risi)) {}

protected:
    void paintEvent(QPaintEvent *) override { m_risi(this); }

private:
    std::function<void(QWidget *)> m_risi;
};

} // namespace

Kuverta::Kuverta(VrstaKuverte vrsta, QWidget *parent) : QWidget(parent), m_vrsta(vrsta)
{
    setObjectName(vrsta == VrstaKuverte::Partner ? QStringLiteral("kuverta") : QStringLiteral("kuvertadel"));
    setWindowTitle(QStringLiteral("Kuverta"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(6885), px(5070));

    Frame4 = new QGroupBox(QStringLiteral("Oblika kuverte"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(px(120), px(60), px(6645), px(1500));
    const struct {
        QLineEdit **polje;
        QScrollBar **drsnik;
        const char *ime, *drsnikIme, *napis;
    } polja[] = {{&TextDX, &VScrollDX, "TextDX", "VScrollDX", "Širina:"},
                 {&TextDY, &VScrollDY, "TextDY", "VScrollDY", "Višina:"},
                 {&TextLEFT, &VScrollleft, "TextLEFT", "VScrollleft", "Levi rob:"},
                 {&TextTOP, &VScrollTOP, "TextTOP", "VScrollTOP", "Zgornji rob:"}};
    int stolpec = 0;
    for (const auto &p : polja) {
        const int x = px(120 + stolpec * 1620), y = px(300);
        auto *napis = new QLabel(QString::fromUtf8(p.napis), Frame4);
        napis->setGeometry(x, y, px(1400), px(255));
        auto *e = new QLineEdit(Frame4);
        e->setObjectName(QString::fromLatin1(p.ime));
        e->setGeometry(x, y + px(270), px(800), px(330));
        e->installEventFilter(this);
        auto *s = new QScrollBar(Qt::Vertical, Frame4);
        s->setObjectName(QString::fromLatin1(p.drsnikIme));
        s->setGeometry(x + px(810), y + px(255), px(255), px(360));
        s->setRange(-1000, 0);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->installEventFilter(this);
        auto *mm = new QLabel(QStringLiteral("mm"), Frame4);
        mm->setGeometry(x + px(1080), y + px(300), px(400), px(255));
        *p.polje = e;
        *p.drsnik = s;
        connect(e, &QLineEdit::textChanged, this, [this] { prikaz(); });
        connect(s, &QScrollBar::valueChanged, this, [e](int v) { e->setText(QString::number(-v)); });
        ++stolpec;
    }
    if (vrsta == VrstaKuverte::Partner) {
        Check1 = new Stikalo(QStringLiteral("Podjetje"), Frame4);
        Check1->setObjectName(QStringLiteral("Check1"));
        Check1->setGeometry(px(120), px(1050), px(1800), px(300));
        Check2 = new Stikalo(QStringLiteral("Kontaktna oseba"), Frame4);
        Check2->setObjectName(QStringLiteral("Check2"));
        Check2->setGeometry(px(2000), px(1050), px(2400), px(300));
        for (QCheckBox *c : {Check1, Check2})
            c->setTristate(true);
        connect(Check1, &QCheckBox::stateChanged, this, [this] { stikalo(Check1, Check2); });
        connect(Check2, &QCheckBox::stateChanged, this, [this] { stikalo(Check2, Check1); });
    }

    Comboprt = new QComboBox(this);
    Comboprt->setObjectName(QStringLiteral("Comboprt"));
    Comboprt->setGeometry(px(120), px(1640), px(3000), px(330));
    connect(Comboprt, &QComboBox::textActivated, this,
            [](const QString &ime) { reporting::trenutniTiskalnik() = ime; });
    Command1 = new QPushButton(QStringLiteral("Izbira pisave"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(px(3240), px(1620), px(1600), px(375));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Check3 = new QCheckBox(QStringLiteral("Podajelec kuvert"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setGeometry(px(4960), px(1660), px(1800), px(300));

    RECPOZ = new QScrollBar(Qt::Horizontal, this);
    RECPOZ->setObjectName(QStringLiteral("RECPOZ"));
    RECPOZ->setGeometry(px(120), px(2080), px(6645), px(255));
    RECPOZ->setRange(0, 0);
    RECPOZ->setSingleStep(1);
    RECPOZ->setPageStep(1);
    connect(RECPOZ, &QScrollBar::valueChanged, this, [this](int v) {
        if (v > 0 && m_rs && v <= m_rs->recordCount())
            m_rs->setAbsolutePosition(v);
        PRIKAZ1();
    });

    Picture1 = new Platno(this, [this](QWidget *w) { narisi(w); });
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(px(120), px(2400), px(6615), px(2175));

    izpis = new QPushButton(QStringLiteral("Izpiši"), this);
    izpis->setObjectName(QStringLiteral("izpis"));
    VSE = new QPushButton(QStringLiteral("Izpiši &vse"), this);
    VSE->setObjectName(QStringLiteral("VSE"));
    konec = new QPushButton(QStringLiteral("Konec"), this);
    konec->setObjectName(QStringLiteral("konec"));
    int x = 120;
    for (QPushButton *b : {izpis, VSE, konec}) {
        b->setGeometry(px(x), px(4640), px(1500), px(375));
        x += 1620;
    }
    connect(izpis, &QPushButton::clicked, this, [this] { Izpis_Click(); });
    connect(VSE, &QPushButton::clicked, this, [this] { VSE_Click(); });
    connect(konec, &QPushButton::clicked, this, &QWidget::close);
}

PostavitevKuverte Kuverta::postavitev() const
{
    PostavitevKuverte p;
    p.sirina = TextDX->text();
    p.visina = TextDY->text();
    p.levo = TextLEFT->text();
    p.zgoraj = TextTOP->text();
    if (Check1) {
        p.firma = vrednostStikala(Check1);
        p.kontaktna = vrednostStikala(Check2);
    }
    p.bin = Check3->isChecked() ? 1 : 0;
    return p;
}

void Kuverta::sprejmi(const Vhod &vhod)
{
    // The open window handed its own list again stays as the operator left it.
    if (vhod.seznam == m_rs)
        return;
    nastaviRs(vhod.seznam);
    if (m_odprto) {
        postaviPozicijo();
        prikaz();
    }
}

bool Kuverta::event(QEvent *e)
{
    if (e->type() == QEvent::Show && !m_odprto)
        odpri();
    else if (e->type() == QEvent::WindowActivate && m_odprto)
        prikaz();
    return QWidget::event(e);
}

void Kuverta::nastaviRs(std::shared_ptr<db::Recordset> rs)
{
    if (m_rs)
        disconnect(m_rs.get(), nullptr, this, nullptr);
    m_rs = std::move(rs);
    // A list the window does not own with its opener (the employee window's) belongs to
    // that window: without it there is nothing to address.
    if (m_rs)
        connect(m_rs.get(), &QObject::destroyed, this, [this] {
            m_rs.reset();
            close();
        });
}

void Kuverta::odpri()
{
    m_odprto = true;
    const PostavitevKuverte p = citajKUV(datotekaKuverte());
    TextDY->setText(p.visina);
    TextDX->setText(p.sirina);
    TextTOP->setText(p.zgoraj);
    TextLEFT->setText(p.levo);
    if (Check1) {
        Check1->setCheckState(stanje(p.firma));
        Check2->setCheckState(stanje(p.kontaktna));
    }
    Check3->setChecked(p.bin == 1);

    postaviPozicijo();

    Comboprt->clear();
    Comboprt->addItems(reporting::tiskalniki());
    Comboprt->setCurrentIndex(Comboprt->findText(reporting::trenutniTiskalnik()));

    QPrinter tiskalnik;
    QString pot = QStringLiteral("/dev/null");
    reporting::pripraviTiskalnik(tiskalnik, reporting::trenutniTiskalnik(), false, 0, pot, QString(),
                                 nullptr);
    const QPageLayout l = tiskalnik.pageLayout();
    m_sirinaStraniTwip = std::floor(l.fullRect(QPageLayout::Point).width() * 20);
    const double natisljivo = l.paintRect(QPageLayout::Millimeter).width();
    const auto vCelo = [](double v) { return int(std::lround(v)); };
    VScrollDX->setMinimum(vCelo(std::min(-vrednostPolja(p.sirina), -natisljivo)));
    VScrollDY->setMinimum(vCelo(std::min(-vrednostPolja(p.visina), -natisljivo)));
    VScrollleft->setMinimum(-1000);
    VScrollTOP->setMinimum(-1000);
    for (auto [e, s] : {std::pair{TextDX, VScrollDX}, std::pair{TextDY, VScrollDY},
                        std::pair{TextLEFT, VScrollleft}, std::pair{TextTOP, VScrollTOP}}) {
        const QString t = e->text();
        QSignalBlocker b(s);
        s->setValue(-vCelo(vrednostPolja(t)));
    }
    prikaz();
}

void Kuverta::postaviPozicijo()
{
    const int n = m_rs ? m_rs->recordCount() : 0;
    RECPOZ->setMaximum(std::min(n, 32767));
    RECPOZ->setValue(m_rs && n > 0 ? std::clamp(m_rs->absolutePosition(), 0, 32767) : 0);
}

void Kuverta::stikalo(QCheckBox *spremenjen, QCheckBox *drugi)
{
    const int v = vrednostStikala(spremenjen), d = vrednostStikala(drugi);
    if (v == 0 && d == 0) {
        spremenjen->setCheckState(Qt::PartiallyChecked);
        return;
    }
    if (d == 2 && v == 1)
        drugi->setCheckState(Qt::Checked);
    else if (d == 1 && v == 0)
        drugi->setCheckState(Qt::PartiallyChecked);
    PRIKAZ1();
}

bool Kuverta::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto *le = qobject_cast<QLineEdit *>(o))
            QTimer::singleShot(0, le, [le] { le->selectAll(); });
    } else if (e->type() == QEvent::FocusOut) {
        if (o == TextLEFT)
            preveriRob(TextLEFT, VScrollleft);
        else if (o == TextTOP)
            preveriRob(TextTOP, VScrollTOP);
    } else if (e->type() == QEvent::KeyPress && o == VScrollDY) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            TextDX->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void Kuverta::preveriRob(QLineEdit *polje, QScrollBar *drsnik)
{
    if (m_vPravilu)
        return;
    const double v = vrednostPolja(polje->text());
    if (v < 0 || v > -drsnik->minimum()) {
        m_vPravilu = true;
        rv::sporocilo::pokazi(QStringLiteral("Vrednost mora biti manjša od dimenzije papirja"),
                              rv::sporocilo::OK | rv::sporocilo::Opozorilo,
                              QStringLiteral("Napaka pri vnosu"), this);
        polje->setText(QString::number(-drsnik->value()));
        polje->setFocus();
        m_vPravilu = false;
        return;
    }
    const int celo = -int(std::lround(v));
    if (drsnik->value() != celo)
        drsnik->setValue(celo); // rewrites the field with the whole number
}

void Kuverta::prikaz()
{
    // By the window's own width: the frame a window manager draws round it is there only once the
    // window is shown, and the scale must not change between the opening and the first value typed.
    const double faktor = (width() * TwipovNaPiksel - 1200) / m_sirinaStraniTwip;
    const double sirina = vrednostPolja(TextDX->text()), visina = vrednostPolja(TextDY->text());
    if (sirina > 100) {
        m_mmSirina = sirina;
        m_sirinaSkatle = faktor * sirina * reporting::TwipovNaMm / TwipovNaPiksel;
        Picture1->resize(int(m_sirinaSkatle), Picture1->height());
    }
    if (visina > 20)
        m_mmVisina = visina;
    PRIKAZ1();
}

void Kuverta::PRIKAZ1()
{
    // The lines are laid out at once so that the window can answer what it shows.
    QImage slika(Picture1->size(), QImage::Format_RGB32);
    QPainter p(&slika);
    m_predogled = risiPredogled(p);
    Picture1->update();
}

QList<VrsticaKuverte> Kuverta::risiPredogled(QPainter &p) const
{
    QList<VrsticaKuverte> izid;
    if (!m_rs || m_rs->recordCount() == 0 || m_rs->bof() || m_rs->eof())
        return izid;
    const QStringList v = naslovKuverte(*m_rs, m_vrsta, Check1 ? vrednostStikala(Check1) : 1,
                                        Check2 ? vrednostStikala(Check2) : 1, false);
    reporting::SlikarskiCilj cilj(p, 1.0 / TwipovNaPiksel, Picture1->height() * TwipovNaPiksel,
                                  Picture1->width() * TwipovNaPiksel);
    cilj.pisava = m_pisavaPredogleda;
    // Envelope millimetres onto the box: twips of the box per envelope millimetre;
    // the letters keep their own size.
    const double naMmX = Picture1->width() * TwipovNaPiksel / m_mmSirina / reporting::TwipovNaMm;
    const double naMmY = Picture1->height() * TwipovNaPiksel / m_mmVisina / reporting::TwipovNaMm;
    const auto vrstice = narisiNaslov(cilj, v, vrednostPolja(TextLEFT->text()) * naMmX,
                                      vrednostPolja(TextTOP->text()) * naMmY);
    for (const VrsticaKuverte &z : vrstice)
        izid.append({z.besedilo, z.xMm * reporting::TwipovNaMm / TwipovNaPiksel,
                     z.yMm * reporting::TwipovNaMm / TwipovNaPiksel});
    return izid;
}

void Kuverta::narisi(QWidget *platno)
{
    QPainter p(platno);
    p.fillRect(platno->rect(), Qt::white);
    p.setPen(Qt::black);
    risiPredogled(p);
}

bool Kuverta::Izpis_Click()
{
    if (!m_rs || m_rs->recordCount() == 0)
        return true; // nothing to print
    bool ok = !m_rs->bof() && !m_rs->eof();
    if (ok) {
        const PostavitevKuverte l = postavitev();
        const QStringList v = naslovKuverte(*m_rs, m_vrsta, l.firma, l.kontaktna, true);
        if (cilj) {
            narisiKuverto(*cilj, v, vrednostPolja(l.levo), vrednostPolja(l.zgoraj),
                          rv::Session::current().pisavaKuverte);
            cilj->novaStran();
        } else {
            QPrinter tiskalnik(QPrinter::HighResolution);
            QString pot = pdfDatoteka;
            ok = reporting::pripraviTiskalnik(tiskalnik, reporting::trenutniTiskalnik(), false, 0, pot,
                                              QStringLiteral("Kuverta.pdf"), this) &&
                 natisniKuverto(tiskalnik, v, vrednostPolja(l.levo), vrednostPolja(l.zgoraj),
                                rv::Session::current().pisavaKuverte, l.bin == 1);
        }
    }
    if (!ok) {
        rv::sporocilo::pokazi(QStringLiteral("MED TISKOM JE PRIŠLO DO NAPAKE!"), rv::sporocilo::OK, QString(),
                              this);
        return false;
    }
    if (RECPOZ->value() < RECPOZ->maximum())
        RECPOZ->setValue(RECPOZ->value() + 1);
    return true;
}

void Kuverta::VSE_Click()
{
    // The last row is printed too; a failed envelope ends the run.
    for (;;) {
        const bool zadnja = RECPOZ->value() >= RECPOZ->maximum();
        if (!Izpis_Click() || zadnja || !m_rs || m_rs->recordCount() == 0)
            return;
    }
}

void Kuverta::Command1_Click()
{
    QFont &f = rv::Session::current().pisavaKuverte;
    bool ok = false;
    const QFont izbrana = QFontDialog::getFont(&ok, f, this, QString());
    // Cancel answers the font it was opened with, which is taken all the same.
    const QFont nova = ok ? izbrana : f;
    QFont p = f;
    p.setFamily(nova.family());
    p.setPointSizeF(nova.pointSizeF());
    p.setBold(nova.bold());
    p.setItalic(nova.italic());
    p.setUnderline(nova.underline());
    f = p;
    m_pisavaPredogleda = p;
    prikaz();
}

void Kuverta::closeEvent(QCloseEvent *e)
{
    PostavitevKuverte p = postavitev();
    if (m_vrsta == VrstaKuverte::Delavec)
        p.firma = p.kontaktna = 1;
    // An unwritable program folder keeps the earlier layout, without a word.
    shraniKUV(p, datotekaKuverte());
    QWidget::closeEvent(e);
}

} // namespace partners
