#include "nastavi.h"

#include "NastavitveKlica.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <optional>

namespace partners
{

namespace
{

// A whole number in the 16-bit range, or nothing.
std::optional<qint16> nastaviCeloPolje(const QLineEdit *e)
{
    static const QRegularExpression celo(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = e->text().trimmed();
    if (!celo.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < -32768 || v > 32767)
        return std::nullopt;
    return qint16(v);
}

} // namespace

nastavi::nastavi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("nastavi"));
    setWindowTitle(QStringLiteral("NASTAVITVE"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    const auto polje = [this](const char *ime) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ime));
        return e;
    };
    const auto seznam = [this](const char *ime, std::initializer_list<std::pair<const char *, int>> v) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(ime));
        for (const auto &[t, k] : v)
            c->addItem(QString::fromUtf8(t), k);
        return c;
    };
    Combo1 = seznam("Combo1", {{"COM1", 1}, {"COM2", 2}, {"COM3", 3}, {"COM4", 4}});
    listio1 = seznam("listio1", {{"Slušalke/zvočnik in mikrofon", 6}, {"Telefonska linija", 0}});
    listio2 = seznam(
        "listio2",
        {{"Slušalke/zvočnik in mikrofon", 6}, {"Telefon priključen v modem", 1}, {"Zvočna kartica", 9}});
    Omrezna = polje("Omrezna");
    Mednarodna = polje("Mednarodna");
    Lokalno = polje("Lokalno");
    Koncnica = polje("Koncnica");
    INdir = polje("INdir");
    OUTdir = polje("OUTdir");
    maxcas = polje("maxcas");
    Autoponovi = polje("Autoponovi");
    Ponovitev = polje("Ponovitev");
    Cakaj = polje("Cakaj");
    Vcakaj = polje("Vcakaj");
    Prekinitev = polje("Prekinitev");
    Option1 = new QRadioButton(QStringLiteral("&Tonsko"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("&Pulzno"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Pokazi = new QCheckBox(QStringLiteral("Po vzpostavljeni zvezi odpri okno"), this);
    Pokazi->setObjectName(QStringLiteral("Pokazi"));
    Zvok = new QCheckBox(QStringLiteral("Zvočna kontrola telefonske linije ob klicu"), this);
    Zvok->setObjectName(QStringLiteral("Zvok"));
    ok = new QPushButton(QStringLiteral("&V redu"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Prekliči"), this);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto *glavni = new QGridLayout(this);
    auto *vrata = new QVBoxLayout;
    vrata->addWidget(new QLabel(QStringLiteral("Za klic uporabi komunikacijska vrata:"), this));
    vrata->addWidget(Combo1);
    glavni->addLayout(vrata, 0, 0);
    auto *gumbi = new QVBoxLayout;
    gumbi->addWidget(ok);
    gumbi->addWidget(cancel);
    gumbi->addStretch();
    glavni->addLayout(gumbi, 0, 1);
    auto *enota1 = new QVBoxLayout;
    enota1->addWidget(new QLabel(QStringLiteral("Običajna enota  za telefoniranje:"), this));
    enota1->addWidget(listio1);
    auto *enota2 = new QVBoxLayout;
    enota2->addWidget(new QLabel(QStringLiteral("Običajna enota za lokalno snemanje:"), this));
    enota2->addWidget(listio2);
    glavni->addLayout(enota1, 1, 0);
    glavni->addLayout(enota2, 1, 1);

    const auto okvir = [this](const char *naslov) {
        auto *g = new QGroupBox(QString::fromUtf8(naslov), this);
        auto *f = new QFormLayout(g);
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        return std::pair{g, f};
    };
    const auto [mesto, fMesto] = okvir("Klicno mesto");
    fMesto->addRow(QStringLiteral("Omrežna skupina:"), Omrezna);
    fMesto->addRow(QStringLiteral("Država:"), Mednarodna);
    fMesto->addRow(QStringLiteral("Zunanja linija:"), Lokalno);
    auto *nacin = new QHBoxLayout;
    nacin->addWidget(Option1);
    nacin->addWidget(Option2);
    fMesto->addRow(QStringLiteral("Način izbiranja:"), nacin);
    const auto [ponovitev, fPon] = okvir("Ponovitev klica");
    fPon->addRow(QStringLiteral("Število poskusov:"), Ponovitev);
    const auto zEnoto = [this](QLineEdit *e, const QString &enota) {
        auto *h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(new QLabel(enota, this));
        return h;
    };
    fPon->addRow(QStringLiteral("Med poskusi čakaj:"), zEnoto(Cakaj, QStringLiteral("sekund")));
    fPon->addRow(QStringLiteral("Med klici v vrsti čakaj:"), Vcakaj);
    fPon->addRow(QStringLiteral("Prekinitev zveze po:"), zEnoto(Prekinitev, QStringLiteral("sekundah")));
    const auto [sporocila, fSp] = okvir("Sporočila");
    for (QLineEdit *e : {INdir, OUTdir})
        e->setMinimumWidth(220);
    fSp->addRow(QStringLiteral("Končnica datotek s sporočilom:"), Koncnica);
    fSp->addRow(QStringLiteral("Imenik za sprejemna sporočila:"), INdir);
    fSp->addRow(QStringLiteral("Imenik za oddajna sporočila:"), OUTdir);
    fSp->addRow(QStringLiteral("Max. čas sprejemnega sporočila:"), maxcas);
    fSp->addRow(QStringLiteral("Število predvajanj avtomatskega sporočila:"), Autoponovi);
    auto *levo = new QVBoxLayout;
    levo->addWidget(mesto);
    levo->addWidget(ponovitev);
    auto *desno = new QVBoxLayout;
    desno->addWidget(sporocila);
    desno->addWidget(Pokazi);
    desno->addWidget(Zvok);
    desno->addStretch();
    glavni->addLayout(levo, 2, 0);
    glavni->addLayout(desno, 2, 1);

    connect(ok, &QPushButton::clicked, this, [this] { ok_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    nalozi();
}

void nastavi::nalozi()
{
    const NastavitveKlica &n = nastavitveKlica();
    Combo1->setCurrentIndex(n.MPORT >= 1 && n.MPORT <= 4 ? n.MPORT - 1 : -1);
    listio1->setCurrentIndex(n.Klic_iotel == 0 ? 1 : 0);
    listio2->setCurrentIndex(n.Klic_iorec == 1 ? 1 : n.Klic_iorec == 9 ? 2 : 0);
    Omrezna->setText(n.Klic_omrezna);
    Mednarodna->setText(n.Klic_mednarodna);
    Lokalno->setText(n.Klic_lokalno);
    (n.Klic_nacin == u"T" ? Option1 : Option2)->setChecked(true);
    Koncnica->setText(n.MFTIP);
    INdir->setText(n.Klic_indir);
    OUTdir->setText(n.Klic_outdir);
    maxcas->setText(n.Klic_maxcas);
    Autoponovi->setText(n.Klic_autoplay);
    Ponovitev->setText(QString::number(n.Klic_ponovitev));
    Cakaj->setText(QString::number(n.Klic_ponovni));
    Vcakaj->setText(QString::number(n.Klic_vcakaj));
    Prekinitev->setText(QString::number(n.Klic_prekinitev));
    Pokazi->setChecked(n.Klic_pokazi == 1);
    Zvok->setChecked(n.Klic_zvok == 1);
    adjustSize();
    if (const QScreen *s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void nastavi::ok_Click()
{
    // Every whole-number field is checked before anything is stored.
    const std::pair<QLineEdit *, const char *> cela[] = {{Ponovitev, "Število poskusov:"},
                                                         {Cakaj, "Med poskusi čakaj:"},
                                                         {Vcakaj, "Med klici v vrsti čakaj:"},
                                                         {Prekinitev, "Prekinitev zveze po:"}};
    qint16 v[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto c = nastaviCeloPolje(cela[i].first);
        if (!c) {
            rv::sporocilo::pokazi(
                QStringLiteral("Polje \"%1\" mora vsebovati celo število od -32768 do 32767.")
                    .arg(QString::fromUtf8(cela[i].second).chopped(1)),
                rv::sporocilo::Opozorilo, QStringLiteral("NASTAVITVE"), this);
            cela[i].first->setFocus();
            cela[i].first->selectAll();
            return;
        }
        v[i] = *c;
    }
    NastavitveKlica &n = nastavitveKlica();
    if (Combo1->currentIndex() >= 0)
        n.MPORT = qint16(Combo1->currentText().trimmed().right(1).toInt());
    n.Klic_iotel = qint16(listio1->currentData().toInt());
    n.Klic_iorec = qint16(listio2->currentData().toInt());
    n.Klic_omrezna = Omrezna->text().trimmed();
    n.Klic_mednarodna = Mednarodna->text().trimmed();
    n.Klic_lokalno = Lokalno->text().trimmed();
    n.Klic_nacin = Option1->isChecked() ? QStringLiteral("T") : QStringLiteral("P");
    n.MFTIP = Koncnica->text().trimmed();
    n.Klic_indir = INdir->text().trimmed();
    n.Klic_outdir = OUTdir->text().trimmed();
    n.Klic_maxcas = maxcas->text().trimmed();
    n.Klic_autoplay = Autoponovi->text().trimmed();
    n.Klic_ponovitev = v[0];
    n.Klic_ponovni = v[1];
    n.Klic_vcakaj = std::min<qint16>(v[2], 60);
    n.Klic_prekinitev = v[3];
    n.Klic_pokazi = Pokazi->isChecked() ? 1 : 0;
    n.Klic_zvok = Zvok->isChecked() ? 1 : 0;
    if (!shrani_ini())
        rv::sporocilo::pokazi(QStringLiteral("Datoteke %1 ni mogoče zapisati.").arg(datotekaKlic()),
                              rv::sporocilo::Opozorilo, QStringLiteral("NASTAVITVE"), this);
    close();
}

bool nastavi::shrani_ini()
{
    return partners::shrani_ini(nastavitveKlica(), datotekaKlic());
}

} // namespace partners
