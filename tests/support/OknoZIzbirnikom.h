#pragma once
// A form on a small database with a pick list (one shared window) that the operator opens from it.

#include "db/Connection.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport
{

template <typename Forma, typename Izbirnik> class OknoZIzbirnikom : public ::testing::Test
{
protected:
    // The form on the database at `path`, shown and active.
    void odpriFormo(const QString &path)
    {
        cn.openFile(path);
        form = std::make_unique<Forma>(&cn);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override
    {
        if (picker().isVisible())
            picker().close();
        form.reset();
    }
    static Izbirnik &picker() { return Izbirnik::instance(); }
    QTableView *list() { return picker().template findChild<QTableView *>("Tabela"); }

    QTemporaryDir dir;
    db::Connection cn;
    std::unique_ptr<Forma> form;
};

} // namespace testsupport
