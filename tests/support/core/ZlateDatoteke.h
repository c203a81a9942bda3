#pragma once
// The payment files' golden files: read, compared, and written anew with RV_UPDATE_GOLDEN=1.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace placilatest
{

inline QByteArray beri(const QString &pot)
{
    QFile f(pot);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void primerjajZZlatim(const QByteArray &bajti, const QString &ime)
{
    const QString pot = QStringLiteral(RV_TEST_DATA_DIR) + "/" + ime;
    if (qEnvironmentVariableIsSet("RV_UPDATE_GOLDEN")) {
        QFile f(pot);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bajti);
        return;
    }
    EXPECT_EQ(bajti, beri(pot)) << qPrintable(ime);
}

} // namespace placilatest
