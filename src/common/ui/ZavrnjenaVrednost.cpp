#include "ZavrnjenaVrednost.h"

#include <QEvent>
#include <QLineEdit>

namespace rv::ui
{

namespace
{
const char *const kCaka = "rvZavrnjenoCaka";
const char *const kSledi = "rvZavrnjenoSledi";

// The editor holds a refused value not typed at since.
bool jeZavrnjeno(const QLineEdit *urejevalnik)
{
    return urejevalnik && urejevalnik->property(kCaka).toBool();
}
} // namespace

void zadrziZavrnjeno(QLineEdit *urejevalnik)
{
    if (!urejevalnik)
        return;
    urejevalnik->setProperty(kCaka, true);
    if (!urejevalnik->property(kSledi).toBool()) {
        urejevalnik->setProperty(kSledi, true);
        QObject::connect(urejevalnik, &QLineEdit::textEdited, urejevalnik,
                         [urejevalnik] { urejevalnik->setProperty(kCaka, false); });
    }
    urejevalnik->selectAll();
}

bool klikVZavrnjeno(QObject *o, QEvent *e)
{
    auto *urejevalnik = qobject_cast<QLineEdit *>(o);
    if (e->type() != QEvent::MouseButtonPress || !jeZavrnjeno(urejevalnik))
        return false;
    urejevalnik->setFocus(Qt::MouseFocusReason);
    urejevalnik->selectAll();
    return true;
}

} // namespace rv::ui
