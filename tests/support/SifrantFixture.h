#pragma once
// A company made from the shipped templates in a temporary folder, with the
// message service answering OK, and helpers that type into a list's grid as
// an operator would.

#include "MrezaSifranta.h"
#include "Okna.h"
#include "Paths.h"
#include "Session.h"
#include "Seznami.h"
#include "Sifrant.h"
#include "SifrantModel.h"
#include "Slike.h"
#include "TempCompany.h"
#include "TestPomoc.h"
#include "db/Connection.h"
#include "ui/Sporocilo.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport
{

namespace sp = rv::sporocilo;

class SifrantFixture : public PodjetjeIzPredlogTest
{
protected:
    void TearDown() override
    {
        okno.reset();
        app::Okna::zapriVse();
        PodjetjeIzPredlogTest::TearDown();
    }
    db::Connection &cn(const QString &baza = "RV")
    {
        return baza == "Z" ? *session.cnZub : baza == "R" ? *session.cnPartner : *session.cnRV;
    }
    void izvedi(const QString &baza, const QString &sql)
    {
        for (const QString &s : sql.split(';', Qt::SkipEmptyParts))
            if (!s.trimmed().isEmpty())
                naDatoteki(cn(baza)).execute(s);
    }
    codelists::Sifrant &odpri(const QString &ime)
    {
        okno.reset(codelists::ustvariSeznam(ime));
        okno->setAttribute(Qt::WA_DeleteOnClose, false);
        // The operator types once the window manager has given the list the keys.
        EXPECT_TRUE(testpomoc::pokaziAktivno(okno.get())) << "the window manager did not activate the list";
        return *okno;
    }
    QLineEdit *urejevalnik() { return urejevalnikMreze(*okno); }
    // Puts a value into a cell the way a paste does (see vnesiVMrezo).
    void vnesi(int vrstica, int stolpec, const QString &vnos) { vnesiVMrezo(*okno, vrstica, stolpec, vnos); }
    // Types keys into a cell one by one.
    QString tipkaj(int vrstica, int stolpec, const QString &tipke)
    {
        return tipkajVMrezo(*okno, vrstica, stolpec, tipke);
    }
    QString sporocila() const { return testpomoc::sporocilaZNaslovi(); }
    // Clicks a cell of the grid as an operator does.
    void klikni(int vrstica, int stolpec)
    {
        const QRect r = okno->Tabela->visualRect(okno->model()->index(vrstica, stolpec));
        QTest::mouseClick(okno->Tabela->viewport(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    }
    // Keys typed into the current cell: the first opens its editor.
    void tipke(const QString &t)
    {
        QTest::keyClick(okno->Tabela, t.at(0).toLatin1());
        QTest::keyClicks(testpomoc::kamTipke(), t.mid(1));
        QApplication::processEvents();
    }
    void posnetek(const QString &ime)
    {
        QDir().mkpath(testpomoc::slike());
        QApplication::processEvents();
        EXPECT_TRUE(okno->grab().save(testpomoc::slike() + "/" + ime + ".png"));
    }

    std::unique_ptr<codelists::Sifrant> okno;
};

} // namespace testsupport
