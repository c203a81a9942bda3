#pragma once
// The schema upgrade: a template database that a new version brings ("RV.upg",
// "partner.upg", "zubsif.upg", "GK.upg" in the working folder) takes every row of
// the live database and then takes its place; the live file is kept as ".OLD".

#include "db/Connection.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace db
{
class PresenceLock;
}

class FRMupg : public QDialog
{
    Q_OBJECT
public:
    explicit FRMupg(QWidget *parent = nullptr);
    ~FRMupg() override;

    // Set by the caller before showing the window: the template's file name in the
    // working folder, and the connection of the database to upgrade (released on unload).
    QString IMEDAT;
    std::shared_ptr<db::Connection> cn;

    // Performs the upgrade; failures are shown, and the databases stay as they were.
    void upgrade();

    // Working name of the template: trimmed, last four characters dropped, "UPG.MDB" added.
    static QString delovnoIme(const QString &imedat);
    // The kept old file: the live file's last four characters replaced by ".OLD",
    // the file name part in capitals.
    static QString staroIme(const QString &zivaDatoteka);

    // Steps a test can make fail by throwing db::DbError; `ime` is the table for Tabela.
    enum class Korak { Tabela, Povezave, Zamenjava };
    std::function<void(Korak, const QString &ime)> obKoraku;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Lbstatus = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void status(const QString &besedilo);
    void korak(Korak k, const QString &ime = QString());
    QString odpriIzkljucno(const QString &cs, db::PresenceLock &zaklep);
    void posodobi(const QString &zivaDatoteka);
    void napolniKopijo(const QString &predloga, const QString &w, const QString &zivaDatoteka);
    void prenesiTabele(const QStringList &povezave);
    void prenesiPovezave();
    void zamenjaj(const QString &w, const QString &zivaDatoteka, const QString &staro,
                  const QString &staroNovo);
};

namespace app
{
// What the opening of a company does for each template found: loads the window,
// sets its two members and shows it modally.
void pokaziPosodobitev(const QString &imedat, std::shared_ptr<db::Connection> cn, QWidget *parent = nullptr);
} // namespace app
