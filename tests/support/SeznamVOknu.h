#pragma once
// A table of a small database shown in a list window through a recordset, as the list dialogs meet it.

#include "TempCompany.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"

#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport
{

class SeznamVOknu : public ::testing::Test
{
protected:
    // The database made of `ddl`, and the rows of `sql` over it shown in the list window.
    void pokazi(const QStringList &ddl, const QString &sql)
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("RV.MDB"));
        createDatabase(path, ddl);
        cn.openFile(path);
        rs.open(sql, &cn);
        model.setRecordset(&rs);
        model.attachView(&view);
        view.resize(520, 220);
        view.show();
    }
    int stolpec(const char *ime) const { return rs.fieldIndex(QString::fromUtf8(ime)); }

    QTemporaryDir dir;
    db::Connection cn;
    db::Recordset rs;
    db::RecordsetModel model{nullptr};
    QTableView view;
};

} // namespace testsupport
