#include "frmTISK.h"

#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "TiskMreze.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "text/codepages.h"
#include "ui/Namizje.h"
#include "ui/Sporocilo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reporting
{

std::function<QString(QWidget *, const QString &)> &frmTISK::izbiraPdf()
{
    static std::function<QString(QWidget *, const QString &)> f = [](QWidget *w, const QString &predlog) {
        return QFileDialog::getSaveFileName(w, QStringLiteral("Shrani izpis kot"), predlog,
                                            QStringLiteral("PDF (*.pdf)"));
    };
    return f;
}

std::function<bool(QWidget *, QFont &)> &frmTISK::izbiraPisave()
{
    static std::function<bool(QWidget *, QFont &)> f = [](QWidget *w, QFont &pisava) {
        bool ok = false;
        const QFont nova = QFontDialog::getFont(&ok, pisava, w, QStringLiteral("Pisava"));
        if (ok)
            pisava = nova;
        return ok;
    };
    return f;
}

void frmTISK::natisniKopijo(QAbstractItemView *tabela, const db::Recordset &rs, const QString &naslov)
{
    if (!app::Okna::jeRegistrirano(QStringLiteral("frmTISK")))
        return;
    QString n = naslov;
    if (!rs.filter().isEmpty())
        n += QStringLiteral("   ") + rs.filter();
    std::shared_ptr<db::Recordset> kopija = rs.clone();
    try {
        kopija->setFilter(rs.filter());
        kopija->setSort(rs.sort());
    } catch (const db::DbError &) {
    }
    app::Okna::odpri(QStringLiteral("frmTISK"), Vhod{n, kopija, tabela, {}, std::nullopt, {}});
}

frmTISK::frmTISK(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmTISK"));
    setWindowTitle(QStringLiteral("Izpis na tiskalnik"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    auto *lNaslov = new QLabel(QStringLiteral("&Naslov izpisa:"), this);
    Naslov = new QLineEdit(this);
    Naslov->setObjectName(QStringLiteral("Naslov"));
    lNaslov->setBuddy(Naslov);
    auto *lTiskalnik = new QLabel(QStringLiteral("Tis&kalnik:"), this);
    Comboprt = new QComboBox(this);
    Comboprt->setObjectName(QStringLiteral("Comboprt"));
    lTiskalnik->setBuddy(Comboprt);
    Frame1 = new QGroupBox(QStringLiteral("Parametri izpisa"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Pokoncno = new QRadioButton(QStringLiteral("P&okončno"), Frame1);
    Pokoncno->setObjectName(QStringLiteral("Pokoncno"));
    Lezece = new QRadioButton(QStringLiteral("&Ležeče"), Frame1);
    Lezece->setObjectName(QStringLiteral("Lezece"));
    auto *okvir = new QHBoxLayout(Frame1);
    okvir->addWidget(Pokoncno);
    okvir->addWidget(Lezece);
    Command1 = new QPushButton(QStringLiteral("&Pisava"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Commandtisk = new QPushButton(QStringLiteral("&Tiskaj"), this);
    Commandtisk->setObjectName(QStringLiteral("Commandtisk"));
    Commandtisk->setDefault(true);
    CommandCancel = new QPushButton(QStringLiteral("Prekli&c"), this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    rv::ui::oznaciPreklic(CommandCancel);

    auto *mreza = new QGridLayout(this);
    mreza->addWidget(lNaslov, 0, 0, 1, 3);
    mreza->addWidget(Naslov, 1, 0, 1, 3);
    mreza->addWidget(lTiskalnik, 2, 0, 1, 3);
    mreza->addWidget(Comboprt, 3, 0, 1, 3);
    mreza->addWidget(Frame1, 4, 0, 1, 2);
    mreza->addWidget(Command1, 4, 2);
    auto *gumbi = new QHBoxLayout;
    gumbi->addStretch();
    gumbi->addWidget(Commandtisk);
    gumbi->addWidget(CommandCancel);
    mreza->addLayout(gumbi, 5, 0, 1, 3);
    setMinimumWidth(420);

    // The installed printers, the current one chosen; a PDF file is always offered.
    const QString privzeti = QPrinterInfo::defaultPrinterName();
    for (const QString &ime : QPrinterInfo::availablePrinterNames())
        Comboprt->addItem(ime);
    Comboprt->addItem(PdfVnos);
    const int i = Comboprt->findText(privzeti);
    Comboprt->setCurrentIndex(i >= 0 ? i : 0);
    Pokoncno->setChecked(true);

    connect(Command1, &QPushButton::clicked, this, &frmTISK::Command1_Click);
    connect(Commandtisk, &QPushButton::clicked, this, &frmTISK::Commandtisk_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QWidget::close);
}

frmTISK::~frmTISK() = default;

QString frmTISK::naslov() const
{
    return Naslov->text();
}

void frmTISK::nastaviNaslov(const QString &t)
{
    Naslov->setText(t);
}

bool frmTISK::lezece() const
{
    return Lezece->isChecked();
}

void frmTISK::nastaviLezece(bool l)
{
    (l ? Lezece : Pokoncno)->setChecked(true);
}

QAbstractItemView *frmTISK::tabela() const
{
    return m_tabela;
}

void frmTISK::sprejmi(const Vhod &vhod)
{
    nastaviNaslov(vhod.naslov);
    if (vhod.lezece)
        nastaviLezece(*vhod.lezece);
    if (!vhod.rs || !vhod.rs->isOpen())
        return;
    // A cursor of its own over the same rows, in the list's order: the list is
    // neither moved nor closed by the print.
    m_rs = vhod.rs->clone();
    try {
        if (!vhod.rs->filter().isEmpty() && vhod.rs->filter() != QLatin1String("0"))
            m_rs->setFilter(vhod.rs->filter());
        if (!vhod.rs->sort().isEmpty())
            m_rs->setSort(vhod.rs->sort());
    } catch (const db::DbError &) {
    }
    m_tabela = vhod.tabela;
    // Fields a window never lets out stay out of its print too.
    m_mreza = opisMreze(vhod.tabela.data(), vhod.rs.get(), vhod.brezPolj, vhod.prikazPolja);
}

void frmTISK::keyPressEvent(QKeyEvent *e)
{
    // Enter anywhere but on another button prints, as the default button of a dialog does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        auto *gumb = qobject_cast<QPushButton *>(focusWidget());
        (gumb && gumb->isEnabled() ? gumb : Commandtisk)->click();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmTISK::Command1_Click()
{
    QFont f = pf;
    if (izbiraPisave()(this, f))
        pf = f;
}

void frmTISK::Commandtisk_Click()
{
    if (!m_rs) {
        close();
        return;
    }
    QString logo;
    QFile datoteka(paths::programFolder() + QStringLiteral("/logo.TXT"));
    if (datoteka.open(QIODevice::ReadOnly))
        logo =
            zubs::decodeWindows1250(datoteka.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    const bool pdf = Comboprt->currentText() == PdfVnos;
    QPrinter tiskalnik(QPrinter::HighResolution);
    if (pdf)
        tiskalnik.setOutputFormat(QPrinter::PdfFormat);
    else
        tiskalnik.setPrinterName(Comboprt->currentText());
    tiskalnik.setPageOrientation(Lezece->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QPageLayout postavitev = tiskalnik.pageLayout();
    const QRectF tiskano = postavitev.paintRectPoints();
    TiskMreze::Stran stran{tiskano.width() * 20, tiskano.height() * 20,
                           postavitev.fullRectPoints().width() * 20.0};

    // Measured first on a recording target with the same font metrics, so the
    // width question comes before anything reaches the printer.
    SnemalniCilj meritev(stran.visina);
    TiskMreze merjenje(meritev, stran, m_mreza, *m_rs);
    merjenje.pf = pf;
    merjenje.SETFONT();
    merjenje.PostaviSirine();
    if (merjenje.preSiroka()) {
        const int odg = rv::sporocilo::pokazi(
            QStringLiteral("Z izbrano pisavo ni mogoče izpisati celotne tabele!\r"
                           "Želite spremeniti pisavo?"),
            rv::sporocilo::DaNe | rv::sporocilo::Vprasanje, QStringLiteral("Širina izpisa"), this);
        if (odg == rv::sporocilo::Da) {
            activateWindow();
            Command1_Click();
            return;
        }
    }
    // The file is asked for only once the table is known to be printed.
    QString pot;
    if (pdf) {
        pot = izbiraPdf()(this, QDir::home().filePath(QStringLiteral("izpis.pdf")));
        if (pot.isEmpty())
            return; // a cancelled choice prints nothing
        tiskalnik.setOutputFileName(pot);
    }

    TiskalniCilj cilj(tiskalnik);
    cilj.nastavi(QStringLiteral("ScaleLeft"), -tiskano.left() * 20);
    cilj.nastavi(QStringLiteral("ScaleTop"), -tiskano.top() * 20);
    if (!cilj.zacni()) {
        rv::sporocilo::pokazi(
            pdf ? QStringLiteral("Datoteke %1 ni mogoče zapisati.").arg(pot)
                : QStringLiteral("Tiskalnika %1 ni mogoče odpreti.").arg(Comboprt->currentText()),
            rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    TiskMreze tisk(cilj, stran, m_mreza, *m_rs);
    tisk.pf = pf;
    tisk.Naslov = Naslov->text();
    tisk.logoTekst = logo;
    tisk.SETFONT();
    tisk.PostaviSirine();
    tisk.tiskaj();
    cilj.koncaj();
    if (tiskalnik.printerState() == QPrinter::Error) {
        rv::sporocilo::pokazi(QStringLiteral("Tiskanje ni uspelo."),
                              rv::sporocilo::OK | rv::sporocilo::Kriticno, QStringLiteral("Napaka"), this);
        return;
    }
    zadnjiPdf = pot;
    close();
}

} // namespace reporting
