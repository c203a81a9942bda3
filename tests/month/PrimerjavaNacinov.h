#pragma once
// The files of a month written once with the company in database files and once with it on SQL
// Server, compared byte for byte. Masked is only what two runs of the same month a few seconds apart
// legitimately write otherwise: the time a PDF says it was made, and a ZIP package's own bytes (its
// members' times), whose members are compared instead.

#include "BranjeZip.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace obanacina
{

inline QByteArray beriDatoteko(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The time a PDF says it was made, each byte of it replaced by '#'. Masked in place, so the offsets
// of the rest stay.
inline QByteArray brezCasaPdf(QByteArray b)
{
    static const QRegularExpression vzorec(QStringLiteral("/CreationDate \\(D:([^)]*)\\)"));
    // Latin-1 keeps one character per byte, so the match's offsets are the bytes'.
    const QString t = QString::fromLatin1(b);
    int najdenih = 0;
    for (auto it = vzorec.globalMatch(t); it.hasNext(); ++najdenih) {
        const auto m = it.next();
        for (qsizetype k = m.capturedStart(1); k < m.capturedEnd(1); ++k)
            b[k] = '#';
    }
    EXPECT_EQ(najdenih, 1) << "a PDF names the time it was made once";
    return b;
}

// Every file of the two folders: the same names, `stevilo` of them, and the same bytes.
inline void primerjajDatoteke(const QString &datoteke, const QString &streznik, int stevilo)
{
    const QStringList imena = QDir(datoteke).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(QDir(streznik).entryList(QDir::Files, QDir::Name), imena)
        << "the run on database files comes first in the same process";
    ASSERT_EQ(imena.size(), stevilo) << imena.join(", ").toStdString();
    for (const QString &ime : imena) {
        QByteArray a = beriDatoteko(datoteke + "/" + ime), b = beriDatoteko(streznik + "/" + ime);
        ASSERT_FALSE(a.isEmpty()) << ime.toStdString();
        if (ime.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
            a = brezCasaPdf(a);
            b = brezCasaPdf(b);
        } else if (ime.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
            a = testrep::claniPaketa(datoteke + "/" + ime);
            b = testrep::claniPaketa(streznik + "/" + ime);
        }
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        EXPECT_TRUE(a == b) << ime.toStdString() << ": first difference at byte " << i
                            << "\n  files: " << a.mid(std::max<qsizetype>(0, i - 60), 160).toStdString()
                            << "\n  server: " << b.mid(std::max<qsizetype>(0, i - 60), 160).toStdString();
    }
    std::printf("[ datoteke meseca ] %lld files compared: %s\n", static_cast<long long>(imena.size()),
                qPrintable(imena.join(", ")));
}

} // namespace obanacina
