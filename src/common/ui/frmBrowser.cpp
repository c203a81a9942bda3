#include "ui/frmBrowser.h"

#include "Paths.h"
#include "text/codepages.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace
{

const QString kBerem = QStringLiteral("Berem...");
const QString kXml = QStringLiteral("POROČILO V XML FORMATU");
const QString kNavodila = QStringLiteral("Navodila za uporabo");

constexpr int kVisinaPanela = 45; // 675 twips
constexpr int kLevo = 3;          // 45 to 50 twips
constexpr int kRob = 7;           // 100 twips

bool jeHtml(const QString &pot)
{
    const QString s = QFileInfo(pot).suffix().toLower();
    return s == QLatin1String("htm") || s == QLatin1String("html");
}

// An XML file declares its encoding; the program writes UTF-8 and, for older
// returns, Windows-1250.
QString dekodiraj(const QByteArray &bajti)
{
    static const QRegularExpression kodiranje(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto m = kodiranje.match(QString::fromLatin1(bajti.left(200)));
    const QString ime = m.hasMatch() ? m.captured(1).toLower() : QString();
    if (ime == QLatin1String("windows-1250") || ime == QLatin1String("cp1250"))
        return zubs::decodeWindows1250(bajti);
    if (ime == QLatin1String("iso-8859-1"))
        return QString::fromLatin1(bajti);
    return QString::fromUtf8(bajti);
}

// An XML report written for the company, by the address the window was opened with; else the help.
bool jeXml(const QString &naslov)
{
    return naslov.size() > 3 && naslov.right(3).toUpper() == QLatin1String("XML");
}

QUrl vUrl(const QString &naslov)
{
    // "C:\RV\ZEP.htm" is a path, "file:///..." or "http://..." an address.
    static const QRegularExpression shema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    if (shema.match(naslov).hasMatch())
        return QUrl(naslov);
    return QUrl::fromLocalFile(QFileInfo(paths::host(naslov.trimmed())).absoluteFilePath());
}

} // namespace

QVariant BrskalnikPogled::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::HtmlResource && name.isLocalFile() && !jeHtml(name.toLocalFile())) {
        QFile f(name.toLocalFile());
        if (!f.open(QIODevice::ReadOnly))
            return QVariant();
        // Any other file, XML above all, is shown as the text it holds.
        return QString(QStringLiteral("<pre>") + dekodiraj(f.readAll()).toHtmlEscaped() +
                       QStringLiteral("</pre>"));
    }
    return QTextBrowser::loadResource(type, name);
}

frmBrowser::frmBrowser(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The help holds no company data, so a company switch leaves it open as it is; a report written for
    // the company does (sprejmi).
    setProperty("brezPodatkovPodjetja", true);
    // A helper window of the program: kept off the task bar.
    setWindowFlag(Qt::Tool);
    resize(800, 600);
    setWindowState(Qt::WindowMaximized);

    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tbToolBar);
    struct Gumb {
        const char *kljuc; // what the dispatch compares
        const char *napis; // what the operator reads
        const char *tema;
        QStyle::StandardPixmap slika;
    };
    // The image list of the toolbar: the desktop theme's icons, else the style's.
    const Gumb gumbi[] = {{"Back", "Nazaj", "go-previous", QStyle::SP_ArrowBack},
                          {"Forward", "Naprej", "go-next", QStyle::SP_ArrowForward},
                          {"Stop", "Ustavi", "process-stop", QStyle::SP_BrowserStop},
                          {"Refresh", "Osveži", "view-refresh", QStyle::SP_BrowserReload},
                          {"Home", "Domov", "go-home", QStyle::SP_DirHomeIcon},
                          {"Search", "Iskanje", "edit-find", QStyle::SP_FileDialogContentsView}};
    for (const Gumb &g : gumbi) {
        const QString kljuc = QString::fromLatin1(g.kljuc);
        const QString napis = QString::fromUtf8(g.napis);
        QAction *a = tbToolBar->addAction(
            QIcon::fromTheme(QString::fromLatin1(g.tema), style()->standardIcon(g.slika)), napis);
        a->setObjectName(kljuc);
        a->setToolTip(napis);
        connect(a, &QAction::triggered, this, [this, kljuc] { tbToolBar_ButtonClick(kljuc); });
    }

    auto *sredina = new QWidget(this);
    sredina->setObjectName(QStringLiteral("sredina"));
    setCentralWidget(sredina);

    picAddress = new QWidget(sredina);
    picAddress->setObjectName(QStringLiteral("picAddress"));

    cboAddress = new QComboBox(picAddress);
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    cboAddress->setEditable(true);
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    cboAddress->lineEdit()->installEventFilter(this);
    connect(cboAddress, &QComboBox::activated, this, [this](int i) {
        timTimer->start();
        odpri(cboAddress->itemText(i));
    });

    // "Search": a find bar of the page, beside the address box.
    txtIskanje = new QLineEdit(picAddress);
    txtIskanje->setObjectName(QStringLiteral("txtIskanje"));
    txtIskanje->setPlaceholderText(QStringLiteral("Iskanje po strani"));
    txtIskanje->setClearButtonEnabled(true);
    txtIskanje->hide();
    txtIskanje->installEventFilter(this);

    brwWebBrowser = new BrskalnikPogled(sredina);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    brwWebBrowser->setOpenLinks(true);
    brwWebBrowser->setOpenExternalLinks(false);
    sredina->installEventFilter(this);
    connect(brwWebBrowser, &QTextBrowser::sourceChanged, this, &frmBrowser::brwWebBrowser_DownloadComplete);

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
}

frmBrowser::~frmBrowser() = default;

frmBrowser &frmBrowser::instance()
{
    static QPointer<frmBrowser> okno;
    if (!okno)
        okno = new frmBrowser;
    return *okno;
}

void frmBrowser::sprejmi(const Vhod &vhod)
{
    StartingAddress = vhod.naslov;
    // A report of the company in use is closed when another company is opened.
    setProperty("brezPodatkovPodjetja", !jeXml(StartingAddress));
}

QString frmBrowser::LocationName() const
{
    const QString naslov = brwWebBrowser->documentTitle();
    if (!naslov.isEmpty())
        return naslov;
    const QUrl vir = brwWebBrowser->source();
    return vir.isLocalFile() ? QDir::toNativeSeparators(vir.toLocalFile()) : vir.toString();
}

void frmBrowser::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_odprto)
        return;
    m_odprto = true;
    cboAddress->setFocus();
    if (!StartingAddress.isEmpty()) {
        cboAddress->addItem(StartingAddress);
        cboAddress->setEditText(StartingAddress);
        timTimer->start();
        odpri(StartingAddress);
    }
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (!cboAddress || !brwWebBrowser)
        return QMainWindow::eventFilter(watched, event);
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        const int sirina = centralWidget()->width();
        const int visina = centralWidget()->height();
        picAddress->setGeometry(0, 0, sirina, kVisinaPanela);
        postaviIskanje();
        brwWebBrowser->setGeometry(kLevo, kVisinaPanela, qMax(0, sirina - kRob),
                                   qMax(0, visina - kVisinaPanela - kRob));
    } else if (watched == txtIskanje && event->type() == QEvent::KeyPress) {
        const int tipka = static_cast<QKeyEvent *>(event)->key();
        if (tipka == Qt::Key_Return || tipka == Qt::Key_Enter) {
            najdiNaStrani();
            return true;
        }
        if (tipka == Qt::Key_Escape) {
            txtIskanje->hide();
            postaviIskanje();
            brwWebBrowser->setFocus();
            return true;
        }
    } else if (watched == cboAddress->lineEdit() && event->type() == QEvent::KeyPress) {
        const int tipka = static_cast<QKeyEvent *>(event)->key();
        if (tipka == Qt::Key_Return || tipka == Qt::Key_Enter) {
            timTimer->start();
            odpri(cboAddress->currentText());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmBrowser::odpri(const QString &naslov)
{
    if (naslov.trimmed().isEmpty())
        return;
    m_cilj = vUrl(naslov);
    m_nalaganje = true;
    // Loading starts from the event loop, as a browser's navigation would.
    QTimer::singleShot(0, this, &frmBrowser::nalozi);
}

void frmBrowser::nalozi()
{
    if (!m_nalaganje)
        return;
    if (brwWebBrowser->source().adjusted(QUrl::RemoveFragment) == m_cilj.adjusted(QUrl::RemoveFragment))
        brwWebBrowser->reload();
    else
        brwWebBrowser->setSource(m_cilj, QTextDocument::HtmlResource);
    m_nalaganje = false;
    brwWebBrowser_DownloadComplete();
}

void frmBrowser::brwWebBrowser_DownloadComplete()
{
    setWindowTitle(LocationName());
}

void frmBrowser::timTimer_Timer()
{
    if (Busy()) {
        setWindowTitle(kBerem);
        return;
    }
    timTimer->stop();
    setWindowTitle(jeXml(StartingAddress) ? kXml : kNavodila);
}

void frmBrowser::tbToolBar_ButtonClick(const QString &kljuc)
{
    timTimer->start();
    if (kljuc == QLatin1String("Back"))
        brwWebBrowser->backward();
    else if (kljuc == QLatin1String("Forward"))
        brwWebBrowser->forward();
    else if (kljuc == QLatin1String("Refresh"))
        brwWebBrowser->reload();
    else if (kljuc == QLatin1String("Home"))
        brwWebBrowser->home();
    else if (kljuc == QLatin1String("Stop")) {
        timTimer->stop();
        m_nalaganje = false;
        setWindowTitle(LocationName());
    } else if (kljuc == QLatin1String("Search")) {
        timTimer->stop();
        txtIskanje->show();
        postaviIskanje();
        txtIskanje->setFocus();
        txtIskanje->selectAll();
    }
}

void frmBrowser::postaviIskanje()
{
    const int sirina = centralWidget()->width();
    const int visina = cboAddress->sizeHint().height();
    const int iskanje = txtIskanje->isVisible() ? qMin(240, sirina / 3) : 0;
    cboAddress->setGeometry(kLevo, 1, qMax(0, sirina - kRob - iskanje), visina);
    if (iskanje > 0)
        txtIskanje->setGeometry(sirina - kRob - iskanje + kLevo + 4, 1, iskanje - 4, visina);
}

void frmBrowser::najdiNaStrani()
{
    const QString iskano = txtIskanje->text();
    if (iskano.isEmpty())
        return;
    // From the last hit onwards, then once more from the top of the page.
    if (brwWebBrowser->find(iskano))
        return;
    QTextCursor c = brwWebBrowser->textCursor();
    c.movePosition(QTextCursor::Start);
    brwWebBrowser->setTextCursor(c);
    if (!brwWebBrowser->find(iskano))
        QApplication::beep();
}
