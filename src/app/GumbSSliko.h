#pragma once
// A button of the main window's face: its picture above its caption, both inside the button's
// fixed size. A caption wider than the button is broken between its words onto further lines, in a
// smaller letter when the lines would not fit under the picture.

#include <QFont>
#include <QPushButton>
#include <QStringList>

namespace app
{

class GumbSSliko : public QPushButton
{
public:
    GumbSSliko(const QString &napis, const QIcon &slika, QWidget *parent);

    // The caption's lines as they are drawn (access letters kept), their letter, and the room they have.
    QStringList vrstice() const;
    QFont pisava() const;
    QRect prostor() const;
    // The height of the picture and the caption together.
    int visina() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QStringList vrstice(const QFontMetrics &fm) const;
};

} // namespace app
