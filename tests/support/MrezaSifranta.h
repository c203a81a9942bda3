#pragma once
// Typing into a code list's grid as an operator does: a value pasted into a cell, or keys typed one by one.

#include "Sifrant.h"
#include "SifrantModel.h"

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace testsupport
{

// The grid's open cell editor; null when none is open.
inline QLineEdit *urejevalnikMreze(codelists::Sifrant &w)
{
    for (QLineEdit *e : w.Tabela->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Puts a value into a cell (row -1: the new row) the way a paste does, then presses Enter; an editor
// that stays open (a refused change) is left with Esc. `kaj` names the cell in a failure.
inline void vnesiVMrezo(codelists::Sifrant &w, int vrstica, int stolpec, const QString &vnos,
                        const std::string &kaj = {})
{
    const int r = vrstica < 0 ? w.model()->steviloZapisov() : vrstica;
    const QModelIndex i = w.model()->index(r, stolpec);
    w.Tabela->setFocus();
    w.Tabela->setCurrentIndex(i);
    w.Tabela->edit(i);
    QLineEdit *e = urejevalnikMreze(w);
    ASSERT_NE(e, nullptr) << kaj;
    e->selectAll();
    if (vnos.isEmpty()) {
        QTest::keyClick(e, Qt::Key_Backspace);
    } else {
        QApplication::clipboard()->setText(vnos);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    }
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    if (QLineEdit *odprt = urejevalnikMreze(w))
        QTest::keyClick(odprt, Qt::Key_Escape);
    QApplication::processEvents();
}

// Types keys into a cell one by one and gives back what its editor shows, then leaves it with Esc.
inline QString tipkajVMrezo(codelists::Sifrant &w, int vrstica, int stolpec, const QString &tipke)
{
    const int r = vrstica < 0 ? w.model()->steviloZapisov() : vrstica;
    const QModelIndex i = w.model()->index(r, stolpec);
    w.Tabela->setCurrentIndex(i);
    w.Tabela->edit(i);
    QLineEdit *e = urejevalnikMreze(w);
    if (!e)
        return QStringLiteral("<ni urejevalnika>");
    e->selectAll();
    QTest::keyClicks(e, tipke);
    const QString t = e->text();
    QTest::keyClick(e, Qt::Key_Escape);
    QApplication::processEvents();
    return t;
}

// Clicks a cell as the operator does (which gives up a row marked at its selector).
inline void klikniCelico(codelists::Sifrant &w, int vrstica, int stolpec)
{
    const QRect r = w.Tabela->visualRect(w.model()->index(vrstica, stolpec));
    QTest::mouseClick(w.Tabela->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

// Marks a row at its selector (the grid's row header) with a click.
inline void oznaciVrstico(codelists::Sifrant &w, int vrstica)
{
    QHeaderView *h = w.Tabela->verticalHeader();
    QTest::mouseClick(
        h->viewport(), Qt::LeftButton, {},
        QPoint(h->width() / 2, h->sectionViewportPosition(vrstica) + h->sectionSize(vrstica) / 2));
    QApplication::processEvents();
}

// Whether a row is drawn highlighted, as a row marked at its selector is.
inline bool vrsticaOznacena(codelists::Sifrant &w, int vrstica)
{
    return w.model()->index(vrstica, 0).data(Qt::BackgroundRole).value<QBrush>() ==
           QApplication::palette().brush(QPalette::Highlight);
}

// Delete pressed where the focus stands.
inline void pritisniDelete()
{
    // The key goes where the focus is, which a window has only once it is active: on a real window
    // system, when the window manager has made it so. Without a focus the key has nowhere to go.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }))
        << "no widget has the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QApplication::processEvents();
}

} // namespace testsupport
