#pragma once
// A shipped report printed through the report window to a PDF file in build/screenshots/,
// its pages read back with pdftotext.

#include "Okna.h"
#include "ParametriTiska.h"
#include "PdfStrani.h"
#include "Slike.h"
#include "frmOTISK.h"
#include "frmTISK.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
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

// The list the open grid print was handed, printed to build/screenshots/<ime>.pdf; its text. The grid
// print is closed afterwards.
inline QString natisniMrezoVPdf(const QString &ime)
{
    // The print may close the window, and the window deletes itself.
    QPointer<reporting::frmTISK> tisk =
        qobject_cast<reporting::frmTISK *>(app::Okna::odprto(QStringLiteral("frmTISK")));
    if (!tisk) {
        ADD_FAILURE() << "the grid print is not open";
        return {};
    }
    QDir().mkpath(testpomoc::slike());
    const QString pdf = testpomoc::slike() + "/" + ime + ".pdf";
    QFile::remove(pdf);
    reporting::frmTISK::izbiraPdf() = [pdf](QWidget *, const QString &) { return pdf; };
    tisk->Comboprt->setCurrentIndex(tisk->Comboprt->findText(reporting::frmTISK::PdfVnos));
    QTest::mouseClick(tisk->Commandtisk, Qt::LeftButton);
    QApplication::processEvents();
    reporting::frmTISK::izbiraPdf() = nullptr;
    if (tisk && tisk->isVisible())
        tisk->close();
    QApplication::processEvents();
    return testpomoc::stranePdf(pdf).join(u'\f');
}

// Each of `deli` stands in the printed text after the one before it.
inline void preveriVrstniRed(const QString &besedilo, const QStringList &deli)
{
    qsizetype prej = -1;
    for (const QString &d : deli) {
        const qsizetype i = besedilo.indexOf(d, prej + 1);
        EXPECT_GT(i, prej) << d.toStdString() << " in its place:\n" << besedilo.toStdString();
        prej = std::max(i, prej);
    }
}

} // namespace tiskpomoc
