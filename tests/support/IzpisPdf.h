#pragma once
// A shipped report definition printed straight to a PDF file with the given
// parameters, read back page by page through pdftotext. For the suites that link the
// report engine.

#include "Izpis.h"
#include "PdfStrani.h"
#include "Risanje.h"
#include "Session.h"
#include "Tiskalniki.h"
#include "db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace testpomoc
{

// `ime` from the program's report folder with `par`; the PDF is kept as `pdf`. Empty when nothing printed.
inline QStringList izpisVPdf(rv::Session &session, const QString &ime, const QVariantList &par,
                             const QString &delovni, const QString &pdf, db::Recordset *rs0 = nullptr)
{
    session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    session.delovniImenik = delovni + "/";
    reporting::Izpis izpis(session);
    izpis.PAR = par;
    izpis.ImeIzpisa = ime;
    izpis.nastaviDefinicijo(session.potIzpisi + ime + ".INI");
    izpis.naloziMaticni();
    izpis.Vsaknasvojostran = true;
    izpis.Rs0 = std::shared_ptr<db::Recordset>(std::shared_ptr<void>(), rs0); // the caller's own
    izpis.okno.tiskalnik = "PDF";
    QFile::remove(pdf);
    {
        QPrinter p(QPrinter::HighResolution);
        QString pot = pdf;
        if (!reporting::pripraviTiskalnik(p, "PDF", izpis.okno.lezece, 0, pot, QString(), nullptr))
            return {};
        reporting::TiskalniCilj cilj(p);
        if (!cilj.zacni())
            return {};
        izpis.cilj = &cilj;
        izpis.vrstaIzhoda = "PRINTER";
        izpis.skalaX = izpis.skalaY = 1;
        // A print that reports an error fails the test, whatever pages it left.
        const auto izid = izpis.tiskobr();
        if (izid.napaka)
            ADD_FAILURE() << qPrintable(ime + ": " + izid.opis);
        cilj.koncaj();
        izpis.cilj = nullptr;
    }
    return stranePdf(pdf);
}

// One line of a printed page as pdftotext places its words: each word with its
// left and right edge in points, the words from left to right.
struct VrsticaPdf {
    int stran = 0;
    double y = 0;
    struct Beseda {
        double levo, desno;
        QString besedilo;
    };
    QList<Beseda> besede;
    QString besedilo() const
    {
        QStringList t;
        for (const Beseda &b : besede)
            t << b.besedilo;
        return t.join(u' ');
    }
};

// The lines of every page of a PDF (pdftotext -bbox); words whose tops are
// within a point of each other stand on one line.
inline QList<VrsticaPdf> vrsticePdf(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                       "xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>");
    QList<VrsticaPdf> vrstice;
    int stran = -1;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++stran;
            continue;
        }
        QString t = m.captured(4);
        t.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        const double y = m.captured(2).toDouble();
        VrsticaPdf *v = nullptr;
        for (VrsticaPdf &k : vrstice)
            if (k.stran == stran && std::abs(k.y - y) < 1.0)
                v = &k;
        if (!v) {
            vrstice.append(VrsticaPdf{stran, y, {}});
            v = &vrstice.last();
        }
        v->besede.append({m.captured(1).toDouble(), m.captured(3).toDouble(), t});
    }
    for (VrsticaPdf &v : vrstice)
        std::sort(v.besede.begin(), v.besede.end(),
                  [](const VrsticaPdf::Beseda &a, const VrsticaPdf::Beseda &b) { return a.levo < b.levo; });
    std::sort(vrstice.begin(), vrstice.end(), [](const VrsticaPdf &a, const VrsticaPdf &b) {
        return a.stran != b.stran ? a.stran < b.stran : a.y < b.y;
    });
    return vrstice;
}

// The first page of a PDF as a picture for the screenshots (pdftoppm).
inline bool prvaStranVSliko(const QString &pdf, const QString &png)
{
    QString osnova = png;
    if (osnova.endsWith(".png"))
        osnova.chop(4);
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "110", "-f", "1", "-l", "1", "-singlefile", pdf, osnova});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

} // namespace testpomoc
