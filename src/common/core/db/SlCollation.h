#pragma once
// Text order of the company's databases: letter case ignored, Slovenian
// alphabet (č after c, ć after č, đ after d, š after s, ž after z).
// Registered on every SQLite connection as collation "SL" and used by the
// recordset's own Sort, Filter and Find so that both agree.

#include <QStringView>

namespace sl
{
// <0, 0, >0 like strcmp.
int compare(QStringView a, QStringView b);
inline bool equal(QStringView a, QStringView b)
{
    return compare(a, b) == 0;
}
// Upper case of one character by the Unicode rules (š -> Š).
QChar upper(QChar c);
} // namespace sl
