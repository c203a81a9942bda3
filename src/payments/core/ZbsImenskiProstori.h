#pragma once
// The namespaces of the ZBSxml payment files, in one place.

#include <QString>

namespace payments::zbs
{

inline const QString kNs20 = QStringLiteral("http://www.zbs-giz.si/zbsxml/2.0");
inline const QString kDocNs20 = QStringLiteral("http://www.zbs-giz.si/zbsxml/2.0/document");
inline const QString kNs22 = QStringLiteral("http://www.zbs-giz.si/zbsxml/2.2");
inline const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

} // namespace payments::zbs
