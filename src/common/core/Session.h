#pragma once
// What the program keeps for the whole run: the company's connections, its
// configuration, the user and the values windows hand each other. One object,
// so that a test builds a session for a company in a temporary folder and drops it.

#include "db/Connection.h"
#include "text/Cini.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class QTableView;
class QAbstractItemView;

namespace db
{
class Recordset;
}

namespace rv
{

class Session
{
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // The session of the running program; tests install their own with Scope.
    static Session &current();
    static bool hasCurrent();
    class Scope
    {
    public:
        explicit Scope(Session &s);
        ~Scope();

    private:
        Session *m_previous;
    };

    // Connections. cnRV and cnRVshape may be one object.
    std::shared_ptr<db::Connection> cnRV, cnRVshape, cnZub, cnPartner, cnPrenos, cnGK, cnGKshape;
    bool sqlRV = false, sqlZub = false, sqlPartner = false, sqlGK = false;

    // Configuration of the company in use.
    QString potIni, sekcijaFirme, delovniImenik, potIzpisi;
    QString iniRV, iniRVshape, iniZubsif, iniPartner, iniGK, iniGKshape, iniPrenosvp, iniDospart, iniPottelmo,
        iniM4VP, iniPrisotnost, iniStevilour, iniPripravavirmanov, iniTisk;
    bool brezIndeksa = false, osXPSP2 = false, jeVistaKbd = false, jeDopustVDnevih = false, jeEUR = false,
         evdHOV = false, jePrenosVP = false;
    int zaokrZnesek = 1, zaokrObrazec = 0;
    QString kodaPrograma = QStringLiteral("RV");

    // The user.
    QString imeUporabnika, uporabnikZapis, nivoUporabnika = QStringLiteral("00");
    qlonglong ulogKljuc = 0;

    bool napakaStiskanja = false;
    // Columns of the indexes the look-ups emulate with Find, per data source, table and index.
    QHash<QString, QString> indeksStolpci;
    // The report definition held in memory while the report engine prints, and its path.
    Cini tiskIni;
    QString tiskIniPot;

    // Handed between windows.
    QFont pisavaKuverte;
    QString zipEDavki;

    // Closes every connection object once (cnRV may be cnRVshape).
    void closeConnections();
};

} // namespace rv
