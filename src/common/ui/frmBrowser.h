#pragma once
// The help and XML browser: shows one document (the help start page or an XML
// file just written) with an address box and the usual browser commands. The
// caption follows the loading: "Berem..." while busy, then "POROČILO V XML
// FORMATU" for an .xml starting address and "Navodila za uporabo" otherwise.

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>

class QComboBox;
class QLineEdit;
class QTimer;
class QToolBar;

// The page view: reads local files, shows XML as its text.
class BrskalnikPogled : public QTextBrowser
{
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl &name) override;
};

class frmBrowser : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmBrowser(QWidget *parent = nullptr);
    ~frmBrowser() override;

    // The one browser window of the program; closing it discards it.
    static frmBrowser &instance();

    // Path or address of the document to open; set before show().
    QString StartingAddress;

    // What the window register hands: the document to open. A new window takes it
    // before it is first shown, which opens it.
    struct Vhod {
        QString naslov;
    };
    static constexpr bool vhodPredPrikazom = true;
    void sprejmi(const Vhod &vhod);

    QToolBar *tbToolBar = nullptr;
    QWidget *picAddress = nullptr;
    QComboBox *cboAddress = nullptr;
    QLineEdit *txtIskanje = nullptr; // the find bar "Search" opens
    BrskalnikPogled *brwWebBrowser = nullptr;
    QTimer *timTimer = nullptr;

    // True from the start of a navigation until the document is shown.
    bool Busy() const { return m_nalaganje; }
    // The page's title, else the path of what is shown.
    QString LocationName() const;

    // One tick of the caption timer.
    void timTimer_Timer();
    // The toolbar's command by key: "Back", "Forward", "Stop", "Refresh", "Home", "Search".
    void tbToolBar_ButtonClick(const QString &kljuc);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void odpri(const QString &naslov);
    void nalozi();
    void brwWebBrowser_DownloadComplete();
    void postaviIskanje();
    void najdiNaStrani();

    bool m_odprto = false;
    bool m_nalaganje = false;
    QUrl m_cilj;
};
