#pragma once
// The login of a program user, when this program has users.

#include "db/Recordset.h"

#include <QDialog>

class QLineEdit;
class QCheckBox;
class QPushButton;

class frmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit frmLogin(QWidget *parent = nullptr);

    // Runs the login as the main window's loading does. Returns false when the
    // operator cancelled or the user list could not be read (the program then ends).
    bool prijava();
    // True when this program has no users: there is nothing to log in to.
    bool brezUporabnikov() const { return m_brezUporabnikov; }
    bool napakaSeznama() const { return m_napakaSeznama; }

    QLineEdit *txtUserName;
    QLineEdit *txtPassword;
    QCheckBox *Check1;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void nalozi();
    db::Recordset m_uporabniki;
    bool m_brezUporabnikov = false;
    bool m_napakaSeznama = false;
    bool m_prekinjeno = false;
};
