#pragma once
// What the tests of the shipped XML definitions share: one element cut out as a document of
// its own, the schema check, and the comparison with a golden file (RV_NOVE_ZLATE rewrites it).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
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

} // namespace xmlpomoc
