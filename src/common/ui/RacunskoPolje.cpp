#include "ui/RacunskoPolje.h"

#include "ui/Sporocilo.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace rv::ui
{

namespace
{

const char *const kPrej = "rvRacunPrej";

// Shows the refusal after the paste has returned, so that the field is as it was meanwhile.
void zavrni(QLineEdit *polje, const QString &iban)
{
    sporocilo::pokazi(sporociloIban(iban), sporocilo::OK | sporocilo::Opozorilo,
                      QStringLiteral("Napačen vnos"), polje->window());
    polje->setFocus(Qt::OtherFocusReason);
}

class PrilepljenIban : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste))
            return false;
        auto *polje = static_cast<QLineEdit *>(o);
        if (polje->isReadOnly())
            return false;
        // Taken here, before the field's length limit cuts the pasted text.
        const QString t = QApplication::clipboard()->text();
        const IzIbana r = racunIzIbana(t);
        if (r.izid == IzIbana::NiIban)
            return false;
        if (r.izid == IzIbana::Pretvorjen)
            polje->insert(r.racun);
        else
            zavrni(polje, t);
        return true;
    }
};

} // namespace

IzIbana racunIzIbana(const QString &besedilo)
{
    QString t = besedilo.trimmed().toUpper();
    t.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    static const QRegularExpression iban(QStringLiteral("^[A-Z]{2}[0-9]{2}[0-9A-Z]+$"));
    if (!iban.match(t).hasMatch())
        return {};
    static const QRegularExpression slovenski(QStringLiteral("^SI56[0-9]{15}$"));
    if (!slovenski.match(t).hasMatch())
        return {IzIbana::Zavrnjen, QString()};
    return {IzIbana::Pretvorjen, t.mid(4, 5) + QLatin1Char('-') + t.mid(9)};
}

QString sporociloIban(const QString &iban)
{
    return QStringLiteral("IBAN %1 ni slovenski transakcijski račun (SI56 in 15 števk). Račun vnesi v obliki "
                          "xxxxx-xxxxxxxxxx.")
        .arg(iban.trimmed());
}

void racunskoPolje(QLineEdit *polje)
{
    if (!polje)
        return;
    polje->installEventFilter(new PrilepljenIban(polje));
    polje->setProperty(kPrej, polje->text());
    QObject::connect(polje, &QLineEdit::textChanged, polje,
                     [polje](const QString &t) { polje->setProperty(kPrej, t); });
    // The context menu's and the middle button's paste reach the field without a key: the
    // text they inserted is what differs from the text before.
    QObject::connect(polje, &QLineEdit::textEdited, polje, [polje](const QString &novo) {
        const QString prej = polje->property(kPrej).toString();
        int z = 0;
        while (z < prej.size() && z < novo.size() && prej.at(z) == novo.at(z))
            ++z;
        int k = 0;
        while (k < prej.size() - z && k < novo.size() - z &&
               prej.at(prej.size() - 1 - k) == novo.at(novo.size() - 1 - k))
            ++k;
        QString vstavljeno = novo.mid(z, novo.size() - z - k);
        // A key types one character; a paste brings more at once.
        if (vstavljeno.size() < 2)
            return;
        // The field's length limit may have cut the paste: the whole text is on the clipboard
        // (the selection's for the middle button).
        for (QClipboard::Mode m : {QClipboard::Clipboard, QClipboard::Selection}) {
            const QString odlozisce = QApplication::clipboard()->text(m);
            if (odlozisce.size() > vstavljeno.size() && odlozisce.startsWith(vstavljeno)) {
                vstavljeno = odlozisce;
                break;
            }
        }
        const IzIbana r = racunIzIbana(vstavljeno);
        if (r.izid == IzIbana::NiIban)
            return;
        const QString zacetek = novo.left(z);
        const QString konec = novo.mid(novo.size() - k);
        if (r.izid == IzIbana::Pretvorjen) {
            polje->setText(zacetek + r.racun + konec);
            polje->setCursorPosition(int(zacetek.size() + r.racun.size()));
        } else {
            polje->setText(prej);
            zavrni(polje, vstavljeno);
        }
    });
}

} // namespace rv::ui
