#pragma once
// The main window: the way into every window of the program, the company in
// use and its switch, and the loading that sets up the whole run.

#include "Konfiguracija.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QFrame;

namespace db
{
class Connection;
}

class AKazalo : public QMainWindow
{
    Q_OBJECT
public:
    explicit AKazalo(QWidget *parent = nullptr);
    ~AKazalo() override;

    static AKazalo *instance();
    // The company data were saved under a new name: the caption follows it at once.
    void novoImePodjetja(const QString &ime);

    // The loading of the main window (after the start-up window's first run).
    // Returns false when the program ended during it (login cancelled).
    bool nalozi(const QString &ukaznaVrstica);
    // Reads the company in use, opens its databases, offers pending upgrades,
    // settles the currency and, after the first login, writes a usage-log row.
    // Throws db::DbError when a step up to the upgrades fails.
    void odpribaze();
    // The company switch of menu entry n; false when the company could not be
    // opened (the previous one is open again, or none when that fails too), or
    // when an open window kept its unsaved input (nothing was switched).
    bool izberiPodjetje(int n);
    // Runs the command of a menu entry by its control name.
    void izvedi(const QString &kontrola);
    // Applies a rights level to the menu.
    void uporabiPravice(const QString &nivo);
    // Runs the repeat button.
    void PISIGUMB_Click();

    QAction *akcija(const QString &kontrola) const;
    QAction *mnufirma(int n) const { return m_mnufirma[size_t(n)]; }
    QPushButton *pisigumb() const { return PISIGUMB; }
    QLabel *labelarh() const { return Labelarh; }
    // A company is open: its databases opened, entries usable.
    bool jePodjetjeOdprto() const { return m_podjetjeOdprto; }
    QString programskaMapa() const;

    // A pending upgrade template found in the working folder: shows the upgrade
    // window modally for that connection. Set by the upgrade's own code.
    static void
    nastaviPosodobitev(std::function<void(const QString &imedat, std::shared_ptr<db::Connection> cn)> fn);

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void zgradiMeni();
    void osveziOmogocenost();
    void odpriOkno(const QString &kontrola, const QString &okno);
    void poisciPosodobitve();
    void prikaziPodjetje(const app::PrikazPodjetja &p);
    // Whether the company in use is open; a closed one leaves only the company
    // entries, help and exit usable and says so on the window's face.
    void oznaciPodjetje(bool odprto);
    static bool brezPodjetjaNaVoljo(const QString &kontrola);

    QHash<QString, QAction *> m_akcije;
    QHash<QString, QString> m_okna;     // control -> window
    QSet<QString> m_ponovi;             // report commands
    QSet<QString> m_onemogocenoPravila; // disabled by the company's settings
    QSet<QString> m_onemogocenoPravice; // disabled by the rights level
    std::array<QAction *, 51> m_mnufirma{};
    QAction *crta1 = nullptr;
    QAction *crta = nullptr;
    QPushButton *Command1[3] = {nullptr, nullptr, nullptr};
    QPushButton *PISIGUMB = nullptr;
    QLabel *Labelarh = nullptr;
    QFrame *Line1 = nullptr;
    QLabel *lblNiPodjetja = nullptr;
    bool m_meniPodjetijViden = false;
    bool m_podjetjeOdprto = true; // until an opening fails
    QString m_napisPodjetja;
};
