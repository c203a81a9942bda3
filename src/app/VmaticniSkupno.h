#pragma once
// What the company window's two source files share; not for other callers.

#include <QString>

namespace vmaticni
{

inline const QString kNapaka = QStringLiteral("NAPAKA !");

} // namespace vmaticni
