#include "frmPARnal.h"

#include "Vrednost.h"
#include "text/Keys.h"
#include "text/RWINI1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

namespace reporting
{

QString cenaNalepke(const QString &besedilo)
{
    try {
        if (besedilo.trimmed().isEmpty())
            return besedilo;
        return oblikuj(QVariant::fromValue(vZnesek(QVariant(besedilo))), QStringLiteral("##,##0.00"));
    } catch (const std::exception &) {
        return besedilo;
    }
}

frmPARnal::frmPARnal(QVariantList &VAR, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_var(VAR)
{
    if (VAR.size() < 7)
        throw std::out_of_range("Indeks zunaj obsega (VAR).");
    setObjectName(QStringLiteral("frmPARnal"));
    setWindowTitle(QStringLiteral("Parametri nalepke"));
    // Twips of the layout at 15 to a pixel.
    setFixedSize(5835 / 15 + 50, 3195 / 15 - 20);
    auto polje = [this](const char *ime, const QString &oznaka, int x, int y, int w, int indeks) {
        auto *l = new QLabel(oznaka, this);
        l->move(x / 15, y / 15 - 18);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ime));
        e->setGeometry(x / 15, y / 15, w, 22);
        e->setText(vBesedilo(m_var.at(indeks)));
        e->installEventFilter(this);
        l->setBuddy(e);
        return e;
    };
    Ident = polje("Ident", QStringLiteral("Ši&fra:"), 120, 360, 150, 1);
    Koda = polje("Koda", QStringLiteral("&Koda:"), 2520, 360, 140, 3);
    Naziv = polje("Naziv", QStringLiteral("Na&ziv:"), 120, 1080, 290, 2);
    Vpcena = polje("Vpcena", QStringLiteral("&Vp cena:"), 120, 1800, 150, 5);
    Mpcena = polje("Mpcena", QStringLiteral("&Mp cena:"), 2640, 1800, 140, 6);
    kolicina = polje("kolicina", QStringLiteral("Šte&vilo nalepk:"), 120, 2520, 80, 4);
    auto gumb = [this](const char *ime, const QString &napis, int x, int y) {
        auto *b = new QPushButton(napis, this);
        b->setObjectName(QString::fromLatin1(ime));
        b->setGeometry(x / 15, y / 15, 90, 26);
        b->setAutoDefault(false);
        return b;
    };
    OKButton = gumb("OKButton", QStringLiteral("Izpiši &nalepke"), 3240, 2400);
    Command1 = gumb("Command1", QStringLiteral("Izpiši v&se"), 4680, 2400);
    Preskoci = gumb("Preskoci", QStringLiteral("&Preskoči nalepko"), 4680, 240);
    CancelButton = gumb("CancelButton", QStringLiteral("P&rekini tiskanje"), 4680, 840);
    OKButton->setGeometry(OKButton->x() - 26, OKButton->y(), 110, 26);
    for (QPushButton *b : {Command1, Preskoci, CancelButton})
        b->setGeometry(b->x() - 6, b->y(), 120, 26);
    connect(OKButton, &QPushButton::clicked, this, &frmPARnal::OKButton_Click);
    connect(Command1, &QPushButton::clicked, this, &frmPARnal::Command1_Click);
    connect(Preskoci, &QPushButton::clicked, this, &frmPARnal::Preskoci_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmPARnal::CancelButton_Click);
}

bool frmPARnal::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(o)) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            RWINI1::posljiTipke(QStringLiteral("{tab}"));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmPARnal::OKButton_Click()
{
    m_var[1] = Ident->text();
    m_var[3] = Koda->text();
    m_var[2] = Naziv->text();
    m_var[5] = cenaNalepke(Vpcena->text());
    m_var[6] = cenaNalepke(Mpcena->text());
    m_var[4] = vodilnoStevilo(kolicina->text());
    accept();
}

void frmPARnal::Command1_Click()
{
    m_var[0] = QStringLiteral("VSE");
    accept();
}

void frmPARnal::Preskoci_Click()
{
    m_var[4] = 0.0;
    accept();
}

void frmPARnal::CancelButton_Click()
{
    m_var[0] = QStringLiteral("CANCEL");
    reject();
}

} // namespace reporting
