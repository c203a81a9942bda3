#pragma once
// The income files' company for the window tests, with typing into a list window's grid.

#include "AppFixture.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "annual/DohodninaNa.h"
#include "db/Connection.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace dohtest
{

class DohodninaFixture : public DohodninaNa<testsupport::AppFixture>
{
protected:
    // The open cell editor of a list window's grid.
    QLineEdit *urejevalnik(codelists::Sifrant *w)
    {
        for (QLineEdit *e : w->Tabela->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // A cell typed into as an operator does, ended with Enter.
    void vnesi(codelists::Sifrant *w, int vrstica, int stolpec, const QString &t)
    {
        const QModelIndex i = w->model()->index(vrstica, stolpec);
        w->Tabela->setFocus();
        w->Tabela->setCurrentIndex(i);
        w->Tabela->edit(i);
        QLineEdit *e = urejevalnik(w);
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
    }
};

} // namespace dohtest
