#pragma once
// Typing into a code list's grid as an operator does: a value pasted into a cell, or keys typed one by one.

#include "Sifrant.h"
#include "SifrantModel.h"
#include "TestPomoc.h"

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

// How the operator enters a cell before typing into it.
enum class Vstop {
    Klik,         // a click into it
    KlikTrenutne, // a click into it while it is the current cell already (as a stored row leaves the new one)
    Tab,          // Tab from the cell before it that takes typing
    Enter,        // Enter from that cell
};

// Enters a cell (row -1: the new row) the way `vstop` says and types `tipke` as fast as an operator types,
// no event handled between two keys; gives back what the cell's editor shows then ("<ni urejevalnika>"
// when the keys opened none, "<drugje: ...>" when another cell took them) and leaves it with Esc.
inline QString vstopiInTipkaj(codelists::Sifrant &w, int vrstica, int stolpec, Vstop vstop,
                              const QString &tipke)
{
    const int r = vrstica < 0 ? w.model()->steviloZapisov() : vrstica;
    const QModelIndex cilj = w.model()->index(r, stolpec);
    auto klik = [&w](const QModelIndex &i) {
        QTest::mouseClick(w.Tabela->viewport(), Qt::LeftButton, {}, w.Tabela->visualRect(i).center());
        QApplication::processEvents();
    };
    switch (vstop) {
    case Vstop::Klik:
        klik(cilj);
        break;
    case Vstop::KlikTrenutne:
        w.Tabela->setFocus();
        w.Tabela->setCurrentIndex(cilj);
        QApplication::processEvents();
        klik(cilj);
        break;
    case Vstop::Tab:
    case Vstop::Enter: {
        const QHeaderView *h = w.Tabela->horizontalHeader();
        QModelIndex prej;
        for (int v = h->visualIndex(stolpec) - 1; v >= 0 && !prej.isValid(); --v) {
            const QModelIndex i = cilj.siblingAtColumn(h->logicalIndex(v));
            if (!h->isSectionHidden(i.column()) && (i.flags() & Qt::ItemIsEditable))
                prej = i;
        }
        if (!prej.isValid())
            return QStringLiteral("<ni celice pred njo>");
        klik(prej);
        QTest::keyClick(testpomoc::kamTipke(), vstop == Vstop::Tab ? Qt::Key_Tab : Qt::Key_Return);
        QApplication::processEvents();
        break;
    }
    }
    for (QChar c : tipke)
        QTest::keyClick(testpomoc::kamTipke(), c.toLatin1());
    QApplication::processEvents();
    auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QString t;
    if (w.Tabela->currentIndex() != cilj)
        t = QStringLiteral("<drugje: %1>").arg(w.Tabela->currentIndex().column());
    else if (!e || !w.Tabela->viewport()->isAncestorOf(e))
        t = QStringLiteral("<ni urejevalnika>");
    else
        t = e->text();
    for (int i = 0; i < 2; ++i)
        if (QLineEdit *odprt = urejevalnikMreze(w)) {
            QTest::keyClick(odprt, Qt::Key_Escape);
            QApplication::processEvents();
        }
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
    QTest::keyClick(testpomoc::kamTipke(), Qt::Key_Delete);
    QApplication::processEvents();
}

} // namespace testsupport
