#pragma once
// The find dialog of the list windows: looks for a value in the grid's current
// column, in one of four directions, and leaves the grid's recordset on the row
// found. The grid and its recordset are handed to the dialog by the window that opens it.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QLabel;
class QPushButton;

namespace db
{
class Recordset;
}

class ADOFind : public QWidget
{
    Q_OBJECT
public:
    // The one find dialog of the program, loaded on first access.
    static ADOFind *instance();
    static bool loaded();
    // The list windows' find command: hands over the grid and its recordset and
    // shows the dialog; does nothing when the grid has no current column. A
    // window whose rows are saved through its own checks gives `predPremikom`:
    // each search asks it first and does not move the recordset when it says no.
    static void odpri(QAbstractItemView *tabela, db::Recordset *rs, std::function<bool()> predPremikom = {});
    // The grid and the recordset handed over last (nullptr when they went away).
    QAbstractItemView *tabela() const;
    db::Recordset *rs() const;

    QComboBox *IsciText;
    QLabel *Label1;
    QComboBox *Kriterij;
    QLabel *Label2;
    QPushButton *OK;
    QPushButton *Preklici;

    // One search with the dialog's text and direction.
    void OK_Click();
    // One Find for TEKST in field DF, skipping the current row, forward (1) or
    // backward (-1). False when the text cannot be used for that field (said to
    // the operator; the recordset has not moved).
    bool Isci(const QString &DF, const QString &TEKST, int KAM);

    // The criterion for TEKST in a field of the given type; nullopt when the
    // text cannot stand in such a criterion (it would not be one value).
    static std::optional<QString> kriterij(int adoType, const QString &DF, const QString &TEKST);
    // Caption and data field of a grid column (the field name of the recordset
    // behind the grid's model, through proxy models).
    static QString naslovStolpca(const QAbstractItemView *tabela, int stolpec);
    static QString poljeStolpca(const QAbstractItemView *tabela, int stolpec);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    explicit ADOFind(QWidget *parent = nullptr);
    void aktiviran();
    void zapomniIskaniNiz();
    void neuporaben(const QString &TEKST);
    int sporoci(const QString &besedilo, int gumbi, const QString &naslov);

    // Our own message box takes the activation away and gives it back; that is
    // neither the operator leaving the dialog nor a new activation.
    bool m_vSporocilu = false;
    bool m_vrnitevPoSporocilu = false;
    QString m_naslovStolpca;
    // The caller's grid and recordset: they belong to the calling window, which may close first.
    QPointer<QAbstractItemView> m_tabela;
    QPointer<db::Recordset> m_rs;
    // The calling window's check before the recordset moves; it lives while its grid does.
    std::function<bool()> m_predPremikom;
    QPointer<QAbstractItemView> m_predPremikomTabela;
    static QPointer<ADOFind> s_instance;
};
