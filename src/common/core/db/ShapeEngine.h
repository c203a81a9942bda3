#pragma once
// Hierarchical recordsets from shape commands:
//   SHAPE {parent} APPEND ({child} [AS a] RELATE p TO c [, p2 TO c2]) [AS chapter],
//         ANY(ch.col) AS n, SUM(ch.col) AS n, CALC(expr) AS n
//   SHAPE (SHAPE ...) AS ch COMPUTE ch, SUM(ch.col) AS n BY col
// Each {...} runs on the connection in its own dialect; chapters become child
// recordsets of the current row.

#include <QString>

namespace db
{

class Connection;
class Recordset;

class ShapeEngine
{
public:
    static void open(Recordset &rs, const QString &command, Connection *cn, int lockType);
};

} // namespace db
