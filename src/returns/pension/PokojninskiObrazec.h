#pragma once
// What the pension dialogs share: the keys (Esc closes, the arrows move between
// fields, Enter moves on, a typed "," is a "." in dates and names), date boxes
// that complete themselves when left, and the exchange folder of the company.

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace returns::pension
{

class PokojninskiObrazec : public QDialog
{
    Q_OBJECT
public:
    explicit PokojninskiObrazec(QWidget *parent = nullptr);

    // The date of a box, invalid when it holds none.
    static QDate datum(const QLineEdit *polje);
    // The folder of the company's `pottkdis` for the files of the authorities.
    static QString mapaPodjetja();

protected:
    // The frame "Datum Obračuna :" with its date box, or with "Od:" and "Do:" when both are asked for.
    QGroupBox *okvirDatumov(QLineEdit **od, QLineEdit **doDatuma = nullptr);
    // The frame "Vključene premije": the employees' and the company's premiums, both ticked.
    QGroupBox *okvirPremij(QCheckBox **zaposleni, QCheckBox **podjetje);
    // The action button and "&Prekliči", which closes the window, at the right.
    QHBoxLayout *vrstaGumbov(QPushButton **akcija, const QString &napis, const char *ime,
                             QPushButton **preklici);
    // Fields whose Enter moves on and whose "," becomes "."; `datumi` also complete as dates.
    void nastaviPolja(const QList<QLineEdit *> &polja, const QList<QLineEdit *> &datumi,
                      QPushButton *preklici);
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QList<QLineEdit *> m_polja, m_datumi;
    QPushButton *m_preklici = nullptr;
};

} // namespace returns::pension
