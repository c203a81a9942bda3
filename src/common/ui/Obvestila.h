#pragma once
// Change notices: a window that committed a write announces what changed, and every
// open window that shows it refreshes itself. So no window looks another up to
// refresh it, and a writer does not need to know who shows its data.

#include <QMetaObject>
#include <QObject>
#include <functional>

namespace rv::ui
{

// What a committed write changed.
enum class Sprememba {
    PlacilniNalogi, // the register of payment orders
    Partnerji,      // the partner register: a partner saved, or an unsaved edit of one dropped
};

class Obvestila : public QObject
{
    Q_OBJECT
public:
    static Obvestila &instanca();

    // Announced by the writer once its write is committed; the listeners run at once,
    // before objavi returns.
    static void objavi(Sprememba kaj);

    // Runs `osvezi` on every notice of `kaj` for as long as `okno` lives.
    static QMetaObject::Connection poslusaj(Sprememba kaj, QObject *okno, std::function<void()> osvezi);

signals:
    void spremenjeno(rv::ui::Sprememba kaj);

private:
    Obvestila() = default;
};

} // namespace rv::ui
