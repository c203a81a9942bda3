#pragma once
// The partner windows driven as an operator drives them.

#include "PartnerFixture.h"
#include "RegistracijaIzpisi.h"
#include "RegistracijaPartnerji.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "Slike.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QTest>

namespace testsupport
{

class OknoFixture : public PartnerFixture
{
protected:
    void SetUp() override
    {
        PartnerFixture::SetUp();
        app::Okna::pocistiRegister();
        partners::registrirajOkna();
        reporting::registrirajTisk();
    }
    void TearDown() override
    {
        PartnerFixture::TearDown();
        app::Okna::pocistiRegister();
    }
    codelists::Sifrant &odpri(const QString &ime)
    {
        auto *w = qobject_cast<codelists::Sifrant *>(app::Okna::odpri(ime));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(testpomoc::aktivirajPriUpravitelju(w))
            << "the window manager did not activate the window";
        w->obAktivirano();
        return *w;
    }
    static QLineEdit *urejevalnik(codelists::Sifrant &w)
    {
        for (QLineEdit *e : w.Tabela->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // Puts a value into a cell the way a paste does, then presses Enter; an
    // editor that stays open (a refused change) is left with Esc.
    static void vnesi(codelists::Sifrant &w, int vrstica, int stolpec, const QString &vnos)
    {
        const int r = vrstica < 0 ? w.model()->steviloZapisov() : vrstica;
        const QModelIndex i = w.model()->index(r, stolpec);
        w.Tabela->setFocus();
        w.Tabela->setCurrentIndex(i);
        w.Tabela->edit(i);
        QLineEdit *e = urejevalnik(w);
        if (!e)
            return;
        e->selectAll();
        QApplication::clipboard()->setText(vnos);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        if (QLineEdit *odprt = urejevalnik(w))
            QTest::keyClick(odprt, Qt::Key_Escape);
        QApplication::processEvents();
    }
    static QStringList stolpecVrednosti(codelists::Sifrant &w, int k)
    {
        QStringList out;
        for (int r = 0; r < w.model()->steviloZapisov(); ++r)
            out << w.model()->index(r, k).data().toString();
        return out;
    }
    static void klikGlave(codelists::Sifrant &w, int k)
    {
        QHeaderView *h = w.Tabela->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    static void klikCelice(codelists::Sifrant &w, int r, int k)
    {
        const QRect c = w.Tabela->visualRect(w.model()->index(r, k));
        QTest::mouseClick(w.Tabela->viewport(), Qt::LeftButton, {}, c.center());
        QApplication::processEvents();
    }
    static void posnetek(QWidget &w, const QString &ime)
    {
        QDir().mkpath(testpomoc::slike());
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(testpomoc::slike() + "/" + ime + ".png"));
    }
    static void prilega(QWidget &w)
    {
        EXPECT_LE(w.frameGeometry().width(), 1024);
        EXPECT_LE(w.frameGeometry().height(), 768);
    }
};

} // namespace testsupport
