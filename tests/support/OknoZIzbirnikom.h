#pragma once
// A form on a small database with a pick list (one shared window) that the operator opens from it.

#include "Slike.h"
#include "TestPomoc.h"
#include "db/Connection.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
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
    // The form on the database at `path`, shown and made active by the window manager.
    void odpriFormo(const QString &path)
    {
        cn.openFile(path);
        form = std::make_unique<Forma>(&cn);
        ASSERT_TRUE(testpomoc::pokaziAktivno(form.get())) << "the window manager did not activate the form";
    }
    void TearDown() override
    {
        if (picker().isVisible())
            picker().close();
        form.reset();
    }
    static Izbirnik &picker() { return Izbirnik::instance(); }
    QTableView *list() { return picker().template findChild<QTableView *>("Tabela"); }
    // The form and the pick list over it drawn together, saved as build/screenshots/<ime>.
    static bool posnetek(QWidget &forma, const QString &ime)
    {
        const QRect caller = forma.geometry();
        const QRect list = picker().geometry();
        const QRect all = caller.united(list);
        QPixmap shot(all.size());
        shot.fill(Qt::darkGray);
        QPainter p(&shot);
        p.drawPixmap(caller.topLeft() - all.topLeft(), forma.grab());
        p.drawPixmap(list.topLeft() - all.topLeft(), picker().grab());
        p.end();
        QDir().mkpath(testpomoc::slike());
        return shot.save(testpomoc::slike() + "/" + ime);
    }

    QTemporaryDir dir;
    db::Connection cn;
    std::unique_ptr<Forma> form;
};

} // namespace testsupport
