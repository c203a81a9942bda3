#include "Tiskalniki.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace reporting
{

QStringList tiskalniki()
{
    QStringList imena = QPrinterInfo::availablePrinterNames();
    imena << QStringLiteral("PDF");
    return imena;
}

QString privzetiTiskalnik()
{
    const QString p = QPrinterInfo::defaultPrinterName();
    return p.isEmpty() ? QStringLiteral("PDF") : p;
}

bool pripraviTiskalnik(QPrinter &p, const QString &ime, bool lezece, double palcev, QString &datoteka,
                       const QString &predlog, QWidget *parent)
{
    if (ime == u"PDF") {
        if (datoteka.isEmpty())
            datoteka = QFileDialog::getSaveFileName(parent, QStringLiteral("Shrani izpis v PDF"), predlog,
                                                    QStringLiteral("PDF (*.pdf)"));
        if (datoteka.isEmpty())
            return false;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(datoteka);
    } else {
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(ime);
    }
    p.setFullPage(true);
    QPageSize velikost(QPageSize::A4);
    if (palcev > 0) {
        const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
        velikost = QPageSize(QSizeF(a4.width(), palcev), QPageSize::Inch, QString(), QPageSize::ExactMatch);
    }
    p.setPageLayout(
        QPageLayout(velikost, lezece ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    return true;
}

} // namespace reporting
