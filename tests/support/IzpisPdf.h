#pragma once
// A shipped report definition printed straight to a PDF file with the session's
// PAR, read back page by page through pdftotext. For the suites that link the
// report engine.

#include "Izpis.h"
#include "Risanje.h"
#include "Session.h"
#include "Tiskalniki.h"
#include "db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace testpomoc
{

// `ime` from the program's report folder; the PDF is kept as `pdf`. Empty when nothing printed.
inline QStringList izpisVPdf(rv::Session &session, const QString &ime, const QString &delovni,
                             const QString &pdf, db::Recordset *rs0 = nullptr)
{
    session.potIzpisi = QStringLiteral(RV_PROGRAM_DIR) + "/";
    session.delovniImenik = delovni + "/";
    reporting::Izpis izpis(session);
    izpis.ImeIzpisa = ime;
    izpis.nastaviDefinicijo(session.potIzpisi + ime + ".INI");
    izpis.naloziMaticni();
    izpis.Vsaknasvojostran = true;
    izpis.Rs0 = rs0;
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
    QProcess pt;
    pt.start("pdftotext", {"-layout", pdf, "-"});
    if (!pt.waitForFinished(30000))
        return {};
    QStringList strani = QString::fromUtf8(pt.readAllStandardOutput()).split(u'\f');
    if (!strani.isEmpty() && strani.back().trimmed().isEmpty())
        strani.removeLast();
    return strani;
}

} // namespace testpomoc
