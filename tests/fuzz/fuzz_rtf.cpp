// Rich-text letterheads and documents from the users' word processors.
#include "FuzzSupport.h"
#include "text/Rtf.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application();
    QTextDocument doc;
    if (rtf::fromRtf(fuzz::bytes(data, size), &doc)) {
        // What was read must be written and read again.
        QTextDocument again;
        (void)rtf::fromRtf(rtf::toRtf(doc), &again);
    }
    return 0;
}
