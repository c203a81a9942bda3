#pragma once
// The dialer's settings (KLIC.INI) and its modem command file (MODEM.DEF):
// one object that lives as long as the program, so that the values outlive a
// closed dialer window, read and written without any window.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace partners
{

// One command of MODEM.DEF.
struct UkazModema {
    QString ime;        // upper case
    QString ukaz;       // sent with a CR appended
    QString odziv;      // the reply that, besides "OK" and "VCON", counts as success
    qint16 cakanje = 0; // tenths of a second
    bool operator==(const UkazModema &) const = default;
};

struct NastavitveKlica {
    // KLIC.INI
    qint16 MPORT = 0;
    QString MFTIP;
    QString Klic_indir, Klic_outdir, Klic_lokalno, Klic_omrezna, Klic_mednarodna;
    qint16 Klic_ponovitev = 0, Klic_prekinitev = 0, Klic_ponovni = 30;
    QString Klic_nacin = QStringLiteral("P");
    QString Klic_maxcas = QStringLiteral("60"), Klic_autoplay = QStringLiteral("1");
    qint16 Klic_vcakaj = 0, Klic_iotel = 0, Klic_iorec = 0, Klic_pokazi = 0, Klic_zvok = 0;
    // Kept and written nowhere else; they steer nothing.
    QString Klic_defmodem, Mime;

    // MODEM.DEF
    bool M_DEBUG = false;
    QString Dial_suffix;
    QByteArray Mplaystop, Mrecstop;
    static constexpr int najvecUkazov = 100;
    QList<UkazModema> UKAZI; // entries 1..stUkazov are UKAZI[0..stUkazov-1]
    int stUkazov() const { return int(UKAZI.size()); }

    // The index (1-based) under which a name is stored: the first exact match,
    // otherwise a new entry, or entry 100 again when the table is full.
    int INDUKAZ(const QString &TUKAZ);
    // The command of that exact name, or nullptr.
    const UkazModema *ukaz(const QString &ime) const;
};

// The one settings object of the program.
NastavitveKlica &nastavitveKlica();

// The per-installation folder "C:\ktesvel\" on this host; tests point it elsewhere.
QString mapaKtesvel();
void nastaviMapoKtesvel(const QString &mapa);
// "C:\ktesvel\klic.ini" when it exists, else KLIC.INI in the program folder.
QString datotekaKlic();
// "MODEM.DEF" from the per-installation folder when there, else from the program folder.
QString datotekaModem();

// The line reader shared by both files.
QString brezKomentarja(const QString &vrstica);
// The key in upper case; the line keeps the value.
QString vzemiKljuc(QString &vrstica);
// The next field of a value; the value keeps what follows.
QString vzemiPolje(QString &vrednost);
// The leading decimal number of a text, blanks ignored; no number is 0.
double vrednostStevila(const QString &besedilo);
// That number rounded half to even; nothing when it leaves the 16-bit range.
std::optional<qint16> celo16(const QString &besedilo);

// The text after "NAPAKA MED ČITANJEM INICIALIZACIJSKE DATOTEKE" when reading
// stopped; nothing when the file was read to its end or is missing.
using NapakaBranja = std::optional<QString>;
// Defaults, then every line of the settings file.
NapakaBranja citajNastavitve(NastavitveKlica &n);
NapakaBranja vpisiNastavitev(NastavitveKlica &n, const QString &kljuc, const QString &vrednost);
// The command table and the members the command file sets.
NapakaBranja odpriModem(NastavitveKlica &n, const QString &ime = QStringLiteral("MODEM.DEF"));
NapakaBranja citajModem(NastavitveKlica &n, const QByteArray &vsebina, const QString &pot);

// The whole settings file, through a temporary file so that a failed write
// leaves the earlier file as it was; false when it could not be written.
bool shrani_ini(const NastavitveKlica &n, const QString &datoteka);
QByteArray vsebinaKlicIni(const NastavitveKlica &n);

inline const QString napakaCitanja = QStringLiteral("NAPAKA MED ČITANJEM INICIALIZACIJSKE DATOTEKE");

} // namespace partners
