#include "Mreza.h"

#include "db/AdoTypes.h"
#include "db/Recordset.h"
#include "db/RecordsetModel.h"
#include "entry/VrsticnaTabela.h"
#include "text/zubs_text.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QTableView>

namespace reporting
{

namespace
{
int poravnavaStolpca(const QVariant &v, int tip)
{
    if (v.isValid()) {
        const int a = v.toInt();
        if (a & Qt::AlignRight)
            return 1;
        if (a & Qt::AlignHCenter)
            return 2;
        if (a & Qt::AlignLeft)
            return 0;
    }
    return ado::isNumericType(tip) ? 1 : 3;
}
} // namespace

Mreza opisMreze(const QAbstractItemView *tabela, const db::Recordset *rs, const QStringList &brez,
                const PrikazPolja &prikaz)
{
    Mreza m;
    if (!tabela || !tabela->model())
        return m;
    const QAbstractItemModel *model = tabela->model();
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model);
    const QAbstractItemModel *izvor = proxy ? proxy->sourceModel() : model;
    const auto *vrsticni = qobject_cast<const payroll::VrsticniModel *>(izvor);
    const auto *rsModel = qobject_cast<const db::RecordsetModel *>(izvor);
    const auto *tv = qobject_cast<const QTableView *>(tabela);
    const double twipovNaPiksel = 1440.0 / qMax(1, tabela->logicalDpiX());

    for (int c = 0; c < model->columnCount(); ++c) {
        StolpecMreze s;
        s.naslov = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().replace(u'\n', u' ');
        int izvorni = c;
        if (proxy)
            izvorni = proxy->mapToSource(proxy->index(0, c)).column();
        if (vrsticni && izvorni >= 0 && izvorni < vrsticni->stolpci().size()) {
            const payroll::StolpecTabele st = vrsticni->stolpci().at(izvorni);
            s.polje = st.polje;
            if (st.oblika == payroll::StolpecTabele::Znesek)
                s.besedilo = [](const QVariant &v, int) { return zubs::formatAmount(Money::fromVariant(v)); };
        } else if (rsModel && rsModel->recordset() && izvorni >= 0 &&
                   izvorni < rsModel->recordset()->fieldCount()) {
            s.polje = rsModel->recordset()->field(izvorni).name;
        } else if (rs) {
            // A grid of its own kind: a caption that names a field shows it.
            const int f = rs->fieldIndex(s.naslov.trimmed());
            if (f >= 0)
                s.polje = rs->field(f).name;
        }
        if (prikaz && !s.polje.isEmpty())
            s.besedilo = prikaz(s.polje);
        if (!s.besedilo)
            s.besedilo = [](const QVariant &v, int tip) {
                if (!v.isValid() || v.isNull())
                    return QString();
                return db::RecordsetModel::displayText(v, tip);
            };
        bool skrit = false;
        for (const QString &b : brez)
            skrit = skrit || (!s.polje.isEmpty() && s.polje.compare(b, Qt::CaseInsensitive) == 0);
        if (skrit)
            continue;
        int px = tv ? tv->columnWidth(c) : 0;
        if (px <= 0 && tv)
            px = tv->horizontalHeader()->defaultSectionSize();
        s.sirina = px > 0 ? int(px * twipovNaPiksel + 0.5) : 1000;
        int tip = 0;
        if (rs && !s.polje.isEmpty() && rs->fieldIndex(s.polje) >= 0)
            tip = rs->field(rs->fieldIndex(s.polje)).type;
        s.poravnava = poravnavaStolpca(
            model->rowCount() > 0 ? model->index(0, c).data(Qt::TextAlignmentRole) : QVariant(), tip);
        m.append(s);
    }
    return m;
}

QVariant vrednostCelice(const StolpecMreze &s, const db::Recordset &rs)
{
    if (s.polje.isEmpty() || rs.bof() || rs.eof())
        return {};
    const int f = rs.fieldIndex(s.polje);
    return f < 0 ? QVariant() : rs.value(f);
}

int tipCelice(const StolpecMreze &s, const db::Recordset &rs)
{
    const int f = s.polje.isEmpty() ? -1 : rs.fieldIndex(s.polje);
    return f < 0 ? 0 : rs.field(f).type;
}

QString besediloCelice(const StolpecMreze &s, const db::Recordset &rs)
{
    const QVariant v = vrednostCelice(s, rs);
    if (!v.isValid() || v.isNull())
        return QString();
    return s.besedilo ? s.besedilo(v, tipCelice(s, rs)) : v.toString();
}

} // namespace reporting
