#pragma once
// The range frame of the parameter windows: a from and a to code box with the names of what they
// hold (employees, cost centres), checked on leaving each box by the rules of rv::ui::preveriObsegKod.
// Windows that lay out their own pair of boxes check them by the same rules through ObsegKod.

#include "db/Recordset.h"

#include <QGroupBox>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace db
{
class Connection;
}

namespace rv::ui
{

// The rules of a from and a to code box and their name labels: a blank from clears and locks
// the to box, a code must be known (its name is shown), the to code may not come before the from.
class ObsegKod
{
public:
    // The name of a code, or nullopt when the code is unknown (or cannot be looked up).
    using Naziv = std::function<std::optional<QString>(const QString &)>;

    ObsegKod() = default;
    ObsegKod(std::array<QComboBox *, 2> box, std::array<QLabel *, 2> naziv, Naziv iskanje);

    // Leaving box i: false keeps the focus there. A box that lost the focus only because the other
    // refused and takes it back is not checked: it had the focus in passing, and refusing too would
    // bounce the focus between the two for ever.
    bool preveri(int i) const;
    // Both boxes checked again before an action (window memory fills them without leaving them);
    // the first that fails beeps and takes the focus. `samoOmogocena`: a disabled box is skipped.
    bool preveriOba(bool samoOmogocena = false) const;
    // The index of the box `o` is (the combo or its text field), or -1.
    int indeks(const QObject *o) const;

private:
    bool pravila(int i) const;
    void zadrzi(int i) const;

    std::array<QComboBox *, 2> m_box = {};
    std::array<QLabel *, 2> m_naziv = {};
    Naziv m_iskanje;
    // The box that holds the focus only until the other, which refused, takes it back, or -1;
    // kept by the const checks, as the windows call them from their event filters.
    mutable int m_mimo = -1;
};

// The names a window's own range boxes show, looked up in the session's files: an employee's, a
// cost centre's (none without the ledger file). A look-up that cannot run finds nothing, so the
// code is refused as unknown and the focus stays in its box.
ObsegKod::Naziv nazivZaposlenega();
ObsegKod::Naziv nazivNaloga();

class ObsegOkvir : public QGroupBox
{
public:
    // `naziv` gives the name of a code, or a null text when the code is unknown.
    ObsegOkvir(const QString &naslov, const char *imeBox, const char *imeNaziv, const QStringList &seznam,
               std::function<QString(const QString &)> naziv, QWidget *parent);

    QComboBox *box[2] = {};
    QLabel *naziv[2] = {};
    // True while leaving a box must not validate it (the dialog's cancel button has the focus).
    std::function<bool()> brezPreverjanja;

    QString od() const;
    QString do_() const;
    // Validation on leaving box i: false keeps the focus there.
    bool preveri(int i);
    // Both boxes checked again before an action (window memory fills them without leaving them);
    // false puts the focus into the first that fails.
    bool preveriOba();
    // After window memory filled the boxes: the second box follows the first.
    void osvezi();
    // The pick list the boxes' drop-down (its button, Down arrow or Page Down) opens, `polje`
    // written into the box; without one the combo's own list opens.
    void nastaviSeznam(const QString &sql, const QString &polje);
    // Opens the pick list under box i.
    void izbirnik(int i);
    // Whether `o` is one of the two boxes (or their text fields).
    bool jeBox(const QObject *o) const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::function<QString(const QString &)> m_naziv;
    ObsegKod m_obseg;
    db::Recordset m_seznam;
    QString m_polje;
};

// The frame "Zaposleni:" over every employee, with the name of the one in each box
// (labels named `imeNaziv`).
ObsegOkvir *okvirZaposlenih(QWidget *parent, const char *imeNaziv = "NazivP");
// The frame "Stroškovno mesto:" over the cost centres of `cn` (none without a connection), with
// the description of the one in each box.
ObsegOkvir *okvirNalogov(QWidget *parent, db::Connection *cn);

} // namespace rv::ui
