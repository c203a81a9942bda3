// Small helpers the tests share for Slovenian text and typing.
#pragma once

#include "Besedila.h"

#include <QString>
#include <QTest>
#include <QWidget>

namespace testtext
{

// Types text into a widget key by key, letters outside Latin-1 included.
inline void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace testtext
