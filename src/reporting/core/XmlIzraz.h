#pragma once
// The expression language of the XML writer's definitions and templates:
// terms (numbers, VAR(i), PAR(i), fields RSn.F with chaptered fields between),
// a few functions at the start of an expression, and one-character operators
// without precedence that group to the right. Errors never leave it: a
// failing step gives Empty.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace db
{
class Recordset;
}

namespace reporting
{

struct OkoljeIzraza {
    // The recordset of a slot, nullptr when the slot holds none.
    std::function<db::Recordset *(int)> rs;
    const QVariantList *par = nullptr;
    const QVariantList *var = nullptr;
    // The highest slot number an expression may name (the XML writer has 30).
    int najvecRS = 30;
    // The report engine's running total of column i (from 1) of the block being
    // printed, for the term VSOTA(i); the XML writer has no totals.
    std::function<QVariant(int)> vsota;
};

// The value of an expression for the current records.
QVariant xmlIzraz(const QString &izraz, const OkoljeIzraza &okolje);

// An expression that is a plain field "RSn.NAME" (no chapters, no operators, n within the slots): its
// slot in `rs` and the field's name in `ime`; false for any other expression. xmlIzraz() reads such a
// field as the current record's value, Empty for a Null, a missing field or no current record.
bool xmlPreprostoPolje(const QString &izraz, int najvecRS, int &rs, QString &ime);

} // namespace reporting
