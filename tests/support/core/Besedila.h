// Slovenian text in the tests' sources, windows or none.
#pragma once

#include <QString>

namespace testtext
{

inline QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace testtext
