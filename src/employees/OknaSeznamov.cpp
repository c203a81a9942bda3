#include "OknaSeznamov.h"

#include "PregledniSeznam.h"
#include "Session.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "ui/GridR.h"

#include <QChildEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace employees
{

QGroupBox *okvirVrste(const QString &ime, const QString &naslov, QHBoxLayout **vrsta)
{
    QGroupBox *f = okvirVrste(naslov, ime.toLatin1().constData());
    *vrsta = static_cast<QHBoxLayout *>(f->layout());
    return f;
}

LookupCombo *izbirnoPolje(QWidget *stars, const QString &ime, int sirina, QObject *filter)
{
    auto *c = new LookupCombo(stars);
    c->setObjectName(ime);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(sirina);
    c->lineEdit()->installEventFilter(filter);
    c->installEventFilter(filter);
    return c;
}

QVariant poljeVrstice(const codelists::Sifrant &s, int vrstica, int k, const QVariant &v, const QString &ime)
{
    const int i = s.stolpec(ime);
    if (i < 0)
        return {};
    if (i == k)
        return v.toString().isEmpty() ? QVariant() : v;
    return vrstica < 0 ? QVariant() : s.model()->vrednost(vrstica, i);
}

void pokaziVrstice(codelists::Sifrant &s, const QString &filter)
{
    try {
        s.rs()->setFilter(filter);
    } catch (const db::DbError &e) {
        s.napakaTabele(e.number(), e.description());
    }
    s.model()->osvezi();
    if (s.model()->rowCount() > 0)
        s.Tabela->setCurrentIndex(s.model()->index(0, 0));
}

std::optional<bool> dogodekCelice(codelists::Sifrant &s, QObject *filter, QObject *o, QEvent *e)
{
    if (o == s.Tabela->viewport() && e->type() == QEvent::ChildAdded) {
        static_cast<QChildEvent *>(e)->child()->installEventFilter(filter);
        return false;
    }
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(o) &&
        static_cast<QWidget *>(o)->parentWidget() == s.Tabela->viewport()) {
        const int k = s.Tabela->currentIndex().column();
        if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Down && s.opis(k) && s.opis(k)->gumb) {
            // The picker reads its list: a command of the list, as its button is.
            if (const codelists::Sifrant::Ukaz ukaz = s.zacniUkaz())
                s.razsiritev()->gumbCelice(s, k);
            return true;
        }
        return false;
    }
    return std::nullopt;
}

void zapisiSledi(db::Recordset &rs, bool nova)
{
    const rv::Session &s = rv::Session::current();
    const QDateTime sedaj = QDateTime::currentDateTime();
    if (nova) {
        rs.setValue(QStringLiteral("vneseluporabnik"), s.uporabnikZapis);
        rs.setValue(QStringLiteral("datum_vnosa"), sedaj);
    }
    rs.setValue(QStringLiteral("uporabnik"), s.uporabnikZapis);
    rs.setValue(QStringLiteral("datum_spremembe"), sedaj);
}

} // namespace employees
