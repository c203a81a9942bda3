#pragma once
// The start-up window: the version, the folders in use, and once per
// installation the first run that places the databases beside the program.

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;
class QGroupBox;

class FormVizitka : public QDialog
{
    Q_OBJECT
public:
    explicit FormVizitka(QWidget *parent = nullptr);
    ~FormVizitka() override;
    static FormVizitka *instance();

    // The first-run installation; returns the problems met (empty when none).
    QStringList prvic();
    // Points the payroll database's linked tables at the files in the program folder.
    void Setlink();

    // The command line the main window's loading reads its INI name from.
    QString ukaznaVrstica;
    // After the first run: loads the main window (the timer does this at start).
    void Timer1_Timer();

    QLabel *ImePrograma;
    QLabel *Label3;
    QGroupBox *Frame1;
    QLabel *lapppath;
    QLabel *Ldeldir;
    QLabel *linip;
    QLabel *Llink;
    QTimer *Timer1;
    QPushButton *OK;

signals:
    // The main window is loaded and shown (false: the program ended while loading).
    void nalozeno(bool ok);

protected:
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;

private:
    void aktiviraj();
};
