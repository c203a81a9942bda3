#pragma once
// A shipped report printed through the report window to a PDF file in build/screenshots/,
// its pages read back with pdftotext.

#include "ParametriTiska.h"
#include "Slike.h"
#include "frmOTISK.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tiskpomoc
{

// The report the report window shows, printed to build/screenshots/<ime>.pdf; its text.
inline QString natisniOdprtoVPdf(const QString &ime)
{
    reporting::frmOTISK &o = testpomoc::tisk();
    EXPECT_TRUE(o.nalozeno()) << ime.toStdString();
    o.Comboprt->setCurrentIndex(o.Comboprt->findText("PDF"));
    QDir().mkpath(testpomoc::slike());
    o.datotekaPdf = testpomoc::slike() + "/" + ime + ".pdf";
    QFile::remove(o.datotekaPdf);
    QTest::mouseClick(o.Commandtisk, Qt::LeftButton);
    QProcess t;
    t.start("pdftotext", {"-layout", o.datotekaPdf, "-"});
    EXPECT_TRUE(t.waitForFinished(30000));
    if (o.isVisible())
        o.close();
    return QString::fromUtf8(t.readAllStandardOutput());
}

inline QString natisniVPdf(const QString &ime, db::Recordset *rs0, const QVariantList &par)
{
    // The record stays the caller's.
    testpomoc::tiskaj(
        reporting::frmOTISK::Vhod{ime, par, std::shared_ptr<db::Recordset>(std::shared_ptr<void>(), rs0)});
    return natisniOdprtoVPdf(ime);
}

} // namespace tiskpomoc
