// Filter and Find criteria and Sort lists as the operator types them.
#include "FuzzSupport.h"
#include "db/AdoTypes.h"
#include "db/Criteria.h"

#include <QDate>
#include <QVariant>

namespace
{

// A row of one column per kind of field the windows filter on.
class Row : public ado::RowSource
{
public:
    struct Col {
        const char *name;
        int type;
        QVariant value;
    };
    explicit Row(QList<Col> c) : cols(std::move(c)) {}
    int fieldIndex(const QString &name) const override
    {
        for (int i = 0; i < cols.size(); ++i)
            if (name.compare(QLatin1String(cols[i].name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant fieldValue(int index) const override { return cols.value(index).value; }
    int fieldType(int index) const override { return cols.value(index).type; }
    QList<Col> cols;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString in = fuzz::text(data, size);
    static const QList<Row> rows = {
        Row({{"priimek", ado::adVarWChar, QStringLiteral("Novak")},
             {"placa", ado::adDouble, 1000.5},
             {"znesek", ado::adCurrency, 12.3456},
             {"rojen", ado::adDate, QDate(1970, 5, 1)},
             {"aktiven", ado::adBoolean, true},
             {"id", ado::adInteger, 7}}),
        Row({{"priimek", ado::adVarWChar, QVariant()},
             {"placa", ado::adDouble, QVariant()},
             {"znesek", ado::adCurrency, QStringLiteral("x")},
             {"rojen", ado::adDate, QStringLiteral("1980-01-31")},
             {"aktiven", ado::adBoolean, 0},
             {"id", ado::adInteger, QVariant()}}),
    };
    QString err;
    if (auto c = ado::Criteria::parse(in, &err)) {
        (void)c->fieldNames();
        for (const Row &r : rows)
            (void)c->matches(r);
        if (c->bind(rows[0], &err))
            for (const Row &r : rows)
                (void)c->matches(r);
    }
    (void)ado::parseSort(in, &err);
    return 0;
}
