#include "frmLogin.h"

#include "Paths.h"
#include "Prijava.h"
#include "Session.h"
#include "db/DbError.h"
#include "db/zub_najdi.h"
#include "text/RWINI1.h"
#include "ui/Sporocilo.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString kTosreg = QStringLiteral("TOSREG");
const QString kNaslov = QStringLiteral("Prijava");
} // namespace

frmLogin::frmLogin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(kNaslov);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    Check1 = new QCheckBox(QStringLiteral("&Shrani geslo"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    cmdOK = new QPushButton(QStringLiteral("&Vredu"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Prekliči"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *form = new QFormLayout;
    auto *l1 = new QLabel(QStringLiteral("&Uporabnik:"), this);
    l1->setBuddy(txtUserName);
    auto *l2 = new QLabel(QStringLiteral("&Geslo:"), this);
    l2->setBuddy(txtPassword);
    form->addRow(l1, txtUserName);
    form->addRow(l2, txtPassword);
    form->addRow(QString(), Check1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    txtUserName->setMinimumWidth(200);
    setFixedSize(sizeHint());

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    nalozi();
}

void frmLogin::nalozi()
{
    rv::Session &s = rv::Session::current();
    try {
        m_uporabniki.open(QStringLiteral("Select * from uporabniki where tip=? "), s.cnZub.get(),
                          db::adLockOptimistic, db::adCmdText, {s.kodaPrograma});
        m_brezUporabnikov = m_uporabniki.eof();
    } catch (const db::DbError &e) {
        // A list that cannot be read must not let anyone in with every right.
        m_napakaSeznama = true;
        rv::sporocilo::pokazi(
            QStringLiteral("Seznama uporabnikov ni mogoče prebrati, zato prijava ni mogoča.\r") +
                rv::sporocilo::opisNapake(e.description()),
            rv::sporocilo::Kriticno, kNaslov, this);
        return;
    }
    if (RWINI1::citajIni(QStringLiteral("PRIJAVA"), QStringLiteral("SHRANI"), kTosreg) ==
        QLatin1String("DA")) {
        txtUserName->setText(
            RWINI1::citajIni(QStringLiteral("PRIJAVA"), QStringLiteral("UPORABNIK"), kTosreg));
    } else {
        Check1->setChecked(false);
    }
}

bool frmLogin::prijava()
{
    if (m_napakaSeznama)
        return false;
    if (m_brezUporabnikov)
        return true;
    if (!txtUserName->text().isEmpty())
        txtPassword->setFocus();
    return exec() == QDialog::Accepted && !m_prekinjeno;
}

void frmLogin::cmdOK_Click()
{
    const QString ime = txtUserName->text();
    if (QString::compare(ime, QStringLiteral(" ")) <= 0) {
        rv::sporocilo::pokazi(QStringLiteral("Vpiši uporabnika!"), rv::sporocilo::OK, kNaslov, this);
        txtUserName->setFocus();
        return;
    }
    bool najden = false;
    try {
        m_uporabniki.moveFirst();
        najden = m_uporabniki.find(QStringLiteral("Uporabnik = ") + zubs::sqlVrednost(ime));
    } catch (const db::DbError &) {
        najden = false;
    }
    if (!najden) {
        rv::sporocilo::pokazi(QStringLiteral("Uporabnik ne obstaja, poskusi znova!"), rv::sporocilo::OK,
                              kNaslov, this);
        txtUserName->setFocus();
        return;
    }
    bool zastarelo = false;
    if (!app::preveriGeslo(txtPassword->text(), m_uporabniki.text(QStringLiteral("geslo")), &zastarelo)) {
        rv::sporocilo::pokazi(QStringLiteral("Napačno geslo, poskusi znova!"), rv::sporocilo::OK, kNaslov,
                              this);
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    if (zastarelo) {
        // A password found in clear is replaced by its hash at the first good login.
        try {
            m_uporabniki.setValue(QStringLiteral("geslo"), app::zgostiGeslo(txtPassword->text()));
            m_uporabniki.update();
        } catch (const db::DbError &) {
            m_uporabniki.cancelUpdate();
        }
    }
    // Only the user name is remembered; the password never leaves the login.
    const QString pot = paths::profilePath(kTosreg);
    if (Check1->isChecked()) {
        RWINI1::pisiIniNiz(QStringLiteral("Prijava"), QStringLiteral("SHRANI"), kTosreg,
                           QStringLiteral("DA"));
        RWINI1::pisiIniNiz(QStringLiteral("Prijava"), QStringLiteral("Uporabnik"), kTosreg, ime);
    } else {
        RWINI1::pisiIniNiz(QStringLiteral("Prijava"), QStringLiteral("SHRANI"), kTosreg,
                           QStringLiteral("NE"));
        RWINI1::pisiIniNiz(QStringLiteral("Prijava"), QStringLiteral("Uporabnik"), kTosreg, QString());
    }
    RWINI1::pisiIniNiz(QStringLiteral("Prijava"), QStringLiteral("GESLO"), kTosreg, QString());
    QFile::setPermissions(pot, QFile::ReadOwner | QFile::WriteOwner);
    zub::nastaviPravice(m_uporabniki.text(QStringLiteral("nivo")));
    rv::Session::current().imeUporabnika = ime;
    accept();
}

void frmLogin::cmdCancel_Click()
{
    m_prekinjeno = true;
    reject();
}
