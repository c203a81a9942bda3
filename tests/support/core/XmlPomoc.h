#pragma once
// What the tests of the shipped XML definitions share: one element cut out as a document of
// its own, the schema check, and the comparison with a golden file (RV_NOVE_ZLATE rewrites it).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace xmlpomoc
{

inline QByteArray beri(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ni datoteke>");
}

// The element `oznaka` (with prefix) of the document, its namespace declared, written to `izhod`.
inline QString izrezi(const QString &pot, const QString &oznaka, const QString &ns, const QString &izhod)
{
    const QString t = QString::fromUtf8(beri(pot));
    const qsizetype a = t.indexOf("<" + oznaka + ">"), b = t.indexOf("</" + oznaka + ">");
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    QString del = t.mid(a, b + oznaka.size() + 3 - a);
    const QString pred = oznaka.section(':', 0, 0);
    del.replace(QRegularExpression("^<" + QRegularExpression::escape(oznaka) + ">"),
                "<" + oznaka + " xmlns:" + pred + "=\"" + ns + "\">");
    QFile o(izhod);
    EXPECT_TRUE(o.open(QIODevice::WriteOnly));
    o.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + del.toUtf8());
    return izhod;
}

// Empty when the document is valid against the schema, else xmllint's complaint.
inline QString xmllint(const QString &xsd, const QString &xml)
{
    QProcess p;
    p.start("xmllint", {"--noout", "--schema", xsd, xml});
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

inline void primerjajZlato(const QString &pot, const QString &mapa, const QString &zlato)
{
    const QString z = mapa + "/" + zlato;
    if (qEnvironmentVariableIsSet("RV_NOVE_ZLATE")) {
        QDir().mkpath(mapa);
        QFile::remove(z);
        QFile::copy(pot, z);
    }
    EXPECT_EQ(beri(pot), beri(z)) << zlato.toStdString();
}

struct Element {
    QString ns, ime, besedilo;
    int postavka;
};

// Every element with its text and the per-person item it stands in (-1 outside them).
inline QList<Element> razcleni(const QString &pot, int &postavk)
{
    QList<Element> el;
    QXmlStreamReader r(xmlpomoc::beri(pot));
    int postavka = -1;
    QString besedilo;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            besedilo.clear();
            if (r.name() == u"AnalyticalDataItem")
                ++postavka;
        } else if (t == QXmlStreamReader::Characters) {
            besedilo += r.text();
        } else if (t == QXmlStreamReader::EndElement) {
            el.append({r.namespaceUri().toString(), r.name().toString(), besedilo, postavka});
            besedilo.clear();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    postavk = postavka + 1;
    return el;
}

inline QString najdi(const QList<Element> &el, const QString &ime, int v = -1)
{
    for (const Element &e : el)
        if (e.ime == ime && (v < 0 || e.postavka == v))
            return e.besedilo;
    return QStringLiteral("<ni>");
}

} // namespace xmlpomoc
