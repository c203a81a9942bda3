#pragma once
// What the company window's two source files share; not for other callers.

#include <QString>

namespace vmaticni
{

inline const QString kNapaka = QStringLiteral("NAPAKA !");
inline const QString kPisava = QStringLiteral("Arial CE");
inline constexpr double kVelikost = 10;

// The four colours of the list, as the platform's 0x00BBGGRR numbers.
struct Barva {
    const char *ime;
    int vrednost;
};
inline const Barva kBarve[] = {{"Črno", 0}, {"Modro", 16711680}, {"Rdeče", 255}, {"Zeleno", 65280}};

} // namespace vmaticni
