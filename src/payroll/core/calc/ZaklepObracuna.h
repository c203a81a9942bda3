#pragma once
// A payroll run is calculated, reversed or marked by one workstation at a time.
// The lock ends with the process that holds it, however the process ends, so a
// crash never leaves a run locked: on a database file it is a lock on a side
// file beside the database (which names the holder and since when), on SQL
// Server an application lock of the connection's session.

#include "db/PresenceLock.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db
{
class Connection;
}

namespace payroll::calc
{

// Who works on a run elsewhere, and since when.
struct ImetnikObracuna {
    QString uporabnik;
    QDateTime od;
};

class ZaklepObracuna
{
public:
    ZaklepObracuna(db::Connection &cn, const QDate &datumo);
    ~ZaklepObracuna();
    ZaklepObracuna(const ZaklepObracuna &) = delete;
    ZaklepObracuna &operator=(const ZaklepObracuna &) = delete;

    // Does not wait. False when another process holds the run (imetnik() says who)
    // or when the lock cannot be taken at all (napaka() says why).
    bool zakleni(const QString &uporabnik, const QDateTime &od);
    void spusti();
    bool zaklenjen() const { return m_zaklenjen; }
    const ImetnikObracuna &imetnik() const { return m_imetnik; }
    const QString &napaka() const { return m_napaka; }

    // The side file of a run of a database file.
    static QString datotekaZaklepa(const QString &baza, const QDate &datumo);

private:
    void preberiImetnika();

    db::Connection &m_cn;
    QDate m_datumo;
    db::PresenceLock m_datoteka;
    bool m_zaklenjen = false;
    bool m_streznik = false; // an application lock on SQL Server
    ImetnikObracuna m_imetnik;
    QString m_napaka;
};

} // namespace payroll::calc
