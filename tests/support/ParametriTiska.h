#pragma once
// What a report window was handed: the parameters PAR(0)… of its run. For the
// suites that link the report engine.

#include "Okna.h"
#include "frmOTISK.h"
#include "frmOXML.h"

#include <QVariantList>

namespace testpomoc
{

// The print window's; a test may set them to see that nothing new was handed.
inline QVariantList &parametriTiska()
{
    return reporting::frmOTISK::okno().izpis().PAR;
}

// The open XML window's; empty when none is open.
inline QVariantList parametriXml()
{
    auto *w = qobject_cast<reporting::frmOXML *>(app::Okna::odprto(QStringLiteral("frmOXML")));
    return w ? w->Parametri : QVariantList();
}

} // namespace testpomoc
