#include "Vmaticni.h"
#include "VmaticniSkupno.h"

#include "Paths.h"
#include "Session.h"
#include "ui/PloscaRtf.h"
#include "ui/Sporocilo.h"

#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

// The letterheads of the company window: the two RTF files in the working
// folder that the rich-text panel shows, chosen by the options.

using namespace vmaticni;

QString Vmaticni::vDelovnem(const QString &ime) const
{
    return paths::host(rv::Session::current().delovniImenik + ime);
}

QString Vmaticni::datotekaRtf() const
{
    return vDelovnem(glava->isChecked() ? QStringLiteral("firmac.rtf") : QStringLiteral("reg.rtf"));
}

void Vmaticni::izbranaMoznost()
{
    Gumb_RTFcitaj();
}

void Vmaticni::Gumb_RTFcitaj()
{
    // The editor shows what the selected file holds: without a readable file
    // nothing, so that "Shrani" never writes one letterhead under the other's name.
    if (!plosca->beri(datotekaRtf())) {
        RACTXT->clear();
        plosca->privzetaOblika();
        RACTXT->document()->setModified(false);
        plosca->RACTXT_SelChange();
    }
}

void Vmaticni::Gumb_RTFshrani()
{
    const QString pot = datotekaRtf();
    QString razlog;
    if (!plosca->pisi(pot, &razlog))
        rv::sporocilo::pokazi(QStringLiteral("%1: %2").arg(pot, razlog), rv::sporocilo::OK, kNapaka, this);
}

QStringList Vmaticni::fontListEntries(const QStringList &displayFonts, int printerFontCount)
{
    return PloscaRtf::fontListEntries(displayFonts, printerFontCount);
}
