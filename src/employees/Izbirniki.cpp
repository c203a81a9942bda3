#include "Izbirniki.h"

#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/zub_najdi.h"
#include "ui/GridR.h"
#include "ui/Gridt.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace employees
{

void odpriIzbirnikCelice(QTableView *tabela, int stolpec, db::Recordset &lista, const QString &sifra,
                         const QString &naziv, const QString &polje)
{
    if (!tabela->currentIndex().isValid() || !lista.isOpen())
        return;
    QString t = tabela->currentIndex().data(Qt::EditRole).toString();
    for (QLineEdit *e : tabela->viewport()->findChildren<QLineEdit *>()) {
        if (!e->isVisible())
            continue;
        t = e->text();
        // The search text is no value: the editor closes without storing it.
        QMetaObject::invokeMethod(tabela, "closeEditor", Q_ARG(QWidget *, e),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    bool poSifri = !t.isEmpty() && t[0].isDigit();
    if (t.startsWith(QLatin1Char('#'))) {
        poSifri = true;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1Char('?'))) {
        poSifri = false;
        t = t.mid(1);
    }
    t = t.trimmed();
    try {
        if (t.isEmpty()) {
            lista.setFilter(QString());
            lista.setSort(QString());
        } else {
            const QString p = poSifri ? sifra : naziv;
            lista.setFilter(p + QStringLiteral(" >= ") + zubs::sqlVrednost(t));
            lista.setSort(p);
        }
        if (lista.recordCount() > 0)
            lista.moveFirst();
    } catch (const db::DbError &) {
    }
    Gridt::instance().pokaziPodCelico(&lista, polje, tabela, stolpec);
}

} // namespace employees
